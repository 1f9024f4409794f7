#pragma once
// Changing a password held by the caller: the old one first (when one is set), then the new
// one twice. The questions go through `ask` (the password dialog in the program, a script in
// tests); a wrong old password or a differing repetition is an error, the caller's value
// stays as it was.

#include <QString>

#include <functional>

namespace ui {
class IUserDialogs;
}

namespace shell {

class NewPasswordFlow {
public:
    // Shows the prompt, returns false when cancelled; `typed` gets the text on OK.
    using Ask = std::function<bool(const QString& prompt, QString& typed)>;

    static constexpr const char* WrongPasswordText = "Nesprávne heslo !";

    // True when `password` took the new value (possibly empty: the password is removed).
    static bool run(QString& password, const Ask& ask, ui::IUserDialogs& dialogs);
};

}  // namespace shell
