#pragma once
// The editor's MDI main window: connects the storage once it is shown, opens stored
// documents through the document list, and answers F1 with the instruction texts.

#include "daxel/core/settings/cfgstore.h"
#include "daxel/core/settings/dbfcfgstore.h"
#include "daxel/core/shell/commandline.h"
#include "daxel/core/storage/dbfdataconnection.h"

#include <QMainWindow>

#include <memory>

class QMdiArea;

namespace daxel {

class OpenFormChooser;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // The command line must be complete and its folders present. helpFolder holds the
    // instruction texts ("IDHLP_SHELP.txt" ...).
    TMainForm(const CommandLine& line, ui::IUserDialogs& dialogs, const QString& helpFolder,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    // Connects the storage and runs File/Open; posted by the constructor.
    void WMStartup();
    // False when the program is ending (the error has been shown).
    bool ConnectData();
    void DisconnectData();
    void OpenChildForm();
    void ShowHelpTopic(int context);
    void ShowAbout();

    const StartupSettings& settings() const { return line_.settings; }
    TDbfDataConnection* DataConnection() const { return dataConnection_.get(); }
    cfg::TCfgHandle* CfgHandle() const { return cfgHandle_.get(); }
    QMdiArea* mdiArea() const { return mdi_; }
    // Whether the window asked the program to end.
    bool ending() const { return ending_; }

    // Runs File/Open without showing the list, for tests: the list's result is given.
    std::function<int(class TOpenForm&)> runOpenForm;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EndProgram();
    void buildMenus();
    int helpContextOf(QWidget* widget) const;

    CommandLine line_;
    ui::IUserDialogs& dialogs_;
    QString helpFolder_;
    std::unique_ptr<OpenFormChooser> chooser_;
    std::unique_ptr<cfg::TCfgConnection> cfgConnection_;
    std::unique_ptr<TDbfDataConnection> dataConnection_;
    std::unique_ptr<cfg::TCfgStore> cfgStore_;
    std::unique_ptr<cfg::TCfgHandle> cfgHandle_;
    QMdiArea* mdi_;
    bool ending_ = false;
};

}  // namespace daxel
