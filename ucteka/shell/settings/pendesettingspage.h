#pragma once
// Settings page "Peňažný denník" (single-entry firm): the cash journal's codebooks and number
// series, and the change tracking of its entries.

#include "settingspage.h"

class QListWidgetItem;

namespace ui {
class DbCheckBox;
}

namespace shell {

class SettingsListBox;

class PenDeSettingsPage : public SettingsPage {
    Q_OBJECT
public:
    explicit PenDeSettingsPage(SettingsContext& context, QWidget* parent = nullptr);

    QString caption() const override;
    int helpContext() const override { return 3002; }
    QString rightsKey() const override { return QStringLiteral("NAST_D"); }

    void enterPage() override;

    // Number width of the cash-journal documents (the journal's DOKLAD field).
    static constexpr int DokladWidth = 10;

    // Handlers of the two lists.
    void lbZoznamyDblClick(QListWidgetItem* item);
    void lbCislRadyDblClick(QListWidgetItem* item);

    SettingsListBox* zoznamy() const { return lbZoznamy_; }
    SettingsListBox* cislRady() const { return lbCislRady_; }
    ui::DbCheckBox* sledZmeny() const { return cbSledZmeny_; }

private:
    SettingsListBox* lbZoznamy_;
    SettingsListBox* lbCislRady_;
    ui::DbCheckBox* cbSledZmeny_;
};

}  // namespace shell
