#include "ucteka/assets/forms/assetlistform.h"

#include "ucteka/assets/dmm.h"

#include "db/dberror.h"
#include "db/table.h"
#include "ui/controlerrors.h"
#include "ui/dbgrid.h"
#include "ui/dbnavigator.h"

#include <algorithm>

#include <QLabel>
#include <QVBoxLayout>

namespace assets {

AssetListForm::AssetListForm(TDMM& dmm, db::Table& list, const Layout& layout, QWidget* parent)
    : shell::TChildForm(parent), dmm_(dmm), list_(list), layout_(layout)
{
    setObjectName(QLatin1String(layout.objectName));
    LabelAgenda->setText(QString::fromUtf8(layout.caption));
    Label1->setText(QString::fromUtf8(layout.listTitle));
    dmm_.OtvorMajet(QLatin1String(layout.agendaCode));
    DataSource1.setDataSet(&list_);

    DBGrid1 = new ui::DbGrid(Panel4);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    addColumns(DBGrid1, layout.columns);
    DBGrid1->setDataSource(&DataSource1);
    static_cast<QVBoxLayout*>(Panel4->layout())->addWidget(DBGrid1, 1);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { OpenEditor(false); });

    DBNavigator1->setDataSource(&DataSource1);
    DBNavigator1->setConfirmDelete(true);
    DBNavigator1->beforeAction = [this](ui::DbNavigator::Button b) {
        if (b == ui::DbNavigator::Insert || b == ui::DbNavigator::Edit) {
            OpenEditor(b == ui::DbNavigator::Insert);
            throw db::Abort{};   // the editor did the navigator's part
        }
    };
    if (layout.detailTitle)
        Label2->setText(QString::fromUtf8(layout.detailTitle));
}

AssetListForm::~AssetListForm()
{
    DBGrid1->setDataSource(nullptr);
    if (DBGrid2)
        DBGrid2->setDataSource(nullptr);
    dmm_.ZatvorMajet();
}

void AssetListForm::setDetail(db::Table* detail)
{
    DataSource2.setDataSet(detail);
    DBGrid2 = new ui::DbGrid(Panel3);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setReadOnly(true);
    addColumns(DBGrid2, layout_.detailColumns);
    DBGrid2->setDataSource(&DataSource2);
    static_cast<QVBoxLayout*>(Panel3->layout())->addWidget(DBGrid2, 1);
}

void AssetListForm::addColumns(ui::DbGrid* grid, const std::vector<ListColumn>& columns)
{
    const int ch = grid->fontMetrics().averageCharWidth();
    for (const ListColumn& c : columns) {
        ui::TExColumn& col = grid->columns().add(QLatin1String(c.field));
        const QString caption = QString::fromUtf8(c.caption);
        col.setCaption(caption);
        // The title stays readable whatever the values' width.
        col.setWidth(std::max(c.width * ch, grid->fontMetrics().horizontalAdvance(caption)) + 12);
    }
}

bool AssetListForm::OpenEditor(bool insert)
{
    try {
        if (insert)
            list_.append();
        else if (list_.isEmpty())
            return false;
        else
            list_.edit();
    } catch (const db::Abort&) {
        return false;   // refused silently (rights)
    } catch (...) {
        ui::ControlErrors::report(std::current_exception());
        return false;
    }
    AssetRecordEditor editor(list_, QString::fromUtf8(layout_.caption), layout_.editorFields, this);
    return editor.exec() == QDialog::Accepted;
}

}  // namespace assets
