#pragma once
// A list of text lines that can be frozen (read-only: changes are ignored, additions answer
// -1) and searched from the end, by value after "=", or by a part of a line.

#include <QString>
#include <QStringList>

#include <functional>

namespace mail {

class TStringListEx {
public:
    bool ReadOnly() const { return FReadOnly; }
    void setReadOnly(bool v) { FReadOnly = v; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void setCaseSensitive(bool v) { FCaseSensitive = v; }

    int Count() const { return int(FLines.size()); }
    const QString& operator[](int index) const { return FLines.at(index); }
    const QStringList& lines() const { return FLines; }

    int Add(const QString& S);
    void Insert(int Index, const QString& S);
    void Put(int Index, const QString& S);
    void Delete(int Index);
    void Exchange(int Index1, int Index2);
    void Clear();
    void Sort();
    void CustomSort(const std::function<int(const TStringListEx&, int, int)>& Compare);

    // The text and, when asked, an empty line after it; the position of the last line added.
    int AddEx(const QString& Text, bool AppendEmptyLine);
    // The format's %1, %2 ... filled with the arguments, then as AddEx.
    template <class... Args>
    int AddFmt(const QString& Format, bool AppendEmptyLine, const Args&... args)
    {
        QString text = Format;
        ((text = text.arg(args)), ...);   // one at a time: a number must not become a field width
        return AddEx(text, AppendEmptyLine);
    }

    int IndexOf(const QString& S) const;
    int IndexOfValue(const QString& Value) const;
    int IndexOfSubstr(const QString& Substr, bool CaseSensitive) const;
    int IndexOfEx(const QString& S, bool CaseSensitive) const;

private:
    QStringList FLines;
    bool FReadOnly = false;
    bool FCaseSensitive = false;
};

}  // namespace mail
