#include "ucdesettingspage.h"

#include "cfgcontrolbindings.h"
#include "organizationchange.h"
#include "settingscodebooks.h"
#include "settingslistbox.h"

#include "ucteka/data/dm.h"
#include "ucteka/data/passwordcodec.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/shellcontext.h"

#include "ui/cfgbinders.h"
#include "ui/dbcheckbox.h"
#include "ui/dbcombobox.h"
#include "ui/dbedit.h"
#include "ui/iuserdialogs.h"
#include "ui/pickerfield.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// A single click in the cash account opens the chooser as well (the bank account needs a
// double-click, which the picker field handles).
class ClickOpensPicker : public QObject {
public:
    ClickOpensPicker(ui::PickerField* picker) : QObject(picker), picker_(picker) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            picker_->openPicker();
        return false;
    }

private:
    ui::PickerField* picker_;
};

}  // namespace

UcDeSettingsPage::UcDeSettingsPage(SettingsContext& context, QWidget* parent) : SettingsPage(context, parent)
{
    setObjectName(QStringLiteral("pUcDe"));

    lbZoznamy_ = new SettingsListBox(this);
    lbZoznamy_->setObjectName(QStringLiteral("lbZoznamy"));
    lbZoznamy_->onOpen = [this](QListWidgetItem* item) { lbZoznamyDblClick(item); };

    lbCislRady_ = new SettingsListBox(this);
    lbCislRady_->setObjectName(QStringLiteral("lbCislRady"));
    lbCislRady_->addCoded(u("Pokladničné doklady - príjmové"), QStringLiteral("UDPP"), DokladWidth);
    lbCislRady_->addCoded(u("Pokladničné doklady - výdavkové"), QStringLiteral("UDPV"), DokladWidth);
    lbCislRady_->addCoded(u("Interné doklady"), QStringLiteral("UDI"), DokladWidth);
    lbCislRady_->onOpen = [this](QListWidgetItem* item) { lbCislRadyDblClick(item); };

    // Accounts.
    auto* ucty = new QGroupBox(u("Účty"), this);
    ucty->setObjectName(QStringLiteral("gbUcty"));
    edUcetBank_ = new ui::DbEdit(ucty);
    edUcetBank_->setObjectName(QStringLiteral("edUcetBank"));
    edUcetBank_->setDataSource(ctx.FirNast);
    edUcetBank_->setDataField(QStringLiteral("UCETBANK"));
    pfUcetBank_ = new ui::PickerField(edUcetBank_, ucty);
    pfUcetBank_->onPick = [this] { return VyberUcet(QStringLiteral("UCETBANK")); };
    edUcetPokl_ = new ui::DbEdit(ucty);
    edUcetPokl_->setObjectName(QStringLiteral("edUcetPokl"));
    edUcetPokl_->setDataSource(ctx.FirNast);
    edUcetPokl_->setDataField(QStringLiteral("UCETPOKL"));
    pfUcetPokl_ = new ui::PickerField(edUcetPokl_, ucty);
    pfUcetPokl_->onPick = [this] { return VyberUcet(QStringLiteral("UCETPOKL")); };
    edUcetPokl_->installEventFilter(new ClickOpensPicker(pfUcetPokl_));
    auto* uctyForm = new QFormLayout(ucty);
    auto* lBank = new QLabel(u("&Banka"), ucty);
    lBank->setBuddy(edUcetBank_);
    auto* lPokl = new QLabel(u("&Pokladňa"), ucty);
    lPokl->setBuddy(edUcetPokl_);
    uctyForm->addRow(lBank, pfUcetBank_);
    uctyForm->addRow(lPokl, pfUcetPokl_);

    // Kind of organisation.
    gbOrganizacia_ = new QGroupBox(u("Organizácia"), this);
    gbOrganizacia_->setObjectName(QStringLiteral("rgOrganizacia"));
    rgOrganizacia_ = new QButtonGroup(gbOrganizacia_);
    rgOrganizacia_->setObjectName(QStringLiteral("rgOrganizaciaGroup"));
    auto* orgLayout = new QVBoxLayout(gbOrganizacia_);
    int id = 0;
    for (const char* text : {"Po&dnikateľský subjekt", "&Rozpočtová alebo príspevková o.", "&Nezisková organizácia"}) {
        auto* rb = new QRadioButton(u(text), gbOrganizacia_);
        rb->setObjectName(QStringLiteral("rbOrganizacia%1").arg(id));
        rgOrganizacia_->addButton(rb, id++);
        orgLayout->addWidget(rb);
    }
    connect(rgOrganizacia_, &QButtonGroup::idClicked, this, [this](int index) { rgOrganizaciaClick(index); });

    // Change tracking.
    auto* sled = new QGroupBox(u("Sledovanie zmien"), this);
    sled->setObjectName(QStringLiteral("gbSledZmeny"));
    cbSledZmeny_ = new ui::DbCheckBox(u("v zápisoch účtovného denníka"), sled);
    cbSledZmeny_->setObjectName(QStringLiteral("cbSledZmeny"));
    cbSledZmeny_->setDataSource(ctx.FirNast);
    cbSledZmeny_->setDataField(QStringLiteral("SLED_ZMENY"));
    (new QVBoxLayout(sled))->addWidget(cbSledZmeny_);

    // Posting modes of the user's documents.
    auto* zauct = new QGroupBox(u("Spôsob zaúčtovania dokladov"), this);
    zauct->setObjectName(QStringLiteral("gbZauctovanie"));
    auto* zauctForm = new QFormLayout(zauct);
    const struct {
        const char* field;
        const char* label;
    } modes[] = {
        {"ZAUCT_FV", "Vydaná faktúra"},   {"ZAUCT_FP", "Prijatá faktúra"}, {"PREU_DPHFP", "- preúčt. DPH"},
        {"ZAUCT_PH", "Ostatná pohľ."},    {"ZAUCT_ZV", "Ost. záväzok"},    {"PREU_DPHZV", "- preúčt. DPH"},
        {"ZAUCT_SV", "Skladový výdaj"},   {"ZAUCT_SP", "Skladový príjem"}, {"ZAUCT_KP", "Kniha pokladne"},
        {"ZAUCT_DOPD", "Dopoč. DPH"},
    };
    for (const auto& m : modes) {
        ui::DbComboBox* box = zauctCombo(m.field);
        box->setParent(zauct);
        zauctForm->addRow(u(m.label), box);
    }

    // Previous period of budget organisations.
    gbMinuleObdobie_ = new QGroupBox(u("Výpočet minulého obdobia"), this);
    gbMinuleObdobie_->setObjectName(QStringLiteral("gbMinuleObdobie"));
    cbMinuleObdobie_ = new QCheckBox(u("počítať pre všetky strediská"), gbMinuleObdobie_);
    cbMinuleObdobie_->setObjectName(QStringLiteral("cbMinuleObdobie"));
    (new QVBoxLayout(gbMinuleObdobie_))->addWidget(cbMinuleObdobie_);

    // Alternative languages.
    auto* jazyky = new QGroupBox(u("Označenie alternatívnych jazykov"), this);
    jazyky->setObjectName(QStringLiteral("gbJazyky"));
    edLanguage4_ = new QLineEdit(jazyky);
    edLanguage4_->setObjectName(QStringLiteral("edLanguage4"));
    edLanguage5_ = new QLineEdit(jazyky);
    edLanguage5_->setObjectName(QStringLiteral("edLanguage5"));
    auto* jazForm = new QFormLayout(jazyky);
    jazForm->addRow(QStringLiteral("4."), edLanguage4_);
    jazForm->addRow(QStringLiteral("5."), edLanguage5_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(SettingsListBox::labelled(u("&Zoznamy"), lbZoznamy_, this), 0, 0, 3, 1);
    grid->addWidget(SettingsListBox::labelled(u("Číselné &rady"), lbCislRady_, this), 0, 1);
    grid->addWidget(ucty, 1, 1);
    grid->addWidget(gbOrganizacia_, 2, 1);
    grid->addWidget(zauct, 0, 2, 3, 1);
    grid->addWidget(sled, 3, 0);
    grid->addWidget(gbMinuleObdobie_, 3, 1);
    grid->addWidget(jazyky, 3, 2);
    grid->setRowStretch(0, 1);
}

ui::DbComboBox* UcDeSettingsPage::zauctCombo(const char* field)
{
    auto* box = new ui::DbComboBox(this);
    box->setObjectName(QStringLiteral("cb") + QString::fromLatin1(field));
    box->addItems({u("položiť otázku"), u("automaticky"), u("neúčtovať")});
    // The items come first; the field's code then selects its text.
    box->setDataSource(ctx.NastUziv);
    box->setDataField(QString::fromLatin1(field));
    return box;
}

QString UcDeSettingsPage::caption() const
{
    return u("Účtovný denník");
}

data::TypOrg UcDeSettingsPage::presentKind() const
{
    return ctx.dm ? ctx.dm->DajTypOrg() : data::tPodnik;
}

bool UcDeSettingsPage::budgetSlovak() const
{
    return ctx.dm && !ctx.dm->isCzech() && presentKind() == data::tRozpoct;
}

void UcDeSettingsPage::createStep()
{
    NaplnZoznamy();
    // The previous-period option exists for Slovak budget organisations only; the window
    // reads it here and writes it back when closed with OK.
    gbMinuleObdobie_->setVisible(budgetSlovak());
    if (budgetSlovak() && ctx.dm && ctx.dm->cfg.cfgUCDEMinuleObdobie)
        ui::SetCheckBox(*ctx.dm->cfg.cfgUCDEMinuleObdobie, cbMinuleObdobie_, true);
}

void UcDeSettingsPage::showStep()
{
    ZobrazTypOrg();
}

CfgControlBindings UcDeSettingsPage::cfgBindings()
{
    CfgControlBindings b;
    b.edit(ctx.dm->cfg.cfgLanguage4, edLanguage4_).edit(ctx.dm->cfg.cfgLanguage5, edLanguage5_);
    return b;
}

void UcDeSettingsPage::loadItems()
{
    if (ctx.dm)
        cfgBindings().load();
}

void UcDeSettingsPage::storeItems()
{
    if (!ctx.dm)
        return;
    cfgBindings().store();
    if (!gbMinuleObdobie_->isHidden() && ctx.dm->cfg.cfgUCDEMinuleObdobie)
        ui::GetCheckBox(*ctx.dm->cfg.cfgUCDEMinuleObdobie, cbMinuleObdobie_);
}

void UcDeSettingsPage::enterPage()
{
    NaplnZoznamy();
    bool noPassword = true;
    if (ctx.FirNast && ctx.FirNast->dataSet() && ctx.FirNast->dataSet()->active())
        noPassword = !data::PasswordCodec::hasPassword(ctx.FirNast->dataSet()->fieldByName(QStringLiteral("HLHESLO")).asString());
    cbSledZmeny_->setEnabled(shellContext().administrator() || noPassword);
}

void UcDeSettingsPage::NaplnZoznamy()
{
    const bool czech = ctx.dm ? ctx.dm->isCzech() : shellContext().czech();
    const bool budget = presentKind() == data::tRozpoct;
    lbZoznamy_->clear();
    lbZoznamy_->addCoded(u("Kurzy"), SettingsCodebooks::Kurzy);
    lbZoznamy_->addCoded(u("Meny"), SettingsCodebooks::Meny);
    lbZoznamy_->addCoded(u("Predkontácie"), SettingsCodebooks::PredkontacieUcDe);
    lbZoznamy_->addCoded(u("Strediská"), SettingsCodebooks::Strediska);
    lbZoznamy_->addCoded(u("Účtová osnova"), SettingsCodebooks::UctovaOsnova);
    lbZoznamy_->addCoded(u("Účtovné predkontácie"), SettingsCodebooks::UctovnePredkontacie);
    lbZoznamy_->addCoded(u("Párovací symbol"), SettingsCodebooks::ParovaciSymbol);
    if (budget)
        lbZoznamy_->addCoded(u("Rozpočtová klasifikácia"), SettingsCodebooks::RozpoctovaKlasifikacia);
    if (!czech)
        lbZoznamy_->addCoded(u("Formulár vzájomných vzťahov"), SettingsCodebooks::FormularVzajVztahov);
    if (!czech && budget)
        lbZoznamy_->addCoded(u("Finančné výkazy"), SettingsCodebooks::FinancneVykazy);
    lbZoznamy_->addCoded(u("Účtovné predkontácie bank.výpisu"), SettingsCodebooks::PredkontacieUcDeBV);
}

void UcDeSettingsPage::ZobrazTypOrg()
{
    if (QAbstractButton* b = rgOrganizacia_->button(int(presentKind())))
        b->setChecked(true);
}

void UcDeSettingsPage::rgOrganizaciaClick(int index)
{
    const data::TypOrg present = presentKind();
    const auto wanted = static_cast<data::TypOrg>(index);
    if (wanted == present || !ctx.dm || !ctx.dialogs || !ctx.FirNast || !ctx.FirNast->dataSet())
        return;
    OrganizationChange change(*ctx.FirNast->dataSet(), *ctx.dialogs, ctx.dm->isCzech(), ctx.dm->UctovnyDatum);
    if (!change.change(present, wanted)) {
        ZobrazTypOrg();
        if (QAbstractButton* b = rgOrganizacia_->button(int(present)))
            b->setFocus();
        return;
    }
    NaplnZoznamy();
}

bool UcDeSettingsPage::VyberUcet(const QString& field)
{
    if (!ctx.dialogs || !ctx.FirNast || !ctx.FirNast->dataSet())
        return false;
    QVariantMap args{{QStringLiteral("choose"), true}};
    if (FormRegistry::instance().showModal(QStringLiteral("TCOsnovaForm"), *ctx.dialogs, args) != ui::ModalResult::OK)
        return false;
    db::Dataset& firNast = *ctx.FirNast->dataSet();
    if (firNast.state() != db::DsState::Edit && firNast.state() != db::DsState::Insert)
        firNast.edit();
    firNast.fieldByName(field).setAsString(args.value(QStringLiteral("SYNTET")).toString());
    return true;
}

void UcDeSettingsPage::lbZoznamyDblClick(QListWidgetItem* item)
{
    if (item && ctx.dialogs)
        SettingsCodebooks::open(SettingsListBox::code(item), *ctx.dialogs);
}

void UcDeSettingsPage::lbCislRadyDblClick(QListWidgetItem* item)
{
    SettingsListBox::openNumberSeries(ctx, item);
}

}  // namespace shell
