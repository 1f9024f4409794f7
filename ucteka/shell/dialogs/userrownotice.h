#pragma once
// The users table tells the window that shows a user's rights when its current row changed
// (the settings window's "Prístupové práva" page, else the users-and-rights window). The
// notice is queued, like the posted message it stands for, so the window reacts after the
// scroll has finished. Installed for the life of the window; the table's earlier handler
// keeps running first and is given back afterwards.

#include <QObject>
#include <QPointer>

#include <functional>

namespace db {
class Dataset;
}

namespace shell {

class UserRowNotice {
public:
    // Queues a call of the target's slot (no arguments) after every scroll of the table.
    UserRowNotice(db::Dataset& users, QObject* target, const char* slot);
    ~UserRowNotice();
    UserRowNotice(const UserRowNotice&) = delete;
    UserRowNotice& operator=(const UserRowNotice&) = delete;

    // Switched off while a row is inserted (the editor shows, the list moves later).
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // Queues the notice now (the window posts it to itself).
    void post();

private:
    db::Dataset& users_;
    QPointer<QObject> target_;
    const char* slot_;
    bool enabled_ = true;
    std::function<void(db::Dataset&)> previous_;
};

}  // namespace shell
