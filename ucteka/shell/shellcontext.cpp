#include "shellcontext.h"

#include "ucteka/data/dm.h"

namespace shell {

bool ShellContext::rightsMode() const
{
    return dm && dm->cfg.rightsInForce();
}

int ShellContext::userId() const
{
    return dm && dm->AktFirma > 0 ? dm->Aktual_Id_Uziv : 0;
}

bool ShellContext::singleEntry() const
{
    return dm && dm->SingleEntryMode && !dm->DoubleEntryMode;
}

ShellContext& shellContext()
{
    static ShellContext context;
    return context;
}

}  // namespace shell
