#pragma once
// The login finds the user by the password alone (FirmOpening), so no two users of a firm
// may share one: the second would always be logged in as the first.

#include <QString>

namespace data {

class PasswordOwners {
public:
    static constexpr const char* TakenMessage = "Toto heslo už používa iný užívateľ. Zadajte iné heslo.";

    // True when plain is the password of someone other than user userId in the firm's
    // folder: the firm's main password (stored as mainStored; the administrator's, user 1)
    // or another user's row of NastUziv. An empty password is nobody's.
    static bool takenByAnother(const QString& firmFolder, const QString& mainStored, int userId, const QString& plain);
};

}  // namespace data
