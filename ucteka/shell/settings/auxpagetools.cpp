#include "auxpagetools.h"

#include "dbcodecombo.h"
#include "settingspage.h"

#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"

#include "db/datasource.h"
#include "db/dataset.h"
#include "db/field.h"
#include "db/schemacatalog.h"
#include "ui/controlerrors.h"
#include "ui/dbcheckbox.h"
#include "ui/dbedit.h"
#include "ui/dbeditnum.h"

namespace shell {

db::Dataset* AuxPageTools::dataset(db::DataSource* source)
{
    db::Dataset* ds = source ? source->dataSet() : nullptr;
    return ds && ds->active() ? ds : nullptr;
}

db::Field* AuxPageTools::field(db::DataSource* source, const QString& name)
{
    db::Dataset* ds = dataset(source);
    return ds ? ds->findField(name) : nullptr;
}

bool AuxPageTools::writeNow(db::DataSource* source, const QString& name, const std::function<void(db::Field&)>& set)
{
    db::Dataset* ds = dataset(source);
    db::Field* f = ds ? ds->findField(name) : nullptr;
    if (!f)
        return false;
    try {
        if (ds->state() != db::DsState::Edit && ds->state() != db::DsState::Insert)
            ds->edit();
        set(*f);
        ds->post();
    } catch (...) {
        if (ds->state() == db::DsState::Edit)
            ds->cancel();
        ui::ControlErrors::report(std::current_exception());
        return false;
    }
    return true;
}

ui::DbCheckBox* AuxPageTools::check(const QString& objectName, const QString& text, db::DataSource* source,
                                    const QString& fieldName, QWidget* parent)
{
    auto* c = new ui::DbCheckBox(text, parent);
    c->setObjectName(objectName);
    c->setDataSource(source);
    c->setDataField(fieldName);
    return c;
}

DbCodeCombo* AuxPageTools::positions(const QString& objectName, db::DataSource* source, const QString& fieldName,
                                     const QStringList& texts, QWidget* parent)
{
    auto* c = new DbCodeCombo(parent);
    c->setObjectName(objectName);
    c->setPositions(texts);
    c->setDataSource(source);
    c->setDataField(fieldName);
    return c;
}

ui::TDBEditNum* AuxPageTools::number(const QString& objectName, db::DataSource* source, const QString& fieldName,
                                     int decimals, int maxLength, QWidget* parent)
{
    auto* e = new ui::TDBEditNum(parent);
    e->setObjectName(objectName);
    e->setMaxDecim(decimals);
    e->setMaxLen(maxLength);
    e->setDataSource(source);
    e->setDataField(fieldName);
    return e;
}

ui::DbEdit* AuxPageTools::edit(const QString& objectName, db::DataSource* source, const QString& fieldName,
                               QWidget* parent)
{
    auto* e = new ui::DbEdit(parent);
    e->setObjectName(objectName);
    e->setDataSource(source);
    e->setDataField(fieldName);
    return e;
}

bool AuxPageTools::administrator(const SettingsContext& ctx)
{
    return ctx.dm && ctx.dm->Aktual_Id_Uziv == 1;
}

bool AuxPageTools::noMainPassword(const SettingsContext& ctx)
{
    const db::Field* f = field(ctx.FirNast, QStringLiteral("HLHESLO"));
    return !f || f->asString().trimmed().isEmpty();
}

bool AuxPageTools::czech(const SettingsContext& ctx)
{
    return ctx.dm && ctx.dm->isCzech();
}

bool AuxPageTools::singleEntry(const SettingsContext& ctx)
{
    return ctx.dm && ctx.dm->SingleEntryMode && !ctx.dm->DoubleEntryMode;
}

void AuxPageTools::openCodebook(const SettingsContext& ctx, const QString& className, bool editDown, QVariantMap args)
{
    if (!ctx.dialogs)
        return;
    if (editDown)
        args.insert(QStringLiteral("edit"), true);
    FormRegistry::instance().showModal(className, *ctx.dialogs, args);
}

int AuxPageTools::declaredWidth(const SettingsContext& ctx, const QString& table, const QString& fieldName,
                                int fallback)
{
    const db::SchemaCatalog* catalog = ctx.dm ? ctx.dm->Database.catalog() : nullptr;
    const db::TableDef* def = catalog ? catalog->find(table) : nullptr;
    if (def)
        for (const db::FieldDef& f : def->fields)
            if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
                return f.width;
    return fallback;
}

}  // namespace shell
