#pragma once
// Edit masks of the masked edits: the mask letters of the form designer ("0" required digit,
// "9" optional digit, "L"/"l" letter, "A"/"a" letter or digit, "C"/"c" any character, "#"
// digit or sign, "!" fill from the right, ">" "<" letter case, "\" literal) and the ";1;_"
// suffix (save literals, blank character). Pure text work: the edit controls of both
// programs keep their text, cursor and selection in an EditMask::State and let it change it.

#include <QChar>
#include <QDate>
#include <QString>
#include <vector>

namespace common {

class EditMask {
public:
    // How the mask writes the date separator: "/" in the main program's masks, "?" in the
    // tax-form editor's, where "/" is a plain literal.
    enum class Syntax { Standard, TaxForm };

    EditMask() = default;
    explicit EditMask(const QString& maskString, Syntax syntax = Syntax::Standard,
                      QChar dateSeparator = u'.', QChar timeSeparator = u':');

    // The run's mask of date fields, which the main data module chooses from the short date
    // format ("!9999/99/99;1;_" when it begins with the year); the masked edits of every
    // window get it when the window is created.
    static QString dateEditMask();
    static void setDateEditMask(const QString& mask);
    static QString ibanMask() { return QStringLiteral(">LL00 aaaa aaaa aaaa aaaa aaaa;0; "); }

    bool isMasked() const { return !positions_.empty(); }
    const QString& maskString() const { return maskString_; }
    int length() const { return int(positions_.size()); }   // text positions
    bool saveLiterals() const { return saveLiterals_; }
    QChar blank() const { return blank_; }
    bool fillsFromRight() const { return reverse_; }

    bool isLiteral(int pos) const;
    bool isRequired(int pos) const;
    int inputCount() const;

    // The displayed text of an empty field: literals in place, blanks elsewhere.
    QString emptyEditText() const;
    // The displayed text for a raw text: with save literals the raw text holds the literals
    // (spaces for empty positions), else only the typed characters.
    QString editTextFromRaw(const QString& raw) const;
    // The raw text of a displayed text: with save literals, literals in place and empty
    // positions as spaces; else only the characters typed.
    QString rawFromEditText(const QString& editText) const;
    // True when no input position of the displayed text holds a character.
    bool isBlank(const QString& editText) const;

    // Whether the character may stand at the position; the character as stored (letter case
    // applied, the literal at a literal position) goes to out.
    bool acceptChar(int pos, QChar c, QChar* out) const;

    // Input positions: the first at or after pos (length() when none), the last at or
    // before pos (-1 when none).
    int nextInput(int pos) const;
    int prevInput(int pos) const;
    int firstInput() const { return nextInput(0); }
    int lastInput() const { return prevInput(length() - 1); }

    // Every required position holds a character other than the blank and other than a
    // space (a space passes at "C"); else false with the first failing position.
    bool validate(const QString& editText, int* failPos = nullptr) const;

    // A mask of digits as day, month and year between date separators ("99/99/9999", or
    // "9999/99/99" year first).
    bool isDateMask() const { return dateOrder_ != DateOrder::None; }
    // The date the displayed text of a date mask holds; invalid when a part is missing or
    // the date does not exist (31.02.). A year of two digits is 1950 to 2049.
    QDate dateOf(const QString& editText) const;

    // What the control shows and where its cursor is. The cursor always rests on an input
    // position (or at the end); a selection longer than one position is a real selection.
    struct State {
        QString text;
        int cursor = 0;
        int selStart = 0;
        int selLength = 0;
    };
    // A typed character; false when it was refused (the state is then unchanged but for a
    // selection cleared away).
    bool typeChar(State& s, QChar c) const;
    void backspace(State& s) const;
    void del(State& s) const;
    // Types the text from the cursor on, dropping what does not fit a position.
    void paste(State& s, const QString& text) const;
    // Blanks the selected input positions; the cursor goes to the first of them.
    void clearSelection(State& s) const;

private:
    enum class Case { None, Upper, Lower };
    struct Position {
        QChar maskChar;       // the mask letter, or the literal shown
        bool literal = false;
        Case letterCase = Case::None;
    };
    void parse(const QString& maskString, Syntax syntax, QChar dateSeparator, QChar timeSeparator);
    bool isBlankChar(QChar c) const { return c == blank_ || c == u' '; }

    enum class DateOrder { None, DayFirst, YearFirst };

    QString maskString_;
    std::vector<Position> positions_;
    DateOrder dateOrder_ = DateOrder::None;
    bool saveLiterals_ = true;
    bool reverse_ = false;
    QChar blank_ = u'_';
};

}  // namespace common
