#include "daxel/core/shell/xmlhelpers.h"

namespace daxel {

xml::Document LoadXmlFromBytes(const QByteArray& bytes)
{
    try {
        return xml::Document::parse(bytes);
    } catch (const xml::ParseError& e) {
        QString text = QStringLiteral("Chyba v štruktúre xml.");
        if (!e.reason.isEmpty())
            text += QStringLiteral("\n%1 [%2] ").arg(e.reason).arg(e.line);
        throw EXmlImportError(text);
    }
}

xml::Node FindXmlChild(const QString& name, xml::Node parent, bool required)
{
    const auto children = xml::Document::childElements(parent, name);
    QString error;
    if (children.size() > 1)
        error = QStringLiteral("Element \"%1\" sa nesmie na rovnakej úrovni opakovať.").arg(name);
    else if (children.empty() && required)
        error = QStringLiteral("Chýba element \"%1\"").arg(name);
    if (!error.isEmpty())
        throw EXmlImportError(QStringLiteral("Chyba pri načítaní xml súboru\n") + error);
    return children.empty() ? nullptr : children.front();
}

}  // namespace daxel
