#include "ucteka/data/dm.h"

#include "ucteka/data/dmtablelist.h"
#include "ucteka/data/fiscaldevices.h"
#include "ucteka/data/passwordcodec.h"
#include "ucteka/data/userfld.h"

#include "ucteka/core/bdemetadataprovider.h"
#include "ucteka/core/dmspol.h"
#include "ucteka/core/docstore.h"
#include "ucteka/core/fsdocprovider.h"
#include "ucteka/core/programpaths.h"
#include "ucteka/core/proxysettings.h"

#include "common/datecfgitem.h"
#include "common/editmask.h"
#include "common/numberformat.h"
#include "db/dberror.h"
#include "db/filemodes.h"
#include "db/session.h"
#include "db/tablefiles.h"
#include "db/tablemaintenance.h"
#include "ui/iuserdialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace data {

namespace {

const QString kAliasBase = QStringLiteral("ZELKDATA");

// "ZELKDATA001" -> "ZELKDATA002", keeping the three digits.
QString nextAlias(const QString& name)
{
    const int n = name.mid(kAliasBase.size()).toInt();
    return kAliasBase + QString::number(n + 1).rightJustified(3, u'0');
}

}  // namespace

TDM::TDM(db::Session& session, core::ProgramPaths& paths, ui::IUserDialogs& dialogs,
         common::CountryVariant country, ::TDMSpol* spol)
    : Database(&session),
      FirLoc(QString(), QStringLiteral("FirLoc.DB")),
      numberSeries(Database, dialogs, [this] { return Validacia; },
                   [this] {
                       NumberSeries::Context c;
                       c.generPrefix = [this] {
                           return FirNast.active() && !FirNast.isEmpty()
                                      ? FirNast[QStringLiteral("GENF_PREF")].asString().trimmed()
                                      : QString();
                       };
                       return c;
                   }()),
      vat(Database, dialogs, Validacia, paths.DataFolderPath(core::ProgramPaths::Data00Datat)),
      currencies(Database, dialogs,
                 Currencies::Context{[this] { return Validacia; }, [this] { return UctovnyDatum; }, {},
                                     [this] { return nastPrgText("DEFMENA"); },
                                     [this] { return NastPrg.active() && !NastPrg.isEmpty() ? NastPrg[QStringLiteral("KONVKURZ")].asFloat() : 1.0; },
                                     [this] { return NastPrg.active() && !NastPrg.isEmpty() ? NastPrg[QStringLiteral("KURZDATOD")].asDate() : QDate(); }}),
      addresses(Database, dialogs, addressContext()),
      banks(Database, dialogs, bankContext()),
      jobs(Database, dialogs, Validacia, jobContext()),
      paymentCards(Database, dialogs, Validacia),
      priceGroups(Database, dialogs, Validacia, priceGroupContext()),
      firICDPH(Database, dialogs, firICDPHHooks()),
      eKasa(Database, EKasaReceipts::Context{[this](const QString& c) { return numberSeries.VratIncID(c); },
                                             [this] { return Aktual_Id_Uziv; }, [] { return QDate::currentDate(); }, {}}),
      customerDisplay([this] { return CustomerDisplay::Settings::fromConfig(cfg); }),
      saveOrCancel(dialogs, Validacia, ChangeWasSaved),
      tableRegistry(dialogs),
      session_(session),
      paths_(paths),
      dialogs_(dialogs),
      country_(country),
      spol_(spol)
{
    vat.settings.country = country_;
    vat.workingDate = [this] { return UctovnyDatum; };
    DMCreate();
}

QString TDM::nastPrgText(const char* field) const
{
    if (!NastPrg.active() || NastPrg.isEmpty())
        return {};
    return NastPrg[QString::fromLatin1(field)].asString().trimmed();
}

void TDM::takeFirmSettings()
{
    auto& vs = common::VatSettings::process();
    vs.country = country_;
    vs.defMena = nastPrgText("DEFMENA");
    vs.newMena = nastPrgText("NEWMENA");
    vs.oldMena = nastPrgText("OLDMENA");
    vs.konvKurz = NastPrg.isEmpty() ? 1.0 : NastPrg[QStringLiteral("KONVKURZ")].asFloat();
    if (!FirNast.isEmpty()) {
        auto i = [this](const char* f) { return int(FirNast[QString::fromLatin1(f)].asInteger()); };
        vs.zaokDph = i("ZAOKDPH");
        vs.spZaokDph = i("SPZAOKDPH");
        vs.koefDph = FirNast[QStringLiteral("KOEFDPH")].asBoolean();
        vs.sZaokCien = i("S_ZAOKCIEN");
        vs.spRozpust = i("SP_ROZPUST");
        vs.sadzbaDph1 = FirNast[QStringLiteral("SADZBADPH1")].asFloat();
        vs.sadzbaDph2 = FirNast[QStringLiteral("SADZBADPH2")].asFloat();
        vat.settings.platicDph = FirNast[QStringLiteral("PLATICDPH")].asBoolean();
        vat.settings.sadzbaDph1 = vs.sadzbaDph1;
        vat.settings.sadzbaDph2 = vs.sadzbaDph2;
    }
    vat.settings.defMena = vs.defMena;
    vat.settings.oldMena = nastPrgText("OLDMENA");
    vat.settings.konvKurz = vs.konvKurz;
}

TDM::~TDM() { DMDestroy(); }

void TDM::SetSlovakFormatSettings()
{
    auto& nf = common::NumberFormat::process();
    nf.thousandSeparator = u' ';
    nf.decimalSeparator = u',';
}

void TDM::DMCreate()
{
    Database.name = QStringLiteral("AA");
    Validacia = true;
    UserVal = false;
    RobiSaKopiaPolozky = false;
    AdresJeSledovanaZmena = true;
    RezimPenDe = RezimUcDe = RezimNepenOp = RezimPokl = 0;

    // The locale's short date format as the user set it; a computer without a locale of its
    // own (the "C" locale) gets the Slovak one.
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::Slovak, QLocale::Slovakia);
    // Blanks after the separators ("d. M. yyyy") do not fit the ten places of the date edits.
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat).remove(u' ');
    QChar sep = u'.';
    for (QChar c : shortFormat)
        if (!c.isLetter()) {
            sep = c;
            break;
        }
    dateFormats = DateFormatSettings::fromLocale(shortFormat, sep, dateFormats.TwoDigitYearFormat);
    common::EditMask::setDateEditMask(dateFormats.DateEditMask);
    common::TDateCfgItem::shortDateFormat() = dateFormats.ShortDateFormat;

    auto& vs = common::VatSettings::process();
    vs.country = country_;

    setupTables();

    SettingsTables::Context sc;
    sc.validacia = [this] { return Validacia; };
    sc.signedInUser = [this] { return Aktual_Id_Uziv; };
    sc.setSignedInUser = [this](int id) { Aktual_Id_Uziv = id; };
    sc.doubleEntry = [this] { return DoubleEntryMode; };
    sc.FirPrPr = &FirPrPr;
    settings = std::make_unique<SettingsTables>(Database, dialogs_, SettingsTables::Tables{FirNast, NastUziv, NastPrg, HBcfg},
                                                New_Id_Uziv, sc);

    const QString tdm = QStringLiteral("TDM");
    for (db::Table* t : {&FirNast, &Nastav, &NastPrg, &HBcfg, &NastCest, &NastUziv, &FirPrPr, &PravUziv, &tblGridKonf,
                         &tblFormKonf, &IdExtern, &TypDokl, &numberSeries.CislRad, &numberSeries.ID, &addresses.Adres,
                         &banks.Banky, &jobs.Zakazky, &paymentCards.PlKar, &priceGroups.CenSkup, &currencies.Meny,
                         &firICDPH.FirICDPH})
        tableRegistry.addTable(tdm, *t);
    // Files of the firm folder that belong to this module without a table of their own.
    for (const char* f : {"DOCFILE.DBF", "DOCSTORE.DBF", "USERFLD.DBF", "eventStore.dbxml"})
        TDMTableList::process().AddToList(QString::fromLatin1(f), this);
    TUserFld::setCacheDatabase(&Database);

    // The process's document store keeps its files in the firm folder and its rows in the
    // firm's DOCFILE/DOCSTORE tables; it is rooted in the folder when a firm opens.
    core::TDocStore* store = core::TDocStore::GetDocStoreInstance();
    store->setDataProvider(std::make_shared<core::TFSDocProvider>());
    store->setMetaDataProvider(std::make_shared<core::TBDEMetaDataProvider>(&Database));
}

Addresses::Context TDM::addressContext()
{
    Addresses::Context c;
    c.validacia = [this] { return Validacia; };
    c.userId = [this] { return Aktual_Id_Uziv; };
    c.workingDate = [this] { return UctovnyDatum; };
    c.rightsInForce = [this] { return cfg.rightsInForce(); };
    c.vratIncAktivnejCislRady = [this](const QString& a, int w, const QString& s) {
        return numberSeries.VratIncAktivnejCislRady(a, w, s);
    };
    c.vratIncID = [this](const QString& counter) { return numberSeries.VratIncID(counter); };
    c.adresJeSledovanaZmena = [this] { return AdresJeSledovanaZmena; };
    c.optionAD = [this] { return optionAD; };
    c.doubleEntry = [this] { return DoubleEntryMode; };
    c.cenSkup = [this]() -> db::Dataset* { return &priceGroups.CenSkup; };
    c.sharedCodebooks = [this]() -> db::Database* { return spol_ ? &spol_->database() : nullptr; };
    return c;
}

Banks::Context TDM::bankContext()
{
    Banks::Context c;
    c.validacia = [this] { return Validacia; };
    c.userVal = [this] { return UserVal; };
    auto firNastText = [this](const char* f) {
        return FirNast.active() && !FirNast.isEmpty() ? FirNast[QString::fromLatin1(f)].asString().trimmed() : QString();
    };
    c.firmAccount = [firNastText] { return firNastText("UCET"); };
    c.firmBankCode = [firNastText] { return firNastText("KODBANKY"); };
    c.nenormUct = [this] { return FirNast.active() && !FirNast.isEmpty() && FirNast[QStringLiteral("NENORM_UCT")].asBoolean(); };
    c.homeCurrency = [this] { return nastPrgText("DEFMENA"); };
    c.doubleEntry = [this] { return DoubleEntryMode; };
    c.singleEntry = [this] { return SingleEntryMode; };
    return c;
}

Jobs::Context TDM::jobContext()
{
    Jobs::Context c;
    c.workingDate = [this] { return UctovnyDatum; };
    c.nextNumber = [this](const QString& a, int w, const QString& s) { return numberSeries.VratIncAktivnejCislRady(a, w, s); };
    c.giveBackNumber = [this](const QString& a, const QString& n, const QString& s) {
        return numberSeries.DecCislRady(a, n, s);
    };
    c.lockFirm = [this] { return FirLoc.isOpen() && FirLoc.tryLock(db::LockKind::Write); };
    c.unlockFirm = [this] {
        if (FirLoc.isOpen())
            FirLoc.tryUnlock(db::LockKind::Write);
    };
    c.addressesHaveRows = [this] { return addresses.Adres.active() && !addresses.Adres.isEmpty(); };
    return c;
}

PriceGroups::Context TDM::priceGroupContext()
{
    PriceGroups::Context c;
    c.workingDate = [this] { return UctovnyDatum; };
    return c;
}

FirmVatRegistrations::Hooks TDM::firICDPHHooks()
{
    FirmVatRegistrations::Hooks h;
    h.homeCurrency = [this] { return nastPrgText("DEFMENA"); };
    h.currencyKnown = [this](const QString& code) {
        return currencies.Meny.active()
               && currencies.Meny.locate(QStringLiteral("KOD"), db::Value(code));
    };
    h.stateKnown = [this](const QString& code) {
        return !spol_ || !spol_->Staty.active() || spol_->Staty.locate(QStringLiteral("KOD"), db::Value(code));
    };
    return h;
}

void TDM::registerProxySettings()
{
    // Web callers (rates, registers, updates) read the proxy of the open firm at each call,
    // so a change on the settings page holds from the next download on.
    core::SetProxyConfigSource([this] {
        core::ProxyConfig proxy;
        if (cfg.cfgProxyType) proxy.cfgProxyType = cfg.cfgProxyType->Value();
        if (cfg.cfgProxyAddress) proxy.cfgProxyAddress = cfg.cfgProxyAddress->Value().trimmed();
        if (cfg.cfgProxyPort) proxy.cfgProxyPort = cfg.cfgProxyPort->Value();
        if (cfg.cfgProxyOverenie) proxy.cfgProxyOverenie = cfg.cfgProxyOverenie->Value();
        if (cfg.cfgProxyMeno) proxy.cfgProxyMeno = cfg.cfgProxyMeno->Value();
        if (cfg.cfgProxyHeslo) proxy.cfgProxyHeslo = cfg.cfgProxyHeslo->Value();
        return proxy;
    });
}

void TDM::DMDestroy()
{
    core::SetProxyConfigSource({});
    try {
        // The store's rows provider reads through this module's connection.
        core::TDocStore::GetDocStoreInstance()->setMetaDataProvider(nullptr);
        customerDisplay.close();
        FirLoc.close();   // gives up the firm lock
        Database.close();
        if (!AktAlias.isEmpty() && session_.isAlias(AktAlias))
            session_.deleteAlias(AktAlias);
        // The note beside a private folder names its user; it goes with the folder.
        const QString priv = session_.privateDir();
        if (!priv.isEmpty() && QDir(priv) != QDir(paths_.programFolder())) {
            QString base = priv;
            while (base.endsWith(u'/') || base.endsWith(u'\\'))
                base.chop(1);
            if (QDir().rmdir(base))
                QFile::remove(base + QStringLiteral(".txt"));
        }
    } catch (const std::exception&) {
        // The run ends; nothing can be reported any more.
    }
}

void TDM::setupTables()
{
    struct TableSetup {
        db::Table* table;
        const char* file;
        const char* tag;
    };
    const TableSetup specs[] = {
        {&Ver, "VER.DBF", nullptr},          {&FirNast, "FIRNAST.DBF", nullptr},
        {&Nastav, "Nastav.dbf", nullptr},    {&NastPrg, "NastPrg.dbf", nullptr},
        {&HBcfg, "HBcfg.DBF", nullptr},      {&NastCest, "NASTCEST.dbf", nullptr},
        {&NastUziv, "NastUziv.DBF", "ID_UZIV"}, {&FirPrPr, "Firprpr.DBF", nullptr},
        {&PravUziv, "PravUziv.dbf", "TYPPRAVO"}, {&tblGridKonf, "NastGrid.DBF", nullptr},
        {&tblFormKonf, "NastForm.DBF", nullptr}, {&IdExtern, "IDEXTERNE.DBF", nullptr},
        {&TypDokl, "TypDokl.dbf", nullptr},
    };
    for (const auto& s : specs) {
        s.table->setDatabase(&Database);
        s.table->setTableName(QString::fromLatin1(s.file));
        if (s.tag)
            s.table->setIndexName(QString::fromLatin1(s.tag));
    }
    // The rights template is shared by all firms.
    PravaVzor.setDatabase(&Database);
    PravaVzor.setTableName(QDir(paths_.DataFolderPath(core::ProgramPaths::Data00Datat)).filePath(QStringLiteral("Prava.dbf")));
    PravaVzor.setIndexName(QStringLiteral("UROVENAG"));
    PravaVzor.setReadOnly(true);
    TlacQ.setDatabase(&Database);
    QueryPom.setDatabase(&Database);

    wireFirNastEvents(FirNast);
    wireFirNastEvents(Nastav);
    wireFirPrPrEvents();
}

QString TDM::firmFolder(int firmNumber) const { return paths_.DataFolderPath(firmNumber); }

// --- session alias ----------------------------------------------------------------------------

void TDM::VytvorAlias()
{
    const int firm = currentFirmNumber ? currentFirmNumber() : 0;
    const QString folder = firmFolder(firm);
    QString name = kAliasBase + QStringLiteral("001");
    for (int attempt = 1;; ++attempt) {
        while (session_.isAlias(name) && name < kAliasBase + QStringLiteral("999"))
            name = nextAlias(name);
        try {
            if (session_.isAlias(name))
                throw db::DbError(db::ErrorCode::InvalidOperation,
                                  QStringLiteral("Alias %1 už existuje.").arg(name));
            session_.addAlias(name, folder);
            break;
        } catch (const db::DbError&) {
            if (attempt >= 10)
                throw;
        }
    }
    AktAlias = name;
    AktFirma = firm;
    paths_.setCurrentFirm(AktFirma);
}

void TDM::ZmenAlias(bool bPom)
{
    const int firm = currentFirmNumber ? currentFirmNumber() : 0;
    const QString folder = bPom ? firmFolder(firm)
                                : paths_.programFolder() + QStringLiteral("DAT_") + core::ProgramPaths::fourDigits(firm) + u'/';
    session_.modifyAlias(AktAlias, folder);
    AktFirma = firm;
    paths_.setCurrentFirm(AktFirma);
}

void TDM::PripojAlias()
{
    if (hooks.closeSklady)
        hooks.closeSklady();
    Database.close();
    Database.setAliasName(AktAlias);
    Database.open();
}

// --- accounting mode ---------------------------------------------------------------------------

void TDM::setAccountingMode(bool singleEntry, bool alwaysRebuild)
{
    const bool changed = SingleEntryMode != singleEntry || DoubleEntryMode == singleEntry;
    SingleEntryMode = singleEntry;
    DoubleEntryMode = !singleEntry;
    if ((changed || alwaysRebuild) && hooks.NastavTypProgramu)
        hooks.NastavTypProgramu();
}

// --- standing tables ----------------------------------------------------------------------------

FirmCfgDefaults TDM::cfgDefaults() const
{
    FirmCfgDefaults d;
    d.czech = isCzech();
    d.dataFolder = Database.folder();
    auto copy = [](const db::Table& t, QHash<QString, QVariant>& into) {
        if (!t.active() || t.isEmpty())
            return;
        for (int i = 0; i < t.fieldCount(); ++i) {
            const db::Field& f = t.field(i);
            const db::Value v = f.value();
            QVariant q;
            switch (v.type()) {
            case db::Value::Type::Bool: q = v.toBool(); break;
            case db::Value::Type::Int: q = v.toInt(); break;
            case db::Value::Type::Double: q = v.toDouble(); break;
            case db::Value::Type::Date: q = v.toDate(); break;
            case db::Value::Type::String: q = v.toString(); break;
            default: break;
            }
            into.insert(f.fieldName(), q);
        }
    };
    copy(FirNast, d.firNast);
    copy(FirPrPr, d.firPrPr);
    d.budgetOrganisation = d.firNast.value(QStringLiteral("ROZPOCT")).toBool();
    return d;
}

bool TDM::OtvorNezatvaracieDbf()
{
    try {
        openStandingTables();
        return true;
    } catch (const db::DbError& e) {
        if (e.code() == db::ErrorCode::MissingIndex)
            dialogs_.MsgError(QStringLiteral("Chýba indexový súbor! Spustite opravu indexov."));
        else
            dialogs_.MsgError(e.message());
        return false;
    }
}

void TDM::openStandingTables()
{
    // 1. shared item types and VAT rates
    if (spol_) {
        spol_->TypyPol.open();
        if (!isCzech())
            spol_->tKodyCS.open();
    }

    // 2. program settings of the firm
    paths_.setCurrentUserId(Aktual_Id_Uziv);
    NastPrg.open();
    common::VatSettings::process().defMena = nastPrgText("DEFMENA");

    // 3. accounting mode
    const QString typ = NastPrg[QStringLiteral("UCTO_TYP")].asString().trimmed().toUpper();
    if (DoubleEntryMode && !SingleEntryMode && typ == u"J") {
        setAccountingMode(true, true);
    } else if (SingleEntryMode && !DoubleEntryMode && typ == u"P") {
        setAccountingMode(false, true);
    } else if (SingleEntryMode && DoubleEntryMode) {
        // First firm of the run: the journal the folder holds decides.
        const bool doubleEntry = !db::TableFiles::filesOf(Database.folder(), QStringLiteral("UcDe.DBF")).isEmpty();
        setAccountingMode(!doubleEntry, true);
        const QString letter = doubleEntry ? QStringLiteral("P") : QStringLiteral("J");
        if (typ != letter && (typ.isEmpty() || typ == u"J" || typ == u"P")) {
            NastPrg.edit();
            NastPrg[QStringLiteral("UCTO_TYP")].setAsString(letter);
            NastPrg.post();
        }
    }
    if (syncFirmyUctoTyp)
        syncFirmyUctoTyp(NastPrg[QStringLiteral("UCTO_TYP")].asString().trimmed());

    // 4. settings, users, rights, layouts; the configuration items
    FirNast.open();
    FirPrPr.open();
    NastUziv.open();
    tblGridKonf.open();
    tblFormKonf.open();
    PravUziv.open();
    PravaVzor.open();
    cfg.InitNastCfg(Database, Aktual_Id_Uziv, cfgDefaults());
    registerProxySettings();

    // 5. ids; the logged-in user's row
    numberSeries.open();
    NastUziv.findKey({db::Value(qint64(Aktual_Id_Uziv))});

    // 6.-8. document kinds and the agendas' types
    if (hooks.openInvoicingTypes)
        hooks.openInvoicingTypes();
    TypDokl.open();
    if (hooks.openJournal)
        hooks.openJournal(SingleEntryMode);
    if (hooks.openReceivableTypes)
        hooks.openReceivableTypes();

    // 9.-10. rates, currencies and the firm-wide code lists
    takeFirmSettings();
    vat.open();
    currencies.open();
    AktInfoKurzEUR = currencies.VratInfoKurzKoefEURA(UctovnyDatum.toString(QStringLiteral("dd.MM.yyyy")));
    NastCest.open();
    HBcfg.open();
    IdExtern.open();
    openFirmAreas();

    // 11.-15. the agendas' standing tables and the firm's devices
    if (hooks.openInvoicingStanding)
        hooks.openInvoicingStanding(cfg.cfgIndexStalePl ? int(cfg.cfgIndexStalePl->Value()) : 2);
    if (hooks.openStock)
        hooks.openStock();
    if (hooks.openLogbook)
        hooks.openLogbook();
    if (isCzech())
        db::FileModes::makePath(paths_.DataFolderPath(core::ProgramPaths::CurrentFirmEet));
    if (!isCzech())
        eKasa.open();
    if (hooks.openFirmDevices)
        hooks.openFirmDevices();

    if (auto provider = core::TDocStore::GetDocStoreInstance()->DataProvider())
        provider->SetRoot(Database.folder());

    // 16. a period that does not end on 31 December
    const QDate end = FirNast[QStringLiteral("UCT_OBD_2")].asDate();
    jeHospRok = !(end.isValid() && end.month() == 12 && end.day() == 31);
}

void TDM::ZatvorVsetkyDbf()
{
    if (cfg.FirmUserCfg())
        cfg.FirmUserCfg()->SaveCachedChanges();
    if (hooks.closeSklady)
        hooks.closeSklady();
    if (hooks.closeDevices)
        hooks.closeDevices();
    eKasa.close();
    numberSeries.close();
    vat.close();
    currencies.close();
    closeFirmAreas();
    PravaVzor.close();
    Database.closeDatasets();
    // The next firm sets its fiscal device up again.
    FiscalModuleInitialised = false;
}

// --- field upgrade ------------------------------------------------------------------------------

int TDM::FieldExistPridaj(const QString& CestaDBF, const QString& CestaOrig, const QString& TableMeno,
                          const QString& FieldMeno, int FieldVelkost, bool AjPridat)
{
    bool exists = false;
    {
        db::Table t;
        t.setTableName(QDir(CestaDBF).filePath(TableMeno));
        t.setReadOnly(true);
        t.open();
        if (const db::Field* f = t.findField(FieldMeno))
            exists = FieldVelkost == 0 || f->dataSize() == FieldVelkost;
        t.close();
    }
    if (exists || !AjPridat)
        return 1;
    db::TableMaintenance::rebuildFromTemplate(QDir(CestaDBF).filePath(TableMeno), QDir(CestaOrig).filePath(TableMeno));
    return 2;
}

void TDM::ChangeLangDriver(db::Database& ADatabase, const QString& ATableName, const QString& ALangDriverName)
{
    if (ATableName.isEmpty() || ALangDriverName.isEmpty())
        throw db::DbError(db::ErrorCode::InvalidOperation, QStringLiteral("Unknown TableName or LangDriverName"));
    const QString ext = QFileInfo(ATableName).suffix().toUpper();
    if (ext != u"DBF" && ext != u"DB")
        throw db::DbError(db::ErrorCode::InvalidOperation, QStringLiteral("Unknown table type"));
    if (ext == u"DB")
        return;   // lock tables hold no texts
    // The drivers the engine writes: cp852 ("dBASE CSY cp852") and cp1250 (Windows).
    const quint8 driver = ALangDriverName.contains(QLatin1String("852")) ? 0x87 : 0xC8;
    db::TableFiles::setLanguageDriver(ADatabase.tablePath(ATableName), driver);
}

// --- firm lock and crash marker ----------------------------------------------------------------

bool TDM::TestAndCreateCrashFile()
{
    const int firm = currentFirmNumber ? currentFirmNumber() : AktFirma;
    const QString folder = firmFolder(firm);
    db::LockTable lock(folder, QStringLiteral("FirLoc.DB"));
    try {
        lock.open();
        if (!lock.tryLock(db::LockKind::Write))
            return false;
        const QString path = QDir(folder).filePath(QString::fromLatin1(CrashFileName));
        const bool existed = QFileInfo::exists(path);
        QFile f(path);
        const bool made = f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        lock.close();
        return made && existed;
    } catch (const std::exception&) {
        return false;
    }
}

void TDM::DeleteCrashFile()
{
    const QString folder = firmFolder(AktFirma);
    db::LockTable lock(folder, QStringLiteral("FirLoc.DB"));
    try {
        lock.open();
        if (lock.tryLock(db::LockKind::Write))
            QFile::remove(QDir(folder).filePath(QString::fromLatin1(CrashFileName)));
        lock.close();
    } catch (const std::exception&) {
    }
}

// --- passwords and rights values --------------------------------------------------------------------

QString TDM::KodHeslo(const QString& Heslo) { return PasswordCodec::KodHeslo(Heslo); }
QString TDM::DeKodHeslo(const QString& Heslo) { return PasswordCodec::DeKodHeslo(Heslo); }

void TDM::SetFilterPravUziv(int Id)
{
    PravUziv.setFilter(QStringLiteral("ID_UZIV ='%1' ").arg(Id));
    PravUziv.setFiltered(true);
}

}  // namespace data
