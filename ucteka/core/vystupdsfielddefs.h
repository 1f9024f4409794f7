#pragma once
// The fields of an output's dataset (and of its detail datasets), listed once by a
// descendant in DefineFields and created on a dataset on demand.

#include "ucteka/core/datasetfield.h"

#include <QString>
#include <memory>
#include <vector>

namespace db {
class Dataset;
}

namespace core {

struct TCustomFieldDef {
    TFieldClass ClassType = TFieldClass::String;
    QString DisplayFormat;
    QString Name;
    qint32 size = 0;   // width of a string, precision of a floating field
};

class TVystupDSFieldDefs {
public:
    TVystupDSFieldDefs() = default;
    virtual ~TVystupDSFieldDefs() = default;
    TVystupDSFieldDefs(const TVystupDSFieldDefs&) = delete;
    TVystupDSFieldDefs& operator=(const TVystupDSFieldDefs&) = delete;

    void Add(const TCustomFieldDef& def) { defs_.push_back(def); }
    static TCustomFieldDef NewCustomFieldDef(TFieldClass fieldClass, const QString& name, int size,
                                             const QString& displayFormat = {});
    // Creates the defined fields on the dataset (closed, when in memory), in order.
    void FillDs(db::Dataset& dataSet);
    // Detail definitions are owned here and freed with this object.
    TVystupDSFieldDefs& AddDetail(std::unique_ptr<TVystupDSFieldDefs> detail);
    TVystupDSFieldDefs& DetailDefs(int index);
    int DetailCount();
    const std::vector<TCustomFieldDef>& Defs();

protected:
    // Each output's class adds its fields (and details) here. Called once, on first use,
    // because a constructor cannot reach a descendant's override.
    virtual void DefineFields() {}

private:
    void ensureDefined();

    bool defined_ = false;
    std::vector<TCustomFieldDef> defs_;
    std::vector<std::unique_ptr<TVystupDSFieldDefs>> details_;
};

}  // namespace core
