#include "ucteka/core/datasetutils.h"

#include "db/database.h"
#include "db/dberror.h"
#include "db/memdataset.h"
#include "db/pathresolver.h"
#include "db/query.h"
#include "db/table.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace core {

namespace {

QStringList splitFields(const QString& names)
{
    static const QRegularExpression sep(QStringLiteral("[;,]"));
    QStringList out;
    for (const QString& n : names.split(sep, Qt::SkipEmptyParts))
        out << n.trimmed();
    return out;
}

bool keyMatches(const db::Dataset& ds, const QStringList& fields, const std::vector<db::Value>& values, int options)
{
    if (ds.eof() && ds.bof())
        return false;
    for (int i = 0; i < fields.size(); ++i) {
        QString have = ds.fieldByName(fields.at(i)).asString();
        QString want = i < int(values.size()) ? values[size_t(i)].toString() : QString();
        if (options & LocateIgnoreCase) {
            have = have.toUpper();
            want = want.toUpper();
        }
        const bool ok = (options & LocatePartial) ? have.startsWith(want) : have == want;
        if (!ok)
            return false;
    }
    return true;
}

template <class DS>
bool locateThroughIndex(DS& ds, const QString& indexName, const QString& keyFields, int options,
                        const std::vector<db::Value>& values)
{
    const QStringList fields = splitFields(keyFields);
    const QString oldIndex = ds.indexName();
    const db::Bookmark start = ds.bookmark();
    const bool switched = oldIndex.compare(indexName, Qt::CaseInsensitive) != 0;
    ds.disableControls();
    bool found = false;
    try {
        if (switched)
            ds.setIndexName(indexName);
        ds.findNearest(values);
        found = keyMatches(ds, fields, values, options);
        const db::Bookmark at = ds.bookmark();
        if (switched) {
            ds.setIndexName(oldIndex);
            if (found && at.isValid())
                ds.gotoBookmark(at);
        }
        if (!found && start.isValid() && ds.bookmarkValid(start))
            ds.gotoBookmark(start);
    } catch (...) {
        ds.enableControls();
        throw;
    }
    ds.enableControls();
    return found;
}

// A table or field name as an SQL identifier.
QString quoted(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

}  // namespace

bool LocateByIndex(db::Table& table, const QString& indexName, const QString& keyFields, int options,
                   const std::vector<db::Value>& values)
{
    return locateThroughIndex(table, indexName, keyFields, options, values);
}

bool LocateByIndexCds(db::MemDataset& dataset, const QString& indexName, const QString& keyFields, int options,
                      const std::vector<db::Value>& values)
{
    return locateThroughIndex(dataset, indexName, keyFields, options, values);
}

bool IsKeyDuplicate(db::Table& table, const QString& keyFields, const std::vector<db::Value>& values,
                    int locateOptions)
{
    // A second cursor over the same file looks, so the edited record keeps its buffer and
    // its events do not fire.
    db::Table other(table.database(), table.tableName());
    other.setReadOnly(true);
    other.open();
    const QString fields = splitFields(keyFields).join(u';');
    if (!other.locate(fields, values, locateOptions))
        return false;
    if (table.state() == db::DsState::Insert)
        return true;
    return other.physicalRecNo() != table.physicalRecNo();
}

bool HasDetailRecords(db::Database& database, const std::vector<db::Value>& masterValues,
                      const std::vector<DetailKey>& details)
{
    for (const DetailKey& detail : details) {
        if (!QFileInfo::exists(database.tablePath(detail.table)))
            continue;
        QStringList conditions;
        for (int i = 0; i < detail.fields.size(); ++i)
            conditions << quoted(detail.fields.at(i)) + QStringLiteral(" = :MasterValue") + QString::number(i);
        QString table = QFileInfo(database.tablePath(detail.table)).completeBaseName();
        db::Query query(&database, QStringLiteral("SELECT COUNT(*) AS POCET FROM %1 WHERE %2")
                                        .arg(quoted(table), conditions.join(QStringLiteral(" AND "))));
        for (int i = 0; i < detail.fields.size(); ++i)
            query.setParam(QStringLiteral("MasterValue") + QString::number(i),
                           i < int(masterValues.size()) ? masterValues[size_t(i)] : db::Value());
        query.open();
        const bool used = query.fieldByName(QStringLiteral("POCET")).asInteger() > 0;
        query.close();
        if (used)
            return true;
    }
    return false;
}

bool IsDataSetEmpty(const db::Dataset& dataset)
{
    return dataset.bof() && dataset.eof();
}

void ClearBlankField(db::Field& field)
{
    if (field.asString().trimmed().isEmpty())
        field.clear();
}

QString UserFullName(db::Dataset& users, int userId)
{
    if (userId == 0)
        return {};
    if (!users.active())
        users.open();
    if (!users.locate(QStringLiteral("id_uziv"), db::Value(userId)))
        return {};
    const QString first = users.fieldByName(QStringLiteral("MENO")).asString().trimmed();
    const QString last = users.fieldByName(QStringLiteral("PRIEZV")).asString().trimmed();
    if (userId == 1 && first.isEmpty() && last.isEmpty())
        return QStringLiteral("Správca");
    return first + u' ' + last;
}

}  // namespace core
