#pragma once
// A password or other secret setting. NASTAV holds it only encrypted (AES-256-GCM under
// the installation's key, core::InstallationKey, bound to the item's key), so that the
// table, a backup or an export of the firm does not show it. The key stays in the
// installation: a firm moved to another installation cannot read its secrets, which then
// read as empty and must be entered again (FirmConfigItems::forgetUnreadableSecrets).
// A plain text found stored (written before protection existed) still reads; the firm's
// opening encrypts it (FirmConfigItems::InitNastCfg).

#include "common/cfgitem.h"

namespace data {

class SecretCfgItem : public common::TCfgItem {
public:
    SecretCfgItem(common::TCfgStore& store, const QString& ident, const QString& defaultValue, int maxLength);

    // The plain value, empty when the held form cannot be read here; text() is the held form.
    QString Value() const;
    // Cut to MaxLength when that is above 0, then protected. Throws common::ECfgError when
    // the installation's key can be neither read nor made.
    void setValue(const QString& v);
    int MaxLength() const { return maxLength_; }

    // The held text is protected but not readable with this installation's key (not when
    // the key itself cannot be had).
    bool unreadable() const;
    // The held text is a plain value of the time before protection.
    bool heldPlain() const;
    // For an item that was never stored in the clear: any text not protected the current
    // way is an older coded form, unreadable rather than plain.
    void refusePlain() { plainAccepted_ = false; }

    static QString protect(const QString& ident, const QString& plain);
    // The plain text of a protected form, empty when it does not read under this
    // installation's key; any other text is taken as plain already.
    static QString unprotect(const QString& ident, const QString& stored);
    // A protected form, readable here or not.
    static bool isProtected(const QString& stored);
    static bool readable(const QString& ident, const QString& stored);

protected:
    bool CheckValue(QString& text) override;

private:
    int maxLength_;
    bool plainAccepted_ = true;
};

}  // namespace data
