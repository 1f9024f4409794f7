#pragma once
// Instruction texts: rows to show, anchor lines ("#h1100") naming the row that follows,
// and "@x__" colour marks inside rows. Read from Windows-1250 files of the help folder.

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace daxel {

class TMHelpTextA {
public:
    // The row of a key (upper-cased); an unknown key falls back by cutting at the last "_".
    std::optional<int> FindKey(const QString& key) const;

protected:
    QMap<QString, int> anchors_;
};

class TMRowText : public TMHelpTextA {
public:
    explicit TMRowText(QString title = {}) : title_(std::move(title)) {}

    void AddLine(const QString& line);
    void AddLines(const QStringList& lines);
    // Reads a Windows-1250 text file (CR LF lines); false when it cannot be read.
    bool LoadFile(const QString& path);

    const QStringList& rows() const { return rows_; }
    const QString& title() const { return title_; }
    // The row to show for a key: its anchor, else row 0.
    int rowOf(const QString& key) const { return FindKey(key).value_or(0); }

private:
    QString title_;
    QStringList rows_;
};

// One piece of a shown row and its colour.
struct RowPiece {
    enum Colour { Black, Blue, Olive, Red };
    QString text;
    Colour colour = Black;
};
// Splits a row at its "@" marks; "B" toggles blue, "H" olive, "W" red; red wins over olive
// over blue; other letters toggle nothing. The four characters of a mark are not shown.
std::vector<RowPiece> SplitRow(const QString& row);

}  // namespace daxel
