#include "ucteka/shell/dialogs/predkontform.h"

#include "ucteka/shell/shellcontext.h"

#include "ucteka/data/dm.h"

#include "ui/dbgrid.h"
#include "ui/excolumn.h"

#include <QApplication>
#include <QScreen>

namespace shell {

TPredkontForm::TPredkontForm(QWidget* parent) : PredkontListForm(PredkontTemplates::Kind::DoubleEntry, parent)
{
    setObjectName(QStringLiteral("PredkontForm"));
    struct Col {
        const char* field;
        const char* caption;
    };
    const Col cols[] = {{"PORADIE", "Číslo"}, {"POPIS", "Popis"}, {"MADATS", "Md"}, {"MADATA", "/An"},
                        {"DALS", "D"},        {"DALA", "/An"},    {"TEXT", "Text"}, {"PREPIS", "Zápis"},
                        {"PLATNOST", "A"}};
    for (const Col& c : cols)
        DBGrid1->columns().add(QString::fromLatin1(c.field)).setCaption(QString::fromUtf8(c.caption));

    // A switched-off template stands out, on screens with enough colours for it.
    const QScreen* screen = QApplication::primaryScreen();
    if (!screen || screen->depth() > 15) {
        data::TDM* dm = shellContext().dm;
        const bool textColour = !dm || !dm->cfg.cfgBColorSelectedText || dm->cfg.cfgBColorSelectedText->Value();
        DBGrid1->setCellStyle([textColour](const ui::DatasetTableModel::CellContext& cell, ui::GridCellStyle& style) {
            if (cell.values.value(QStringLiteral("PLATNOST")).toBool())
                return;
            if (cell.current && textColour)
                style.foreground = QColor(224, 208, 192);
            else if (!cell.current)
                style.background = QColor(224, 208, 192);
        });
    }
    FormShow();
}

}  // namespace shell
