#include "shellfixture.h"

#include "ucteka/core/programpaths.h"
#include "ucteka/data/dm.h"
#include "ucteka/data/firmeditfields.h"
#include "ucteka/data/firmlist.h"
#include "ucteka/data/passwordcodec.h"
#include "ucteka/shell/programmodules.h"

#include "db/schemacatalog.h"
#include "db/templatebuilder.h"

#include "testapplication.h"

namespace shelltest {

namespace {

std::shared_ptr<const db::SchemaCatalog> catalog()
{
    static const auto c = std::make_shared<const db::SchemaCatalog>(
        db::SchemaCatalog::loadFolder(QStringLiteral(SCHEMA_DIR)));
    return c;
}

}  // namespace

class ProgramUnderTest {
public:
    ProgramUnderTest(const QString& folder, common::CountryVariant country, ui::IUserDialogs& dialogs,
                     ui::IFormLauncher& launcher)
    {
        shell::StartupOptions options;
        options.country = country;
        modules = std::make_unique<shell::ProgramModules>(folder, options, dialogs, catalog(), &launcher);
        modules->paths.InitUserIniPath(folder + QStringLiteral("/config"));   // never the tester's own
        modules->prepareSharedFolder();
    }
    std::unique_ptr<shell::ProgramModules> modules;
};

ShellFixture::ShellFixture()
{
    uitest::application();
    data::PasswordCodec::setTestCost(true);   // a program's digests take about a second each
}

ShellFixture::~ShellFixture() = default;

void ShellFixture::SetUp()
{
    db::TemplateBuilder(*catalog()).build(program.path());
    reopen(common::CountryVariant::Slovak, QStringLiteral("P"));
}

void ShellFixture::TearDown()
{
    run_.reset();
    shell::ShellContext& c = shell::shellContext();
    c.main = nullptr;
    c.dialogs = nullptr;
    c.launcher = nullptr;
}

void ShellFixture::reopen(common::CountryVariant country, const QString& uctoTyp)
{
    run_.reset();
    run_ = std::make_unique<ProgramUnderTest>(program.path(), country, dialogs, launcher);
    shell::ProgramModules& m = *run_->modules;
    data::FirmList& firms = *m.firms;
    const bool czech = country == common::CountryVariant::Czech;
    const int number = firms.firmCount() + 1;
    const bool ok = firms.Pridanie_Novej_Firmy(0, [&](data::FirmEditFields& f) {
        db::Table& t = firms.Firmy;
        t.edit();
        t[QStringLiteral("NAZOV")].setAsString(number == 1 ? QStringLiteral("Demo s.r.o.")
                                                           : QStringLiteral("Demo %1 s.r.o.").arg(number));
        t[QStringLiteral("UCROK")].setAsInteger(2026);
        t.post();
        f.menaDat = czech ? QStringLiteral("CZK") : QStringLiteral("EUR");
        f.Ucto_Typ = uctoTyp;
        data::FirmEditRules::calendarYear(2026, f.DatumUctOD, f.DatumUctDO);
        return true;
    });
    EXPECT_TRUE(ok);
    m.opening->firOption = firms.currentFirm();
    m.opening->hooks().showFirmList = [&firms, number] { return firms.locateFirm(number); };
    EXPECT_TRUE(m.chooseFirm(true));
    shell::ShellContext& c = shell::shellContext();
    c.main = &host;
}

int ShellFixture::loginNewUser(const QString& name, const QString& password)
{
    data::TDM& d = dm();
    db::Table& u = d.NastUziv;
    u.append();
    u[QStringLiteral("PRIHL_MENO")].setAsString(name);
    u[QStringLiteral("MENO")].setAsString(name);
    u[QStringLiteral("HESLO")].setAsString(data::PasswordCodec::storePassword(password));
    u.post();
    const int id = int(u[QStringLiteral("ID_UZIV")].asInteger());
    d.Aktual_Id_Uziv = id;
    run_->modules->syncRights();
    return id;
}

data::TDM& ShellFixture::dm()
{
    return *run_->modules->dm;
}

}  // namespace shelltest

namespace shelltest {

shell::ProgramModules& ShellFixture::modules()
{
    return *run_->modules;
}

}  // namespace shelltest
