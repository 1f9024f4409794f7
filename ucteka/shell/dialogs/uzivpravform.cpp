#include "uzivpravform.h"

#include "eduserform.h"
#include "userpasswords.h"
#include "userrownotice.h"

#include "ucteka/data/dm.h"

#include "common/finally.h"
#include "ucteka/shell/shellcontext.h"

#include "db/dberror.h"
#include "ui/dbgrid.h"
#include "ui/excolumn.h"
#include "ui/iuserdialogs.h"
#include "ui/windowhelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

const QString kIdUziv = QStringLiteral("ID_UZIV");

data::TDM& contextDm()
{
    data::TDM* dm = shellContext().dm;
    if (!dm)
        throw std::logic_error("TUzivPravForm needs the main data module");
    return *dm;
}

ui::IUserDialogs& contextDialogs()
{
    ui::IUserDialogs* d = shellContext().dialogs;
    if (!d)
        throw std::logic_error("TUzivPravForm needs the dialogs service");
    return *d;
}

// The four state images: denied, allowed, inactive, view only.
QIcon stateIcon(const QColor& color, bool hollow)
{
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(color.darker(140));
    p.setBrush(hollow ? QBrush(Qt::NoBrush) : QBrush(color));
    p.drawEllipse(1, 1, 11, 11);
    return QIcon(pm);
}

// Restores the hourglass cursor whichever way the step ends.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

TUzivPravForm::TUzivPravForm(QWidget* parent)
    : QDialog(parent),
      dm_(contextDm()),
      dialogs_(contextDialogs()),
      opening_(shellContext().opening),
      usersSource_(&dm_.NastUziv),
      rights_(dialogs_)
{
    setObjectName(QStringLiteral("UzivPravForm"));
    setWindowTitle(QStringLiteral("Nastavenie uživateľov a uživateľských práv"));
    rights_.setRightsTable(&dm_.PravUziv);

    stateIcons_[1] = stateIcon(QColor(200, 40, 40), false);
    stateIcons_[2] = stateIcon(QColor(40, 160, 40), false);
    stateIcons_[3] = stateIcon(QColor(150, 150, 150), true);
    stateIcons_[4] = stateIcon(QColor(40, 90, 200), false);

    // Users.
    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->columns().add(kIdUziv).setCaption(QStringLiteral("ID"));
    grid_->columns().add(QStringLiteral("PRIHL_MENO")).setCaption(QStringLiteral("Užívateľ"));
    grid_->columns().add(QStringLiteral("MENO"));
    grid_->columns().add(QStringLiteral("PRIEZV"));
    grid_->setReadOnly(true);
    grid_->setRowSelect(true);
    grid_->setDataSource(&usersSource_);

    auto* userBox = new QGroupBox(QStringLiteral("Nastavenie uživateľa"), this);
    auto* userButtons = new QVBoxLayout(userBox);
    QPushButton* btnNewUziv = ui::addNamedButton(userButtons, userBox, "btnNewUziv", QStringLiteral("&Nový užívateľ"));
    QPushButton* btnDelUziv = ui::addNamedButton(userButtons, userBox, "btnDelUziv", QStringLiteral("Zmazať užíva&teľa"));
    QPushButton* btnEditUziv = ui::addNamedButton(userButtons, userBox, "btnEditUziv", QStringLiteral("Zm&eniť údaje"));
    QPushButton* btnEditPass = ui::addNamedButton(userButtons, userBox, "btnEditPass", QStringLiteral("Zmeniť &heslo"));
    QPushButton* btnHeslo = ui::addNamedButton(userButtons, userBox, "btnHeslo", QStringLiteral("&Hlavné heslo"));
    userButtons->addStretch();
    connect(btnNewUziv, &QPushButton::clicked, this, &TUzivPravForm::btnNewUzivClick);
    connect(btnDelUziv, &QPushButton::clicked, this, &TUzivPravForm::btnDelUzivClick);
    connect(btnEditUziv, &QPushButton::clicked, this, &TUzivPravForm::btnEditUzivClick);
    connect(btnEditPass, &QPushButton::clicked, this, &TUzivPravForm::btnEditPassClick);
    connect(btnHeslo, &QPushButton::clicked, this, &TUzivPravForm::btnHesloClick);

    // Rights tree.
    trvPravo_ = new QTreeWidget(this);
    trvPravo_->setObjectName(QStringLiteral("trvPravo"));
    trvPravo_->setHeaderHidden(true);
    trvPravo_->setContextMenuPolicy(Qt::CustomContextMenu);
    trvPravo_->installEventFilter(this);
    trvPravo_->viewport()->installEventFilter(this);
    connect(trvPravo_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (tree_)
            tree_->select(item ? item->data(0, Qt::UserRole).toInt() : -1);
    });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* pmiZakaz = PopupMenu1->addAction(QStringLiteral("&0 - Zakázaný prístup"), this, &TUzivPravForm::pmiZakazClick);
    pmiZakaz->setObjectName(QStringLiteral("pmiZakaz"));
    QAction* pmiPovol = PopupMenu1->addAction(QStringLiteral("&1 - Povolený prístup"), this, &TUzivPravForm::pmiPovolClick);
    pmiPovol->setObjectName(QStringLiteral("pmiPovol"));
    pmiRead_ = PopupMenu1->addAction(QStringLiteral("2 - Prezeranie"), this, &TUzivPravForm::pmiReadClick);
    pmiRead_->setObjectName(QStringLiteral("pmiRead"));
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TUzivPravForm::PopupMenu1Popup);
    connect(trvPravo_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QTreeWidgetItem* item = trvPravo_->itemAt(pos);
        if (!item)
            return;
        trvPravo_->setCurrentItem(item);
        const TProperNode* n = tree_->RightsNodeByIndex(item->data(0, Qt::UserRole).toInt());
        if (n && n->StateIcon != 3)   // no state menu over an inactive right
            PopupMenu1->popup(trvPravo_->viewport()->mapToGlobal(pos));
    });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PopupMenu2->addAction(QStringLiteral("Zakázať všetko"), this, &TUzivPravForm::pmiZakazAllClick)
        ->setObjectName(QStringLiteral("pmiZakazAll"));
    PopupMenu2->addAction(QStringLiteral("Povoliť všetko"), this, &TUzivPravForm::pmiPovolAllClick)
        ->setObjectName(QStringLiteral("pmiPovolAll"));
    PopupMenu2->addAction(QStringLiteral("Zakázať všetko pre danú vetvu"), this, &TUzivPravForm::pmiZakazVetvuClick)
        ->setObjectName(QStringLiteral("pmiZakazVetvu"));
    PopupMenu2->addAction(QStringLiteral("Povoliť všetko pre danú vetvu"), this, &TUzivPravForm::pmiPovolVetvuClick)
        ->setObjectName(QStringLiteral("pmiPovolVetvu"));

    auto* rightsBox = new QGroupBox(QStringLiteral("Nastavenie práv"), this);
    auto* legend = new QGridLayout;
    auto speed = [&](const char* name, int icon, int row, const QString& text) {
        auto* b = new QToolButton(rightsBox);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(stateIcons_[icon]);
        b->setAutoRaise(true);
        legend->addWidget(b, row, 0);
        legend->addWidget(new QLabel(text, rightsBox), row, 1);
        return b;
    };
    QToolButton* sbtnPovol = speed("sbtnPovol", 2, 0, QStringLiteral("1 - Povolený prístup"));
    QToolButton* sbtnZakaz = speed("sbtnZakaz", 1, 1, QStringLiteral("0 - Zakázaný prístup"));
    QToolButton* sbtnRead = speed("sbtnRead", 4, 2, QStringLiteral("2 - Prezeranie"));
    QToolButton* passive = speed("sbtnNeaktiv", 3, 3, QStringLiteral("Neaktívny prístup"));
    passive->setEnabled(false);
    connect(sbtnPovol, &QToolButton::clicked, this, &TUzivPravForm::sbtnPovolClick);
    connect(sbtnZakaz, &QToolButton::clicked, this, &TUzivPravForm::sbtnZakazClick);
    connect(sbtnRead, &QToolButton::clicked, this, &TUzivPravForm::sbtnReadClick);
    auto* rightsLayout = new QVBoxLayout(rightsBox);
    rightsLayout->addLayout(legend);
    QPushButton* btnKopiaprav = ui::addNamedButton(rightsLayout, rightsBox, "btnKopiaprav", QStringLiteral("Kopírovať práva"));
    QPushButton* btnNastPrav = ui::addNamedButton(rightsLayout, rightsBox, "btnNastPrav", QStringLiteral("Vložiť práva"));
    QPushButton* btnFunkcie = ui::addNamedButton(rightsLayout, rightsBox, "btnFunkcie", QStringLiteral("H&romadné zmeny"));
    rightsLayout->addStretch();
    connect(btnKopiaprav, &QPushButton::clicked, this, &TUzivPravForm::btnKopiapravClick);
    connect(btnNastPrav, &QPushButton::clicked, this, &TUzivPravForm::btnNastPravClick);
    connect(btnFunkcie, &QPushButton::clicked, this, &TUzivPravForm::btnFunkcieClick);

    auto* profileBox = new QGroupBox(this);
    auto* profileLayout = new QHBoxLayout(profileBox);
    profileLayout->addWidget(new QLabel(QStringLiteral("Typ práva :"), profileBox));
    cbxTypPrav_ = new QComboBox(profileBox);
    cbxTypPrav_->setObjectName(QStringLiteral("cbxTypPrav"));
    profileLayout->addWidget(cbxTypPrav_, 1);
    QPushButton* btnAktualizuj =
        ui::addNamedButton(profileLayout, profileBox, "btnAktualizuj", QStringLiteral("Aktualizuj zobrazenie"));
    connect(btnAktualizuj, &QPushButton::clicked, this, &TUzivPravForm::btnAktualizujClick);

    auto* bottom = new QHBoxLayout;
    QPushButton* btnUlozPrava = ui::addNamedButton(bottom, this, "btnUlozPrava", QStringLiteral("&Uložiť zmeny"));
    connect(btnUlozPrava, &QPushButton::clicked, this, &TUzivPravForm::btnUlozPravaClick);
    bottom->addStretch();
    QPushButton* ok = ui::addNamedButton(bottom, this, "OKBtn", QStringLiteral("&OK"));
    QPushButton* cancel = ui::addNamedButton(bottom, this, "CancelBtn", QStringLiteral("Storno"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(grid_, 1);
    left->addWidget(userBox);
    auto* middle = new QVBoxLayout;
    middle->addWidget(trvPravo_, 1);
    middle->addWidget(profileBox);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addLayout(middle, 3);
    columns->addWidget(rightsBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);
    resize(900, 560);

    userButtons_ = {btnEditUziv, btnEditPass, btnDelUziv, btnKopiaprav, btnNastPrav, btnAktualizuj};
    editorRunner = [](TEdUserForm& ed) { return ed.exec(); };
    FormCreate();
}

TUzivPravForm::~TUzivPravForm() = default;

RightsModules TUzivPravForm::modules() const
{
    const ShellContext& ctx = shellContext();
    RightsModules m;
    m.singleEntry = dm_.SingleEntryMode && !dm_.DoubleEntryMode;
    m.doubleEntry = dm_.DoubleEntryMode;
    m.anyAccounting = true;
    m.invoicing = true;
    m.stock = ctx.stockModule;
    m.logbook = true;
    m.czech = dm_.isCzech();
    return m;
}

void TUzivPravForm::resetTree()
{
    tree_ = std::make_unique<RightsTree>(descriptions_);
    tree_->setModules(modules());
}

void TUzivPravForm::FormCreate()
{
    descriptions_.BuildRightDescriptions();
    resetTree();
    // Notices of the users table come here while the window exists.
    notice_ = std::make_unique<UserRowNotice>(dm_.NastUziv, this, "showUserRights");
}

void TUzivPravForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!shown_)
        FormShow();
}

void TUzivPravForm::FormShow()
{
    shown_ = true;
    if (!dm_.NastUziv.active())
        dm_.NastUziv.open();
    aktUziv_ = selectedUser();
    cbxTypPrav_->clear();
    cbxTypPrav_->addItems({QString(), QStringLiteral("Účtovník"), QStringLiteral("Fakturant"), QStringLiteral("Skladník"),
                           QStringLiteral("Správca")});
    cbxTypPrav_->setCurrentIndex(0);
    resetTree();
    buildTree();
    notice_->post();
}

int TUzivPravForm::selectedUser() const
{
    const db::Table& users = dm_.NastUziv;
    return users.active() && !users.isEmpty() ? int(users[kIdUziv].asInteger()) : 0;
}

void TUzivPravForm::showUserRights()
{
    const int user = selectedUser();
    for (QWidget* w : userButtons_)
        w->setEnabled(user != 1);
    WaitCursor wait;
    if (tree_->rightsChanged() && dialogs_.MsgAskYesNo(QString::fromUtf8(ChangedQuestion)))
        saveRights();
    tree_->setRightsChanged(false);
    aktUziv_ = user;
    dm_.SetFilterPravUziv(aktUziv_);
    resetTree();
    if (user != 1 && user != 0) {
        tree_->FillRightsTree(dm_.PravaVzor);
        tree_->LoadUserRightsIntoTree(rights_);
    }
    buildTree();
}

void TUzivPravForm::saveRights()
{
    tree_->SaveUserRights(dm_.PravUziv, aktUziv_);
}

void TUzivPravForm::buildTree()
{
    trvPravo_->clear();
    items_.assign(size_t(tree_->count()), nullptr);
    for (int i = 0; i < tree_->count(); ++i) {
        const TProperNode* n = tree_->RightsNodeByIndex(i);
        QTreeWidgetItem* item = n->Parent && items_[size_t(n->Parent->AbsoluteIndex)]
                                    ? new QTreeWidgetItem(items_[size_t(n->Parent->AbsoluteIndex)])
                                    : new QTreeWidgetItem(trvPravo_);
        item->setText(0, n->Text);
        item->setData(0, Qt::UserRole, i);
        items_[size_t(i)] = item;
    }
    refreshTreeStates();
}

void TUzivPravForm::refreshTreeStates()
{
    for (int i = 0; i < int(items_.size()); ++i)
        if (const TProperNode* n = tree_->RightsNodeByIndex(i))
            items_[size_t(i)]->setIcon(0, stateIcons_[qBound(1, n->StateIcon, 4)]);
}

void TUzivPravForm::selectNode(int index)
{
    if (index >= 0 && index < int(items_.size()))
        trvPravo_->setCurrentItem(items_[size_t(index)]);
    tree_->select(index);
}

void TUzivPravForm::setNodeState(int state)
{
    tree_->RightsTreeClick(state, false);
    refreshTreeStates();
}

void TUzivPravForm::trvPravoClick(bool onStateIcon)
{
    tree_->RightsTreeClick(-1, false, onStateIcon);
    refreshTreeStates();
}

void TUzivPravForm::trvPravoKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (!keypad && key >= Qt::Key_0 && key <= Qt::Key_2) {
        setNodeState(key - Qt::Key_0);
        return;
    }
    if (key == Qt::Key_F4) {
        QTreeWidgetItem* item = trvPravo_->currentItem();
        const TProperNode* n = tree_->RightsNodeByIndex(tree_->selected());
        if (!item || !n || n->StateIcon == 3)
            return;
        const QRect r = trvPravo_->visualItemRect(item);
        const QPoint at(r.left() + 20 * n->Level + 496, r.top() + 125);
        PopupMenu1->popup(trvPravo_->mapToGlobal(at));
    }
}

bool TUzivPravForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == trvPravo_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() >= Qt::Key_0 && k->key() <= Qt::Key_2) || k->key() == Qt::Key_F4) {
            trvPravoKeyDown(k->key(), k->modifiers());
            return true;
        }
    }
    if (watched == trvPravo_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::LeftButton) {
            QTreeWidgetItem* item = trvPravo_->itemAt(m->position().toPoint());
            if (item && item == trvPravo_->currentItem()) {
                const QRect r = trvPravo_->visualItemRect(item);
                const int iconRight = r.left() + trvPravo_->iconSize().width() + 6;
                const int iconLeft = r.left();
                const int x = m->position().toPoint().x();
                trvPravoClick(x >= iconLeft && x <= std::max(iconRight, iconLeft + 20));
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TUzivPravForm::PopupMenu1Popup()
{
    const TProperNode* n = tree_->RightsNodeByIndex(tree_->selected());
    pmiRead_->setVisible(n && n->Prezeranie);
}

void TUzivPravForm::pmiZakazClick() { setNodeState(0); }
void TUzivPravForm::pmiPovolClick() { setNodeState(1); }
void TUzivPravForm::pmiReadClick() { setNodeState(2); }
void TUzivPravForm::sbtnZakazClick() { setNodeState(0); }
void TUzivPravForm::sbtnPovolClick() { setNodeState(1); }
void TUzivPravForm::sbtnReadClick() { setNodeState(2); }

void TUzivPravForm::pmiZakazAllClick()
{
    tree_->DenyAllRights();
    refreshTreeStates();
}

void TUzivPravForm::pmiPovolAllClick()
{
    tree_->AllowAllRights();
    refreshTreeStates();
}

void TUzivPravForm::pmiZakazVetvuClick()
{
    tree_->RightsTreeClick(0, true);
    tree_->setRightsChanged(true);
    refreshTreeStates();
}

void TUzivPravForm::pmiPovolVetvuClick()
{
    tree_->RightsTreeClick(1, true);
    tree_->setRightsChanged(true);
    refreshTreeStates();
}

void TUzivPravForm::btnFunkcieClick()
{
    auto* button = findChild<QPushButton*>(QStringLiteral("btnFunkcie"));
    const QPoint at = button ? button->mapToGlobal(QPoint(-200, 0)) : QCursor::pos();
    PopupMenu2->popup(at);
}

void TUzivPravForm::btnAktualizujClick()
{
    tree_->ApplyRoleTemplate(TTypPravo(qBound(0, cbxTypPrav_->currentIndex(), int(pTypSpravca))));
    refreshTreeStates();
}

void TUzivPravForm::btnUlozPravaClick()
{
    saveRights();
}

void TUzivPravForm::btnKopiapravClick()
{
    copySource_ = selectedUser();
}

void TUzivPravForm::btnNastPravClick()
{
    if (copySource_ == 0) {
        dialogs_.MsgWarning(QStringLiteral("Neboli skopírované žiadne práva užívateľa!"));
        return;
    }
    if (copySource_ == selectedUser()) {
        dialogs_.MsgWarning(QStringLiteral("Nie je možné kopírovať práva na toho istého uživateľa!"));
        return;
    }
    const common::Finally back{[this] { dm_.SetFilterPravUziv(aktUziv_); }};
    dm_.SetFilterPravUziv(copySource_);
    resetTree();
    tree_->FillRightsTree(dm_.PravaVzor);
    tree_->LoadUserRightsIntoTree(rights_);
    tree_->setRightsChanged(true);
    copySource_ = 0;
    buildTree();
}

void TUzivPravForm::runEditor(bool edit)
{
    TEdUserForm ed(dm_, dialogs_, this);
    ed.mod_edit = edit;
    ed.FormShow();
    const int result = editorRunner(ed);
    if (!edit && result == QDialog::Accepted)
        notice_->post();
}

void TUzivPravForm::btnNewUzivClick()
{
    db::Table& users = dm_.NastUziv;
    notice_->setEnabled(false);
    try {
        users.append();
    } catch (...) {
        notice_->setEnabled(true);
        throw;
    }
    notice_->setEnabled(true);
    runEditor(false);
}

void TUzivPravForm::btnEditUzivClick()
{
    if (dm_.NastUziv.isEmpty())
        return;
    dm_.NastUziv.edit();
    runEditor(true);
}

void TUzivPravForm::btnEditPassClick()
{
    UserPasswords(dm_, dialogs_, opening_).changeUserPassword(10);
}

void TUzivPravForm::btnHesloClick()
{
    UserPasswords(dm_, dialogs_, opening_).changeMainPassword(UserPasswords::AdminRowSave::PostBoth);
}

void TUzivPravForm::btnDelUzivClick()
{
    db::Table& users = dm_.NastUziv;
    const int user = selectedUser();
    if (user < 2)
        return;
    // Unsaved rights of the user who goes are dropped, not written for a deleted number.
    if (aktUziv_ == user)
        tree_->setRightsChanged(false);
    users.remove();
    deleteUserRights(dm_, user, aktUziv_);
}

void TUzivPravForm::deleteUserRights(data::TDM& dm, int user, int filterUser)
{
    db::Table& rights = dm.PravUziv;
    const common::Finally back{[&dm, filterUser] { dm.SetFilterPravUziv(filterUser); }};
    if (!rights.active())
        rights.open();
    rights.setFiltered(false);
    db::Database* database = rights.database();
    const bool own = database && !database->inTransaction();
    if (own)
        database->startTransaction();
    try {
        rights.first();
        while (!rights.eof()) {
            if (rights[kIdUziv].asInteger() == user)
                rights.remove();
            else
                rights.next();
        }
        if (own)
            database->commit();
    } catch (...) {
        if (own)
            database->rollback();
        throw;
    }
}

void TUzivPravForm::FormClose(bool ok)
{
    if (ok && tree_->rightsChanged() && dialogs_.MsgAskYesNo(QString::fromUtf8(ChangedQuestion)))
        saveRights();
    tree_->setRightsChanged(false);
    dm_.SetFilterPravUziv(dm_.Aktual_Id_Uziv);
    notice_.reset();
    descriptions_.FreeRightDescriptions();
    resetTree();
}

void TUzivPravForm::done(int result)
{
    FormClose(result == QDialog::Accepted);
    QDialog::done(result);
}

}  // namespace shell
