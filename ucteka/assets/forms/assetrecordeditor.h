#pragma once
// The plain record editor of the asset registers: one labelled control per listed field of
// the list's current record (a check box for a logical field), OK posts the record and keeps
// the editor open when the post is refused, Storno cancels it.

#include "db/datasource.h"

#include <QDialog>

#include <utility>
#include <vector>

class QPushButton;

namespace db {
class Dataset;
}

namespace assets {

struct EditorField {
    const char* field;
    const char* caption;
};

class AssetRecordEditor : public QDialog {
    Q_OBJECT
public:
    AssetRecordEditor(db::Dataset& dataset, const QString& caption, const std::vector<EditorField>& fields,
                      QWidget* parent = nullptr);

    QPushButton* OKBtn;
    QPushButton* StornoBtn;

protected:
    // OK: the record is posted first; a refused post keeps the editor open.
    void accept() override;
    void reject() override;

private:
    db::Dataset& dataset_;
    db::DataSource source_;
};

}  // namespace assets
