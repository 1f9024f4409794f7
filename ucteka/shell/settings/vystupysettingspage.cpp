#include "vystupysettingspage.h"

#include "auxpagetools.h"
#include "cfgcontrolbindings.h"

#include "ucteka/core/outsideprograms.h"
#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"

#include "ui/cfgbinders.h"
#include "ui/dbcheckbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}

VystupySettingsPage::Hooks& VystupySettingsPage::hooks()
{
    static Hooks h{[] { return core::IsExcelInstalled(); }};
    return h;
}

QString VystupySettingsPage::caption() const
{
    return s("Výstup");
}

QStringList VystupySettingsPage::exportFormats(bool excelInstalled)
{
    QStringList l{s("HTML Dokument (*.htm ; *.html)|*.htm;*.html"),
                  s("RTF Dokument (*.rtf)|*.rtf"),
                  s("Textové súbory (*.txt)|*.txt"),
                  s("DBF súbory (*.dbf)|*.dbf"),
                  s("PDF súbory (*.pdf)|*.pdf"),
                  s("Textové súbory (*.csv)|*.csv"),
                  s("Textové súbory - dáta (*.csv)|*.csv"),
                  s("JPEG súbory (*.jpg)|*.jpg"),
                  s("Microsoft Excel 5.0/95 (*.xls)|*.xls")};
    if (excelInstalled)
        l << s("Microsoft Excel (*.xls)|*.xls");
    return l;
}

VystupySettingsPage::VystupySettingsPage(SettingsContext& context, QWidget* parent) : SettingsPage(context, parent)
{
    setObjectName(QStringLiteral("pVystupy"));
    auto* grid = new QGridLayout(this);

    auto* gTlac = new QGroupBox(s("Tlač viacerých kópií"), this);
    auto* vTlac = new QVBoxLayout(gTlac);
    vTlac->addWidget(AuxPageTools::check(QStringLiteral("chTlacOvlad"), s("pomocou ovládača tlačiarne"), ctx.FirNast,
                                         QStringLiteral("TLACOVLAD"), gTlac));
    grid->addWidget(gTlac, 0, 0);

    auto* gXls = new QGroupBox(s("Export do formátu XLS ( 5.0/95 ), data CSV"), this);
    auto* vXls = new QVBoxLayout(gXls);
    vXls->addWidget(AuxPageTools::check(QStringLiteral("chXlsDiakr"), s("textové položky s diakritikou"), ctx.NastUziv,
                                        QStringLiteral("XLSDIAKR"), gXls));
    grid->addWidget(gXls, 1, 0);

    auto* gPdf = new QGroupBox(s("Export výstupných zostáv do PDF"), this);
    auto* vPdf = new QVBoxLayout(gPdf);
    auto* btnPdf = new QPushButton(s("Možnosti zabezpečenia PDF"), gPdf);
    btnPdf->setObjectName(QStringLiteral("btnPdfPar"));
    vPdf->addWidget(btnPdf);
    grid->addWidget(gPdf, 2, 0);

    auto* btnCis = new QPushButton(s("&Výstupy - číselníky"), this);
    btnCis->setObjectName(QStringLiteral("btnVystupyCiselniky"));
    grid->addWidget(btnCis, 3, 0);

    auto* gVyst = new QGroupBox(s("Doklad vystavil"), this);
    auto* fVyst = new QFormLayout(gVyst);
    auto line = [gVyst](const char* name) {
        auto* e = new QLineEdit(gVyst);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    edTelefon_ = line("edUzTelefon");
    edMobil_ = line("edUzMobil");
    edEmail_ = line("edUzEmail");
    edPersonId_ = line("edUzPersonID");
    fVyst->addRow(s("Telefón"), edTelefon_);
    fVyst->addRow(s("Mobil"), edMobil_);
    fVyst->addRow(s("Email"), edEmail_);
    lbPersonId_ = new QLabel(s("PersonID (export XML)"), gVyst);
    fVyst->addRow(lbPersonId_, edPersonId_);
    chPrenosVyst_ = new QCheckBox(s("Prenášať telefóny a email do Výstupov (namiesto firemného nastavenia)"), gVyst);
    chPrenosVyst_->setObjectName(QStringLiteral("chUzPrenosVyst"));
    fVyst->addRow(chPrenosVyst_);
    grid->addWidget(gVyst, 0, 1, 2, 1);

    auto* gFmt = new QWidget(this);
    auto* fFmt = new QFormLayout(gFmt);
    fFmt->setContentsMargins(0, 0, 0, 0);
    cbFormat_ = new QComboBox(gFmt);
    cbFormat_->setObjectName(QStringLiteral("cbDefaultExport"));
    fFmt->addRow(s("Preddefinovaný formát súboru"), cbFormat_);
    grid->addWidget(gFmt, 2, 1);

    auto* gCiarky = new QGroupBox(s("Vodiace znaky v predlohách"), this);
    auto* vCiarky = new QVBoxLayout(gCiarky);
    chCiarky_ = new QCheckBox(s("zobrazovať/nezobrazovať"), gCiarky);
    chCiarky_->setObjectName(QStringLiteral("chNastCiarky"));
    vCiarky->addWidget(chCiarky_);
    grid->addWidget(gCiarky, 3, 1);

    auto* gVystavil = new QGroupBox(s("Vystavil v predlohách"), this);
    auto* vVystavil = new QVBoxLayout(gVystavil);
    chVystavil_ = new QCheckBox(s("podľa prihláseného užívateľa"), gVystavil);
    chVystavil_->setObjectName(QStringLiteral("chNastVystavil"));
    vVystavil->addWidget(chVystavil_);
    grid->addWidget(gVystavil, 4, 1);
    grid->setRowStretch(5, 1);

    connect(btnPdf, &QPushButton::clicked, this, [this] { PdfParClick(); });
    connect(btnCis, &QPushButton::clicked, this, [this] { VystupyCiselnikyClick(); });
}

void VystupySettingsPage::createStep()
{
    // The XML person id is a field of the Czech budget organisations' exports.
    const bool personId = AuxPageTools::czech(ctx) && ctx.dm && ctx.dm->settings &&
                          ctx.dm->DajTypOrg() == data::tRozpoct;
    lbPersonId_->setVisible(personId);
    edPersonId_->setVisible(personId);
}

void VystupySettingsPage::showStep()
{
    cbFormat_->clear();
    cbFormat_->addItems(exportFormats(hooks().excelInstalled && hooks().excelInstalled()));
}

CfgControlBindings VystupySettingsPage::cfgBindings()
{
    data::FirmConfigItems& c = ctx.dm->cfg;
    CfgControlBindings b;
    b.edit(c.cfgUzTelefon, edTelefon_)
        .edit(c.cfgUzMobil, edMobil_)
        .edit(c.cfgUzEmail, edEmail_)
        .edit(c.cfgUzPersonID, edPersonId_)
        .check(c.cfgUzPrenosVyst, chPrenosVyst_)
        .comboIndex(c.cfgVystupDefaultExport, cbFormat_)
        .check(c.cfgNastCiarky, chCiarky_)
        .check(c.cfgNastVystavil, chVystavil_);
    return b;
}

void VystupySettingsPage::loadItems()
{
    if (ctx.dm)
        cfgBindings().load();
}

void VystupySettingsPage::storeItems()
{
    if (ctx.dm)
        cfgBindings().store();
}

void VystupySettingsPage::PdfParClick()
{
    if (ctx.dialogs)
        FormRegistry::instance().showModal(QStringLiteral("TInPdfParForm"), *ctx.dialogs);
}

void VystupySettingsPage::VystupyCiselnikyClick()
{
    if (ctx.dialogs)
        FormRegistry::instance().showModal(QStringLiteral("TVCiselnikForm"), *ctx.dialogs);
}

}  // namespace shell
