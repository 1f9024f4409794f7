#pragma once
// Small look-ups of elements by name among the children or ancestors of a node.

#include <QString>
#include <libxml/tree.h>

namespace core {

class TXMLUtil {
public:
    // The name test matches a part of the node's name instead of the whole.
    bool Substring = false;
    bool CaseSensitive = false;

    // The node's qualified name ("prefix:name" when it has a prefix) against the name.
    bool CheckNodeName(const xmlNode* Node, const QString& NodeName) const;
    // The node's text equals the value exactly.
    bool CheckNodeValue(const xmlNode* Node, const QString& Value) const;
    // The first child element, in document order, whose name passes; null when none.
    xmlNode* GetChildNodeByName(const xmlNode* ParentNode, const QString& NodeName) const;
    // The nearest ancestor element whose name passes; null when none.
    xmlNode* GetParentNodeByName(const xmlNode* ChildNode, const QString& NodeName) const;
    // The text of that child; without one an error "Uzol nanajdeny: <name>" when asked,
    // else an empty text.
    QString GetChildNodeValue(const xmlNode* ParentNode, const QString& NodeName, bool FailIfNotExists) const;
};

}  // namespace core
