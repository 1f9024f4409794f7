#include "ucteka/data/addresses.h"

#include "common/vatsettings.h"

#include "db/dberror.h"
#include "db/query.h"

#include <QFile>
#include <QSet>

#include <exception>

namespace data {

namespace {

const QString kAdres = QStringLiteral("ADRES.DBF");

QString chopBlanks(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

bool slovak() { return !common::VatSettings::process().isCzech(); }

// Five digits with nothing else but blanks become "ddd dd"; anything else stays.
QString formatPostalCode(const QString& psc)
{
    QString digits;
    for (const QChar c : psc) {
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c != QLatin1Char(' '))
            return psc;
    }
    if (digits.length() != 5)
        return psc;
    return digits.left(3) + QLatin1Char(' ') + digits.right(2);
}

QString bare(QString table)
{
    if (table.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
        table.chop(4);
    return table;
}

}  // namespace

Addresses::Addresses(db::Database& database, ui::IUserDialogs& dialogs, Context context)
    : Adres(&database, kAdres),
      AdresLoo(&database, kAdres),
      AdresKP(&database, kAdres),
      AdrTypy(&database, QStringLiteral("adrtypy.dbf")),
      AdrStav(&database, QStringLiteral("adrstav.dbf")),
      AdrGDPR(&database, QStringLiteral("AdrGDPR.DBF")),
      GDPRkody(&database, QStringLiteral("GDPRkody.DBF")),
      AdresLoc(QString(), QStringLiteral("ADRESLOC.DB")),
      IcoUsedIn{QStringLiteral("OsZav.DBF"),  QStringLiteral("OsPoh.DBF"), QStringLiteral("ObjPr.DBF"),
                QStringLiteral("ObjVy.DBF"),  QStringLiteral("Fakpr.DBF"), QStringLiteral("FakVy.DBF"),
                QStringLiteral("Pokladna.DBF"), QStringLiteral("Skpoh.DBF")},
      database_(database),
      dialogs_(dialogs),
      context_(std::move(context)),
      firLoc_(QString(), QStringLiteral("FirLoc.DB"))
{
    Adres.name = QStringLiteral("Adres");
    AdresLoo.name = QStringLiteral("AdresLoo");
    AdresKP.name = QStringLiteral("AdresKP");
    AdrTypy.name = QStringLiteral("AdrTypy");
    AdrStav.name = QStringLiteral("AdrStav");
    AdrGDPR.name = QStringLiteral("AdrGDPR");
    GDPRkody.name = QStringLiteral("GDPRkody");
    Adres.setIndexName(QStringLiteral("FIRMA"));
    AdresLoo.setIndexName(QStringLiteral("ICO"));
    AdresKP.setIndexName(QStringLiteral("ICO"));
    AdresKP.setReadOnly(true);
    AdrTypy.setIndexName(QStringLiteral("KOD"));
    AdrStav.setIndexName(QStringLiteral("KOD"));
    AdrGDPR.setIndexName(QStringLiteral("ICO"));
    AdrGDPR.setMasterSource(&dsAdres, QStringLiteral("ICO"));
    GDPRkody.setIndexName(QStringLiteral("KOD"));

    Adres.addCalculatedField(QStringLiteral("Zlava"), db::FieldType::Float);
    Adres.addCalculatedField(QStringLiteral("Typ_Adr_TEXT"), db::FieldType::String, 30);

    Adres.events.beforeInsert = [this](db::Dataset& ds) { AdresBeforeInsert(ds); };
    Adres.events.beforeEdit = [this](db::Dataset& ds) { AdresBeforeEdit(ds); };
    Adres.events.onNewRecord = [this](db::Dataset& ds) { AdresNewRecord(ds); };
    Adres.events.beforePost = [this](db::Dataset& ds) { AdresBeforePost(ds); };
    Adres.events.afterPost = [this](db::Dataset&) {
        releaseSaveLock();
        Adres.flush();
    };
    Adres.events.onPostError = [this](db::Dataset&, const db::DbError&) {
        // A write that failed after the lock was taken must not keep other users waiting.
        releaseSaveLock();
        return db::ErrorAction::Fail;
    };
    Adres.events.beforeDelete = [this](db::Dataset& ds) { AdresBeforeDelete(ds); };
    Adres.events.afterDelete = [this](db::Dataset&) {
        releaseFirmLock();
        Adres.flush();
    };
    Adres.events.onDeleteError = [this](db::Dataset&, const db::DbError&) {
        releaseFirmLock();
        return db::ErrorAction::Fail;
    };
    Adres.events.onCalcFields = [this](db::Dataset& ds) { AdresCalcFields(ds); };
    Adres.events.afterScroll = [this](db::Dataset&) {
        if (context_.addressMoved)
            context_.addressMoved();
    };
    Adres.events.afterOpen = [](db::Dataset& ds) {
        // EDI message version: 0 "D96A", 1 "D01B"; other texts change nothing.
        db::Field& edi = ds[QStringLiteral("EDI_SUBSET")];
        edi.onGetText = [](db::Field& f, QString& text, bool) {
            if (f.isNull())
                text.clear();
            else if (f.asInteger() == 0)
                text = QStringLiteral("D96A");
            else if (f.asInteger() == 1)
                text = QStringLiteral("D01B");
            else
                text = QString::number(f.asInteger());
        };
        edi.onSetText = [](db::Field& f, const QString& text) {
            if (text == QLatin1String("D96A"))
                f.setAsInteger(0);
            else if (text == QLatin1String("D01B"))
                f.setAsInteger(1);
        };
        ds[QStringLiteral("IBAN")].onSetText = [](db::Field& f, const QString& text) { f.setAsString(text.toUpper()); };
    };

    AdrGDPR.events.onNewRecord = [this](db::Dataset& ds) { AdrGDPRNewRecord(ds); };
    AdrGDPR.events.beforePost = [this](db::Dataset& ds) { AdrGDPRBeforePost(ds); };
    AdrGDPR.events.afterOpen = [](db::Dataset& ds) {
        db::Field& typ = ds[QStringLiteral("TYP")];
        typ.onGetText = [](db::Field& f, QString& text, bool) {
            if (f.isNull())
                text.clear();
            else
                text = f.asInteger() == 1 ? QStringLiteral("súhlas") : QStringLiteral("zrušenie");
        };
        typ.onSetText = [](db::Field& f, const QString& text) {
            f.setAsInteger(text == QStringLiteral("zrušenie") ? 0 : 1);
        };
    };

    AdrTypy.events.beforePost = [this](db::Dataset& ds) { AdrTypyBeforePost(ds); };
    AdrTypy.events.beforeDelete = [this](db::Dataset& ds) { AdrTypyBeforeDelete(ds); };
    AdrTypy.events.afterPost = [this](db::Dataset&) { AdrTypy.flush(); };
    AdrTypy.events.afterDelete = [this](db::Dataset&) { AdrTypy.flush(); };
    AdrStav.events.afterPost = [this](db::Dataset&) { AdrStav.flush(); };
    AdrStav.events.afterDelete = [this](db::Dataset&) { AdrStav.flush(); };
}

Addresses::~Addresses() { close(); }

void Addresses::open()
{
    AdresLoc.close();
    firLoc_.close();
    AdresLoc.setFolder(database_.folder());
    firLoc_.setFolder(database_.folder());
    AdresLoc.open();
    firLoc_.open();
    // The lists first: the address's calculated type text reads them.
    AdrTypy.open();
    AdrStav.open();
    GDPRkody.open();
    Adres.open();
    AdresKP.open();
    AdresLoo.open();
    AdrGDPR.open();
}

void Addresses::close()
{
    AdrGDPR.close();
    AdresLoo.close();
    AdresKP.close();
    Adres.close();
    GDPRkody.close();
    AdrStav.close();
    AdrTypy.close();
    saveLockHeld_ = false;
    firmLockHeld_ = false;
    AdresLoc.close();
    firLoc_.close();
}

// ---------------------------------------------------------------- look-ups

bool Addresses::NajdiAdresu(const QString& HladaneICO)
{
    const QString ico = chopBlanks(HladaneICO);
    if (ico.trimmed().isEmpty())
        return false;
    db::Query q(&database_, QStringLiteral("SELECT COUNT(*) N FROM ADRES WHERE ICO = :ICO"));
    q.setParam(QStringLiteral("ICO"), ico);
    q.open();
    return q.fieldByName(QStringLiteral("N")).asInteger() > 0;
}

QString Addresses::VratHodnotuFielduAdresy(const QString& HladaneICO, const QString& nazovFieldu)
{
    const QString ico = chopBlanks(HladaneICO);
    if (ico.trimmed().isEmpty())
        return {};
    if (!AdresLoo.active())
        AdresLoo.open();
    // The look-up cursor is there to be moved; the agenda's cursor stays where the user is.
    AdresLoo.setRange({db::Value(ico)}, {db::Value(ico)});
    QString result;
    for (AdresLoo.first(); !AdresLoo.eof(); AdresLoo.next()) {
        if (AdresLoo[QStringLiteral("ICO")].asString() == ico) {
            result = AdresLoo[nazovFieldu].asString();
            break;
        }
    }
    AdresLoo.cancelRange();
    return result;
}

void Addresses::AdresAddDatCRPDPH() { Adres[QStringLiteral("DAT_CRPDPH")].setAsDate(today()); }

void Addresses::NastavKODstatuAdies()
{
    db::Database* shared = context_.sharedCodebooks ? context_.sharedCodebooks() : nullptr;
    if (!shared)
        return;
    QSet<QString> codes;
    {
        db::Table staty(shared, QStringLiteral("staty.dbf"));
        staty.setReadOnly(true);
        staty.open();
        for (staty.first(); !staty.eof(); staty.next())
            codes.insert(staty[QStringLiteral("KOD")].asString().trimmed());
    }
    // A cursor of its own without the rules: this is maintenance, not a user's edit.
    db::Table t(&database_, kAdres);
    t.open();
    for (t.first(); !t.eof(); t.next()) {
        const QString kod = t[QStringLiteral("KODSTAT")].asString().trimmed();
        if (kod.isEmpty() || codes.contains(kod))
            continue;
        t.edit();
        t[QStringLiteral("KODSTAT")].clear();
        t.post();
    }
    t.flush();
}

void Addresses::NastavCenSkupAdies()
{
    // CENSKUP is numeric: a blank group is null rather than ''.
    db::Query q(&database_, QStringLiteral("UPDATE ADRES SET CENSKUP = NULL WHERE CENSKUP IS NOT NULL "
                                           "AND CENSKUP NOT IN (SELECT CISLO FROM CENSKUP WHERE CISLO IS NOT NULL)"));
    q.execSql();
}

bool Addresses::IcoUsedInDocuments(const QString& ico)
{
    QStringList tables = IcoUsedIn;
    tables << (on(context_.doubleEntry) ? QStringLiteral("UcDe.DBF") : QStringLiteral("PenDe.DBF"));
    for (const QString& table : tables) {
        if (!QFile::exists(database_.tablePath(table)))
            continue;
        db::Query q(&database_, QStringLiteral("SELECT 1 FROM %1 WHERE ICO = :ICO LIMIT 1").arg(bare(table)));
        q.setParam(QStringLiteral("ICO"), ico);
        q.open();
        if (!q.isEmpty())
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- address rules

bool Addresses::checkRight(const QString& code, bool inserting)
{
    if (on(context_.rightsInForce))
        return context_.hasRight && context_.hasRight(code);
    if (inserting && on(context_.robimObjedFak))
        return true;
    return context_.olderWriteRight && context_.olderWriteRight();
}

void Addresses::AdresBeforeInsert(db::Dataset&)
{
    if (validacia() && !checkRight(QStringLiteral("AD_INS"), true))
        throw db::Abort{};
}

void Addresses::AdresBeforeEdit(db::Dataset&)
{
    if (!validacia())
        return;
    if (!checkRight(QStringLiteral("AD_EDIT"), false))
        throw db::Abort{};
    const int kind = context_.editDbfPreAdres ? context_.editDbfPreAdres() : 0;
    if (kind != 0 && context_.editDocument)
        context_.editDocument(kind);
}

void Addresses::AdresNewRecord(db::Dataset& ds)
{
    ds[QStringLiteral("FYZOSOB")].setAsBoolean(false);
    ds[QStringLiteral("DAT_ZAR")].setAsDate(today());
    ds[QStringLiteral("VELOBCH")].setAsBoolean(false);
    ds[QStringLiteral("JE_PLATNA")].setAsBoolean(true);
    ds[QStringLiteral("JE_MAILOM")].setAsBoolean(true);
    ds[QStringLiteral("JE_POSTOU")].setAsBoolean(true);
    ds[QStringLiteral("STATUS")].clear();
    ds[QStringLiteral("STATUSMAIL")].clear();
    ds[QStringLiteral("STATUSPOST")].clear();
    ds[QStringLiteral("TYPPOVOL")].setAsInteger(0);
    ds[QStringLiteral("ID_ZARADIL")].setAsInteger(userId());
    if (!on(context_.convertingDos) && context_.vratIncID)
        ds[QStringLiteral("ID_ADR")].setAsInteger(context_.vratIncID(QStringLiteral("ID_ADR")));
}

void Addresses::releaseSaveLock()
{
    if (saveLockHeld_) {
        saveLockHeld_ = false;
        AdresLoc.tryUnlock(db::LockKind::Write);
    }
}

void Addresses::releaseFirmLock()
{
    if (firmLockHeld_) {
        firmLockHeld_ = false;
        firLoc_.tryUnlock(db::LockKind::Write);
    }
}

void Addresses::AdresBeforePost(db::Dataset& ds)
{
    if (!validacia())
        return;
    if (!AdresLoc.tryLock(db::LockKind::Write)) {
        dialogs_.ShowDataLockedCode(SaveLockCode);
        throw db::Abort{};
    }
    saveLockHeld_ = true;
    try {
        checkIco(ds);
        db::Field& psc = ds[QStringLiteral("PSC")];
        const QString formatted = formatPostalCode(psc.asString());
        if (formatted != psc.asString())
            psc.setAsString(formatted);
        if (slovak())
            checkVatId(ds);
        if (on(context_.adresJeSledovanaZmena)) {
            ds[QStringLiteral("ID_ZMENIL")].setAsInteger(userId());
            ds[QStringLiteral("DAT_ZMENY")].setAsDate(today());
        }
    } catch (...) {
        releaseSaveLock();
        throw;
    }
}

bool Addresses::icoTakenByOther(const QString& ico, quint32 self)
{
    // A fresh cursor: other users' saves made before this lock was granted must count.
    db::Table other(&database_, kAdres);
    other.setReadOnly(true);
    other.setIndexName(QStringLiteral("ICO"));
    other.open();
    other.setRange({db::Value(ico)}, {db::Value(ico)});
    for (other.first(); !other.eof(); other.next()) {
        if (other.physicalRecNo() != self && other[QStringLiteral("ICO")].asString() == ico)
            return true;
    }
    return false;
}

void Addresses::checkIco(db::Dataset& ds)
{
    db::Field& icoField = ds[QStringLiteral("ICO")];
    const quint32 self = ds.state() == db::DsState::Edit ? Adres.physicalRecNo() : 0;
    QString ico = chopBlanks(icoField.asString());
    const QString taken = QStringLiteral("Zadané IČO už existuje.");
    if (ico.trimmed().isEmpty()) {
        // A partner without a company id gets the next number of the address series; numbers
        // already used as some partner's ICO are passed over.
        constexpr int Width = 8;
        for (;;) {
            ico = context_.vratIncAktivnejCislRady
                      ? context_.vratIncAktivnejCislRady(QStringLiteral("AD"), Width, QString())
                      : QString();
            if (ico.isEmpty() || ico.length() > Width) {
                dialogs_.MessageDlgEx(taken, ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK});
                throw db::Abort{};
            }
            if (!icoTakenByOther(ico, self))
                break;
        }
        icoField.setAsString(ico);
        return;
    }
    if (icoTakenByOther(ico, self)) {
        dialogs_.MessageDlgEx(taken, ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK});
        throw db::Abort{};
    }
}

void Addresses::checkVatId(db::Dataset& ds)
{
    const QString icDph = ds[QStringLiteral("IC_DPH")].asString().trimmed();
    if (icDph.isEmpty())
        return;
    const QString prefix = icDph.left(2).toUpper();
    const QString number = icDph.mid(2).trimmed();
    const QString kodStat = ds[QStringLiteral("KODSTAT")].asString().trimmed().toUpper();
    const bool foreign = !kodStat.isEmpty() && kodStat != QLatin1String("SK");
    const bool quiet = on(context_.importing);
    auto wrongFormat = [&] {
        if (!quiet)
            dialogs_.MessageDlgEx(QStringLiteral("Nesprávny formát IČ DPH !"), ui::MsgDlgType::Information,
                                  {ui::MsgDlgBtn::OK});
    };
    // A foreign partner's id is its own country's business; only a Slovak prefix is wrong there.
    if (foreign) {
        if (prefix == QLatin1String("SK"))
            wrongFormat();
        return;
    }
    if (prefix != QLatin1String("SK")) {
        wrongFormat();
        return;
    }
    db::Field& dic = ds[QStringLiteral("DIC")];
    const QString oldDic = dic.asString().trimmed();
    if (oldDic.isEmpty()) {
        dic.setAsString(number);
    } else if (oldDic != number) {
        const QString question =
            QStringLiteral("Nesprávne DIČ - nekorešponduje s IČ DPH !\r\n\r\nPrepísať DIČ : %1 na novú hodnotu : %2 ?")
                .arg(oldDic, number);
        if (dialogs_.MessageDlgEx(question, ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No})
            == ui::ModalResult::Yes)
            dic.setAsString(number);
    }
}

void Addresses::AdresBeforeDelete(db::Dataset& ds)
{
    if (!validacia())
        return;
    if (!checkRight(QStringLiteral("AD_DEL"), false))
        throw db::Abort{};
    if (!on(context_.optionAD)) {
        if (!firLoc_.tryLock(db::LockKind::Write)) {
            dialogs_.ShowDataLocked();
            throw db::Abort{};
        }
        firmLockHeld_ = true;
    }
    try {
        const QString ico = chopBlanks(ds[QStringLiteral("ICO")].asString());
        if (!ico.trimmed().isEmpty() && IcoUsedInDocuments(ico)) {
            db::Query q(&database_, QStringLiteral("SELECT COUNT(*) N FROM ADRES WHERE ICO = :ICO"));
            q.setParam(QStringLiteral("ICO"), ico);
            q.open();
            // A duplicate of a used ICO may go; the last address behind documents may not.
            if (q.fieldByName(QStringLiteral("N")).asInteger() <= 1) {
                dialogs_.MessageDlgEx(QStringLiteral("Adresa sa nedá zmazať, IČO je použité v doklade."),
                                      ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK});
                throw db::Abort{};
            }
        }
        if (dialogs_.MessageDlgEx(QStringLiteral("Zmazať adresu?"), ui::MsgDlgType::Confirmation,
                                  {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No})
            != ui::ModalResult::Yes)
            throw db::Abort{};
    } catch (...) {
        releaseFirmLock();
        throw;
    }
}

void Addresses::AdresCalcFields(db::Dataset& ds)
{
    double zlava = 0;
    db::Dataset* cen = context_.cenSkup ? context_.cenSkup() : nullptr;
    const db::Field& group = ds[QStringLiteral("CENSKUP")];
    if (cen && cen->active() && !group.isNull()) {
        // The group's general discount: the row of no card, no item group, no start date and
        // no price. A number never written reads as null, so null stands for 0 as well.
        const db::Value g(group.asInteger());
        const db::Value zero(qint64(0));
        for (const db::Value& kar : {zero, db::Value()}) {
            std::vector<db::Value> found;
            for (const db::Value& cena : {zero, db::Value()}) {
                found = cen->lookupValues(QStringLiteral("CISLO;CISLOKAR;SKUPINA;ZACDAT;CENA"),
                                          {g, kar, db::Value(), db::Value(), cena}, QStringLiteral("ZLAVA"));
                if (!found.empty())
                    break;
            }
            if (!found.empty()) {
                zlava = found.front().isNull() ? 0 : found.front().toDouble();
                break;
            }
        }
    }
    ds[QStringLiteral("Zlava")].setAsFloat(zlava);

    QString typText;
    const QString typ = ds[QStringLiteral("TYP_ADRESY")].asString();
    if (!typ.trimmed().isEmpty() && AdrTypy.active()) {
        const db::Value v = AdrTypy.lookup(QStringLiteral("KOD"), {db::Value(typ)}, QStringLiteral("POPIS"));
        if (!v.isNull())
            typText = v.toString();
    }
    ds[QStringLiteral("Typ_Adr_TEXT")].setAsString(typText);
}

// ---------------------------------------------------------------- consents

void Addresses::AdrGDPRNewRecord(db::Dataset& ds)
{
    const QDate working = context_.workingDate ? context_.workingDate() : QDate();
    ds[QStringLiteral("ID_ZARADIL")].setAsInteger(userId());
    ds[QStringLiteral("DAT_ZARAD")].setAsDate(today());
    ds[QStringLiteral("PLATNE_OD")].setAsDate(working);
    ds[QStringLiteral("PLATNE_DO")].setAsDate(working.isValid() ? working.addDays(1095) : QDate());
    if (Adres.active() && !Adres.isEmpty())
        ds[QStringLiteral("ICO")].setAsString(Adres[QStringLiteral("ICO")].asString());
    ds[QStringLiteral("TYP")].setAsInteger(1);
}

void Addresses::AdrGDPRBeforePost(db::Dataset& ds)
{
    if (!validacia())
        return;
    db::Field& kod = ds[QStringLiteral("KOD")];
    if (kod.asString().trimmed().isEmpty()) {
        dialogs_.MessageDlgEx(QStringLiteral("Kód musí byť vyplnený !"), ui::MsgDlgType::Error, {ui::MsgDlgBtn::OK});
        if (kod.focusControl)
            kod.focusControl();
        throw db::Abort{};
    }
}

// ---------------------------------------------------------------- partner types

void Addresses::AdrTypyBeforePost(db::Dataset& ds)
{
    if (!validacia())
        return;
    auto refuse = [this](const QString& text) {
        dialogs_.MessageDlgEx(text, ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK});
        throw db::Abort{};
    };
    const QString kod = chopBlanks(ds[QStringLiteral("KOD")].asString());
    if (kod.trimmed().isEmpty())
        refuse(QStringLiteral("K danému typu adresy nie je vyplnený kód !"));
    if (kod.startsWith(QLatin1Char('_')))
        refuse(QStringLiteral("Kód obsahuje na prvej pozícii nedovolený znak  '_' ."));
    const quint32 self = ds.state() == db::DsState::Edit ? AdrTypy.physicalRecNo() : 0;
    db::Table other(&database_, QStringLiteral("adrtypy.dbf"));
    other.setReadOnly(true);
    other.open();
    for (other.first(); !other.eof(); other.next()) {
        if (other.physicalRecNo() != self && other[QStringLiteral("KOD")].asString() == kod)
            refuse(QStringLiteral("Zadaný kód '%1' už existuje ! \r\nNastavte iné kódové označenie.").arg(kod));
    }
}

void Addresses::AdrTypyBeforeDelete(db::Dataset& ds)
{
    if (!validacia())
        return;
    const QString kod = chopBlanks(ds[QStringLiteral("KOD")].asString());
    if (kod.startsWith(QLatin1Char('_'))) {
        dialogs_.MessageDlgEx(QStringLiteral("Tento kód nie je možné vymazať !"), ui::MsgDlgType::Information,
                              {ui::MsgDlgBtn::OK});
        throw db::Abort{};
    }
    // Duplicates of the code go with it; the current record is deleted by the delete itself.
    db::Query q(&database_, QStringLiteral("DELETE FROM ADRTYPY WHERE KOD = :KOD AND rowid <> :SELF"));
    q.setParam(QStringLiteral("KOD"), kod);
    q.setParam(QStringLiteral("SELF"), db::Value(qint64(AdrTypy.physicalRecNo())));
    q.execSql();
}

}  // namespace data
