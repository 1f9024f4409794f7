#include "ucteka/outputs/codelisttemplates.h"
#include "ucteka/outputs/dokladynauzivatela.h"
#include "ucteka/outputs/shippedtemplates.h"

#include "db/memdataset.h"
#include "db/schemacatalog.h"
#include "db/tabledef.h"
#include "platform/report/functionregistry.h"
#include "platform/report/layoutengine.h"
#include "platform/report/reporterror.h"
#include "platform/report/zurreader.h"
#include "tests/support/guiapplication.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace outputs;

namespace {

const char* const Variants[] = {"sk", "cz"};

QString folderOf(const char* variant)
{
    return QDir(QStringLiteral(TEMPLATES_DIR)).filePath(QLatin1String(variant) + QStringLiteral("/PREDLOHY"));
}

QString tableOf(const QString& fileName)
{
    return CodeListCatalog::item(TVCS(fileName.mid(2, 2).toInt() - 1)).table;
}

db::FieldType typeOf(const db::FieldDef& f)
{
    switch (f.type) {
    case 'N': case 'F': return f.decimals ? db::FieldType::Float : db::FieldType::Integer;
    case 'D': return db::FieldType::Date;
    case 'L': return db::FieldType::Boolean;
    case 'M': return db::FieldType::Memo;
    default: return db::FieldType::String;
    }
}

}  // namespace

// The files in the repository are what the generator makes: change the columns, then run
// ucteka-templates, never edit the files by hand.
TEST(CodeListTemplates, RepositoryFilesAreTheGeneratorsOutput)
{
    for (const char* variant : Variants) {
        const auto templates = CodeListTemplates::build(QLatin1String(variant) == QLatin1String("cz"));
        QStringList names;
        for (const auto& t : templates) {
            names << t.fileName;
            QFile f(QDir(folderOf(variant)).filePath(t.fileName));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << variant << " " << t.fileName.toStdString();
            EXPECT_EQ(f.readAll(), CodeListTemplates::fileContents(t)) << variant << " " << t.fileName.toStdString()
                                                                       << ": run ucteka-templates";
        }
        const QStringList present = QDir(folderOf(variant)).entryList({QStringLiteral("CS*")}, QDir::Files, QDir::Name);
        EXPECT_EQ(present, names) << variant;
        // Every list item has its template; the users list has a second one.
        EXPECT_EQ(int(templates.size()), TVCSCount + 1);
    }
}

// Each template runs over its code list's fields as the schema declares them; a field the
// table lacks would stop the run. Tables not yet in the schema are checked when they join it.
TEST(CodeListTemplates, TemplatesReadFieldsTheirTablesHave)
{
    testsupport::ensureGuiApplication();
    const db::SchemaCatalog catalog = db::SchemaCatalog::loadFolder(QStringLiteral(SCHEMA_DIR));
    const report::FunctionRegistry functions = report::FunctionRegistry::withBuiltins();
    int checked = 0;
    for (const bool czech : {false, true})
        for (auto& t : CodeListTemplates::build(czech)) {
            const db::TableDef* table = catalog.find(tableOf(t.fileName));
            db::MemDataset rows;
            if (t.report.variables.value(QStringLiteral("_typ_predlohy")) == QLatin1String("2")) {
                DokladyNaUzivatela::defineRows(rows);   // the documents by user have rows of their own
            } else if (table) {
                for (const db::FieldDef& f : table->fields)
                    rows.fieldDefs().add(f.name, typeOf(f), f.type == 'C' ? f.width : 0, f.decimals);
                rows.createDataSet();
            } else {
                continue;
            }
            rows.append();
            rows.post();
            for (const QString& field : CodeListTemplates::fields(t))
                EXPECT_TRUE(rows.findField(field)) << t.fileName.toStdString() << ": " << field.toStdString();
            t.report.variables.add(QStringLiteral("zostavy"), QStringLiteral("Firma"), QStringLiteral("'Firma'"));
            report::LayoutEngine engine(t.report, &functions);
            engine.setDataset(QLatin1String(CodeListTemplates::MasterDataset), &rows);
            try {
                EXPECT_EQ(engine.run().pageCount(), 1) << t.fileName.toStdString();
            } catch (const report::ReportError& e) {
                ADD_FAILURE() << t.fileName.toStdString() << ": " << e.message().toStdString();
            }
            ++checked;
        }
    EXPECT_GE(checked, 2 * 29);
}

TEST(CodeListTemplates, BlankLayoutTemplateRunsWithoutData)
{
    testsupport::ensureGuiApplication();
    for (const char* variant : Variants) {
        const QString path = QDir(folderOf(variant)).filePath(QStringLiteral("vz00_199.ptv"));
        ASSERT_EQ(QFileInfo(path).fileName().mid(6, 2), QStringLiteral("99"));
        const report::Report r = report::loadTemplate(path);
        EXPECT_FALSE(r.name.isEmpty());
        report::LayoutEngine engine(r);
        QStringList parameters(30);
        parameters[2] = QStringLiteral("Demo, s.r.o.");
        engine.setParameters(parameters);
        const report::PageModel m = engine.run();
        ASSERT_EQ(m.pageCount(), 1);
        EXPECT_TRUE(m.dump().contains(QStringLiteral(": Demo, s.r.o.\n"))) << m.dump().toStdString();
    }
}

TEST(ShippedTemplates, InstallReplacesShippedFilesAndKeepsCopies)
{
    testsupport::TempFolder program;
    const QString target = program.file(QStringLiteral("PREDLOHY"));
    QDir().mkpath(target);
    program.write(QStringLiteral("PREDLOHY/cs06_001.fr3"), "stará verzia");
    program.write(QStringLiteral("PREDLOHY/CS06_A01.fr3"), "kópia používateľa");
    const int copied = ShippedTemplates::install(QStringLiteral(TEMPLATES_DIR), false, target);
    EXPECT_EQ(copied, TVCSCount + 2);   // the code lists, the second users list and the blank layout
    EXPECT_FALSE(QFile::exists(program.file(QStringLiteral("PREDLOHY/cs06_001.fr3"))));
    EXPECT_TRUE(program.read(QStringLiteral("PREDLOHY/CS06_001.fr3")).contains("ReportOptions.Name=\"Meny\""));
    EXPECT_EQ(program.read(QStringLiteral("PREDLOHY/CS06_A01.fr3")), QByteArray("kópia používateľa"));
    EXPECT_TRUE(QFile::exists(program.file(QStringLiteral("PREDLOHY/vz00_199.ptv"))));
    EXPECT_EQ(ShippedTemplates::install(program.file(QStringLiteral("nie je")), false, target), -1);
}
