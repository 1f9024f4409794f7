#pragma once
// Look-ups of installed outside programs (a PDF reader, a spreadsheet program) and the
// hand-off to the update client. On this system the desktop's MIME defaults say which
// programs are installed.

#include <QString>
#include <QStringList>

#include <functional>

namespace core {

class IUpgradeManager;

// The desktop file of the default program for a MIME type, empty when there is none.
using MimeDefaultQuery = std::function<QString(const QString& mimeType)>;
QString XdgMimeDefault(const QString& mimeType);

// True when a program is registered to open PDF files.
bool IsAcrobatRegistered(const MimeDefaultQuery& query = XdgMimeDefault);
// True when a program is registered to open spreadsheets of the Excel format.
bool IsExcelInstalled(const MimeDefaultQuery& query = XdgMimeDefault);
// The highest of the reader's installed version names read as numbers ("9.0", "11.0" ->
// "11"); names that are no number are skipped; "0" when none is.
QString AcrobatReaderVersion(const QStringList& installedVersions);

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
};
// Hands over to the update client: silently after a firm is opened, with its wizard from
// the menu.
void StartUpdateCheck(IUpgradeManager& manager, bool silent, bool czechVariant, const ProgramVersion& version);

}  // namespace core
