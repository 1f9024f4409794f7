#pragma once
// Fields of the settings pages filled from a codebook: the codebook opens as a chooser
// through the form registry, and the value the chooser hands back under its field's name
// is written into the setting, putting the setting's table into edit state first.

#include <QString>

namespace db {
class DataSource;
class Dataset;
}
namespace ui {
class IUserDialogs;
class PickerField;
}
class QWidget;

namespace shell {

class SettingsPickers {
public:
    // A data-aware edit of the field inside a picker field; the edit is named editName.
    static ui::PickerField* make(QWidget* parent, db::DataSource* source, const QString& field, const QString& editName);

    // Opens the chooser className ("choose": true); on OK writes its result resultKey into
    // the field. True when something was chosen.
    static bool choose(const QString& className, const QString& resultKey, db::DataSource* source,
                       const QString& field, ui::IUserDialogs& dialogs);

    // Puts the dataset into edit state unless it is editing already.
    static void ensureEdit(db::Dataset& dataset);
};

}  // namespace shell
