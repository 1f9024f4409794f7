#pragma once
// Reading and building DOM documents: texts and attributes through XPath, element paths,
// ISO dates and re-indenting a file in its own encoding.

#include "ucteka/core/codomdoc.h"

#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QString>

namespace core {

QString XmlDateToStr(const QDate& date);   // "yyyy-mm-dd"
// ISO date and time: "T" or a space between; an offset after "+" is dropped (the time is
// taken as written); "Z" converts from UTC to local time. An invalid def makes a text that
// does not convert raise std::invalid_argument; a valid def is given back instead.
QDateTime XmlStrToDateTime(const QString& text, const QString& timeFormat = {}, const QDateTime& def = {});
void XmlDocSaveToStream(xmlDoc* doc, QIODevice* stream);
// Base64 with padding and CR LF after every 76th character.
QString BytesToBase64Text(const QByteArray& bytes);
// Rewrites the file indented, keeping a Windows-1250 or ISO-8859-2 declaration (else UTF-8).
// Raises XmlError when the file does not parse or cannot be written; the file then stays.
void XmlReindentFile(const QString& fileName);

xmlDoc* XmlOwnerDocument(xmlNode* node);
xmlNode* XmlAddChildElement(xmlNode* parent, const QString& name);
// Mode 0 selects only; other modes create missing parts ("@name" as an attribute); mode 2
// also renews the last part when it exists.
xmlNode* XmlSelectOrCreatePath(xmlNode* node, const QString& path, int mode);
// The first node at the XPath under node; nullptr when none or the XPath is invalid.
xmlNode* XmlSelectNode(xmlNode* node, const QString& xpath);

bool XmlTryAttrText(xmlNode* node, QString& text, const QString& attrName);
QString XmlAttrText(xmlNode* node, const QString& attrName);
bool XmlTryNodeText(xmlNode* node, QString& text, const QString& attrName = {});
QString XmlNodeText(xmlNode* node, const QString& attrName = {});
bool XmlSelectNodeText(xmlNode* node, QString& text, const QString& xpath, const QString& attrName = {});
QString XmlSelectNodeTextDef(xmlNode* node, const QString& xpath, const QString& attrName = {});

}  // namespace core
