#pragma once
// The list report the report and PDF benchmarks run: a page header, one data band of four
// columns and a page footer, over generated document rows.

#include "db/memdataset.h"

#include <memory>

namespace benchlist {

extern const char* const kTemplate;

// Rows for the "Doklady" dataset of the template.
std::unique_ptr<db::MemDataset> makeRows(int count);

}  // namespace benchlist
