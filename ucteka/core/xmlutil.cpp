#include "ucteka/core/xmlutil.h"

#include <stdexcept>

namespace core {

namespace {

QString qualifiedName(const xmlNode* node)
{
    QString name = QString::fromUtf8(reinterpret_cast<const char*>(node->name));
    if (node->ns && node->ns->prefix)
        name = QString::fromUtf8(reinterpret_cast<const char*>(node->ns->prefix)) + u':' + name;
    return name;
}

QString nodeText(const xmlNode* node)
{
    xmlChar* content = xmlNodeGetContent(node);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return text;
}

}  // namespace

bool TXMLUtil::CheckNodeName(const xmlNode* Node, const QString& NodeName) const
{
    if (!Node || !Node->name)
        return false;
    const QString name = qualifiedName(Node);
    const Qt::CaseSensitivity cs = CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return Substring ? name.contains(NodeName, cs) : name.compare(NodeName, cs) == 0;
}

bool TXMLUtil::CheckNodeValue(const xmlNode* Node, const QString& Value) const
{
    return Node && nodeText(Node) == Value;
}

xmlNode* TXMLUtil::GetChildNodeByName(const xmlNode* ParentNode, const QString& NodeName) const
{
    if (!ParentNode)
        return nullptr;
    for (xmlNode* child = ParentNode->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && CheckNodeName(child, NodeName))
            return child;
    return nullptr;
}

xmlNode* TXMLUtil::GetParentNodeByName(const xmlNode* ChildNode, const QString& NodeName) const
{
    for (xmlNode* node = ChildNode ? ChildNode->parent : nullptr; node; node = node->parent)
        if (node->type == XML_ELEMENT_NODE && CheckNodeName(node, NodeName))
            return node;
    return nullptr;
}

QString TXMLUtil::GetChildNodeValue(const xmlNode* ParentNode, const QString& NodeName, bool FailIfNotExists) const
{
    if (const xmlNode* child = GetChildNodeByName(ParentNode, NodeName))
        return nodeText(child);
    if (FailIfNotExists)
        throw std::runtime_error(QStringLiteral("Uzol nanajdeny: %1").arg(NodeName).toStdString());
    return {};
}

}  // namespace core
