#pragma once
// The shipped templates of the code-list outputs: one plain list per code list, made by the
// report engine's list generator from the columns below, in Slovak or Czech. The templates in
// the repository are this generator's output; a test keeps them equal.

#include "ucteka/outputs/codelistcatalog.h"

#include "platform/report/reportmodel.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace outputs {

class CodeListTemplates {
public:
    // The master dataset the code-list window binds its print dataset to.
    static constexpr const char* MasterDataset = "frxDBMaster";

    struct Template {
        QString fileName;        // "CS06_001.fr3"
        report::Report report;
    };

    // Every shipped template of the code lists, in member order; the users list has two.
    static std::vector<Template> build(bool czech);
    // The template files as they are stored.
    static QByteArray fileContents(const Template& t);

    // The fields a template's rows read, to check them against the tables.
    static std::vector<QString> fields(const Template& t);
};

}  // namespace outputs
