#pragma once
// The lines of a line template (".zur", ".ptv") that the outputs window reads or writes:
// function lines "F,", grouping lines "I,4", the title line "I,0" and the maker line that a
// run adds below the lowest item of the report-end (or page-footer) band.

#include <QString>
#include <QStringList>

namespace outputs {

namespace LineTemplate {

// The last line containing ",name," after its first character, when it is a function line.
bool NajdiFunkciuVPredlohe(const QStringList& lines, const QString& ANazovFunkcie, QString& ARiadok);
// The quoted text of the function line's eighth field; false when there is none or it is blank.
bool HodnotaFunkcieVPredlohe(const QStringList& lines, const QString& ANazovFunkcie, QString& AHodnotaFunkcie);
// The grouping expression of the group: true when it equals Vyraz; else Vyraz takes the
// file's (empty when the group has no line) and the answer is false.
bool VratSkupVyraz(const QStringList& lines, int Skupina, QString& Vyraz);

// The maker line's text for the country variant.
QString makerText(bool czech);

// Writes the maker line into the template's lines (and, for a user layout, its title line).
// Returns the changed lines.
QStringList VlozZelk(QStringList lines, const QString& maker, const QString& installation, bool html,
                     const QString& userLayoutTitle = {});
// Removes the maker line again, except from the page-footer band "P" that carries it.
QStringList OdstranZelk(QStringList lines, const QString& maker);

// The same on a file; nothing happens when it does not exist. False when it could not be written.
bool VlozZelkDoSuboru(const QString& path, const QString& maker, const QString& installation, bool html,
                      const QString& userLayoutTitle = {});
bool OdstranZelkZoSuboru(const QString& path, const QString& maker);

}  // namespace LineTemplate

}  // namespace outputs
