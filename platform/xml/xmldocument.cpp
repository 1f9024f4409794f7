#include "platform/xml/xmldocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace xml {

void Document::Free::operator()(_xmlDoc* doc) const
{
    xmlFreeDoc(doc);
}

Document Document::parse(const QByteArray& bytes)
{
    if (bytes.size() > MaxSize)
        throw ParseError(QStringLiteral("Súbor je príliš veľký."), 0);
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt)
        throw ParseError(QString(), 0);
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        const xmlError* err = xmlCtxtGetLastError(ctxt);
        ParseError error(err && err->message ? QString::fromUtf8(err->message).trimmed() : QString(),
                         err ? err->line : 0);
        xmlFreeParserCtxt(ctxt);
        throw error;
    }
    xmlFreeParserCtxt(ctxt);
    Document d;
    d.doc_.reset(doc);
    return d;
}

Node Document::root() const
{
    return doc_ ? xmlDocGetRootElement(doc_.get()) : nullptr;
}

std::vector<Node> Document::childElements(Node parent, const QString& name)
{
    std::vector<Node> found;
    if (!parent)
        return found;
    const QByteArray wanted = name.toUtf8();
    for (xmlNodePtr n = parent->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && wanted == reinterpret_cast<const char*>(n->name))
            found.push_back(n);
    return found;
}

QString Document::name(Node node)
{
    return node ? QString::fromUtf8(reinterpret_cast<const char*>(node->name)) : QString();
}

QString Document::text(Node node)
{
    if (!node)
        return {};
    xmlChar* content = xmlNodeGetContent(node);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return s;
}

}  // namespace xml
