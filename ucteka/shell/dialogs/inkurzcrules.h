#pragma once
// The checks and the saving of one customs rate (KURZYCEL.DBF): both amounts non-zero, and
// one rate per currency and date (the stored date is compared exactly).

#include <QDate>
#include <QString>

namespace db {
class Database;
class Table;
}
namespace ui {
class IUserDialogs;
}

namespace shell {

class InKurzCRules {
public:
    static constexpr const char* BadRateText = "Nesprávne zadaný kurz !";
    static constexpr const char* DuplicateText = "Kurz pre danú menu a mesiac je už zadaný !";
    static constexpr const char* BadDateText = "Nesprávne zadaný dátum !";

    InKurzCRules(db::Table& kurzyCel, db::Database& database, ui::IUserDialogs& dialogs);

    // Writes the rate into the row being edited, or into a new row when the table is not in
    // edit state. False (after the warning) when a check refuses it; nothing is written then.
    bool save(const QDate& datum, const QString& mena, double kurzZahr, double kurzSk);

private:
    bool exists(const QDate& datum, const QString& mena);

    db::Table& table_;
    db::Database& database_;
    ui::IUserDialogs& dialogs_;
};

}  // namespace shell
