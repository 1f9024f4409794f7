#pragma once
// "Prístupové práva": the firm's main password, the users with their passwords and the
// older per-agenda access levels of each user (NastUziv.POVOLENIA). The users table tells
// the page when its current row changed; the page then shows that user's permissions.

#include "settingspage.h"

#include <QList>
#include <QPair>

#include <functional>
#include <memory>

class QComboBox;
class QListWidget;
class QPushButton;

namespace ui {
class DbGrid;
}

namespace shell {

class TEdUserForm;
class UserRowNotice;

class PristupSettingsPage : public SettingsPage {
    Q_OBJECT
public:
    explicit PristupSettingsPage(SettingsContext& context, QWidget* parent = nullptr);
    ~PristupSettingsPage() override;

    QString caption() const override { return QStringLiteral("Prístupové práva"); }
    int helpContext() const override { return 248; }

    void enterPage() override;
    void afterClose(bool ok) override;

    // The agenda chooser's items: (text, agenda number), the empty one first.
    static QList<QPair<QString, int>> agendaItems(bool singleEntry, bool czech);
    // "zakázaný prístup", "iba čítanie", "úplný prístup" by level.
    static QString accessText(int level);

    // Runs the user editor; exec() unless a test puts its own runner here.
    std::function<int(TEdUserForm&)> editorRunner;

    void btnHlHesloClick();
    void btnNovyUzivClick();
    void btnZmazUzivClick();
    void btnZmenUdajeClick();
    void btnZmenHesloClick();
    void cbAgendaChange();
    void cbPristupChange();
    void lbPovoleniaClick();
    void btnPridajClick();
    void btnZmenPristupClick();
    void btnZakazPristupClick();
    void btnUlozZmenyClick();

public slots:
    // The users table's current row changed (message 0x414).
    void showUserRights();

private:
    void fillAgendaChooser();
    int currentAgenda() const;
    int currentLevel() const;
    int selectedUser() const;
    QString lineFor(int agenda, int level) const;
    void addLine(int agenda, int level);
    void removeLine(int agenda);
    void rebuildList();
    void beginEdit();
    void writePermissions();
    void selectAgenda(int agenda);

    std::unique_ptr<UserRowNotice> notice_;
    ui::DbGrid* grid_ = nullptr;
    QListWidget* lbPovolenia_ = nullptr;
    QComboBox* cbAgenda_ = nullptr;
    QComboBox* cbPristup_ = nullptr;
    QPushButton* btnZmazUziv_ = nullptr;
    QPushButton* btnZmenUdaje_ = nullptr;
    QPushButton* btnZmenHeslo_ = nullptr;
    QPushButton* btnPridaj_ = nullptr;
    QPushButton* btnZmenPristup_ = nullptr;
    QPushButton* btnZakazPristup_ = nullptr;
    QPushButton* btnUlozZmeny_ = nullptr;
};

}  // namespace shell
