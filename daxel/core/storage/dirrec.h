#pragma once
// One row of a document list.

#include <QString>

namespace daxel {

struct TDirRec {
    int FileId = 0;
    QString FormCode;
    QString Name;
};

}  // namespace daxel
