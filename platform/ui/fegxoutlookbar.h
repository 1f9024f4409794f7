#pragma once
// The navigation bar as forms place it (the agenda bar of the main window).

#include "gxcustomoutlookbar.h"

namespace ui {

class TFEGXOutlookBar : public TGXCustomOutlookBar {
    Q_OBJECT
public:
    explicit TFEGXOutlookBar(QWidget* parent = nullptr);
};

}  // namespace ui
