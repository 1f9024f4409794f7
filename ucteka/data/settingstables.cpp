#include "ucteka/data/settingstables.h"

#include "ucteka/data/codedtexts.h"

#include "db/query.h"
#include "ucteka/core/programpaths.h"

#include <QFileInfo>

namespace data {

namespace {

const QString kIdUziv = QStringLiteral("ID_UZIV");

// Runs the handler after the one the event already has.
void chain(db::DatasetEvent& event, db::DatasetEvent handler)
{
    event = [previous = std::move(event), handler = std::move(handler)](db::Dataset& ds) {
        if (previous)
            previous(ds);
        handler(ds);
    };
}

}  // namespace

SettingsTables::SettingsTables(db::Database& database, ui::IUserDialogs& dialogs, Tables tables, int& newIdUziv,
                               Context context)
    : FirNast(tables.FirNast),
      NastUziv(tables.NastUziv),
      NastPrg(tables.NastPrg),
      HBcfg(tables.HBcfg),
      database_(database),
      dialogs_(dialogs),
      New_Id_Uziv(newIdUziv),
      context_(std::move(context))
{
    NastUziv.setIndexName(kIdUziv);

    chain(FirNast.events.afterOpen, [this](db::Dataset& ds) {
        CodedTexts::ApplyFirNast(ds);
        for (const char* name : {"SADZBADPH1", "SADZBADPH2"})
            if (db::Field* f = ds.findField(QLatin1String(name)))
                f->onChange = [this](db::Field&) {
                    if (context_.fiscalRatesChanged)
                        context_.fiscalRatesChanged();
                };
    });
    chain(NastUziv.events.afterOpen, [](db::Dataset& ds) { CodedTexts::Apply(ds, CodedTexts::NastUzivColumns()); });
    chain(HBcfg.events.afterOpen, [](db::Dataset& ds) { CodedTexts::Apply(ds, CodedTexts::HBcfgColumns()); });

    chain(NastUziv.events.beforeInsert, [this](db::Dataset& ds) { NastUzivBeforeInsert(ds); });
    chain(NastUziv.events.onNewRecord, [this](db::Dataset& ds) { NastUzivNewRecord(ds); });
    chain(NastUziv.events.beforePost, [this](db::Dataset& ds) { NastUzivBeforePost(ds); });
    chain(NastUziv.events.afterPost, [this](db::Dataset& ds) { NastUzivAfterPost(ds); });
    chain(NastUziv.events.beforeDelete, [this](db::Dataset& ds) { NastUzivBeforeDelete(ds); });
    chain(NastUziv.events.afterDelete, [this](db::Dataset& ds) { NastUzivAfterDelete(ds); });
    chain(NastUziv.events.beforeCancel, [this](db::Dataset& ds) { NastUzivBeforeCancel(ds); });
    chain(NastUziv.events.afterScroll, [this](db::Dataset& ds) { NastUzivAfterScroll(ds); });

    // Other processes read the program settings at once.
    chain(NastPrg.events.afterPost, [this](db::Dataset&) { NastPrg.flush(); });
}

TypOrg SettingsTables::DajTypOrg() const
{
    if (FirNast.fieldByName(QStringLiteral("ROZPOCT")).asBoolean())
        return tRozpoct;
    if (FirNast.fieldByName(QStringLiteral("NEZISKORG")).asBoolean())
        return tNezisk;
    return tPodnik;
}

int SettingsTables::nextUserId()
{
    // A cursor of its own: the users table is in the middle of an edit here.
    db::Table t(&database_, NastUziv.tableName());
    t.setReadOnly(true);
    t.setIndexName(kIdUziv);
    t.open();
    t.last();
    return t.eof() && t.bof() ? 1 : int(t.fieldByName(kIdUziv).asInteger()) + 1;
}

void SettingsTables::NastUzivBeforeInsert(db::Dataset& ds)
{
    ds.last();
    New_Id_Uziv = ds.isEmpty() ? 1 : int(ds.fieldByName(kIdUziv).asInteger()) + 1;
}

void SettingsTables::NastUzivNewRecord(db::Dataset& ds)
{
    ds.fieldByName(kIdUziv).setAsInteger(New_Id_Uziv);
    ds.fieldByName(QStringLiteral("PREU_DPHFP")).setAsInteger(2);
    ds.fieldByName(QStringLiteral("PREU_DPHZV")).setAsInteger(2);
    ds.fieldByName(QStringLiteral("MAXMAIL")).setAsInteger(20);
    ds.fieldByName(QStringLiteral("ULOZ_FORM")).setAsBoolean(true);
}

void SettingsTables::NastUzivBeforePost(db::Dataset& ds)
{
    if (!validacia())
        return;
    db::Field& id = ds.fieldByName(kIdUziv);
    if (id.isNull())
        // The id computed at insert is right only for a record being inserted.
        id.setAsInteger(ds.state() == db::DsState::Insert && New_Id_Uziv > 0 ? New_Id_Uziv : nextUserId());
}

void SettingsTables::NastUzivAfterPost(db::Dataset& ds)
{
    if (!validacia())
        return;
    NastUziv.flush();
    db::Table* firPrPr = context_.FirPrPr;
    if (!firPrPr || !firPrPr->active())
        return;
    // The options belong to the user just saved, whichever id the table gave him.
    const int userId = int(ds.fieldByName(kIdUziv).asInteger());
    if (!firPrPr->locate(kIdUziv, userId)) {
        addFirPrPr(userId);
        if (context_.doubleEntry && context_.doubleEntry() && context_.createPostingTemplates)
            context_.createPostingTemplates(userId);
    }
    firPrPrToSignedInUser();
}

void SettingsTables::addFirPrPr(int userId)
{
    db::Table& target = *context_.FirPrPr;
    const QString folder =
        context_.templateFolder ? context_.templateFolder() : core::DataFolderPath(core::ProgramPaths::Data00);
    db::Database tpl(&database_.session());
    tpl.setFolder(folder);
    tpl.open();
    const bool haveTemplate = QFileInfo::exists(tpl.tablePath(QStringLiteral("Firprpr.DBF")));
    db::Query q(&tpl, QStringLiteral("SELECT * FROM FirPrPr WHERE ID_UZIV = 1"));
    if (haveTemplate)
        q.open();
    target.append();
    try {
        if (q.active() && !q.isEmpty()) {
            for (int i = 0; i < q.fieldCount(); ++i) {
                const db::Field& from = q.field(i);
                const QString name = from.fieldName();
                if (name.compare(kIdUziv, Qt::CaseInsensitive) == 0 || name.compare(QStringLiteral("IDENTIF"), Qt::CaseInsensitive) == 0)
                    continue;
                if (db::Field* to = target.findField(name))
                    to->setValue(from.value());
            }
        }
        target.fieldByName(kIdUziv).setAsInteger(userId);
        target.fieldByName(QStringLiteral("IDENTIF")).setAsInteger(userId);
        target.post();
    } catch (...) {
        target.cancel();
        throw;
    }
}

void SettingsTables::firPrPrToSignedInUser()
{
    if (context_.FirPrPr && context_.FirPrPr->active())
        context_.FirPrPr->locate(kIdUziv, signedInUser());
}

void SettingsTables::NastUzivBeforeDelete(db::Dataset& ds)
{
    deletedUser_ = int(ds.fieldByName(kIdUziv).asInteger());
    if (deletedUser_ == signedInUser() && context_.setSignedInUser)
        context_.setSignedInUser(1);
    db::Table* firPrPr = context_.FirPrPr;
    firPrPrOnDeleted_ = firPrPr && firPrPr->active() && firPrPr->locate(kIdUziv, deletedUser_);
}

void SettingsTables::NastUzivAfterDelete(db::Dataset&)
{
    NastUziv.flush();
    if (context_.doubleEntry && context_.doubleEntry() && context_.deletePostingTemplates)
        context_.deletePostingTemplates(deletedUser_);
    db::Table* firPrPr = context_.FirPrPr;
    // Only the deleted user's own record goes; without one nobody else's is touched.
    if (firPrPrOnDeleted_ && firPrPr->active() && firPrPr->fieldByName(kIdUziv).asInteger() == deletedUser_)
        firPrPr->remove();
    firPrPrOnDeleted_ = false;
    firPrPrToSignedInUser();
}

void SettingsTables::NastUzivBeforeCancel(db::Dataset&)
{
    if (context_.settingsRightsChanged && context_.settingsRightsChanged()) {
        if (dialogs_.MessageDlgEx(QStringLiteral("Uložiť zmenu nastavenia prístupových práv ?"), ui::MsgDlgType::Confirmation,
                                  {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}) == ui::ModalResult::Yes
            && context_.saveSettingsRights)
            context_.saveSettingsRights();
    }
    if (context_.showUserRights)
        context_.showUserRights();
}

void SettingsTables::NastUzivAfterScroll(db::Dataset&)
{
    if (context_.showUserRights)
        context_.showUserRights();
}

}  // namespace data
