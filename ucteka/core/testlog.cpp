#include "ucteka/core/testlog.h"

#include "ucteka/core/eoserror.h"

#include <QDir>
#include <QFile>

namespace core {

namespace {

// Elapsed time as minutes:seconds:milliseconds of the day-fraction, as the old format did.
QString elapsed(const QDateTime& since, const QDateTime& now)
{
    const qint64 ms = since.msecsTo(now);
    return QTime(0, 0).addMSecs(ms).toString(QStringLiteral("mm:ss:zzz"));
}

bool isMark(const QDateTime& mark) { return mark.isValid() && mark.date() > QDate(1899, 12, 30); }

}  // namespace

void WriteTestLog(const QString& programFolder, const QString& text, bool deleteFirst, bool withDate,
                  const QDateTime& mark1, const QDateTime& mark2, bool withTime, const QDateTime& now)
{
    const QString path = QDir(programFolder).filePath(QStringLiteral("test.log"));
    if (deleteFirst)
        QFile::remove(path);
    QString line;
    if (text != u"FREE") {
        line = text;
        if (isMark(mark1)) {
            line += QStringLiteral("  ") + elapsed(mark1, now);
            if (isMark(mark2))
                line += QStringLiteral("  ") + elapsed(mark2, now);
        }
        if (withTime)
            line = now.toString(QStringLiteral("hh:mm:ss:zzz")) + QStringLiteral("   ") + line;
        if (withDate)
            line = now.toString(QStringLiteral("dd-MM-yyyy")) + u' ' + line;
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        throw EOSError(QStringLiteral("Súbor %1 nie je možné zapísať: %2").arg(path, f.errorString()));
    f.write((line + u'\n').toUtf8());
}

}  // namespace core
