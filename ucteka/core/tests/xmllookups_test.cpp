#include "ucteka/core/xmlfunctions.h"
#include "ucteka/core/xmllookups.h"
#include "ucteka/core/xmlutil.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include "db/dberror.h"

#include <QFileInfo>
#include <libxml/parser.h>
#include <gtest/gtest.h>
#include <memory>

using namespace core;
using testsupport::ScriptedDialogs;

namespace {

struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

Doc parse(const char* text)
{
    return Doc(xmlReadMemory(text, int(strlen(text)), nullptr, "UTF-8", XML_PARSE_NOBLANKS));
}

const char* const invoice = R"(<?xml version="1.0" encoding="UTF-8"?>
<f:Faktura xmlns:f="urn:test"><f:Hlavicka><Cislo>FV001</Cislo><Cislo>FV002</Cislo><Mena>EUR</Mena></f:Hlavicka><Polozky><Polozka><Nazov>Stôl</Nazov></Polozka></Polozky></f:Faktura>)";

TEST(XmlUtil, NameTestsAndLookUps)
{
    const Doc doc = parse(invoice);
    xmlNode* root = xmlDocGetRootElement(doc.get());
    TXMLUtil util;
    EXPECT_TRUE(util.CheckNodeName(root, QStringLiteral("F:FAKTURA")));   // without case by default
    EXPECT_FALSE(util.CheckNodeName(root, QStringLiteral("Faktura")));    // the prefix is part of the name
    util.Substring = true;
    EXPECT_TRUE(util.CheckNodeName(root, QStringLiteral("fakt")));
    util.CaseSensitive = true;
    EXPECT_FALSE(util.CheckNodeName(root, QStringLiteral("fakt")));
    util.Substring = false;
    util.CaseSensitive = false;

    xmlNode* head = util.GetChildNodeByName(root, QStringLiteral("f:hlavicka"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(util.GetChildNodeValue(head, QStringLiteral("cislo"), true), QStringLiteral("FV001"));
    EXPECT_EQ(util.GetChildNodeValue(head, QStringLiteral("Suma"), false), QString());
    try {
        util.GetChildNodeValue(head, QStringLiteral("Suma"), true);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Uzol nanajdeny: Suma"));
    }
    xmlNode* name = util.GetChildNodeByName(
        util.GetChildNodeByName(util.GetChildNodeByName(root, QStringLiteral("Polozky")), QStringLiteral("Polozka")),
        QStringLiteral("Nazov"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(util.CheckNodeValue(name, QStringLiteral("Stôl")));
    EXPECT_FALSE(util.CheckNodeValue(name, QStringLiteral("stôl")));
    EXPECT_EQ(util.GetParentNodeByName(name, QStringLiteral("f:Faktura")), root);
    EXPECT_EQ(util.GetParentNodeByName(name, QStringLiteral("Hlavicka")), nullptr);
}

TEST(XmlSingleChild, MissingAndRepeatedElements)
{
    const Doc doc = parse(invoice);
    xmlNode* head = xmlDocGetRootElement(doc.get())->children;

    // Without reporting: the first of two, nothing for a missing one, no message either way.
    xmlNode* first = XmlSingleChild(QStringLiteral("Cislo"), head, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(XmlNodeText(first), QStringLiteral("FV001"));
    EXPECT_EQ(XmlSingleChild(QStringLiteral("Suma"), head, true), nullptr);
    EXPECT_NE(XmlSingleChild(QStringLiteral("Mena"), head, true), nullptr);

    ScriptedDialogs dialogs;
    dialogs.expectExactMessage(ui::MsgDlgType::Warning,
                               QStringLiteral("Chyba pri načítaní XML súboru\nChýba element \"Suma\""), ui::ModalResult::OK);
    EXPECT_THROW(XmlSingleChildEx(QStringLiteral("Suma"), head, true, &dialogs), db::Abort);
    EXPECT_EQ(XmlSingleChildEx(QStringLiteral("Suma"), head, false, &dialogs), nullptr);   // optional
    dialogs.expectExactMessage(
        ui::MsgDlgType::Warning,
        QStringLiteral("Chyba pri načítaní XML súboru\nElement \"Cislo\" sa nesmie na rovnakej úrovni opakovať."),
        ui::ModalResult::OK);
    EXPECT_THROW(XmlSingleChildEx(QStringLiteral("Cislo"), head, true, &dialogs), db::Abort);
}

TEST(XmlCopy, AppendAndCopyWholeSubtreesThenSaveAsLatin2)
{
    Doc doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    xmlNode* root = xmlNewDocNode(doc.get(), nullptr, reinterpret_cast<const xmlChar*>("Koren"), nullptr);
    xmlDocSetRootElement(doc.get(), root);
    xmlNode* item = XmlAppendElement(root, QStringLiteral("Polozka"), QString());
    EXPECT_EQ(item->children, nullptr);   // no empty text node
    XmlAppendElement(item, QStringLiteral("Nazov"), QStringLiteral("Šálka & tanier"));

    const Doc source = parse(invoice);
    CopyXmlChildren(xmlDocGetRootElement(source.get()), root);
    xmlChar* out = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc.get(), &out, &size, "UTF-8");
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(out), size);
    xmlFree(out);
    EXPECT_TRUE(text.contains(QStringLiteral("<Polozka><Nazov>Šálka &amp; tanier</Nazov></Polozka>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<Cislo>FV001</Cislo><Cislo>FV002</Cislo><Mena>EUR</Mena>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<Polozky><Polozka><Nazov>Stôl</Nazov></Polozka></Polozky>")));

    testsupport::TempFolder dir;
    QString saved;
    SaveXmlAsLatin2(QStringLiteral("<a><b x=\"ľ\">Žltý kôň €</b><c/></a>"), dir.file(QStringLiteral("out.xml")), saved);
    const QByteArray bytes = dir.read(QStringLiteral("out.xml"));
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>"));
    EXPECT_TRUE(bytes.contains("\xAE")) << "Ž in Latin-2";
    EXPECT_TRUE(saved.contains(QStringLiteral("\n  <b x=\"ľ\">Žltý kôň &#8364;</b>\n")));   // indented, € kept
    EXPECT_THROW(SaveXmlAsLatin2(QStringLiteral("<a>"), dir.file(QStringLiteral("bad.xml")), saved), std::runtime_error);
}

TEST(XmlCopy, NoEntityReferenceIsWrittenWithoutItsDeclaration)
{
    testsupport::TempFolder dir;
    QString saved;
    const QString withEntity = QStringLiteral("<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>");
    EXPECT_THROW(SaveXmlAsLatin2(withEntity, dir.file(QStringLiteral("e.xml")), saved), std::runtime_error);
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("e.xml"))));

    // A copied reference becomes its text, since the copy carries no declarations.
    const Doc source = parse("<!DOCTYPE a [<!ENTITY x \"y &amp; z\">]><a>[&x;]</a>");
    Doc target(xmlNewDoc(BAD_CAST "1.0"));
    CopyXmlChildren(reinterpret_cast<xmlNode*>(source.get()), reinterpret_cast<xmlNode*>(target.get()));
    xmlChar* out = nullptr;
    int size = 0;
    xmlDocDumpMemory(target.get(), &out, &size);
    const QByteArray text(reinterpret_cast<const char*>(out), size);
    xmlFree(out);
    EXPECT_TRUE(text.contains("<a>[y &amp; z]</a>")) << text.toStdString();
    EXPECT_TRUE(parse(text.constData()));   // parses again
}

}  // namespace
