#pragma once
// "Číselníky": the outputs window of the code lists. Its list names the code lists the firm
// has; a run copies the chosen list's table into the print dataset and prints it through the
// chosen template. The users list prints either the users or the documents by user,
// as the template's "_typ_predlohy" says.

#include "ucteka/outputs/codelistcatalog.h"
#include "ucteka/outputs/ui/vystupyform.h"

#include "db/memdataset.h"

namespace outputs {

class TVCiselnikForm : public TVystupyForm {
    Q_OBJECT
public:
    // What a code-list run reads besides the outputs environment.
    struct CodeLists {
        bool singleEntry = false;     // the open firm keeps single-entry books
        QString sharedFolder;         // DATASPOL/
        QString firma;                // FirNast.FIRMA
        int userId = 0;               // the signed-in user
    };

    // The program's window: environment, services and code lists of the open firm.
    explicit TVCiselnikForm(QWidget* parent = nullptr);
    TVCiselnikForm(const OutputsEnvironment& environment, const Services& services, const CodeLists& lists,
                   QWidget* parent = nullptr);

    int exec() override;

    void FormShow() override;
    void PripravPriprav() override;
    void NastavPovoleniaRozsahov() override;
    void SetEventRootType() override;

    // "_typ_predlohy" of the loaded template: 1 when it has none.
    int TypPredlohy() const;
    // The members in the order the list shows them.
    std::vector<TVCS> listedMembers() const;

    db::MemDataset cdsTisk1;          // the print dataset the master band runs over
    bool OldVolZost = false;

private:
    void naplnZoznam();
    // The documents entered and changed by each user over the window's period.
    void DokladyNaUzivatelaPriprav();

    CodeLists lists_;
    ui::IUserDialogs* dialogs_;
    ui::IFormLauncher* launcher_;
};

}  // namespace outputs
