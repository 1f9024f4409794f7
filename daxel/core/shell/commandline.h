#pragma once
// The editor's command line: keys matched without regard to case as prefixes of an
// argument, the last matching argument winning; the required keys and their checks.

#include "daxel/core/shell/startupsettings.h"

#include <QString>
#include <QStringList>

namespace daxel {

bool FindParam(const QStringList& args, const QString& key, QString& value);

struct CommandLine {
    StartupSettings settings;
    QString DataDir;       // DBDIR=, expanded in dBase mode
    QString CfgDir;        // CFGDIR=
    QString FbDir;         // FBDIR=
    QString UserName;      // USER=
    QString DbPassword;    // PW=, kept in memory only
    bool complete = false; // every required key present and valid
    QStringList missingFolders;   // names as given of folders that do not exist

    bool ok() const { return complete && missingFolders.isEmpty(); }
};

// Parses the arguments (without the program name). Folder checks are made in dBase mode
// for DBDIR= and CFGDIR=, always for FBDIR=.
CommandLine ParseCommandLine(const QStringList& args);

// The warnings of a failed start, in the order they are shown.
QStringList StartupWarnings(const CommandLine& line);

}  // namespace daxel
