#pragma once
// The data connection of the table stores: directory and item files, the choice of a
// document through the document list, and the other firm's data location.

#include "daxel/core/shell/startupsettings.h"
#include "daxel/core/storage/dataconnection.h"
#include "daxel/core/storage/dbdirectory.h"
#include "daxel/core/storage/dbfile.h"

namespace daxel {

class TDbDataConnection;

// What the document list returns in its choose mode.
struct DocumentChoice {
    bool chosen = false;
    QString code;
    int fileId = -1;
    bool asCopy = false;
};

// The document list in its choose mode; the windows layer provides it.
class IDocumentChooser {
public:
    virtual ~IDocumentChooser() = default;
    virtual DocumentChoice chooseDocument(const QString& caption, const FormClass* formClass,
                                          TDbDataConnection& connection) = 0;
};

// The location of another firm's data: "DATA" + the number in the same count of digits,
// the rest unchanged. Empty when the last component does not start with "DATA".
struct FirmLocation {
    QString prefix;
    QString extension;
    int digits = 0;
    int number = 0;
    bool valid = false;

    static FirmLocation parse(QString location);
    QString withNumber(int n) const;
    int maxNumber() const;
};

class TDbDataConnection : public TDataConnection {
public:
    TDbDataConnection(const StartupSettings& settings, ui::IUserDialogs& dialogs, IDocumentChooser* chooser)
        : settings_(settings), dialogs_(dialogs), chooser_(chooser) {}

    virtual std::unique_ptr<TDbDirectory> CreateDirectory() = 0;
    virtual std::unique_ptr<TDbFile> CreateItemFile(const QString& formCode) = 0;

    void ChooseDocument(const QString& caption, const FormClass* formClass, const DocumentCallback& callback) override;
    void ImportFromOtherFirm(const QString& caption, const FormClass* formClass,
                             const DocumentCallback& callback) override;
    bool AskOtherFirmFolder(QString& location);

    const StartupSettings& settings() const { return settings_; }
    ui::IUserDialogs& dialogs() const { return dialogs_; }
    IDocumentChooser* chooser() const { return chooser_; }

protected:
    const StartupSettings& settings_;
    ui::IUserDialogs& dialogs_;
    IDocumentChooser* chooser_;
};

}  // namespace daxel
