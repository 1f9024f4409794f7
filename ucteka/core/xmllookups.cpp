#include "ucteka/core/xmllookups.h"

#include "db/dberror.h"
#include "ucteka/core/codomdoc.h"
#include "ui/iuserdialogs.h"

#include <QFile>
#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <iconv.h>
#include <memory>
#include <stdexcept>

namespace core {

namespace {

const xmlChar* xml(const QByteArray& utf8) { return reinterpret_cast<const xmlChar*>(utf8.constData()); }

struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

QString latin2ToText(const QByteArray& bytes)
{
    iconv_t cd = iconv_open("UTF-8", "ISO-8859-2");
    if (cd == iconv_t(-1))
        return QString::fromLatin1(bytes);
    QByteArray out(bytes.size() * 2 + 1, '\0');
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* o = out.data();
    size_t outLeft = size_t(out.size());
    iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    out.truncate(out.size() - int(outLeft));
    return QString::fromUtf8(out);
}

QString loadErrorText(const char* detail)
{
    return QString::fromUtf8("Chyba pri načítaní XML súboru") + u'\n' + QString::fromUtf8(detail);
}

}  // namespace

void XmlLoadError(const QString& detail, ui::IUserDialogs* report)
{
    if (!report)
        return;
    report->MessageDlgEx(QString::fromUtf8("Chyba pri načítaní XML súboru") + u'\n' + detail, ui::MsgDlgType::Warning,
                         {ui::MsgDlgBtn::OK});
    throw db::Abort{};
}

xmlNode* XmlSingleChildEx(const QString& name, const xmlNode* parent, bool required, ui::IUserDialogs* report)
{
    if (!parent)
        return nullptr;
    const QByteArray wanted = name.toUtf8();
    xmlNode* found = nullptr;
    int count = 0;
    for (xmlNode* child = parent->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE || xmlStrcmp(child->name, xml(wanted)) != 0)
            continue;
        if (!found)
            found = child;
        ++count;
    }
    if (!found && required)
        XmlLoadError(QString::fromUtf8("Chýba element \"%1\"").arg(name), report);
    else if (count > 1)
        XmlLoadError(QString::fromUtf8("Element \"%1\" sa nesmie na rovnakej úrovni opakovať.").arg(name), report);
    return found;
}

xmlNode* XmlSingleChild(const QString& name, const xmlNode* parent, bool required)
{
    return XmlSingleChildEx(name, parent, required, nullptr);
}

xmlNode* XmlAppendElement(xmlNode* node, const QString& name, const QString& text)
{
    xmlNode* element = xmlNewDocNode(node->doc, nullptr, xml(name.toUtf8()), nullptr);
    xmlAddChild(node, element);
    if (!text.isEmpty())
        xmlAddChild(element, xmlNewDocText(node->doc, xml(text.toUtf8())));
    return element;
}

void CopyXmlChildren(const xmlNode* source, xmlNode* target)
{
    xmlDoc* doc = target->type == XML_DOCUMENT_NODE ? reinterpret_cast<xmlDoc*>(target) : target->doc;
    for (xmlNode* child = source->children; child; child = child->next) {
        if (child->type == XML_ENTITY_REF_NODE) {
            // The copy has no declarations (a DTD is not copied): the reference goes in as
            // its text, so that what is written parses again.
            xmlChar* text = xmlNodeGetContent(child);
            if (text && *text)
                xmlAddChild(target, xmlNewDocText(doc, text));
            xmlFree(text);
            continue;
        }
        // Shallow: properties and namespaces, the children follow one by one below.
        xmlNode* copy = xmlDocCopyNode(child, doc, 2);
        if (!copy)
            continue;
        // Adjacent text is merged into the previous node, so go on with what was added.
        xmlNode* added = xmlAddChild(target, copy);
        if (added && child->children)
            CopyXmlChildren(child, added);
    }
}

void SaveXmlAsLatin2(const QString& xmlText, const QString& fileName, QString& savedText)
{
    savedText.clear();
    // Blank text between elements is dropped so that the writer can indent afresh.
    XmlDocument source;
    try {
        source = CoDOMDoc::LoadFromText(xmlText, false);
    } catch (const XmlError& e) {
        throw std::runtime_error(loadErrorText(e.what()).toStdString());
    }
    DocPtr target(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    CopyXmlChildren(reinterpret_cast<xmlNode*>(source.get()), reinterpret_cast<xmlNode*>(target.get()));
    if (xmlSaveFormatFileEnc(QFile::encodeName(fileName).constData(), target.get(), "ISO-8859-2", 1) < 0)
        throw std::runtime_error(QString::fromUtf8("Súbor %1 sa nedá zapísať.").arg(fileName).toStdString());
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        savedText = latin2ToText(file.readAll());
}

}  // namespace core
