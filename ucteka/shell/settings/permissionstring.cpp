#include "permissionstring.h"

namespace shell {

QList<PermissionString::Entry> PermissionString::entries() const
{
    QList<Entry> out;
    if (text_.size() <= 3)
        return out;
    for (int i = 0; i + 4 <= text_.size(); i += 4) {
        bool okCode = false;
        const int agenda = text_.mid(i, 3).trimmed().toInt(&okCode);
        const int lvl = text_.mid(i + 3, 1).toInt();
        if (okCode)
            out.append({agenda, lvl});
    }
    return out;
}

int PermissionString::find(int agenda) const
{
    const QString code = entryCode(agenda);
    for (int i = 0; i + 3 <= text_.size(); i += 4)
        if (text_.mid(i, 3) == code)
            return i;
    return -1;
}

int PermissionString::level(int agenda) const
{
    const int at = find(agenda);
    return at >= 0 && at + 3 < text_.size() ? text_.mid(at + 3, 1).toInt() : 0;
}

bool PermissionString::add(int agenda, int lvl)
{
    if (lvl <= 0 || has(agenda))
        return false;
    // A damaged tail (not a whole entry) would shift every later entry out of step.
    text_.truncate(text_.size() - text_.size() % 4);
    text_ += entryCode(agenda) + QString::number(lvl);
    return true;
}

bool PermissionString::remove(int agenda)
{
    const int at = find(agenda);
    if (at < 0)
        return false;
    text_.remove(at, 4);
    return true;
}

void PermissionString::change(int agenda, int lvl)
{
    remove(agenda);
    add(agenda, lvl);
}

}  // namespace shell
