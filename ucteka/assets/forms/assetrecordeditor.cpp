#include "ucteka/assets/forms/assetrecordeditor.h"

#include "ucteka/shell/dialogs/dialogbuttons.h"

#include "db/dataset.h"
#include "db/dberror.h"
#include "db/field.h"
#include "ui/controlerrors.h"
#include "ui/dbcheckbox.h"
#include "ui/dbedit.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace assets {

AssetRecordEditor::AssetRecordEditor(db::Dataset& dataset, const QString& caption,
                                     const std::vector<EditorField>& fields, QWidget* parent)
    : QDialog(parent), dataset_(dataset), source_(&dataset)
{
    setObjectName(QStringLiteral("AssetRecordEditor"));
    setWindowTitle(caption);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const EditorField& f : fields) {
        const QString name = QLatin1String(f.field);
        const db::Field* field = dataset.findField(name);
        if (!field)
            continue;
        if (field->dataType() == db::FieldType::Boolean) {
            auto* box = new ui::DbCheckBox(QString::fromUtf8(f.caption), this);
            box->setObjectName(name);
            box->setDataSource(&source_);
            box->setDataField(name);
            form->addRow(QString(), box);
            continue;
        }
        auto* edit = new ui::DbEdit(this);
        edit->setObjectName(name);
        edit->setDataSource(&source_);
        edit->setDataField(name);
        edit->setReadOnly(field->isCalculated());
        // Wide enough for the field's characters, not wider than the form needs.
        const int chars = field->dataType() == db::FieldType::String ? std::min(field->size(), 50) + 2 : 16;
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * chars);
        form->addRow(QString::fromUtf8(f.caption), edit);
    }
    root->addLayout(form);
    root->addLayout(shell::DialogButtons::okCancel(this, OKBtn, StornoBtn));
}

void AssetRecordEditor::accept()
{
    // The focused control writes its text before the post.
    if (QWidget* w = focusWidget())
        w->clearFocus();
    try {
        if (dataset_.state() == db::DsState::Edit || dataset_.state() == db::DsState::Insert)
            dataset_.post();
    } catch (const db::Abort&) {
        return;
    } catch (...) {
        ui::ControlErrors::report(std::current_exception());
        return;
    }
    QDialog::accept();
}

void AssetRecordEditor::reject()
{
    if (dataset_.state() == db::DsState::Edit || dataset_.state() == db::DsState::Insert)
        dataset_.cancel();
    QDialog::reject();
}

}  // namespace assets
