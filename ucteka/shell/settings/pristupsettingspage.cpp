#include "pristupsettingspage.h"

#include "permissionstring.h"

#include "ucteka/core/typagendy.h"
#include "ucteka/data/dm.h"
#include "ucteka/shell/dialogs/eduserform.h"
#include "ucteka/shell/dialogs/userpasswords.h"
#include "ucteka/shell/dialogs/userrownotice.h"
#include "ucteka/shell/dialogs/uzivpravform.h"
#include "ucteka/shell/shellcontext.h"

#include "ui/dbgrid.h"
#include "ui/excolumn.h"
#include "ui/iuserdialogs.h"
#include "ui/windowhelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace shell {

namespace {

const QString kIdUziv = QStringLiteral("ID_UZIV");
const QString kPovolenia = QStringLiteral("POVOLENIA");
const QString kPadSample = QStringLiteral("MMMMMXXMMMMM");

QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

}  // namespace

PristupSettingsPage::PristupSettingsPage(SettingsContext& context, QWidget* parent) : SettingsPage(context, parent)
{
    setObjectName(QStringLiteral("pPristup"));
    data::TDM& dm = *ctx.dm;

    auto* passwordBox = new QHBoxLayout;
    QPushButton* btnHlHeslo = ui::addNamedButton(passwordBox, this, "btnHlHeslo", QStringLiteral("&Hlavné heslo"));
    passwordBox->addStretch();
    connect(btnHlHeslo, &QPushButton::clicked, this, &PristupSettingsPage::btnHlHesloClick);

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGridUziv"));
    grid_->columns().add(kIdUziv).setCaption(QStringLiteral("ID"));
    grid_->columns().add(QStringLiteral("PRIHL_MENO")).setCaption(QStringLiteral("Užívateľ"));
    grid_->columns().add(QStringLiteral("MENO"));
    grid_->setReadOnly(true);
    grid_->setRowSelect(true);
    if (ctx.NastUziv)
        grid_->setDataSource(ctx.NastUziv);

    auto* userButtons = new QVBoxLayout;
    QPushButton* btnNovyUziv = ui::addNamedButton(userButtons, this, "btnNovyUziv", QStringLiteral("&Nový užívateľ"));
    btnZmazUziv_ = ui::addNamedButton(userButtons, this, "btnZmazUziv", QStringLiteral("Zmazať užíva&teľa"));
    btnZmenUdaje_ = ui::addNamedButton(userButtons, this, "btnZmenUdaje", QStringLiteral("Zm&eniť údaje"));
    btnZmenHeslo_ = ui::addNamedButton(userButtons, this, "btnZmenHeslo", QStringLiteral("Zmeniť &heslo"));
    userButtons->addStretch();
    connect(btnNovyUziv, &QPushButton::clicked, this, &PristupSettingsPage::btnNovyUzivClick);
    connect(btnZmazUziv_, &QPushButton::clicked, this, &PristupSettingsPage::btnZmazUzivClick);
    connect(btnZmenUdaje_, &QPushButton::clicked, this, &PristupSettingsPage::btnZmenUdajeClick);
    connect(btnZmenHeslo_, &QPushButton::clicked, this, &PristupSettingsPage::btnZmenHesloClick);

    auto* usersLayout = new QGridLayout;
    usersLayout->addWidget(buddyLabel(QStringLiteral("&Zoznam užívateľov"), grid_, this), 0, 0);
    usersLayout->addWidget(grid_, 1, 0);
    usersLayout->addLayout(userButtons, 1, 1);

    lbPovolenia_ = new QListWidget(this);
    lbPovolenia_->setObjectName(QStringLiteral("lbPovolenia"));
    connect(lbPovolenia_, &QListWidget::itemClicked, this, [this] { lbPovoleniaClick(); });

    cbAgenda_ = new QComboBox(this);
    cbAgenda_->setObjectName(QStringLiteral("cbAgenda"));
    connect(cbAgenda_, &QComboBox::activated, this, [this] { cbAgendaChange(); });
    cbPristup_ = new QComboBox(this);
    cbPristup_->setObjectName(QStringLiteral("cbPristup"));
    cbPristup_->addItems({accessText(0), accessText(1), accessText(2)});
    cbPristup_->setCurrentIndex(1);
    connect(cbPristup_, &QComboBox::activated, this, [this] { cbPristupChange(); });

    auto* permButtons = new QVBoxLayout;
    btnPridaj_ = ui::addNamedButton(permButtons, this, "btnPridaj", QStringLiteral("P&ridať"));
    btnZmenPristup_ = ui::addNamedButton(permButtons, this, "btnZmenPristup", QStringLiteral("Z&meniť prístup"));
    btnZakazPristup_ = ui::addNamedButton(permButtons, this, "btnZakazPristup", QStringLiteral("Za&kázať prístup"));
    permButtons->addStretch();
    btnUlozZmeny_ = ui::addNamedButton(permButtons, this, "btnUlozZmeny", QStringLiteral("&Uložiť zmeny"));
    connect(btnPridaj_, &QPushButton::clicked, this, &PristupSettingsPage::btnPridajClick);
    connect(btnZmenPristup_, &QPushButton::clicked, this, &PristupSettingsPage::btnZmenPristupClick);
    connect(btnZakazPristup_, &QPushButton::clicked, this, &PristupSettingsPage::btnZakazPristupClick);
    connect(btnUlozZmeny_, &QPushButton::clicked, this, &PristupSettingsPage::btnUlozZmenyClick);

    auto* permLayout = new QGridLayout;
    permLayout->addWidget(buddyLabel(QStringLiteral("Po&volenia prístupu do agiend"), lbPovolenia_, this), 0, 0, 1, 2);
    permLayout->addWidget(lbPovolenia_, 1, 0, 1, 2);
    permLayout->addWidget(buddyLabel(QStringLiteral("&Agenda"), cbAgenda_, this), 2, 0);
    permLayout->addWidget(cbAgenda_, 2, 1);
    permLayout->addWidget(buddyLabel(QStringLiteral("&Prístup"), cbPristup_, this), 3, 0);
    permLayout->addWidget(cbPristup_, 3, 1);
    permLayout->addLayout(permButtons, 1, 2, 3, 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(usersLayout, 1);
    columns->addLayout(permLayout, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(passwordBox);
    layout->addLayout(columns, 1);

    // Ctrl+Tab on this page goes on to "Firma", the page that follows it.
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    next->setContext(Qt::WidgetWithChildrenShortcut);
    connect(next, &QShortcut::activated, this, [this] {
        if (ctx.activatePage)
            ctx.activatePage(QStringLiteral("pFirma"));
    });

    editorRunner = [](TEdUserForm& ed) { return ed.exec(); };
    notice_ = std::make_unique<UserRowNotice>(dm.NastUziv, this, "showUserRights");
    fillAgendaChooser();
    for (QPushButton* b : {btnPridaj_, btnZmenPristup_, btnZakazPristup_})
        b->setEnabled(false);
}

PristupSettingsPage::~PristupSettingsPage() = default;

QString PristupSettingsPage::accessText(int level)
{
    switch (level) {
    case 0: return QStringLiteral("zakázaný prístup");
    case 2: return QStringLiteral("úplný prístup");
    default: return QStringLiteral("iba čítanie");
    }
}

QList<QPair<QString, int>> PristupSettingsPage::agendaItems(bool singleEntry, bool czech)
{
    QList<QPair<QString, int>> items{{QString(), agNO}, {QStringLiteral("Adresy"), agAD}, {QStringLiteral("Zákazky"), agZK}};
    if (!singleEntry)
        items.append({QStringLiteral("Účtovný denník"), agUD});
    if (singleEntry) {
        items.append({QStringLiteral("Peňažný denník"), agPD});
        if (czech)
            items.append({QStringLiteral("Nepeňažné operácie"), agNpOp});
    }
    items.append({{QStringLiteral("Vydané faktúry"), agFV},
                  {QStringLiteral("Prijaté faktúry"), agFP},
                  {QStringLiteral("Príkazy k úhrade"), agBP},
                  {QStringLiteral("Pokladničná kniha"), agPokl},
                  {QStringLiteral("Bankové výpisy"), agBV},
                  {QStringLiteral("Ostatné pohľadávky"), agPH},
                  {QStringLiteral("Ostatné záväzky"), agZV},
                  {QStringLiteral("Objednávky prijaté"), agOP},
                  {QStringLiteral("Objednávky vydané"), agOV},
                  {QStringLiteral("Majetok"), agMV},
                  {QStringLiteral("Drobný majetok"), agMD},
                  {QStringLiteral("Ceniny"), agCE},
                  {QStringLiteral("Kniha jázd"), agKJ},
                  {QStringLiteral("Skladové karty"), agSK},
                  {QStringLiteral("Skladové pohyby"), agSP},
                  {QStringLiteral("Obnova dát"), agObnov},
                  {QStringLiteral("Záloha dát"), agZal},
                  {QStringLiteral("Nová firma"), agNewFir},
                  {QStringLiteral("Analýza"), agAnl}});
    return items;
}

void PristupSettingsPage::fillAgendaChooser()
{
    const ShellContext* shell = ctx.shell ? ctx.shell : &shellContext();
    cbAgenda_->clear();
    for (const auto& item : agendaItems(shell->singleEntry(), ctx.dm->isCzech()))
        cbAgenda_->addItem(item.first, item.second);
    cbAgenda_->setCurrentIndex(0);
}

void PristupSettingsPage::enterPage()
{
    if (!ctx.dm->NastUziv.active())
        ctx.dm->NastUziv.open();
    fillAgendaChooser();
    notice_->post();
}

int PristupSettingsPage::selectedUser() const
{
    const db::Table& users = ctx.dm->NastUziv;
    return users.active() && !users.isEmpty() ? int(users[kIdUziv].asInteger()) : 0;
}

int PristupSettingsPage::currentAgenda() const
{
    return cbAgenda_->currentIndex() >= 0 ? cbAgenda_->currentData().toInt() : 0;
}

int PristupSettingsPage::currentLevel() const
{
    return qMax(0, cbPristup_->currentIndex());
}

QString PristupSettingsPage::lineFor(int agenda, int level) const
{
    const int at = cbAgenda_->findData(agenda);
    if (at <= 0)
        return QString();
    return ui::PadToTextWidth(cbAgenda_->itemText(at), 1, kPadSample, this) + QStringLiteral(" - ") + accessText(level);
}

void PristupSettingsPage::addLine(int agenda, int level)
{
    const QString line = lineFor(agenda, level);
    if (line.isEmpty())
        return;   // an agenda this firm does not offer shows no line
    auto* item = new QListWidgetItem(line, lbPovolenia_);
    item->setData(Qt::UserRole, agenda);
}

void PristupSettingsPage::removeLine(int agenda)
{
    for (int i = lbPovolenia_->count() - 1; i >= 0; --i)
        if (lbPovolenia_->item(i)->data(Qt::UserRole).toInt() == agenda)
            delete lbPovolenia_->takeItem(i);
}

void PristupSettingsPage::rebuildList()
{
    lbPovolenia_->clear();
    for (const PermissionString::Entry& e : PermissionString(ctx.permissionString).entries()) {
        cbPristup_->setCurrentIndex(qBound(0, e.level, 2));
        addLine(e.agenda, e.level);
    }
}

void PristupSettingsPage::showUserRights()
{
    if (!ctx.dm->NastUziv.active())
        return;
    const int user = selectedUser();
    const bool admin = user == 1;
    btnZmenHeslo_->setEnabled(!admin);
    btnZmazUziv_->setEnabled(!admin);
    btnUlozZmeny_->setEnabled(!admin);
    btnZmenUdaje_->setEnabled(true);
    if (admin) {
        lbPovolenia_->clear();
        ctx.permissionString.clear();
    } else {
        ctx.permissionString = ctx.dm->NastUziv[kPovolenia].asString();
        rebuildList();
    }
    cbAgenda_->setCurrentIndex(0);
    cbAgendaChange();
}

void PristupSettingsPage::selectAgenda(int agenda)
{
    const int at = cbAgenda_->findData(agenda);
    cbAgenda_->setCurrentIndex(at >= 0 ? at : 0);
}

void PristupSettingsPage::cbAgendaChange()
{
    const int agenda = currentAgenda();
    const PermissionString perms(ctx.permissionString);
    if (agenda == 0) {
        btnPridaj_->setEnabled(false);
        btnZmenPristup_->setEnabled(false);
        btnZakazPristup_->setEnabled(false);
    } else if (!perms.has(agenda)) {
        btnPridaj_->setEnabled(currentLevel() != 0);
        btnZmenPristup_->setEnabled(false);
        btnZakazPristup_->setEnabled(false);
    } else {
        btnPridaj_->setEnabled(false);
        btnZmenPristup_->setEnabled(true);
        btnZakazPristup_->setEnabled(true);
        cbPristup_->setCurrentIndex(qBound(0, perms.level(agenda), 2));
    }
}

void PristupSettingsPage::cbPristupChange()
{
    const int agenda = currentAgenda();
    btnPridaj_->setEnabled(currentLevel() != 0 && agenda != 0 && !PermissionString(ctx.permissionString).has(agenda));
}

void PristupSettingsPage::lbPovoleniaClick()
{
    if (QListWidgetItem* item = lbPovolenia_->currentItem())
        selectAgenda(item->data(Qt::UserRole).toInt());
    cbAgendaChange();
}

void PristupSettingsPage::beginEdit()
{
    db::Table& users = ctx.dm->NastUziv;
    if (users.state() == db::DsState::Browse)
        users.edit();
    ctx.rightsChanged = true;
}

void PristupSettingsPage::writePermissions()
{
    db::Table& users = ctx.dm->NastUziv;
    if (users.state() == db::DsState::Browse)
        users.edit();
    users[kPovolenia].setAsString(ctx.permissionString);
}

void PristupSettingsPage::btnPridajClick()
{
    const int agenda = currentAgenda();
    if (agenda == 0 || selectedUser() <= 1)
        return;
    beginEdit();
    PermissionString perms(ctx.permissionString);
    if (!perms.has(agenda)) {
        if (!perms.add(agenda, currentLevel()))
            return;
        ctx.permissionString = perms.text();
        addLine(agenda, currentLevel());
        btnPridaj_->setEnabled(false);
        btnZmenPristup_->setEnabled(true);
        btnZakazPristup_->setEnabled(true);
        cbAgendaChange();
    } else {
        btnZmenPristup_->setEnabled(true);
    }
    writePermissions();
}

void PristupSettingsPage::btnZmenPristupClick()
{
    const int agenda = currentAgenda();
    if (agenda == 0 || selectedUser() <= 1)
        return;
    if (currentLevel() == 0) {
        btnZakazPristupClick();
        return;
    }
    beginEdit();
    const int level = currentLevel();
    PermissionString perms(ctx.permissionString);
    perms.change(agenda, level);
    ctx.permissionString = perms.text();
    removeLine(agenda);
    addLine(agenda, level);
    writePermissions();
    cbAgendaChange();
}

void PristupSettingsPage::btnZakazPristupClick()
{
    const int agenda = currentAgenda();
    if (agenda == 0 || selectedUser() <= 1)
        return;
    beginEdit();
    PermissionString perms(ctx.permissionString);
    perms.remove(agenda);
    ctx.permissionString = perms.text();
    removeLine(agenda);
    writePermissions();
    btnPridaj_->setEnabled(currentLevel() != 0);
    btnZmenPristup_->setEnabled(false);
    btnZakazPristup_->setEnabled(false);
}

void PristupSettingsPage::btnUlozZmenyClick()
{
    if (selectedUser() <= 1)
        return;
    writePermissions();
    ctx.dm->NastUziv.post();
    ctx.rightsChanged = false;
}

void PristupSettingsPage::afterClose(bool ok)
{
    if (!ok || !ctx.rightsChanged)
        return;
    // The tables were saved already; the string is written into the row it was edited for.
    if (selectedUser() > 1) {
        writePermissions();
        ctx.dm->NastUziv.post();
    }
    ctx.rightsChanged = false;
}

void PristupSettingsPage::btnHlHesloClick()
{
    UserPasswords(*ctx.dm, *ctx.dialogs, (ctx.shell ? ctx.shell : &shellContext())->opening)
        .changeMainPassword(UserPasswords::AdminRowSave::MoveBack);
}

void PristupSettingsPage::btnZmenHesloClick()
{
    if (selectedUser() <= 1)
        return;
    UserPasswords(*ctx.dm, *ctx.dialogs, (ctx.shell ? ctx.shell : &shellContext())->opening).changeUserPassword(12);
}

void PristupSettingsPage::btnNovyUzivClick()
{
    db::Table& users = ctx.dm->NastUziv;
    if (!users.active())
        users.open();
    users.append();
    TEdUserForm ed(*ctx.dm, *ctx.dialogs, this);
    ed.mod_edit = false;
    ed.FormShow();
    editorRunner(ed);
}

void PristupSettingsPage::btnZmenUdajeClick()
{
    db::Table& users = ctx.dm->NastUziv;
    if (!users.active() || users.isEmpty())
        return;
    users.edit();
    TEdUserForm ed(*ctx.dm, *ctx.dialogs, this);
    ed.mod_edit = true;
    ed.FormShow();
    editorRunner(ed);
}

void PristupSettingsPage::btnZmazUzivClick()
{
    db::Table& users = ctx.dm->NastUziv;
    const int user = selectedUser();
    if (user <= 1)
        return;
    // The edits of the row that goes go with it.
    ctx.rightsChanged = false;
    if (users.state() != db::DsState::Browse)
        users.cancel();
    users.remove();
    TUzivPravForm::deleteUserRights(*ctx.dm, user, ctx.dm->Aktual_Id_Uziv);
}

}  // namespace shell
