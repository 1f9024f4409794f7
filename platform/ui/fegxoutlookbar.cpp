#include "fegxoutlookbar.h"

namespace ui {

TFEGXOutlookBar::TFEGXOutlookBar(QWidget* parent) : TGXCustomOutlookBar(parent) {}

}  // namespace ui
