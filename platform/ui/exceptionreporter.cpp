#include "exceptionreporter.h"

#include "iuserdialogs.h"

#include "db/dberror.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>
#include <QtDebug>

namespace ui {

ExceptionReporter::ExceptionReporter(IUserDialogs* dialogs) : dialogs_(dialogs) {}

QString ExceptionReporter::messageOf(const std::exception& error)
{
    // The engine's errors carry the table file and sometimes a field's internal name; a user
    // can do nothing with either, so they go to the log and the message keeps the rest.
    if (const auto* db = dynamic_cast<const db::DbError*>(&error)) {
        static const QRegularExpression overflow(
            QStringLiteral("^(Text „.*“ je) pre pole \\S+ \\((\\d+) znakov\\) (príliš dlhý\\.)$"),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = overflow.match(db->message());
        if (m.hasMatch())
            return QStringLiteral("%1 %2 Najviac sa doň zmestí %3 znakov.").arg(m.captured(1), m.captured(3), m.captured(2));
        return db->message();
    }
    return QString::fromUtf8(error.what());
}

void ExceptionReporter::reportCurrentException() noexcept
{
    try {
        throw;
    } catch (const db::Abort&) {
        // The silent abort: the handler that threw it has said all there is to say.
    } catch (const std::exception& error) {
        if (dynamic_cast<const db::DbError*>(&error))
            qWarning().noquote() << "Engine error:" << QString::fromUtf8(error.what());
        report(messageOf(error), &error);
    } catch (...) {
        report(QStringLiteral("Neznáma chyba."), nullptr);
    }
}

bool ExceptionReporter::guard(const std::function<void()>& call) noexcept
{
    try {
        call();
        return true;
    } catch (...) {
        reportCurrentException();
        return false;
    }
}

void ExceptionReporter::report(const QString& message, const std::exception* error)
{
    try {
        const QString text = rewriter_ ? rewriter_(message, error) : message;
        const QCoreApplication* app = QCoreApplication::instance();
        if (app && QThread::currentThread() != app->thread()) {
            qCritical().noquote() << "Error outside the main thread:" << text;
            return;
        }
        if (showing_) {
            // An error raised while the previous one is on screen (a repaint of the window
            // below, say) would stack dialog on dialog.
            qWarning().noquote() << "Error while showing another:" << text;
            return;
        }
        showing_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{showing_};
        showError(text);
    } catch (...) {
        qCritical() << "The error could not be shown";
    }
}

void ExceptionReporter::showError(const QString& text)
{
    if (dialogs_)
        dialogs_->MsgError(text);
    else
        qCritical().noquote() << text;
}

}  // namespace ui
