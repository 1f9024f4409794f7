#include "zfakindexy.h"

#include <QStringList>

namespace shell {

namespace {

const QStringList& stalePlTags()
{
    static const QStringList tags = {QStringLiteral("IDR"), QStringLiteral("NAZOV"), QStringLiteral("DATSPLATNO"),
                                     QStringLiteral("IBAN"), QStringLiteral("UCET")};
    return tags;
}

}  // namespace

int ZFakIndexy::pokladnaVolba(const QString& indexName)
{
    const QString tag = indexName.toUpper();
    if (tag == QLatin1String("PORADIE"))
        return 0;
    if (tag == QLatin1String("DATUMPOR"))
        return 1;
    return 2;
}

QString ZFakIndexy::pokladnaIndex(int volba)
{
    switch (volba) {
    case 0: return QStringLiteral("poradie");
    case 1: return QStringLiteral("datumpor");
    default: return QStringLiteral("ico");
    }
}

int ZFakIndexy::stalePlVolba(const QString& indexName)
{
    const int i = int(stalePlTags().indexOf(indexName.toUpper()));
    return i >= 0 && i < 4 ? i : 4;
}

QString ZFakIndexy::stalePlIndex(int volba)
{
    return stalePlTags().value(volba < 0 || volba > 4 ? 4 : volba);
}

QString ZFakIndexy::majetokIndex(int volba)
{
    return volba == 1 ? QStringLiteral("DATZARA") : QStringLiteral("EVIDCISLO");
}

}  // namespace shell
