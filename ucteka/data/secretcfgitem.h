#pragma once
// A password or other secret setting. NASTAV holds it only in a protected form, so that a
// look at the table, a backup or an export does not show it; a plain text found stored
// there (written before protection existed) still reads and is protected at its next write.
// The firm's items must read back on every computer that opens the firm's folder, so the
// key cannot be per-installation: it is the program's own key bound to the item's key.

#include "common/cfgitem.h"

namespace data {

class SecretCfgItem : public common::TCfgItem {
public:
    SecretCfgItem(common::TCfgStore& store, const QString& ident, const QString& defaultValue, int maxLength);

    // The plain value; the held text() is the protected form.
    QString Value() const;
    // Cut to MaxLength when that is above 0, then protected.
    void setValue(const QString& v);
    int MaxLength() const { return maxLength_; }

    static QString protect(const QString& ident, const QString& plain);
    // The plain text of a protected form; any other text is taken as plain already.
    static QString unprotect(const QString& ident, const QString& stored);
    static bool isProtected(const QString& stored);

protected:
    bool CheckValue(QString& text) override;

private:
    int maxLength_;
};

}  // namespace data
