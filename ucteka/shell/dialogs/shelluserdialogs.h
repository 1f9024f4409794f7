#pragma once
// The program's dialogs service: the widget kit's dialogs, with the shell's own password
// prompt behind every password question, so all of them look and behave alike.

#include "ui/qtuserdialogs.h"

namespace shell {

class ShellUserDialogs : public ui::QtUserDialogs {
public:
    using ui::QtUserDialogs::QtUserDialogs;

    // maxLength 0 means no limit, as the service promises.
    bool inputPassword(const QString& caption, const QString& prompt, QString& password, int maxLength) override;
};

}  // namespace shell
