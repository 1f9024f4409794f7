// The message model's texts, the abort protocol of a series, and the string list that can
// be frozen.

#include "ucteka/outputs/mail/mailmessage.h"
#include "ucteka/outputs/mail/mailmessenger.h"
#include "ucteka/outputs/mail/outlookmailmessenger.h"
#include "ucteka/outputs/mail/stringlistex.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

using namespace mail;

namespace {

QString messageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EMailManagerException& e) {
        return e.message();
    }
    return QString();
}

class NotedFile : public TAttachmentFile {
public:
    using TAttachmentFile::TAttachmentFile;
    QString FileInfo() const override { return QStringLiteral("PDF"); }
};

}  // namespace

TEST(MailMessage, RecipientsAsText)
{
    const struct {
        std::vector<std::pair<QString, QString>> recipients;   // address, name
        QString text;
    } cases[] = {
        {{}, QString()},
        {{{QStringLiteral("a@b.sk"), QString()}}, QStringLiteral("<a@b.sk>")},
        {{{QStringLiteral("a@b.sk"), QStringLiteral("   ")}}, QStringLiteral("<a@b.sk>")},
        {{{QStringLiteral("A1"), QStringLiteral(" N1 ")}, {QStringLiteral("A2"), QString()}},
         QStringLiteral("N1 <A1>;<A2>")},
    };
    for (const auto& c : cases) {
        TMailRecipientList list;
        for (const auto& [address, name] : c.recipients)
            list.Add(address, name);
        EXPECT_EQ(list.AsText(), c.text);
    }
    TMailRecipientList list;
    EXPECT_EQ(list.FirstAddressFromList(), QString());
    EXPECT_EQ(list.Add(QStringLiteral("x@y.sk"), QStringLiteral("X")), 0);
    EXPECT_EQ(list.Add(QStringLiteral("z@y.sk"), QString()), 1);
    EXPECT_EQ(list.FirstAddressFromList(), QStringLiteral("x@y.sk"));
    EXPECT_EQ(list.FirstNameFromList(), QStringLiteral("X"));
}

TEST(MailMessage, AttachmentsAsTextAndFirstName)
{
    TAttachmentFiles files;
    EXPECT_EQ(files.AsText(), QString());
    EXPECT_EQ(files.GetFirstAttachmentName(), QString());
    files.Add(QStringLiteral("/tmp/out/Faktúra.pdf"));
    files.Add(std::make_unique<NotedFile>(QStringLiteral("O'Brien.pdf")));
    files.Add(QStringLiteral("c.txt"));
    EXPECT_EQ(files.AsText(), QStringLiteral("'/tmp/out/Faktúra.pdf';'O''Brien.pdf' (PDF);'c.txt'"));
    EXPECT_EQ(files.GetFirstAttachmentName(), QStringLiteral("Faktúra.pdf"));
    files.Delete(0);
    EXPECT_EQ(files.Count(), 2);
    EXPECT_EQ(files.GetFirstAttachmentName(), QStringLiteral("O'Brien.pdf"));
    files.Clear();
    EXPECT_EQ(files.Count(), 0);
}

TEST(MailMessenger, AbortStopsTheRestOfASeriesUntilTheNextOne)
{
    const QString aborted = QStringLiteral("Odosielanie správ bolo prerušené");
    TMailMessenger m;
    m.Abort();   // before a series: no lasting effect
    m.BeforeSending();
    EXPECT_EQ(messageOf([&] { m.SendMessage(nullptr); }), QString());
    m.Abort();
    EXPECT_EQ(messageOf([&] { m.SendMessage(nullptr); }), aborted);
    m.AfterSending();
    m.BeforeSending();
    EXPECT_FALSE(m.Aborted());
    EXPECT_EQ(m.Report(), nullptr);

    // The Outlook choice says why nothing goes out, after the same abort check.
    TOutlookMailMessenger outlook;
    EXPECT_EQ(messageOf([&] { outlook.SendMessage(nullptr); }), QStringLiteral("Cannot access to Microsoft Outlook"));
    outlook.Abort();
    EXPECT_EQ(messageOf([&] { outlook.SendMessage(nullptr); }), aborted);
}

TEST(MailMessenger, AttachmentCheckAndSplit)
{
    testsupport::TempFolder dir;
    const QString there = dir.write(QStringLiteral("a.pdf"), "x");
    EXPECT_EQ(messageOf([&] { CheckAttachmentExists(there); }), QString());
    EXPECT_EQ(messageOf([&] { CheckAttachmentExists(dir.path()); }),
              QStringLiteral("Súbor nemožno odoslať, súbor \"%1\" nebol nájdený").arg(dir.path()));

    const struct {
        QString text;
        QStringList paths;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("a.pdf"), {QStringLiteral("a.pdf")}},
        {QStringLiteral("a.pdf;b.xml"), {QStringLiteral("a.pdf"), QStringLiteral("b.xml")}},
        {QStringLiteral("a.pdf;b.xml;c.isdoc"), {QStringLiteral("a.pdf"), QStringLiteral("b.xml;c.isdoc")}},
        {QStringLiteral("a.pdf;"), {QStringLiteral("a.pdf"), QString()}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitAttachmentText(c.text), c.paths) << c.text.toStdString();
}

TEST(StringListEx, ReadOnlyKeepsItsLines)
{
    TStringListEx list;
    EXPECT_EQ(list.AddEx(QStringLiteral("a=1"), true), 1);
    EXPECT_EQ(list.AddFmt(QStringLiteral("%1=%2"), false, QStringLiteral("b"), 2), 2);
    list.setReadOnly(true);
    EXPECT_EQ(list.Add(QStringLiteral("c")), -1);
    EXPECT_EQ(list.AddEx(QStringLiteral("c"), true), -1);
    list.Delete(0);
    list.Exchange(0, 1);
    list.Clear();
    EXPECT_EQ(list.lines(), (QStringList{QStringLiteral("a=1"), QString(), QStringLiteral("b=2")}));
}

TEST(StringListEx, Searches)
{
    TStringListEx list;
    for (const char* line : {"Meno=Ján", "ADRESA=Košice", "poznámka", "Meno=jÁn", "x"})
        list.Add(QString::fromUtf8(line));
    EXPECT_EQ(list.IndexOfValue(QStringLiteral("JÁN")), 0);
    EXPECT_EQ(list.IndexOfValue(QStringLiteral("nikto")), -1);
    // From the last line back; only A to Z change case.
    EXPECT_EQ(list.IndexOfSubstr(QStringLiteral("meno"), false), 3);
    EXPECT_EQ(list.IndexOfSubstr(QStringLiteral("Meno"), true), 3);
    EXPECT_EQ(list.IndexOfSubstr(QStringLiteral("ADRESA=KOŠICE"), false), -1);
    EXPECT_EQ(list.IndexOfEx(QStringLiteral("meno=jÁn"), false), 3);
    EXPECT_EQ(list.IndexOfEx(QStringLiteral("meno=ján"), false), 0);
    EXPECT_EQ(list.IndexOfEx(QString(), false), -1);
    EXPECT_EQ(list.IndexOfEx(QStringLiteral("chýba"), false), -1);
    EXPECT_EQ(list.IndexOfEx(QStringLiteral("X"), true), 4);   // the list's own case setting
    list.setCaseSensitive(true);
    EXPECT_EQ(list.IndexOfEx(QStringLiteral("X"), true), -1);
}
