#pragma once
// Copies of a template under the first free user name: designer templates count A01 ... A99,
// B01 ... Z99; line templates take a letter and a digit (A1 ... Y9) and copy every part.
// A copy never overwrites: a name taken meanwhile makes that copy fail.

#include <QString>

#include <optional>

namespace outputs {

struct TemplateCopy {
    QString fileName;   // the new template (its first part)
    QString title;      // what the chooser shows for it
};

namespace TemplateCopier {

// The name the copy of a designer template gets, or none when every name up to Z99 is taken.
std::optional<QString> fr3CopyName(const QString& folder, const QString& source);
// The letter and digit of a line template's copy, or none when the search reached "Z".
std::optional<QString> lineCopyName(const QString& folder, const QString& source);

// Makes the copy; none when no free name exists or the copy failed.
std::optional<TemplateCopy> copy(const QString& folder, const QString& source);

// Copies the file unless the target exists (in any letter case). False on failure.
bool copyFileNoOverwrite(const QString& from, const QString& to);

}  // namespace TemplateCopier

}  // namespace outputs
