#include "gridlayoutstore.h"

#include "dbexgridcolumns.h"

#include "db/dataset.h"
#include "db/dberror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <stdexcept>

namespace ui {

namespace {

const QString GridKeyFields = QStringLiteral("USER_ID;FORM_NAME;GRID_NAME");
const QString FormKeyFields = QStringLiteral("USER_ID;FORM_NAME");

struct StoredColumn {
    QString fieldName;
    QString caption;
    bool readOnly = false;
    int width = 0;
    bool visible = true;
};

// A stored name longer than its field is kept cut to the field, so the look-up cuts it too.
QString fitted(const db::Dataset& t, const QString& fieldName, const QString& text)
{
    const db::Field* f = t.findField(fieldName);
    return f && f->size() > 0 ? text.left(f->size()) : text;
}

std::vector<StoredColumn> readColumns(const QByteArray& bytes)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        throw std::runtime_error("grid layout unreadable");
    const QJsonValue cols = doc.object().value(QLatin1String("columns"));
    if (!cols.isArray())
        throw std::runtime_error("grid layout without columns");
    std::vector<StoredColumn> out;
    for (const QJsonValue& v : cols.toArray()) {
        const QJsonObject o = v.toObject();
        if (!o.value(QLatin1String("field")).isString() || !o.value(QLatin1String("title")).isString()
            || !o.value(QLatin1String("width")).isDouble())
            throw std::runtime_error("grid layout column unreadable");
        StoredColumn c;
        c.fieldName = o.value(QLatin1String("field")).toString();
        c.caption = o.value(QLatin1String("title")).toString();
        c.readOnly = o.value(QLatin1String("readOnly")).toBool();
        c.width = std::max(0, o.value(QLatin1String("width")).toInt());
        c.visible = o.value(QLatin1String("visible")).toBool(true);
        out.push_back(c);
    }
    return out;
}

// Lines as the old string lists read text: CR, LF or CR LF end a line; a final break adds none.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    QString cur;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            lines << cur;
            cur.clear();
            if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            cur += ch;
        }
    }
    if (!cur.isEmpty())
        lines << cur;
    return lines;
}

}  // namespace

GridLayoutStore::GridLayoutStore(db::Dataset& tblGridKonf, db::Dataset& tblFormKonf)
    : gridKonf_(tblGridKonf), formKonf_(tblFormKonf)
{
}

void GridLayoutStore::setUser(int idUziv, bool ulozForm)
{
    userId_ = idUziv;
    ulozForm_ = ulozForm;
}

QString GridLayoutStore::columnSignature(const QString& fieldName, bool readOnly, const QString& caption)
{
    return fieldName + (readOnly ? QLatin1Char('1') : QLatin1Char('0')) + caption;
}

QString GridLayoutStore::columnSignature(const TExColumn& c)
{
    return columnSignature(c.fieldName, c.readOnly(), c.caption());
}

QByteArray GridLayoutStore::streamColumns(const TDBExGridColumns& columns)
{
    QJsonArray arr;
    for (int i = 0; i < columns.count(); ++i) {
        const TExColumn& c = columns.at(i);
        QJsonObject o;
        o.insert(QLatin1String("field"), c.fieldName);
        o.insert(QLatin1String("title"), c.caption());
        o.insert(QLatin1String("readOnly"), c.readOnly());
        o.insert(QLatin1String("width"), c.storedWidth());
        o.insert(QLatin1String("visible"), c.visible());
        arr.append(o);
    }
    QJsonObject root;
    root.insert(QLatin1String("columns"), arr);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::vector<db::Value> GridLayoutStore::gridKey(const QString& formName, const QString& gridName) const
{
    return {db::Value(qint64(userId_)), db::Value(fitted(gridKonf_, QStringLiteral("FORM_NAME"), formName)),
            db::Value(fitted(gridKonf_, QStringLiteral("GRID_NAME"), gridName))};
}

std::vector<db::Value> GridLayoutStore::formKey(const QString& formName) const
{
    return {db::Value(qint64(userId_)), db::Value(fitted(formKonf_, QStringLiteral("FORM_NAME"), formName))};
}

void GridLayoutStore::dropRow(db::Dataset& t, const QString& keyFields, const std::vector<db::Value>& key)
{
    try {
        if (t.state() == db::DsState::Edit || t.state() == db::DsState::Insert)
            t.cancel();
        if (t.locate(keyFields, key))
            t.remove();
    } catch (...) {
        // Nothing more can be done; the next load finds nothing usable and keeps the design.
    }
}

void GridLayoutStore::saveGridLayout(const QString& formName, const QString& gridName, const TDBExGridColumns& columns)
{
    if (!ulozForm_)
        return;
    const std::vector<db::Value> key = gridKey(formName, gridName);
    try {
        const QByteArray conf = streamColumns(columns);
        gridKonf_.first();
        if (gridKonf_.locate(GridKeyFields, key))
            gridKonf_.edit();
        else
            gridKonf_.append();
        gridKonf_.fieldByName(QStringLiteral("USER_ID")).setValue(key[0]);
        gridKonf_.fieldByName(QStringLiteral("FORM_NAME")).setValue(key[1]);
        gridKonf_.fieldByName(QStringLiteral("GRID_NAME")).setValue(key[2]);
        gridKonf_.fieldByName(QStringLiteral("GRID_CONF")).setAsBytes(conf);
        gridKonf_.post();
    } catch (...) {
        dropRow(gridKonf_, GridKeyFields, key);
    }
}

bool GridLayoutStore::loadGridLayout(const QString& formName, const QString& gridName, TDBExGridColumns& columns)
{
    if (!ulozForm_)
        return false;
    try {
        gridKonf_.first();
        if (!gridKonf_.locate(GridKeyFields, gridKey(formName, gridName)))
            return false;
        const std::vector<StoredColumn> stored = readColumns(gridKonf_.fieldByName(QStringLiteral("GRID_CONF")).asBytes());

        QStringList designed, kept;
        for (int i = 0; i < columns.count(); ++i)
            designed << columnSignature(columns.at(i));
        for (const StoredColumn& s : stored)
            kept << columnSignature(s.fieldName, s.readOnly, s.caption);
        if (designed.size() != kept.size())
            return false;
        QStringList a = designed, b = kept;
        a.sort();
        b.sort();
        if (a != b)
            return false;

        // The same columns: take the stored order, widths and visibility. Everything else
        // (limits, pick lists, callbacks) stays as the form set it up.
        std::vector<TExColumn*> order;
        std::vector<bool> used(size_t(columns.count()), false);
        for (const QString& sig : kept) {
            for (int i = 0; i < columns.count(); ++i) {
                if (!used[size_t(i)] && designed[i] == sig) {
                    used[size_t(i)] = true;
                    order.push_back(&columns.at(i));
                    break;
                }
            }
        }
        columns.beginUpdate();
        columns.beginLoading();
        for (int target = 0; target < int(order.size()); ++target)
            columns.move(order[size_t(target)]->index(), target);
        for (size_t k = 0; k < order.size(); ++k) {
            TExColumn& c = *order[k];
            // A fixed column keeps the width the form gives it, also against an old layout.
            if (!c.fixedWidth() && stored[k].width > 0)
                c.writeWidth(stored[k].width);
            c.setVisible(stored[k].visible);
        }
        columns.endLoading();
        columns.endUpdate();
        return true;
    } catch (...) {
        return false;
    }
}

void GridLayoutStore::saveWindowLayout(const QString& formName, const QStringList& lines)
{
    if (!ulozForm_)
        return;
    const std::vector<db::Value> key = formKey(formName);
    try {
        formKonf_.first();
        if (formKonf_.locate(FormKeyFields, key))
            formKonf_.edit();
        else
            formKonf_.append();
        formKonf_.fieldByName(QStringLiteral("USER_ID")).setValue(key[0]);
        formKonf_.fieldByName(QStringLiteral("FORM_NAME")).setValue(key[1]);
        QString text;
        for (const QString& l : lines)
            text += l + QStringLiteral("\r\n");
        formKonf_.fieldByName(QStringLiteral("FORM_SETT")).setAsString(text);
        formKonf_.post();
    } catch (...) {
        dropRow(formKonf_, FormKeyFields, key);
    }
}

void GridLayoutStore::loadWindowLayout(const QString& formName, QStringList& lines)
{
    lines.clear();
    if (!ulozForm_)
        return;
    const std::vector<db::Value> key = formKey(formName);
    bool found = false;
    try {
        formKonf_.first();
        found = formKonf_.locate(FormKeyFields, key);
        if (found)
            lines = splitLines(formKonf_.fieldByName(QStringLiteral("FORM_SETT")).asString());
    } catch (...) {
        lines.clear();
        if (found)
            dropRow(formKonf_, FormKeyFields, key);
    }
}

void GridLayoutStore::setGridColumnVisible(TDBExGridColumns& columns, const QString& fieldName, bool visible)
{
    const int i = columns.gridColumnIndex(fieldName);
    if (i >= 0)
        columns.at(i).setVisible(visible);
}

}  // namespace ui
