#include "exportfilename.h"

namespace outputs {

QString UpravNazovSuboru(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("zostava");
    QString name = text;
    for (QChar& c : name)
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    return name;
}

QString DefaultSuborFr3(const QString& templateName, const QDateTime& now, bool developerMode)
{
    QString name = now.date().toString(QStringLiteral("yyyy_MM_dd")) + QLatin1Char('-');
    if (developerMode)
        name += now.time().toString(QStringLiteral("hh_mm_ss")) + QLatin1Char('-');
    return name + templateName.mid(5, 3) + templateName.left(4);
}

}  // namespace outputs
