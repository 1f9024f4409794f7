#pragma once
// The supplementary texts dialog as an outputs window asks it for the e-mail of a report:
// created once per window, in e-mail mode with the issued-invoice texts, the proposed
// address and subject in its edits; the signature row stays hidden since a PDF attachment
// carries no signature picture.

#include "ucteka/outputs/outputmail.h"

#include <memory>

class QWidget;

namespace data {
class TDM;
}
namespace ui {
class IUserDialogs;
}

namespace invoicing {

class FakVyTexts;
class TInFakTexForm;

class TInFakTexMail {
public:
    TInFakTexMail(data::TDM& dm, FakVyTexts& texts, ui::IUserDialogs& dialogs, QWidget* parent = nullptr);
    ~TInFakTexMail();

    // Shows the dialog when asked to; false when the user did not confirm. Without showing
    // it the prepared texts are taken as they are.
    bool operator()(outputs::MailDialogTexts& texts, bool show);
    TInFakTexForm* form() const { return form_.get(); }

private:
    void showSignature(bool on);

    data::TDM& dm_;
    FakVyTexts& texts_;
    ui::IUserDialogs& dialogs_;
    QWidget* parent_;
    std::unique_ptr<TInFakTexForm> form_;
};

}  // namespace invoicing
