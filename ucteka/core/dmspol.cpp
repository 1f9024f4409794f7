#include "ucteka/core/dmspol.h"

#include "ucteka/core/epabankprovider.h"

#include "ui/iuserdialogs.h"

#include "db/dberror.h"

#include <cmath>

namespace {

std::unique_ptr<IEPABanksProvider> gBankProvider;

enum { kInfo, kWarning, kError };

QString s(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

IEPABanksProvider* EPABanksProvider() { return gBankProvider.get(); }

TDMSpol::TDMSpol(db::Session& session, const QString& sharedFolder, ui::IUserDialogs& dialogs, bool czechVariant,
                 std::function<bool()> validacia)
    : database_(&session), session_(session), dialogs_(dialogs), czech_(czechVariant), validacia_(std::move(validacia))
{
    database_.name = QStringLiteral("DATASPOL");
    database_.setFolder(sharedFolder);
    DataModuleCreate();
    gBankProvider = std::make_unique<TEPABankProvider>(session_, sharedFolder);
}

TDMSpol::~TDMSpol()
{
    gBankProvider.reset();
    database_.close();
}

void TDMSpol::setYesNo(db::Field& f)
{
    f.onGetText = [](db::Field& fld, QString& text, bool) {
        text = fld.isNull() ? QString() : (fld.asBoolean() ? s("Áno") : s("Nie"));
    };
    f.onSetText = [](db::Field& fld, const QString& text) {
        QChar c = text.isEmpty() ? QChar() : text.at(0);
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = c.toUpper();
        fld.setAsBoolean(c == QLatin1Char('A') || c == QLatin1Char('Y') || c == QChar(0x00C1));
    };
}

void TDMSpol::setupTable(db::Table& t, const QString& name, const QString& file,
                         std::vector<std::pair<const char*, const char*>> labels, std::function<void(db::Table&)> more)
{
    t.name = name;
    t.setDatabase(&database_);
    t.setTableName(file);
    t.events.afterOpen = [labels = std::move(labels), more = std::move(more), &t](db::Dataset&) {
        for (const auto& [field, label] : labels)
            if (db::Field* f = t.findField(QString::fromLatin1(field)))
                f->displayLabel = QString::fromUtf8(label);
        if (more)
            more(t);
    };
}

void TDMSpol::DataModuleCreate()
{
    const bool cz = czech_;
    auto hide = [](db::Table& t, const char* field) {
        if (db::Field* f = t.findField(QString::fromLatin1(field)))
            f->visible = false;
    };
    // The template holds the wider Czech descriptions; the Slovak variant keeps its own widths.
    auto limit = [](db::Table& t, const char* field, int width) {
        if (db::Field* f = t.findField(QString::fromLatin1(field))) {
            f->displayWidth = width;
            f->onSetText = [width](db::Field& fld, const QString& text) { fld.setAsString(text.left(width)); };
        }
    };

    setupTable(PSC, "PSC", "PSC.DBF", {{"PSC", "Psč"}, {"MESTO", "Mesto"}}, [](db::Table& t) {
        const QStringList tags = t.indexNames();
        if (!tags.contains(QStringLiteral("MESTO"), Qt::CaseInsensitive))
            t.addIndex(QStringLiteral("MESTO"), QStringLiteral("MESTO"));
        if (!tags.contains(QStringLiteral("PSC"), Qt::CaseInsensitive))
            t.addIndex(QStringLiteral("PSC"), QStringLiteral("PSC"));
    });
    PSC.events.beforePost = [this](db::Dataset& d) { PSCBeforePost(d); };

    setupTable(KodyBank, "KodyBank", "KodyBank.DBF",
               {{"KOD_N", "Kód Č."}, {"KOD_C", "Kód Z."}, {"NAZOV", "Názov"}, {"KOD_S", "Swift"}});
    setupTable(KSymbol, "KSymbol", "KSymbol.DBF", {{"KSYMBOL", "Konšt. symb."}, {"POPIS", "Popis"}});
    setupTable(SposUhrady, "SposUhrady", "Uhrady.dbf",
               {{"CISLO", "Číslo"}, {"FORMAUHRAD", "Forma úhrady"}, {"EDIKOD", "EDI kód"}});
    setupTable(SposDopr, "SposDopr", "SposDopr.dbf", {{"CISLO", "Číslo"}, {"SPOSOBDOPR", "Spôsob dopravy"}});
    setupTable(MJ, "MJ", "MJ.DBF", {});
    MJ.events.beforePost = [this](db::Dataset& d) { MJBeforePost(d); };
    MJ.events.beforeDelete = [this](db::Dataset& d) { MJBeforeDelete(d); };
    setupTable(DanUrad, "DanUrad", "DANURADY.DBF",
               {{"CISLO", "Číslo"}, {"NAZOV", "Názov"}, {"ULICA", "Ulica"}, {"PSC", "PSČ"}, {"MESTO", "Mesto"},
                {"TEL", "Telefón"}});
    setupTable(DodPodm, "DodPodm", "DodPodm.dbf", {{"KOD", "Kód"}, {"POPIS", "Popis"}},
               [cz, limit](db::Table& t) { limit(t, "POPIS", cz ? 200 : 35); });
    setupTable(Doplmj, "Doplmj", "Doplmj.dbf", {{"KOD", "Kód"}, {"POPIS", "Popis"}});
    setupTable(DruhDopr, "DruhDopr", "DruhDopr.dbf", {{"KOD", "Kód"}, {"POPIS", "Popis"}},
               [cz, limit](db::Table& t) { limit(t, "POPIS", cz ? 50 : 40); });
    setupTable(Kraje, "Kraje", "Kraje.dbf", {{"KOD", "Kód"}, {"POPIS", "Popis"}},
               [cz, hide](db::Table& t) { if (!cz) hide(t, "AKTIVNI"); });
    setupTable(Sazebnik, "Sazebnik", "Sazebnik.dbf",
               {{"POLSA", "Položka"}, {"DOPLKOD", "Dopl. kód"}, {"POPIS", "Popis"}, {"DMJ", "Doplnková MJ"},
                {"HMOTNOST", "Hmotnosť"}, {"AKTIVNI", "Aktívna"}},
               [cz, hide](db::Table& t) {
                   if (cz)
                       hide(t, "RIADOK");
                   setYesNo(t.fieldByName(QStringLiteral("AKTIVNI")));
               });
    setupTable(Staty, "Staty", "Staty.DBF", {{"KOD", "Kód"}, {"POPIS", "Popis"}, {"AKTIVNI", "Aktívny"}},
               [](db::Table& t) {
                   setYesNo(t.fieldByName(QStringLiteral("EU")));
                   setYesNo(t.fieldByName(QStringLiteral("AKTIVNI")));
               });
    setupTable(Transakce, "Transakce", "Transakce.dbf",
               {{"KOD", "Kód"}, {"POPIS", "Popis"}, {"POPIS2", "Špecifikácia"}},
               [cz, hide](db::Table& t) { if (!cz) hide(t, "AKTIVNI"); });
    setupTable(ZvlPoh, "ZvlPoh", "ZvlPoh.DBF", {{"KOD", "Kód"}, {"POPIS", "Popis"}});
    setupTable(TypyPol, "TypyPol", "TypyPol.dbf",
               {{"KOD", "Typ"}, {"POPIS", "Popis"}, {"ROZPOCITAJ", "Rozpoč."}, {"DPH_HLAS", "Súhrn DPH"},
                {"REZIMPREN", "Režim pren.daň.pov."}},
               [](db::Table& t) {
                   for (const char* f : {"UCTPRIJEM", "UCTVYDEJ", "UCTPREVOD", "ROZPOCITAJ"})
                       setYesNo(t.fieldByName(QString::fromLatin1(f)));
                   t.fieldByName(QStringLiteral("KOD")).onSetText = [](db::Field& f, const QString& text) {
                       f.setAsString(text.toUpper());
                   };
                   db::Field& hlas = t.fieldByName(QStringLiteral("DPH_HLAS"));
                   hlas.onGetText = [](db::Field& f, QString& text, bool) {
                       if (f.isNull()) {
                           text.clear();
                           return;
                       }
                       switch (f.asInteger()) {
                       case 0: text = s("0 - mimo SV"); break;
                       case 1: text = s("1 - tovar"); break;
                       case 2: text = s("2 - služba"); break;
                       default: text = QString::number(f.asInteger()); break;
                       }
                   };
                   hlas.onSetText = [](db::Field& f, const QString& text) {
                       const QChar c = text.isEmpty() ? QChar() : text.at(0);
                       if (c == QLatin1Char('0') || c == QLatin1Char('1') || c == QLatin1Char('2'))
                           f.setAsInteger(c.unicode() - '0');
                   };
               });
    TypyPol.events.onNewRecord = [this](db::Dataset& d) {
        d.fieldByName(QStringLiteral("DPH_HLAS")).setAsInteger(0);
        d.fieldByName(QStringLiteral("ROZPOCITAJ")).setAsBoolean(false);
        pov_TypPol.clear();
        editing_ = false;
    };
    TypyPol.events.beforeEdit = [this](db::Dataset& d) {
        pov_TypPol = d.fieldByName(QStringLiteral("KOD")).asString();
        editing_ = true;
    };
    TypyPol.events.beforeInsert = [this](db::Dataset&) { editing_ = false; };
    TypyPol.events.beforeDelete = [this](db::Dataset& d) {
        if (d.fieldByName(QStringLiteral("KOD")).asString().startsWith(QLatin1Char('_')))
            refuse(nullptr, s("Daný typ položky nie je možné zmazať !"), kWarning);
    };
    TypyPol.events.beforePost = [this](db::Dataset& d) { TypyPolBeforePost(d); };

    setupTable(TypyPln, "TypyPln", "TypyPln.dbf", {{"KODPLN", "Kód"}, {"POPIS", "Popis"}});
    setupTable(MJKonver, "MJKonver", "MJKonver.dbf", {});
    MJKonver.events.beforePost = [this](db::Dataset& d) { MJKonverBeforePost(d); };
    setupTable(tblFVVUJSZ, "tblFVVUJSZ", "FVVUJSZ.dbf", {});
    setupTable(SkupBal, "SkupBal", "SkupBal.dbf", {});
    SkupBal.events.onNewRecord = [this](db::Dataset& d) {
        d.fieldByName(QStringLiteral("EAN_SB")).setAsString(AktivnyKodSBL);
    };
    SkupBal.events.beforePost = [this](db::Dataset& d) { SkupBalBeforePost(d); };

    setupTable(DPH_EU, "DPH_EU", "DPH_EU.dbf", {}, [](db::Table& t) {
        t.fieldByName(QStringLiteral("TYPSADZBY")).onChange = [](db::Field& f) {
            const QString v = f.asString();
            const QString up = v.toUpper();
            if (up != v) {
                f.setAsString(up);   // comes back here with the upper-case value
                return;
            }
            if (up.isEmpty())
                return;
            db::Field& ozn = f.dataset().fieldByName(QStringLiteral("OZNACENIE"));
            if (up == QLatin1String("A1") || up == QLatin1String("A2"))
                ozn.setAsString(s("základná"));
            else if (up == QLatin1String("B1") || up == QLatin1String("B2"))
                ozn.setAsString(s("znížená"));
            else if (up == QLatin1String("C1") || up == QLatin1String("C2"))
                ozn.setAsString(s("super zníž"));
            else if (up == QLatin1String("D1") || up == QLatin1String("D2"))
                ozn.setAsString(s("parking"));
            else
                f.setAsString(QString());
        };
    });
    DPH_EU.events.beforePost = [this](db::Dataset& d) { DPH_EUBeforePost(d); };

    setupTable(tKodyCS, "tKodyCS", "Kody_CS.dbf", {{"KOD", "Kód"}, {"NAZOV", "Názov"}, {"TYP_POL", "Typ"}},
               [](db::Table& t) { t.fieldByName(QStringLiteral("KOD")).editMask = QStringLiteral("0000;1; "); });
    tKodyCS.events.beforePost = [this](db::Dataset& d) { tKodyCSBeforePost(d); };
    setupTable(tPrgState, "tPrgState", "State.DBF", {});

    Staty.setFilter(QString::fromLatin1(kFilterAktivne));
    Sazebnik.setFilter(QString::fromLatin1(kFilterAktivne));
    if (cz) {
        Kraje.setFilter(QStringLiteral("AKTIVNI = true"));
        Kraje.setFiltered(true);
        Transakce.setFilter(QStringLiteral("AKTIVNI = true"));
        Transakce.setFiltered(true);
    }
    SpolQry.name = QStringLiteral("SpolQry");
    SpolQry.setDatabase(&database_);
}

void TDMSpol::refuse(db::Field* focus, const QString& text, int kind)
{
    const ui::MsgDlgType type = kind == kInfo ? ui::MsgDlgType::Information
                                : kind == kWarning ? ui::MsgDlgType::Warning
                                                   : ui::MsgDlgType::Error;
    dialogs_.MessageDlgEx(text, type, {ui::MsgDlgBtn::OK});
    if (focus && focus->focusControl)
        focus->focusControl();
    throw db::Abort{};
}

bool TDMSpol::existsElsewhere(db::Table& t, const QString& fields, const std::vector<db::Value>& values)
{
    // A second cursor, so the one being posted keeps its buffer and position.
    db::Table other(&database_, t.tableName());
    other.open();
    const QStringList names = fields.split(QLatin1Char(';'));
    const bool inserting = t.state() == db::DsState::Insert;
    for (other.first(); !other.eof(); other.next()) {
        bool same = true;
        for (int i = 0; i < names.size() && same; ++i)
            same = other.fieldByName(names[i]).asString() == values[size_t(i)].toString();
        if (same && (inserting || other.physicalRecNo() != t.physicalRecNo()))
            return true;
    }
    return false;
}

void TDMSpol::PSCBeforePost(db::Dataset& d)
{
    db::Field& f = d.fieldByName(QStringLiteral("PSC"));
    QString digits;
    for (QChar c : f.asString())
        if (c.isDigit())
            digits += c;
    f.setAsString(digits.left(3) + QLatin1Char(' ') + digits.mid(3, 2));
}

void TDMSpol::MJBeforePost(db::Dataset& d)
{
    db::Field& f = d.fieldByName(QStringLiteral("MJ"));
    if (existsElsewhere(MJ, QStringLiteral("MJ"), {db::Value(f.asString())}))
        refuse(&f, s("Zadaná MJ už existuje."), kInfo);
}

void TDMSpol::MJBeforeDelete(db::Dataset& d)
{
    if (d.fieldByName(QStringLiteral("MJ")).asString().trimmed() == QLatin1String("_vf"))
        refuse(nullptr, s("MJ definovanú pre vratné fľaše nie je možné zmazať!"), kInfo);
}

void TDMSpol::MJKonverBeforePost(db::Dataset& d)
{
    const QString mj1 = d.fieldByName(QStringLiteral("MJ1")).asString();
    const QString jedn = d.fieldByName(QStringLiteral("JEDNMJ")).asString();
    if (existsElsewhere(MJKonver, QStringLiteral("MJ1;JEDNMJ"), {db::Value(mj1), db::Value(jedn)})
        || existsElsewhere(MJKonver, QStringLiteral("MJ1;JEDNMJ"), {db::Value(jedn), db::Value(mj1)}))
        refuse(nullptr, s("Prevodný zápis už v tabuľke existuje!"), kError);
}

void TDMSpol::DPH_EUBeforePost(db::Dataset& d)
{
    db::Field& sadzba = d.fieldByName(QStringLiteral("SADZBADPH"));
    const double r = sadzba.asFloat();
    if (sadzba.isNull() || r == 0 || std::fabs(r - 99) < 1e-9)
        refuse(&sadzba, s("Sadzba DPH musí byť správne vyplnená !"), kError);
    db::Field& kod = d.fieldByName(QStringLiteral("KOD_STATU"));
    if (kod.asString().trimmed().isEmpty())
        refuse(&kod, s("Kód štátu musí byť vyplnený."), kError);
    kod.setAsString(kod.asString().trimmed().toUpper());
    if (VratNazovStatu(kod.asString(), true).isEmpty())
        refuse(&kod, s("Neplatný kód štátu."), kError);
    db::Field& typ = d.fieldByName(QStringLiteral("TYPSADZBY"));
    static const QStringList valid = {"A1", "A2", "B1", "B2", "C1", "C2", "D1", "D2"};
    if (!valid.contains(typ.asString()))
        refuse(&typ, s("Kód sadzby musí byť správne vyplnený !"), kError);
}

void TDMSpol::tKodyCSBeforePost(db::Dataset& d)
{
    db::Field& typ = d.fieldByName(QStringLiteral("TYP_POL"));
    const QString code = typ.asString().trimmed();
    if (code.isEmpty())
        return;
    db::Table types(&database_, TypyPol.tableName());
    types.open();
    if (!types.locate(QStringLiteral("KOD"), db::Value(code)))
        refuse(&typ, s("Položka má chybný typ položky ! Vyberte typ položky."), kError);
}

void TDMSpol::TypyPolBeforePost(db::Dataset& d)
{
    if (validacia_ && !validacia_())
        return;
    db::Field& kod = d.fieldByName(QStringLiteral("KOD"));
    const QString code = kod.asString();
    const bool editing = d.state() == db::DsState::Edit;
    if (editing && pov_TypPol.startsWith(QLatin1Char('_')) && code != pov_TypPol)
        refuse(&kod, s("Daný typ položky nie je možné meniť !"), kWarning);
    if (code.startsWith(QLatin1Char('_')) && !(editing && code == pov_TypPol))
        refuse(&kod, s("Daný typ položky nie je možné pridať !"), kWarning);
    if (existsElsewhere(TypyPol, QStringLiteral("KOD"), {db::Value(code)}))
        refuse(&kod, s("Zadaný typ položky už existuje."), kInfo);
    if (d.fieldByName(QStringLiteral("DPH_HLAS")).isNull())
        d.fieldByName(QStringLiteral("DPH_HLAS")).setAsInteger(0);
    if (d.fieldByName(QStringLiteral("ROZPOCITAJ")).isNull())
        d.fieldByName(QStringLiteral("ROZPOCITAJ")).setAsBoolean(false);
}

void TDMSpol::SkupBalBeforePost(db::Dataset& d)
{
    // Located rather than filtered: the EANs are typed by the user and never become filter text.
    const QString sb = d.fieldByName(QStringLiteral("EAN_SB")).asString();
    const QString sbl = d.fieldByName(QStringLiteral("EAN_SBL")).asString();
    if (existsElsewhere(SkupBal, QStringLiteral("EAN_SB;EAN_SBL"), {db::Value(sb), db::Value(sbl)}))
        refuse(nullptr, s("Zadaný typ položky už existuje."), kInfo);
}

QString TDMSpol::VratNazovStatu(const QString& kodStatu, bool lenEU)
{
    // A private cursor: the window listing the states keeps its position and filter.
    db::Table t(&database_, Staty.tableName());
    t.open();
    if (!t.locate(QStringLiteral("KOD"), db::Value(kodStatu.trimmed())))
        return {};
    if (lenEU && !t.fieldByName(QStringLiteral("EU")).asBoolean())
        return {};
    return t.fieldByName(QStringLiteral("POPIS")).asString();
}

QString TDMSpol::VratTypEUSadzbyDPH(const QString& kodStatu, double sadzba)
{
    db::Table t(&database_, DPH_EU.tableName());
    t.open();
    const double rate = std::round(sadzba * 10000.0) / 10000.0;
    for (t.first(); !t.eof(); t.next()) {
        if (t.fieldByName(QStringLiteral("KOD_STATU")).asString() != kodStatu)
            continue;
        const double r = std::round(t.fieldByName(QStringLiteral("SADZBADPH")).asFloat() * 10000.0) / 10000.0;
        if (r == rate)
            return t.fieldByName(QStringLiteral("TYPSADZBY")).asString();
    }
    return {};
}

bool TDMSpol::TypPolJeRozpocitavany(const QString& typPol)
{
    db::Table t(&database_, TypyPol.tableName());
    t.open();
    if (!t.locate(QStringLiteral("KOD"), db::Value(typPol)))
        return false;
    return t.fieldByName(QStringLiteral("ROZPOCITAJ")).asBoolean();
}
