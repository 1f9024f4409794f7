#pragma once
// "Rozhrania": the exchange-folder sync manager with its root folder (the firm's item
// "IORootPath"), adding adapters and the adapters' pages. The manager itself belongs to the
// data-exchange module; while it is not part of the program the page keeps the root folder
// and says so when an adapter is to be added.

#include "settingspage.h"

#include <functional>

class QLineEdit;
class QTabWidget;

namespace shell {

class AdaptersSettingsPage : public SettingsPage {
    Q_OBJECT
public:
    explicit AdaptersSettingsPage(SettingsContext& context, QWidget* parent = nullptr);

    QString caption() const override { return QStringLiteral("Rozhrania"); }
    int helpContext() const override { return 295; }

    void loadItems() override;
    void storeItems() override;

    // The sync manager's handlers, forwarded unchanged; unset while the module is absent.
    struct SyncManager {
        std::function<void(QTabWidget* adapters)> btnAddAdapterClick;
        std::function<void(QTabWidget* adapters)> pcAdaptersChange;
    };
    static SyncManager& syncManager();

    void btnAddAdapterClick();
    void btnBrowseClick();
    void pcAdaptersChange();

private:
    QLineEdit* edRootPath_ = nullptr;
    QTabWidget* pcAdapters_ = nullptr;
};

}  // namespace shell
