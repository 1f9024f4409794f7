#pragma once
// The texts the application's exception handler shows: the table engine's English
// messages become the user's language before the error box shows them.

#include <QString>

namespace shell {

struct ExceptionFacts {
    QString message;
    bool engineError = false;    // raised by the table engine
    int lastEngineCode = 0;      // its last error code (10259: changed by another user since read)
    bool mailError = false;      // raised by the mail sender
};

QString TranslateExceptionMessage(const ExceptionFacts& facts);

}  // namespace shell
