#include "incislradform.h"

#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/shellcontext.h"

#include "db/dberror.h"
#include "ui/dbgrid.h"
#include "ui/editnum.h"
#include "ui/iuserdialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

namespace {

const QString kDeletePrompt = QStringLiteral("Zmazať záznam?");

bool editing(const db::Dataset& ds)
{
    return ds.state() == db::DsState::Edit || ds.state() == db::DsState::Insert;
}

}  // namespace

TInCislRadForm::TInCislRadForm(data::TDM& dm, ui::IUserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dm_(dm), dialogs_(dialogs), logic_(dm.numberSeries, dialogs), source_(&dm.numberSeries.CislRad)
{
    setObjectName(QStringLiteral("InCislRadForm"));
    baseCaption_ = QStringLiteral("Číselné rady");
    setWindowTitle(baseCaption_);
    setProperty("helpContext", HelpContext);
    buildControls();
    FormCreate();
}

TInCislRadForm::~TInCislRadForm()
{
    // The checks belong to the dialog's lifetime, also when it is released without closing.
    logic_.closed();
}

void TInCislRadForm::buildControls()
{
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* p3 = new QHBoxLayout(Panel3);
    p3->setContentsMargins(0, 0, 0, 0);
    auto* l3 = new QLabel(QStringLiteral("Úče&t :"), Panel3);
    Edit3 = new QLineEdit(Panel3);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setReadOnly(true);
    Edit3->installEventFilter(this);
    l3->setBuddy(Edit3);
    SpeedButton1 = new QToolButton(Panel3);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    Label3_2 = new QLabel(Panel3);
    Label3_2->setObjectName(QStringLiteral("Label3_2"));
    p3->addWidget(l3);
    p3->addWidget(Edit3);
    p3->addWidget(SpeedButton1);
    p3->addWidget(Label3_2, 1);
    left->addWidget(Panel3);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* p2 = new QHBoxLayout(Panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    EditNum1 = new ui::TEditNum(Panel2);
    EditNum1->setObjectName(QStringLiteral("EditNum1"));
    EditNum1->setMaxDecim(0);
    EditNum1->setMaxLen(3);
    EditNum1->setReadOnly(true);
    Button2 = new QPushButton(QStringLiteral("&Vyber sklad"), Panel2);
    Button2->setObjectName(QStringLiteral("Button2"));
    p2->addWidget(new QLabel(QStringLiteral("Sklad číslo :"), Panel2));
    p2->addWidget(EditNum1);
    p2->addWidget(Button2);
    p2->addStretch(1);
    left->addWidget(Panel2);

    pRezimDPH = new QWidget(this);
    pRezimDPH->setObjectName(QStringLiteral("pRezimDPH"));
    auto* pr = new QHBoxLayout(pRezimDPH);
    pr->setContentsMargins(0, 0, 0, 0);
    auto* lr = new QLabel(QStringLiteral("&Režim DPH :"), pRezimDPH);
    cbRezimDPH = new QComboBox(pRezimDPH);
    cbRezimDPH->setObjectName(QStringLiteral("cbRezimDPH"));
    lr->setBuddy(cbRezimDPH);
    pr->addWidget(lr);
    pr->addWidget(cbRezimDPH, 1);
    left->addWidget(pRezimDPH);

    Panel3->hide();
    Panel2->hide();
    pRezimDPH->hide();

    DBGrid1 = new ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->columns().add(QStringLiteral("PREFIX")).setCaption(QStringLiteral("Prefix"));
    DBGrid1->columns().add(QStringLiteral("PORCISLO")).setCaption(QStringLiteral("Poradové číslo"));
    auto& popis = DBGrid1->columns().add(QStringLiteral("POPIS"));
    popis.setCaption(QStringLiteral("Popis"));
    popis.setWidth(186);
    auto& aktiv = DBGrid1->columns().add(QStringLiteral("AKTIV"));
    aktiv.setCaption(QStringLiteral("Aktívny"));
    aktiv.setReadOnly(true);
    DBGrid1->setDataSource(&source_);
    DBGrid1->installEventFilter(this);
    left->addWidget(DBGrid1, 1);

    auto* right = new QVBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    StornoBtn = new QPushButton(QStringLiteral("&Storno"), this);
    StornoBtn->setObjectName(QStringLiteral("StornoBtn"));
    Button3 = new QPushButton(QStringLiteral("&Aktivuj"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    sbtnEditacia = new QToolButton(this);
    sbtnEditacia->setObjectName(QStringLiteral("sbtnEditacia"));
    sbtnEditacia->setText(QStringLiteral("&Editácia"));
    sbtnEditacia->setCheckable(true);
    sbtnEditacia->setToolButtonStyle(Qt::ToolButtonTextOnly);
    right->addWidget(OKBtn);
    right->addWidget(StornoBtn);
    right->addWidget(Button3);
    right->addStretch(1);
    right->addWidget(sbtnEditacia);
    outer->addLayout(right);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, &TInCislRadForm::Button3Click);
    connect(sbtnEditacia, &QToolButton::clicked, this, &TInCislRadForm::sbtnEditaciaClick);
    connect(Button2, &QPushButton::clicked, this, &TInCislRadForm::Button2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TInCislRadForm::SpeedButton1Click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TInCislRadForm::DBGrid1DblClick);
    connect(cbRezimDPH, &QComboBox::currentIndexChanged, this, [this] { cbRezimDPHChange(); });
    resize(560, 340);
}

void TInCislRadForm::FormCreate()
{
    WasDown = false;
    Nastav = false;
    ibaPrefix = false;
    dm_.numberSeries.AgendaCisRadSpecif.clear();
    const QSignalBlocker block(cbRezimDPH);
    cbRezimDPH->clear();
    const bool eu = dm_.cfg.cfgBPlatcaDPH_EU && dm_.cfg.cfgBPlatcaDPH_EU->Value();
    cbRezimDPH->addItems(InCislRadLogic::regimesAtCreation(eu));
    cbRezimDPH->setCurrentIndex(0);
    DBGrid1->setRecordWheel(true);
    applyGridMode();
}

void TInCislRadForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TInCislRadForm::FormShow()
{
    auto& ns = dm_.numberSeries;
    const QString kind = ns.AgendaCisRad;
    QStringList regimes;
    for (int i = 0; i < cbRezimDPH->count(); ++i)
        regimes << cbRezimDPH->itemText(i);
    const bool moss = dm_.cfg.cfgBPlatcaDPH_MOSS && dm_.cfg.cfgBPlatcaDPH_MOSS->Value();
    const bool regimePanel = logic_.show(regimes, moss);
    if (regimes.size() != cbRezimDPH->count()) {
        const QSignalBlocker block(cbRezimDPH);
        const int current = cbRezimDPH->currentIndex();
        cbRezimDPH->clear();
        cbRezimDPH->addItems(regimes);
        cbRezimDPH->setCurrentIndex(current < 0 ? 0 : current);
    }
    if (!regimePanel)
        pRezimDPH->hide();
    DBGrid1->setFocus();
    ZmenaRadu = false;
    ZmenaCisla = false;

    setWindowTitle(baseCaption_ + InCislRadLogic::captionSuffix(kind));
    const bool singleEntry = dm_.SingleEntryMode && !dm_.DoubleEntryMode;
    const bool account = InCislRadLogic::accountPanelShown(kind, Nastav, singleEntry);
    Panel3->setVisible(account);
    if (account && cislRadUcet)
        Edit3->setText(cislRadUcet());
}

bool TInCislRadForm::editMode() const { return sbtnEditacia->isChecked(); }

void TInCislRadForm::applyGridMode()
{
    const bool edit = editMode();
    DBGrid1->setReadOnly(!edit);
    DBGrid1->setRowSelect(!edit);
    // Select another column and back, so that the cell editor follows the mode.
    if (DBGrid1->model() && DBGrid1->model()->columnCount() > 1) {
        const int row = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
        DBGrid1->setCurrentIndex(DBGrid1->model()->index(row, 1));
        DBGrid1->setCurrentIndex(DBGrid1->model()->index(row, 0));
    }
}

bool TInCislRadForm::postPending()
{
    db::Table& t = dm_.numberSeries.CislRad;
    if (!editing(t))
        return true;
    try {
        t.post();
        return true;
    } catch (const db::Abort&) {
        return false;   // the row check told the user why
    }
}

void TInCislRadForm::sbtnEditaciaClick()
{
    // A click by code does not move the button; a click by mouse already has.
    if (sbtnEditacia->isChecked() == WasDown)
        sbtnEditacia->setChecked(!sbtnEditacia->isChecked());
    if (!postPending()) {
        // The refused row stays in edit mode for the user to correct.
        sbtnEditacia->setChecked(true);
    }
    WasDown = sbtnEditacia->isChecked();
    applyGridMode();
}

void TInCislRadForm::DBGrid1DblClick()
{
    if (!editMode())
        accept();
}

void TInCislRadForm::Button2Click()
{
    auto& sc = shellContext();
    QVariantMap args;
    FormRegistry::instance().showModal(QStringLiteral("TCSkladyForm"), sc.dialogs ? *sc.dialogs : dialogs_, args);
    // Whatever the list returned, its current warehouse is the one shown.
    const QString warehouse = args.value(QStringLiteral("warehouse")).toString();
    if (!warehouse.isEmpty()) {
        EditNum1->setValue(warehouse.toDouble());
        dm_.numberSeries.SetFilterCislRady(warehouse);
    } else {
        dm_.numberSeries.SetFilterCislRadyPreSklad();
    }
    DBGrid1->viewport()->update();
}

void TInCislRadForm::SpeedButton1Click()
{
    if (!SpeedButton1->isEnabled())
        return;
    const bool singleEntry = dm_.SingleEntryMode && !dm_.DoubleEntryMode;
    if (!singleEntry)
        chooseDoubleEntryAccount();
    else if (InCislRadLogic::isSingleEntryCashKind(Agenda))
        chooseCashRegister();
}

void TInCislRadForm::filterByAccount(const QString& account)
{
    Edit3->setText(account);
    if (setCislRadUcet)
        setCislRadUcet(account);
    dm_.numberSeries.SetFilterCislRady(account);
    dm_.numberSeries.NajdiAktivCislRad();
}

void TInCislRadForm::chooseDoubleEntryAccount()
{
    const QString current = cislRadUcet ? cislRadUcet() : Edit3->text();
    QString synthetic = current.left(3);
    const QString cashAccount =
        dm_.FirNast.active() && !dm_.FirNast.isEmpty() ? dm_.FirNast[QStringLiteral("UCETPOKL")].asString().trimmed() : QString();
    if (!cashAccount.isEmpty() && synthetic != cashAccount)
        synthetic = cashAccount;
    QVariantMap args{{QStringLiteral("choose"), true},
                     {QStringLiteral("synthetic"), synthetic},
                     {QStringLiteral("analytic"), current.mid(3, 3)},
                     {QStringLiteral("readOnly"), true}};
    auto& sc = shellContext();
    if (FormRegistry::instance().showModal(QStringLiteral("TCOsnovaForm"), sc.dialogs ? *sc.dialogs : dialogs_, args) !=
        ui::ModalResult::OK)
        return;
    Label3_2->setText(args.value(QStringLiteral("text")).toString());
    filterByAccount(args.value(QStringLiteral("account")).toString());
}

void TInCislRadForm::chooseCashRegister()
{
    const QString current = cislRadUcet ? cislRadUcet() : Edit3->text();
    QVariantMap args{{QStringLiteral("choose"), true},
                     {QStringLiteral("position"), current},
                     {QStringLiteral("filter"), QStringLiteral(" (cislo >= 'P') and (Cislo < 'R') ")}};
    auto& sc = shellContext();
    if (FormRegistry::instance().showModal(QStringLiteral("TCUctyForm"), sc.dialogs ? *sc.dialogs : dialogs_, args) !=
        ui::ModalResult::OK)
        return;
    Label3_2->setText(args.value(QStringLiteral("UCET")).toString());
    filterByAccount(args.value(QStringLiteral("CISLO")).toString());
}

void TInCislRadForm::Button3Click()
{
    if (!postPending())
        return;
    logic_.activate();
    DBGrid1->viewport()->update();
}

void TInCislRadForm::cbRezimDPHChange() { logic_.changeRegime(cbRezimDPH->currentText()); }

bool TInCislRadForm::FormCloseQuery(bool ok)
{
    SpeedButton1->setDown(false);
    if (!logic_.closeQuery(ok))
        return false;
    ZmenaRadu = logic_.ZmenaRadu;
    ZmenaCisla = logic_.ZmenaCisla;
    return true;
}

void TInCislRadForm::FormClose() { logic_.closed(); }

void TInCislRadForm::done(int result)
{
    if (!FormCloseQuery(result == QDialog::Accepted))
        return;
    FormClose();
    QDialog::done(result);
}

bool TInCislRadForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Edit3 && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::FocusIn)) {
        if (e->type() == QEvent::MouseButtonPress || static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason)
            SpeedButton1Click();
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    if (watched == Edit3 && key->key() == Qt::Key_F4) {
        SpeedButton1Click();
        return true;
    }
    if (watched == DBGrid1) {
        db::Table& t = dm_.numberSeries.CislRad;
        if (key->key() == Qt::Key_Insert && editMode()) {
            if (postPending())
                t.insert();
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            if (editMode() && !t.isEmpty() &&
                dialogs_.MessageDlgEx(kDeletePrompt, ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}) ==
                    ui::ModalResult::Yes)
                t.remove();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace shell
