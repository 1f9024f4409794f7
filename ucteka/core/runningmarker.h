#pragma once
// The marker by which other processes learn that a program file is running: a lock file
// "RUNNING_FILE_" + the program path ('/' as '-', the last 200 characters), read-locked
// for the whole run. It lives in the user's runtime folder ($XDG_RUNTIME_DIR), or in a
// private folder of the user when there is none, never in the common temporary folder,
// where another account could plant a link under its name; a link in its place is refused.

#include "db/locktable.h"

#include <QString>

#include <memory>

namespace core {

class RunningMarker {
public:
    // The marker's name for a program path.
    static QString fileName(const QString& programPath);
    // Where the markers lie: $XDG_RUNTIME_DIR when it is a folder of this user closed to
    // others, otherwise the user's private folder under the cache folder (made 0700).
    // Empty when neither can be had.
    static QString folder();

    // Opens and read-locks the marker of the program path; false when that failed (the
    // program goes on without it).
    bool take(const QString& programPath);

private:
    std::unique_ptr<db::LockTable> marker_;
};

}  // namespace core
