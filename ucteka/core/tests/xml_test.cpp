#include "ucteka/core/mxml.h"
#include "ucteka/core/xmlfunctions.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QStringDecoder>
#include <QTimeZone>

using namespace core;

TEST(MXml, WriterIndentsAndEscapes)
{
    TMXML x;
    x.NodeBegin(QStringLiteral("doc"));
    x.AddTag(QStringLiteral("a"), QStringLiteral(" A & B \"x\" 'y' "));
    x.AddTag2(QStringLiteral("b"), QStringLiteral("typ=\"1\""), QStringLiteral("<v>"));
    x.NodeEnd();
    x.NodeEnd();   // nothing left open: no line
    EXPECT_EQ(x.Lines(), (QStringList{
        QStringLiteral("  <doc>"),
        QStringLiteral("    <a>A &amp; B &quot;x&quot; 'y'</a>"),
        QStringLiteral("    <b typ=\"1\">&lt;v&gt;</b>"),
        QStringLiteral("  </doc>"),
    }));
}

TEST(MXml, TextFunctions)
{
    EXPECT_EQ(MXmlTagText(QStringLiteral(">>Polozka/"), QStringLiteral("kod,n;nazov,t"),
                          {QString(), QStringLiteral("  X  ")}),
              QStringLiteral("    <Polozka nazov= \"X\"/>"));
    EXPECT_EQ(MXmlTagText(QStringLiteral("R"), QStringLiteral("a;;b"), {QStringLiteral("1\"")}),
              QStringLiteral("<R a= \"1&quot;\" b= \"\">"));
    EXPECT_EQ(MXmlEscape(QStringLiteral("a\"b"), false), QStringLiteral("a\"b"));
    EXPECT_EQ(MXmlIntText(0), QString());
    EXPECT_EQ(MXmlIntText(-12), QStringLiteral("-12"));
    EXPECT_EQ(MXmlCurrText(QVariant()), QString());
    EXPECT_EQ(MXmlCurrText(12.34567), QStringLiteral("12.3457"));
    EXPECT_EQ(MXmlCurrText(100.0), QStringLiteral("100"));
    EXPECT_EQ(MXmlDateText(QDate(2024, 3, 1), QStringLiteral("dd.MM.yyyy")), QStringLiteral("01.03.2024"));
    EXPECT_EQ(MXmlDateText(QStringLiteral("x"), QStringLiteral("dd.MM.yyyy")), QString());
    EXPECT_EQ(XmlDateToStr(QDate(2024, 3, 1)), QStringLiteral("2024-03-01"));
    const QByteArray bytes(100, 'a');
    const QString b64 = BytesToBase64Text(bytes);
    EXPECT_EQ(b64.indexOf(QStringLiteral("\r\n")), 76);
    EXPECT_EQ(QByteArray::fromBase64(b64.toLatin1()), bytes);
}

TEST(XmlDom, StrToDateTime)
{
    EXPECT_EQ(XmlStrToDateTime(QStringLiteral("2024-03-01T10:20:30.500+01:00")),
              QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30, 500)));
    EXPECT_EQ(XmlStrToDateTime(QStringLiteral("2024-03-01T10:20:30Z")),
              QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30), QTimeZone::utc()).toLocalTime());
    EXPECT_EQ(XmlStrToDateTime(QStringLiteral("2024-03-01")), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    const QDateTime def(QDate(2000, 1, 1), QTime(0, 0));
    EXPECT_EQ(XmlStrToDateTime(QStringLiteral("2024-03-01T10:20:30-01:00"), {}, def), def);
    EXPECT_THROW(XmlStrToDateTime(QStringLiteral("nonsense")), std::invalid_argument);
}

TEST(XmlDom, SelectTextsAndCreatePaths)
{
    XmlDocument doc = CoDOMDoc::LoadFromBytes(
        "<d:Doc xmlns:d=\"urn:x\"><d:Hlava typ=\"A\"><d:Meno> Jozef </d:Meno></d:Hlava></d:Doc>");
    xmlNode* root = xmlDocGetRootElement(doc.get());
    EXPECT_EQ(XmlSelectNodeTextDef(root, QStringLiteral("d:Hlava/d:Meno")), QStringLiteral(" Jozef "));
    EXPECT_EQ(XmlSelectNodeTextDef(root, QStringLiteral("d:Hlava"), QStringLiteral("typ")), QStringLiteral("A"));
    QString text = QStringLiteral("kept");
    EXPECT_FALSE(XmlSelectNodeText(root, text, QStringLiteral("d:Chyba")));
    EXPECT_FALSE(XmlSelectNodeText(root, text, QStringLiteral("d:Hlava"), QStringLiteral("nie")));
    EXPECT_EQ(XmlAttrText(nullptr, QStringLiteral("x")), QString());
    EXPECT_EQ(XmlOwnerDocument(root), doc.get());
    EXPECT_EQ(XmlOwnerDocument(reinterpret_cast<xmlNode*>(doc.get())), doc.get());

    // Missing parts are created in the parent's namespace; "@" makes an attribute.
    xmlNode* attr = XmlSelectOrCreatePath(root, QStringLiteral("d:Telo/Riadok/@cislo"), 1);
    ASSERT_NE(attr, nullptr);
    xmlNode* riadok = XmlSelectNode(root, QStringLiteral("d:Telo/d:Riadok"));
    ASSERT_NE(riadok, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(riadok->ns->prefix), "d");
    xmlNodeSetContent(riadok, BAD_CAST "obsah");
    xmlSetProp(riadok, BAD_CAST "cislo", BAD_CAST "5");
    // Mode 1 keeps what exists; mode 2 renews the last part.
    EXPECT_EQ(XmlSelectOrCreatePath(root, QStringLiteral("d:Telo/d:Riadok"), 1), riadok);
    xmlNode* renewed = XmlSelectOrCreatePath(root, QStringLiteral("d:Telo/d:Riadok"), 2);
    EXPECT_EQ(XmlNodeText(renewed), QString());
    EXPECT_EQ(XmlSelectOrCreatePath(root, QString(), 2), root);
    EXPECT_EQ(XmlSelectOrCreatePath(root, QStringLiteral("d:Nic"), 0), nullptr);

    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    XmlDocSaveToStream(doc.get(), &buf);
    EXPECT_TRUE(buf.data().contains("<d:Telo><d:Riadok/></d:Telo>"));
}

TEST(XmlDom, MalformedInputRaises)
{
    EXPECT_THROW(CoDOMDoc::LoadFromBytes("<a><b></a>"), XmlError);
}

TEST(XmlDom, DocumentsWithEntitiesAreRefusedBeforeAnyExpansion)
{
    // 10 KB referenced 100 000 times would be a gigabyte once expanded.
    QByteArray bomb = "<!DOCTYPE a [<!ENTITY x \"" + QByteArray(10240, 'x') + "\">]><a>";
    for (int i = 0; i < 100000; ++i)
        bomb += "&x;";
    bomb += "</a>";
    const QByteArray refused[] = {
        bomb,
        "<!DOCTYPE a [<!ENTITY % p \"<!ELEMENT a ANY>\"> %p;]><a/>",
        "<!DOCTYPE a SYSTEM \"a.dtd\"><a>&x;</a>",        // undeclared: could only be copied unresolved
        "<!DOCTYPE a SYSTEM \"a.dtd\"><a b=\"&x;\"/>",
    };
    for (const QByteArray& text : refused) {
        SCOPED_TRACE(text.left(60).toStdString());
        try {
            CoDOMDoc::LoadFromBytes(text);
            ADD_FAILURE() << "accepted";
        } catch (const XmlError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("entit"))) << e.what();
        }
    }
    // A document type without entities, the predefined entities and character references stay.
    XmlDocument doc = CoDOMDoc::LoadFromText(QStringLiteral("<!DOCTYPE a><a>&amp;&#268;&lt;</a>"));
    EXPECT_EQ(XmlNodeText(xmlDocGetRootElement(doc.get())), QStringLiteral("&Č<"));
}

TEST(XmlDom, ReindentKeepsWindows1250AndLeavesABadFileAlone)
{
    testsupport::TempFolder tmp;
    QByteArray src = "<?xml version=\"1.0\" encoding=\"windows-1250\"?><a><b>";
    src += "\x9E\x6C\x74\xFD"; // "žltý" in Windows-1250
    src += "</b></a>";
    const QString path = tmp.write(QStringLiteral("x.xml"), src);
    XmlReindentFile(path);
    const QByteArray out = tmp.read(QStringLiteral("x.xml"));
    EXPECT_TRUE(out.startsWith("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>")) << out.constData();
    EXPECT_TRUE(out.contains("\n  <b>\x9E\x6C\x74\xFD</b>\n")) << out.constData();

    const QString bad = tmp.write(QStringLiteral("bad.xml"), "<a><b></a>");
    EXPECT_THROW(XmlReindentFile(bad), XmlError);
    EXPECT_EQ(tmp.read(QStringLiteral("bad.xml")), QByteArray("<a><b></a>"));
}
