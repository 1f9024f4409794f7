#include "ucteka/core/xmlfunctions.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimeZone>

#include <stdexcept>

namespace core {

namespace {

QString fromXml(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

struct XmlCharFree {
    void operator()(xmlChar* p) const { xmlFree(p); }
};
using XmlString = std::unique_ptr<xmlChar, XmlCharFree>;

QString prefixOf(const QString& name)
{
    const int colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : name.left(colon);
}

QString localOf(const QString& name)
{
    const int colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

}  // namespace

QString XmlDateToStr(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QDateTime XmlStrToDateTime(const QString& text, const QString& timeFormat, const QDateTime& def)
{
    Q_UNUSED(timeFormat);   // the reader accepts hh:nn[:ss[.zzz]] in any case
    QString s = text;
    const int t = s.indexOf(QLatin1Char('T'));
    if (t >= 0)
        s[t] = QLatin1Char(' ');
    else
        s.prepend(QLatin1Char(' '));
    const int plus = s.indexOf(QLatin1Char('+'));
    if (plus >= 0)
        s.truncate(plus);
    const bool utc = s.contains(QLatin1Char('Z'));
    s.remove(QLatin1Char('Z'));
    s = s.trimmed();

    static const QRegularExpression re(QStringLiteral(
        "^(\\d{1,4})-(\\d{1,2})-(\\d{1,2})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:\\.(\\d{1,3}))?)?)?$"));
    const auto m = re.match(s);
    QDateTime result;
    if (m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        QTime tm(0, 0);
        if (!m.captured(4).isEmpty()) {
            const QString ms = m.captured(7);
            tm = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(),
                       ms.isEmpty() ? 0 : ms.leftJustified(3, QLatin1Char('0')).toInt());
        }
        if (d.isValid() && tm.isValid())
            result = QDateTime(d, tm);
    }
    if (!result.isValid()) {
        if (def.isValid())
            return def;
        throw std::invalid_argument(
            QStringLiteral("'%1' is not a valid date and time").arg(text).toStdString());
    }
    if (utc) {
        result.setTimeZone(QTimeZone::utc());
        result = result.toLocalTime();
    }
    return result;
}

void XmlDocSaveToStream(xmlDoc* doc, QIODevice* stream)
{
    if (!doc || !stream)
        return;
    xmlChar* mem = nullptr;
    int size = 0;
    xmlDocDumpMemory(doc, &mem, &size);
    if (!mem)
        throw XmlError("XML document cannot be saved");
    const qint64 written = stream->write(reinterpret_cast<const char*>(mem), size);
    xmlFree(mem);
    if (written != size)
        throw XmlError("XML document cannot be saved");
}

QString BytesToBase64Text(const QByteArray& bytes)
{
    const QByteArray b64 = bytes.toBase64();
    QString out;
    out.reserve(b64.size() + b64.size() / 76 * 2);
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        out += QString::fromLatin1(b64.mid(i, 76));
        if (i + 76 <= b64.size())
            out += QStringLiteral("\r\n");
    }
    return out;
}

void XmlReindentFile(const QString& fileName)
{
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly))
        throw XmlError(QStringLiteral("Súbor %1 sa nedá otvoriť.").arg(fileName).toStdString());
    const QByteArray bytes = in.readAll();
    in.close();

    QString encoding = QStringLiteral("UTF-8");
    const QString head = QString::fromLatin1(bytes.left(200)).toUpper();
    const int end = head.indexOf(QStringLiteral("?>"));
    if (end >= 0) {
        const QString decl = head.left(end);
        if (decl.contains(QStringLiteral("WINDOWS-1250")))
            encoding = QStringLiteral("Windows-1250");
        else if (decl.contains(QStringLiteral("ISO-8859-2")))
            encoding = QStringLiteral("ISO-8859-2");
    }

    XmlDocument doc = CoDOMDoc::LoadFromBytes(bytes, false);
    xmlChar* mem = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc.get(), &mem, &size, encoding.toLatin1().constData(), 1);
    if (!mem)
        throw XmlError("XML document cannot be saved");
    const QByteArray out(reinterpret_cast<const char*>(mem), size);
    xmlFree(mem);

    // Written aside and renamed, so a failure leaves the original file whole.
    QSaveFile save(fileName);
    if (!save.open(QIODevice::WriteOnly) || save.write(out) != out.size() || !save.commit())
        throw XmlError(QStringLiteral("Súbor %1 sa nedá zapísať.").arg(fileName).toStdString());
}

xmlDoc* XmlOwnerDocument(xmlNode* node)
{
    if (!node)
        return nullptr;
    if (node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE)
        return reinterpret_cast<xmlDoc*>(node);
    return node->doc;
}

xmlNode* XmlAddChildElement(xmlNode* parent, const QString& name)
{
    if (!parent)
        return nullptr;
    xmlDoc* doc = XmlOwnerDocument(parent);
    const bool parentIsElement = parent->type == XML_ELEMENT_NODE;
    xmlNs* ns = parentIsElement ? parent->ns : nullptr;
    const QString prefix = prefixOf(name);
    if (!prefix.isEmpty() && parentIsElement) {
        xmlNs* named = xmlSearchNs(doc, parent, BAD_CAST prefix.toUtf8().constData());
        if (named)
            ns = named;
    }
    const QByteArray local = localOf(name).toUtf8();
    xmlNode* child = xmlNewDocNode(doc, ns, BAD_CAST local.constData(), nullptr);
    if (!child)
        return nullptr;
    if (parent->type == XML_DOCUMENT_NODE && !xmlDocGetRootElement(doc))
        xmlDocSetRootElement(doc, child);
    else
        xmlAddChild(parent, child);
    return child;
}

xmlNode* XmlSelectNode(xmlNode* node, const QString& xpath)
{
    if (!node || xpath.isEmpty())
        return nullptr;
    xmlDoc* doc = XmlOwnerDocument(node);
    if (!doc)
        return nullptr;
    std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> ctx(xmlXPathNewContext(doc),
                                                                       xmlXPathFreeContext);
    if (!ctx)
        return nullptr;
    ctx->node = node;
    // Prefixes declared in the document are usable in the path.
    xmlNode* scope = node->type == XML_ELEMENT_NODE ? node : xmlDocGetRootElement(doc);
    if (scope) {
        if (xmlNs** list = xmlGetNsList(doc, scope)) {
            for (xmlNs** p = list; *p; ++p)
                if ((*p)->prefix)
                    xmlXPathRegisterNs(ctx.get(), (*p)->prefix, (*p)->href);
            xmlFree(list);
        }
    }
    const QByteArray expr = xpath.toUtf8();
    xmlSetStructuredErrorFunc(nullptr, [](void*, xmlErrorPtr) {});
    std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> res(
        xmlXPathEvalExpression(BAD_CAST expr.constData(), ctx.get()), xmlXPathFreeObject);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (!res || res->type != XPATH_NODESET || !res->nodesetval || res->nodesetval->nodeNr == 0)
        return nullptr;
    return res->nodesetval->nodeTab[0];
}

xmlNode* XmlSelectOrCreatePath(xmlNode* node, const QString& path, int mode)
{
    if (!node || path.isEmpty())
        return node;
    if (mode == 0)
        return XmlSelectNode(node, path);
    const QStringList parts = path.split(QLatin1Char('/'));
    xmlNode* current = node;
    for (int i = 0; i < parts.size() && current; ++i) {
        const QString& part = parts[i];
        const bool last = i == parts.size() - 1;
        xmlNode* found = XmlSelectNode(current, part);
        const bool isAttr = part.startsWith(QLatin1Char('@'));
        if (found && last && mode == 2) {
            if (isAttr) {
                xmlSetProp(current, found->name, BAD_CAST "");
            } else {
                xmlUnlinkNode(found);
                xmlFreeNode(found);
                found = XmlAddChildElement(current, part);
            }
        }
        if (!found) {
            if (isAttr) {
                const QByteArray attr = part.mid(1).toUtf8();
                found = reinterpret_cast<xmlNode*>(xmlSetProp(current, BAD_CAST attr.constData(), BAD_CAST ""));
            } else {
                found = XmlAddChildElement(current, part);
            }
        }
        current = found;
    }
    return current;
}

bool XmlTryAttrText(xmlNode* node, QString& text, const QString& attrName)
{
    if (!node || node->type != XML_ELEMENT_NODE || attrName.isEmpty())
        return false;
    const QByteArray name = attrName.toUtf8();
    xmlAttr* attr = xmlHasProp(node, BAD_CAST name.constData());
    if (!attr)
        return false;
    XmlString value(xmlNodeGetContent(reinterpret_cast<xmlNode*>(attr)));
    text = fromXml(value.get());
    return true;
}

QString XmlAttrText(xmlNode* node, const QString& attrName)
{
    QString text;
    return XmlTryAttrText(node, text, attrName) ? text : QString();
}

bool XmlTryNodeText(xmlNode* node, QString& text, const QString& attrName)
{
    if (!node || node->type != XML_ELEMENT_NODE)
        return false;
    if (!attrName.isEmpty())
        return XmlTryAttrText(node, text, attrName);
    XmlString value(xmlNodeGetContent(node));
    text = fromXml(value.get());
    return true;
}

QString XmlNodeText(xmlNode* node, const QString& attrName)
{
    QString text;
    return XmlTryNodeText(node, text, attrName) ? text : QString();
}

bool XmlSelectNodeText(xmlNode* node, QString& text, const QString& xpath, const QString& attrName)
{
    return XmlTryNodeText(XmlSelectNode(node, xpath), text, attrName);
}

QString XmlSelectNodeTextDef(xmlNode* node, const QString& xpath, const QString& attrName)
{
    QString text;
    return XmlSelectNodeText(node, text, xpath, attrName) ? text : QString();
}

}  // namespace core
