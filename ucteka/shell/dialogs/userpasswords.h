#pragma once
// Changing the firm's main password and a user's password, as the users-and-rights window
// and the "Prístupové práva" settings page do it. Passwords never pass through here in a
// stored form of our making: the firm's HLHESLO field codes its text itself, a user's HESLO
// is written in the data module's stored form (data::PasswordCodec), and nothing typed is
// kept after the call.

#include <QString>

namespace data {
class TDM;
class FirmOpening;
}
namespace ui {
class IUserDialogs;
}

namespace shell {

class UserPasswords {
public:
    static constexpr const char* WrongPassword = "Zle zadané heslo!";

    UserPasswords(data::TDM& dm, ui::IUserDialogs& dialogs, const data::FirmOpening* opening);

    // How the main password reaches the administrator's row.
    enum class AdminRowSave {
        // Moving back to the row the list stood on posts the administrator's row; standing on
        // it already leaves both records to the tables' save on close (the settings window).
        MoveBack,
        // Both records are posted now and the list stands on the logged-in user's row.
        PostBoth,
    };

    // "&Hlavné heslo". True when the password was changed.
    bool changeMainPassword(AdminRowSave mode);
    // "Zmeniť &heslo" for the users table's current row; oldMaxLength is the length the
    // prompt for the old password takes (12 on the settings page, 10 in the rights window).
    bool changeUserPassword(int oldMaxLength);

    // The firm's main password is set / the typed text is it (exactly, not by the ten-character rule).
    bool hasMainPassword() const;
    bool isMainPassword(const QString& typed) const;
    bool isServiceAccessCode(const QString& typed) const;

    // A user row's stored password and its check.
    static bool rowHasPassword(const QString& stored);
    static bool rowPasswordMatches(const QString& stored, const QString& typed);
    // The stored form of a new user password.
    static QString storedForm(const QString& plain);
    // False (reported) when the password is another user's than userId's: the login finds
    // the user by the password.
    bool passwordFree(const QString& password, int userId);

private:
    // "Zadajte nové heslo:" and "Potvrďte heslo:"; false on Storno, unequal texts or a
    // password of another user than userId (reported).
    bool askNewPassword(QString& password, const QString& caption, int userId);
    bool ask(const QString& caption, const QString& prompt, int maxLength, QString& typed);

    data::TDM& dm_;
    ui::IUserDialogs& dialogs_;
    const data::FirmOpening* opening_;
};

}  // namespace shell
