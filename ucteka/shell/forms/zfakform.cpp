#include "zfakform.h"

#include "zfakindexy.h"

#include "ucteka/data/dm.h"
#include "ucteka/data/firmlist.h"
#include "ucteka/shell/shellcontext.h"

#include "common/integercfgitem.h"
#include "db/table.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {

namespace {

QGroupBox* radioGroup(QWidget* parent, const char* name, const QString& caption, const QStringList& items,
                      QButtonGroup*& group)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    auto* lay = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items.at(i), box);
        group->addButton(radio, i);
        lay->addWidget(radio);
    }
    return box;
}

void check(QButtonGroup* group, int index)
{
    if (QAbstractButton* b = group->button(index))
        b->setChecked(true);
}

}  // namespace

int& TZFakForm::poklZoradenie()
{
    static int value = 0;
    return value;
}

TZFakForm::TZFakForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ZFakForm"));
    setWindowTitle(QStringLiteral("Zobrazenie"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* root = new QHBoxLayout(this);
    auto* panels = new QVBoxLayout;
    FirPanel = radioGroup(this, "FirPanel", QStringLiteral("Zobraziť firmy"),
                          {QStringLiteral("&Všetky"), QStringLiteral("S účtovným &rokom aktuálnej firmy"),
                           QStringLiteral("Súvisiace s &aktuálnou firmou")},
                          rgFirmy);
    PoklPanel = radioGroup(this, "PoklPanel", QStringLiteral("Zotriedenie pokladne podľa údaju:"),
                           {QStringLiteral("&Poradie"), QStringLiteral("&Dátum"), QStringLiteral("&IČO")}, rgPokl);
    pTriedStalePl = new QGroupBox(QStringLiteral("Triedenie stálych platieb"), this);
    pTriedStalePl->setObjectName(QStringLiteral("pTriedStalePl"));
    auto* stale = new QHBoxLayout(pTriedStalePl);
    auto* staleLabel = new QLabel(QStringLiteral("&Zoradenie podľa"), pTriedStalePl);
    cbStalePl = new QComboBox(pTriedStalePl);
    cbStalePl->setObjectName(QStringLiteral("cbStalePl"));
    cbStalePl->addItems({QStringLiteral("poradia"), QStringLiteral("názvu"), QStringLiteral("dátumu"),
                         QStringLiteral("IBAN"), QStringLiteral("čísla účtu")});
    staleLabel->setBuddy(cbStalePl);
    stale->addWidget(staleLabel);
    stale->addWidget(cbStalePl, 1);
    pMajet = radioGroup(this, "pMajet", QStringLiteral("Zotriedenie majetku podľa :"),
                        {QStringLiteral("&Evidenčného čísla"), QStringLiteral("&Dátumu zaradenia")}, rgMajet);
    for (QWidget* panel : {static_cast<QWidget*>(FirPanel), static_cast<QWidget*>(PoklPanel),
                           static_cast<QWidget*>(pTriedStalePl), static_cast<QWidget*>(pMajet)}) {
        panels->addWidget(panel);
        panel->hide();
    }
    panels->addStretch(1);
    root->addLayout(panels, 1);

    auto* buttons = new QVBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Storno"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch(1);
    root->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

bool TZFakForm::shown(QWidget* panel) const
{
    return !panel->isHidden();
}

void TZFakForm::FormShow()
{
    ShellContext& ctx = shellContext();
    if (shown(FirPanel)) {
        if (ctx.firms)
            check(rgFirmy, ctx.firms->FirFilter);
        if (QAbstractButton* b = rgFirmy->checkedButton())
            b->setFocus();
    }
    if (shown(PoklPanel) && Table) {
        const int volba = ZFakIndexy::pokladnaVolba(Table->indexName());
        check(rgPokl, volba);
        poklZoradenie() = volba;
    }
    if (shown(pTriedStalePl)) {
        if (ctx.dm && ctx.dm->cfg.cfgIndexStalePl)
            cbStalePl->setCurrentIndex(std::clamp(int(ctx.dm->cfg.cfgIndexStalePl->Value()), 0, 4));
        if (Table)
            cbStalePl->setCurrentIndex(ZFakIndexy::stalePlVolba(Table->indexName()));
    }
    if (shown(pMajet) && ctx.dm) {
        if (agenda == QLatin1String("MV") && ctx.dm->cfg.cfgIndexMajet)
            check(rgMajet, ctx.dm->cfg.cfgIndexMajet->Value());
        if (agenda == QLatin1String("MD")) {
            if (ctx.dm->cfg.cfgIndexDMajet)
                check(rgMajet, ctx.dm->cfg.cfgIndexDMajet->Value());
            pMajet->setTitle(QStringLiteral("Zotriedenie drobného majetku podľa :"));
        }
    }
    resize(width(), std::max(128, sizeHint().height()));
}

void TZFakForm::OKBtnClick()
{
    ShellContext& ctx = shellContext();
    if (shown(FirPanel) && ctx.firms && rgFirmy->checkedId() >= 0)
        ctx.firms->FirFilter = quint8(rgFirmy->checkedId());
    accept();
}

void TZFakForm::FormClose(int result)
{
    if (result != QDialog::Accepted)
        return;
    ShellContext& ctx = shellContext();
    if (shown(PoklPanel) && rgPokl->checkedId() >= 0) {
        poklZoradenie() = rgPokl->checkedId();
        if (Table)
            Table->setIndexName(ZFakIndexy::pokladnaIndex(rgPokl->checkedId()));
    }
    if (shown(pTriedStalePl) && cbStalePl->currentIndex() >= 0) {
        if (ctx.dm && ctx.dm->cfg.cfgIndexStalePl)
            ctx.dm->cfg.cfgIndexStalePl->setValue(cbStalePl->currentIndex());
        if (Table)
            Table->setIndexName(ZFakIndexy::stalePlIndex(cbStalePl->currentIndex()));
    }
    if (shown(pMajet) && rgMajet->checkedId() >= 0) {
        const int volba = rgMajet->checkedId();
        if (ctx.dm) {
            if (agenda == QLatin1String("MV") && ctx.dm->cfg.cfgIndexMajet)
                ctx.dm->cfg.cfgIndexMajet->setValue(volba);
            if (agenda == QLatin1String("MD") && ctx.dm->cfg.cfgIndexDMajet)
                ctx.dm->cfg.cfgIndexDMajet->setValue(volba);
        }
        if (Table)
            Table->setIndexName(ZFakIndexy::majetokIndex(volba));
    }
}

void TZFakForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TZFakForm::done(int r)
{
    FormClose(r);
    QDialog::done(r);
}

}  // namespace shell
