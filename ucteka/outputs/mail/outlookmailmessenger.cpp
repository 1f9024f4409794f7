#include "outlookmailmessenger.h"

namespace mail {

void TOutlookMailMessenger::SendMessage(TMailMessage* AMessage)
{
    TMailMessenger::SendMessage(AMessage);
    if (!FOutlookAvailable)
        throw EMailManagerException(QStringLiteral("Cannot access to Microsoft Outlook"));
}

}  // namespace mail
