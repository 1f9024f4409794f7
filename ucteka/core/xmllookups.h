#pragma once
// Checks for single child elements with the program's load messages, and copying and
// appending of elements, as the readers and writers of exchange documents use them.

#include <QString>
#include <libxml/tree.h>

namespace ui {
class IUserDialogs;
}

namespace core {

// Without report nothing happens. With it, the warning "Chyba pri načítaní XML súboru" and
// the detail on a second line, then a silent abort (db::Abort) of the caller's action.
void XmlLoadError(const QString& detail, ui::IUserDialogs* report);
// The first child element of that name, or null. A missing required element or a repeated
// one goes to XmlLoadError with report (null: not reported).
xmlNode* XmlSingleChildEx(const QString& name, const xmlNode* parent, bool required, ui::IUserDialogs* report);
xmlNode* XmlSingleChild(const QString& name, const xmlNode* parent, bool required);
// Appends a new element (with a text node when the text is not empty) and returns it.
xmlNode* XmlAppendElement(xmlNode* node, const QString& name, const QString& text);
// Appends a copy of every child of source, with its whole subtree, to target.
void CopyXmlChildren(const xmlNode* source, xmlNode* target);
// Writes the XML text indented as ISO-8859-2 into the file and gives the file's text back.
// A text that is no XML, or a file that cannot be written, raises std::runtime_error.
void SaveXmlAsLatin2(const QString& xmlText, const QString& fileName, QString& savedText);

}  // namespace core
