#include "formsettings.h"

#include "db/dataset.h"
#include "db/field.h"
#include "db/table.h"
#include "db/value.h"

namespace shell {

namespace {

QString prefixOf(const QString& name)
{
    return name + QLatin1Char('~');
}

// Opens the table when closed and moves to the form's record of the user.
bool locateRecord(db::Table& table, int userId, const QString& formName)
{
    if (!table.active())
        table.open();
    return table.locate(QStringLiteral("USER_ID;FORM_NAME"), {db::Value(qint64(userId)), db::Value(formName)});
}

// A failed read or write leaves no half-written or unreadable record behind. Only the
// form's own record goes: after a failed insert the cursor stands on somebody else's.
void dropOwnRecord(db::Table& table, bool onOwnRecord)
{
    try {
        if (table.state() == db::DsState::Edit || table.state() == db::DsState::Insert)
            table.cancel();
        if (onOwnRecord && table.active() && !table.isEmpty())
            table.remove();
    } catch (...) {
    }
}

}  // namespace

QString FormSettings::LoadFormValue(const QStringList& lines, const QString& NameVal)
{
    const QString prefix = prefixOf(NameVal);
    for (const QString& line : lines)
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return {};
}

void FormSettings::SaveFormValue(QStringList& lines, const QString& NameVal, const QString& Value)
{
    const QString prefix = prefixOf(NameVal);
    for (QString& line : lines) {
        if (line.startsWith(prefix)) {
            line = prefix + Value;
            return;
        }
    }
    lines.append(prefix + Value);
}

bool FormSettings::UlozForm(db::Dataset& nastUziv, int userId)
{
    if (userId <= 0 || !nastUziv.active())
        return false;
    try {
        const db::Value v = nastUziv.lookup(QStringLiteral("ID_UZIV"), {db::Value(qint64(userId))},
                                            QStringLiteral("ULOZ_FORM"));
        return !v.isNull() && v.toBool();
    } catch (...) {
        return false;
    }
}

void FormSettings::LoadFormSettings(db::Table& table, int userId, bool ulozForm, const QString& formName,
                                    QStringList& lines)
{
    lines.clear();
    if (!ulozForm)
        return;
    bool found = false;
    try {
        found = locateRecord(table, userId, formName);
        if (!found)
            return;
        QString text = table.fieldByName(QStringLiteral("FORM_SETT")).asString();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        lines = text.split(QLatin1Char('\n'));
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
    } catch (...) {
        lines.clear();
        dropOwnRecord(table, found);
    }
}

void FormSettings::SaveFormSettings(db::Table& table, int userId, bool ulozForm, const QString& formName,
                                    const QStringList& lines)
{
    if (!ulozForm)
        return;
    bool found = false;
    try {
        found = locateRecord(table, userId, formName);
        if (found)
            table.edit();
        else
            table.append();
        table.fieldByName(QStringLiteral("USER_ID")).setAsInteger(userId);
        table.fieldByName(QStringLiteral("FORM_NAME")).setAsString(formName);
        QString text;
        for (const QString& line : lines)
            text += line + QStringLiteral("\r\n");
        table.fieldByName(QStringLiteral("FORM_SETT")).setAsString(text);
        table.post();
    } catch (...) {
        dropOwnRecord(table, found);
    }
}

}  // namespace shell
