#pragma once
// "Do súboru": the file types the save dialog offers, the names it proposes, and the
// window's own writers (the table exports to CSV and dBase, the text and HTML/RTF pages).
// Every writer fills a temporary file beside the target and renames it at the end, so a
// failed export never leaves a half-written file under the chosen name.

#include "platform/report/pagemodel.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace db {
class Dataset;
}

namespace outputs {

enum class ExportKind { Html, Rtf, Text, Dbf, Pdf, Csv, CsvData, Jpeg, XlsData, Xls, Xml, Fdf };

// One type of the save dialog, in dialog order.
struct TPriponaSuboru {
    int iPozicia = 0;
    QString sFilterSuborovPopis;
    QString sPriponaSuboru;   // the filter text from its last "." on
    ExportKind kind = ExportKind::Html;
};

QString ExportFilterText(ExportKind kind);

// What decides the offered types of a designer template.
struct ExportTypeOptions {
    bool xlsData = false;        // the old binary spreadsheet writer is available
    bool xlsAutomation = false;  // the spreadsheet program's automation server is installed
    bool xml = false;            // "_XML" in the template, or ucdexml / pendexml
    bool fdf = false;            // the new home currency and "_PDF_FDF", ucdefdf or pendefdf
};
std::vector<TPriponaSuboru> ExportTypes(const ExportTypeOptions& options);
// The dialog's filter: the types' texts joined by "|".
QString ExportFilter(const std::vector<TPriponaSuboru>& types);
// The type the dialog opens on (a position in types): XML or FDF when the template asks for
// them, else the template's def_exp_predloha (a filter counted from 1), else the user's
// default type (a position counted from 0).
struct DefaultTypeInput {
    bool defExportXml = false;
    bool defExportFdf = false;
    bool fdfFlags = false;       // ucdefdf or pendefdf
    int defExpPredloha = 0;
    int userDefault = 0;         // cfgVystupDefaultExport
};
int DefaultExportType(const std::vector<TPriponaSuboru>& types, const DefaultTypeInput& in);

// Each of \ / : * ? " < > | becomes "_"; an empty text becomes "zostava".
QString UpravNazovSuboru(const QString& text);
// "2024_03_05-a01ad01" for ad01_a01.fr3 on 5 March 2024; developer mode adds the time.
QString DefaultSuborName(const QDateTime& now, const QString& templateName, bool developerMode);
// The file name with its extension replaced by ext (".csv").
QString WithExtension(const QString& path, const QString& ext);
// "_d1" .. inserted before the first "." of the file's name (appended when it has none).
QString DetailFileName(const QString& path, int detail);

// One line per record, fields joined by ";" without header or quoting; texts without
// diacritics when KonvDiakrit; logicals "1"/"0"; null fields empty. Saved in code page 1250.
// Throws std::runtime_error with a Slovak message when the file cannot be written.
void ExportToCSV(db::Dataset& data, const QString& fileName, bool KonvDiakrit);
// The dataset as a new dBase table at the path.
void UlozDoDbf(const QString& Tabulka, db::Dataset& data);

// The laid-out pages as plain text: the text lines of each page top to bottom, left to right,
// pages separated by a form feed. Code page 1250.
void ExportPagesToText(const report::PageModel& model, const QString& fileName);
void ExportPagesToHtml(const report::PageModel& model, const QString& fileName, const QString& title);
void ExportPagesToRtf(const report::PageModel& model, const QString& fileName);

// Writes the bytes under a temporary name beside the target and renames it.
void WriteFileAtomically(const QString& fileName, const QByteArray& bytes);

}  // namespace outputs
