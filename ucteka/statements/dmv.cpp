#include "ucteka/statements/dmv.h"

#include <QString>

#include <stdexcept>

namespace statements {

TDMV::TDMV()
{
    for (int n = 1; n <= PrintDatasetCount; ++n) {
        cdsTisk(n).name = QStringLiteral("cdsTisk%1").arg(n);
        dsTisk(n).setDataSet(&cdsTisk(n));
    }
}

TMClientDataSet& TDMV::cdsTisk(int n)
{
    TMClientDataSet* all[] = {&cdsTisk1, &cdsTisk2, &cdsTisk3, &cdsTisk4, &cdsTisk5,
                              &cdsTisk6, &cdsTisk7, &cdsTisk8, &cdsTisk9, &cdsTisk10};
    if (n < 1 || n > PrintDatasetCount)
        throw std::out_of_range("cdsTisk");
    return *all[n - 1];
}

db::DataSource& TDMV::dsTisk(int n)
{
    db::DataSource* all[] = {&dsTisk1, &dsTisk2, &dsTisk3, &dsTisk4, &dsTisk5,
                             &dsTisk6, &dsTisk7, &dsTisk8, &dsTisk9, &dsTisk10};
    if (n < 1 || n > PrintDatasetCount)
        throw std::out_of_range("dsTisk");
    return *all[n - 1];
}

}  // namespace statements
