#include "daxel/core/fieldset/datecfgitem.h"

namespace daxel::cfg {

namespace {
const QString kFormat = QStringLiteral("dd.MM.yyyy");

bool onlyDotsAndBlanks(const QString& text)
{
    for (QChar c : text)
        if (c != u'.' && c != u' ')
            return false;
    return true;
}

// The zero date of the stored forms stands for no date.
const QDate kZeroDate(1899, 12, 30);
}  // namespace

TDateCfgItem::TDateCfgItem(TMCfgStore& store, const QString& ident, const QDate& def) : TCfgItem(store, ident)
{
    SetDate(def.isValid() ? def : kZeroDate);
    constructed();
}

bool TDateCfgItem::CheckValue(QString& text)
{
    if (AllowEmptyDate && onlyDotsAndBlanks(text))
        return true;
    return QDate::fromString(text.trimmed(), kFormat).isValid() ||
           QDate::fromString(text.trimmed(), QStringLiteral("d.M.yyyy")).isValid();
}

QDate TDateCfgItem::GetDate() const
{
    if (AllowEmptyDate && onlyDotsAndBlanks(value_))
        return {};
    QDate d = QDate::fromString(value_.trimmed(), kFormat);
    if (!d.isValid())
        d = QDate::fromString(value_.trimmed(), QStringLiteral("d.M.yyyy"));
    return d == kZeroDate ? QDate() : d;
}

QString TDateCfgItem::GetDateText() const
{
    const QDate d = GetDate();
    if (AllowEmptyDate && !d.isValid())
        return {};
    return (d.isValid() ? d : kZeroDate).toString(kFormat);
}

void TDateCfgItem::SetDate(const QDate& value)
{
    if (AllowEmptyDate && (!value.isValid() || value == kZeroDate))
        WriteValueText(QString());
    else
        WriteValueText((value.isValid() ? value : kZeroDate).toString(kFormat));
}

void TDateCfgItem::SetDateText(const QString& text)
{
    if (AllowEmptyDate && onlyDotsAndBlanks(text)) {
        SetDate(QDate());
        return;
    }
    const QDate d = QDate::fromString(text.trimmed(), kFormat);
    if (d.isValid())
        SetDate(d);
}

QString TDateCfgItem::EditMask() const
{
    return AllowEmptyDate ? QStringLiteral("!99/99/9999;1;_") : QStringLiteral("!90/90/0000;1;_");
}

}  // namespace daxel::cfg
