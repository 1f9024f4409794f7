#pragma once
// Errors of the table engine. Codes are those the program's handlers react to
// (the old engine's numbers where the program tests them), messages are Slovak.

#include <QString>
#include <stdexcept>

namespace db {

enum class ErrorCode : int {
    None = 0,
    TooManyLocks = 9485,      // lock limit of one transaction reached
    KeyViolation = 9729,
    MissingIndex = 9997,
    TableNotFound = 10024,
    RecordLocked = 10241,
    TableBusy = 10243,        // table locked by another program
    // Codes of this engine (no equivalent in the old one)
    Io = 20001,
    DamagedFile = 20002,
    FieldOverflow = 20003,
    FieldNotFound = 20004,
    InvalidOperation = 20005,
    BadExpression = 20006,
    BadCatalogue = 20007,
    RecordChanged = 20008,    // the record a change was made against changed meanwhile
};

class DbError : public std::runtime_error {
public:
    DbError(ErrorCode code, const QString& message, const QString& file = {});
    ErrorCode code() const { return code_; }
    int codeNumber() const { return static_cast<int>(code_); }
    const QString& message() const { return message_; }
    const QString& fileName() const { return file_; }

private:
    ErrorCode code_;
    QString message_;
    QString file_;
};

// The silent abort: a rule handler throws it to cancel post, insert, delete or scroll
// without a message; the application's catch site ignores it.
struct Abort {};

[[noreturn]] void throwDbError(ErrorCode code, const QString& message, const QString& file = {});

}  // namespace db
