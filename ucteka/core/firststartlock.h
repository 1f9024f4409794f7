#pragma once
// "zamok.tmp" in the program folder marks the first start of a new version, while one
// program upgrades the data folders; other starts are refused meanwhile. The upgrading
// program holds a write lock on the file for as long as it works, so a file left behind by
// a program that died half way no longer locks every user out.

#include "db/locktable.h"

#include <QString>

namespace ui {
class IUserDialogs;
}

namespace core {

class ProgramPaths;

class FirstStartLock {
public:
    static QString fileName() { return QStringLiteral("zamok.tmp"); }

    explicit FirstStartLock(const QString& programFolder);
    ~FirstStartLock();
    FirstStartLock(const FirstStartLock&) = delete;
    FirstStartLock& operator=(const FirstStartLock&) = delete;

    // The upgrading start-up: creates the file and holds it. False when another program
    // holds it already.
    bool acquire();
    // Releases the file and deletes it.
    void release();
    bool held() const { return held_; }

    // True when the file exists and another program holds it.
    static bool heldByOther(const QString& programFolder);

private:
    db::LockTable lock_;
    bool held_ = false;
};

// Called first at start: while another program runs the first start of a new version,
// tells the user so and returns false; the program must then end at once.
bool CheckFirstStartLock(const ProgramPaths& paths, ui::IUserDialogs& dialogs);

}  // namespace core
