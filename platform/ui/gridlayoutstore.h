#pragma once
// The users' stored grid columns ("NastGrid.DBF") and window layout lines ("NastForm.DBF")
// of the open firm. A stored grid layout is applied only when it holds exactly the grid's
// own columns; anything that cannot be stored or read is dropped without a message and the
// designed layout stays.

#include "db/value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Dataset;
}

namespace ui {

class TDBExGridColumns;
class TExColumn;

class GridLayoutStore {
public:
    // The two tables of the main data module (tblGridKonf, tblFormKonf), open.
    GridLayoutStore(db::Dataset& tblGridKonf, db::Dataset& tblFormKonf);

    // The signed-in user: ID_UZIV and ULOZ_FORM of the users' settings.
    void setUser(int idUziv, bool ulozForm);
    int userId() const { return userId_; }
    bool keepsLayouts() const { return ulozForm_; }

    void saveGridLayout(const QString& formName, const QString& gridName, const TDBExGridColumns& columns);
    // True when the stored columns were applied.
    bool loadGridLayout(const QString& formName, const QString& gridName, TDBExGridColumns& columns);
    void saveWindowLayout(const QString& formName, const QStringList& lines);
    void loadWindowLayout(const QString& formName, QStringList& lines);

    // Shows or hides the last column bound to the field; nothing when there is none.
    static void setGridColumnVisible(TDBExGridColumns& columns, const QString& fieldName, bool visible);

    // Field name, "1" or "0" for read-only, title caption: what must match for a restore.
    static QString columnSignature(const TExColumn& column);
    static QString columnSignature(const QString& fieldName, bool readOnly, const QString& caption);

    // The byte layout of GRID_CONF.
    static QByteArray streamColumns(const TDBExGridColumns& columns);

private:
    std::vector<db::Value> gridKey(const QString& formName, const QString& gridName) const;
    std::vector<db::Value> formKey(const QString& formName) const;
    // Drops the row of the key after a failed write, leaving the table in browse state.
    static void dropRow(db::Dataset& t, const QString& keyFields, const std::vector<db::Value>& key);

    db::Dataset& gridKonf_;
    db::Dataset& formKonf_;
    int userId_ = 0;
    bool ulozForm_ = false;
};

}  // namespace ui
