#pragma once
// Reads our comma line syntax of the older templates (".zur", user layouts ".ptv"): one item
// per line, fields separated by commas, texts in double quotes with inner quotes doubled.
//
//   I,0,"title"                                   title line
//   I,1,paper,widthMm,heightMm,left,top,right,bottom,landscape   page set-up
//   I,2,band,level,height[,stretch]               band height
//   I,3,level,"dataset"                           data band's dataset (0 master, 1-4 details)
//   I,4,group,"expression"                        grouping expression of a group
//   F,name,,,,,,"value"                           function line, value in field 8
//   band,kind,level,left,top,width,height,font,size,bold,italic,align,frame,charset,"text"
//
// Item bands: T title, H page header, S group header, D data, Z group footer, P page footer,
// K report end. Item kinds: 1 text, 2 line, 3 rectangle, 4 picture, 5 bar code, 6 QR code.
// A first line containing <HTML> makes the template an HTML text template.

#include "reportmodel.h"

#include <QByteArray>
#include <QStringList>

namespace report {

class ZurReader {
public:
    static constexpr qint64 MaxSize = 16 * 1024 * 1024;
    static constexpr int MaxDetailLevel = 4;

    // Throws ReportError naming the template and the line.
    static Report read(const QByteArray& data, const QString& templateName);
    static Report readFile(const QString& path);

    // Splits one line into fields; quoted fields lose their quotes. Throws on an open quote.
    static QStringList splitLine(const QString& line);
};

// Loads a template by its extension: ".fr3" or ".zur"/".ptv".
Report loadTemplate(const QString& path);

}  // namespace report
