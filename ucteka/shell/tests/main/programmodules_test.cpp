#include "ucteka/core/programpaths.h"
#include "ucteka/data/dm.h"
#include "ucteka/data/firmlist.h"
#include "ucteka/shell/programmodules.h"

#include "db/schemacatalog.h"
#include "db/templatebuilder.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

struct Installation {
    testsupport::TempFolder program;
    testsupport::ScriptedDialogs dialogs;
    std::shared_ptr<const db::SchemaCatalog> catalog =
        std::make_shared<const db::SchemaCatalog>(db::SchemaCatalog::loadFolder(QStringLiteral(SCHEMA_DIR)));
    Installation() { db::TemplateBuilder(*catalog).build(program.path()); }
    QString file(const QString& name) const { return QDir(program.path()).filePath(name); }
};

}  // namespace

TEST(ProgramModulesTest, AFirstInstallationGetsTheSharedFolderFromTheTemplates)
{
    Installation inst;
    shell::ProgramModules m(inst.program.path(), {}, inst.dialogs, inst.catalog);
    m.prepareSharedFolder();
    EXPECT_TRUE(m.firms->Firmy.active());
    EXPECT_EQ(m.firms->firmCount(), 0);
    EXPECT_TRUE(m.dm->optionAD == false);
}

TEST(ProgramModulesTest, TheOldLayoutIsUpgradedBehindTheFirstStartLock)
{
    Installation inst;
    QDir(inst.program.path()).mkpath(QStringLiteral("DATA01"));
    shell::StartupOptions options;
    options.ad = true;
    shell::ProgramModules m(inst.program.path(), options, inst.dialogs, inst.catalog);
    bool lockedMeanwhile = false;
    m.upgradeOldFolders = [&] { lockedMeanwhile = QFileInfo::exists(inst.file(QStringLiteral("zamok.tmp"))); };
    // The upgrade here leaves the shared folder empty: the list can be neither extended nor opened.
    inst.dialogs.expectMessage(ui::MsgDlgType::Error, QString::fromUtf8("1. Chyba pri otváraní súboru Firmy.dbf !"),
                               ui::ModalResult::OK);
    inst.dialogs.expectMessage(ui::MsgDlgType::Error, QString::fromUtf8("2. Chyba pri otváraní súboru Firmy.dbf !"),
                               ui::ModalResult::OK);
    m.prepareSharedFolder();
    EXPECT_TRUE(lockedMeanwhile);
    EXPECT_FALSE(QFileInfo::exists(inst.file(QStringLiteral("zamok.tmp"))));
    EXPECT_TRUE(m.dm->optionAD);
}
