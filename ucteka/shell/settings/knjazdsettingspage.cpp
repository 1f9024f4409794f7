#include "knjazdsettingspage.h"

#include "actionlistbox.h"
#include "auxpagetools.h"
#include "cfgcontrolbindings.h"
#include "dbcodecombo.h"

#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"

#include "db/dataset.h"
#include "db/field.h"
#include "ui/cfgbinders.h"
#include "ui/controlerrors.h"
#include "ui/dbcheckbox.h"
#include "ui/dbedit.h"
#include "ui/dbeditnum.h"
#include "ui/pickerfield.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The logbook codebooks by list position; all open ready for editing.
const char* const kZoznamy[][2] = {
    {"Vodiči", "TCVodiciForm"},          {"Ceny pohonných hmôt", "TCPalivaForm"},
    {"Sadzby základnej náhrady", "TCSZNForm"}, {"Možné cesty", "TCTrasyForm"},
    {"Stravné", "TCStravneForm"},        {"Strediská", "TCStredisForm"},
    {"Kurzy", "TCKurzyForm"},            {"Účely ciest", "TCUcelJazForm"},
    {"Možné ciele", "TCKjCieleForm"}};

}  // namespace

QString KnJazdSettingsPage::caption() const
{
    return s("Kniha jázd");
}

KnJazdSettingsPage::KnJazdSettingsPage(SettingsContext& context, QWidget* parent) : SettingsPage(context, parent)
{
    setObjectName(QStringLiteral("pKnJazd"));
    auto* grid = new QGridLayout(this);

    auto* left = new QVBoxLayout;
    lbZoznamy_ = ActionListBox::addLabelled(left, s("&Zoznamy"), QStringLiteral("lbZoznamy"), this);
    for (int i = 0; i < int(std::size(kZoznamy)); ++i)
        lbZoznamy_->addAction(s(kZoznamy[i][0]), [this, i] { ZoznamyDblClick(i); });
    grid->addLayout(left, 0, 0, 4, 1);

    auto* gSzn = new QGroupBox(s("Zvýšenie SZN súkromných vozidiel"), this);
    auto* fSzn = new QFormLayout(gSzn);
    auto* edPrives = AuxPageTools::number(QStringLiteral("edKjPrives"), ctx.FirNast, QStringLiteral("KJ_PRIVES"), 0, 3, gSzn);
    auto* lPrives = new QLabel(s("&Pri použití prívesu"), gSzn);
    lPrives->setBuddy(edPrives);
    auto* hPrives = new QHBoxLayout;
    hPrives->addWidget(edPrives);
    hPrives->addWidget(new QLabel(QStringLiteral("%"), gSzn));
    fSzn->addRow(lPrives, hPrives);
    grid->addWidget(gSzn, 0, 1);

    auto* gGen = new QGroupBox(s("Generátor jázd"), this);
    auto* fGen = new QFormLayout(gGen);
    fGen->addRow(s("Max. odchýlka počtu km v %"),
                 AuxPageTools::number(QStringLiteral("edKjOdchylka"), ctx.FirNast, QStringLiteral("KJ_ODCHYLK"), 0, 3, gGen));
    fGen->addRow(s("Max. denný limit km"),
                 AuxPageTools::number(QStringLiteral("edKjMaxKm"), ctx.FirNast, QStringLiteral("KJ_MAXKM"), 0, 5, gGen));
    fGen->addRow(s("Max. počet návratov za deň"),
                 AuxPageTools::number(QStringLiteral("edKjNavraty"), ctx.FirNast, QStringLiteral("KJ_NAVRATY"), 0, 3, gGen));
    fGen->addRow(s("Dni generovania"),
                 AuxPageTools::positions(QStringLiteral("cbKjDni"), ctx.FirNast, QStringLiteral("KJ_DNI"),
                                         {s("všetko"), s("pondelok - piatok"), s("pondelok - sobota"),
                                          s("sobota - nedeľa")},
                                         gGen));
    edSidlo_ = AuxPageTools::edit(QStringLiteral("edKjSidlo"), ctx.FirNast, QStringLiteral("KJ_SIDLO"), gGen);
    edSidlo_->setReadOnly(true);
    pkSidlo_ = new ui::PickerField(edSidlo_, gGen);
    pkSidlo_->onPick = [this] {
        SidloPick();
        return true;
    };
    fGen->addRow(s("Sídlo"), pkSidlo_);
    grid->addWidget(gGen, 1, 1);

    auto* gTank = new QGroupBox(s("Kniha tankovania"), this);
    auto* vTank = new QVBoxLayout(gTank);
    vTank->addWidget(AuxPageTools::check(QStringLiteral("chUprTach"), s("úprava tach. podľa generátora "), ctx.NastKnJ,
                                         QStringLiteral("UPR_TACH"), gTank));
    grid->addWidget(gTank, 2, 1);

    auto* gUdr = new QGroupBox(s("Upozorňovať na údržbu"), this);
    auto* fUdr = new QFormLayout(gUdr);
    fUdr->addRow(s("Počet dní do údržby"),
                 AuxPageTools::number(QStringLiteral("edUdrDen"), ctx.NastKnJ, QStringLiteral("UDR_DEN"), 0, 5, gUdr));
    fUdr->addRow(s("Počet km do údržby"),
                 AuxPageTools::number(QStringLiteral("edUdrKm"), ctx.NastKnJ, QStringLiteral("UDR_KM"), 0, 7, gUdr));
    grid->addWidget(gUdr, 0, 2);

    auto* gCas = new QGroupBox(s("Nastavenie času jazdy"), this);
    auto* vCas = new QVBoxLayout(gCas);
    rbCelkovy_ = new QRadioButton(s("Prevziať celkový čas Od - Do "), gCas);
    rbCelkovy_->setObjectName(QStringLiteral("rbCelkCas"));
    rbTrvanie_ = new QRadioButton(s("Prevziať dobu trvania"), gCas);
    rbTrvanie_->setObjectName(QStringLiteral("rbDobaTrvania"));
    rgCelkCas_ = new QButtonGroup(gCas);
    // The item's false is the group's first button and its true the second.
    rgCelkCas_->addButton(rbTrvanie_, 0);
    rgCelkCas_->addButton(rbCelkovy_, 1);
    vCas->addWidget(rbCelkovy_);
    vCas->addWidget(rbTrvanie_);
    chCasUcel_ = new QCheckBox(s("Čas jazdy povýšiť o trvanie účelu "), gCas);
    chCasUcel_->setObjectName(QStringLiteral("chCasUcel"));
    vCas->addWidget(chCasUcel_);
    grid->addWidget(gCas, 1, 2);
    grid->setRowStretch(3, 1);
}

CfgControlBindings KnJazdSettingsPage::cfgBindings()
{
    CfgControlBindings b;
    b.radio(ctx.dm->cfg.cfgCelkCasKJ, rgCelkCas_).check(ctx.dm->cfg.cfgCasUcelKJ, chCasUcel_);
    return b;
}

void KnJazdSettingsPage::loadItems()
{
    if (ctx.dm)
        cfgBindings().load();
}

void KnJazdSettingsPage::storeItems()
{
    if (ctx.dm)
        cfgBindings().store();
}

void KnJazdSettingsPage::ZoznamyDblClick(int position)
{
    if (position >= 0 && position < int(std::size(kZoznamy)))
        AuxPageTools::openCodebook(ctx, QString::fromLatin1(kZoznamy[position][1]), true);
}

void KnJazdSettingsPage::SidloPick()
{
    if (!ctx.dialogs)
        return;
    QVariantMap args{{QStringLiteral("choose"), true}};
    if (FormRegistry::instance().showModal(QStringLiteral("TCKjCieleForm"), *ctx.dialogs, args) != ui::ModalResult::OK)
        return;
    const QString mesto = args.value(QStringLiteral("MESTO")).toString();
    db::Dataset* ds = AuxPageTools::dataset(ctx.FirNast);
    db::Field* f = AuxPageTools::field(ctx.FirNast, QStringLiteral("KJ_SIDLO"));
    if (!ds || !f)
        return;
    try {
        if (ds->state() != db::DsState::Edit && ds->state() != db::DsState::Insert)
            ds->edit();
        f->setAsString(mesto);
    } catch (...) {
        ui::ControlErrors::report(std::current_exception());
        return;
    }
    ui::PickerField::focusNextField(pkSidlo_);
}

}  // namespace shell
