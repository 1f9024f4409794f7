// The senders as the outputs windows call them: SMTP with the user's sender and attachments
// texts against the fake server, the desktop's mail client through a fake xdg-email, and
// the log lines.

#include "ucteka/outputs/mail/smtplog.h"
#include "ucteka/outputs/mail/smtpsender.h"
#include "ucteka/outputs/mail/xdgemailsender.h"

#include "tests/support/fakepathprogram.h"
#include "tests/support/fakesmtpserver.h"
#include "tests/support/tempfolder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

using namespace mail;
using testsupport::FakeSmtpServer;

namespace {

// The event loop that notices the end of a mail client left running.
QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "ucteka_outputs_mail_tests";
    static char* argv[] = {name, nullptr};
    static auto* instance = new QCoreApplication(argc, argv);
    return *instance;
}

net::SmtpLimits trusting()
{
    net::SmtpLimits l;
    l.caFile = QString::fromStdString(FakeSmtpServer::caFile());
    l.timeoutMs = 20000;
    return l;
}

const QByteArray fakeXdgEmail = "printf '%s\\n' \"$@\" > \"$FAKE_PROGRAM_LOG\"\nexit ${FAKE_XDG_EMAIL_EXIT:-0}";

}  // namespace

TEST(SmtpSender, SenderText)
{
    const struct {
        QString text, name, address;
    } cases[] = {
        {QStringLiteral("Firma s.r.o. <firma@a.sk>"), QStringLiteral("Firma s.r.o."), QStringLiteral("firma@a.sk")},
        {QStringLiteral("firma@a.sk"), QString(), QStringLiteral("firma@a.sk")},
        {QStringLiteral(" <firma@a.sk> "), QString(), QStringLiteral("firma@a.sk")},
    };
    for (const auto& c : cases) {
        const net::MailAddress a = ParseSmtpSender(c.text);
        EXPECT_EQ(a.name, c.name);
        EXPECT_EQ(a.address, c.address);
    }
}

TEST(SmtpSender, SendsWithTheExistingAttachmentsAndReportsARefusal)
{
    testsupport::TempFolder dir;
    const QString pdf = dir.write(QStringLiteral("FV2024001.pdf"), "%PDF-1.5 body");
    FakeSmtpServer fake;
    QString error;
    EXPECT_TRUE(SendMailSmtp(QStringLiteral("Firma s.r.o. <firma@a.sk>"), QStringLiteral("odberatel@b.sk"),
                             QStringLiteral("Faktúra"), QStringLiteral("v prílohe"), pdf + QStringLiteral(";/nie/je.xml"),
                             QStringLiteral("127.0.0.1"), quint16(fake.port()), QStringLiteral("u"), QStringLiteral("p"),
                             utUseExplicitTLS, error, 1, trusting()))
        << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    ASSERT_EQ(fake.sessions().size(), 1u);
    const auto session = fake.sessions()[0];
    EXPECT_EQ(session.mailFrom, "firma@a.sk");
    ASSERT_EQ(session.messages.size(), 1u);
    const auto mime = testsupport::parseMime(session.messages[0]);
    ASSERT_EQ(mime.parts.size(), 2u);
    EXPECT_EQ(mime.parts[1].body, "%PDF-1.5 body");

    FakeSmtpServer refusing({FakeSmtpServer::StartTls::Offered, "550 5.7.1 Sender not allowed", {}, {}});
    EXPECT_FALSE(SendMailSmtp(QStringLiteral("firma@a.sk"), QStringLiteral("odberatel@b.sk"), QStringLiteral("S"),
                              QStringLiteral("B"), QString(), QStringLiteral("127.0.0.1"), quint16(refusing.port()),
                              QString(), QString(), utUseExplicitTLS, error, 2, trusting()));
    EXPECT_EQ(error, QStringLiteral("550 : 5.7.1 Sender not allowed"));
    ASSERT_EQ(refusing.sessions().size(), 1u);
    EXPECT_TRUE(refusing.sessions()[0].messages.empty());
}

TEST(SmtpLog, Lines)
{
    const QString rule(78, QLatin1Char('-'));
    EXPECT_EQ(SmtpLogHeader(QStringLiteral("Firma <f@a.sk>")),
              (QStringList{QStringLiteral("Log odosielania e-mail-u:"), QStringLiteral("Identita: Firma <f@a.sk>"),
                           QStringLiteral("Predmet: Predmet emailu ..."), QStringLiteral("Správa: v prilohe ..."), rule}));
    EXPECT_EQ(SmtpLogSent(QStringLiteral("a@b.sk"), QStringLiteral("FV1.pdf")),
              QStringLiteral("OK - príjemca: a@b.sk, príloha: FV1.pdf"));
    EXPECT_EQ(SmtpLogFailed(QStringLiteral("a@b.sk"), QStringLiteral("550 : no")),
              QStringLiteral("CHYBA - príjemca: a@b.sk, chyba: 550 : no"));
    EXPECT_EQ(SmtpLogFooter(), (QStringList{QString(), rule, rule, QString(), QStringLiteral("Odosielanie dokončené.")}));
}

TEST(XdgEmailSender, HandsTheMessageToTheMailClient)
{
    testsupport::TempFolder dir;
    const QString pdf = dir.write(QStringLiteral("Faktúra 1.pdf"), "%PDF");
    const QString empty = dir.write(QStringLiteral("empty.xml"), QByteArray());
    testsupport::FakePathProgram xdg(QStringLiteral("xdg-email"), fakeXdgEmail);

    SendMailMapi(QStringLiteral("Firma"), QStringLiteral(" odberatel@b.sk "), QStringLiteral("Faktúra č. 1"),
                 QStringLiteral("Dobrý deň,\nfaktúra je v prílohe."), {pdf, empty, dir.file(QStringLiteral("nie.pdf"))}, 1);
    EXPECT_EQ(xdg.logLines(),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Faktúra č. 1"),
                           QStringLiteral("--body"), QStringLiteral("Dobrý deň,"), QStringLiteral("faktúra je v prílohe."),
                           QStringLiteral("--attach"), pdf, QStringLiteral("odberatel@b.sk")}));

    // No address: the user picks the recipient in the compose window.
    xdg.clearLog();
    SendMailMapi(QString(), QStringLiteral("  "), QString(), QString(), {}, 0);
    EXPECT_EQ(xdg.logLines(), QStringList{QStringLiteral("--utf8")});
}

TEST(XdgEmailSender, FailuresBecomeTexts)
{
    testsupport::FakePathProgram xdg(QStringLiteral("xdg-email"), fakeXdgEmail);
    const struct {
        int exitCode;
        QString text;
    } cases[] = {
        {1, QStringLiteral("Chybné parametre pre poštového klienta, správa nebola odoslaná. (1)")},
        {2, QStringLiteral("Súbor s prílohou sa nenašiel, správa nebola odoslaná. (2)")},
        {3, QStringLiteral("V systéme sa nenašiel žiadny poštový klient pre zasielanie e-mailov, správa nebola odoslaná. (3)")},
        {4, QStringLiteral("Poštového klienta sa nepodarilo spustiť, správa nebola odoslaná. (4)")},
        {5, QStringLiteral("Súbor s prílohou sa nepodarilo otvoriť, správa nebola odoslaná. (5)")},
        {7, QStringLiteral("xdg-email skončil s neznámou chybou. (7)")},
    };
    for (const auto& c : cases) {
        qputenv("FAKE_XDG_EMAIL_EXIT", QByteArray::number(c.exitCode));
        QString message;
        try {
            SendMailMapi(QString(), QStringLiteral("a@b.sk"), QStringLiteral("S"), QString(), {}, 0);
        } catch (const MapiException& e) {
            message = e.message();
        }
        EXPECT_EQ(message, c.text);
        EXPECT_EQ(XdgEmailResultText(c.exitCode), c.text);
    }
    qunsetenv("FAKE_XDG_EMAIL_EXIT");
}

TEST(XdgEmailSender, AMissingProgramAndAClientStillRunning)
{
    app();
    {
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", testsupport::FakePathProgram::emptyPath());
        QString message;
        try {
            SendMailMapi(QString(), QStringLiteral("a@b.sk"), QString(), QString(), {}, 0);
        } catch (const MapiException& e) {
            message = e.message();
        }
        qputenv("PATH", path);
        EXPECT_EQ(message, QStringLiteral("V systéme sa nenašiel žiadny poštový klient pre zasielanie e-mailov (chýba "
                                          "program xdg-email), správa nebola odoslaná."));
    }
    // A client that keeps running past the grace time has the message; a later failure is its own.
    testsupport::FakePathProgram slow(QStringLiteral("xdg-email"), "sleep 0.5; exit 4");
    EXPECT_NO_THROW(SendMailMapi(QString(), QStringLiteral("a@b.sk"), QString(), QString(), {}, 0, 100));
    // The program's end is noticed by the event loop, which then lets go of its process.
    QEventLoop loop;
    QTimer::singleShot(1500, &loop, &QEventLoop::quit);
    loop.exec();
}
