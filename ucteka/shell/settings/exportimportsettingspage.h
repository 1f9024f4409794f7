#pragma once
// "Export/Import": the restaurant-system link (kept in the registry), the proxy of the
// program's web calls, the way e-mail is sent with the SMTP server data, the payment-card
// terminal (user INI), the address update on import and the export file of depreciation
// postings.

#include "settingspage.h"

#include <QList>
#include <QPair>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {
class DbEdit;
class TEditNum;
}

namespace shell {

class CfgControlBindings;
class RegistryStore;

class ExportImportSettingsPage : public SettingsPage {
    Q_OBJECT
public:
    explicit ExportImportSettingsPage(SettingsContext& context, QWidget* parent = nullptr);
    ~ExportImportSettingsPage() override;

    QString caption() const override { return QStringLiteral("Export/Import"); }
    int helpContext() const override { return 283; }
    QString rightsKey() const override { return QStringLiteral("NAST_EI"); }

    void createStep() override;
    void showStep() override;
    void loadItems() override;
    void storeItems() override;
    void enterPage() override;
    bool closeCheck() override;
    void afterClose(bool ok) override;

    // The payment-terminal types (text, type code) of the card-terminal module; unset while
    // that module is not part of the program, and the terminal choice then stays as stored.
    static std::function<QList<QPair<QString, int>>()>& posTerminalTypes();
    // The width of the issue-slip number of the stock module (the series prefix picker).
    static std::function<int()>& issueNumberWidth();
    // The registry store the page reads and writes (tests point it at a file of their own).
    static RegistryStore registry();

    // Loads the SMTP controls from the user's items.
    void initSMTP();
    void rgEmailSposobClick();
    void rgProxyTypeClick();
    void cbProxyOverenieClick();
    void cbPOSTerminalChange();
    void btnPOSNastavClick();
    void btnMslPathClick();
    void btnMslPrefixCRClick();
    void btnMslSkladClick();
    void btnMajetokClick();
    // Writes one SMTP field into its item (on leaving the field).
    void smtpFieldExit(QObject* field);

private:
    // The items copied both ways by loadItems() and storeItems().
    CfgControlBindings cfgBindings();
    void proxyEnabling();
    QString userIni() const;
    bool loading() const { return ctx.loading || loadingSelf_; }

    bool loadingSelf_ = false;

    // Restaurant system.
    QLineEdit* edMslPath_ = nullptr;
    QCheckBox* cbMslActive_ = nullptr;
    QCheckBox* cbMslAutoExport_ = nullptr;
    QLineEdit* edMslPrefixCR_ = nullptr;
    QLineEdit* edMslSklad_ = nullptr;
    QCheckBox* cbMslAutoImport_ = nullptr;
    // Proxy.
    QButtonGroup* rgProxyType_ = nullptr;
    QLineEdit* edProxyAddress_ = nullptr;
    ui::TEditNum* edProxyPort_ = nullptr;
    QCheckBox* cbProxyOverenie_ = nullptr;
    QLineEdit* edProxyMeno_ = nullptr;
    QLineEdit* edProxyHeslo_ = nullptr;
    // Payment terminal.
    QGroupBox* gbPOS_ = nullptr;
    QComboBox* cbPOSTerminal_ = nullptr;
    QPushButton* btnPOSNastav_ = nullptr;
    // Import and e-mail.
    QCheckBox* cbImpAdresAkt_ = nullptr;
    QButtonGroup* rgEmailSposob_ = nullptr;
    QCheckBox* cbImpOldMapi_ = nullptr;
    QGroupBox* gbSMTP_ = nullptr;
    QLineEdit* edSmtpHost_ = nullptr;
    ui::TEditNum* edSmtpPort_ = nullptr;
    QLineEdit* edSmtpUsername_ = nullptr;
    QLineEdit* edSmtpPassword_ = nullptr;
    QComboBox* cbSmtpTLS_ = nullptr;
    QLineEdit* edSmtpIdent_ = nullptr;
    // Depreciation export.
    QGroupBox* gbMajetok_ = nullptr;
    ui::DbEdit* edMajetok_ = nullptr;
};

}  // namespace shell
