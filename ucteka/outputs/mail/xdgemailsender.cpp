#include "xdgemailsender.h"

#include <QFileInfo>
#include <QProcess>

namespace mail {

QString XdgEmailResultText(int exitCode)
{
    switch (exitCode) {
    case 0:
        return QStringLiteral("Email odovzdaný poštovému klientovi. (0)");
    case 1:
        return QStringLiteral("Chybné parametre pre poštového klienta, správa nebola odoslaná. (1)");
    case 2:
        return QStringLiteral("Súbor s prílohou sa nenašiel, správa nebola odoslaná. (2)");
    case 3:
        return QStringLiteral("V systéme sa nenašiel žiadny poštový klient pre zasielanie e-mailov, správa nebola "
                              "odoslaná. (3)");
    case 4:
        return QStringLiteral("Poštového klienta sa nepodarilo spustiť, správa nebola odoslaná. (4)");
    case 5:
        return QStringLiteral("Súbor s prílohou sa nepodarilo otvoriť, správa nebola odoslaná. (5)");
    default:
        return QStringLiteral("xdg-email skončil s neznámou chybou. (%1)").arg(exitCode);
    }
}

void SendMailMapi(const QString& RecipName, const QString& RecipAddress, const QString& Subject, const QString& Body,
                  const QStringList& Attachments, int SendFlags, int graceMs)
{
    Q_UNUSED(RecipName);   // xdg-email takes bare addresses
    Q_UNUSED(SendFlags);
    QStringList args{QStringLiteral("--utf8")};
    if (!Subject.isEmpty())
        args << QStringLiteral("--subject") << Subject;
    if (!Body.isEmpty())
        args << QStringLiteral("--body") << Body;
    for (const QString& path : Attachments) {
        const QFileInfo file(path);
        if (file.isFile() && file.size() > 0)
            args << QStringLiteral("--attach") << file.absoluteFilePath();
    }
    const QString address = RecipAddress.trimmed();
    if (!address.isEmpty())
        args << address;

    // Without a parent: a client that is still running after the grace time is left running
    // (a QProcess destroyed while its program runs would kill it) and its object goes when
    // the program ends.
    auto* process = new QProcess;
    process->setProgram(QStringLiteral("xdg-email"));
    process->setArguments(args);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        throw MapiException(QStringLiteral("V systéme sa nenašiel žiadny poštový klient pre zasielanie e-mailov "
                                           "(chýba program xdg-email), správa nebola odoslaná."));
    }
    if (!process->waitForFinished(graceMs)) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return;
    }
    const int code = process->exitStatus() == QProcess::CrashExit ? 4 : process->exitCode();
    delete process;
    if (code != 0)
        throw MapiException(XdgEmailResultText(code));
}

}  // namespace mail
