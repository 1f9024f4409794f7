#pragma once
// The settings window "Nastavenie": one modal dialog with a page per area (PageControl1) over
// the firm's settings tables, and "&OK"/"Storno" below. The window owns the data sources the
// pages bind to and runs the steps the pages take part in: creation, show, page rights,
// page switching (with the main-password gate) and the close sequence (SettingsClosing).

#include "ucteka/shell/settings/settingsclosing.h"
#include "ucteka/shell/settings/settingspage.h"

#include "db/datasource.h"
#include "db/table.h"

#include <QDate>
#include <QDialog>

#include <memory>
#include <vector>

class QPushButton;
class QTabWidget;

namespace shell {

class ProgramSettingsPage;

class TNastavForm : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* Caption = "Nastavenie";
    static constexpr const char* WrongPassword = "Nesprávne heslo!";
    static constexpr const char* MainPasswordCaption = "Hlavné heslo";
    static constexpr const char* SecretsLostText =
        "Heslá uložené v nastaveniach (pošta, proxy, zálohy, online služby) zašifrovala iná inštalácia programu "
        "a táto ich nevie prečítať. Zadajte ich znova.";

    // Uses the process-wide shell context; a firm must be open.
    explicit TNastavForm(QWidget* parent = nullptr);
    ~TNastavForm() override;

    // What every opener does: in the rights mode the rights key is checked first (for the
    // settings agenda) and a refusal abandons the command; then the window is made, the page
    // (its object name, "pProgram" when empty) made active, and it is shown modally and
    // released. True when it was closed with "&OK".
    static bool Open(const QString& pageName, const QString& rightsKey);

    // The window's steps.
    void FormCreate();
    void FormShow();
    void PageControl1Change();
    // False keeps the window open.
    bool FormCloseQuery(bool ok);
    // The number-series dialog for an agenda code.
    void ShowCisRady(const QString& agenda, int maxWidth, const QString& specifik);

    // The page of that object name (null when the window has none).
    SettingsPage* page(const QString& name) const;
    // The tab of a page (each page sits in a scroll area), -1 for none.
    int tabIndex(const SettingsPage* p) const;
    QString activePageName() const;
    // Makes the page active (a hidden one is not); entering it runs PageControl1Change once
    // the window is shown.
    void setActivePage(const QString& name);
    bool pageVisible(const QString& name) const;
    const std::vector<SettingsPage*>& pages() const { return pages_; }
    SettingsContext& context() { return ctx_; }
    SettingsClosing& closing() { return closing_; }

    int HelpContext = 0;

    QTabWidget* PageControl1 = nullptr;
    QWidget* PanelBottom = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* StornoBtn = nullptr;

public slots:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct PageInfo;
    static const std::vector<PageInfo>& pageTable();
    void addPages();
    void fillEmptyFirmDates();
    void applyPageRights();
    QString pageRightsKey(const SettingsPage* p) const;
    // The main-password gate of "Prístupové práva" and "Firma"; false sent the user back.
    bool passwordGate();
    void restoreFirPrPr();
    void wireClosing();
    QDate pickerDate() const;

    db::DataSource srcFirNast_;
    db::DataSource srcNastPrg_;
    db::DataSource srcNastUziv_;
    db::DataSource srcFirPrPr_;
    db::DataSource srcHBcfg_;
    db::DataSource srcNastCest_;
    // The stock and logbook settings, opened here while their modules do not hold them.
    db::Table nastSklad_;
    db::Table nastKnJ_;
    db::DataSource srcNastSklad_;
    db::DataSource srcNastKnJ_;
    SettingsContext ctx_;
    SettingsClosing closing_;
    std::vector<SettingsPage*> pages_;
    ProgramSettingsPage* program_ = nullptr;
    bool shown_ = false;
    bool changing_ = false;
    QString enteredPage_;   // the page the last switch entered (the gate runs once per entry)
};

}  // namespace shell
