#pragma once
// Inner page "Prijaté faktúry a ost.záv." of "Pohľ., záv., faktúry": duplicate check of the
// variable symbol, the internal import, payment orders from received invoices and the link
// to the document-capture service (Slovak variant).

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace shell {

class ImportModeGroup;
struct SettingsContext;
class DokladoSync;

class FakturyPrijatePage : public QWidget {
    Q_OBJECT
public:
    explicit FakturyPrijatePage(SettingsContext& context, QWidget* parent = nullptr);
    ~FakturyPrijatePage() override;

    void createStep();
    void loadItems();
    void storeItems();

    void rgImportClick(int index);
    void NacitajImport();
    // "Synchronizovať".
    void btnSynchronizovatClick();
    // Frees a running client (the window's close).
    void ZrusKlienta();

    DokladoSync* sync() const { return sync_.get(); }

private:
    SettingsContext& ctx;
    ImportModeGroup* rgImport_;
    QCheckBox* cbPrikazZFP_;
    QGroupBox* gbDoklado_;
    QLineEdit* edKluc_;
    QComboBox* cbOrderBy_;
    QPushButton* btnSynchronizovat_;
    std::unique_ptr<DokladoSync> sync_;
};

}  // namespace shell
