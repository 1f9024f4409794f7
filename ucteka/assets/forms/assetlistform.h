#pragma once
// What the three asset agenda windows share: the register's tables opened through the data
// module while the window exists, the list grid over the register, an optional grid of the
// current record's detail rows below it, and the navigator whose insert and edit buttons open
// the plain record editor (as does a double click in the list).

#include "ucteka/assets/forms/assetrecordeditor.h"
#include "ucteka/shell/forms/childform.h"

#include "db/datasource.h"

#include <vector>

namespace db {
class Table;
}
namespace ui {
class DbGrid;
}

namespace assets {

class TDMM;

struct ListColumn {
    const char* field;
    const char* caption;
    int width;   // in average characters
};

class AssetListForm : public shell::TChildForm {
    Q_OBJECT
public:
    struct Layout {
        const char* objectName;
        const char* agendaCode;      // for TDMM::OtvorMajet
        const char* caption;         // the agenda's header and the editor's title
        const char* listTitle;
        std::vector<ListColumn> columns;
        std::vector<EditorField> editorFields;
        const char* detailTitle = nullptr;
        std::vector<ListColumn> detailColumns;
    };

    AssetListForm(TDMM& dmm, db::Table& list, const Layout& layout, QWidget* parent = nullptr);
    ~AssetListForm() override;

    // Opens the editor over the current record (insert: a new one); true after OK.
    bool OpenEditor(bool insert);

    ui::DbGrid* DBGrid1;
    ui::DbGrid* DBGrid2 = nullptr;
    db::DataSource DataSource1;
    db::DataSource DataSource2;

protected:
    // The detail rows shown under the list, if the register has any.
    void setDetail(db::Table* detail);
    TDMM& dmm_;
    db::Table& list_;

private:
    static void addColumns(ui::DbGrid* grid, const std::vector<ListColumn>& columns);
    Layout layout_;
};

}  // namespace assets
