#pragma once
// The view of "Zoznam dokladov na užívateľa" for the Qt form launcher.

#include <QWidget>

#include <memory>

class QDialog;

namespace outputs {

class TZozDoklUzivForm;

std::unique_ptr<QDialog> zozDoklUzivView(TZozDoklUzivForm& form, QWidget* parent);

}  // namespace outputs
