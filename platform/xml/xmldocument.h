#pragma once
// A parsed XML document on libxml2: bounded input, no network, no entity expansion.
// Owns its tree; nodes handed out live as long as the document.

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace xml {

using Node = _xmlNode*;

class ParseError : public std::runtime_error {
public:
    ParseError(QString reason, int line) : std::runtime_error("xml"), reason(std::move(reason)), line(line) {}
    QString reason;   // the parser's text; empty when it gave none
    int line = 0;     // 0 when unknown
};

class Document {
public:
    static constexpr qsizetype MaxSize = 64 * 1024 * 1024;

    // Throws ParseError for malformed or oversized input.
    static Document parse(const QByteArray& bytes);

    Node root() const;
    // The child elements of parent with that local name, in document order.
    static std::vector<Node> childElements(Node parent, const QString& name);
    static QString name(Node node);
    static QString text(Node node);

private:
    struct Free {
        void operator()(_xmlDoc* doc) const;
    };
    std::unique_ptr<_xmlDoc, Free> doc_;
};

}  // namespace xml
