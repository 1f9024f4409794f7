// The e-mail of an output: the lines made from the dialog's texts, the file names, and the
// sending by each way of the settings (SMTP against the fake server).

#include "ucteka/outputs/outputmail.h"
#include "ucteka/outputs/pdf/frxpdfexport.h"

#include "tests/support/fakesmtpserver.h"
#include "tests/support/tempfolder.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace outputs;
using testsupport::FakeSmtpServer;

namespace {

net::SmtpLimits trusting()
{
    net::SmtpLimits l;
    l.caFile = QString::fromStdString(FakeSmtpServer::caFile());
    l.timeoutMs = 20000;
    return l;
}

MailSettings smtpTo(const FakeSmtpServer& fake)
{
    MailSettings s;
    s.EmailSposob = int(TEmailSposob::Smtp);
    s.SmtpHost = QStringLiteral("127.0.0.1");
    s.SmtpPort = fake.port();
    s.SmtpUsername = QStringLiteral("ucet");
    s.SmtpPassword = QStringLiteral("tajne-heslo");
    s.SmtpIdent = QStringLiteral("Firma s.r.o. <firma@a.sk>");
    return s;
}

// A one-page report written by the program's PDF export, as the window attaches it.
QString writeReportPdf(const QString& folder)
{
    report::PageModel model;
    report::LaidOutPage page;
    page.size = QSizeF(793.7, 1122.5);
    model.pages.push_back(page);
    TfrxPDFExport e;
    e.FileName = folder + QStringLiteral("/2024_03_05-a01ad01.pdf");
    e.exportModel(model);
    return e.FileName;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(OutputMailText, LinesAlwaysStartWithAddressAndSubject)
{
    EXPECT_EQ(NavrhnutaAdresa(QString()), PlaceholderEmail());
    EXPECT_EQ(NavrhnutaAdresa(QStringLiteral("a@b.sk")), QStringLiteral("a@b.sk"));

    EXPECT_EQ(MailTextFr3(QStringLiteral("a@b.sk"), QStringLiteral("Faktúra"), QString()),
              (QStringList{QStringLiteral("a@b.sk"), QStringLiteral("Faktúra"), QString()}));
    EXPECT_EQ(MailTextFr3(QStringLiteral("a@b.sk"), QStringLiteral("S"), QStringLiteral("Dobrý deň,\r\nv prílohe")),
              (QStringList{QStringLiteral("a@b.sk"), QStringLiteral("S"), QString(), QStringLiteral("Dobrý deň,"),
                           QStringLiteral("v prílohe")}));

    EXPECT_EQ(PodpisRiadok(0, QStringLiteral("Bez podpisu"), true), QString());
    EXPECT_EQ(PodpisRiadok(2, QStringLiteral("podpis.jpg"), false), QStringLiteral("podpis.jpg"));
    EXPECT_EQ(PodpisRiadok(2, QStringLiteral("podpis.jpg"), true), QStringLiteral("../predlohy/podpis.jpg"));
    EXPECT_EQ(MailTextHtml(QStringLiteral("a"), QStringLiteral("s"), QStringLiteral("p"), {QStringLiteral("t")}),
              (QStringList{QStringLiteral("a"), QStringLiteral("s"), QStringLiteral("p"), QStringLiteral("t")}));
}

TEST(OutputMailText, ParametersTakeTheLinesAtTheLastMarkerOrAsABlockOf12)
{
    const auto bracket = [](const QString& s) { return QLatin1Char('[') + s + QLatin1Char(']'); };
    const QStringList lines{QStringLiteral("a"), QStringLiteral("s"), QString()};

    QStringList appended{QStringLiteral("@#@"), QStringLiteral("x")};   // a marker first is no marker
    VlozMailDoParametrov(appended, lines, bracket);
    ASSERT_EQ(appended.size(), 14);
    EXPECT_EQ(appended.mid(2, 3), (QStringList{QStringLiteral("[a]"), QStringLiteral("[s]"), QStringLiteral("[]")}));
    EXPECT_EQ(appended.last(), QString());

    QStringList marked{QStringLiteral("x"), QStringLiteral("@#@"), QStringLiteral("y"), QStringLiteral("@#@"),
                       QStringLiteral("z")};
    VlozMailDoParametrov(marked, lines, bracket);
    EXPECT_EQ(marked, (QStringList{QStringLiteral("x"), QStringLiteral("@#@"), QStringLiteral("y"),
                                   QStringLiteral("[a]"), QStringLiteral("[s]"), QStringLiteral("[]")}));
}

TEST(OutputMailSending, ReportArrivesWholeAsPdfAttachmentAndIsLogged)
{
    testsupport::TempFolder dir;
    const QString pdf = writeReportPdf(dir.path());
    const QByteArray bytes = readAll(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF-1.5"));

    FakeSmtpServer fake;
    const MailSendResult r = OdosliVystup(
        smtpTo(fake), {QStringLiteral("odberatel@b.sk"), QStringLiteral("Zostava"), QStringLiteral("v prílohe"), pdf},
        trusting());
    ASSERT_TRUE(r.sent) << r.error.toStdString();
    EXPECT_TRUE(r.error.isEmpty());

    const auto sessions = fake.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_TRUE(sessions[0].tls);
    EXPECT_EQ(sessions[0].mailFrom, "firma@a.sk");
    EXPECT_EQ(sessions[0].rcptTo, std::vector<std::string>{"odberatel@b.sk"});
    ASSERT_EQ(sessions[0].messages.size(), 1u);
    const auto mime = testsupport::parseMime(sessions[0].messages[0]);
    ASSERT_EQ(mime.parts.size(), 2u);
    EXPECT_EQ(QByteArray::fromStdString(mime.parts[1].body), bytes);
    EXPECT_NE(mime.parts[1].headers.at("content-disposition").find("2024_03_05-a01ad01.pdf"), std::string::npos);

    EXPECT_EQ(r.log.first(), QStringLiteral("Log odosielania e-mail-u:"));
    EXPECT_EQ(r.log[1], QStringLiteral("Identita: Firma s.r.o. <firma@a.sk>"));
    EXPECT_TRUE(r.log.contains(QStringLiteral("OK - príjemca: odberatel@b.sk, príloha: 2024_03_05-a01ad01.pdf")));
    EXPECT_EQ(r.log.last(), QStringLiteral("Odosielanie dokončené."));
    EXPECT_FALSE(r.log.join(QLatin1Char('\n')).contains(QStringLiteral("tajne-heslo")));
}

TEST(OutputMailSending, RefusalGivesTheServersTextAndNothingIsSentTwice)
{
    testsupport::TempFolder dir;
    const QString pdf = writeReportPdf(dir.path());
    FakeSmtpServer::Options o;
    o.mailFromReply = "550 5.7.1 Sender rejected";
    FakeSmtpServer fake(o);
    const MailSendResult r =
        OdosliVystup(smtpTo(fake), {QStringLiteral("odberatel@b.sk"), QStringLiteral("S"), QString(), pdf}, trusting());
    EXPECT_FALSE(r.sent);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("550 : "))) << r.error.toStdString();
    EXPECT_TRUE(r.log.contains(QStringLiteral("CHYBA - príjemca: odberatel@b.sk, chyba: ") + r.error));

    const auto sessions = fake.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_TRUE(sessions[0].messages.empty());
    EXPECT_TRUE(sessions[0].rcptTo.empty());
}

TEST(OutputMailSending, OutlookGivesItsFailureText)
{
    MailSettings s;
    s.EmailSposob = int(TEmailSposob::Outlook);
    const MailSendResult r = OdosliVystup(s, {QStringLiteral("a@b.sk"), QStringLiteral("S"), QString(), QString()});
    EXPECT_FALSE(r.sent);
    EXPECT_EQ(r.error, QStringLiteral("Cannot access to Microsoft Outlook"));
    EXPECT_TRUE(r.log.isEmpty());
}
