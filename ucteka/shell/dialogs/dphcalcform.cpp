#include "dphcalcform.h"

#include "dphcalc.h"

#include "ucteka/data/dm.h"

#include "common/currency.h"
#include "ui/editnum.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace shell {

namespace {

const char* const kSuffixes[] = {"_A1", "_B1", "_B2", "_vol"};

}  // namespace

TDphCalcForm::TDphCalcForm(data::TDM& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      dm_(dm)
{
    setObjectName(QStringLiteral("DphCalcForm"));
    setWindowTitle(QStringLiteral("DPH kalkulačka"));
    setProperty("helpContext", HelpContext);
    setModal(false);

    auto* outer = new QVBoxLayout(this);
    pCastka = new QWidget(this);
    pCastka->setObjectName(QStringLiteral("pCastka"));
    auto* top = new QHBoxLayout(pCastka);
    top->setContentsMargins(0, 0, 0, 0);
    auto* prompt = new QLabel(QStringLiteral("Zadajte čiastku pre &výpočet"), pCastka);
    VstupniCastkaEditNum = addEdit(QStringLiteral("VstupniCastkaEditNum"), pCastka, false);
    prompt->setBuddy(VstupniCastkaEditNum);
    CloseButton = new QPushButton(QStringLiteral("&Zatvoriť"), pCastka);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setAutoDefault(false);
    top->addWidget(prompt);
    top->addWidget(VstupniCastkaEditNum);
    top->addStretch(1);
    top->addWidget(CloseButton);
    outer->addWidget(pCastka);

    pBez_dane = olderPanel(QStringLiteral("pBez_dane"), QStringLiteral("  Čiastka je cena bez dane  "), 1);
    pS_danou = olderPanel(QStringLiteral("pS_danou"), QStringLiteral("  Čiastka je cena s daňou  "), 2);
    outer->addWidget(pBez_dane);
    outer->addWidget(pS_danou);
    pDPH_A1 = rateBox(QStringLiteral("pDPH_A1"), QStringLiteral("  Základná sadzba  "), QStringLiteral("_A1"));
    pDPH_B1 = rateBox(QStringLiteral("pDPH_B1"), QStringLiteral("  Znížená sadzba "), QStringLiteral("_B1"));
    pDPH_B2 = rateBox(QStringLiteral("pDPH_B2"), QStringLiteral("  2. znížená sadzba  "), QStringLiteral("_B2"));
    pDPH_vol = rateBox(QStringLiteral("pDPH_vol"), QStringLiteral("  voliteľná sadzba  "), QStringLiteral("_vol"));
    for (QGroupBox* b : {pDPH_A1, pDPH_B1, pDPH_B2, pDPH_vol})
        outer->addWidget(b);
    outer->addStretch(1);

    connect(CloseButton, &QPushButton::clicked, this, &TDphCalcForm::CloseButtonClick);
    connect(VstupniCastkaEditNum, &QLineEdit::textChanged, this, [this] { VstupniCastkaEditNumChange(); });
    connect(edit(QStringLiteral("enSadzba_vol")), &ui::TEditNum::exited, this, [this] { enSadzba_volExit(); });
    VstupniCastkaEditNum->installEventFilter(this);
    FormCreate();
}

ui::TEditNum* TDphCalcForm::addEdit(const QString& name, QWidget* parent, bool readOnly)
{
    auto* e = new ui::TEditNum(parent);
    e->setObjectName(name);
    e->setMaxDecim(2);
    // Results may outgrow the typed amount (a gross line of twelve digits).
    e->setMaxLen(readOnly ? 14 : 12);
    e->setReadOnly(readOnly);
    if (readOnly)
        e->setFocusPolicy(Qt::NoFocus);
    edits_.insert(name, e);
    return e;
}

QGroupBox* TDphCalcForm::olderPanel(const QString& name, const QString& title, int set)
{
    auto* box = new QGroupBox(title, this);
    box->setObjectName(name);
    auto* grid = new QGridLayout(box);
    const QStringList heads{QStringLiteral("Sadzba"), QStringLiteral("Základ"), QStringLiteral("Daň"), QStringLiteral("S daňou")};
    for (int c = 0; c < heads.size(); ++c)
        grid->addWidget(new QLabel(heads[c], box), 0, c);
    const QString n = QString::number(set);
    auto* lo = new QLabel(box);
    lo->setObjectName(QStringLiteral("NizsiSazba%1Label").arg(n));
    auto* hi = new QLabel(box);
    hi->setObjectName(QStringLiteral("VyssiSazba%1Label").arg(n));
    (set == 1 ? NizsiSazba1Label : NizsiSazba2Label) = lo;
    (set == 1 ? VyssiSazba1Label : VyssiSazba2Label) = hi;
    grid->addWidget(lo, 1, 0);
    grid->addWidget(addEdit(QStringLiteral("ZakladLo") + n + QStringLiteral("Edit"), box), 1, 1);
    grid->addWidget(addEdit(QStringLiteral("DanLo") + n + QStringLiteral("Edit"), box), 1, 2);
    grid->addWidget(addEdit(QStringLiteral("SDaniLo") + n + QStringLiteral("Edit"), box), 1, 3);
    grid->addWidget(hi, 2, 0);
    grid->addWidget(addEdit(QStringLiteral("ZakladHi") + n + QStringLiteral("Edit"), box), 2, 1);
    grid->addWidget(addEdit(QStringLiteral("DanHi") + n + QStringLiteral("Edit"), box), 2, 2);
    grid->addWidget(addEdit(QStringLiteral("SDaniHi") + n + QStringLiteral("Edit"), box), 2, 3);
    return box;
}

QGroupBox* TDphCalcForm::rateBox(const QString& name, const QString& title, const QString& suffix)
{
    auto* box = new QGroupBox(title, this);
    box->setObjectName(name);
    auto* grid = new QGridLayout(box);
    ui::TEditNum* rate = addEdit(QStringLiteral("enSadzba") + suffix, box, suffix != QLatin1String("_vol"));
    rate->setMaxDecim(0);
    rate->setMaxLen(2);
    grid->addWidget(rate, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("%"), box), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Základ"), box), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Daň"), box), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("S daňou"), box), 0, 4);
    grid->addWidget(addEdit(QStringLiteral("enZakl") + suffix, box), 1, 2);
    grid->addWidget(addEdit(QStringLiteral("enDan") + suffix, box), 1, 3);
    grid->addWidget(addEdit(QStringLiteral("enCelk") + suffix, box), 1, 4);
    grid->addWidget(addEdit(QStringLiteral("enZaklSdph") + suffix, box), 2, 2);
    grid->addWidget(addEdit(QStringLiteral("enDanSdph") + suffix, box), 2, 3);
    grid->addWidget(addEdit(QStringLiteral("enCelkSdph") + suffix, box), 2, 4);
    return box;
}

void TDphCalcForm::FormCreate()
{
    adjustSize();
    // Placed in the top right corner of the screen, out of the way of the documents.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().right() - frameGeometry().width() + 1, s->availableGeometry().top());
}

double TDphCalcForm::firmRate(const char* field) const
{
    const db::Table& t = dm_.FirNast;
    if (!t.active() || t.isEmpty())
        return 0;
    return t[QString::fromLatin1(field)].asFloat();
}

void TDphCalcForm::FormActivate()
{
    VstupniCastkaEditNum->setFocus();
    const common::Currency reduced = common::Currency::FromDouble(firmRate("SADZBADPH1"));
    const common::Currency basic = common::Currency::FromDouble(firmRate("SADZBADPH2"));
    NizsiSazba1Label->setText(reduced.toString() + QStringLiteral("%"));
    NizsiSazba2Label->setText(reduced.toString() + QStringLiteral("%"));
    VyssiSazba1Label->setText(basic.toString() + QStringLiteral("%"));
    VyssiSazba2Label->setText(basic.toString() + QStringLiteral("%"));
    edit(QStringLiteral("enSadzba_A1"))->setValue(basic.ToDouble());
    edit(QStringLiteral("enSadzba_B1"))->setValue(reduced.ToDouble());
    edit(QStringLiteral("enSadzba_B2"))->setValue(5);
    if (dm_.cfg.cfgSadzbaDPHvol) {
        try {
            edit(QStringLiteral("enSadzba_vol"))->setValue(dm_.cfg.cfgSadzbaDPHvol->Value().ToDouble());
        } catch (const std::exception&) {
            // A stored rate that does not fit two digits is no rate the box can offer.
            edit(QStringLiteral("enSadzba_vol"))->setValue(0);
        }
    }

    const bool newer = DphCalc::newerLayout(dm_.isCzech(), dm_.UctovnyDatum);
    pBez_dane->setVisible(!newer);
    pS_danou->setVisible(!newer);
    for (QGroupBox* b : {pDPH_A1, pDPH_B1, pDPH_B2, pDPH_vol})
        b->setVisible(newer);
    adjustSize();
    VypocetDPH();
}

double TDphCalcForm::amount() const
{
    if (auto v = common::Currency::fromString(VstupniCastkaEditNum->text().remove(QLatin1Char(' '))))
        return v->ToDouble();
    return VstupniCastkaEditNum->value();
}

void TDphCalcForm::setLine(const QString& zaklad, const QString& dan, const QString& celkom, double z, double d, double c)
{
    // A result too long for its box leaves the box empty rather than failing the typing.
    for (auto [name, v] : {std::pair{zaklad, z}, std::pair{dan, d}, std::pair{celkom, c}}) {
        try {
            edit(name)->setValue(v);
        } catch (const std::exception&) {
            edit(name)->clear();
        }
    }
}

void TDphCalcForm::VypocetDPH()
{
    const double x = amount();
    const common::Currency r1 = common::Currency::FromDouble(firmRate("SADZBADPH1"));
    const common::Currency r2 = common::Currency::FromDouble(firmRate("SADZBADPH2"));
    auto net = DphCalc::fromNet(r1, x);
    setLine(QStringLiteral("ZakladLo1Edit"), QStringLiteral("DanLo1Edit"), QStringLiteral("SDaniLo1Edit"), net.zaklad, net.dan, net.celkom);
    net = DphCalc::fromNet(r2, x);
    setLine(QStringLiteral("ZakladHi1Edit"), QStringLiteral("DanHi1Edit"), QStringLiteral("SDaniHi1Edit"), net.zaklad, net.dan, net.celkom);
    auto gross = DphCalc::fromGross(r1, x);
    setLine(QStringLiteral("ZakladLo2Edit"), QStringLiteral("DanLo2Edit"), QStringLiteral("SDaniLo2Edit"), gross.zaklad, gross.dan, gross.celkom);
    gross = DphCalc::fromGross(r2, x);
    setLine(QStringLiteral("ZakladHi2Edit"), QStringLiteral("DanHi2Edit"), QStringLiteral("SDaniHi2Edit"), gross.zaklad, gross.dan, gross.celkom);

    if (dm_.isCzech())
        return;
    for (const char* s : kSuffixes) {
        const QString suffix = QString::fromLatin1(s);
        const common::Currency p = DphCalc::rateOf(edit(QStringLiteral("enSadzba") + suffix)->value());
        // The second reduced and the optional rate keep their lines while they are 0.
        if ((suffix == QLatin1String("_B2") || suffix == QLatin1String("_vol")) && p.raw() <= 0)
            continue;
        const auto n = DphCalc::fromNet(p, x);
        setLine(QStringLiteral("enZakl") + suffix, QStringLiteral("enDan") + suffix, QStringLiteral("enCelk") + suffix, n.zaklad, n.dan, n.celkom);
        const auto g = DphCalc::fromGross(p, x);
        setLine(QStringLiteral("enZaklSdph") + suffix, QStringLiteral("enDanSdph") + suffix, QStringLiteral("enCelkSdph") + suffix,
                g.zaklad, g.dan, g.celkom);
    }
}

void TDphCalcForm::VstupniCastkaEditNumChange() { VypocetDPH(); }

void TDphCalcForm::enSadzba_volExit()
{
    if (dm_.cfg.cfgSadzbaDPHvol)
        dm_.cfg.cfgSadzbaDPHvol->setValue(DphCalc::rateOf(edit(QStringLiteral("enSadzba_vol"))->value()));
    VypocetDPH();
}

void TDphCalcForm::CloseButtonClick() { hide(); }

void TDphCalcForm::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TDphCalcForm::closeEvent(QCloseEvent* e)
{
    // Made once for the whole run: closing only hides it.
    e->ignore();
    hide();
}

bool TDphCalcForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == VstupniCastkaEditNum && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace shell
