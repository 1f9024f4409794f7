#pragma once
// "Zoznam dokladov na užívateľa": which agendas the documents-by-user output reads, and the
// invoice filter of each invoice list.

#include "platform/ui/iformlauncher.h"

#include <array>

namespace outputs {

class TZozDoklUzivForm : public ui::FormLogic {
public:
    TZozDoklUzivForm() : FormLogic(QStringLiteral("TZozDoklUzivForm")) {}

    static constexpr int HelpContext = 286;

    // The eight boxes in their order on the form.
    enum Box { cboxFV, cboxFP, cboxPH, cboxZV, cboxOV, cboxOP, cboxSP, cboxDE, BoxCount };
    std::array<bool, BoxCount> checked{};
    bool singleEntry = false;     // the journal box reads "Peňažný denník" rather than "Účtovný denník"
    int cboxFltFv = 0;            // 0 invoices and pro-forma invoices, 1 invoices, 2 pro-forma invoices
    int cboxFltFp = 0;

    static QString caption(Box box, bool singleEntry);
    // "Označ/Odznač všetky": all off when all are on, else all on.
    void OznacOdznacVsetky();
    bool anyChecked() const;
    // An invoice filter is offered only while its invoice box is checked.
    bool filterFvEnabled() const { return checked[cboxFV]; }
    bool filterFpEnabled() const { return checked[cboxFP]; }
};

}  // namespace outputs
