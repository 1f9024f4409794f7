// The main program: start-up in the fixed order of the program body, then the message loop.

#include "ucteka/assets/forms/assetwindows.h"
#include "ucteka/shell/appexceptiontext.h"
#include "ucteka/shell/demofirm.h"
#include "ucteka/shell/dialogs/newsform.h"
#include "ucteka/shell/documentprinter.h"
#include "ucteka/shell/forms/inprevd3form.h"
#include "ucteka/shell/dialogs/shelldialogs.h"
#include "ucteka/shell/dialogs/shelldialogsb.h"
#include "ucteka/shell/dialogs/shelluserdialogs.h"
#include "ucteka/shell/dialogs/uvodform.h"
#include "ucteka/shell/mainform.h"
#include "ucteka/shell/mesalonast.h"
#include "ucteka/shell/registrystore.h"
#include "ucteka/shell/programmodules.h"
#include "ucteka/shell/programversion.h"
#include "ucteka/shell/shellcontext.h"
#include "ucteka/shell/startupoptions.h"

#include "ucteka/outputs/shippedtemplates.h"
#include "ucteka/outputs/ui/outputsforms.h"

#include "ucteka/core/firststartlock.h"
#include "ucteka/core/programpaths.h"
#include "ucteka/core/runningmarker.h"

#include "db/dberror.h"
#include "db/filemodes.h"
#include "db/schemacatalog.h"
#include "db/templatebuilder.h"
#include "ui/exceptionreporter.h"
#include "ui/qtformlauncher.h"
#include "ui/uiapplication.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include <sys/resource.h>

// Read by the file-version routine of the update check.
[[maybe_unused]] static const char kFileVersion[] = "UCTEKA-FILEVERSION:26.12.0.0";

namespace {

// The table engine keeps one descriptor per open table: make sure at least 200 are allowed.
// The limit is the process's own, so no restart is needed as with a shared configuration.
bool ensureFileHandles(rlim_t minimum)
{
    rlimit r{};
    if (getrlimit(RLIMIT_NOFILE, &r) != 0)
        return false;
    if (r.rlim_cur >= minimum)
        return true;
    r.rlim_cur = std::min(minimum, r.rlim_max);
    return setrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur >= minimum;
}

QString programFolder()
{
    const QString env = qEnvironmentVariable("UCTEKA_PROGRAM_DIR");
    return env.isEmpty() ? QCoreApplication::applicationDirPath() : QDir(env).absolutePath();
}

}  // namespace

int main(int argc, char** argv)
{
    // Before anything is created: the program's files are the group's, closed to others.
    db::FileModes::restrictProcessUmask();

    // The list of options needs no window (nor a display).
    QStringList raw;
    for (int i = 1; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    if (shell::StartupOptions::asksForHelp(raw)) {
        std::fputs(shell::StartupOptions::helpText().toLocal8Bit().constData(), stdout);
        return 0;
    }

    ui::UiApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Ucteka"));
    QStringList args = app.arguments();
    args.removeFirst();

    // The demo set-up of the README: the table and report templates and one demo firm, then end.
    if (args.value(0) == u"--create-demo") {
        const QString folder = QDir(args.value(1)).absolutePath();
        db::FileModes::makePath(folder);
        auto catalog = shell::ProgramModules::loadCatalog(QStringLiteral(SCHEMA_DIR));
        db::TemplateBuilder(*catalog).build(folder);
        shell::ShellUserDialogs dialogs;
        shell::ProgramModules modules(folder, shell::StartupOptions{}, dialogs, catalog);
        modules.prepareSharedFolder();
        const bool czech = args.contains(QStringLiteral("CZ"), Qt::CaseInsensitive);
        if (outputs::ShippedTemplates::install(QStringLiteral(TEMPLATES_DIR), czech,
                                               modules.paths.DataFolderPath(core::ProgramPaths::Predlohy)) < 0)
            return 1;
        return shell::DemoFirm::create(modules) > 0 ? 0 : 1;
    }

    shell::ShellContext& context = shell::shellContext();
    context.options = shell::StartupOptions::parse(args);
    app.installQtTranslations(context.options.czech() ? QStringLiteral("cs") : QStringLiteral("sk"));
    shell::ShellUserDialogs dialogs;
    app.exceptionReporter().setUserDialogs(&dialogs);
    app.exceptionReporter().setTextRewriter([](const QString& message, const std::exception* error) {
        const auto* dbError = dynamic_cast<const db::DbError*>(error);
        return shell::TranslateExceptionMessage({message, dbError != nullptr, dbError ? dbError->codeNumber() : 0, false});
    });
    // A wrong option is left out and the program starts all the same, after saying so.
    shell::StartupOptions::reportProblems(context.options.problems, dialogs);

    QPointer<QWidget> splash;
    if (!context.options.developerMode) {
        splash = new shell::TUvodForm();
        splash->show();
        QApplication::processEvents();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }

    if (!ensureFileHandles(200)) {
        dialogs.MsgError(QString::fromUtf8("Chyba pri inicializácií BDE."));
        return 1;
    }

    const QString folder = programFolder();
    core::ProgramPaths::process().setProgramFolder(folder);
    core::ProgramPaths::process().InitUserIniPath();
    if (!core::CheckFirstStartLock(core::ProgramPaths::process(), dialogs))
        return 0;

    // When it cannot be taken, other processes cannot learn that this one runs; nothing
    // else depends on it.
    core::RunningMarker marker;
    marker.take(QCoreApplication::applicationFilePath());

    std::shared_ptr<const db::SchemaCatalog> catalog;
    try {
        catalog = shell::ProgramModules::loadCatalog(QStringLiteral(SCHEMA_DIR));
    } catch (const std::exception&) {
        dialogs.MsgError(QString::fromUtf8("Chyba pri inicializácií BDE."));
        return 1;
    }
    // Small modal forms of other areas find their views here by class name.
    ui::QtFormLauncher launcher;
    shell::ProgramModules modules(folder, context.options, dialogs, catalog, &launcher);
    modules.opening->programVersion = shell::ProgramDataVersion;
    modules.opening->programVersionText = QString::fromLatin1(shell::ProgramVersionText);
    shell::registerShellDialogs();
    shell::registerShellDialogsB();
    outputs::registerOutputsForms(launcher);
    shell::registerSharedCodebookDialogs(*modules.spol, context.options.czech());
    assets::AssetWindows assetWindows(*modules.dm, modules.rights.get());
    shell::TMesaloNast::process().readFromRegistry(shell::RegistryStore());
    shell::Tnewsform::printDocument = [](QTextDocument& document, const QString& title) {
        shell::DocumentPrinter::print(document, title, QApplication::activeWindow());
    };
    shell::TInPrevD3Form::printHook() = [](const QTextDocument& document, const QString& title) {
        shell::DocumentPrinter::print(document, title, QApplication::activeWindow());
    };

    shell::TMainForm main(modules);
    launcher.setMainWindow(&main);
    main.splash = splash;
    main.show();
    main.FormShow();
    const int result = app.exec();
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    return result;
}
