#pragma once
// The labels the user gave to the user-defined fields of the agendas' datasets (USERFLD in
// the firm folder: DS the dataset kind, FLD the field name, LABEL the label shown).

#include "ucteka/core/customqrydataset.h"

#include <QString>

#include <vector>

namespace data {

class TUserFld : public core::TCustomQryDataSet {
public:
    struct TUserFieldListItem {
        int DS = 0;
        QString FLD;
        QString DisplayLabel;
    };
    using TUserFieldList = std::vector<TUserFieldListItem>;

    TUserFld(core::TComponentOwner* owner, db::Database* database, const QString& tableName = QStringLiteral("USERFLD"));

    // Opens the labels of one dataset kind.
    void FilterByDS(int ds);

    // The labels of one kind, read once per run on the cache's connection and kept: the
    // agenda windows ask for them every time they build a grid.
    static const TUserFieldList& FilterByDSCache(int ds);
    // The main data module's connection, which the cache reads through.
    static void setCacheDatabase(db::Database* database);

private:
    void DefineDataSet();
};

}  // namespace data
