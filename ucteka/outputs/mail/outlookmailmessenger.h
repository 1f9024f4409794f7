#pragma once
// The sender through Outlook automation. There is no Outlook on this system, so the
// application is never available and every message fails with the sender's own text; the
// settings offer the choice so that a firm's stored setting keeps its meaning.

#include "ucteka/outputs/mail/mailmessenger.h"

#include <QString>

namespace mail {

class TOutlookMailMessenger : public TMailMessenger {
public:
    void Abort() override { TMailMessenger::Abort(); }
    void SendMessage(TMailMessage* AMessage) override;

    QString Body;
    QString Subject;
    QString Recipient;
    QString attachment;
    bool HrEmail = false;

private:
    bool FOutlookAvailable = false;
};

}  // namespace mail
