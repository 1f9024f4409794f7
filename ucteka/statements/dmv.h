#pragma once
// The data module of financial statements. For now it holds what every agenda's outputs use
// of it: ten in-memory print datasets, each with its data source, which a print preparation
// defines and fills and the end of a report run clears again. Created once at start-up and
// kept for the whole run.

#include "ucteka/statements/mclientdataset.h"

#include "db/datasource.h"

namespace statements {

class TDMV {
public:
    TDMV();
    TDMV(const TDMV&) = delete;
    TDMV& operator=(const TDMV&) = delete;

    static constexpr int PrintDatasetCount = 10;

    TMClientDataSet cdsTisk1, cdsTisk2, cdsTisk3, cdsTisk4, cdsTisk5, cdsTisk6, cdsTisk7, cdsTisk8, cdsTisk9,
        cdsTisk10;
    db::DataSource dsTisk1, dsTisk2, dsTisk3, dsTisk4, dsTisk5, dsTisk6, dsTisk7, dsTisk8, dsTisk9, dsTisk10;

    // cdsTisk<n> and dsTisk<n>, n from 1 to 10.
    TMClientDataSet& cdsTisk(int n);
    db::DataSource& dsTisk(int n);
};

}  // namespace statements
