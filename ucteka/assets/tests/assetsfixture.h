#pragma once
// A firm folder made from the templates, with the assets data module over it. The Czech
// variant's firm gets the Czech depreciation rates, as its template says.

#include "ucteka/assets/dmm.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include "db/database.h"
#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/table.h"
#include "db/templatebuilder.h"

#include <QDir>

#include <memory>

namespace assetstest {

class AssetsFirm {
public:
    explicit AssetsFirm(bool czech = false, QDate periodStart = QDate(2025, 1, 1))
    {
        catalog = std::make_shared<db::SchemaCatalog>(db::SchemaCatalog::loadFolder(QStringLiteral(SCHEMA_DIR)));
        db::TemplateBuilder(*catalog).build(program.path());
        firm = program.file(QStringLiteral("DATA00"));
        session.setCatalog(catalog);
        database = std::make_unique<db::Database>(&session);
        database->setFolder(firm);
        database->open();
        if (czech)
            takeCzechRates();
        context.czech = czech;
        context.periodStart = [this] { return start; };
        context.periodEnd = [this] { return start.addYears(1).addDays(-1); };
        context.rightsInForce = [this] { return rightsInForce; };
        context.hasRight = [this](const QString& code) { return !deniedCodes.contains(code); };
        context.olderWriteRight = [this](TTypAgendy a) { return !deniedAgendas.contains(int(a)); };
        start = periodStart;
        dmm = std::make_unique<assets::TDMM>(*database, dialogs, validacia, context);
    }

    // Replaces the firm's rates by the Czech template rows.
    void takeCzechRates()
    {
        db::Database temp(&session);
        temp.setFolder(QDir(firm).filePath(QStringLiteral("DATAT")));
        temp.open();
        db::Table cz(&temp, QStringLiteral("ODPISYCZ.DBF"));
        db::Table sk(database.get(), QStringLiteral("ODPISY.DBF"));
        cz.open();
        sk.open();
        while (!sk.isEmpty()) {
            sk.first();
            sk.remove();
        }
        for (cz.first(); !cz.eof(); cz.next()) {
            sk.append();
            for (int i = 0; i < cz.fieldCount(); ++i)
                sk.field(i).setValue(cz.field(i).value());
            sk.post();
        }
    }

    testsupport::TempFolder program;
    std::shared_ptr<db::SchemaCatalog> catalog;
    QString firm;
    db::Session session;
    std::unique_ptr<db::Database> database;
    testsupport::ScriptedDialogs dialogs;
    bool validacia = true;
    bool rightsInForce = false;
    QStringList deniedCodes;
    QList<int> deniedAgendas;
    QDate start;
    assets::TDMM::Context context;
    std::unique_ptr<assets::TDMM> dmm;
};

}  // namespace assetstest
