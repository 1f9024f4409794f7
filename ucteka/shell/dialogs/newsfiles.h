#pragma once
// The release notes in the program folder: "news.txt" is shown at start, "news.rtf" is the
// same text after the user asked not to see it at start. Switching renames one into the
// other; a failed switch leaves both files as they were.

#include <QString>

namespace shell {

class NewsFiles {
public:
    static constexpr const char* ShownAtStart = "news.txt";
    static constexpr const char* Hidden = "news.rtf";

    explicit NewsFiles(const QString& folder);

    QString path(const QString& name) const;
    // The news is to be shown when the program starts.
    bool showAtStart() const;
    // What the Help menu shows: "news.txt" when it exists, else "news.rtf".
    QString menuFile() const;
    // The caption of the switch button for the file shown.
    static QString switchCaption(const QString& subor);
    // Moves "news.txt" to "news.rtf" when it exists, else "news.rtf" back to "news.txt".
    // False when there was nothing to move or the rename failed.
    bool switchShowAtStart();
    // The file's text (plain or rich); false when it cannot be read.
    bool load(const QString& subor, QString& text) const;

private:
    bool moveReplacing(const QString& from, const QString& to);

    QString folder_;
};

}  // namespace shell
