// The tax-form editor: parses its command line, shows the main window and runs the loop.
// A start with a missing key or folder says so and ends before anything is opened.

#include "daxel/core/shell/commandline.h"
#include "daxel/core/shell/messages.h"
#include "daxel/core/shell/windows/mainform.h"
#include "platform/ui/qtuserdialogs.h"
#include "platform/ui/uiapplication.h"

#include <QApplication>
#include <QDir>
#include <QRandomGenerator>

int main(int argc, char** argv)
{
    // Its notify() is the one catch site: an engine error in a handler is shown, never lost.
    ui::UiApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Daxel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Daxel"));
    QApplication::setApplicationVersion(QStringLiteral(DAXEL_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Zelk"));

    ui::QtUserDialogs dialogs;
    dialogs.setProgramTitleCaptions(true);
    app.exceptionReporter().setUserDialogs(&dialogs);
    const daxel::CommandLine line = daxel::ParseCommandLine(app.arguments().mid(1));
    app.installQtTranslations(line.settings.slovak() ? QStringLiteral("sk") : QStringLiteral("cs"));
    if (!line.ok()) {
        for (const QString& warning : daxel::StartupWarnings(line))
            daxel::ShowWarning(dialogs, warning);
        return 1;
    }
    if (line.settings.PwMode) {
        // The database storage of the other host is not part of this program yet.
        daxel::ShowWarning(dialogs, QStringLiteral("Databáza %1 nie je dostupná.").arg(line.DataDir));
        return 1;
    }
    daxel::TMainForm window(line, dialogs, QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help")));
    dialogs.setMainWindow(&window);
    window.showMaximized();
    return app.exec();
}
