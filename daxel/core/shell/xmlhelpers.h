#pragma once
// The XML helpers of the form imports: load with the editor's error text, and find one
// child element that may not repeat.

#include "platform/xml/xmldocument.h"

#include <QString>
#include <stdexcept>

namespace daxel {

class EXmlImportError : public std::runtime_error {
public:
    explicit EXmlImportError(QString text) : std::runtime_error("xml import"), Message(std::move(text)) {}
    QString Message;
};

// Throws EXmlImportError "Chyba v štruktúre xml." with the parser's reason and line.
xml::Document LoadXmlFromBytes(const QByteArray& bytes);

// Exactly one child named `name`: returned. None: null, or with `required` the error
// "Chýba element ...". More than one: the repetition error. Errors carry the prefix
// "Chyba pri načítaní xml súboru" and a line break.
xml::Node FindXmlChild(const QString& name, xml::Node parent, bool required);

}  // namespace daxel
