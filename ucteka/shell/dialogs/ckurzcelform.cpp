#include "ckurzcelform.h"

#include "inkurzcform.h"

#include "ucteka/data/dm.h"

#include "ui/dbgrid.h"
#include "ui/editnum.h"
#include "ui/maskedit.h"
#include "ui/iuserdialogs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

namespace {

const QString kRateFormat = QStringLiteral("###,##0.00####;; ");

}  // namespace

TCKurzCelForm::TCKurzCelForm(data::TDM& dm, ui::IUserDialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      dialogs_(dialogs),
      rules_(dm.currencies.KurzyCel, dm.Database, dialogs),
      source_(&dm.currencies.KurzyCel)
{
    setObjectName(QStringLiteral("CKurzCelForm"));
    setWindowTitle(QStringLiteral("Kurzy colnice"));
    setProperty("helpContext", HelpContext);

    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* tools = new QHBoxLayout;
    auto tool = [this, tools](const char* name, const QString& text) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        tools->addWidget(b);
        return b;
    };
    OpravitBtn = tool("OpravitBtn", QStringLiteral("Op&raviť"));
    PridatBtn = tool("PridatBtn", QStringLiteral("&Pridať"));
    ZmazatBtn = tool("ZmazatBtn", QStringLiteral("Z&mazať"));
    tools->addStretch(1);
    left->addLayout(tools);

    DBGrid1 = new ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->columns().add(QStringLiteral("DATUM")).setCaption(QStringLiteral("Dátum od"));
    DBGrid1->columns().add(QStringLiteral("MENA")).setCaption(QStringLiteral("Mena"));
    DBGrid1->columns().add(QStringLiteral("KURZ_ZAHR")).setCaption(QStringLiteral("Kurz zahr."));
    DBGrid1->columns().add(QStringLiteral("KURZ_SK")).setCaption(QStringLiteral("Kurz tuzem."));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    left->addWidget(DBGrid1, 1);
    outer->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    StornoBtn = new QPushButton(QStringLiteral("Storno"), this);
    StornoBtn->setObjectName(QStringLiteral("StornoBtn"));
    right->addWidget(OKBtn);
    right->addWidget(StornoBtn);
    right->addStretch(1);
    outer->addLayout(right);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(OpravitBtn, &QToolButton::clicked, this, &TCKurzCelForm::OpravitBtnClick);
    connect(PridatBtn, &QToolButton::clicked, this, &TCKurzCelForm::PridatBtnClick);
    connect(ZmazatBtn, &QToolButton::clicked, this, &TCKurzCelForm::ZmazatBtnClick);
    runEntry = [](TInKurzCForm& f) { return f.exec(); };
    resize(480, 360);
    FormCreate();
}

TCKurzCelForm::~TCKurzCelForm() { FormDestroy(); }

void TCKurzCelForm::FormCreate()
{
    FWasDown = false;
    db::Table& t = dm_.currencies.KurzyCel;
    if (!t.active()) {
        t.open();
        openedHere_ = true;
    }
    for (const char* f : {"KURZ_ZAHR", "KURZ_SK"}) {
        if (db::Field* field = t.findField(QString::fromLatin1(f)))
            field->displayFormat = kRateFormat;
    }
    DBGrid1->setDataSource(&source_);
    DBGrid1->setRecordWheel(true);
}

void TCKurzCelForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TCKurzCelForm::FormShow() { DBGrid1->setFocus(); }

void TCKurzCelForm::openEntry(bool correcting)
{
    db::Table& t = dm_.currencies.KurzyCel;
    TInKurzCForm entry(rules_, dialogs_, &dm_.currencies.Meny, this);
    if (correcting) {
        if (t.isEmpty())
            return;
        entry.setDatum(t[QStringLiteral("DATUM")].asDate());
        entry.Edit2->setText(t[QStringLiteral("MENA")].asString().trimmed());
        entry.EditNum1->setValue(t[QStringLiteral("KURZ_ZAHR")].asFloat());
        entry.EditNum2->setValue(t[QStringLiteral("KURZ_SK")].asFloat());
        entry.MaskEdit1->setEnabled(false);
        entry.Edit2->setEnabled(false);
        entry.sbtnMENA->setEnabled(false);
        t.edit();
    }
    if (runEntry(entry) != QDialog::Accepted && (t.state() == db::DsState::Edit || t.state() == db::DsState::Insert))
        t.cancel();   // the correction was abandoned
}

void TCKurzCelForm::PridatBtnClick() { openEntry(false); }

void TCKurzCelForm::OpravitBtnClick() { openEntry(true); }

void TCKurzCelForm::ZmazatBtnClick()
{
    db::Table& t = dm_.currencies.KurzyCel;
    if (t.isEmpty())
        return;
    if (dialogs_.MessageDlgEx(QString::fromUtf8(DeleteQuestion), ui::MsgDlgType::Confirmation,
                              {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}) == ui::ModalResult::Yes)
        t.remove();
}

void TCKurzCelForm::FormCloseQuery(bool ok)
{
    db::Table& t = dm_.currencies.KurzyCel;
    if (t.state() == db::DsState::Edit || t.state() == db::DsState::Insert) {
        if (ok)
            t.post();
        else
            t.cancel();
    }
}

void TCKurzCelForm::done(int result)
{
    FormCloseQuery(result == QDialog::Accepted);
    QDialog::done(result);
}

void TCKurzCelForm::FormDestroy()
{
    // The data module keeps the table open for the customs documents; only a table this
    // window opened is closed again.
    if (openedHere_ && dm_.currencies.KurzyCel.active()) {
        dm_.currencies.KurzyCel.cancel();
        dm_.currencies.KurzyCel.close();
        openedHere_ = false;
    }
}

}  // namespace shell
