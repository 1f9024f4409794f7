#pragma once
// The work tables of one report run in the firm folder: "_T<hex>.tmp" reserved with O_EXCL,
// the main table "_T<hex>.dbf" and its siblings "_D" ... "_H". Linux, unlike the system the
// firm folders come from, lets a file another run has open be deleted; so a run holds its
// reserved file open while it lives, and the sweep of leftovers skips the files of every run
// whose reservation is still held (in this program or another).

#include <QString>

#include <functional>
#include <memory>

namespace db {
class LockFile;
}

namespace outputs {

class RunWorkFiles {
public:
    RunWorkFiles() = default;
    ~RunWorkFiles();
    RunWorkFiles(const RunWorkFiles&) = delete;
    RunWorkFiles& operator=(const RunWorkFiles&) = delete;

    // Reserves a new run name in the folder (a previous one is removed first). Throws
    // db::DbError when the folder takes no new file.
    void reserve(const QString& firmFolder);
    bool isReserved() const { return !runName_.isEmpty(); }
    const QString& folder() const { return folder_; }
    // "_T1A2B" without extension; empty when none is reserved.
    const QString& runName() const { return runName_; }
    // The main table's bare file name in double quotes, ready for SQL: "\"_T1A2B.dbf\"".
    QString MenoDbf() const;
    // The path of a sibling: letter 'T' ... 'H' and an extension such as ".dbf".
    QString pathOf(QChar letter, const QString& extension) const;

    // Deletes the run's files (main table, reservation, siblings D-H with their indexes);
    // a file another opener still holds stays. Releases the reservation.
    void remove();

    // Deletes every "_D*", "_E*", "_T*" file of the folder but the HTML output named, unless
    // a run still holds it. lockFirm takes the firm's write lock (false: no sweep at all),
    // unlockFirm gives it back. Returns the files deleted.
    static int sweep(const QString& firmFolder, const QString& keepHtml, const std::function<bool()>& lockFirm,
                     const std::function<void()>& unlockFirm);

private:
    QString folder_;
    QString runName_;
    std::shared_ptr<db::LockFile> hold_;
};

}  // namespace outputs
