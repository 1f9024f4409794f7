#include "ucteka/data/firmopening.h"

#include "ucteka/data/dm.h"
#include "ucteka/data/firmdatacopy.h"
#include "ucteka/data/firmlist.h"
#include "ucteka/data/firmpasswordupgrade.h"
#include "ucteka/data/passwordcodec.h"

#include "ucteka/core/autobackup.h"
#include "ucteka/core/folderutils.h"
#include "ucteka/core/lookups.h"
#include "ucteka/core/programpaths.h"

#include "db/dberror.h"
#include "db/filemodes.h"
#include "db/session.h"
#include "db/tablefiles.h"
#include "ui/iuserdialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace data {

namespace {

const QString kLockedText = QStringLiteral("Dáta sú uzamknuté iným užívateľom.");

}  // namespace

FirmOpening::FirmOpening(TDM& dm, FirmList& firms, ui::IUserDialogs& dialogs, Hooks hooks)
    : dm_(dm), firms_(firms), dialogs_(dialogs), hooks_(std::move(hooks))
{
    // The alias follows the list's current row; the row keeps the open firm's accounting type.
    dm_.currentFirmNumber = [this] { return firms_.currentFirm(); };
    dm_.syncFirmyUctoTyp = [this](const QString& uctoTyp) {
        db::Table& t = firms_.Firmy;
        if (!t.active() || firms_.currentFirm() != dm_.AktFirma
            || t[QStringLiteral("UCTO_TYP")].asString().trimmed() == uctoTyp)
            return;
        t.edit();
        t[QStringLiteral("UCTO_TYP")].setAsString(uctoTyp);
        t.post();
    };
}

QDate FirmOpening::today() const { return hooks_.today ? hooks_.today() : QDate::currentDate(); }

void FirmOpening::backToOldFirm()
{
    if (OldFirmyCislo > 0)
        firms_.locateFirm(OldFirmyCislo);
}

// --- the choice --------------------------------------------------------------------------------

bool FirmOpening::VyberFir(bool PriStarte)
{
    auto& paths = dm_.paths();
    bool chosenByProgram = false;
    if (PriStarte && !QFileInfo(paths.DataFolderPath(1)).isDir() && firms_.firmCount() == 0) {
        if (hooks_.addFirstFirm)
            hooks_.addFirstFirm();
        if (!QFileInfo(paths.DataFolderPath(1)).isDir()) {
            bKoncime = true;
            if (hooks_.endProgram)
                hooks_.endProgram();
            return false;
        }
        chosenByProgram = true;
    }
    dm_.AktHeslo.clear();
    OldFirmyCislo = PriStarte ? firms_.currentFirm() : dm_.AktFirma;
    // At start no firm is open yet; a firm open (an alias made) turns the choice into a change.
    const bool firmOpen = !dm_.AktAlias.isEmpty();

    for (int pass = 1;; ++pass) {
        bool abort = false;
        if (!chosenByProgram && !showListIfNeeded(PriStarte, pass == 1, abort))
            return false;
        if (abort)
            return false;
        chosenByProgram = false;

        const int firm = firms_.currentFirm();
        if (firm <= 0)
            return false;
        if (firmOpen && firm == dm_.AktFirma)
            return false;
        if (firmOpen)
            dm_.DeleteCrashFile();
        firOption = -1;

        // A firm without a folder gets one from the templates, with double-entry books.
        const QString folder = paths.DataFolderPath(firm);
        if (!QFileInfo(folder).isDir() && db::FileModes::makePath(folder)) {
            dm_.setAccountingMode(false, true);
            FirmDataCopy(dm_.session().catalog(), FirmDataCopy::Mode::DoubleEntry)
                .copy(paths.DataFolderPath(core::ProgramPaths::Data00), folder);
            core::WriteTableField(paths, firm, QStringLiteral("NastPrg.dbf"), QStringLiteral("Ucto_Typ"),
                                  QStringLiteral("P"));
        }

        bool lockedOut = false;
        if (loginAndLock(firm, lockedOut))
            break;
        backToOldFirm();
        if (lockedOut)
            PriStarte = PriStarte || !firmOpen;
    }
    return openChosenFirm();
}

bool FirmOpening::showListIfNeeded(bool PriStarte, bool firstPass, bool& abort)
{
    bool show;
    if (firOption == 0)
        show = true;
    else if (firOption > 0)
        show = false;
    else if (!PriStarte || !firstPass)
        show = true;
    else {
        const int current = firms_.currentFirm();
        const bool defFilled = current == 1 && !firms_.Firmy[QStringLiteral("DEF")].isNull()
                               && firms_.Firmy[QStringLiteral("DEF")].asInteger() != 0;
        show = !(firms_.firmCount() <= 1 || current != 1 || defFilled);
    }
    if (!show)
        return true;

    if (hooks_.hideSplash)
        hooks_.hideSplash();
    const int count = firms_.firmCount();
    if (PriStarte && count > 1)
        firms_.UmiestniPodlaParamIni();
    if (PriStarte && firstPass && count < 2)
        return true;

    if (!hooks_.showFirmList || !hooks_.showFirmList()) {
        if (PriStarte) {
            bKoncime = true;
            if (hooks_.endProgram)
                hooks_.endProgram();
        } else {
            backToOldFirm();
        }
        abort = true;
        return false;
    }
    const int chosen = firms_.currentFirm();
    if (!PriStarte && chosen != OldFirmyCislo) {
        NewFirmyCislo = chosen;
        // A firm that backs itself up when left is backed up before the change.
        if (dm_.FirNast.active() && !dm_.FirNast.isEmpty() && dm_.FirNast[QStringLiteral("AUTOZALEND")].asBoolean()
            && !developerMode && dm_.FirLoc.isOpen() && dm_.FirLoc.tryLock(db::LockKind::Write)) {
            const bool ok = hooks_.maintenance ? hooks_.maintenance(Maintenance::BackupOnLeave) : true;
            dm_.FirLoc.tryUnlock(db::LockKind::Write);
            if (!ok) {
                backToOldFirm();
                abort = true;
                return false;
            }
        }
        firms_.locateFirm(NewFirmyCislo);
    }
    return true;
}

// --- password and lock ----------------------------------------------------------------------------

QString FirmOpening::VratHlHesloFirmy(int Cislo, bool* plainText) const
{
    const auto& paths = dm_.paths();
    const QString stored = core::ReadTableField(paths, Cislo, QStringLiteral("FIRNAST.DBF"), QStringLiteral("HLHESLO"));
    const QString kh91 = core::ReadTableField(paths, Cislo, QStringLiteral("FIRNAST.DBF"), QStringLiteral("KH91"));
    const bool coded = kh91 == u"True" || kh91 == u"T" || kh91 == u"1" || kh91.compare(u"true", Qt::CaseInsensitive) == 0;
    if (plainText)
        *plainText = !coded && !PasswordCodec::isDigest(stored);
    return stored;
}

bool FirmOpening::isAdministratorPassword(int Cislo, const QString& typed) const
{
    if (PasswordCodec::matchesMainPassword(VratHlHesloFirmy(Cislo), typed))
        return true;
    return core::IsServiceAccessCode(typed, developerMode, serviceAccessCode);
}

bool FirmOpening::upgradePasswords(int firm)
{
    try {
        FirmPasswordUpgrade::run(dm_.paths().DataFolderPath(firm));
        return true;
    } catch (const db::DbError& e) {
        dialogs_.MsgError(QStringLiteral("Heslá firmy sa nepodarilo previesť do novej podoby.\n%1").arg(e.message()));
        return false;
    }
}

bool FirmOpening::loginAndLock(int firm, bool& lockedOut)
{
    if (!upgradePasswords(firm))
        return false;
    bool plain = false;
    const QString stored = VratHlHesloFirmy(firm, &plain);
    if (!PasswordCodec::hasPassword(stored, plain)) {
        dm_.Aktual_Id_Uziv = 1;
        if (ZamkniFirLoc(firm))
            return true;
        lockedOut = true;
        return false;
    }
    if (hooks_.hideSplash)
        hooks_.hideSplash();
    QString typed;
    if (!dialogs_.inputPassword(QStringLiteral("Heslo"), QStringLiteral("Zadajte heslo:"), typed, 12))
        return false;
    // Each check derives a digest on purpose slowly; none is made twice.
    bool accepted = false;
    if (PasswordCodec::matches(stored, typed)) {
        dm_.Aktual_Id_Uziv = 1;
        accepted = true;
    } else if (JeTakeHeslo(firm, typed)) {
        // A user's password that also passes the main password's ten-character rule logs
        // in the administrator.
        if (PasswordCodec::matchesByTenRule(stored, typed))
            dm_.Aktual_Id_Uziv = 1;
        accepted = true;
    } else if (PasswordCodec::matchesByTenRule(stored, typed)
               || core::IsServiceAccessCode(typed, developerMode, serviceAccessCode)) {
        dm_.Aktual_Id_Uziv = 1;
        accepted = true;
    }
    if (!accepted) {
        dialogs_.MsgError(QStringLiteral("Nesprávne heslo!"));
        return false;
    }
    return ZamkniFirLoc(firm);
}

bool FirmOpening::JeTakeHeslo(int Cislo, const QString& typed)
{
    bool found = false;
    if (!typed.isEmpty()) {
        db::Table users;
        users.setTableName(QDir(dm_.paths().DataFolderPath(Cislo)).filePath(QStringLiteral("NastUziv.DBF")));
        users.setReadOnly(true);
        users.open();
        for (users.first(); !users.eof(); users.next()) {
            if (PasswordCodec::matches(users[QStringLiteral("HESLO")].asString(), typed)) {
                dm_.Aktual_Id_Uziv = int(users[QStringLiteral("ID_UZIV")].asInteger());
                dm_.AktStrPovolenia = users[QStringLiteral("POVOLENIA")].asString();
                found = true;
                break;
            }
        }
        users.close();
    }
    if (found && dm_.Aktual_Id_Uziv != 1)
        pendingUserFilter_ = dm_.Aktual_Id_Uziv;
    dm_.AktHeslo = typed;
    return found;
}

bool FirmOpening::checkFirmPassword(int Cislo)
{
    if (!upgradePasswords(Cislo))
        return false;
    bool plain = false;
    const QString stored = VratHlHesloFirmy(Cislo, &plain);
    if (!PasswordCodec::hasPassword(stored, plain))
        return true;
    QString typed;
    if (dialogs_.inputPassword(QStringLiteral("Heslo"), QStringLiteral("Zadajte heslo:"), typed, 12)
        && isAdministratorPassword(Cislo, typed))
        return true;
    dialogs_.MsgError(QStringLiteral("Nesprávne heslo!"));
    return false;
}

bool FirmOpening::ZamkniFirLoc(int Cislo)
{
    const QString folder = dm_.paths().DataFolderPath(Cislo);
    dm_.FirLoc.close();
    dm_.FirLoc.setFolder(folder);

    db::Table& firmy = firms_.Firmy;
    try {
        firmy.edit();
    } catch (const db::DbError&) {
        dialogs_.ShowDataLocked();
        return false;
    }
    struct CancelRow {
        db::Table& t;
        ~CancelRow()
        {
            try {
                if (t.state() != db::DsState::Browse && t.active())
                    t.cancel();
            } catch (...) {
            }
        }
    } cancelRow{firmy};

    try {
        dm_.FirLoc.open();
        if (!dm_.FirLoc.tryLock(db::LockKind::Read)) {
            dm_.FirLoc.close();
            throw db::DbError(db::ErrorCode::TableBusy, kLockedText + QStringLiteral(" 3"));
        }
        return true;
    } catch (const db::DbError& e) {
        if (e.code() == db::ErrorCode::TableBusy)
            throw db::DbError(db::ErrorCode::TableBusy, kLockedText + QStringLiteral(" 3"));
        // A damaged lock table is made again from the template.
        dialogs_.MsgError(QStringLiteral("Chyba pri otváraní súboru\nfirloc.db !"));
        try {
            dm_.FirLoc.close();
        } catch (...) {
        }
        QFile::remove(QDir(folder).filePath(QStringLiteral("pdoxusrs.lck")));
        for (const QString& f : db::TableFiles::filesOf(folder, QStringLiteral("FirLoc"))) {
            // What is no regular file (a pipe, a device) no program can hold open as a table.
            if (!db::TableFiles::removeIfUnused(f) && !QFileInfo(f).isFile() && !QFileInfo(f).isDir())
                QFile::remove(f);
        }
        db::TableFiles::copyTable(QStringLiteral("FirLoc"), dm_.paths().DataFolderPath(core::ProgramPaths::Data00), folder,
                                  true);
        // A table that cannot be made again ends the opening with its error, rather than
        // the next pass running into the same damage for ever.
        dm_.FirLoc.open();
        return false;
    }
}

// --- rights of the older scheme ----------------------------------------------------------------------

bool FirmOpening::MaPravoCitat2(TTypAgendy agenda)
{
    if (dm_.Aktual_Id_Uziv < 2)
        return true;
    if (dm_.AktStrPovolenia.contains(QString::number(int(agenda)).rightJustified(3, u' ')))
        return true;
    dialogs_.MsgInfo(QStringLiteral("Na túto operáciu nie ste oprávnený!"));
    return false;
}

bool FirmOpening::MaPravoZapisat2(std::initializer_list<TTypAgendy> agendas)
{
    if (dm_.Aktual_Id_Uziv < 2)
        return true;
    for (TTypAgendy a : agendas) {
        if (!dm_.AktStrPovolenia.contains(QString::number(int(a)).rightJustified(3, u' ') + u'2')) {
            dialogs_.MsgInfo(QStringLiteral("Na túto operáciu nie ste oprávnený!"));
            return false;
        }
    }
    return true;
}

// --- opening ---------------------------------------------------------------------------------------------

QDate FirmOpening::adjustWorkingDate(const QDate& W, const QDate& P1, const QDate& P2, const QDate& T, bool& changed)
{
    QDate w = W;
    if (W > P2 && P2 > QDate(1993, 1, 1)) {
        if (T > P2)
            w = P2;
        else if (T < W)
            w = T;
    } else if (W < P1) {
        if (T > P2)
            w = P2;
        else if (T < P1)
            w = P1;
        else
            w = T;
    }
    changed = w != W;
    return w;
}

bool FirmOpening::openChosenFirm()
{
    struct Busy {
        const Hooks& h;
        explicit Busy(const Hooks& hooks) : h(hooks) { if (h.hourglass) h.hourglass(true); }
        ~Busy() { if (h.hourglass) h.hourglass(false); }
    } busy(hooks_);

    auto& paths = dm_.paths();
    // 10. the connection follows the firm
    if (dm_.AktAlias.isEmpty()) {
        dm_.VytvorAlias();
        QString priv = core::MakePrivateFolder(paths, true);
        if (priv.isEmpty())
            priv = core::MakePrivateFolder(paths, false);
        if (priv.isEmpty() || !dm_.session().setPrivateDir(priv))
            dialogs_.MsgError(QStringLiteral("Chyba pri vytváraní privátneho adresára"));
    } else {
        dm_.ZatvorVsetkyDbf();
        dm_.ZmenAlias(true);
    }
    dm_.PripojAlias();

    // 11. accounting mode of the firm's row
    const QString typ = firms_.Firmy[QStringLiteral("UCTO_TYP")].asString().trimmed().toUpper();
    if (typ == u"J")
        dm_.setAccountingMode(true, true);
    else if (typ == u"P")
        dm_.setAccountingMode(false, true);

    // 12. data newer than the program
    const core::DataVersion version = core::ReadDataVersion(paths, dm_.AktFirma);
    if (programVersion > 0 && version.version.toDouble() > programVersion) {
        dialogs_.MsgError(QStringLiteral("Verzia údajov %1 je vyššia ako verzia programu %2.\n"
                                         "Pre správny chod programu nainštalujte verziu %1 alebo vyššiu.")
                              .arg(version.version, programVersionText.left(10)));
        bKoncime = true;
        if (hooks_.endProgram)
            hooks_.endProgram();
        return false;
    }

    // 13. structure upgrade, after a backup
    if (hooks_.structureUpgradeNeeded && hooks_.structureUpgradeNeeded()) {
        if (hooks_.hideSplash)
            hooks_.hideSplash();
        if (!hooks_.maintenance || !hooks_.maintenance(Maintenance::BackupBeforeUpgrade))
            return false;
        hooks_.maintenance(Maintenance::Upgrade);
    }

    // 14. an unclean end of the last run
    if (dm_.TestAndCreateCrashFile()) {
        if (hooks_.startAgendaAllowed)
            hooks_.startAgendaAllowed(false);
        if (dialogs_.MessageDlgEx(QStringLiteral("Program nebol ukončený korektne. Spustiť optimalizáciu dát?"),
                                  ui::MsgDlgType::Error, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No})
                == ui::ModalResult::Yes
            && hooks_.maintenance)
            hooks_.maintenance(Maintenance::Optimise);
    } else if (hooks_.startAgendaAllowed) {
        hooks_.startAgendaAllowed(true);
    }

    // 16. the standing tables
    if (pendingUserFilter_ > 0) {
        dm_.SetFilterPravUziv(pendingUserFilter_);
        pendingUserFilter_ = 0;
    }
    if (!dm_.OtvorNezatvaracieDbf()) {
        if (hooks_.maintenance)
            hooks_.maintenance(Maintenance::Repair);
    }

    // 17. fiscal devices of the older kinds are set up again
    if (!dm_.isCzech() && dm_.cfg.cfgFTTyp) {
        const qint64 t = dm_.cfg.cfgFTTyp->Value();
        if (t >= 1 && t <= 58)
            dm_.cfg.cfgFTTyp->setValue(0);
    }

    // 18. the working date inside the accounting period
    if (dm_.cfg.cfgNastUctDatum && dm_.cfg.cfgNastUctDatum->Value() && dm_.FirNast.active() && !dm_.FirNast.isEmpty()) {
        bool changed = false;
        const QDate w = adjustWorkingDate(dm_.UctovnyDatum, dm_.FirNast[QStringLiteral("UCT_OBD_1")].asDate(),
                                          dm_.FirNast[QStringLiteral("UCT_OBD_2")].asDate(), today(), changed);
        if (changed) {
            dm_.UctovnyDatum = w;
            dialogs_.MsgWarning(QStringLiteral("Účtovný dátum bol zmenený na : %1 !").arg(w.toString(QStringLiteral("dd.MM.yyyy"))));
        }
    }

    // 19.-25. the main window and the services follow the firm
    try {
        dm_.vat.TestSadzbyDPH(dm_.UctovnyDatum);
    } catch (const db::Abort&) {
        // the faults were handed to the main window
    }
    core::CheckBackupAge(&dm_.NastPrg, developerMode, today(), dialogs_);
    if (hooks_.firmOpened)
        hooks_.firmOpened();
    return true;
}

}  // namespace data
