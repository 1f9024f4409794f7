#include "mailmessenger.h"

#include <QFileInfo>

namespace mail {

void TMailMessenger::SendMessage(TMailMessage*)
{
    if (FAborted)
        throw EMailManagerException(QStringLiteral("Odosielanie správ bolo prerušené"));
}

void CheckAttachmentExists(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw EMailManagerException(QStringLiteral("Súbor nemožno odoslať, súbor \"%1\" nebol nájdený").arg(path));
}

}  // namespace mail

namespace mail {

QStringList SplitAttachmentText(const QString& attachments)
{
    if (attachments.isEmpty())
        return {};
    const qsizetype semicolon = attachments.indexOf(QLatin1Char(';'));
    if (semicolon < 0)
        return {attachments};
    return {attachments.left(semicolon), attachments.mid(semicolon + 1)};
}

}  // namespace mail
