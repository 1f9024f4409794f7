#include "firmlist.h"
#include "common/finally.h"

#include "firmdatacopy.h"

#include "ucteka/core/autobackup.h"
#include "ucteka/core/folderutils.h"
#include "ucteka/core/programpaths.h"
#include "ucteka/core/tableroutines.h"

#include "db/dberror.h"
#include "db/filemodes.h"
#include "db/tablefiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <utility>

using common::Finally;

namespace data {

namespace {

const QString kBaseFilter = QStringLiteral("(cislo > 0)");

// A number field that is empty or zero counts as no value.
qint64 number(const db::Field& f)
{
    return f.isNull() ? 0 : f.asInteger();
}

// Edits the first record of a table in a firm folder.
template <class Fn>
void editFirstRecord(const QString& folder, const QString& tableFile, Fn&& fn)
{
    db::Database database;
    database.setFolder(folder);
    db::Table table(&database, tableFile);
    table.open();
    if (table.isEmpty())
        db::throwDbError(db::ErrorCode::InvalidOperation,
                         QStringLiteral("Tabuľka %1 neobsahuje žiadny záznam.").arg(tableFile), tableFile);
    table.first();
    table.edit();
    try {
        fn(table);
        table.post();
    } catch (...) {
        table.cancel();
        throw;
    }
}

}  // namespace

FirmList::FirmList(core::ProgramPaths& paths, db::Session* session, ui::IUserDialogs& dialogs, Hooks hooks)
    : Firmy(nullptr, QStringLiteral("Firmy.DBF")),
      paths_(paths),
      dialogs_(dialogs),
      hooks_(std::move(hooks)),
      spol_(session)
{
    Firmy.name = QStringLiteral("Firmy");
    Firmy.setDatabase(&spol_);
    Firmy.setFilter(kBaseFilter);
    Firmy.setFiltered(true);
    // Other programs read the list from disk: every change is forced there at once.
    Firmy.events.afterPost = [this](db::Dataset&) { Firmy.flush(); };
    Firmy.events.afterDelete = [this](db::Dataset&) { Firmy.flush(); };
}

void FirmList::setSharedFolder(const QString& folder)
{
    if (spol_.connected() && QDir(spol_.folder()) == QDir(folder))
        return;
    close();
    spol_.setFolder(folder);
}

void FirmList::open()
{
    if (!spol_.connected())
        spol_.open();
    Firmy.open();
}

void FirmList::close()
{
    Firmy.close();
    if (spol_.connected())
        spol_.close();
}

QDate FirmList::today() const
{
    return hooks_.today ? hooks_.today() : QDate::currentDate();
}

int FirmList::currentFirm() const
{
    if (!Firmy.active() || (Firmy.eof() && Firmy.bof()))
        return 0;
    return int(number(Firmy[QStringLiteral("CISLO")]));
}

bool FirmList::locateFirm(int cislo)
{
    return cislo > 0 && Firmy.locate(QStringLiteral("CISLO"), db::Value(qint64(cislo)));
}

int FirmList::firmCount()
{
    db::Table t(&spol_, Firmy.tableName());
    t.setReadOnly(true);
    t.setFilter(kBaseFilter);
    t.setFiltered(true);
    t.open();
    return t.recordCount();
}

void FirmList::NastavFilterFir(int)
{
    if (!Firmy.active())
        return;
    int f = FirFilter;
    const bool hasRow = currentFirm() > 0;
    const qint64 year = hasRow ? number(Firmy[QStringLiteral("UCROK")]) : 0;
    const qint64 link = hasRow ? number(Firmy[QStringLiteral("SPOJCISFIR")]) : 0;
    if ((f == 1 && year == 0) || (f == 2 && link == 0) || f > 2)
        f = 0;
    FirFilter = quint8(f);
    const int cislo = currentFirm();
    if (f == 1 || f == 2) {
        const QString text = f == 1 ? QStringLiteral("(UCROK = %1) AND (cislo > 0)").arg(year)
                                    : QStringLiteral("(SPOJCISFIR = %1) AND (cislo > 0)").arg(link);
        Firmy.setFilter(text);
        Firmy.setFiltered(true);
        locateFirm(cislo);
        if (onFilterShown)
            onFilterShown(true);
        return;
    }
    if (onFilterShown)
        onFilterShown(false);
    if (Firmy.filter() != kBaseFilter || !Firmy.filtered()) {
        Firmy.setFilter(kBaseFilter);
        Firmy.setFiltered(true);
        locateFirm(cislo);
    }
}

int FirmList::reserveNewFirmRow()
{
    db::Field& cisloField = Firmy[QStringLiteral("CISLO")];
    Firmy.setFiltered(false);
    int number = 0;
    try {
        Firmy.first();
        for (int pos = 1; !Firmy.eof(); ++pos, Firmy.next()) {
            if (!cisloField.isNull() && cisloField.asInteger() != 0)
                continue;
            Firmy.edit();
            // Another program may have taken the row between our read and its lock.
            if (!cisloField.isNull() && cisloField.asInteger() != 0) {
                Firmy.cancel();
                continue;
            }
            cisloField.setAsInteger(pos);
            Firmy.post();
            number = pos;
            break;
        }
        if (number == 0) {
            number = Firmy.recordCount() + 1;
            Firmy.append();
            cisloField.setAsInteger(number);
            Firmy.post();
        }
    } catch (...) {
        Firmy.setFiltered(true);
        throw;
    }
    Firmy.setFiltered(true);
    locateFirm(number);
    return number;
}

bool FirmList::maPravoNewFir()
{
    return !hooks_.maPravoNewFir || hooks_.maPravoNewFir();
}

bool FirmList::checkPassword()
{
    const int cislo = currentFirm();
    if (cislo < 1)
        return false;
    return !hooks_.checkFirmPassword || hooks_.checkFirmPassword(cislo);
}

bool FirmList::Pridanie_Novej_Firmy(int RezimPridania, const EditWindow& window)
{
    FirmEditFields fields;
    if (RezimPridania >= 2) {
        const int own = currentFirm();
        if (own < 1)
            return false;
        const int link = int(number(Firmy[QStringLiteral("SPOJCISFIR")]));
        fields.Rezim = RezimPridania == 3 ? 3 : 2;
        fields.cisloZdrojFirmy = own;
        fields.cisloPrepojFirmy = link < 1 ? own : link;
        fields.pov_Nazov = Firmy[QStringLiteral("NAZOV")].asString().trimmed();
        fields.pov_Rok = int(number(Firmy[QStringLiteral("UCROK")])) + (RezimPridania == 3 ? 1 : 0);
        if (RezimPridania == 3 && link < 1) {
            // The source becomes the head of the chain its next periods link to.
            Firmy.edit();
            Firmy[QStringLiteral("SPOJCISFIR")].setAsInteger(own);
            Firmy.post();
        }
    }
    FirFilter = 0;
    NastavFilterFir();
    const int newFirm = reserveNewFirmRow();

    Finally restore{[this] { restoreAccountingMode(); }};
    const bool ok = window(fields);
    if (ok)
        finishNewFirm(newFirm, fields);
    return ok;
}

void FirmList::finishNewFirm(int newFirm, const FirmEditFields& fields)
{
    if (newFirm < 1)
        return;
    if (hooks_.hourglass)
        hooks_.hourglass(true);
    Finally cursor{[this] {
        if (hooks_.hourglass)
            hooks_.hourglass(false);
    }};
    Firmy.refresh();
    locateFirm(newFirm);

    // The data copy takes the tables of the chosen accounting mode only.
    if ((fields.Ucto_Typ == u"J" || fields.Ucto_Typ == u"P") && hooks_.setAccountingMode)
        hooks_.setAccountingMode(fields.Ucto_Typ);

    const QString folder = paths_.DataFolderPath(newFirm);
    if (!QFileInfo(folder).isDir() && !db::FileModes::makePath(folder)) {
        // Nothing can be written for the firm; saying so beats failing on its first table.
        dialogs_.MsgError(QStringLiteral("Adresár %1 sa nepodarilo vytvoriť.").arg(QDir::toNativeSeparators(folder)));
        return;
    }
    const FirmDataCopy copier(spol_.catalog(), fields.Ucto_Typ == u"J" ? FirmDataCopy::Mode::SingleEntry
                                                                          : FirmDataCopy::Mode::DoubleEntry);
    copier.copy(paths_.DataFolderPath(fields.cisloZdrojFirmy > 0 ? fields.cisloZdrojFirmy : 0), folder);

    core::SetBackupDateToday(paths_, newFirm, today());
    writeNewFirmSettings(newFirm, fields);
}

void FirmList::writeNewFirmSettings(int newFirm, const FirmEditFields& fields)
{
    const QString folder = paths_.DataFolderPath(newFirm);
    const bool isNew = fields.Rezim == 0;
    if (isNew) {
        // The name given in the window is the firm's own name in its settings too.
        const QString name = Firmy[QStringLiteral("NAZOV")].asString().trimmed();
        if (!name.isEmpty()) {
            editFirstRecord(folder, QStringLiteral("FIRNAST.DBF"), [&name](db::Table& t) {
                db::Field& firma = t[QStringLiteral("FIRMA")];
                if (firma.asString().trimmed().isEmpty())
                    firma.setAsString(name.left(firma.size()));
            });
        }
        core::WriteTableField(paths_, newFirm, QStringLiteral("NastPrg.dbf"), QStringLiteral("DEFMENA"), fields.menaDat);
        core::WriteTableField(paths_, newFirm, QStringLiteral("NastPrg.dbf"), QStringLiteral("Ucto_Typ"),
                              fields.Ucto_Typ);
        if (fields.menaDat == u"SKK") {
            // The crown-era limits of the VAT registration and the statistical reports.
            editFirstRecord(folder, QStringLiteral("FIRNAST.DBF"), [](db::Table& t) {
                t[QStringLiteral("NAHL_POVIN")].setAsString(QStringLiteral("100000"));
                t[QStringLiteral("IS_IN1")].setAsString(QStringLiteral("5000000"));
                t[QStringLiteral("IS_IN2")].setAsString(QStringLiteral("24000000"));
                t[QStringLiteral("IS_OUT1")].setAsString(QStringLiteral("10000000"));
                t[QStringLiteral("IS_OUT2")].setAsString(QStringLiteral("60000000"));
            });
        }
    }
    if (isNew || fields.Rezim == 3) {
        editFirstRecord(folder, QStringLiteral("FIRNAST.DBF"), [&fields](db::Table& t) {
            t[QStringLiteral("UCT_OBD_1")].setAsDate(fields.DatumUctOD);
            t[QStringLiteral("UCT_OBD_2")].setAsDate(fields.DatumUctDO);
            t[QStringLiteral("KONTDATUM")].setAsDate(fields.DatumUctOD);
            t[QStringLiteral("KONTDATUM2")].setAsDate(fields.DatumUctDO);
        });
    }
    if (fields.Rezim == 3 && fields.Ucto_Typ == u"P") {
        if (hooks_.resetClosingAndOpening)
            hooks_.resetClosingAndOpening(newFirm);
        else
            core::ResetClosingAndOpeningTables(newFirm);
    }
}

void FirmList::restoreAccountingMode()
{
    const QString typ = hooks_.openFirmAccountingType ? hooks_.openFirmAccountingType().trimmed() : QString();
    if (typ != u"J" && typ != u"P")
        return;
    if (hooks_.setAccountingMode && hooks_.setAccountingMode(typ) && hooks_.rebuildMenus)
        hooks_.rebuildMenus();
}

bool FirmList::OpravitFirmu(const EditWindow& window)
{
    const int cislo = currentFirm();
    if (cislo < 1 || !checkPassword())
        return false;
    FirFilter = 0;
    NastavFilterFir();
    FirmEditFields fields;
    fields.Rezim = 1;
    const bool ok = window(fields);
    if (hooks_.openFirm && hooks_.openFirm() == cislo && hooks_.updateMainCaption)
        hooks_.updateMainCaption();
    return ok;
}

bool FirmList::ZmazatFirmu()
{
    const int cislo = currentFirm();
    // Numbers below 1 name the program's fixed folders, never a firm's.
    if (cislo < 1 || !maPravoNewFir())
        return false;
    if (hooks_.openFirm && hooks_.openFirm() == cislo) {
        dialogs_.MessageDlgEx(QStringLiteral("Nastavte sa do inej firmy!"), ui::MsgDlgType::Information,
                              {ui::MsgDlgBtn::OK});
        return false;
    }
    if (!checkPassword())
        return false;
    if (dialogs_.MessageDlgEx(QStringLiteral("Zmazať firmu?"), ui::MsgDlgType::Confirmation,
                              {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No})
        != ui::ModalResult::Yes)
        return false;
    if (dialogs_.MessageDlgEx(QStringLiteral("Všetky dáta v zmazanej firme budú stratené! Pokračovať?"),
                              ui::MsgDlgType::Warning, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No})
        != ui::ModalResult::Yes)
        return false;

    FirFilter = 0;
    NastavFilterFir();
    locateFirm(cislo);
    try {
        Firmy.edit();
    } catch (const db::DbError& e) {
        if (e.code() != db::ErrorCode::RecordLocked && e.code() != db::ErrorCode::TableBusy)
            throw;
        dialogs_.ShowDataLocked();
        return false;
    }
    // A program that has the firm open holds its lock table open, so the engine refuses
    // to delete it: the firm stays whole.
    const QString folder = paths_.DataFolderPath(cislo);
    if (!db::TableFiles::removeIfUnused(QDir(folder).filePath(QStringLiteral("FirLoc.DB")))) {
        Firmy.cancel();
        dialogs_.ShowDataLocked();
        return false;
    }
    try {
        for (int i = 0; i < Firmy.fieldCount(); ++i)
            Firmy.field(i).clear();
        deleteFirmFolder(cislo);
        Firmy.post();
    } catch (...) {
        if (Firmy.state() == db::DsState::Edit)
            Firmy.cancel();
        throw;
    }
    return true;
}

void FirmList::deleteFirmFolder(int cislo)
{
    const QString folder = paths_.DataFolderPath(cislo);
    const QString pictures = paths_.PicturesFolderPath(cislo);
    core::DeleteFilesByMask(pictures, QStringLiteral("*"));
    QDir().rmdir(pictures);
    QDir attachments(QDir(folder).filePath(QStringLiteral("Prilohy")));
    if (attachments.exists())
        attachments.removeRecursively();
    // Single files that cannot go are left; the folder stays then, like other subfolders.
    core::DeleteFilesByMask(folder, QStringLiteral("*"));
    QDir().rmdir(folder);
}

void FirmList::writeDef(const db::Value& value)
{
    const int cislo = currentFirm();
    Firmy.setFiltered(false);
    Finally refilter{[this, cislo] {
        Firmy.setFiltered(true);
        locateFirm(cislo);
    }};
    Firmy.first();
    if (Firmy.eof())
        return;
    Firmy.edit();
    Firmy[QStringLiteral("DEF")].setValue(value);
    Firmy.post();
}

void FirmList::NastavAutomatickeOtvaranie()
{
    const int cislo = currentFirm();
    if (cislo < 1)
        return;
    writeDef(db::Value(qint64(cislo)));
    automaticFirm = cislo;
}

void FirmList::ZrusAutomatickeOtvaranie()
{
    writeDef(db::Value());
    automaticFirm = 0;
}

QString FirmList::paramIniPath() const
{
    return QDir(spol_.folder().isEmpty() ? paths_.DataFolderPath(core::ProgramPaths::DataSpol) : spol_.folder())
        .filePath(QStringLiteral("param.ini"));
}

void FirmList::UlozKurzor()
{
    QSettings ini(paramIniPath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("FirParam/Cislo"), currentFirm());
}

void FirmList::UlozFilter()
{
    QSettings ini(paramIniPath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("FirParam/Filter"), int(FirFilter));
}

FirmList::ParamIni FirmList::readParamIni() const
{
    ParamIni result;
    const QString path = paramIniPath();
    result.exists = QFileInfo::exists(path);
    if (!result.exists)
        return result;
    QSettings ini(path, QSettings::IniFormat);
    result.cislo = ini.value(QStringLiteral("FirParam/Cislo"), 1).toInt();
    result.filter = ini.value(QStringLiteral("FirParam/Filter"), 0).toInt();
    return result;
}

void FirmList::UmiestniPodlaParamIni()
{
    const ParamIni p = readParamIni();
    const auto place = [this, &p] {
        if (!p.exists)
            Firmy.last();
        else if (!locateFirm(p.cislo))
            Firmy.first();
    };
    place();
    if (p.filter > 0 && p.filter <= 2) {
        FirFilter = quint8(p.filter);
        NastavFilterFir();
        place();
    }
}

void FirmList::UmiestniPriStarte(int firOption)
{
    if (firOption > 0) {
        locateFirm(firOption);
        automaticFirm = firOption;
        return;
    }
    int def = 0;
    Firmy.setFiltered(false);
    Firmy.first();
    if (!Firmy.eof())
        def = int(number(Firmy[QStringLiteral("DEF")]));
    Firmy.setFiltered(true);
    automaticFirm = def;
    if (!locateFirm(def))
        Firmy.first();
}

}  // namespace data
