#include "ucteka/shell/dialogs/pendepredkontform.h"

#include "ui/dbgrid.h"
#include "ui/excolumn.h"

#include <algorithm>

namespace shell {

TPenDePredKontForm::TPenDePredKontForm(QWidget* parent, bool testView)
    : PredkontListForm(PredkontTemplates::Kind::CashJournal, parent)
{
    setObjectName(QStringLiteral("PenDePredKontForm"));
    testView_ = testView;
    struct Col {
        const char* field;
        const char* caption;
    };
    const Col cols[] = {{"PORADIE", "Číslo"}, {"POPIS", "Popis"},  {"POHYB", "Pohyb"},  {"ANALYTIKA", "Anlt."},
                        {"TEXT", "Text"},     {"PREPIS", "Zápis"}, {"PLATNOST", "Platn."}, {"AKTIVNE", "A"}};
    for (const Col& c : cols)
        DBGrid1->columns().add(QString::fromLatin1(c.field)).setCaption(QString::fromUtf8(c.caption));
    DBGrid1->setColumnVisible(QStringLiteral("PLATNOST"), testView_);
    if (testView_) {
        ui::TExColumn& text = DBGrid1->columns().at(4);
        text.setWidth(std::max(20, text.width() - 37));
    }
    FormShow();
}

}  // namespace shell
