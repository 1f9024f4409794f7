#pragma once
// The shared template folder: finding a file without regard to the case of its name, the
// titles the chooser shows and the listing of one output's templates.

#include <QString>
#include <QStringList>

#include <vector>

namespace outputs {

struct TemplateRow {
    QString fileName;   // lower case, as the chooser holds names
    QString title;
};

namespace TemplateFolder {

// The path of the folder's file of that name in any letter case; the plain join when none.
QString pathOf(const QString& folder, const QString& name);
bool exists(const QString& folder, const QString& name);
// The file's text: UTF-8, or Windows-1250 as older editors saved it.
QString readText(const QString& path, bool* ok = nullptr);
QStringList readLines(const QString& path, bool* ok = nullptr);
// Writes the lines as UTF-8 through a new file renamed over the old one. False on failure.
bool writeLines(const QString& path, const QStringList& lines);

// A line template's title: the quoted text of its first line beginning with "I,0,".
QString lineTitle(const QString& path);
// A designer template's report name as its root line carries it; files whose declaration
// has no standalone attribute keep single-byte names, others are UTF-8 (undecodable: empty).
QString fr3ReportName(const QString& path);
// The title the chooser shows: characters 6-8 of the name, a blank and the report name for
// designer templates, the title line for line templates; the file name when it comes out empty.
QString title(const QString& folder, const QString& fileName);

// The templates matching the mask (prefix, output number, "_", "*" and an extension mask
// such as ".*", ".zur" or ".ptv"), sorted by title. User layouts (".ptv") are listed only
// in user-layout mode, where the shipped blank "vz00_199.ptv" joins a non-empty list.
std::vector<TemplateRow> list(const QString& folder, const QString& mask, bool userLayoutMode);

}  // namespace TemplateFolder

}  // namespace outputs
