#include "pomocneknihysettingspage.h"

#include "actionlistbox.h"
#include "auxpagetools.h"
#include "cfgcontrolbindings.h"
#include "dbcodecombo.h"

#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"

#include "common/rounding.h"
#include "db/field.h"
#include "ui/cfgbinders.h"
#include "ui/dbcheckbox.h"
#include "ui/dbedit.h"
#include "ui/iuserdialogs.h"
#include "ui/pickerfield.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>

namespace shell {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Codes of the "&Zoznamy" items; the settings window uses the same code for a codebook in
// every list.
enum ZoznamKod {
    kPolFak = 18, kStrediska = 21, kTypyStredisk = 22, kTypyPolozek = 24, kOdpisy = 26, kUserFldOP = 37,
    kUserFldOV = 38, kMajTyp = 42, kMiesta = 43, kSpNadob = 44, kSpVyrad = 45
};

// The document number fields of the agendas whose tables are not declared yet.
constexpr int kDefaultNumberWidth = 10;

// Kind of the VAT-type chooser: supplies received without additional deduction.
constexpr int kVatKindReceivedNoDeduction = 4;

QGroupBox* group(const QString& title, QWidget* parent)
{
    auto* g = new QGroupBox(title, parent);
    return g;
}

}  // namespace

PomocneKnihySettingsPage::Hooks& PomocneKnihySettingsPage::hooks()
{
    static Hooks h;
    return h;
}

QString PomocneKnihySettingsPage::NewScannerSyncId()
{
    return QStringLiteral("MF_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString PomocneKnihySettingsPage::caption() const
{
    return s("Pomocné knihy");
}

PomocneKnihySettingsPage::PomocneKnihySettingsPage(SettingsContext& context, QWidget* parent)
    : SettingsPage(context, parent)
{
    setObjectName(QStringLiteral("pPomocneKnihy"));
    auto* grid = new QGridLayout(this);

    // Left column: the lists.
    auto* left = new QVBoxLayout;
    lbZoznamy_ = ActionListBox::addLabelled(left, s("&Zoznamy"), QStringLiteral("lbZoznamy"), this);
    lbCisRady_ = ActionListBox::addLabelled(left, s("Číselné &rady"), QStringLiteral("lbCisRady"), this);
    grid->addLayout(left, 0, 0, 5, 1);

    // Orders.
    auto* gCeny = group(s("Ceny v položkách objednávok"), this);
    gCeny->setObjectName(QStringLiteral("gbObjednavky"));
    auto* fCeny = new QFormLayout(gCeny);
    fCeny->addRow(AuxPageTools::check(QStringLiteral("chCenySDPH"), s("Zadávanie čiastok s &DPH"), ctx.FirNast,
                                      QStringLiteral("CENYSDPH"), gCeny));
    auto* cbPocDes = new DbCodeCombo(gCeny);
    cbPocDes->setObjectName(QStringLiteral("cbPolPocDes"));
    for (int n = 2; n <= 6; ++n)
        cbPocDes->addCode(QString::number(n), n);
    cbPocDes->setDataSource(ctx.FirNast);
    cbPocDes->setDataField(QStringLiteral("POLPOCDES"));
    fCeny->addRow(s("Počet desatinných miest"), cbPocDes);

    auto* gPrenos = group(s("Prenos čísla Obj. do faktúr"), this);
    gPrenos->setObjectName(QStringLiteral("gbPrenosObj"));
    auto* fPrenos = new QFormLayout(gPrenos);
    cbCisOP_ = new DbCodeCombo(gPrenos);
    cbCisOP_->setObjectName(QStringLiteral("cbCisOP"));
    cbCisOP_->setDataSource(ctx.NastUziv);
    cbCisOP_->setDataField(QStringLiteral("CISOP"));
    fPrenos->addRow(s("Prijaté objednávky"), cbCisOP_);
    fPrenos->addRow(s("Vydané objednávky"),
                    AuxPageTools::positions(QStringLiteral("cbCisOV"), ctx.NastUziv, QStringLiteral("CISOV"),
                                            {s("Neprenášať"), s("Prenášať"), s("Prenášať aj dátum")}, gPrenos));

    auto* gObj = new QWidget(this);
    auto* fObj = new QFormLayout(gObj);
    fObj->setContentsMargins(0, 0, 0, 0);
    fObj->addRow(s("Sk.pohyb pri prenose Obj. do Faktúr"),
                 AuxPageTools::positions(QStringLiteral("cbAutoVydaj"), ctx.NastSklad, QStringLiteral("AUTOVYDAJ"),
                                         {s("položiť otázku"), s("automaticky"), s("nerobiť skladový pohyb")}, gObj));
    fObj->addRow(s("Rezervácia MJ na skladovej karte"),
                 AuxPageTools::positions(QStringLiteral("cbRezObj"), ctx.NastSklad, QStringLiteral("REZ_OBJ"),
                                         {s("položiť otázku"), s("rezervovať"), s("nerezervovať")}, gObj));
    fObj->addRow(s("Pri prenose Obj. prenášať zľavu"),
                 AuxPageTools::positions(QStringLiteral("cbPrenZlav"), ctx.FirNast, QStringLiteral("PRENZLAV"),
                                         {s("pôvodná zľava z objednávky"), s("aktuálna zľava")}, gObj));
    cbObjVybav_ = new QComboBox(gObj);
    cbObjVybav_->setObjectName(QStringLiteral("cbObjSkPohVybav"));
    cbObjVybav_->addItems({s("iba pri vytváraní faktúry"), s("už pri vytváraní pohybu v sklade")});
    fObj->addRow(s("Označiť objednávku za vybavenú"), cbObjVybav_);

    auto* gStav = group(s("Stav skladovej karty za obdobie"), this);
    gStav->setObjectName(QStringLiteral("gbStavKarty"));
    auto* fStav = new QFormLayout(gStav);
    for (const auto& [name, fieldName, label] :
         {std::tuple{"edStavOd", "STAV_OD", "Od"}, std::tuple{"edStavDo", "STAV_DO", "Do"}}) {
        ui::DbEdit* e = AuxPageTools::edit(QString::fromLatin1(name), ctx.FirNast, QString::fromLatin1(fieldName), gStav);
        e->setToolTip(s("Informácia o stave karty pri vytváraní objednávky"));
        // An edit emptied of its digits clears the date rather than keeping the old one.
        connect(e, &QLineEdit::editingFinished, e, [e] {
            static const QRegularExpression digit(QStringLiteral("\\d"));
            db::Field* f = e->field();
            if (!f || e->text().contains(digit) || f->isNull())
                return;
            if (e->link().edit())
                f->clear();
        });
        fStav->addRow(QString::fromLatin1(label), e);
    }

    // Cash book.
    auto* gRoz = group(s("Rozdelenie čiastky v knihe pokladne"), this);
    gRoz->setObjectName(QStringLiteral("gbKnihaPokladne"));
    auto* vRoz = new QVBoxLayout(gRoz);
    cbCiastRoz_ = new DbCodeCombo(gRoz);
    cbCiastRoz_->setObjectName(QStringLiteral("cbPkCiastRoz"));
    vRoz->addWidget(cbCiastRoz_);
    auto* gDokl = group(s("Pridanie dokladu v knihe pokladne"), this);
    auto* vDokl = new QVBoxLayout(gDokl);
    chDoklKnPokl_ = new QCheckBox(s("- automaticky vyplniť doklad"), gDokl);
    chDoklKnPokl_->setObjectName(QStringLiteral("chDoklKnPokl"));
    chDoklKnPokl_->setToolTip(s("podľa číselného radu"));
    vDokl->addWidget(chDoklKnPokl_);
    vRoz->addWidget(gDokl);
    gbPenDeText_ = group(s("Zaúčtovanie do peňažného denníka"), this);
    gbPenDeText_->setObjectName(QStringLiteral("gbPenDeText"));
    auto* vPd = new QVBoxLayout(gbPenDeText_);
    chKnPoklTxtPD_ = new QCheckBox(s("- preniesť text z pokl.dokladu"), gbPenDeText_);
    chKnPoklTxtPD_->setObjectName(QStringLiteral("chKnPoklTxtPD"));
    vPd->addWidget(chKnPoklTxtPD_);
    vRoz->addWidget(gbPenDeText_);

    // Receipt scanning of eKasa receipts.
    gbScan_ = group(s("Skenovanie dokladov ( eKasa )"), this);
    gbScan_->setObjectName(QStringLiteral("gbScan"));
    auto* gScan = new QGridLayout(gbScan_);
    chScan_ = new QCheckBox(s("Používať skenovanie dokladov"), gbScan_);
    chScan_->setObjectName(QStringLiteral("chBlocekScan"));
    gScan->addWidget(chScan_, 0, 0, 1, 2);
    imgQr_ = new QLabel(gbScan_);
    imgQr_->setObjectName(QStringLiteral("imgQr"));
    imgQr_->setFixedSize(82, 82);
    imgQr_->installEventFilter(this);
    gScan->addWidget(imgQr_, 1, 0, 3, 1);
    btnQr_ = new QPushButton(s("Generovať QR kód pre synchronizáciu zo smartfónom"), gbScan_);
    btnQr_->setObjectName(QStringLiteral("btnGenerujQr"));
    gScan->addWidget(btnQr_, 1, 1);
    chScanAdr_ = new QCheckBox(s(" Automatické pridávanie adresy"), gbScan_);
    chScanAdr_->setObjectName(QStringLiteral("chBlocekScanAdr"));
    gScan->addWidget(chScanAdr_, 2, 1);
    edTypDph_ = new QLineEdit(gbScan_);
    edTypDph_->setObjectName(QStringLiteral("edTypDphScan"));
    edTypDph_->setMaxLength(3);
    edTypDph_->setReadOnly(true);
    pkTypDph_ = new ui::PickerField(edTypDph_, gbScan_);
    pkTypDph_->onPick = [this] {
        TypDphScanPick();
        return true;
    };
    auto* fTyp = new QFormLayout;
    fTyp->addRow(s("Typ DPH scan. dokladov"), pkTypDph_);
    gScan->addLayout(fTyp, 3, 1);

    grid->addWidget(gCeny, 0, 1);
    grid->addWidget(gPrenos, 1, 1);
    grid->addWidget(gObj, 2, 1);
    grid->addWidget(gStav, 3, 1);
    grid->addWidget(gRoz, 0, 2, 2, 1);
    grid->addWidget(gbScan_, 2, 2, 2, 1);
    // The groups keep their own height; what is left over goes below them.
    grid->setRowStretch(4, 1);

    connect(chScan_, &QCheckBox::clicked, this, [this] { BlocekScanClick(); });
    connect(chScanAdr_, &QCheckBox::clicked, this, [this] { BlocekScanClick(); });
    connect(btnQr_, &QPushButton::clicked, this, [this] { GenerujQrClick(); });
}

void PomocneKnihySettingsPage::createStep()
{
    const bool single = AuxPageTools::singleEntry(ctx);
    lbZoznamy_->clearActions();
    const std::pair<const char*, int> items[] = {
        {"Preddef. položky faktúr a objednávok", kPolFak}, {"Strediská", kStrediska},
        {"Typy stredísk", kTypyStredisk}, {"Typy položiek", kTypyPolozek}, {"Odpisové sadzby HNDM", kOdpisy},
        {"Typy majetku", kMajTyp}, {"Umiestnenie majetku", kMiesta}, {"Spôsob nadobudnutia", kSpNadob},
        {"Spôsob vyradenia", kSpVyrad}, {"Užív. polia položiek OP", kUserFldOP},
        {"Užív. polia položiek OV", kUserFldOV}};
    for (const auto& [text, code] : items) {
        const int c = code;
        lbZoznamy_->addAction(s(text), [this, c] { ZoznamyDblClick(c); });
    }
    buildSeries();
    fillCiastRoz();
    gbScan_->setVisible(!AuxPageTools::czech(ctx));
    gbPenDeText_->setVisible(single);
}

void PomocneKnihySettingsPage::buildSeries()
{
    const bool single = AuxPageTools::singleEntry(ctx);
    const int jobWidth = AuxPageTools::declaredWidth(ctx, QStringLiteral("Zakazka.DBF"), QStringLiteral("CISLO"),
                                                     kDefaultNumberWidth);
    struct Series {
        const char* text;
        QString agenda;
        int width;
    };
    const Series series[] = {
        {"Zákazky", QStringLiteral("ZK"), jobWidth},
        {"Objednávky prijaté", QStringLiteral("OP"), kDefaultNumberWidth},
        {"Objednávky vydané", QStringLiteral("OV"), kDefaultNumberWidth},
        {"Pokladničné doklady - príjmové", single ? QStringLiteral("PDPP") : QStringLiteral("UDPP"), kDefaultNumberWidth},
        {"Pokladničné doklady - výdavkové", single ? QStringLiteral("PDPV") : QStringLiteral("UDPV"), kDefaultNumberWidth},
        {"Interné doklady", single ? QStringLiteral("PDI") : QStringLiteral("UDI"), kDefaultNumberWidth},
        {"Majetok - evidenčné čislo", QStringLiteral("MV"), kDefaultNumberWidth},
        {"Drobný majetok - evidenčné čislo", QStringLiteral("MD"), kDefaultNumberWidth}};
    lbCisRady_->clearActions();
    for (const Series& r : series) {
        const QString agenda = r.agenda;
        const int width = r.width;
        lbCisRady_->addAction(s(r.text), [this, agenda, width] {
            if (ctx.ShowCisRady)
                ctx.ShowCisRady(agenda, width, QString());
        });
        lbCisRady_->item(lbCisRady_->count() - 1)->setData(Qt::UserRole, agenda);
    }
}

void PomocneKnihySettingsPage::fillCiastRoz()
{
    auto rate = [this](const char* name) {
        const db::Field* f = AuxPageTools::field(ctx.FirNast, QString::fromLatin1(name));
        return f ? f->asFloat() : 0.0;
    };
    auto text = [](double r) {
        return s("základ a DPH %1%").arg(QString::number(r, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')));
    };
    cbCiastRoz_->setDataSource(nullptr);
    cbCiastRoz_->clearCodes();
    cbCiastRoz_->addCode(s("oslobodené"), 0);
    const double reduced = rate("SADZBADPH1");
    if (reduced > 0)
        cbCiastRoz_->addCode(text(reduced), 1);
    cbCiastRoz_->addCode(text(rate("SADZBADPH2")), 2);
    cbCiastRoz_->addCode(s("mimo DPH"), 3);
    cbCiastRoz_->setDataSource(ctx.FirNast);
    cbCiastRoz_->setDataField(QStringLiteral("PKCIASTROZ"));
}

void PomocneKnihySettingsPage::showStep()
{
    // The received-order choices are added on show, in this order; the value is the position.
    cbCisOP_->setPositions({s("Neprenášať"), s("Prenášať"), s("Prenášať aj orig. číslo"), s("Prenášať aj dátum"),
                            s("Prenášať aj orig. číslo a dátum")});
    cbObjVybav_->setEnabled(AuxPageTools::administrator(ctx));
}

CfgControlBindings PomocneKnihySettingsPage::cfgBindings()
{
    data::FirmConfigItems& c = ctx.dm->cfg;
    CfgControlBindings b;
    b.comboIndex(c.cfgObjSkPohVybav, cbObjVybav_)
        .check(c.cfgNastDoklKnPokl, chDoklKnPokl_)
        .check(c.cfgNastKnPoklTextDoPenDe, chKnPoklTxtPD_);
    return b;
}

void PomocneKnihySettingsPage::loadItems()
{
    if (!ctx.dm)
        return;
    data::FirmConfigItems& c = ctx.dm->cfg;
    cfgBindings().load();
    if (c.cfgNastBlocekScanTypDPH)
        edTypDph_->setText(QString::number(c.cfgNastBlocekScanTypDPH->Value()));
    if (AuxPageTools::czech(ctx))
        return;
    if (c.cfgNastBlocekScan)
        ui::SetCheckBox(*c.cfgNastBlocekScan, chScan_, false);
    if (c.cfgNastBlocekScanAdr)
        ui::SetCheckBox(*c.cfgNastBlocekScanAdr, chScanAdr_, false);
    // The scanning handler runs once during the load, as a click would.
    BlocekScanClick();
}

void PomocneKnihySettingsPage::storeItems()
{
    if (!ctx.dm)
        return;
    data::FirmConfigItems& c = ctx.dm->cfg;
    cfgBindings().store();
    bool ok = false;
    const int typ = edTypDph_->text().trimmed().toInt(&ok);
    if (c.cfgNastBlocekScanTypDPH && ok)
        c.cfgNastBlocekScanTypDPH->setValue(typ);
    if (AuxPageTools::czech(ctx))
        return;
    if (c.cfgNastBlocekScan)
        ui::GetCheckBox(*c.cfgNastBlocekScan, chScan_);
    if (c.cfgNastBlocekScanAdr)
        ui::GetCheckBox(*c.cfgNastBlocekScanAdr, chScanAdr_);
}

void PomocneKnihySettingsPage::enterPage()
{
    gbPenDeText_->setVisible(AuxPageTools::singleEntry(ctx));
}

void PomocneKnihySettingsPage::ZoznamyDblClick(int code)
{
    switch (code) {
    case kPolFak:
        AuxPageTools::openCodebook(ctx, QStringLiteral("TCPolFakForm"), false);
        break;
    case kStrediska:
        AuxPageTools::openCodebook(ctx, QStringLiteral("TCStredisForm"), true);
        break;
    case kTypyStredisk:
        AuxPageTools::openCodebook(ctx, QStringLiteral("TCStrTypForm"), true);
        break;
    case kTypyPolozek:
        AuxPageTools::openCodebook(ctx, QStringLiteral("TCTypyPolForm"), true);
        break;
    case kOdpisy:
        AuxPageTools::openCodebook(ctx, QStringLiteral("TCOdpisyForm"), true);
        break;
    case kMajTyp:
        AuxPageTools::openCodebook(ctx, QStringLiteral("TCMajTypForm"), true);
        break;
    case kMiesta:
        // The window takes the cost centre that is current in the cost-centre table.
        AuxPageTools::openCodebook(ctx, QStringLiteral("TCMiestaForm"), true);
        break;
    case kSpNadob:
        AuxPageTools::openCodebook(ctx, QStringLiteral("TCSpNadobForm"), true);
        break;
    case kSpVyrad:
        AuxPageTools::openCodebook(ctx, QStringLiteral("TCSpVyradForm"), true);
        break;
    case kUserFldOP:
    case kUserFldOV: {
        QVariantMap args{{QStringLiteral("ds"), code == kUserFldOP ? QStringLiteral("dssOPPol")
                                                                    : QStringLiteral("dssOVPol")}};
        if (ctx.dialogs)
            FormRegistry::instance().showModal(QStringLiteral("TfrmVolitelnePolia"), *ctx.dialogs, args);
        break;
    }
    default:
        break;
    }
}

void PomocneKnihySettingsPage::BlocekScanClick()
{
    if (AuxPageTools::czech(ctx) || !ctx.dm)
        return;
    common::TStringCfgItem* sync = ctx.dm->cfg.cfgNastBlocekScanSync;
    const bool on = chScan_->isChecked();
    btnQr_->setEnabled(on);
    if (on) {
        QString id = sync ? sync->Value().trimmed() : QString();
        if (id.isEmpty()) {
            id = NewScannerSyncId();
            if (sync)
                sync->setValue(id);
        }
        showPairing(id);
    } else {
        // Switching scanning off forgets the pairing, so the next switch-on pairs anew.
        if (sync)
            sync->setValue(QString());
        showPairing(QString());
    }
    imgQr_->setEnabled(on);
    imgQr_->setToolTip(on ? s("Dvojklikom otvoríte stránku synchronizácie") : QString());
    chScanAdr_->setEnabled(on);
    const db::Field* payer = AuxPageTools::field(ctx.FirNast, QStringLiteral("PLATICDPH"));
    pkTypDph_->setEnabled(on && payer && payer->asBoolean());
}

void PomocneKnihySettingsPage::GenerujQrClick()
{
    if (!ctx.dm || !ctx.dm->cfg.cfgNastBlocekScanSync)
        return;
    const QString id = NewScannerSyncId();
    ctx.dm->cfg.cfgNastBlocekScanSync->setValue(id);
    showPairing(id);
}

void PomocneKnihySettingsPage::showPairing(const QString& id)
{
    imgQr_->clear();
    imgQr_->setProperty("pairingId", id);
    if (!id.isEmpty() && hooks().ShowQrCodeImage)
        hooks().ShowQrCodeImage(id, imgQr_);
}

void PomocneKnihySettingsPage::TypDphScanPick()
{
    if (!ctx.dialogs || !ctx.dm)
        return;
    if (!hooks().SelectVatType) {
        ctx.dialogs->MsgInfo(QString::fromUtf8(FormRegistry::NotAvailableText));
        return;
    }
    const db::Field* payer = AuxPageTools::field(ctx.FirNast, QStringLiteral("PLATICDPH"));
    QString start = edTypDph_->text().trimmed();
    if (start.isEmpty())
        start = payer && payer->asBoolean() ? QStringLiteral("40") : QStringLiteral("39");
    const QString chosen = hooks().SelectVatType(start, kVatKindReceivedNoDeduction,
                                                 common::VatRatePeriodIndex(ctx.dm->UctovnyDatum));
    if (!chosen.isEmpty()) {
        edTypDph_->setText(chosen);
        ui::PickerField::focusNextField(pkTypDph_);
    }
}

void PomocneKnihySettingsPage::QrImageDblClick()
{
    const QString id = imgQr_->property("pairingId").toString();
    if (id.isEmpty() || !imgQr_->isEnabled() || hooks().scannerSyncUrl.isEmpty())
        return;
    QDesktopServices::openUrl(QUrl(hooks().scannerSyncUrl.arg(id)));
}

bool PomocneKnihySettingsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imgQr_ && event->type() == QEvent::MouseButtonDblClick) {
        QrImageDblClick();
        return true;
    }
    return SettingsPage::eventFilter(watched, event);
}

}  // namespace shell
