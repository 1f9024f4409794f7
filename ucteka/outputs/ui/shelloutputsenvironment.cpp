#include "shelloutputsenvironment.h"

#include "ucteka/core/programpaths.h"
#include "ucteka/core/userrights.h"
#include "ucteka/data/dm.h"
#include "ucteka/outputs/commonvariablesources.h"
#include "ucteka/shell/mainhost.h"
#include "ucteka/shell/shellcontext.h"

#include "platform/db/dberror.h"

#include <QCoreApplication>

namespace outputs {

namespace {

QString text(db::Table& t, const char* field)
{
    try {
        return t.active() ? t.fieldByName(QLatin1String(field)).asString().trimmed() : QString();
    } catch (const db::DbError&) {
        return {};
    }
}

double number(db::Table& t, const char* field)
{
    try {
        return t.active() ? t.fieldByName(QLatin1String(field)).asFloat() : 0;
    } catch (const db::DbError&) {
        return 0;
    }
}

}  // namespace

OutputsEnvironment shellOutputsEnvironment()
{
    shell::ShellContext& ctx = shell::shellContext();
    OutputsEnvironment env;
    env.czech = ctx.czech();
    env.developerMode = ctx.developerMode();
    env.testMode = ctx.testMode();
    env.installation = QCoreApplication::applicationName();
    core::ProgramPaths& paths = ctx.paths ? *ctx.paths : core::ProgramPaths::process();
    env.templateFolder = paths.DataFolderPath(core::ProgramPaths::Predlohy);
    data::TDM* dm = ctx.dm;
    if (!dm)
        return env;
    if (dm->AktFirma > 0)
        env.firmFolder = paths.DataFolderPath(core::ProgramPaths::CurrentFirm);
    env.workingDate = dm->UctovnyDatum;
    if (ctx.stockModule)
        env.privateFolder = paths.DataFolderPath(core::ProgramPaths::PrivateFolder);
    env.hasRight = [](const QString& operation) {
        shell::ShellContext& c = shell::shellContext();
        if (!c.rightsMode() || !c.rights || !c.main)
            return true;
        const TTypAgendy agenda = c.main->AktivnyForm();
        return c.rights->HasAgendaRightsEx(agenda, {UserRights::AgendaCode(agenda).toUpper() + QLatin1Char('_')
                                                    + operation.toUpper()}, false);
    };
    env.driverCopies = [dm] {
        try {
            return dm->FirNast.active() && dm->FirNast.fieldByName(QStringLiteral("TLACOVLAD")).asBoolean();
        } catch (const db::DbError&) {
            return false;
        }
    };
    env.readTemplateMemo = [dm] { return text(dm->FirPrPr, "PRVEZOST"); };
    env.writeTemplateMemo = [dm](const QString& memo) {
        try {
            if (!dm->FirPrPr.active())
                return;
            dm->FirPrPr.edit();
            dm->FirPrPr.fieldByName(QStringLiteral("PRVEZOST")).setAsString(memo);
            dm->FirPrPr.post();
        } catch (const db::DbError&) {
            // The remembered template is a convenience; a busy record keeps the old one.
            dm->FirPrPr.cancel();
        }
    };
    env.exportFolder = [dm] { return text(dm->FirNast, "VYEXCESTA"); };
    env.storeExportFolder = [dm](const QString& folder) {
        try {
            if (!dm->FirNast.active())
                return;
            dm->FirNast.edit();
            dm->FirNast.fieldByName(QStringLiteral("VYEXCESTA")).setAsString(folder);
            dm->FirNast.post();
        } catch (const db::DbError&) {
            // The remembered folder is a convenience; a busy record keeps the old one.
            dm->FirNast.cancel();
        }
    };
    env.keepDiacritics = [dm] {
        try {
            return dm->NastUziv.active() && dm->NastUziv.fieldByName(QStringLiteral("XLSDIAKR")).asBoolean();
        } catch (const db::DbError&) {
            return false;
        }
    };
    env.defaultExportType = [dm] { return int(dm->cfg.cfgVystupDefaultExport->Value()); };
    env.firmConfig = &dm->cfg;
    env.lockFirm = [dm] {
        try {
            return dm->FirLoc.isOpen() && dm->FirLoc.tryLock(db::LockKind::Write);
        } catch (const db::DbError&) {
            return false;
        }
    };
    env.unlockFirm = [dm] {
        try {
            dm->FirLoc.tryUnlock(db::LockKind::Write);
        } catch (const db::DbError&) {
        }
    };
    env.firmParameters = [dm](int) {
        db::Table& f = dm->FirNast;
        FirmParameters p;
        p.FIRMA = text(f, "FIRMA");
        p.FIRMA2 = text(f, "FIRMA2");
        p.MENO = text(f, "MENO");
        p.ULICA = text(f, "ULICA");
        p.MESTO = text(f, "MESTO");
        p.PSC = text(f, "PSC");
        p.ICO = text(f, "ICO");
        p.DIC = text(f, "DIC");
        p.banka = text(f, "BANKA");
        p.ucet = text(f, "UCET");
        p.kodBanky = text(f, "KODBANKY");
        p.FAX = text(f, "FAX");
        p.TELEFON = text(f, "TELEFON");
        p.TELEFON2 = text(f, "TELEFON2");
        p.TELEFON3 = text(f, "TELEFON3");
        p.EMAIL = text(f, "EMAIL");
        p.OBCH_REG1 = text(f, "OBCH_REG1");
        p.OBCH_REG2 = text(f, "OBCH_REG2");
        p.IBAN = text(f, "IBAN");
        p.IC_DPH = text(f, "IC_DPH");
        p.PREVADZKA = text(f, "PREVADZKA");
        p.SWIFT = text(f, "SWIFT");
        p.SADZBADPH1 = number(f, "SADZBADPH1");
        p.SADZBADPH2 = number(f, "SADZBADPH2");
        return p;
    };
    env.closePrintTables = [dm] { dm->TlacQ.close(); };
    env.commonVariables = [dm, developer = env.developerMode, test = env.testMode] {
        return commonVariablesFromTDM(*dm, dm->spolModule(), developer, test);
    };
    env.euroRateAt = [dm](const QDate& date) -> std::optional<EuroRate> {
        double home = 0, foreign = 0;
        try {
            if (!dm->currencies.VratInfoKurzEURA(date.toString(QStringLiteral("dd.MM.yyyy")), home, foreign))
                return std::nullopt;
        } catch (const db::DbError&) {
            return std::nullopt;
        }
        return EuroRate{home, foreign};
    };
    env.mailSettings = [dm] {
        const data::FirmConfigItems& cfg = dm->cfg;
        MailSettings m;
        m.EmailSposob = int(cfg.cfgEmailSposob->Value());
        m.SmtpHost = cfg.cfgSmtpHost->Value();
        m.SmtpPort = int(cfg.cfgSmtpPort->Value());
        m.SmtpUsername = cfg.cfgSmtpUsername->Value();
        m.SmtpPassword = cfg.cfgSmtpPassword->Value();   // decoded by the item, kept in memory only
        m.SmtpIdent = cfg.cfgSmtpIdent->Value();
        return m;
    };
    return env;
}

TVystupyForm::Services shellOutputsServices()
{
    shell::ShellContext& ctx = shell::shellContext();
    return {ctx.dialogs, ctx.launcher, nullptr};
}

}  // namespace outputs
