#pragma once
// Creation and ownership of XML DOM documents (libxml2) for code that reads or builds XML
// outside hand-written writers.

#include <libxml/tree.h>

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>

namespace core {

struct XmlDocDeleter {
    void operator()(xmlDoc* doc) const;
};
using XmlDocument = std::unique_ptr<xmlDoc, XmlDocDeleter>;

// A document that does not parse or cannot be saved.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CoDOMDoc {
public:
    // An empty document; the floating-point environment is kept as it was around the
    // library's set-up.
    static XmlDocument Create();
    // Parsed documents; malformed input raises XmlError and nothing is returned, and so does
    // a document that declares entities or refers to one it does not declare.
    static XmlDocument LoadFromFile(const QString& fileName, bool keepBlanks = true);
    static XmlDocument LoadFromBytes(const QByteArray& bytes, bool keepBlanks = true);
    static XmlDocument LoadFromText(const QString& text, bool keepBlanks = true);
};

}  // namespace core
