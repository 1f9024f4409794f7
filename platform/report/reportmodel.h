#pragma once
// The one document model both template syntaxes load into: pages of bands holding objects,
// the report's variables and its script. Geometry is in 96-dpi pixels, relative to the band.

#include "variablelist.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace report {

enum class TemplateKind { Fr3, Zur, Ptv, Html };

enum class BandKind { ReportTitle, PageHeader, GroupHeader, MasterData, DetailData, GroupFooter, PageFooter, Summary };

enum class ObjectKind { Memo, Line, Shape, Picture, Barcode, QrCode };

enum class ShapeKind { Rectangle, RoundRectangle, Ellipse, Triangle, Diamond, Diagonal1, Diagonal2 };

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// Frame sides of a memo or a shape's outline.
enum FrameSide { FrameNone = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct ReportFont {
    QString family = QStringLiteral("Arial");   // the template's family; mapped to an installed one when measured
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const ReportFont&) const = default;
};

struct ReportObject {
    ObjectKind kind = ObjectKind::Memo;
    QString name;
    QRectF rect;                 // inside the band; a line runs from the top-left to the bottom-right corner
    QString text;                // memo: text with [expression] parts; barcode/QR: the expression of its data
    ReportFont font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    bool stretch = false;        // a memo that grows with its text and grows its band
    int frame = FrameNone;
    double frameWidth = 1;
    QColor frameColor = Qt::black;
    QColor fillColor;            // invalid: no fill
    QColor textColor = Qt::black;
    ShapeKind shape = ShapeKind::Rectangle;
    QString pictureFile;         // expression giving the picture's file path
    QString displayFormat;       // a FormatFloat mask applied to numeric results of expressions
    bool visible = true;
    QString onBeforePrint;       // name of the script procedure called before the object is laid out
    int sourceLine = 0;          // line of the template it came from, for messages
};

struct Band {
    BandKind kind = BandKind::MasterData;
    QString name;
    double height = 0;
    int level = 0;               // detail bands 1..4 under the master; group nesting for groups
    QString dataset;             // data bands: the dataset they run over
    QString condition;           // group header: the expression whose change starts a new group
    bool stretch = false;        // grows to hold stretching memos
    bool startNewPage = false;
    QString onBeforePrint;
    std::vector<ReportObject> objects;
    int sourceLine = 0;
};

struct PageSetup {
    double widthMm = 210, heightMm = 297;
    double leftMm = 10, topMm = 10, rightMm = 10, bottomMm = 10;
    int paperSize = 9;           // the printer's paper code: 9 is A4
    bool landscape = false;
};

struct ReportPage {
    QString name;
    PageSetup setup;
    std::vector<Band> bands;
    const Band* band(BandKind kind, int level = 0) const;
    std::vector<const Band*> bandsOf(BandKind kind) const;   // in template order
};

// A group line of the line syntax: its number and grouping expression.
struct GroupLine {
    int number = 0;
    QString expression;
};

// A function line of the line syntax: its name and the text of its value field.
struct FunctionLine {
    QString name;
    QString value;
};

struct Report {
    TemplateKind kind = TemplateKind::Fr3;
    QString fileName;            // the template's file name, for messages
    QString name;                // the report name (the title of a line-syntax template)
    QString lastChange;
    QString version;
    std::vector<ReportPage> pages;
    VariableList variables;
    QString script;              // procedures called by the objects' and bands' events
    // Designer templates nest their detail bands (a detail under the master, a sub-detail under
    // the detail); the line syntax's four detail bands each run in turn under the master.
    bool nestedDetails = true;
    QString htmlText;            // HTML templates: the text with [expressions], written out as it stands
    // Line syntax only: group and function lines as written, kept for the outputs window's readers.
    std::vector<GroupLine> groups;
    std::vector<FunctionLine> functions;

    static double mmToPx(double mm) { return mm * 96.0 / 25.4; }
};

}  // namespace report
