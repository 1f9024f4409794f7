#pragma once
// What the outputs windows remember for the program's run: per template prefix the chosen
// output, whether all numbers were chosen, the copies and the cost-centre filter text (as
// one state text: index as a character code, "1"/"0", copies as a character code, filter),
// the user-layout mode with its last layout, and the window's size.

#include <QHash>
#include <QSize>
#include <QString>

namespace outputs {

struct OutputsChoice {
    int index = 0;
    bool allNumbers = true;
    int copies = 0;               // 0 in a new entry: the copies control keeps its minimum
    QString filter = QStringLiteral("Všetky");

    QString stateText() const;
    static OutputsChoice fromStateText(const QString& text);
};

class ChoiceMemory {
public:
    static ChoiceMemory& process();

    // The stored choice of the prefix; a prefix never used gets the default entry first.
    OutputsChoice lookup(const QString& prefix);
    void store(const QString& prefix, const OutputsChoice& choice);
    bool contains(const QString& prefix) const { return states_.contains(prefix); }
    void clear();

    bool userLayoutMode = false;
    int lastUserLayout = -1;
    QSize windowSize;             // invalid until a window was closed

private:
    QHash<QString, QString> states_;
};

}  // namespace outputs
