#include "eurocalcform.h"

#include "eurocalc.h"

#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/shellcontext.h"

#include "ui/editnum.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>

#include <memory>

namespace shell {

namespace {

// A conversion too long for its box leaves the box empty rather than failing the typing.
void put(ui::TEditNum* e, double v)
{
    try {
        e->setValue(v);
    } catch (const std::exception&) {
        const QSignalBlocker quiet(e);
        e->clear();
    }
}

}  // namespace

TEuroCalcForm::TEuroCalcForm(data::TDM& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      dm_(dm)
{
    setObjectName(QStringLiteral("EuroCalcForm"));
    setWindowTitle(QStringLiteral("EURO kalkulačka"));
    setModal(false);

    auto* grid = new QGridLayout(this);
    auto* lKurz = new QLabel(QStringLiteral("Kurz € pr&e dátum"), this);
    EditNumKurzEur = new ui::TEditNum(this);
    EditNumKurzEur->setObjectName(QStringLiteral("EditNumKurzEur"));
    EditNumKurzEur->setMaxDecim(4);
    EditNumKurzEur->setMaxLen(7);
    EditNumKurzEur->setReadOnly(true);
    EditNumKurzEur->installEventFilter(this);
    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DateTimePicker1->setCalendarPopup(true);
    lKurz->setBuddy(DateTimePicker1);
    sBtnEuroInfo = new QToolButton(this);
    sBtnEuroInfo->setObjectName(QStringLiteral("sBtnEuroInfo"));
    sBtnEuroInfo->setText(QStringLiteral("..."));
    grid->addWidget(lKurz, 0, 0);
    grid->addWidget(EditNumKurzEur, 0, 1);
    grid->addWidget(DateTimePicker1, 0, 2);
    grid->addWidget(sBtnEuroInfo, 0, 3);

    auto* lCiastka = new QLabel(QStringLiteral("Či&astka"), this);
    EditNumCiastkaPov = amountEdit("EditNumCiastkaPov", false);
    lCiastka->setBuddy(EditNumCiastkaPov);
    lOldMena = new QLabel(this);
    lOldMena->setObjectName(QStringLiteral("lOldMena"));
    lSipka = new QLabel(QStringLiteral("--->"), this);
    lSipka->setObjectName(QStringLiteral("lSipka"));
    EditNumCiastkaNew = amountEdit("EditNumCiastkaNew", false);
    btnVynuluj = new QPushButton(QStringLiteral("&Vynuluj"), this);
    btnVynuluj->setObjectName(QStringLiteral("btnVynuluj"));
    btnVynuluj->setAutoDefault(false);
    grid->addWidget(lCiastka, 1, 0);
    grid->addWidget(EditNumCiastkaPov, 1, 1);
    grid->addWidget(lOldMena, 1, 2);
    grid->addWidget(lSipka, 1, 3);
    grid->addWidget(EditNumCiastkaNew, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("EUR"), this), 1, 5);
    grid->addWidget(btnVynuluj, 1, 6);

    auto* lHotovost = new QLabel(QStringLiteral("Platené v &hotovosti"), this);
    EditNumUhrPov = amountEdit("EditNumUhrPov", false);
    lHotovost->setBuddy(EditNumUhrPov);
    EditNumUhrNewPrep = amountEdit("EditNumUhrNewPrep", true);
    EditNumUhrNew = amountEdit("EditNumUhrNew", false);
    EditNumUhrPovPrep = amountEdit("EditNumUhrPovPrep", true);
    grid->addWidget(lHotovost, 2, 0);
    grid->addWidget(EditNumUhrPov, 2, 1);
    grid->addWidget(EditNumUhrNewPrep, 2, 4);
    grid->addWidget(EditNumUhrPovPrep, 3, 1);
    grid->addWidget(EditNumUhrNew, 3, 4);

    lVysledok = new QLabel(QStringLiteral("Doplatiť"), this);
    lVysledok->setObjectName(QStringLiteral("lVysledok"));
    EditNumVratNew = amountEdit("EditNumVratNew", true);
    EditNumVratPov = amountEdit("EditNumVratPov", true);
    grid->addWidget(lVysledok, 4, 0);
    grid->addWidget(EditNumVratNew, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("EUR  alebo"), this), 4, 2);
    grid->addWidget(EditNumVratPov, 4, 4);

    CloseButton = new QPushButton(QStringLiteral("&Zatvoriť"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setAutoDefault(false);
    grid->addWidget(CloseButton, 5, 6);

    connect(CloseButton, &QPushButton::clicked, this, &TEuroCalcForm::CloseButtonClick);
    connect(btnVynuluj, &QPushButton::clicked, this, &TEuroCalcForm::btnVynulujClick);
    connect(sBtnEuroInfo, &QToolButton::clicked, this, &TEuroCalcForm::sBtnEuroInfoClick);
    onTyped(EditNumCiastkaPov, &TEuroCalcForm::EditNumCiastkaPovChange);
    onTyped(EditNumCiastkaNew, &TEuroCalcForm::EditNumCiastkaNewChange);
    onTyped(EditNumUhrPov, &TEuroCalcForm::EditNumUhrPovChange);
    onTyped(EditNumUhrNew, &TEuroCalcForm::EditNumUhrNewChange);
    connect(DateTimePicker1, &QDateEdit::editingFinished, this, [this] { DateTimePicker1Exit(); });
    FormCreate();
}

void TEuroCalcForm::onTyped(ui::TEditNum* edit, void (TEuroCalcForm::*handler)())
{
    // Only what the user types converts; the conversions fill the other boxes silently. The
    // line edit reports an edit before the text change that updates the box's value, so the
    // handler waits for that change and reads the value of the text just typed.
    auto typed = std::make_shared<bool>(false);
    connect(edit, &QLineEdit::textEdited, this, [typed] { *typed = true; });
    connect(edit, &QLineEdit::textChanged, this, [this, typed, handler] {
        if (!*typed)
            return;
        *typed = false;
        (this->*handler)();
    });
}

ui::TEditNum* TEuroCalcForm::amountEdit(const char* name, bool readOnly)
{
    auto* e = new ui::TEditNum(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxDecim(2);
    // The converted boxes may be wider than the typed amount (old currency at about 30 per euro).
    e->setMaxLen(readOnly ? 15 : 12);
    e->setReadOnly(readOnly);
    if (readOnly)
        e->setFocusPolicy(Qt::NoFocus);
    return e;
}

void TEuroCalcForm::FormCreate()
{
    adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().right() - frameGeometry().width() + 1, s->availableGeometry().top());
}

void TEuroCalcForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TEuroCalcForm::FormShow() { btnVynulujClick(); }

void TEuroCalcForm::btnVynulujClick()
{
    for (ui::TEditNum* e : {EditNumCiastkaPov, EditNumCiastkaNew, EditNumUhrPov, EditNumUhrNewPrep, EditNumUhrNew,
                            EditNumUhrPovPrep, EditNumVratNew, EditNumVratPov})
        put(e, 0);
}

QString TEuroCalcForm::nastPrg(const char* field) const
{
    const db::Table& t = dm_.NastPrg;
    if (!t.active() || t.isEmpty())
        return QString();
    return t[QString::fromLatin1(field)].asString().trimmed();
}

void TEuroCalcForm::updateRateListButton()
{
    QDate kurzDatOd;
    if (dm_.NastPrg.active() && !dm_.NastPrg.isEmpty())
        kurzDatOd = dm_.NastPrg[QStringLiteral("KURZDATOD")].asDate();
    sBtnEuroInfo->setVisible(EuroCalc::rateListVisible(dm_.isCzech(), DateTimePicker1->date(), kurzDatOd));
}

void TEuroCalcForm::FormActivate()
{
    DateTimePicker1->setDate(dm_.UctovnyDatum);
    put(EditNumKurzEur, dm_.AktInfoKurzEUR);
    updateRateListButton();
    if (nastPrg("DEFMENA") != nastPrg("NEWMENA"))
        EditNumCiastkaPov->setFocus();
    else
        EditNumCiastkaNew->setFocus();
    lOldMena->setText(nastPrg("OLDMENA"));
}

void TEuroCalcForm::readRateForDate()
{
    put(EditNumKurzEur, dm_.currencies.VratInfoKurzKoefEURA(DateTimePicker1->date().toString(QStringLiteral("dd.MM.yyyy"))));
}

void TEuroCalcForm::DateTimePicker1Exit()
{
    updateRateListButton();
    readRateForDate();
    PrepocetDoEUR();
}

void TEuroCalcForm::sBtnEuroInfoClick()
{
    auto& sc = shellContext();
    if (sc.dialogs) {
        QVariantMap args{{QStringLiteral("ZobrazEuroInfo"), true}, {QStringLiteral("firstButtonDown"), true}, {QStringLiteral("date"), DateTimePicker1->date()}};
        FormRegistry::instance().showModal(QStringLiteral("TCKurzyForm"), *sc.dialogs, args);
    }
    readRateForDate();
}

double TEuroCalcForm::VratCiastkuEUR(double amount)
{
    if (EditNumKurzEur->value() == 0) {
        EditNumKurzEur->setFocus();
        return 0;
    }
    return EuroCalc::VratCiastkuEUR(amount, EditNumKurzEur->value());
}

double TEuroCalcForm::VratCiastkuPov(double amount) { return EuroCalc::VratCiastkuPov(amount, EditNumKurzEur->value()); }

void TEuroCalcForm::PrepocetDoEUR()
{
    put(EditNumCiastkaNew, VratCiastkuEUR(EditNumCiastkaPov->value()));
    lSipka->setText(QStringLiteral("--->"));
    computeRest();
}

void TEuroCalcForm::PrepocetDoPov()
{
    put(EditNumCiastkaPov, VratCiastkuPov(EditNumCiastkaNew->value()));
    lSipka->setText(QStringLiteral("<---"));
    computeRest();
}

void TEuroCalcForm::EditNumCiastkaPovChange() { PrepocetDoEUR(); }

void TEuroCalcForm::EditNumCiastkaNewChange() { PrepocetDoPov(); }

void TEuroCalcForm::EditNumUhrPovChange()
{
    put(EditNumUhrNewPrep, VratCiastkuEUR(EditNumUhrPov->value()));
    computeRest();
}

void TEuroCalcForm::EditNumUhrNewChange()
{
    put(EditNumUhrPovPrep, VratCiastkuPov(EditNumUhrNew->value()));
    computeRest();
}

void TEuroCalcForm::computeRest()
{
    const auto r = EuroCalc::zvysok(EditNumCiastkaPov->value(), EditNumCiastkaNew->value(), EditNumUhrPov->value(),
                                    EditNumUhrNew->value(), EditNumKurzEur->value());
    lVysledok->setText(r.doplatit ? QStringLiteral("Doplatiť") : QStringLiteral("Vrátiť"));
    put(EditNumVratNew, r.euro);
    put(EditNumVratPov, r.old);
}

void TEuroCalcForm::CloseButtonClick() { hide(); }

void TEuroCalcForm::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TEuroCalcForm::closeEvent(QCloseEvent* e)
{
    e->ignore();
    hide();
}

bool TEuroCalcForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == EditNumKurzEur && sBtnEuroInfo->isVisible()) {
        if (e->type() == QEvent::MouseButtonDblClick ||
            (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4)) {
            sBtnEuroInfoClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace shell
