#include "programmodules.h"

#include "formregistry.h"
#include "shellcontext.h"

#include "ucteka/core/dmspol.h"
#include "ucteka/core/firststartlock.h"
#include "ucteka/core/installationkey.h"
#include "ucteka/core/programpaths.h"
#include "ucteka/core/userrights.h"
#include "ucteka/data/dm.h"
#include "ucteka/data/firmlist.h"

#include "common/cfgitem.h"
#include "db/filemodes.h"
#include "db/schemacatalog.h"
#include "db/tablefiles.h"
#include "ui/iuserdialogs.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

namespace {

// Copies the install templates of the shared folder (files only) into a new shared folder.
void copyInstallTemplates(const QString& from, const QString& to)
{
    const QDir source(from);
    for (const QFileInfo& f : source.entryInfoList(QDir::Files)) {
        const QString target = QDir(to).filePath(f.fileName());
        if (!QFileInfo::exists(target))
            db::FileModes::copyFile(f.absoluteFilePath(), target);
    }
}

}  // namespace

ProgramModules::ProgramModules(const QString& programFolder, const StartupOptions& options, ui::IUserDialogs& dialogs,
                               std::shared_ptr<const db::SchemaCatalog> catalog, ui::IFormLauncher* launcher)
    : paths(core::ProgramPaths::process()), options_(options), dialogs_(dialogs), launcher_(launcher)
{
    paths.setProgramFolder(programFolder);
    session.setCatalog(std::move(catalog));
    paths.setSession(&session);

    spol = std::make_unique<TDMSpol>(session, paths.DataFolderPath(core::ProgramPaths::DataSpol), dialogs,
                                     options.czech(), [this] { return !dm || dm->Validacia; });
    dm = std::make_unique<data::TDM>(session, paths, dialogs, options.country, spol.get());
    data::TDM* d = dm.get();
    d->optionAD = options.ad;

    data::FirmList::Hooks fh;
    fh.openFirm = [d] { return d->AktFirma; };
    fh.setAccountingMode = [d](const QString& t) {
        const bool single = t == u"J";
        const bool changed = d->SingleEntryMode != single || d->DoubleEntryMode == single;
        d->setAccountingMode(single);
        return changed;
    };
    fh.openFirmAccountingType = [d] {
        return d->NastPrg.active() ? d->NastPrg[QStringLiteral("UCTO_TYP")].asString().trimmed() : QString();
    };
    fh.czechVariant = options.czech();
    firms = std::make_unique<data::FirmList>(paths, &session, dialogs, fh);
    firms->setSharedFolder(paths.DataFolderPath(core::ProgramPaths::DataSpol));
    data::FirmList* fl = firms.get();
    d->currentFirmNumber = [fl] { return fl->currentFirm(); };
    d->syncFirmyUctoTyp = [fl](const QString& typ) {
        db::Table& t = fl->Firmy;
        if (!t.active() || fl->currentFirm() <= 0)
            return;
        t.edit();
        t[QStringLiteral("UCTO_TYP")].setAsString(typ);
        t.post();
    };

    opening = std::make_unique<data::FirmOpening>(*d, *fl, dialogs, data::FirmOpening::Hooks{});
    opening->developerMode = options.developerMode;
    opening->firOption = options.firm;

    rights = std::make_unique<UserRights>(dialogs);
    rights->setRightsTable(&d->PravUziv);
    fillContext();
}

ProgramModules::~ProgramModules()
{
    ShellContext& c = shellContext();
    if (c.dm == dm.get()) {
        c.dm = nullptr;
        c.firms = nullptr;
        c.opening = nullptr;
        c.rights = nullptr;
    }
    closeFirm();
    opening.reset();
    dm.reset();
    spol.reset();
    firms.reset();
    paths.setSession(nullptr);
}

std::shared_ptr<const db::SchemaCatalog> ProgramModules::loadCatalog(const QString& fallbackFolder)
{
    QString folder = qEnvironmentVariable("UCTEKA_SCHEMA_DIR");
    if (folder.isEmpty())
        folder = fallbackFolder;
    return std::make_shared<db::SchemaCatalog>(db::SchemaCatalog::loadFolder(folder));
}

void ProgramModules::fillContext()
{
    ShellContext& c = shellContext();
    c.options = options_;
    c.dm = dm.get();
    c.firms = firms.get();
    c.opening = opening.get();
    c.rights = rights.get();
    c.dialogs = &dialogs_;
    c.launcher = launcher_;
    c.paths = &paths;
}

void ProgramModules::prepareSharedFolder()
{
    const QString spol = paths.DataFolderPath(core::ProgramPaths::DataSpol);
    const QString templates = paths.DataFolderPath(core::ProgramPaths::Data00Datas);
    if (!QFileInfo::exists(spol) && db::FileModes::makePath(spol)) {
        const QString program = paths.DataFolderPath(core::ProgramPaths::Program);
        if (QFileInfo::exists(QDir(program).filePath(QStringLiteral("DATA01")))) {
            // The old layout: other workstations wait at the first-start lock meanwhile.
            core::FirstStartLock lock(program);
            if (lock.acquire()) {
                if (upgradeOldFolders)
                    upgradeOldFolders();
                else
                    dialogs_.MsgInfo(QString::fromUtf8(FormRegistry::NotAvailableText));
                lock.release();
            }
        } else {
            copyInstallTemplates(templates, spol);   // a first installation
        }
    }
    firms->setSharedFolder(spol);
    // The installation's key is made with its shared folder; one that cannot be made now is
    // reported when a secret is first stored.
    try {
        core::InstallationKey::load(spol);
    } catch (const common::ECfgError&) {
    }

    try {
        dm->FieldExistPridaj(spol, templates, QStringLiteral("Firmy.dbf"), QStringLiteral("Ucto_Typ"), 0, true);
    } catch (const std::exception&) {
        dialogs_.MsgError(QStringLiteral("1. Chyba pri otváraní súboru Firmy.dbf !"));
    }
    try {
        firms->open();
    } catch (const std::exception&) {
        dialogs_.MsgError(QStringLiteral("2. Chyba pri otváraní súboru Firmy.dbf !"));
    }
}

bool ProgramModules::chooseFirm(bool atStart)
{
    const bool opened = opening->VyberFir(atStart);
    syncRights();
    return opened;
}

void ProgramModules::syncRights()
{
    rights->setAktualIdUziv(dm->Aktual_Id_Uziv);
    rights->setRightsInForce(dm->cfg.rightsInForce());
    if (dm->AktFirma > 0 && dm->PravUziv.active())
        dm->SetFilterPravUziv(dm->Aktual_Id_Uziv);
}

void ProgramModules::closeFirm()
{
    if (!dm || dm->AktFirma <= 0)
        return;
    dm->DeleteCrashFile();
    dm->ZatvorVsetkyDbf();
}

}  // namespace shell
