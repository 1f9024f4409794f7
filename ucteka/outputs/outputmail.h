#pragma once
// The e-mail of an output: the recipient, subject and text the user confirms in the
// supplementary texts dialog, the lines they become, and the sending of the written file by
// the way the user's settings choose, with the lines of the sending log.

#include "net/smtpclient.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace outputs {

// Proposed to the user when the window has no address yet; he overwrites it.
QString PlaceholderEmail();
// The address the dialog proposes: the window's own, else the placeholder.
QString NavrhnutaAdresa(const QString& EmailS);

// The mail lines of a designer template: the address, the subject and an empty line, then
// the body's lines (also when the body is empty).
QStringList MailTextFr3(const QString& EmailS, const QString& SubjektS, const QString& body);

// The signature line of an older-pack HTML mail: empty for the dialog's first item ("Bez
// podpisu"); the item's text otherwise, seen from the preview's folder in a preview.
QString PodpisRiadok(int index, const QString& itemText, bool Ukazka);
// The mail lines of an older-pack HTML template: address, subject, signature, then the text.
QStringList MailTextHtml(const QString& EmailS, const QString& SubjektS, const QString& podpis,
                         const QStringList& text);
// Puts the mail lines into the template's positional parameters, each escaped: from the
// last "@#@" marker after the first parameter on, or else appended and padded with empty
// parameters to a block of 12. A marker too near the end gets the missing entries appended.
void VlozMailDoParametrov(QStringList& params, const QStringList& lines,
                          const std::function<QString(const QString&)>& upravParam);

// What the supplementary texts dialog in e-mail mode gives back: the address, the subject,
// the chosen signature (index 0 "Bez podpisu" and the item's text) and the message text.
struct MailDialogTexts {
    QString EmailS;
    QString SubjektS;
    int podpisIndex = 0;
    QString podpisText;
    QString body;
};

// The ways of sending of the "EmailSposob" setting.
enum class TEmailSposob { Mapi = 0, Smtp = 1, Outlook = 2 };

// The user's mail settings as the sending needs them; the password already decoded, kept in
// memory only and never put into a log or a message.
struct MailSettings {
    int EmailSposob = 0;
    QString SmtpHost;
    int SmtpPort = 587;
    QString SmtpUsername;
    QString SmtpPassword;
    QString SmtpIdent;
    // Only the issued-invoice outputs pass the user's "SmtpTLS"; the others ask for 1.
    int SmtpTLS = 1;
};

struct OutputMail {
    QString recipients;
    QString subject;
    QString body;
    QString attachment;   // the written file's full path
};

struct MailSendResult {
    bool sent = false;
    QString error;       // empty when sent; shown to the user otherwise
    QStringList log;     // the SMTP log window's lines; empty for the other ways
};

// Sends once; a refusal is reported, never retried, so nothing goes out twice.
MailSendResult OdosliVystup(const MailSettings& settings, const OutputMail& mail, const net::SmtpLimits& limits = {});

}  // namespace outputs
