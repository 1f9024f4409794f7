#include "controlerrors.h"

#include "exceptionreporter.h"
#include "uiapplication.h"

#include "db/dberror.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

namespace {
ControlErrors::Handler& handler()
{
    static ControlErrors::Handler h;
    return h;
}
}  // namespace

void ControlErrors::setHandler(Handler h)
{
    handler() = std::move(h);
}

QString ControlErrors::messageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const db::Abort&) {
        return {};
    } catch (const std::exception& e) {
        return ExceptionReporter::messageOf(e);
    } catch (...) {
        return QStringLiteral("Neznáma chyba.");
    }
}

void ControlErrors::report(std::exception_ptr error)
{
    if (!error)
        return;
    if (handler()) {
        handler()(error);
        return;
    }
    if (UiApplication* app = UiApplication::instance()) {
        try {
            std::rethrow_exception(error);
        } catch (...) {
            app->exceptionReporter().reportCurrentException();
        }
        return;
    }
    const QString text = messageOf(error);
    if (!text.isEmpty())
        QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Chyba"), text);
}

}  // namespace ui
