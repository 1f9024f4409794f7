#include "ucteka/core/codomdoc.h"

#include <libxml/parser.h>

#include <QFile>

#include <cfenv>
#include <mutex>

namespace core {

namespace {

void initLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        std::fenv_t env;
        std::fegetenv(&env);
        xmlInitParser();
        std::fesetenv(&env);
    });
}

int parseOptions(bool keepBlanks)
{
    // No network and no entity expansion: documents come from outside.
    int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    if (!keepBlanks)
        options |= XML_PARSE_NOBLANKS;
    return options;
}

// No document this program reads declares entities, and one small entity referenced many
// times expands to gigabytes: a declaration stops the parser at once, and so does a
// reference to an entity that is not declared (it could only be written back unresolved).
struct EntityRefusal {
    QString declared;
    QString referenced;
};

void stopAtEntityDecl(void* ctx, const xmlChar* name, int, const xmlChar*, const xmlChar*, xmlChar*)
{
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    static_cast<EntityRefusal*>(ctxt->_private)->declared = QString::fromUtf8(reinterpret_cast<const char*>(name));
    xmlStopParser(ctxt);
}

void stopAtReference(void* ctx, const xmlChar* name)
{
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    static_cast<EntityRefusal*>(ctxt->_private)->referenced = QString::fromUtf8(reinterpret_cast<const char*>(name));
    xmlStopParser(ctxt);
}

XmlDocument parse(const QByteArray& bytes, const char* encoding, bool keepBlanks)
{
    initLibrary();
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> ctxt(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!ctxt)
        throw XmlError("Nedostatok pamäte.");
    EntityRefusal refusal;
    ctxt->_private = &refusal;
    ctxt->sax->entityDecl = stopAtEntityDecl;
    ctxt->sax->reference = stopAtReference;
    XmlDocument doc(xmlCtxtReadMemory(ctxt.get(), bytes.constData(), int(bytes.size()), nullptr, encoding,
                                      parseOptions(keepBlanks)));
    if (!refusal.declared.isEmpty())
        throw XmlError(QStringLiteral("Dokument XML deklaruje entitu „%1“ (<!ENTITY>); dokumenty s entitami "
                                      "program nenačítava.").arg(refusal.declared).toStdString());
    if (!refusal.referenced.isEmpty())
        throw XmlError(QStringLiteral("Dokument XML odkazuje na entitu &%1;, ktorá v ňom nie je deklarovaná.")
                           .arg(refusal.referenced).toStdString());
    if (!doc || !ctxt->wellFormed) {
        const xmlError* err = xmlCtxtGetLastError(ctxt.get());
        QString msg = QStringLiteral("Chybný formát XML");
        if (err && err->message)
            msg += QStringLiteral(" (riadok %1): %2").arg(err->line).arg(QString::fromUtf8(err->message).trimmed());
        throw XmlError(msg.toStdString());
    }
    return doc;
}

}  // namespace

void XmlDocDeleter::operator()(xmlDoc* doc) const
{
    if (doc)
        xmlFreeDoc(doc);
}

XmlDocument CoDOMDoc::Create()
{
    initLibrary();
    std::fenv_t env;
    std::fegetenv(&env);
    XmlDocument doc(xmlNewDoc(BAD_CAST "1.0"));
    std::fesetenv(&env);
    if (!doc)
        throw XmlError("Nedostatok pamäte.");
    return doc;
}

XmlDocument CoDOMDoc::LoadFromBytes(const QByteArray& bytes, bool keepBlanks)
{
    return parse(bytes, nullptr, keepBlanks);
}

XmlDocument CoDOMDoc::LoadFromText(const QString& text, bool keepBlanks)
{
    // The text is already decoded: its bytes are UTF-8 whatever its declaration says.
    return parse(text.toUtf8(), "UTF-8", keepBlanks);
}

XmlDocument CoDOMDoc::LoadFromFile(const QString& fileName, bool keepBlanks)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw XmlError(QStringLiteral("Súbor %1 sa nedá otvoriť.").arg(fileName).toStdString());
    return LoadFromBytes(f.readAll(), keepBlanks);
}

}  // namespace core
