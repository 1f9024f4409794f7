#pragma once
// The change log of an in-memory dataset as a provider reads it: one entry per changed row.

#include "value.h"

#include <vector>

namespace db {

enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum class UpdateKind { Modify, Insert, Delete };

struct DeltaRecord {
    qint64 rowId = 0;                // the row's bookmark; mergeRow takes it
    UpdateKind kind = UpdateKind::Modify;
    std::vector<Value> oldValues;    // as of the last merge, in field order; nulls for an insert
    std::vector<Value> newValues;    // as now; nulls for a delete

    // Whether the update writes this field: every field of an insert or delete, the
    // changed ones of a modification.
    bool changed(int field) const
    {
        return kind != UpdateKind::Modify || !(oldValues.at(size_t(field)) == newValues.at(size_t(field)));
    }
};

}  // namespace db
