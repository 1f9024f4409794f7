#include "ucteka/core/accountingjson.h"

#include "db/database.h"
#include "db/field.h"
#include "db/table.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <exception>

namespace core {

namespace {

struct VatClass {
    int id;
    const char* code;
    const char* name;
};

// The service's fixed classification list; entries 8 to 10 are reverse charge.
const VatClass vatClasses[] = {
    {1, "39", "neovplyvňujúce DPH"},
    {2, "40", "Daň z tovarov a služieb kúpených v tuzemsku - plný nárok na odpočet"},
    {3, "41", "Daň z tovarov a služieb kúpených v tuzemsku - bez nároku na odpočet"},
    {4, "42", "Daň z tovarov a služieb kúpených v tuzemsku - čiast.nárok na odpočet"},
    {5, "43", "Daň zaplatená pri dovoze - plný nárok na odpočet"},
    {6, "44", "Daň zaplatená pri dovoze - bez nároku na odpočet"},
    {7, "45", "Daň zaplatená pri dovoze - čiastočný nárok na odpočet"},
    {8, "46", "Daň zo služieb a tovarov - daň platí príjemca - plný nárok na odpočet"},
    {9, "47", "Daň zo služieb a tovarov - daň platí príjemca - bez nároku na odpočet"},
    {10, "48", "Daň zo služieb a tovarov - daň platí príjemca - čiast. nárok"},
    {11, "49", "Daň z nadobudnutých tovarov z iného člen. štátu - plný nárok na odpočet"},
    {12, "50", "Daň z nadobudnutých tovarov z iného člen. štátu - bez nároku"},
    {13, "51", "Daň z nadobudnutých tovarov z iného člen. štátu - čiast. nárok"},
    {14, "52", "Tovary a služby - daň platí 2 príjemca - § 69 odst.7 - plný nárok"},
    {15, "53", "Tovary a služby - daň platí 2 príjemca - § 69 odst.7 - bez nároku"},
    {16, "54", "Tovary a služby - daň platí 2 príjemca - § 69 odst.7 - čiast nárok"},
    {17, "58", "Nadobudnutie tovaru prvým odberateľom podľa § 45 odst.2"},
    {18, "59", "Vrátenie dane cestujúcim pri vývoze tovaru podľa § 60"},
    {19, "61", "Úprava dane odpočítanej pri.M podľa § 54"},
    {20, "62", "Odpočítanie dane pri registrácii podľa § 55"},
    {21, "64", "Odpočítanie dane - dodanie nového dopr.prostriedku - § 52"},
    {22, "65", "Rozdiel medzi vypočítanou a odpoč. daňou podľa § 50 odst.4"},
    {23, "67", "Služby, pri ktorých príjemca platí daň podľa § 69 odst.3 - plný nárok"},
    {24, "68", "Služby, pri ktorých príjemca platí daň podľa § 69 odst.3 - bez nároku"},
    {25, "69", "Služby, pri ktorých príjemca platí daň podľa § 69 odst.3 - čiast.nárok"},
    {26, "70", "Úprava odpočítanej dane podľa § 53 zákona [+/-]"},
};

QJsonArray vatClassification()
{
    QJsonArray list;
    for (const VatClass& v : vatClasses) {
        list.append(QJsonObject{
            {QStringLiteral("accountingSoftwareId"), v.id},
            {QStringLiteral("name"), QString::fromUtf8(v.name)},
            {QStringLiteral("code"), QString::fromLatin1(v.code)},
            {QStringLiteral("validFrom"), QStringLiteral("2020-01-14T07:20:45.527Z")},
            {QStringLiteral("validTo"), QStringLiteral("2025-12-31T23:59:59.999Z")},
            {QStringLiteral("isReverseCharge"), v.id >= 8 && v.id <= 10},
        });
    }
    return list;
}

QString text(db::Table& t, const char* field) { return t.fieldByName(QString::fromLatin1(field)).asString(); }
double number(db::Table& t, const char* field) { return double(t.fieldByName(QString::fromLatin1(field)).asInteger()); }

// The firm folder's "IN" subfolder, whatever the case of its name.
QString inFolder(const QString& firmFolder)
{
    const QDir dir(firmFolder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (name.compare(u"IN", Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

}  // namespace

void WriteAccountingJson(QJsonObject& json, db::Database& firm)
{
    QJsonObject data;
    QJsonArray cashRegisters, numericCodes, expenditureCenters, orders;
    data.insert(QStringLiteral("classificationVat"), vatClassification());
    try {
        {
            db::Table settings(&firm, QStringLiteral("FIRNAST.DBF"));
            settings.setReadOnly(true);
            settings.open();
            data.insert(QStringLiteral("organizationId"), settings.isEmpty() ? QString() : text(settings, "ICO"));
        }
        {
            db::Table desks(&firm, QStringLiteral("ZozPokl.DBF"));
            desks.setReadOnly(true);
            desks.open();
            for (desks.first(); !desks.eof(); desks.next()) {
                const qint64 id = desks.fieldByName(QStringLiteral("ID_POKL")).asInteger();
                cashRegisters.append(QJsonObject{{QStringLiteral("accountingSoftwareId"), double(id)},
                                                 {QStringLiteral("value"), QString::number(id)},
                                                 {QStringLiteral("name"), text(desks, "NAZOV")}});
            }
        }
        {
            db::Table series(&firm, QStringLiteral("CISLRAD.dbf"));
            series.setReadOnly(true);
            series.open();
            for (series.first(); !series.eof(); series.next()) {
                const QString agenda = text(series, "AGENDA").trimmed();
                QJsonObject entry{{QStringLiteral("accountingSoftwareId"), number(series, "ID")},
                                  {QStringLiteral("value"), text(series, "PREFIX")},
                                  {QStringLiteral("name"), text(series, "POPIS")}};
                if (agenda == u"PVX" || agenda == u"FP") {
                    entry.insert(QStringLiteral("paymentType"), QStringLiteral("transfer"));
                    numericCodes.append(entry);
                } else if (agenda == u"UDPV" || agenda == u"ZV")
                    cashRegisters.append(entry);
            }
        }
        {
            db::Table centres(&firm, QStringLiteral("Stredis.DBF"));
            centres.setReadOnly(true);
            centres.open();
            int position = 0;
            for (centres.first(); !centres.eof(); centres.next())
                expenditureCenters.append(QJsonObject{{QStringLiteral("accountingSoftwareId"), position++},
                                                      {QStringLiteral("value"), text(centres, "NAZOV")},
                                                      {QStringLiteral("code"), text(centres, "CISLO")}});
        }
        {
            db::Table jobs(&firm, QStringLiteral("Zakazka.DBF"));
            jobs.setReadOnly(true);
            jobs.open();
            int position = 0;
            for (jobs.first(); !jobs.eof(); jobs.next())
                orders.append(QJsonObject{{QStringLiteral("accountingSoftwareId"), position++},
                                          {QStringLiteral("name"), text(jobs, "NAZOV")},
                                          {QStringLiteral("value"), text(jobs, "CISLO")},
                                          {QStringLiteral("code"), text(jobs, "CISLO")}});
        }
    } catch (const std::exception&) {
        // The service takes what could be read; a missing table must not stop the export.
    }
    const auto put = [&data](const char* key, const QJsonArray& list) {
        if (!list.isEmpty())
            data.insert(QString::fromLatin1(key), list);
    };
    put("cashRegisters", cashRegisters);
    put("numericCodes", numericCodes);
    put("expenditureCenters", expenditureCenters);
    put("orders", orders);
    json = QJsonObject{{QStringLiteral("data"), data}};

    const QString folder = inFolder(firm.folder());
    if (folder.isEmpty())
        return;
    // Written whole or not at all, so the service never reads half a file.
    QSaveFile file(QDir(folder).filePath(QStringLiteral("accounting.json")));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(json).toJson(QJsonDocument::Compact));
    file.commit();
}

}  // namespace core
