#include "infaktexmail.h"

#include "infaktexform.h"

#include "ui/dbmemo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace invoicing {

TInFakTexMail::TInFakTexMail(data::TDM& dm, FakVyTexts& texts, ui::IUserDialogs& dialogs, QWidget* parent)
    : dm_(dm), texts_(texts), dialogs_(dialogs), parent_(parent)
{
}

TInFakTexMail::~TInFakTexMail() = default;

void TInFakTexMail::showSignature(bool on)
{
    if (auto* rows = qobject_cast<QFormLayout*>(form_->PanelEmail->layout()))
        rows->setRowVisible(form_->ComboPodpis, on);
}

bool TInFakTexMail::operator()(outputs::MailDialogTexts& texts, bool show)
{
    if (!form_)
        form_ = std::make_unique<TInFakTexForm>(dm_, texts_, dialogs_, parent_);
    showSignature(false);
    struct Restore {
        TInFakTexMail* m;
        ~Restore() { m->showSignature(true); }
    } restore{this};
    form_->HMail = false;
    form_->Email = true;
    form_->PrepareFakVyTex();
    form_->EditEmail->setText(texts.EmailS);
    form_->EditVec->setText(texts.SubjektS);
    if (show && form_->exec() != QDialog::Accepted)
        return false;
    texts.EmailS = form_->EditEmail->text();
    texts.SubjektS = form_->EditVec->text();
    texts.podpisIndex = 0;
    texts.podpisText.clear();
    texts.body = form_->DBMemo1->toPlainText();
    return true;
}

}  // namespace invoicing
