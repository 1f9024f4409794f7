#pragma once
// Converts the passwords of a firm kept in older forms (plain, scrambled, salted SHA-256)
// into digests (PasswordCodec), all of them at once and in one transaction: the main
// password (FIRNAST HLHESLO, after which KH91 says it is coded), every user's (NastUziv
// HESLO) and every per-user record's (Firprpr P_HESLO). The firm's opening runs it before
// the first check of a password, since a check accepts digests only.

#include <QString>

namespace data {

class FirmPasswordUpgrade {
public:
    // Nothing is written when there is nothing to convert. Throws db::DbError (nothing
    // converted) when a table that needs it cannot be written.
    static void run(const QString& firmFolder);
};

}  // namespace data
