#pragma once
// The field definitions of an output's detail dataset.

#include "ucteka/core/vystupdsfielddefs.h"

namespace core {

class TVystupDetailDSFieldDefs : public TVystupDSFieldDefs {
};

}  // namespace core
