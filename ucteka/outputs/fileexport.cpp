#include "fileexport.h"

#include "ucteka/core/textroutines.h"

#include "platform/db/batchmove.h"
#include "platform/db/codec.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace outputs {

QString ExportFilterText(ExportKind kind)
{
    switch (kind) {
    case ExportKind::Html: return QStringLiteral("HTML Dokument (*.htm ; *.html)|*.htm;*.html");
    case ExportKind::Rtf: return QStringLiteral("RTF Dokument (*.rtf)|*.rtf");
    case ExportKind::Text: return QString::fromUtf8("Textové súbory (*.txt)|*.txt");
    case ExportKind::XlsData: return QStringLiteral("Microsoft Excel 5.0/95 (*.xls)|*.xls");
    case ExportKind::Xls: return QStringLiteral("Microsoft Excel (*.xls)|*.xls");
    case ExportKind::Dbf: return QString::fromUtf8("DBF súbory (*.dbf)|*.dbf");
    case ExportKind::Xml: return QString::fromUtf8("XML súbory (*.xml)|*.xml");
    case ExportKind::Pdf: return QString::fromUtf8("PDF súbory (*.pdf)|*.pdf");
    case ExportKind::Csv: return QString::fromUtf8("Textové súbory (*.csv)|*.csv");
    case ExportKind::CsvData: return QString::fromUtf8("Textové súbory - dáta (*.csv)|*.csv");
    case ExportKind::Jpeg: return QString::fromUtf8("JPEG súbory (*.jpg)|*.jpg");
    case ExportKind::Fdf: return QString::fromUtf8("FDF súbory (*.fdf)|*.fdf");
    }
    return {};
}

std::vector<TPriponaSuboru> ExportTypes(const ExportTypeOptions& options)
{
    std::vector<ExportKind> kinds{ExportKind::Html, ExportKind::Rtf,     ExportKind::Text,
                                  ExportKind::Dbf,  ExportKind::Pdf,     ExportKind::Csv,
                                  ExportKind::CsvData, ExportKind::Jpeg};
    if (options.xlsData)
        kinds.push_back(ExportKind::XlsData);
    if (options.xlsAutomation)
        kinds.push_back(ExportKind::Xls);
    if (options.xml)
        kinds.push_back(ExportKind::Xml);
    if (options.fdf)
        kinds.push_back(ExportKind::Fdf);
    std::vector<TPriponaSuboru> types;
    for (ExportKind kind : kinds) {
        TPriponaSuboru t;
        t.iPozicia = int(types.size());
        t.sFilterSuborovPopis = ExportFilterText(kind);
        t.sPriponaSuboru = t.sFilterSuborovPopis.mid(t.sFilterSuborovPopis.lastIndexOf(QLatin1Char('.')));
        t.kind = kind;
        types.push_back(t);
    }
    return types;
}

QString ExportFilter(const std::vector<TPriponaSuboru>& types)
{
    QStringList parts;
    for (const TPriponaSuboru& t : types)
        parts << t.sFilterSuborovPopis;
    return parts.join(QLatin1Char('|'));
}

int DefaultExportType(const std::vector<TPriponaSuboru>& types, const DefaultTypeInput& in)
{
    const auto position = [&](ExportKind kind) {
        for (const TPriponaSuboru& t : types)
            if (t.kind == kind)
                return t.iPozicia;
        return 0;
    };
    int result = position(ExportKind::Html);
    if (in.defExportXml)
        result = position(ExportKind::Xml);
    else if (in.defExportFdf || in.fdfFlags)
        result = position(ExportKind::Fdf);
    if (result == position(ExportKind::Html)) {
        // The template names a dialog filter (counted from 1); the user's setting a position
        // in the same list (counted from 0, as the settings page lists the types).
        const int wanted = in.defExpPredloha >= 1 ? in.defExpPredloha - 1 : in.userDefault;
        if (wanted >= 0 && wanted < int(types.size()))
            result = wanted;
    }
    return result;
}

QString UpravNazovSuboru(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("zostava");
    QString out = text;
    for (QChar& c : out)
        if (QStringView(u"\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    return out;
}

QString DefaultSuborName(const QDateTime& now, const QString& templateName, bool developerMode)
{
    QString name = now.toString(QStringLiteral("yyyy_MM_dd")) + QLatin1Char('-');
    if (developerMode)
        name += now.toString(QStringLiteral("HH_mm_ss")) + QLatin1Char('-');
    return name + templateName.mid(5, 3) + templateName.left(4);
}

QString WithExtension(const QString& path, const QString& ext)
{
    const int slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? path.left(dot) : path) + ext;
}

QString DetailFileName(const QString& path, int detail)
{
    // The first dot of the file's own name: a dot in a folder name must not move the file
    // into a folder that does not exist.
    const int slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const int dot = path.indexOf(QLatin1Char('.'), slash + 1);
    const QString mark = QStringLiteral("_d%1").arg(detail);
    return dot < 0 ? path + mark : path.left(dot) + mark + path.mid(dot);
}

void WriteFileAtomically(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(
            QString::fromUtf8("Súbor %1 nie je možné zapísať.").arg(QDir::toNativeSeparators(fileName)).toStdString());
}

void ExportToCSV(db::Dataset& data, const QString& fileName, bool KonvDiakrit)
{
    QString text;
    for (data.first(); !data.eof(); data.next()) {
        QStringList cells;
        for (int i = 0; i < data.fieldCount(); ++i) {
            const db::Field& f = data.field(i);
            if (f.dataType() == db::FieldType::String)
                cells << (KonvDiakrit ? core::ToPlainAscii(f.asString()) : f.asString());
            else if (f.dataType() == db::FieldType::Boolean)
                cells << (f.asBoolean() ? QStringLiteral("1") : QStringLiteral("0"));
            else
                cells << (f.isNull() ? QString() : f.displayText());
        }
        text += cells.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    WriteFileAtomically(fileName, db::Codec::get(db::CodePage::Cp1250).encode(text));
}

void UlozDoDbf(const QString& Tabulka, db::Dataset& data)
{
    db::BatchMove::writeNewTable(data, Tabulka, db::CodePage::Cp1250);
}

namespace {

// The text lines of a page, top to bottom and left to right; lines on one baseline share a row.
std::vector<std::vector<report::TextLine>> pageRows(const report::LaidOutPage& page)
{
    std::map<int, std::vector<report::TextLine>> rows;
    for (const report::Primitive& p : page.items)
        if (p.kind == report::PrimitiveKind::Text)
            for (const report::TextLine& l : p.lines)
                if (!l.text.isEmpty())
                    rows[qRound(l.baseline.y())].push_back(l);
    std::vector<std::vector<report::TextLine>> out;
    for (auto& [y, row] : rows) {
        std::sort(row.begin(), row.end(),
                  [](const report::TextLine& a, const report::TextLine& b) { return a.baseline.x() < b.baseline.x(); });
        out.push_back(std::move(row));
    }
    return out;
}

QString rowText(const std::vector<report::TextLine>& row)
{
    // Columns of about one average character (7 px at 96 dpi) keep tables readable.
    QString line;
    for (const report::TextLine& l : row) {
        const int column = qRound(l.baseline.x() / 7.0);
        if (!line.isEmpty() && line.size() >= column)
            line += QLatin1Char(' ');
        else
            line = line.leftJustified(column, QLatin1Char(' '));
        line += l.text;
    }
    return line;
}

}  // namespace

void ExportPagesToText(const report::PageModel& model, const QString& fileName)
{
    QStringList pages;
    for (const report::LaidOutPage& page : model.pages) {
        QStringList lines;
        for (const auto& row : pageRows(page))
            lines << rowText(row);
        pages << lines.join(QStringLiteral("\r\n"));
    }
    WriteFileAtomically(fileName, db::Codec::get(db::CodePage::Cp1250).encode(pages.join(QStringLiteral("\r\n\f"))
                                                                                  + QStringLiteral("\r\n")));
}

void ExportPagesToHtml(const report::PageModel& model, const QString& fileName, const QString& title)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>\n<body>\n")
                       .arg(title.toHtmlEscaped());
    for (const report::LaidOutPage& page : model.pages) {
        html += QStringLiteral("<div style=\"position:relative;width:%1px;height:%2px;border-bottom:1px solid #ccc\">\n")
                    .arg(qRound(page.size.width()))
                    .arg(qRound(page.size.height()));
        for (const report::Primitive& p : page.items)
            if (p.kind == report::PrimitiveKind::Text)
                for (const report::TextLine& l : p.lines)
                    if (!l.text.isEmpty())
                        html += QStringLiteral("<span style=\"position:absolute;left:%1px;top:%2px;font-family:'%3';"
                                               "font-size:%4pt;white-space:pre\">%5</span>\n")
                                    .arg(qRound(l.baseline.x()))
                                    .arg(qRound(l.baseline.y() - p.font.pointSize * 96.0 / 72.0))
                                    .arg(p.font.family.toHtmlEscaped())
                                    .arg(p.font.pointSize)
                                    .arg(l.text.toHtmlEscaped());
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body></html>\n");
    WriteFileAtomically(fileName, html.toUtf8());
}

namespace {

QString rtfEscaped(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + QString(c);
        else if (c.unicode() < 128)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
    }
    return out;
}

}  // namespace

void ExportPagesToRtf(const report::PageModel& model, const QString& fileName)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\\f0\\fs18\n");
    bool first = true;
    for (const report::LaidOutPage& page : model.pages) {
        if (!first)
            rtf += QStringLiteral("\\page\n");
        first = false;
        for (const auto& row : pageRows(page))
            rtf += rtfEscaped(rowText(row)) + QStringLiteral("\\par\n");
    }
    rtf += QStringLiteral("}\n");
    WriteFileAtomically(fileName, rtf.toLatin1());
}

}  // namespace outputs
