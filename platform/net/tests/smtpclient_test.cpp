// SMTP delivery against the fake server: a whole message with attachments and Slovak text
// arrives over STARTTLS as written; refusals and TLS problems come back as clear texts and
// nothing is sent, or sent twice.

#include "net/smtpclient.h"

#include "tests/support/fakesmtpserver.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

using testsupport::FakeSmtpServer;

namespace {

net::SmtpServer serverAt(const FakeSmtpServer& fake, bool credentials = true)
{
    net::SmtpServer s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = quint16(fake.port());
    if (credentials) {
        s.userName = QStringLiteral("uctaren");
        s.password = QStringLiteral("tajné heslo");
    }
    return s;
}

net::SmtpLimits trusting()
{
    net::SmtpLimits l;
    l.caFile = QString::fromStdString(FakeSmtpServer::caFile());
    l.connectTimeoutMs = 5000;
    l.timeoutMs = 20000;
    return l;
}

net::SmtpMessage simpleMessage()
{
    net::SmtpMessage m;
    m.from = {QStringLiteral("Firma s.r.o."), QStringLiteral("firma@example.sk")};
    m.to = {{QString(), QStringLiteral("odberatel@example.sk")}};
    m.subject = QStringLiteral("Faktúra");
    m.body = QStringLiteral("Dobrý deň");
    return m;
}

int countCommands(const testsupport::FakeSmtpSession& s, const std::string& verb)
{
    return int(std::count_if(s.commands.begin(), s.commands.end(),
                             [&](const std::string& c) { return c.rfind(verb, 0) == 0; }));
}

QByteArray writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return bytes;
}

}  // namespace

TEST(SmtpClient, MessageWithAttachmentsArrivesWholeOverStartTls)
{
    testsupport::TempFolder dir;
    QByteArray binary;
    for (int i = 0; i < 3000; ++i)
        binary.append(char(i * 7 % 256));
    const QString pdf = dir.path() + QStringLiteral("/Faktúra č.1.pdf");
    const QString txt = dir.path() + QStringLiteral("/notes.txt");
    writeFile(pdf, binary);
    writeFile(txt, QByteArray(".leading dot\r\nline two\n"));

    FakeSmtpServer fake;
    net::SmtpMessage m;
    m.from = {QStringLiteral("Účtovníctvo Ďurčo, s.r.o."), QStringLiteral("firma@example.sk")};
    m.to = net::parseAddressList(QStringLiteral("Ján Šťastný <jan@example.sk>; druhy@example.sk"));
    m.subject = QStringLiteral("Faktúra č. 2024001 – ľúbime ťa, ďakujeme za objednávku, dlhý predmet správy");
    m.body = QStringLiteral("Dobrý deň,\nv prílohe posielame faktúru.\n.\nS pozdravom\nŽofia Čečková");
    m.attachments = {pdf, txt};

    const net::SmtpResult r = net::sendSmtp(m, serverAt(fake), trusting());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.error.isEmpty());

    const auto sessions = fake.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    const auto& s = sessions[0];
    EXPECT_TRUE(s.tls);
    EXPECT_EQ(s.authUser, "uctaren");
    EXPECT_EQ(s.mailFrom, "firma@example.sk");
    EXPECT_EQ(s.rcptTo, (std::vector<std::string>{"jan@example.sk", "druhy@example.sk"}));
    ASSERT_EQ(s.messages.size(), 1u);

    const auto mime = testsupport::parseMime(s.messages[0]);
    EXPECT_EQ(net::decodeHeaderText(QByteArray::fromStdString(mime.headers.at("subject"))), m.subject);
    EXPECT_EQ(net::decodeHeaderText(QByteArray::fromStdString(mime.headers.at("from"))),
              QStringLiteral("Účtovníctvo Ďurčo, s.r.o. <firma@example.sk>"));
    EXPECT_EQ(net::decodeHeaderText(QByteArray::fromStdString(mime.headers.at("to"))),
              QStringLiteral("Ján Šťastný <jan@example.sk>, druhy@example.sk"));
    ASSERT_EQ(mime.parts.size(), 3u);
    EXPECT_NE(mime.parts[0].headers.at("content-type").find("charset=UTF-8"), std::string::npos);
    EXPECT_EQ(QString::fromStdString(mime.parts[0].body),
              QStringLiteral("Dobrý deň,\r\nv prílohe posielame faktúru.\r\n.\r\nS pozdravom\r\nŽofia Čečková"));
    EXPECT_EQ(QByteArray::fromStdString(mime.parts[1].body), binary);
    EXPECT_EQ(mime.parts[1].headers.at("content-type"), "application/pdf");
    EXPECT_EQ(mime.parts[1].headers.at("content-disposition"),
              "attachment; filename*=UTF-8''Fakt%C3%BAra%20%C4%8D.1.pdf");
    EXPECT_EQ(mime.parts[2].body, ".leading dot\r\nline two\n");
    EXPECT_EQ(mime.parts[2].headers.at("content-disposition"), "attachment; filename=\"notes.txt\"");
}

TEST(SmtpClient, WithoutCredentialsAServerWithoutStartTlsGetsThePlainMessage)
{
    for (auto startTls : {FakeSmtpServer::StartTls::NotOffered, FakeSmtpServer::StartTls::Refused}) {
        FakeSmtpServer fake({startTls, {}, {}, {}});
        const net::SmtpResult r = net::sendSmtp(simpleMessage(), serverAt(fake, false), trusting());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        ASSERT_EQ(fake.sessions().size(), 1u);
        EXPECT_FALSE(fake.sessions()[0].tls);
        EXPECT_EQ(fake.sessions()[0].messages.size(), 1u);
    }
}

TEST(SmtpClient, RefusalsAndTlsProblemsAreReportedAndNothingGoesTwice)
{
    struct Case {
        const char* what;
        FakeSmtpServer::Options options;
        bool trustCa;
        QString errorStart;
        int replyCode;
        int mailCommands;   // MAIL FROM seen by the server
        int dataCommands;
    };
    const Case cases[] = {
        {"sender refused", {FakeSmtpServer::StartTls::Offered, "550 5.7.1 Sender rejected", {}, {}}, true,
         QStringLiteral("550 : 5.7.1 Sender rejected"), 550, 1, 0},
        {"recipient refused", {FakeSmtpServer::StartTls::Offered, {}, "550 5.1.1 No such user", {}}, true,
         QStringLiteral("550 : 5.1.1 No such user"), 550, 1, 0},
        {"message refused", {FakeSmtpServer::StartTls::Offered, {}, {}, "554 5.7.1 Spam"}, true,
         QStringLiteral("554 : 5.7.1 Spam"), 554, 1, 1},
        {"certificate not trusted", {}, false, QStringLiteral("Certifikát SMTP servera 127.0.0.1 nie je dôveryhodný"), 0,
         0, 0},
        {"STARTTLS refused", {FakeSmtpServer::StartTls::Refused, {}, {}, {}}, true,
         QStringLiteral("454 : 4.7.0 TLS not available"), 454, 0, 0},
        {"STARTTLS not offered", {FakeSmtpServer::StartTls::NotOffered, {}, {}, {}}, true,
         QStringLiteral("SMTP server neponúka zabezpečené spojenie (STARTTLS)"), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSmtpServer fake(c.options);
        net::SmtpLimits limits = trusting();
        if (!c.trustCa)
            limits.caFile.clear();
        const net::SmtpResult r = net::sendSmtp(simpleMessage(), serverAt(fake), limits);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.startsWith(c.errorStart)) << r.error.toStdString();
        EXPECT_EQ(r.replyCode, c.replyCode);
        int mail = 0, data = 0;
        for (const auto& s : fake.sessions()) {
            mail += countCommands(s, "MAIL");
            data += countCommands(s, "DATA");
            EXPECT_TRUE(s.messages.empty());
            if (!s.tls) {
                EXPECT_EQ(countCommands(s, "AUTH"), 0);   // the password never goes in the clear
            }
        }
        EXPECT_LE(fake.sessions().size(), 1u);
        EXPECT_EQ(mail, c.mailCommands);
        EXPECT_EQ(data, c.dataCommands);
    }
}

TEST(SmtpClient, BadInputStopsBeforeTheServerIsReached)
{
    testsupport::TempFolder dir;
    // A folder under the attachment's name cannot be read, also by root.
    const QString locked = dir.path() + QStringLiteral("/locked.pdf");
    QDir().mkpath(locked);
    FakeSmtpServer fake;

    net::SmtpMessage unreadable = simpleMessage();
    unreadable.attachments = {locked};
    net::SmtpMessage noRecipient = simpleMessage();
    noRecipient.to.clear();
    net::SmtpMessage injected = simpleMessage();
    injected.to = {{QString(), QStringLiteral("a@b.sk>\r\nRCPT TO:<x@y.sk")}};
    net::SmtpServer noHost = serverAt(fake);
    noHost.host.clear();

    const struct {
        const char* what;
        net::SmtpMessage message;
        net::SmtpServer server;
        QString error;
    } cases[] = {
        {"unreadable attachment", unreadable, serverAt(fake),
         QStringLiteral("Súbor s prílohou \"%1\" nemožno prečítať, správa nebola odoslaná.").arg(locked)},
        {"no recipient", noRecipient, serverAt(fake), QStringLiteral("Nie je zadaná adresa príjemcu.")},
        {"no host", simpleMessage(), noHost, QStringLiteral("Nie je zadaný SMTP server.")},
        {"a command in an address", injected, serverAt(fake),
         QStringLiteral("\"a@b.sk>\r\nRCPT TO:<x@y.sk\" nie je platná e-mailová adresa, správa nebola odoslaná.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const net::SmtpResult r = net::sendSmtp(c.message, c.server, trusting());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.error);
    }
    EXPECT_TRUE(fake.sessions().empty());
}

TEST(SmtpClient, AClosedPortIsAClearError)
{
    int port;
    {
        FakeSmtpServer gone;
        port = gone.port();
    }
    net::SmtpServer s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = quint16(port);
    const net::SmtpResult r = net::sendSmtp(simpleMessage(), s, trusting());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("K SMTP serveru 127.0.0.1 (port %1) sa nepodarilo pripojiť.").arg(port)))
        << r.error.toStdString();
}

TEST(MailHeaders, AddressListsAndEncodedWords)
{
    const auto list = net::parseAddressList(
        QStringLiteral(" \"Novák, Ján\" <jan@a.sk>, b@b.sk;;Eva Malá <eva@c.sk> ; "));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].name, QStringLiteral("Novák, Ján"));
    EXPECT_EQ(list[0].address, QStringLiteral("jan@a.sk"));
    EXPECT_EQ(list[1].name, QString());
    EXPECT_EQ(list[1].address, QStringLiteral("b@b.sk"));
    EXPECT_EQ(list[2].name, QStringLiteral("Eva Malá"));

    EXPECT_EQ(net::encodeHeaderText(QStringLiteral("Invoice 12")), QByteArray("Invoice 12"));
    // A line break cannot start a header of its own.
    EXPECT_EQ(net::encodeHeaderText(QStringLiteral("a\r\nBcc: x@y.sk")), QByteArray("a Bcc: x@y.sk"));
    const QString longSlovak = QString(40, QChar(0x10D));   // forty "č", two bytes each
    const QByteArray encoded = net::encodeHeaderText(longSlovak);
    for (const QByteArray& line : encoded.split('\n'))
        EXPECT_LE(line.size(), 76);
    EXPECT_EQ(net::decodeHeaderText(encoded), longSlovak);
    EXPECT_EQ(net::formatAddress({QStringLiteral("A \"B\""), QStringLiteral("a@b.sk")}), QByteArray("\"A \\\"B\\\"\" <a@b.sk>"));
}
