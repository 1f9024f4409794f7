#include "numerictextrule.h"

namespace common {

bool NumericTextRule::accepts(QStringView text) const
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b].unicode() <= 0x20)
        ++b;
    while (e > b && text[e - 1].unicode() <= 0x20)
        --e;
    if (b == e)
        return true;
    if (text[b] == u'-')
        ++b;
    const int limit = integerDigitLimit();
    int before = 0;
    int after = 0;   // the separator and the digits after it
    bool sepSeen = false;
    for (qsizetype i = b; i < e; ++i) {
        const QChar c = text[i];
        if (c == decimalSeparator) {
            if (sepSeen || maxDecim == 0)
                return false;
            sepSeen = true;
            ++after;
        } else if (c >= u'0' && c <= u'9') {
            if (sepSeen)
                ++after;
            else
                ++before;
        } else {
            return false;
        }
        if (after > maxDecim + 1 || before > limit)
            return false;
    }
    return true;
}

}  // namespace common
