#include "daxel/core/shell/windows/mainform.h"

#include "daxel/core/registry/formregistry.h"
#include "daxel/core/shell/messages.h"
#include "daxel/core/shell/mrowtext.h"
#include "daxel/core/shell/textutils.h"
#include "daxel/core/shell/windows/formcontext.h"
#include "daxel/core/shell/windows/instrform.h"
#include "daxel/core/shell/windows/openform.h"
#include "daxel/core/storage/dbfilenotfound.h"
#include "daxel/core/storage/dbstore.h"
#include "platform/db/dberror.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace daxel {

namespace {

QAction* action(QObject* parent, const char* name, const QString& text, const QKeySequence& shortcut = {})
{
    auto* a = new QAction(text, parent);
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

}  // namespace

TMainForm::TMainForm(const CommandLine& line, ui::IUserDialogs& dialogs, const QString& helpFolder, QWidget* parent)
    : QMainWindow(parent), line_(line), dialogs_(dialogs), helpFolder_(helpFolder)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QApplication::applicationDisplayName());
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("ClientWindow"));
    setCentralWidget(mdi_);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    buildMenus();
    setRegistryReporter([this](const QString& text) { ShowUnexpectedError(dialogs_, text); });

    chooser_ = std::make_unique<OpenFormChooser>(this);
    cfgConnection_ = std::make_unique<cfg::TDbfCfgConnection>(line_.CfgDir, dialogs_);
    dataConnection_ = std::make_unique<TDbfDataConnection>(line_.DataDir, line_.settings, dialogs_, chooser_.get());
    qApp->installEventFilter(this);
    QTimer::singleShot(0, this, &TMainForm::WMStartup);
}

TMainForm::~TMainForm()
{
    // Form windows own stores that use the connections: they go first.
    qDeleteAll(mdi_->subWindowList());
    qApp->removeEventFilter(this);
    setRegistryReporter({});
    DisconnectData();
}

void TMainForm::buildMenus()
{
    QAction* acFileOpen = action(this, "acFileOpen", QStringLiteral("&Otvoriť..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* acFileExit = action(this, "acFileExit", QStringLiteral("&Koniec"));
    QAction* acFileNew = action(this, "acFileNew", QStringLiteral("&Nový"), QKeySequence(Qt::CTRL | Qt::Key_N));
    QAction* acHelpHelp = action(this, "acHelpHelp", QStringLiteral("Nápoveda"));
    QAction* acHelpAbout = action(this, "acHelpAbout", QStringLiteral("O programe ..."));
    addAction(acFileNew);   // Ctrl+N is taken and does nothing
    connect(acFileOpen, &QAction::triggered, this, &TMainForm::OpenChildForm);
    connect(acFileExit, &QAction::triggered, this, &QWidget::close);
    connect(acHelpHelp, &QAction::triggered, this, [this] { ShowHelpTopic(0); });
    connect(acHelpAbout, &QAction::triggered, this, &TMainForm::ShowAbout);

    menuBar()->setObjectName(QStringLiteral("mmMainMenu"));
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Súbor"));
    file->addAction(acFileOpen);
    file->addSeparator();
    file->addAction(acFileExit);

    QMenu* window = menuBar()->addMenu(QStringLiteral("&Okno"));
    QAction* cascade = action(this, "acWindowCascade", QStringLiteral("&Kaskáda"));
    QAction* tileH = action(this, "acWindowTileHorizontal", QStringLiteral("Usporiadať &vodorovne"));
    QAction* tileV = action(this, "acWindowTileVertical", QStringLiteral("Usporiadať &zvislo"));
    QAction* arrange = action(this, "acWindowArrange", QStringLiteral("Usporiadať &ikony"));
    QAction* minimize = action(this, "acWindowMinimizeAll", QStringLiteral("&Minimalizovať všetky"));
    connect(cascade, &QAction::triggered, mdi_, &QMdiArea::cascadeSubWindows);
    connect(tileH, &QAction::triggered, mdi_, &QMdiArea::tileSubWindows);
    connect(tileV, &QAction::triggered, mdi_, &QMdiArea::tileSubWindows);
    connect(arrange, &QAction::triggered, mdi_, &QMdiArea::tileSubWindows);
    connect(minimize, &QAction::triggered, this, [this] {
        for (QMdiSubWindow* w : mdi_->subWindowList())
            w->showMinimized();
    });
    for (QAction* a : {cascade, tileH, tileV, arrange, minimize})
        window->addAction(a);
    window->addSeparator();
    // The list of open windows follows the fixed commands.
    connect(window, &QMenu::aboutToShow, this, [this, window] {
        const auto actions = window->actions();
        for (qsizetype i = 6; i < actions.size(); ++i)
            window->removeAction(actions[i]), actions[i]->deleteLater();
        int n = 1;
        for (QMdiSubWindow* w : mdi_->subWindowList()) {
            QAction* a = window->addAction(QStringLiteral("&%1 %2").arg(n++).arg(w->windowTitle()));
            a->setCheckable(true);
            a->setChecked(w == mdi_->activeSubWindow());
            connect(a, &QAction::triggered, this, [this, w] { mdi_->setActiveSubWindow(w); });
        }
    });

    QMenu* help = menuBar()->addMenu(QStringLiteral("Nápoveda"));
    help->addAction(acHelpHelp);
    help->addSeparator();
    help->addAction(acHelpAbout);
}

void TMainForm::WMStartup()
{
    if (!ConnectData())
        return;
    OpenChildForm();
}

bool TMainForm::ConnectData()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    statusBar()->showMessage(QStringLiteral("Pripájam databázu ..."));
    bool ok = false;
    try {
        cfgConnection_->Connect();
        dataConnection_->Connect();
        cfgStore_ = cfgConnection_->CreateCfgStore();
        cfgHandle_ = std::make_unique<cfg::TCfgHandle>(*cfgStore_);
        cfgHandle_->EnterLevel({line_.UserName});
        line_.settings.UserCfgHandle = cfgHandle_.get();
        cfgHandle_->RegisterInteger(QStringLiteral("OpenYear"), 0);
        cfgHandle_->RegisterInteger(QStringLiteral("PrintDefInkColor"), 0);
        // The directory is checked now, so that a missing or damaged table ends the start
        // rather than File/Open.
        auto directory = dataConnection_->CreateDirectory();
        directory->Open();
        directory->Close();
        ok = true;
    } catch (const EDbFileNotFound&) {
        // The warning named the table already.
    } catch (const db::DbError& e) {
        QApplication::restoreOverrideCursor();
        ShowWarning(dialogs_, e.message());
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ShowWarning(dialogs_, QString::fromLocal8Bit(e.what()));
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    statusBar()->clearMessage();
    QApplication::restoreOverrideCursor();
    if (!ok)
        EndProgram();
    return ok;
}

void TMainForm::DisconnectData()
{
    line_.settings.UserCfgHandle = nullptr;
    cfgHandle_.reset();
    cfgStore_.reset();
    if (dataConnection_)
        dataConnection_->Disconnect();
    if (cfgConnection_)
        cfgConnection_->Disconnect();
}

void TMainForm::EndProgram()
{
    ending_ = true;
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void TMainForm::OpenChildForm()
{
    if (!cfgHandle_)
        return;
    TOpenForm form(this);
    const int result = runOpenForm ? runOpenForm(form)
                                   : form.Execute(false, nullptr, cfgHandle_->ReadInteger(QStringLiteral("OpenYear")),
                                                  *dataConnection_);
    cfgHandle_->WriteInteger(QStringLiteral("OpenYear"), form.YearFilter);
    if ((result != DocumentList::ResultOpen && result != DocumentList::ResultNew) || form.ChosenCode.isEmpty())
        return;
    const QString code = form.ChosenCode;
    FormContext context;
    try {
        context.store = dataConnection_->CreateStore(code);
    } catch (const EDbFileNotFound&) {
        return;
    }
    const TFormRec rec = RecByCode(code);
    if (!rec.formClass || !rec.formClass->factory) {
        ShowWarning(dialogs_, QStringLiteral("Neznámy druh formulára \"%1\"").arg(code));
        return;
    }
    auto& store = static_cast<TDbStore&>(*context.store);
    if (result == DocumentList::ResultOpen && !store.OpenDocument(form.ChosenFileId, form.OpenAsCopy))
        return;
    if (rec.formClass->engine == FormEngine::None) {
        ShowUnexpectedError(dialogs_, QStringLiteral("TMainForm.OpenChildForm: neznama trida formulare"));
        return;
    }
    context.owner = this;
    context.DataConnection = dataConnection_.get();
    context.settings = &line_.settings;
    context.dialogs = &dialogs_;
    if (auto* window = qobject_cast<QWidget*>(rec.formClass->factory(context)))
        mdi_->addSubWindow(window)->show();
}

void TMainForm::ShowHelpTopic(int context)
{
    const QString name = settings().slovak() ? QStringLiteral("IDHLP_SHELP") : QStringLiteral("IDHLP_CHELP");
    const QString path = QDir(helpFolder_).filePath(name + QStringLiteral(".txt"));
    TMRowText text(QStringLiteral("Nápoveda"));
    if (!text.LoadFile(path)) {
        ShowWarning(dialogs_, QStringLiteral("Súbor s nápovedou %1 nebol nájdený.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    ShowInstructions(text, QStringLiteral("H%1").arg(context), this);
}

void TMainForm::ShowAbout()
{
    QDialog about(this);
    about.setObjectName(QStringLiteral("AboutBox"));
    about.setWindowTitle(QStringLiteral("Informácie o programe"));
    auto* icon = new QLabel(&about);
    icon->setPixmap(windowIcon().isNull() ? style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48)
                                          : windowIcon().pixmap(48, 48));
    auto* title = new QLabel(QApplication::applicationDisplayName(), &about);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    QString version = QStringLiteral("28.03.2023");
    if (settings().slovak()) {
        version = GetProgramVersionText();
        version = version.mid(1, version.size() - 2);
    }
    auto* versionLabel = new QLabel(QStringLiteral("Verzia : ") + version, &about);
    versionLabel->setObjectName(QStringLiteral("lblVersion"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
    connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    auto* layout = new QVBoxLayout(&about);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(versionLabel, 0, Qt::AlignHCenter);
    layout->addWidget(buttons);
    about.exec();
}

int TMainForm::helpContextOf(QWidget* widget) const
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        const int context = w->property("helpContext").toInt();
        if (context != 0)
            return context;
        if (w->isWindow())
            break;
    }
    return 0;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // F1 anywhere in the program: over the empty MDI area the general text; elsewhere the
    // context of the focused control or its window, nothing for context 0.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        watched->isWidgetType()) {
        QWidget* active = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                            : QApplication::activeWindow();
        if (active == this && !mdi_->activeSubWindow()) {
            ShowHelpTopic(0);
            return true;
        }
        const int context = helpContextOf(QApplication::focusWidget() ? QApplication::focusWidget() : active);
        if (context != 0)
            ShowHelpTopic(context);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace daxel
