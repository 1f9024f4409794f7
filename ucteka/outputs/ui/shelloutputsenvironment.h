#pragma once
// The outputs windows' environment and services from the running program: the shell
// context's data module, paths, rights and dialogs.

#include "ucteka/outputs/outputsenvironment.h"
#include "ucteka/outputs/ui/vystupyform.h"

namespace outputs {

OutputsEnvironment shellOutputsEnvironment();
TVystupyForm::Services shellOutputsServices();

}  // namespace outputs
