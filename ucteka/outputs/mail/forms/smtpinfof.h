#pragma once
// "Odosielanie e-mail-ov ...": the log of an SMTP sending, on top of the main window while a
// series of messages goes out. One at a time: the sending code opens it, writes the log's
// lines, steps the bar after each message and lets the window repaint, and releases it.

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QProgressBar;

namespace mail {

class TSMTPInfoF : public QDialog {
    Q_OBJECT
public:
    explicit TSMTPInfoF(QWidget* mainWindow = nullptr);
    ~TSMTPInfoF() override;

    // The window of the sending under way, or null.
    static TSMTPInfoF* current();

    void addLines(const QStringList& lines);
    void addLine(const QString& line) { addLines({line}); }
    // The bar counts the messages of the series.
    void startSeries(int messages);
    void stepIt();

    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QProgressBar* pb = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
};

}  // namespace mail
