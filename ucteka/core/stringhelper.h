#pragma once
// Splitting and joining of separated texts, shared by the file converters and the
// statement importers.

#include "db/value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace core {

class TStringHelper {
public:
    using TTransform = std::function<QString(const QString&)>;

    // The values between separators (a separator may be longer than one character); an
    // empty text gives none, a text ending with the separator ends with an empty value.
    static QStringList Split(const QString& text, const QString& separator);
    // As Split, but a value enclosed in the quote character may hold separators, and a
    // doubled quote inside it stands for one (CsvCodec::values). A null quote means none.
    static std::vector<db::Value> SplitQuoted(const QString& text, const QString& separator, QChar quote);
    static QString Join(const QStringList& values, const QString& separator, const TTransform& transform = {});
};

}  // namespace core
