#include "ucteka/shell/dialogs/edisettingform.h"

#include "ucteka/shell/dialogs/dialogbuttons.h"
#include "ucteka/shell/dialogs/edifolder.h"
#include "ucteka/shell/shellcontext.h"

#include "ucteka/core/eoserror.h"
#include "ucteka/core/programpaths.h"
#include "ucteka/data/dm.h"

#include "db/datasource.h"
#include "db/dberror.h"
#include "ui/cfgbinders.h"
#include "ui/dbedit.h"
#include "ui/iuserdialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

namespace {

common::TStringCfgItem* noteItem(data::FirmConfigItems& cfg, int i)
{
    common::TStringCfgItem* items[] = {cfg.cfgNastEdiVolnyTextPO01, cfg.cfgNastEdiVolnyTextPO02,
                                       cfg.cfgNastEdiVolnyTextPO03, cfg.cfgNastEdiVolnyTextPO04,
                                       cfg.cfgNastEdiVolnyTextPO05, cfg.cfgNastEdiVolnyTextPO06,
                                       cfg.cfgNastEdiVolnyTextPO07, cfg.cfgNastEdiVolnyTextPO08,
                                       cfg.cfgNastEdiVolnyTextPO09, cfg.cfgNastEdiVolnyTextPO10};
    return items[i];
}

QString programFolder()
{
    const ShellContext& ctx = shellContext();
    return ctx.paths ? ctx.paths->DataFolderPath(core::ProgramPaths::Program)
                     : core::ProgramPaths::process().DataFolderPath(core::ProgramPaths::Program);
}

}  // namespace

TEdiSettingForm::TEdiSettingForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EdiSettingForm"));
    setWindowTitle(QStringLiteral("EDI komunikácia"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // Page "Nastavenia"
    auto* page1 = new QWidget;
    page1->setObjectName(QStringLiteral("tsNastavenia"));
    auto* form = new QFormLayout;
    dbedEAN = new ui::DbEdit(page1);
    dbedEAN->setObjectName(QStringLiteral("dbedEAN"));
    form->addRow(QStringLiteral("EAN identifikácie mojej firmy"), dbedEAN);
    dbedEdipath = new ui::DbEdit(page1);
    dbedEdipath->setObjectName(QStringLiteral("dbedEdipath"));
    dbedEdipath->setReadOnly(true);
    dbedEdipath->installEventFilter(this);
    sbtnEdipath = new QToolButton(page1);
    sbtnEdipath->setObjectName(QStringLiteral("sbtnEdipath"));
    sbtnEdipath->setText(QStringLiteral("..."));
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(dbedEdipath, 1);
    pathRow->addWidget(sbtnEdipath);
    form->addRow(QStringLiteral("Cesta k súborom"), pathRow);
    edExtension = new QLineEdit(page1);
    edExtension->setObjectName(QStringLiteral("edExtension"));
    edExtension->setMaxLength(3);
    form->addRow(QStringLiteral("Prípona súboru (pre export)"), edExtension);
    chbMonitoring = new QCheckBox(QStringLiteral("Sledovanie priečinku pre prichádzajúce správy"), page1);
    chbMonitoring->setObjectName(QStringLiteral("chbMonitoring"));

    auto* gbInvoice = new QGroupBox(QStringLiteral("Faktúra (INVOICE)"), page1);
    gbInvoice->setObjectName(QStringLiteral("gbInvoice"));
    chbDLAlfaCharDel = new QCheckBox(
        QStringLiteral("Odstrániť z čísla dodacieho listu nenumerické znaky (AHOLD)"), gbInvoice);
    chbDLAlfaCharDel->setObjectName(QStringLiteral("chbDLAlfaCharDel"));
    chbDuplicitaAhold = new QCheckBox(
        QStringLiteral("Duplicitné riadky dokladu --> pole Druh dokladu=83 (AHOLD)"), gbInvoice);
    chbDuplicitaAhold->setObjectName(QStringLiteral("chbDuplicitaAhold"));
    auto* invLayout = new QVBoxLayout(gbInvoice);
    invLayout->addWidget(chbDLAlfaCharDel);
    invLayout->addWidget(chbDuplicitaAhold);

    auto* gbDesadv = new QGroupBox(QStringLiteral("Dodací list (DESADV)"), page1);
    gbDesadv->setObjectName(QStringLiteral("gbDesadv"));
    chbExpDesadv = new QCheckBox(QStringLiteral("V systémovom zázname použi EAN konečného príjemcu"), gbDesadv);
    chbExpDesadv->setObjectName(QStringLiteral("chbExpDesadv"));
    auto* desLayout = new QVBoxLayout(gbDesadv);
    desLayout->addWidget(chbExpDesadv);

    auto* p1 = new QVBoxLayout(page1);
    p1->addLayout(form);
    p1->addWidget(chbMonitoring);
    p1->addWidget(gbInvoice);
    p1->addWidget(gbDesadv);
    p1->addStretch();
    PageControl1->addTab(page1, QStringLiteral("Nastavenia"));

    // Page "Poznámky k faktúre"
    auto* page2 = new QWidget;
    page2->setObjectName(QStringLiteral("tsPoznamky"));
    auto* p2 = new QVBoxLayout(page2);
    auto* gbNotes = new QGroupBox(QStringLiteral("Voľný text (kontakt, osoba,tel.,fax atď)"), page2);
    gbNotes->setObjectName(QStringLiteral("gbPoznamky"));
    auto* notes = new QFormLayout(gbNotes);
    for (int i = 0; i < 10; ++i) {
        auto* e = new QLineEdit(gbNotes);
        e->setObjectName(QStringLiteral("edPoznamka%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        e->setMaxLength(70);
        edPoznamka[size_t(i)] = e;
        notes->addRow(QStringLiteral("%1.").arg(i + 1), e);
    }
    p2->addWidget(gbNotes);
    p2->addStretch();
    PageControl1->addTab(page2, QStringLiteral("Poznámky k faktúre"));

    QHBoxLayout* buttons = DialogButtons::okCancel(this, btnOK, btnCancel);
    connect(sbtnEdipath, &QToolButton::clicked, this, &TEdiSettingForm::sbtnEdipathClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);

    if (data::TDM* dm = shellContext().dm) {
        dsFirNast_ = std::make_unique<db::DataSource>(&dm->FirNast);
        dsNastCest_ = std::make_unique<db::DataSource>(&dm->NastCest);
        dbedEAN->setDataSource(dsFirNast_.get());
        dbedEAN->setDataField(QStringLiteral("EAN"));
        dbedEdipath->setDataSource(dsNastCest_.get());
        dbedEdipath->setDataField(QStringLiteral("EDI"));
    }
}

TEdiSettingForm::~TEdiSettingForm()
{
    // The controls let go of the data sources before these are destroyed.
    dbedEAN->setDataSource(nullptr);
    dbedEdipath->setDataSource(nullptr);
}

bool TEdiSettingForm::FormShow()
{
    data::TDM* dm = shellContext().dm;
    if (!dm || !dm->cfg.cfgEdiExtension)
        return false;
    data::FirmConfigItems& cfg = dm->cfg;
    editedFirNast_ = dm->FirNast.active() && dm->FirNast.state() == db::DsState::Browse;
    ui::SetEdit(*cfg.cfgEdiExtension, edExtension);
    ui::SetCheckBox(*cfg.cfgEdiMonitoring, chbMonitoring, false);
    ui::SetCheckBox(*cfg.cfgEdiDLAlfaCharDel, chbDLAlfaCharDel, false);
    ui::SetCheckBox(*cfg.cfgEdiDuplicitaAhold, chbDuplicitaAhold, false);
    ui::SetCheckBox(*cfg.cfgEdiExpDesadv, chbExpDesadv, false);
    for (int i = 0; i < 10; ++i)
        if (auto* item = noteItem(cfg, i))
            ui::SetEdit(*item, edPoznamka[size_t(i)]);
    try {
        EdiFolder::prepare(dm->NastCest, programFolder());
    } catch (const core::EOSError& e) {
        if (auto* dialogs = shellContext().dialogs)
            dialogs->MsgError(e.message());
        return false;
    }
    return true;
}

void TEdiSettingForm::sbtnEdipathClick()
{
    data::TDM* dm = shellContext().dm;
    ui::IUserDialogs* dialogs = shellContext().dialogs;
    if (!dm || !dialogs)
        return;
    // The dialogs service offers no start folder for a titled choice; the title names it.
    const QString chosen = dialogs->BrowseForFolder(QString::fromUtf8(EdiFolder::BrowseTitle));
    if (chosen.isEmpty())
        return;
    try {
        EdiFolder::choose(dm->NastCest, chosen);
    } catch (const core::EOSError& e) {
        dialogs->MsgError(e.message());
    }
}

bool TEdiSettingForm::FormCloseQuery(int result)
{
    data::TDM* dm = shellContext().dm;
    if (!dm || !dm->cfg.cfgEdiExtension)
        return true;
    data::FirmConfigItems& cfg = dm->cfg;
    if (result == QDialog::Accepted) {
        ui::GetEdit(*cfg.cfgEdiExtension, edExtension);
        ui::GetCheckBox(*cfg.cfgEdiMonitoring, chbMonitoring);
        ui::GetCheckBox(*cfg.cfgEdiDLAlfaCharDel, chbDLAlfaCharDel);
        ui::GetCheckBox(*cfg.cfgEdiDuplicitaAhold, chbDuplicitaAhold);
        ui::GetCheckBox(*cfg.cfgEdiExpDesadv, chbExpDesadv);
        for (int i = 0; i < 10; ++i)
            if (auto* item = noteItem(cfg, i))
                ui::GetEdit(*item, edPoznamka[size_t(i)]);
    }
    // The EAN went into the firm record through its edit; a record the caller had in edit
    // stays the caller's to post or drop.
    if (editedFirNast_ && dm->FirNast.active()
        && (dm->FirNast.state() == db::DsState::Edit || dm->FirNast.state() == db::DsState::Insert)) {
        if (result == QDialog::Accepted)
            dm->FirNast.post();
        else
            dm->FirNast.cancel();
    }
    return true;
}

void TEdiSettingForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!shown_ && !event->spontaneous()) {
        shown_ = true;
        FormShow();
    }
}

void TEdiSettingForm::done(int result)
{
    FormCloseQuery(result);
    QDialog::done(result);
}

bool TEdiSettingForm::eventFilter(QObject* watched, QEvent* event)
{
    // F4 in the folder edit runs its button, as in every field with a chooser.
    if (watched == dbedEdipath && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4) {
        sbtnEdipathClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace shell
