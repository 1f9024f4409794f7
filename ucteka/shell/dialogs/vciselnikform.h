#pragma once
// "Číselníky": the outputs window of the code lists. It lists the code lists the firm has
// and the templates of the chosen one; the report run itself belongs to the outputs
// framework, reached through reportRun, and says it is not available while that is unset.

#include "ucteka/outputs/codelistcatalog.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace shell {

using outputs::CodeListCatalog;
using outputs::TVCS;
using outputs::TVCSCount;
using enum outputs::TVCS;

class TVCiselnikForm : public QDialog {
    Q_OBJECT
public:
    enum class Action { Preview, Print, ToFile };
    // Runs the chosen output (member, template file) with the action; the outputs framework
    // sets it when it is built into the program.
    static std::function<void(TVCiselnikForm& form, TVCS member, const QString& templateFile, Action action)>
        reportRun;

    explicit TVCiselnikForm(QWidget* parent = nullptr);

    QString PrefixPredlohy;
    int ListBox1Zostava = -1;

    QListWidget* ListBox1 = nullptr;
    QComboBox* ComboBoxPredloha1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBoxZak = nullptr;
    QGroupBox* gbStredisk = nullptr;
    QPushButton* ZavrietBtn = nullptr;
    QPushButton* UkazkaBtn = nullptr;
    QPushButton* TlacBtn = nullptr;
    QPushButton* DoSuboruBtn = nullptr;

    void FormCreate();
    void FormShow();
    void ListBox1Click();
    void ComboBoxPredloha1Change();
    // Without a report run no template can tell its kind, so every range stays off.
    void NastavPovoleniaRozsahov();
    void run(Action action);

    // The members in the order the list shows them.
    std::vector<TVCS> listedMembers() const;
};

}  // namespace shell
