#pragma once
// The form registry: the one constant table mapping a form code to its caption, year,
// country, kind of taxpayer and form class. The order of the rows is behaviour: the lookup
// by instance takes the first row the instance is-a, the new-document list follows it and
// the year list is built from the last row up.

#include "daxel/core/registry/formclass.h"
#include "daxel/core/registry/formrec.h"

#include <functional>
#include <vector>

namespace daxel {

// Receives the unexpected-situation reports of the lookups ("RecByForm: neznama trida
// formulare"); the shell routes it to its message box. Unset: reports go nowhere.
void setRegistryReporter(std::function<void(const QString&)> reporter);

const std::vector<TFormRec>& FormRegistry();

TFormRec RecByCode(const QString& code);
TFormRec RecByForm(const FormClass* instanceClass);   // the instance's own class
TFormRec RecByClass(const FormClass* formClass);

// The descriptor of a form class by name, for the units that set their factory and for
// bases without a row ("TFormDef", "TfsGenForm", "TfcDpfbn"); null when unknown.
FormClass* FindFormClass(const QString& name);

}  // namespace daxel
