#include "fakturyvydanepage.h"

#include "cfgcontrolbindings.h"
#include "importmodegroup.h"
#include "settingspage.h"
#include "settingspickers.h"

#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/shellcontext.h"

#include "common/rounding.h"
#include "db/query.h"
#include "ui/cfgbinders.h"
#include "ui/dbcheckbox.h"
#include "ui/dbcombobox.h"
#include "ui/dbedit.h"
#include "ui/dbeditnum.h"
#include "ui/iuserdialogs.h"
#include "ui/pickerfield.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace shell {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

constexpr int DefaultSuppliesMadeType = 19;

}  // namespace

FakturyVydanePage::Hooks& FakturyVydanePage::hooks()
{
    static Hooks h;
    return h;
}

FakturyVydanePage::FakturyVydanePage(SettingsContext& context, QWidget* parent) : QWidget(parent), ctx(context)
{
    setObjectName(QStringLiteral("tsFakVydane"));

    // Defaults of a new issued invoice; the chooser order is also the order the focus follows.
    auto* predvolby = new QGroupBox(this);
    predvolby->setObjectName(QStringLiteral("gbPredvolby"));
    auto* pf = new QFormLayout(predvolby);
    const auto addPicker = [&](const char* label, const char* field, const char* editName) {
        ui::PickerField* p = SettingsPickers::make(predvolby, ctx.NastUziv, QString::fromLatin1(field),
                                                   QString::fromLatin1(editName));
        auto* l = new QLabel(u(label), predvolby);
        l->setBuddy(p->editor());
        pf->addRow(l, p);
        return p;
    };
    pfKSymb_ = addPicker("Ko&nšt. symbol", "FV_K_SYMB", "edFV_K_SYMB");
    pfKSymb_->onPick = [this] { return pickInto(QStringLiteral("TCKSymbolForm"), QStringLiteral("KSYMBOL"), QStringLiteral("FV_K_SYMB")); };
    pfStred_ = addPicker("&Stredisko", "FV_STRED", "edFV_STRED");
    pfStred_->onPick = [this] {
        const bool chosen = pickInto(QStringLiteral("TCStredisForm"), QStringLiteral("CISLO"), QStringLiteral("FV_STRED"));
        pfStred_->setEnabled(!costCentresEmpty());
        return chosen;
    };
    pfForUhr_ = addPicker("&Forma úhrady", "FV_FOR_UHR", "edFV_FOR_UHR");
    pfForUhr_->onPick = [this] { return pickInto(QStringLiteral("TFormaUhrFrm"), QStringLiteral("FORMAUHRAD"), QStringLiteral("FV_FOR_UHR")); };
    pfSpDopr_ = addPicker("Spôsob dopr.", "FV_SP_DOPR", "edFV_SP_DOPR");
    pfSpDopr_->onPick = [this] { return pickInto(QStringLiteral("TCDopravafrm"), QStringLiteral("SPOSOBDOPR"), QStringLiteral("FV_SP_DOPR")); };
    pfTypDph_ = addPicker("Typ DP&H", "FV_TYP_DPH", "edFV_TYP_DPH");
    pfTypDph_->onPick = [this] { return TypDphPick(); };
    connect(pfTypDph_->editor(), &QLineEdit::editingFinished, this, [this] { TypDphExit(); });

    cbPreddefDL_ = new QComboBox(predvolby);
    cbPreddefDL_->setObjectName(QStringLiteral("cbFVPreddefDL"));
    cbPreddefDL_->addItems({u("číslo faktúry"), u("prázdne")});
    pf->addRow(u("Číslo dod. listu"), cbPreddefDL_);
    cbPreddefVS_ = new QComboBox(predvolby);
    cbPreddefVS_->setObjectName(QStringLiteral("cbFVPreddefVS"));
    cbPreddefVS_->addItems({u("číslo faktúry"), u("číslo predfaktúry"), u("číslo dod.listu"), u("číslo objednávky"),
                            u("prázdny")});
    pf->addRow(u("Variab. symbol"), cbPreddefVS_);

    gbPredplatene_ = new QGroupBox(u("Predplatené služby"), this);
    gbPredplatene_->setObjectName(QStringLiteral("gbPredplatene"));
    auto* cbRozuct = new ui::DbCheckBox(u("Rozúčtovavať základ na obdobia "), gbPredplatene_);
    cbRozuct->setObjectName(QStringLiteral("cbROZUCT_OBD"));
    cbRozuct->setDataSource(ctx.FirNast);
    cbRozuct->setDataField(QStringLiteral("ROZUCT_OBD"));
    (new QVBoxLayout(gbPredplatene_))->addWidget(cbRozuct);

    auto* sled = new QGroupBox(u("Sledovanie neuhradených dokladov"), this);
    sled->setObjectName(QStringLiteral("gbNastSledFV"));
    cbNastSledFV_ = new ui::DbComboBox(sled);
    cbNastSledFV_->setObjectName(QStringLiteral("cbNASTSLEDFV"));
    cbNastSledFV_->addItems({u("nesledovať"), u("iba faktúry"), u("faktúry aj predfaktúry"), u("iba predfaktúry")});
    cbNastSledFV_->setDataSource(ctx.FirNast);
    cbNastSledFV_->setDataField(QStringLiteral("NASTSLEDFV"));
    (new QVBoxLayout(sled))->addWidget(cbNastSledFV_);

    gbTlacZauct_ = new QGroupBox(u("Tlač zaúčtovania"), this);
    gbTlacZauct_->setObjectName(QStringLiteral("gbTlacZauct"));
    auto* cbPrn = new ui::DbCheckBox(u("Tlačiť aj zaúčtovanie úhrad"), gbTlacZauct_);
    cbPrn->setObjectName(QStringLiteral("cbPRNZAUCFV"));
    cbPrn->setDataSource(ctx.FirNast);
    cbPrn->setDataField(QStringLiteral("PRNZAUCFV"));
    (new QVBoxLayout(gbTlacZauct_))->addWidget(cbPrn);

    rgImport_ = new ImportModeGroup(ctx.FirNast, QStringLiteral("IMPORT_FV"), QStringLiteral("FV"), this);

    auto* oslob = new QGroupBox(u("Kontrola čiastky v sadzbe Oslobodené"), this);
    oslob->setObjectName(QStringLiteral("gbKontOslob"));
    cbKontOslob_ = new ui::DbComboBox(oslob);
    cbKontOslob_->setObjectName(QStringLiteral("cbFVKONOSLOB"));
    cbKontOslob_->addItems({u("vypnutá"), u("pri uložení faktúry"), u("aj pri uložení predfaktúry")});
    cbKontOslob_->setDataSource(ctx.FirNast);
    cbKontOslob_->setDataField(QStringLiteral("FVKONOSLOB"));
    (new QVBoxLayout(oslob))->addWidget(cbKontOslob_);

    auto* mail = new QGroupBox(u("Hromadné posielanie e-mailov"), this);
    mail->setObjectName(QStringLiteral("gbHromMail"));
    auto* edMax = new ui::TDBEditNum(mail);
    edMax->setObjectName(QStringLiteral("edMAXMAIL"));
    edMax->setMaxDecim(0);
    edMax->setToolTip(u("Maximálny počet správ pri jednom odoslaní"));
    edMax->setDataSource(ctx.NastUziv);
    edMax->setDataField(QStringLiteral("MAXMAIL"));
    cbMailForm_ = new QCheckBox(u("Zobraziť okno poštového klienta"), mail);
    cbMailForm_->setObjectName(QStringLiteral("cbMailForm"));
    auto* mailForm = new QFormLayout(mail);
    mailForm->addRow(u("Maximálny počet správ"), edMax);
    mailForm->addRow(cbMailForm_);

    auto* prepocet = new QGroupBox(u("Prepočet celk.čiastok podľa položiek"), this);
    prepocet->setObjectName(QStringLiteral("gbPrepocet"));
    cbCelkCiastWarn_ = new QCheckBox(u("Upozorniť na vypnutie prepočtu"), prepocet);
    cbCelkCiastWarn_->setObjectName(QStringLiteral("cbCelkCiastPrepocZPolW"));
    (new QVBoxLayout(prepocet))->addWidget(cbCelkCiastWarn_);

    auto* qr = new QGroupBox(u("Tlač QR kódu pre úhradu"), this);
    qr->setObjectName(QStringLiteral("gbTlacQR"));
    cbTlacQR_ = new QCheckBox(u("&QR kód na predfaktúre / faktúre"), qr);
    cbTlacQR_->setObjectName(QStringLiteral("cbNastTlacQRfakVY"));
    cbTlacQR_->setToolTip(u("pre predlohu 001 - všestranná QR"));
    cbTlacQRDatSpl_ = new QCheckBox(u("QR kód obsahuje dátum splatn."), qr);
    cbTlacQRDatSpl_->setObjectName(QStringLiteral("cbNastTlacQRFVdatSpl"));
    auto* qrL = new QVBoxLayout(qr);
    qrL->addWidget(cbTlacQR_);
    qrL->addWidget(cbTlacQRDatSpl_);

    auto* priloha = new QGroupBox(u("Príloha e-mail-u"), this);
    priloha->setObjectName(QStringLiteral("gbPriloha"));
    cbEmailXml_ = new QCheckBox(u("dátový súbor vo formáte &XML"), priloha);
    cbEmailXml_->setObjectName(QStringLiteral("cbEmailFVxml"));
    cbEmailIsDoc_ = new QCheckBox(u("dátový súbor vo formáte ISDOC"), priloha);
    cbEmailIsDoc_->setObjectName(QStringLiteral("cbEmailFVIsDoc"));
    auto* prL = new QVBoxLayout(priloha);
    prL->addWidget(cbEmailXml_);
    prL->addWidget(cbEmailIsDoc_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(predvolby, 0, 0, 3, 1);
    grid->addWidget(gbPredplatene_, 3, 0);
    grid->addWidget(sled, 4, 0);
    grid->addWidget(gbTlacZauct_, 5, 0);
    grid->addWidget(rgImport_, 0, 1);
    grid->addWidget(oslob, 1, 1);
    grid->addWidget(mail, 2, 1);
    grid->addWidget(prepocet, 3, 1);
    grid->addWidget(qr, 4, 1);
    grid->addWidget(priloha, 5, 1);
}

void FakturyVydanePage::createStep()
{
    const bool doubleEntry = !shellContext().singleEntry();
    gbPredplatene_->setVisible(doubleEntry);
    gbTlacZauct_->setVisible(doubleEntry);
    NacitajImport();
}

void FakturyVydanePage::showStep()
{
    const bool admin = shellContext().administrator();
    cbNastSledFV_->setEnabled(admin);
    cbKontOslob_->setEnabled(admin);
}

void FakturyVydanePage::enterPage()
{
    cbCelkCiastWarn_->setEnabled(shellContext().administrator());
}

CfgControlBindings FakturyVydanePage::cfgBindings()
{
    auto& c = ctx.dm->cfg;
    CfgControlBindings b;
    b.comboIndex(c.cfgFVPreddefDL, cbPreddefDL_)
        .comboIndex(c.cfgFVPreddefVS, cbPreddefVS_)
        .check(c.cfgMailForm, cbMailForm_)
        .check(c.cfgCelkCiastPrepocZPolWarning, cbCelkCiastWarn_)
        .check(c.cfgNastTlacQRfakVY, cbTlacQR_)
        .check(c.cfgNastTlacQRfakVYdatSpl, cbTlacQRDatSpl_)
        .check(c.cfgEmailFVxml, cbEmailXml_)
        .check(c.cfgEmailFVIsDoc, cbEmailIsDoc_);
    return b;
}

void FakturyVydanePage::loadItems()
{
    if (ctx.dm)
        cfgBindings().load();
}

void FakturyVydanePage::storeItems()
{
    if (ctx.dm)
        cfgBindings().store();
}

bool FakturyVydanePage::pickInto(const QString& className, const QString& resultKey, const QString& field)
{
    return ctx.dialogs && SettingsPickers::choose(className, resultKey, ctx.NastUziv, field, *ctx.dialogs);
}

bool FakturyVydanePage::costCentresEmpty() const
{
    if (!ctx.dm)
        return false;
    try {
        db::Query q(&ctx.dm->Database, QStringLiteral("SELECT COUNT(*) AS POCET FROM Stredis"));
        q.open();
        return q.fieldByName(QStringLiteral("POCET")).asInteger() == 0;
    } catch (...) {
        // Without the cost-centre table the field stays as it was: enabled.
        return false;
    }
}

bool FakturyVydanePage::TypDphPick()
{
    if (!ctx.dialogs || !ctx.NastUziv || !ctx.NastUziv->dataSet())
        return false;
    db::Dataset& ds = *ctx.NastUziv->dataSet();
    const db::Field& f = ds.fieldByName(QStringLiteral("FV_TYP_DPH"));
    int start = int(f.asInteger());
    const bool known = !f.isNull() && (!hooks().isSuppliesMadeType || hooks().isSuppliesMadeType(start));
    if (!known)
        start = DefaultSuppliesMadeType;
    QVariantMap args{{QStringLiteral("choose"), true},
                     {QStringLiteral("start"), start},
                     {QStringLiteral("kind"), 1},
                     {QStringLiteral("period"), common::VatRatePeriodIndex(ctx.dm ? ctx.dm->UctovnyDatum : QDate())}};
    if (FormRegistry::instance().showModal(QStringLiteral("SelectVatType"), *ctx.dialogs, args) != ui::ModalResult::OK)
        return false;
    const QString chosen = args.value(QStringLiteral("type")).toString().trimmed();
    if (chosen.isEmpty())
        return false;
    SettingsPickers::ensureEdit(ds);
    ds.fieldByName(QStringLiteral("FV_TYP_DPH")).setAsString(chosen);
    pfKSymb_->editor()->setFocus();
    return false;   // the focus went to "Ko&nšt. symbol", not to the next field
}

void FakturyVydanePage::TypDphExit()
{
    if (!hooks().isSuppliesMadeType || !ctx.NastUziv || !ctx.NastUziv->dataSet())
        return;
    auto* edit = static_cast<ui::DbEdit*>(pfTypDph_->editor());
    edit->link().updateRecord();
    db::Dataset& ds = *ctx.NastUziv->dataSet();
    db::Field& f = ds.fieldByName(QStringLiteral("FV_TYP_DPH"));
    if (f.isNull() || hooks().isSuppliesMadeType(int(f.asInteger())))
        return;
    SettingsPickers::ensureEdit(ds);
    f.clear();
}

void FakturyVydanePage::NacitajImport()
{
    rgImport_->read();
}

void FakturyVydanePage::rgImportClick(int index)
{
    rgImport_->click(index);
}

}  // namespace shell
