#include "outputmail.h"

#include "ucteka/outputs/mail/mailmessenger.h"
#include "ucteka/outputs/mail/outlookmailmessenger.h"
#include "ucteka/outputs/mail/smtplog.h"
#include "ucteka/outputs/mail/smtpsender.h"
#include "ucteka/outputs/mail/xdgemailsender.h"

#include <QFileInfo>

namespace outputs {

namespace {

const QString mailMarker = QStringLiteral("@#@");
constexpr int mailBlock = 12;

QStringList bodyLines(const QString& body)
{
    if (body.isEmpty())
        return {};
    QString text = body;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.split(QLatin1Char('\n'));
}

}  // namespace

QString PlaceholderEmail()
{
    return QStringLiteral("adresa@domena.sk");
}

QString NavrhnutaAdresa(const QString& EmailS)
{
    return EmailS.isEmpty() ? PlaceholderEmail() : EmailS;
}

QStringList MailTextFr3(const QString& EmailS, const QString& SubjektS, const QString& body)
{
    return QStringList{EmailS, SubjektS, QString()} + bodyLines(body);
}

QString PodpisRiadok(int index, const QString& itemText, bool Ukazka)
{
    if (index <= 0)
        return {};
    return Ukazka ? QStringLiteral("../predlohy/") + itemText : itemText;
}

QStringList MailTextHtml(const QString& EmailS, const QString& SubjektS, const QString& podpis, const QStringList& text)
{
    return QStringList{EmailS, SubjektS, podpis} + text;
}

void VlozMailDoParametrov(QStringList& params, const QStringList& lines,
                          const std::function<QString(const QString&)>& upravParam)
{
    const qsizetype marker = params.lastIndexOf(mailMarker);
    if (marker > 0) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (marker + i < params.size())
                params[marker + i] = upravParam(lines[i]);
            else
                params.append(upravParam(lines[i]));
        }
        return;
    }
    for (const QString& line : lines)
        params.append(upravParam(line));
    for (qsizetype i = lines.size(); i < mailBlock; ++i)
        params.append(QString());
}

MailSendResult OdosliVystup(const MailSettings& settings, const OutputMail& mail, const net::SmtpLimits& limits)
{
    MailSendResult r;
    switch (TEmailSposob(settings.EmailSposob)) {
    case TEmailSposob::Smtp: {
        r.log = mail::SmtpLogHeader(settings.SmtpIdent);
        QString error;
        r.sent = mail::SendMailSmtpFiles(settings.SmtpIdent, mail.recipients, mail.subject, mail.body,
                                         QStringList{mail.attachment}, settings.SmtpHost, quint16(settings.SmtpPort),
                                         settings.SmtpUsername, settings.SmtpPassword, mail::utUseExplicitTLS, error,
                                         settings.SmtpTLS, limits);
        if (r.sent) {
            r.log << mail::SmtpLogSent(mail.recipients, QFileInfo(mail.attachment).fileName());
        } else {
            r.error = error;
            r.log << mail::SmtpLogFailed(mail.recipients, error);
        }
        r.log << mail::SmtpLogFooter();
        return r;
    }
    case TEmailSposob::Outlook: {
        mail::TOutlookMailMessenger outlook;
        outlook.Recipient = mail.recipients;
        outlook.Subject = mail.subject;
        outlook.Body = mail.body;
        outlook.attachment = mail.attachment;
        try {
            outlook.BeforeSending();
            outlook.SendMessage(nullptr);
            r.sent = true;
        } catch (const mail::EMailManagerException& e) {
            r.error = e.message();
        }
        return r;
    }
    case TEmailSposob::Mapi:
    default:
        try {
            mail::SendMailMapi(settings.SmtpIdent, mail.recipients, mail.subject, mail.body, QStringList{mail.attachment}, 0);
            r.sent = true;
        } catch (const mail::MapiException& e) {
            r.error = e.message();
        }
        return r;
    }
}

}  // namespace outputs
