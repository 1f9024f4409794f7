#pragma once
// Unpacked files wait in a hidden folder inside the target folder until the whole archive
// has been read and checked; then they replace the target's files all together, and a
// failure on the way puts back every file already replaced. A file name matches an existing
// file without regard to case, as the table engine opens them. Nothing is written through
// a symbolic link: a link where a file or folder of the archive goes stops the unpacking.

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace core {

class UnpackStaging {
public:
    enum Problem { None, Link, NotAFile };
    struct Check {
        Problem problem = None;
        QString path;   // the offending path, relative to the target folder
    };

    ~UnpackStaging();

    bool begin(const QString& targetFolder);
    const QString& target() const { return target_; }

    // Where the data of an entry go (name relative to the target folder, "/" between
    // folders). A later entry of the same name replaces the earlier one.
    QString add(const QString& name);
    // The file the entry would replace; empty when there is none.
    QString existing(const QString& name) const;
    Check checkPlace(const QString& name) const;
    // Every entry's place, and entries that need a file where another needs a folder.
    Check checkAll() const;
    // False when a file could not be put in place; the target folder is then as before.
    bool commit();

private:
    struct Entry {
        QString name;
        QString staged;
    };
    QString absolute(const QString& name) const;

    QString target_;
    bool createdTarget_ = false;
    std::unique_ptr<QTemporaryDir> staging_;
    std::vector<Entry> entries_;
    int serial_ = 0;
};

}  // namespace core
