#include "dberror.h"

namespace db {

static std::string composeWhat(const QString& message, const QString& file)
{
    if (file.isEmpty())
        return message.toStdString();
    return (message + QStringLiteral(" [") + file + QStringLiteral("]")).toStdString();
}

DbError::DbError(ErrorCode code, const QString& message, const QString& file)
    : std::runtime_error(composeWhat(message, file)), code_(code), message_(message), file_(file)
{
}

void throwDbError(ErrorCode code, const QString& message, const QString& file)
{
    throw DbError(code, message, file);
}

}  // namespace db
