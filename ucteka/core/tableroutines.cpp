#include "ucteka/core/tableroutines.h"

#include "ucteka/core/programpaths.h"

#include "db/database.h"
#include "db/query.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <stdexcept>

namespace core {

namespace {

QString quoted(const QString& text)
{
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return t;
}

QString numberRange(const QString& store, QChar low, QChar high, const QString& from, const QString& to)
{
    const QString lower = store + low + from;
    const QString upper = to.isEmpty() ? store + high : store + low + to;
    return QStringLiteral("scislo >= '%1' and scislo < '%2'").arg(quoted(lower), quoted(upper));
}

}  // namespace

QString StockDocNumberFilter(int warehouse, const QString& fromNumber, const QString& toNumber, int kind)
{
    const QString store = QString::number(warehouse).rightJustified(3, u'0');
    const QString receipts = numberRange(store, u'P', u'R', fromNumber, toNumber);
    const QString issues = numberRange(store, u'V', u'W', fromNumber, toNumber);
    switch (kind) {
    case 0:
        return QStringLiteral("((%1) or (%2))").arg(receipts, issues);
    case 1:
        return receipts;
    case 2:
        return issues;
    default:
        return {};
    }
}

void OpenPrintQuery(int kind, db::Query& query, const QStringList& printTableFiles)
{
    query.close();
    if (kind < 1 || kind > 4 || kind > printTableFiles.size()) {
        query.setSql({});
        return;
    }
    QString file = printTableFiles.at(kind - 1);
    file.replace(u'"', QStringLiteral("\"\""));
    query.setSql(QStringLiteral("SELECT * FROM \"%1\"").arg(file));
    query.open();
}

void ResetClosingAndOpeningTables(int code)
{
    const QString folder = DataFolderPath(code);
    // Without a folder the engine would work in the current directory.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw std::runtime_error(QStringLiteral("Priečinok dát %1 neexistuje.").arg(folder).toStdString());
    db::Database database(nullptr, folder);
    database.open();
    database.startTransaction();
    try {
        db::Query(&database, QStringLiteral("DELETE FROM konchodn")).execSql();
        // A blank balance is no balance.
        db::Query(&database, QStringLiteral("DELETE FROM PocZos WHERE coalesce(ciastka, 0) = 0 AND "
                                            "coalesce(deviz, 0) = 0"))
            .execSql();
        db::Query(&database, QStringLiteral("UPDATE PocZos SET iciastka = 0, ideviz = 0")).execSql();
        database.commit();
    } catch (...) {
        database.rollback();
        throw;
    }
}

QString NextFreeTemplateName(const QString& templateFileName)
{
    const QString given = QFileInfo(templateFileName).fileName();
    if (given.size() != 12 || !given.endsWith(QStringLiteral(".fr3"), Qt::CaseInsensitive))
        return templateFileName;
    const QString base = given.left(8);
    const QString prefix = base.left(5);
    QChar letter = base.at(5);
    int number = base.mid(6, 2).toInt();
    if (letter.isDigit()) {
        letter = u'A';
        number = 1;
    } else if (number >= 99) {
        letter = QChar(letter.unicode() + 1);
        number = 1;
    }
    number = qMax(number, 1);

    // File names match without regard to case, as on the original file system.
    QSet<QString> taken;
    const QDir folder(DataFolderPath(ProgramPaths::Predlohy));
    for (const QString& name : folder.entryList(QDir::Files))
        taken.insert(name.toLower());
    const QChar last = letter.isLower() ? QChar(u'z') : QChar(u'Z');
    for (; letter <= last; letter = QChar(letter.unicode() + 1), number = 1) {
        for (; number <= 99; ++number) {
            const QString name = prefix + letter + QString::number(number).rightJustified(2, u'0') + QStringLiteral(".fr3");
            if (!taken.contains(name.toLower()))
                return name;
        }
    }
    return templateFileName;
}

}  // namespace core
