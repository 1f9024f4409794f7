#pragma once
// The table both sides of the tag cache tests work on: its tags (declared alike in every
// process, as programs do) and random writes of every kind.

#include "db/dbffile.h"
#include "db/tabledef.h"
#include "db/value.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace dbtest {

inline const std::vector<std::pair<QString, QString>>& fixtureTags()
{
    static const std::vector<std::pair<QString, QString>> tags{
        {QStringLiteral("KOD"), QStringLiteral("KOD")},
        {QStringLiteral("NAZOV"), QStringLiteral("UPPER(NAZOV)")},
        {QStringLiteral("SUMA"), QStringLiteral("STR(SUMA,10,2)+KOD")},
    };
    return tags;
}

inline void declareFixtureTags(db::DbfFile& f)
{
    for (const auto& [name, expression] : fixtureTags()) {
        db::IndexDef d;
        d.name = name;
        d.expression = expression;
        d.parts = db::parseKeyExpression(expression, f.fieldDefs());
        f.addRunTimeIndex(d);
    }
}

inline std::vector<db::FieldDef> fixtureLayout()
{
    return {{QStringLiteral("KOD"), 'C', 6, 0}, {QStringLiteral("NAZOV"), 'C', 20, 0}, {QStringLiteral("SUMA"), 'N', 10, 2}};
}

// splitmix64: the same writes for the same seed in every process.
class FixtureRng {
public:
    explicit FixtureRng(quint64 seed) : s_(seed) {}
    quint32 below(quint32 n)
    {
        quint64 z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return quint32((z ^ (z >> 31)) % n);
    }

private:
    quint64 s_;
};

// Few distinct codes and names that differ only in case and accents: many equal keys, and
// keys that tie on the collation.
inline std::string fixtureRecord(db::DbfFile& f, FixtureRng& rng)
{
    static const char16_t* const words[] = {u"čaj", u"ČAJ", u"Čaj", u"cesta", u"Cesta", u"žaba", u"Žaba", u"ťava", u"Ábel", u"abel"};
    std::string rec(size_t(f.recordLength()), ' ');
    f.writeValue(rec.data(), 0, db::Value(QStringLiteral("K%1").arg(rng.below(40))));
    f.writeValue(rec.data(), 1, db::Value(QString::fromUtf16(words[rng.below(10)]) + QString::number(rng.below(5))));
    f.writeValue(rec.data(), 2, db::Value(double(rng.below(200000)) / 100.0 - 500.0));
    return rec;
}

// One write of any kind: an append, a rewrite, a delete or a recall.
inline void fixtureWrite(db::DbfFile& f, FixtureRng& rng)
{
    f.sync();
    const quint32 n = f.recordCount();
    const quint32 kind = n == 0 ? 0 : rng.below(4);
    if (kind == 0) {
        f.appendRecord(fixtureRecord(f, rng).data());
        return;
    }
    const quint32 r = 1 + rng.below(n);
    if (kind == 1)
        f.writeRecord(r, fixtureRecord(f, rng).data());
    else
        f.setDeleted(r, kind == 2);
}

}  // namespace dbtest
