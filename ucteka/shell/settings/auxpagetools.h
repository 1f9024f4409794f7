#pragma once
// What the settings pages of the auxiliary books, the logbook, the addresses, the outputs
// and the stock share: making bound controls, writing a field at once, the administrator
// and main-password rules, and opening the codebooks of other areas by class name.

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QWidget;

namespace db {
class DataSource;
class Dataset;
class Field;
}
namespace ui {
class DbCheckBox;
class DbEdit;
class TDBEditNum;
}

namespace shell {

class DbCodeCombo;
struct SettingsContext;

class AuxPageTools {
public:
    // The open dataset of a data source, null when there is none.
    static db::Dataset* dataset(db::DataSource* source);
    static db::Field* field(db::DataSource* source, const QString& name);
    // Puts the table into edit state, sets the field and posts (settings written at once).
    // False when the table is missing or the field cannot be set.
    static bool writeNow(db::DataSource* source, const QString& name, const std::function<void(db::Field&)>& set);

    static ui::DbCheckBox* check(const QString& objectName, const QString& text, db::DataSource* source,
                                 const QString& fieldName, QWidget* parent);
    static DbCodeCombo* positions(const QString& objectName, db::DataSource* source, const QString& fieldName,
                                  const QStringList& texts, QWidget* parent);
    static ui::TDBEditNum* number(const QString& objectName, db::DataSource* source, const QString& fieldName,
                                  int decimals, int maxLength, QWidget* parent);
    static ui::DbEdit* edit(const QString& objectName, db::DataSource* source, const QString& fieldName,
                            QWidget* parent);

    static bool administrator(const SettingsContext& ctx);
    // The firm has no main password (FirNast.HLHESLO empty).
    static bool noMainPassword(const SettingsContext& ctx);
    static bool czech(const SettingsContext& ctx);
    static bool singleEntry(const SettingsContext& ctx);

    // Opens a codebook of another area modally ("edit": opened ready for editing).
    static void openCodebook(const SettingsContext& ctx, const QString& className, bool editDown,
                             QVariantMap args = {});
    // Width of a field as the schema declares it; the fallback for a table not declared yet.
    static int declaredWidth(const SettingsContext& ctx, const QString& table, const QString& fieldName,
                             int fallback);
};

}  // namespace shell
