#include "ucteka/core/programpaths.h"

#include "db/filemodes.h"
#include "db/pathresolver.h"
#include "db/session.h"
#include "ui/iuserdialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace core {

ProgramPaths::ProgramPaths()
{
    if (QCoreApplication::instance())
        setProgramFolder(QCoreApplication::applicationDirPath());
}

ProgramPaths::ProgramPaths(const QString& programFolder)
{
    setProgramFolder(programFolder);
}

ProgramPaths& ProgramPaths::process()
{
    static ProgramPaths paths;
    return paths;
}

void ProgramPaths::setProgramFolder(const QString& folder)
{
    if (folder.isEmpty()) {
        programFolder_.clear();
        return;
    }
    programFolder_ = db::PathResolver::normalizeFolder(QFileInfo(folder).absoluteFilePath());
}

db::Session& ProgramPaths::session() const
{
    return session_ ? *session_ : db::Session::defaultSession();
}

QString ProgramPaths::fourDigits(int number)
{
    return QString::number(number).rightJustified(4, u'0');
}

QString ProgramPaths::under(const QString& relative) const
{
    if (relative.isEmpty())
        return programFolder_;
    return db::PathResolver::normalizeFolder(db::PathResolver::resolve(programFolder_, relative));
}

QString ProgramPaths::created(const QString& folder) const
{
    if (QFileInfo(folder).isDir())
        return folder;
    if (!db::FileModes::makePath(folder) && dialogs_)
        dialogs_->MessageDlgEx(QStringLiteral("Nepodarilo sa vytvoriť adresár %1").arg(QDir::toNativeSeparators(folder)),
                               ui::MsgDlgType::Error, {ui::MsgDlgBtn::OK});
    return folder;
}

QString ProgramPaths::DataFolderPath(int code) const
{
    const QString firm = fourDigits(currentFirm_);
    if (code > 0)
        return under(QStringLiteral("DATA") + fourDigits(code));
    switch (code) {
    case Data00: return under(QStringLiteral("DATA00"));
    case Program: return programFolder_;
    case DataSpol: return under(QStringLiteral("DATASPOL"));
    case Data00Datas: return under(QStringLiteral("DATA00/DATAS"));
    case Data00Datat: return under(QStringLiteral("DATA00/DATAT"));
    case Prenos: return created(under(QStringLiteral("PRENOS")));
    case PrenosObrazky: return under(QStringLiteral("PRENOS/OBRAZKY"));
    case DataZal: return under(QStringLiteral("DATAZAL"));
    case Tmp: return under(QStringLiteral("TMP"));
    case Doklady: return under(QStringLiteral("DOKLADY"));
    case CurrentFirm: return under(QStringLiteral("DATA") + firm);
    case CurrentFirmDat: return under(QStringLiteral("DAT_") + firm);
    case CurrentFirmMail: return created(under(QStringLiteral("DATAZAL/ZAL") + firm + QStringLiteral("/MAIL")));
    case PrivateFolder: {
        const QString priv = session().privateDir();
        if (!priv.isEmpty() && QFileInfo(priv).isDir())
            return db::PathResolver::normalizeFolder(priv);
        return DataFolderPath(CurrentFirm);
    }
    case Predlohy: return under(QStringLiteral("Predlohy"));
    case Data00Datad: return under(QStringLiteral("DATA00/DATAD"));
    case CurrentFirmEet: return under(QStringLiteral("DATA") + firm + QStringLiteral("/EET"));
    default: return {};
    }
}

QString ProgramPaths::PicturesFolderPath(int code) const
{
    const QString folder = DataFolderPath(code);
    return db::PathResolver::normalizeFolder(db::PathResolver::resolve(folder, QStringLiteral("OBRAZKY")));
}

void ProgramPaths::InitUserIniPath()
{
    InitUserIniPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

void ProgramPaths::InitUserIniPath(const QString& configFolder)
{
    const QString base = configFolder.trimmed();
    if (base.isEmpty()) {
        userDataFolder_ = DataFolderPath(Data00);
    } else {
        userDataFolder_ = db::PathResolver::normalizeFolder(base) + QStringLiteral("Zelk/Ucteka/");
        QDir().mkpath(userDataFolder_);   // a failure shows later, when the INI is written
    }
    userIniFileName_ = userDataFolder_ + QStringLiteral("UCTEKA_U.INI");
}

QString DataFolderPath(int code) { return ProgramPaths::process().DataFolderPath(code); }
QString PicturesFolderPath(int code) { return ProgramPaths::process().PicturesFolderPath(code); }

}  // namespace core
