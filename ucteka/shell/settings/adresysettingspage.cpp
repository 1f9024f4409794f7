#include "adresysettingspage.h"

#include "actionlistbox.h"
#include "auxpagetools.h"
#include "cfgcontrolbindings.h"

#include "ucteka/core/programpaths.h"
#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"

#include "ui/cfgbinders.h"
#include "ui/dbcheckbox.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace shell {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

struct Zoznam {
    const char* text;
    const char* form;
    bool editDown;
};
const Zoznam kZoznamy[] = {{"Cenové skupiny", "TCCenSkupForm", false}, {"PSČ", "TCPSCForm", false},
                           {"Kódy bánk", "TCKodBankForm", false},      {"Štáty", "TCStatForm", true},
                           {"Typy adries", "TCAdrTypyForm", true},     {"Príznaky stavu adries", "TCAdrStavForm", true}};

QLabel* link(const QString& url, QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(url.toHtmlEscaped()), parent);
    l->setTextFormat(Qt::RichText);
    QObject::connect(l, &QLabel::linkActivated, l, [](const QString& target) { QDesktopServices::openUrl(QUrl(target)); });
    return l;
}

}  // namespace

AdresySettingsPage::Hooks& AdresySettingsPage::hooks()
{
    static Hooks h;
    return h;
}

QString AdresySettingsPage::caption() const
{
    return s("Adresy");
}

AdresySettingsPage::AdresySettingsPage(SettingsContext& context, QWidget* parent) : SettingsPage(context, parent)
{
    setObjectName(QStringLiteral("pAdres"));
    auto* grid = new QGridLayout(this);

    auto* left = new QVBoxLayout;
    lbZoznamy_ = ActionListBox::addLabelled(left, s("&Zoznamy"), QStringLiteral("lbZoznamy"), this);
    for (int i = 0; i < int(std::size(kZoznamy)); ++i)
        lbZoznamy_->addAction(s(kZoznamy[i].text), [this, i] { ZoznamyDblClick(i); });
    lbCisRady_ = ActionListBox::addLabelled(left, s("Číselné &rady"), QStringLiteral("lbCisRady"), this);
    grid->addLayout(left, 0, 0, 5, 1);

    auto* gCk = new QGroupBox(s("Čiarový kód"), this);
    auto* vCk = new QVBoxLayout(gCk);
    vCk->addWidget(AuxPageTools::check(QStringLiteral("chAdrCkZobr"), s("&Pred vyradením zobraziť adresu"), ctx.FirNast,
                                       QStringLiteral("ADRCKZOBR"), gCk));
    grid->addWidget(gCk, 0, 1);

    auto* gVal = new QGroupBox(s("Validátor IČ DPH"), this);
    auto* vVal = new QVBoxLayout(gVal);
    chValidator_ = new QCheckBox(s("Používať &validátor"), gVal);
    chValidator_->setObjectName(QStringLiteral("chValidator"));
    vVal->addWidget(chValidator_);
    vVal->addWidget(link(hooks().viesUrl, gVal));
    grid->addWidget(gVal, 1, 1);

    gbKonecnyPrijemca_ = new QGroupBox(s("Zobrazovanie konečného príjemcu"), this);
    gbKonecnyPrijemca_->setObjectName(QStringLiteral("gbKonecnyPrijemca"));
    auto* vKp = new QVBoxLayout(gbKonecnyPrijemca_);
    chZobrazKP_ = new QCheckBox(s("v zoznamoch FV, FP, OV, OP"), gbKonecnyPrijemca_);
    chZobrazKP_->setObjectName(QStringLiteral("chZobrazFirmaKP"));
    vKp->addWidget(chZobrazKP_);
    grid->addWidget(gbKonecnyPrijemca_, 2, 1);

    auto* gCr = new QGroupBox(s("Celostátní registr plátců DPH"), this);
    auto* vCr = new QVBoxLayout(gCr);
    chCrpdph_ = new QCheckBox(s("Používat &CRPDPH"), gCr);
    chCrpdph_->setObjectName(QStringLiteral("chCrpdph"));
    vCr->addWidget(chCrpdph_);
    vCr->addWidget(link(hooks().crpdphUrl, gCr));
    grid->addWidget(gCr, 0, 2);

    auto* gPr = new QGroupBox(s("Kontrolovať potenciálne rizikové danové subjekty"), this);
    auto* vPr = new QVBoxLayout(gPr);
    chPrds_ = new QCheckBox(s("Používat P&RDS"), gPr);
    chPrds_->setObjectName(QStringLiteral("chPrds"));
    vPr->addWidget(chPrds_);
    vPr->addWidget(link(hooks().prdsUrl, gPr));
    grid->addWidget(gPr, 1, 2);

    gbApiAdresy_ = new QGroupBox(s("Automatické vyhľadávanie v registri firiem"), this);
    gbApiAdresy_->setObjectName(QStringLiteral("gbApiAdresy"));
    auto* vApi = new QVBoxLayout(gbApiAdresy_);
    chApiAdresy_ = new QCheckBox(s("Používať automatické vyhľadávanie"), gbApiAdresy_);
    chApiAdresy_->setObjectName(QStringLiteral("chApiAdresy"));
    vApi->addWidget(chApiAdresy_);
    grid->addWidget(gbApiAdresy_, 2, 2);

    gbIban_ = new QGroupBox(s("Kontrola IBAN účtov platcov DPH"), this);
    gbIban_->setObjectName(QStringLiteral("gbIban"));
    auto* vIban = new QVBoxLayout(gbIban_);
    chIban_ = new QCheckBox(s("Používať automatickú kontrolu IBAN"), gbIban_);
    chIban_->setObjectName(QStringLiteral("chDsDphIban"));
    vIban->addWidget(chIban_);
    lbIbanStav_ = new QLabel(gbIban_);
    lbIbanStav_->setObjectName(QStringLiteral("lbIbanStav"));
    lbIbanStav_->setWordWrap(true);
    vIban->addWidget(lbIbanStav_);
    vIban->addWidget(link(hooks().ibanListUrl, gbIban_));
    btnAktualizuj_ = new QPushButton(s("&Aktualizovať zoznam účtov"), gbIban_);
    btnAktualizuj_->setObjectName(QStringLiteral("btnAktualizujUcty"));
    vIban->addWidget(btnAktualizuj_);
    grid->addWidget(gbIban_, 3, 1, 1, 2);
    grid->setRowStretch(4, 1);

    connect(btnAktualizuj_, &QPushButton::clicked, this, [this] { AktualizujUctyClick(); });
    connect(chIban_, &QCheckBox::clicked, this, [this] { DsDphIbanClick(); });
}

AdresySettingsPage::~AdresySettingsPage() = default;

void AdresySettingsPage::createStep()
{
    lbCisRady_->clearActions();
    const std::tuple<const char*, const char*, const char*> series[] = {
        {"Interné označenie IČO", "AD", "ICO"}, {"Zákaznícke karty", "ADZK", "ZAKKARTA"},
        {"Obchodný zástupcovia", "ADOZ", "ZAK_DEALER"}};
    for (const auto& [text, agenda, fieldName] : series) {
        const QString a = QString::fromLatin1(agenda);
        const int width = AuxPageTools::declaredWidth(ctx, QStringLiteral("ADRES.DBF"), QString::fromLatin1(fieldName), 10);
        lbCisRady_->addAction(s(text), [this, a, width] {
            if (ctx.ShowCisRady)
                ctx.ShowCisRady(a, width, QString());
        });
    }
    const bool czech = AuxPageTools::czech(ctx);
    gbApiAdresy_->setVisible(!czech);
    gbIban_->setVisible(!czech);
}

CfgControlBindings AdresySettingsPage::cfgBindings()
{
    data::FirmConfigItems& c = ctx.dm->cfg;
    CfgControlBindings b;
    b.check(c.cfgNastValidator, chValidator_)
        .check(c.cfgZobrazFirmaKP, chZobrazKP_)
        .check(c.cfgNastCRPDPH, chCrpdph_)
        .check(c.cfgNastPRDS, chPrds_);
    return b;
}

void AdresySettingsPage::loadItems()
{
    if (!ctx.dm)
        return;
    data::FirmConfigItems& c = ctx.dm->cfg;
    cfgBindings().load();
    if (c.cfgNastApiAdresy)
        ui::SetCheckBox(*c.cfgNastApiAdresy, chApiAdresy_, true);
    if (c.cfgNastDsDphIban)
        ui::SetCheckBox(*c.cfgNastDsDphIban, chIban_, true);
    // The check's handler runs once during the load: a switched-on check updates the list.
    if (!AuxPageTools::czech(ctx) && chIban_->isChecked())
        DsDphIbanClick();
}

void AdresySettingsPage::storeItems()
{
    if (!ctx.dm)
        return;
    data::FirmConfigItems& c = ctx.dm->cfg;
    cfgBindings().store();
    if (c.cfgNastApiAdresy) {
        // The register lookup does not exist in the Czech variant.
        if (AuxPageTools::czech(ctx))
            c.cfgNastApiAdresy->setValue(false);
        else
            ui::GetCheckBox(*c.cfgNastApiAdresy, chApiAdresy_);
    }
    if (c.cfgNastDsDphIban && !AuxPageTools::czech(ctx))
        ui::GetCheckBox(*c.cfgNastDsDphIban, chIban_);
}

void AdresySettingsPage::enterPage()
{
    gbKonecnyPrijemca_->setVisible(true);
}

void AdresySettingsPage::afterClose(bool)
{
    ibanUpdater_.reset();
}

void AdresySettingsPage::ZoznamyDblClick(int position)
{
    if (position >= 0 && position < int(std::size(kZoznamy)))
        AuxPageTools::openCodebook(ctx, QString::fromLatin1(kZoznamy[position].form), kZoznamy[position].editDown);
}

void AdresySettingsPage::DsDphIbanClick()
{
    if (!AuxPageTools::czech(ctx) && chIban_->isChecked())
        AktualizujUctyClick();
}

void AdresySettingsPage::AktualizujUctyClick()
{
    btnAktualizuj_->setEnabled(false);
    lbIbanStav_->setText(s("Aktualizujem zoznam účtov..."));
    if (!hooks().createIbanUpdater) {
        // The list download belongs to the banking area, which this program does not hold.
        lbIbanStav_->setText(QString::fromUtf8(FormRegistry::NotAvailableText));
        btnAktualizuj_->setEnabled(true);
        return;
    }
    const QString folder = (ctx.dm ? ctx.dm->paths().programFolder() : QString()) + QStringLiteral("IBANS");
    QPointer<QLabel> label = lbIbanStav_;
    QPointer<QPushButton> button = btnAktualizuj_;
    try {
        ibanUpdater_.reset();
        ibanUpdater_ = hooks().createIbanUpdater(folder, [label, button](const QString& text) {
            if (label)
                label->setText(text);
            if (button)
                button->setEnabled(true);
        });
    } catch (const std::exception&) {
        // A failed start leaves the status text; the button stays off until the next opening.
    }
}

}  // namespace shell
