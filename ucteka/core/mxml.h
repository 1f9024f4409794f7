#pragma once
// A line-by-line writer of indented XML text for exports that need no DOM, and the small
// text functions that format tags and values for it.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace core {

class TMXML {
public:
    TMXML() = default;

    void NodeBegin(const QString& NodeName);
    void NodeEnd();   // closes the innermost open node; nothing when none is open
    void AddTag(const QString& ATag, const QString& AValue);
    void AddTag2(const QString& ATag, const QString& ASubTag, const QString& AValue);

    const QStringList& Lines() const { return lines_; }
    QStringList& Lines() { return lines_; }
    // The lines joined by CR LF, each line ended.
    QString Text() const;
    int Depth() const { return int(FNodeList.size()); }

    QStringList FNodeList;   // the open nodes, innermost last

private:
    QStringList lines_;
};

// "&" "<" ">" always, the double quote only when quotes is set; the apostrophe stays.
QString MXmlEscape(const QString& text, bool quotes);
// Leading ">" indent by two spaces each; a trailing "/" makes an empty element. The
// attribute list is "name[,flags];...", flag t trims, flag n omits an empty value.
QString MXmlTagText(const QString& tagSpec, const QString& attrSpec, const QStringList& values);
// The date in the format (Qt date-format letters) when the variant holds a date, else "".
QString MXmlDateText(const QVariant& value, const QString& format);
QString MXmlIntText(qint64 n);
// A 4-decimal amount in general form with "." as decimal separator; "" for a null variant.
QString MXmlCurrText(const QVariant& value);

}  // namespace core
