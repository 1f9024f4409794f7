#pragma once
// The firm's settings tables that keep their settings in columns: FIRNAST.DBF (the firm),
// NastUziv.DBF (one record per user), NastPrg.dbf (program settings of the firm) and
// HBcfg.DBF (bank link). Their coded columns show texts; the users table keeps each user's
// per-user firm options (Firprpr.DBF) in step with its records. The main data module owns the
// tables and one of these, which adds the rules to the tables' events (after any handlers
// they already have, so the order of wiring does not matter).

#include "ucteka/data/typorg.h"

#include "db/database.h"
#include "db/table.h"
#include "ui/iuserdialogs.h"

#include <QString>

#include <functional>

namespace data {

class SettingsTables {
public:
    // What the rest of the program knows. Unset ones read false, 0 or do nothing.
    struct Context {
        std::function<bool()> validacia;            // the data modules' rules flag
        std::function<int()> signedInUser;          // Aktual_Id_Uziv
        std::function<void(int)> setSignedInUser;
        std::function<bool()> doubleEntry;          // DoubleEntryMode
        db::Table* FirPrPr = nullptr;               // the open Firprpr.DBF of the main data module
        std::function<QString()> templateFolder;    // DATA00\ ; the resolver's when unset
        std::function<void(int userId)> createPostingTemplates;   // standard structure for a new user
        std::function<void(int userId)> deletePostingTemplates;   // templates whose USERID is the user
        std::function<void()> fiscalRatesChanged;   // the fiscal module must initialise again
        // The settings window is open and its rights of the user were changed.
        std::function<bool()> settingsRightsChanged;
        std::function<void()> saveSettingsRights;
        // Tells the settings window, else the users window, to show the current user's rights.
        std::function<void()> showUserRights;
    };

    // The main data module's tables; they live as long as this object.
    struct Tables {
        db::Table& FirNast;    // FIRNAST.DBF, one record
        db::Table& NastUziv;   // NastUziv.DBF; its index is set to ID_UZIV here
        db::Table& NastPrg;    // NastPrg.dbf, one record
        db::Table& HBcfg;      // HBcfg.DBF, one record
    };

    // New_Id_Uziv: the id a user inserted now gets (the last user's id + 1), kept by the caller.
    SettingsTables(db::Database& database, ui::IUserDialogs& dialogs, Tables tables, int& New_Id_Uziv,
                   Context context);
    SettingsTables(const SettingsTables&) = delete;
    SettingsTables& operator=(const SettingsTables&) = delete;

    db::Table& FirNast;
    db::Table& NastUziv;
    db::Table& NastPrg;
    db::Table& HBcfg;

    TypOrg DajTypOrg() const;

private:
    void NastUzivBeforeInsert(db::Dataset& ds);
    void NastUzivNewRecord(db::Dataset& ds);
    void NastUzivBeforePost(db::Dataset& ds);
    void NastUzivAfterPost(db::Dataset& ds);
    void NastUzivBeforeDelete(db::Dataset& ds);
    void NastUzivAfterDelete(db::Dataset& ds);
    void NastUzivBeforeCancel(db::Dataset& ds);
    void NastUzivAfterScroll(db::Dataset& ds);

    bool validacia() const { return context_.validacia && context_.validacia(); }
    int signedInUser() const { return context_.signedInUser ? context_.signedInUser() : 0; }
    int nextUserId();
    void addFirPrPr(int userId);
    void firPrPrToSignedInUser();

    db::Database& database_;
    ui::IUserDialogs& dialogs_;
    int& New_Id_Uziv;
    Context context_;
    int deletedUser_ = 0;       // between before and after delete
    bool firPrPrOnDeleted_ = false;
};

}  // namespace data
