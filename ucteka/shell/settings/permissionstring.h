#pragma once
// The older per-agenda access scheme of a user (NastUziv.POVOLENIA): 4-character entries
// without separators, the agenda number right-aligned in three characters followed by the
// level digit (1 read only, 2 full access). The firm module's login checks search the text
// for "%3d" (read) and "%3d2" (write), so an entry is never stored with level 0 and an
// agenda has at most one entry.

#include <QList>
#include <QString>

namespace shell {

class PermissionString {
public:
    struct Entry {
        int agenda = 0;
        int level = 0;
    };

    PermissionString() = default;
    explicit PermissionString(const QString& text) : text_(text) {}

    const QString& text() const { return text_; }
    // The whole entries, in stored order (a text of 3 characters or less has none).
    QList<Entry> entries() const;
    // Position (0-based, a multiple of 4) of the agenda's entry, -1 when it has none.
    int find(int agenda) const;
    bool has(int agenda) const { return find(agenda) >= 0; }
    int level(int agenda) const;

    // Appends an entry; false (nothing changed) when the agenda has one already or the
    // level is 0, which the scheme never stores.
    bool add(int agenda, int level);
    // Removes the agenda's entry; false when it had none.
    bool remove(int agenda);
    // The entry removed and appended again with the new level (level 0 only removes it).
    void change(int agenda, int level);

    static QString entryCode(int agenda) { return QStringLiteral("%1").arg(agenda, 3); }

private:
    QString text_;
};

}  // namespace shell
