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
    initLibrary();
    XmlDocument doc(xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, parseOptions(keepBlanks)));
    if (!doc) {
        const xmlError* err = xmlGetLastError();
        QString msg = QStringLiteral("Chybný formát XML");
        if (err && err->message)
            msg += QStringLiteral(" (riadok %1): %2").arg(err->line).arg(QString::fromUtf8(err->message).trimmed());
        throw XmlError(msg.toStdString());
    }
    return doc;
}

XmlDocument CoDOMDoc::LoadFromFile(const QString& fileName, bool keepBlanks)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw XmlError(QStringLiteral("Súbor %1 sa nedá otvoriť.").arg(fileName).toStdString());
    return LoadFromBytes(f.readAll(), keepBlanks);
}

}  // namespace core
