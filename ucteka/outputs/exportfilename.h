#pragma once
// File names the outputs window offers for an exported or e-mailed report.

#include <QDateTime>
#include <QString>

namespace outputs {

// A file name made from a text: the nine characters no folder accepts become "_", and an
// empty text becomes "zostava".
QString UpravNazovSuboru(const QString& text);

// The name of a designer template's first export: the date as yyyy_MM_dd and "-" (in
// developer mode also the time as hh_mm_ss and "-"), then characters 6 to 8 and 1 to 4 of
// the template's name, so that "ad01_a01.fr3" on 5 March 2024 gives "2024_03_05-a01ad01".
QString DefaultSuborFr3(const QString& templateName, const QDateTime& now, bool developerMode);

}  // namespace outputs
