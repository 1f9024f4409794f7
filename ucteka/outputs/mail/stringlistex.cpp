#include "stringlistex.h"

#include <algorithm>
#include <numeric>

namespace mail {

namespace {

// Only A to Z change case, as the class library's ANSI-free functions do.
QString asciiUpper(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

QString asciiLower(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return r;
}

}  // namespace

int TStringListEx::Add(const QString& S)
{
    if (FReadOnly)
        return -1;
    FLines.append(S);
    return Count() - 1;
}

void TStringListEx::Insert(int Index, const QString& S)
{
    if (!FReadOnly)
        FLines.insert(Index, S);
}

void TStringListEx::Put(int Index, const QString& S)
{
    if (!FReadOnly)
        FLines[Index] = S;
}

void TStringListEx::Delete(int Index)
{
    if (!FReadOnly)
        FLines.removeAt(Index);
}

void TStringListEx::Exchange(int Index1, int Index2)
{
    if (!FReadOnly)
        FLines.swapItemsAt(Index1, Index2);
}

void TStringListEx::Clear()
{
    if (!FReadOnly)
        FLines.clear();
}

void TStringListEx::Sort()
{
    if (!FReadOnly)
        FLines.sort(FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

void TStringListEx::CustomSort(const std::function<int(const TStringListEx&, int, int)>& Compare)
{
    if (FReadOnly)
        return;
    std::vector<int> order(static_cast<size_t>(Count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Compare(*this, a, b) < 0; });
    QStringList sorted;
    for (int i : order)
        sorted << FLines.at(i);
    FLines = sorted;
}

int TStringListEx::AddEx(const QString& Text, bool AppendEmptyLine)
{
    const int pos = Add(Text);
    if (pos < 0 || !AppendEmptyLine)
        return pos;
    return Add(QString());
}

int TStringListEx::IndexOf(const QString& S) const
{
    const Qt::CaseSensitivity cs = FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int i = 0; i < Count(); ++i)
        if (QString::compare(FLines.at(i), S, cs) == 0)
            return i;
    return -1;
}

int TStringListEx::IndexOfValue(const QString& Value) const
{
    for (int i = 0; i < Count(); ++i) {
        const qsizetype eq = FLines.at(i).indexOf(QLatin1Char('='));
        if (eq >= 0 && QString::compare(FLines.at(i).mid(eq + 1), Value,
                                        FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TStringListEx::IndexOfSubstr(const QString& Substr, bool CaseSensitive) const
{
    const QString sought = CaseSensitive ? Substr : asciiLower(Substr);
    for (int i = Count() - 1; i >= 0; --i)
        if ((CaseSensitive ? FLines.at(i) : asciiLower(FLines.at(i))).contains(sought))
            return i;
    return -1;
}

int TStringListEx::IndexOfEx(const QString& S, bool CaseSensitive) const
{
    if (CaseSensitive)
        return IndexOf(S);
    if (S.isEmpty())
        return -1;
    const QString sought = asciiUpper(S);
    for (int i = Count() - 1; i >= 0; --i)
        if (asciiUpper(FLines.at(i)) == sought)
            return i;
    return -1;
}

}  // namespace mail
