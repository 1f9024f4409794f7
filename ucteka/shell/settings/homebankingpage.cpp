#include "homebankingpage.h"

#include "hbformatmasks.h"
#include "settingscodebooks.h"
#include "settingspage.h"
#include "settingspickers.h"

#include "ucteka/data/dm.h"

#include "ui/dbcheckbox.h"
#include "ui/dbedit.h"
#include "ui/iuserdialogs.h"
#include "ui/pickerfield.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace shell {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

}  // namespace

HomeBankingPage::HomeBankingPage(SettingsContext& context, QWidget* parent) : QWidget(parent), ctx(context)
{
    setObjectName(QStringLiteral("tsHomeBanking"));

    auto* masky = new QGroupBox(u("Masky súborov"), this);
    masky->setObjectName(QStringLiteral("gbMasky"));
    cbVstup_ = new QComboBox(masky);
    cbVstup_->setObjectName(QStringLiteral("cbVstup"));
    edMaskaVstup_ = new QLineEdit(masky);
    edMaskaVstup_->setObjectName(QStringLiteral("edMaskaVstup"));
    edMaskaVstup_->setMaxLength(20);
    cbVystup_ = new QComboBox(masky);
    cbVystup_->setObjectName(QStringLiteral("cbVystup"));
    edMaskaVystup_ = new QLineEdit(masky);
    edMaskaVystup_->setObjectName(QStringLiteral("edMaskaVystup"));
    edMaskaVystup_->setMaxLength(20);
    auto* edOutDef = new ui::DbEdit(masky);
    edOutDef->setObjectName(QStringLiteral("edOUT_DEF"));
    edOutDef->setDataSource(ctx.HBcfg);
    edOutDef->setDataField(QStringLiteral("OUT_DEF"));
    auto* mGrid = new QGridLayout(masky);
    mGrid->addWidget(new QLabel(u("Vstup"), masky), 0, 0);
    mGrid->addWidget(new QLabel(u("Maska"), masky), 0, 1);
    mGrid->addWidget(cbVstup_, 1, 0);
    mGrid->addWidget(edMaskaVstup_, 1, 1);
    mGrid->addWidget(new QLabel(u("Výstup"), masky), 2, 0);
    mGrid->addWidget(new QLabel(u("Maska"), masky), 2, 1);
    mGrid->addWidget(cbVystup_, 3, 0);
    mGrid->addWidget(edMaskaVystup_, 3, 1);
    mGrid->addWidget(new QLabel(u("OSTATNÉ FORMÁTY"), masky), 4, 0);
    mGrid->addWidget(edOutDef, 4, 1);
    connect(cbVstup_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cbVstupChange(); });
    connect(cbVystup_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cbVystupChange(); });
    edMaskaVstup_->installEventFilter(this);
    edMaskaVystup_->installEventFilter(this);

    auto* cislo = new QGroupBox(u("Číslo bankového výpisu"), this);
    cislo->setObjectName(QStringLiteral("gbCisloVypisu"));
    cbCisDupIgn_ = new ui::DbCheckBox(u("Ignorovať duplicitné čísla"), cislo);
    cbCisDupIgn_->setObjectName(QStringLiteral("cbCISDUP_IGN"));
    cbCisDupIgn_->setDataSource(ctx.HBcfg);
    cbCisDupIgn_->setDataField(QStringLiteral("CISDUP_IGN"));
    cbCisDupDay_ = new ui::DbCheckBox(u("Číslo výpisu nahradiť poradovým číslom dňa v roku"), cislo);
    cbCisDupDay_->setObjectName(QStringLiteral("cbCISDUP_DAY"));
    cbCisDupDay_->setDataSource(ctx.HBcfg);
    cbCisDupDay_->setDataField(QStringLiteral("CISDUP_DAY"));
    auto* cL = new QVBoxLayout(cislo);
    cL->addWidget(cbCisDupIgn_);
    cL->addWidget(cbCisDupDay_);
    connect(cbCisDupIgn_, &QCheckBox::toggled, this, [this] { cbCisDupIgnClick(); });

    auto* cbKonv = new ui::DbCheckBox(u("Vypnúť konverziu účtov pri importe bankového výpisu"), this);
    cbKonv->setObjectName(QStringLiteral("cbKONVUCET"));
    cbKonv->setDataSource(ctx.HBcfg);
    cbKonv->setDataField(QStringLiteral("KONVUCET"));

    pfHobaCesta_ = SettingsPickers::make(this, ctx.FirNast, QStringLiteral("HOBACESTA"), QStringLiteral("edHOBACESTA"));
    static_cast<ui::DbEdit*>(pfHobaCesta_->editor())->setReadOnly(true);
    pfHobaCesta_->onPick = [this] { return HobaCestaPick(); };
    auto* lCesta = new QLabel(u("&Cesta k dátam"), this);
    lCesta->setBuddy(pfHobaCesta_->editor());

    auto* btnProfily = new QPushButton(u("&Bankové profily"), this);
    btnProfily->setObjectName(QStringLiteral("btnBankoveProfily"));
    connect(btnProfily, &QPushButton::clicked, this, [this] {
        if (ctx.dialogs)
            SettingsCodebooks::openClass(QStringLiteral("TfrmCBanProfil"), {}, *ctx.dialogs);
    });

    auto* grid = new QGridLayout(this);
    grid->addWidget(masky, 0, 0, 3, 1);
    grid->addWidget(cislo, 0, 1);
    grid->addWidget(cbKonv, 1, 1);
    auto* cestaRow = new QHBoxLayout;
    cestaRow->addWidget(lCesta);
    cestaRow->addWidget(pfHobaCesta_, 1);
    grid->addLayout(cestaRow, 3, 0, 1, 2);
    grid->addWidget(btnProfily, 2, 1);
    grid->setRowStretch(4, 1);
}

db::Table* HomeBankingPage::hbcfg() const
{
    return ctx.dm ? &ctx.dm->HBcfg : nullptr;
}

void HomeBankingPage::NaplnFormaty()
{
    const bool czech = ctx.dm && ctx.dm->isCzech();
    const QSignalBlocker b1(cbVstup_), b2(cbVystup_);
    cbVstup_->clear();
    cbVstup_->addItems(HbFormatMasks::captions(true, czech));
    cbVystup_->clear();
    cbVystup_->addItems(HbFormatMasks::captions(false, czech));
    cbVstup_->setCurrentIndex(0);
    cbVystup_->setCurrentIndex(0);
    cbVstupChange();
    cbVystupChange();
    cbCisDupIgnClick();
}

void HomeBankingPage::cbVstupChange()
{
    db::Table* t = hbcfg();
    edMaskaVstup_->setText(t ? HbFormatMasks::RetMaskFileIN(*t, HbFormatMasks::RetTypVypisu(cbVstup_->currentText()))
                             : QString());
}

void HomeBankingPage::cbVystupChange()
{
    db::Table* t = hbcfg();
    edMaskaVystup_->setText(t ? HbFormatMasks::RetMaskFileOUT(*t, HbFormatMasks::RetTypVypisu(cbVystup_->currentText()))
                              : QString());
}

void HomeBankingPage::edMaskaVstupExit()
{
    db::Table* t = hbcfg();
    const int type = HbFormatMasks::RetTypVypisu(cbVstup_->currentText());
    if (t && type && HbFormatMasks::RetMaskFileIN(*t, type) != edMaskaVstup_->text())
        HbFormatMasks::ZapisMaskIN(*t, type, edMaskaVstup_->text());
}

void HomeBankingPage::edMaskaVystupExit()
{
    db::Table* t = hbcfg();
    const int type = HbFormatMasks::RetTypVypisu(cbVystup_->currentText());
    if (t && type && HbFormatMasks::RetMaskFileOUT(*t, type) != edMaskaVystup_->text())
        HbFormatMasks::ZapisMaskOUT(*t, type, edMaskaVystup_->text());
}

void HomeBankingPage::cbCisDupIgnClick()
{
    cbCisDupDay_->setEnabled(cbCisDupIgn_->isChecked());
}

bool HomeBankingPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == edMaskaVstup_)
            edMaskaVstupExit();
        else if (watched == edMaskaVystup_)
            edMaskaVystupExit();
    }
    return QWidget::eventFilter(watched, event);
}

void HomeBankingPage::VytvorPodadresare(const QString& folder)
{
    for (const char* sub : {"IN", "OUT"}) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(sub));
        if (!QDir(path).exists() && !QDir().mkpath(path))
            throw std::runtime_error(QString::fromUtf8("Nepodarilo sa vytvoriť adresár %1")
                                         .arg(QDir::toNativeSeparators(path))
                                         .toStdString());
    }
}

bool HomeBankingPage::HobaCestaPick()
{
    if (!ctx.dialogs || !ctx.FirNast || !ctx.FirNast->dataSet())
        return false;
    const QString chosen = ctx.dialogs->BrowseForFolder(u("Vyberte cestu (adresár) pre Homebankig"));
    if (chosen.isEmpty())
        return false;
    const QString folder = withSlash(chosen);
    VytvorPodadresare(folder);
    db::Dataset& ds = *ctx.FirNast->dataSet();
    SettingsPickers::ensureEdit(ds);
    ds.fieldByName(QStringLiteral("HOBACESTA")).setAsString(folder);
    return true;
}

}  // namespace shell
