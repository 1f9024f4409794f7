#include "settingspickers.h"

#include "ucteka/shell/formregistry.h"

#include "db/datasource.h"
#include "db/dataset.h"
#include "ui/dbedit.h"
#include "ui/pickerfield.h"

namespace shell {

ui::PickerField* SettingsPickers::make(QWidget* parent, db::DataSource* source, const QString& field,
                                       const QString& editName)
{
    auto* edit = new ui::DbEdit(parent);
    edit->setObjectName(editName);
    edit->setDataSource(source);
    edit->setDataField(field);
    auto* picker = new ui::PickerField(edit, parent);
    picker->setObjectName(QStringLiteral("pf") + editName);
    return picker;
}

void SettingsPickers::ensureEdit(db::Dataset& dataset)
{
    if (dataset.state() != db::DsState::Edit && dataset.state() != db::DsState::Insert)
        dataset.edit();
}

bool SettingsPickers::choose(const QString& className, const QString& resultKey, db::DataSource* source,
                             const QString& field, ui::IUserDialogs& dialogs)
{
    if (!source || !source->dataSet())
        return false;
    QVariantMap args{{QStringLiteral("choose"), true}};
    if (FormRegistry::instance().showModal(className, dialogs, args) != ui::ModalResult::OK)
        return false;
    db::Dataset& ds = *source->dataSet();
    ensureEdit(ds);
    ds.fieldByName(field).setAsString(args.value(resultKey).toString());
    return true;
}

}  // namespace shell
