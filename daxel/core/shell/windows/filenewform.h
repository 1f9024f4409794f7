#pragma once
// "Nový formulár": the form kinds a new document may be made of.

#include "daxel/core/registry/formrec.h"

#include <QDialog>

#include <vector>

class QListWidget;

namespace daxel {

class TFileNewForm : public QDialog {
    Q_OBJECT
public:
    explicit TFileNewForm(const std::vector<TFormRec>& kinds, QWidget* parent = nullptr);
    // The chosen code; empty when cancelled or nothing was chosen.
    QString chosenCode() const;

private:
    std::vector<TFormRec> kinds_;
    QListWidget* lbForms;
};

}  // namespace daxel
