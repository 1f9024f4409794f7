#pragma once
// The values a list window keeps per user and per form (the height of its upper block and
// the like): lines "name~value" kept in the memo FORM_SETT of NastForm.DBF, one record per
// USER_ID and FORM_NAME. Nothing of this is worth a message: a record that cannot be read
// or written is deleted and the window keeps its designed layout.

#include <QString>
#include <QStringList>

namespace db {
class Dataset;
class Table;
}

namespace shell {

class FormSettings {
public:
    // The value stored under the name ("" when none); the name part ends at the first "~".
    static QString LoadFormValue(const QStringList& lines, const QString& NameVal);
    // Replaces the first line of the name or appends one.
    static void SaveFormValue(QStringList& lines, const QString& NameVal, const QString& Value);

    // The user's ULOZ_FORM in the users' table (NastUziv): does he keep form layouts?
    static bool UlozForm(db::Dataset& nastUziv, int userId);

    // Clears the list and, with ulozForm, fills it from the user's record of the form.
    static void LoadFormSettings(db::Table& table, int userId, bool ulozForm, const QString& formName,
                                 QStringList& lines);
    // With ulozForm, writes the list into the user's record of the form (made when missing).
    static void SaveFormSettings(db::Table& table, int userId, bool ulozForm, const QString& formName,
                                 const QStringList& lines);
};

}  // namespace shell
