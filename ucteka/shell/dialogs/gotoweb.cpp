#include "ucteka/shell/dialogs/gotoweb.h"

#include <QStandardPaths>
#include <QUrl>

namespace shell {

QString TGoToWeb::defaultUrl = QStringLiteral("https://www.zelk.sk");
QString TGoToWeb::defaultEmail = QStringLiteral("podpora@zelk.sk");

TGoToWeb::Finder TGoToWeb::finder = [](const QString& program) { return QStandardPaths::findExecutable(program); };

namespace {
const QString kOpener = QStringLiteral("xdg-open");
const QString kMailer = QStringLiteral("xdg-email");

bool refused(const QString& address)
{
    const QString t = address.trimmed();
    if (t.isEmpty() || t.startsWith(u'-'))
        return true;
    for (const QChar c : t)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}
}  // namespace

TGoToWeb::TGoToWeb(QObject* parent) : QObject(parent), FUrl(defaultUrl), FEmail(defaultEmail) {}

QString TGoToWeb::BrowserPath() const
{
    return finder ? finder(kOpener) : QString();
}

bool TGoToWeb::IsAnyBrowser() const
{
    return !BrowserPath().isEmpty();
}

QStringList TGoToWeb::browserArguments(const QString& url)
{
    if (refused(url))
        return {};
    return {url.trimmed()};
}

QString TGoToWeb::mailtoUrl(const QString& email, const QString& subject)
{
    // "@" stays readable; everything that could end the address or start a field is encoded.
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(email.trimmed(), "@"))
           + QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject));
}

QStringList TGoToWeb::mailArguments(const QString& email, const QString& subject)
{
    if (refused(email))
        return {};
    return {mailtoUrl(email, subject)};
}

bool TGoToWeb::Execute(QObject* context, const sys::OutsideProgram::Failure& onFailure)
{
    // The window state is the desktop's business here: xdg-open takes no such option.
    const QString program = BrowserPath();
    const QStringList args = browserArguments(FUrl);
    if (program.isEmpty() || args.isEmpty())
        return false;
    sys::OutsideProgram::start(program, args, context, onFailure);
    return true;
}

bool TGoToWeb::SendEMail(QObject* context, const sys::OutsideProgram::Failure& onFailure)
{
    const QString program = finder ? finder(kMailer) : QString();
    const QStringList args = mailArguments(FEmail, FEMailSubject);
    if (program.isEmpty() || args.isEmpty())
        return false;
    sys::OutsideProgram::start(program, args, context, onFailure);
    return true;
}

}  // namespace shell
