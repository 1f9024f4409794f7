#pragma once
// May the logged-in user perform this operation? Right codes ("FV_Edit", "SP_Z_SV") are
// looked up in the user's rows of PravUziv; the agenda access entries let named codes pass
// as exceptions while another agenda's operation runs.
//
// The main data module is not part of this library: it hands in the rights table (filtered
// to one user), the logged-in user id, the rights-in-force and suspension flags, the editor
// opening mode and the current warehouse. The access entries live here rather than in the
// main window, which only needs them while it exists, as does this object.

#include "ucteka/core/agpristup.h"
#include "ucteka/core/typagendy.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace db { class Dataset; }
namespace ui { class IUserDialogs; }

class UserRights {
public:
    explicit UserRights(ui::IUserDialogs& dialogs);

    // --- Context from the main data module --------------------------------------
    void setRightsTable(db::Dataset* pravUziv) { pravUziv_ = pravUziv; }   // PravUziv filtered to one user
    db::Dataset* rightsTable() const { return pravUziv_; }
    void setAktualIdUziv(int id) { aktualIdUziv_ = id; }
    int aktualIdUziv() const { return aktualIdUziv_; }
    void setRightsInForce(bool on) { inForce_ = on; }   // cfgPravo and developer mode
    bool rightsInForce() const { return inForce_; }
    void setRightsSuspended(bool on) { suspended_ = on; }
    bool rightsSuspended() const { return suspended_; }
    void setEditorOpeningMode(int mode) { openingMode_ = mode; }
    int editorOpeningMode() const { return openingMode_; }
    void setCurrentWarehouse(std::function<int()> skladyCislo) { warehouse_ = std::move(skladyCislo); }

    static constexpr const char* kNotAllowed = "Na túto operáciu nie ste oprávnený!";

    // --- Checks -----------------------------------------------------------------
    bool HasRights(const QStringList& codes, bool message);
    bool HasAgendaRight(TTypAgendy agenda, const QString& operation);
    bool HasAgendaRightsEx(TTypAgendy agenda, const QStringList& codes, bool message);
    int RightValue(const QString& code);
    int RightLevel(const QString& code);
    static QString AgendaCode(TTypAgendy agenda);

    // --- Access entries and exceptions ------------------------------------------
    bool SetAgendaAccess(TTypAgendy agenda, bool open);
    void GrantAgendaEditException(TTypAgendy agenda);
    void SetAgendaExceptions(TTypAgendy agenda, const QStringList& codes);
    void ClearAgendaExceptions(const std::vector<TTypAgendy>& agendas);
    const TAgPristup* agendaEntry(const QString& code) const;   // AgPristupSL look-up

    QString StockRightsFilter(TTypAgendy agenda);

    // Colours are the window's business; this says which one and whether to lock the fields.
    enum class AddressFieldLook { Window, ButtonFace };
    bool CheckAddressEditRight(AddressFieldLook& look, bool& readOnly);

    // 0xRRGGBB of the values a user may not see.
    void UpdateDeniedColor(int screenBitsPerPixel);
    quint32 deniedColor() const { return deniedColor_; }

private:
    bool bypass() const { return aktualIdUziv_ == 1 || suspended_; }
    bool hasRow(const QString& code, int* value);
    void showNotAllowed();

    ui::IUserDialogs& dialogs_;
    db::Dataset* pravUziv_ = nullptr;
    int aktualIdUziv_ = 0;
    bool inForce_ = false;
    bool suspended_ = false;
    int openingMode_ = 0;
    std::function<int()> warehouse_;
    std::map<QString, TAgPristup> agPristupSL_;   // upper-case code -> entry
    quint32 deniedColor_ = 0x808080;
};
