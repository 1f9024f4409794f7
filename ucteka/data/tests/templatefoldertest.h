#pragma once
// The base of the data tests that work on one folder of a program folder made from the
// schema templates: the session, the database open on that folder (DATA00 unless the test
// names another) and the Slovak variant, which the test may change and gets back after it.

#include "tests/support/tempfolder.h"

#include "common/vatsettings.h"
#include "db/database.h"
#include "db/dataset.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/templatebuilder.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace datatest {

class TemplateFolderTest : public ::testing::Test {
protected:
    // Builds the templates and opens the database on the folder (relative to the program folder).
    void openTemplates(const QString& folder = QStringLiteral("DATA00"))
    {
        savedCountry_ = common::VatSettings::process().country;
        common::VatSettings::process().country = common::CountryVariant::Slovak;
        catalog = std::make_shared<db::SchemaCatalog>(db::SchemaCatalog::loadFolder(QStringLiteral(SCHEMA_DIR)));
        db::TemplateBuilder(*catalog).build(program.path());
        session.setCatalog(catalog);
        database = std::make_unique<db::Database>(&session);
        database->setFolder(program.file(folder));
        database->open();
    }
    // Closes the database and gives the country variant back; the test first releases what
    // it built over the database.
    void closeTemplates()
    {
        if (database)
            database->close();
        common::VatSettings::process().country = savedCountry_;
    }

    void exec(const QString& sql)
    {
        db::Query q(database.get(), sql);
        q.execSql();
    }

    // Appends a row with the field/value pairs and posts it through the dataset's rules;
    // false (the row cancelled) when the rules abandoned the post.
    static bool saveThroughRules(db::Dataset& ds, const QStringList& values)
    {
        ds.append();
        for (int i = 0; i + 1 < values.size(); i += 2)
            ds[values[i]].setAsString(values[i + 1]);
        try {
            ds.post();
            return true;
        } catch (const db::Abort&) {
            ds.cancel();
            return false;
        }
    }

    testsupport::TempFolder program;
    std::shared_ptr<db::SchemaCatalog> catalog;
    db::Session session;
    std::unique_ptr<db::Database> database;

private:
    common::CountryVariant savedCountry_{};
};

}  // namespace datatest
