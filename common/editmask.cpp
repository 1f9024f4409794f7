#include "editmask.h"

namespace common {

namespace {
QString& dateMask()
{
    static QString mask = QStringLiteral("!99/99/9999;1;_");
    return mask;
}
}  // namespace

QString EditMask::dateEditMask()
{
    return dateMask();
}

void EditMask::setDateEditMask(const QString& mask)
{
    dateMask() = mask;
}

EditMask::EditMask(const QString& maskString, Syntax syntax, QChar dateSeparator, QChar timeSeparator)
{
    parse(maskString, syntax, dateSeparator, timeSeparator);
}

void EditMask::parse(const QString& s, Syntax syntax, QChar dateSeparator, QChar timeSeparator)
{
    maskString_ = s;
    positions_.clear();
    saveLiterals_ = true;
    reverse_ = false;
    blank_ = u'_';
    const qsizetype len = s.size();
    // A ";" separates the fields only near the end, so that a literal ";" may stand in the mask.
    qsizetype sep1 = -1;
    for (qsizetype i = qMax<qsizetype>(0, len - 4); i < len; ++i) {
        if (s[i] == u';' && (i == 0 || s[i - 1] != u'\\')) {
            sep1 = i;
            break;
        }
    }
    QString mask = sep1 >= 0 ? s.left(sep1) : s;
    if (sep1 >= 0) {
        if (len >= 4 && sep1 + 1 < len && s[sep1 + 1] == u'0')
            saveLiterals_ = false;
        const qsizetype sep2 = s.indexOf(u';', sep1 + 1);
        if (sep2 >= 0 && sep2 < len - 1)
            blank_ = s[len - 1];
    }
    const QChar dateMaskChar = syntax == Syntax::TaxForm ? u'?' : u'/';
    Case letterCase = Case::None;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'\\') {
            if (i + 1 < mask.size())
                positions_.push_back({mask[++i], true, letterCase});
            continue;
        }
        switch (c.unicode()) {
        case '!': reverse_ = true; continue;
        case '>': letterCase = Case::Upper; continue;
        case '<':
            if (i + 1 < mask.size() && mask[i + 1] == u'>') {
                ++i;
                letterCase = Case::None;
            } else {
                letterCase = Case::Lower;
            }
            continue;
        case '0': case '9': case '#': case 'L': case 'l': case 'A': case 'a': case 'C': case 'c':
            positions_.push_back({c, false, letterCase});
            continue;
        case ':':
            positions_.push_back({timeSeparator, true, letterCase});
            continue;
        default:
            positions_.push_back({c == dateMaskChar ? dateSeparator : c, true, letterCase});
        }
    }
    // The shape of a date: digit runs of 2, 2 and 4 (or 4, 2, 2) between date separators.
    QString shape;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'0' || c == u'9')
            shape += u'9';
        else if (c == dateMaskChar)
            shape += u'/';
        else if (c != u'!')
            shape += u'x';
    }
    dateOrder_ = shape == QLatin1String("99/99/9999")   ? DateOrder::DayFirst
                 : shape == QLatin1String("9999/99/99") ? DateOrder::YearFirst
                                                        : DateOrder::None;
}

bool EditMask::isLiteral(int pos) const
{
    return pos >= 0 && pos < length() && positions_[size_t(pos)].literal;
}

bool EditMask::isRequired(int pos) const
{
    if (pos < 0 || pos >= length() || positions_[size_t(pos)].literal)
        return false;
    const QChar m = positions_[size_t(pos)].maskChar;
    return m == u'0' || m == u'L' || m == u'A' || m == u'C';
}

int EditMask::inputCount() const
{
    int n = 0;
    for (const Position& p : positions_)
        n += p.literal ? 0 : 1;
    return n;
}

QString EditMask::emptyEditText() const
{
    QString t;
    t.reserve(length());
    for (const Position& p : positions_)
        t += p.literal ? p.maskChar : blank_;
    return t;
}

static QChar applyCase(QChar c, int letterCase)
{
    if (letterCase == 1)
        return c.toUpper();
    if (letterCase == 2)
        return c.toLower();
    return c;
}

QString EditMask::editTextFromRaw(const QString& raw) const
{
    QString t = emptyEditText();
    if (saveLiterals_) {
        for (int i = 0; i < length() && i < raw.size(); ++i) {
            const Position& p = positions_[size_t(i)];
            if (!p.literal && !isBlankChar(raw[i]))
                t[i] = applyCase(raw[i], int(p.letterCase));
        }
        return t;
    }
    // Only the typed characters: they fill the input positions in turn, from the right
    // when the mask says so.
    int skip = reverse_ ? qMax(0, inputCount() - int(raw.size())) : 0;
    qsizetype r = 0;
    for (int i = 0; i < length() && r < raw.size(); ++i) {
        const Position& p = positions_[size_t(i)];
        if (p.literal)
            continue;
        if (skip > 0) {
            --skip;
            continue;
        }
        const QChar c = raw[r++];
        if (!isBlankChar(c))
            t[i] = applyCase(c, int(p.letterCase));
    }
    return t;
}

QString EditMask::rawFromEditText(const QString& editText) const
{
    QString raw;
    for (int i = 0; i < length(); ++i) {
        const Position& p = positions_[size_t(i)];
        const QChar c = i < editText.size() ? editText[i] : blank_;
        if (p.literal) {
            if (saveLiterals_)
                raw += p.maskChar;
        } else if (isBlankChar(c)) {
            if (saveLiterals_)
                raw += u' ';
        } else {
            raw += c;
        }
    }
    return raw;
}

bool EditMask::isBlank(const QString& editText) const
{
    for (int i = 0; i < length(); ++i)
        if (!positions_[size_t(i)].literal && i < editText.size() && !isBlankChar(editText[i]))
            return false;
    return true;
}

bool EditMask::acceptChar(int pos, QChar c, QChar* out) const
{
    if (pos < 0 || pos >= length())
        return false;
    const Position& p = positions_[size_t(pos)];
    if (p.literal) {
        if (out)
            *out = p.maskChar;
        return true;
    }
    const bool digit = c >= u'0' && c <= u'9';
    bool ok = false;
    switch (p.maskChar.unicode()) {
    case '0': case '9': ok = digit; break;
    case '#': ok = digit || c == u' ' || c == u'+' || c == u'-'; break;
    case 'L': case 'l': ok = c.isLetter(); break;
    case 'A': case 'a': ok = c.isLetter() || digit; break;
    case 'C': case 'c': ok = c.unicode() >= 0x20; break;
    default: break;
    }
    if (ok && out)
        *out = applyCase(c, int(p.letterCase));
    return ok;
}

int EditMask::nextInput(int pos) const
{
    for (int i = qMax(pos, 0); i < length(); ++i)
        if (!positions_[size_t(i)].literal)
            return i;
    return length();
}

int EditMask::prevInput(int pos) const
{
    for (int i = qMin(pos, length() - 1); i >= 0; --i)
        if (!positions_[size_t(i)].literal)
            return i;
    return -1;
}

QDate EditMask::dateOf(const QString& editText) const
{
    if (dateOrder_ == DateOrder::None || editText.size() != qsizetype(positions_.size()))
        return {};
    const bool dayFirst = dateOrder_ == DateOrder::DayFirst;
    // The digits of a part, blanks dropped; empty when none was typed.
    const auto digits = [&](int from, int length) {
        QString part = editText.mid(from, length);
        return part.replace(blank_, u' ').trimmed();
    };
    const QString day = digits(dayFirst ? 0 : 8, 2);
    const QString month = digits(dayFirst ? 3 : 5, 2);
    const QString year = digits(dayFirst ? 6 : 0, 4);
    bool okDay = false, okMonth = false, okYear = false;
    const int d = day.toInt(&okDay);
    const int m = month.toInt(&okMonth);
    int y = year.toInt(&okYear);
    if (!okDay || !okMonth || !okYear)
        return {};
    if (year.size() <= 2)
        y += y < 50 ? 2000 : 1900;
    return QDate(y, m, d);
}

bool EditMask::validate(const QString& editText, int* failPos) const
{
    for (int i = 0; i < length(); ++i) {
        if (!isRequired(i))
            continue;
        const QChar c = i < editText.size() ? editText[i] : blank_;
        if (c == blank_ || (c == u' ' && positions_[size_t(i)].maskChar != u'C')) {
            if (failPos)
                *failPos = i;
            return false;
        }
    }
    return true;
}

void EditMask::clearSelection(State& s) const
{
    const int end = qMin(s.selStart + s.selLength, int(s.text.size()));
    for (int i = qMax(0, s.selStart); i < end; ++i)
        if (!isLiteral(i))
            s.text[i] = blank_;
    s.cursor = nextInput(s.selStart);
    s.selStart = s.cursor;
    s.selLength = 0;
}

bool EditMask::typeChar(State& s, QChar c) const
{
    if (s.selLength > 1)
        clearSelection(s);
    else if (s.selLength == 1)
        s.cursor = s.selStart;
    s.selLength = 0;
    const int pos = s.cursor;
    QChar stored;
    if (pos >= length() || pos >= s.text.size() || !acceptChar(pos, c, &stored))
        return false;
    s.text[pos] = stored;
    s.cursor = nextInput(pos + 1);
    s.selStart = s.cursor;
    return true;
}

void EditMask::backspace(State& s) const
{
    if (s.selLength > 1) {
        clearSelection(s);
        return;
    }
    if (s.selLength == 1)
        s.cursor = s.selStart;
    const int p = prevInput(s.cursor - 1);
    if (p >= 0 && p < s.text.size()) {
        s.text[p] = blank_;
        s.cursor = p;
    }
    s.selStart = s.cursor;
    s.selLength = 0;
}

void EditMask::del(State& s) const
{
    if (s.selLength > 1) {
        clearSelection(s);
        return;
    }
    if (s.selLength == 1)
        s.cursor = s.selStart;
    if (s.cursor < length() && s.cursor < s.text.size() && !isLiteral(s.cursor))
        s.text[s.cursor] = blank_;
    s.selStart = s.cursor;
    s.selLength = 0;
}

void EditMask::paste(State& s, const QString& text) const
{
    if (s.selLength > 1)
        clearSelection(s);
    else if (s.selLength == 1)
        s.cursor = s.selStart;
    s.selLength = 0;
    for (const QChar c : text) {
        if (s.cursor >= length())
            break;
        QChar stored;
        if (!acceptChar(s.cursor, c, &stored))
            continue;
        s.text[s.cursor] = stored;
        s.cursor = nextInput(s.cursor + 1);
    }
    s.selStart = s.cursor;
}

}  // namespace common
