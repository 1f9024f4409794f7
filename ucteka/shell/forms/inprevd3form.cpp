#include "inprevd3form.h"

#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/shellcontext.h"

#include "ui/iuserdialogs.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTextEdit>
#include <QVBoxLayout>

namespace shell {

std::function<void(const QTextDocument&, const QString&)>& TInPrevD3Form::printHook()
{
    static std::function<void(const QTextDocument&, const QString&)> hook;
    return hook;
}

TInPrevD3Form::TInPrevD3Form(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InPrevD3Form"));
    setWindowTitle(QStringLiteral("Prevod dát z DOS verzie - výsledky"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                   | Qt::WindowTitleHint);
    auto* root = new QVBoxLayout(this);
    Label1 = new QLabel(
        QStringLiteral("Prečítajte si výsledky prevodu. Výsledky sú uložené aj v súbore repprevd.txt. "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    root->addWidget(Label1);
    root->addWidget(RichEdit1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    VytlacitBtn = new QPushButton(QStringLiteral("Vytlačiť"), this);
    VytlacitBtn->setObjectName(QStringLiteral("VytlacitBtn"));
    UlozitBtn = new QPushButton(QStringLiteral("Uložiť ..."), this);
    UlozitBtn->setObjectName(QStringLiteral("UlozitBtn"));
    UlozitBtn->hide();
    ZavrietBtn = new QPushButton(QStringLiteral("Zavrieť"), this);
    ZavrietBtn->setObjectName(QStringLiteral("ZavrietBtn"));
    ZavrietBtn->setDefault(true);
    buttons->addWidget(VytlacitBtn);
    buttons->addWidget(UlozitBtn);
    buttons->addWidget(ZavrietBtn);
    root->addLayout(buttons);
    resize(600, 420);

    connect(ZavrietBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(VytlacitBtn, &QPushButton::clicked, this, [this] { VytlacitBtnClick(); });
    connect(UlozitBtn, &QPushButton::clicked, this, [this] { UlozitBtnClick(); });
}

void TInPrevD3Form::VytlacitBtnClick()
{
    ui::IUserDialogs* dialogs = shellContext().dialogs;
    if (!dialogs
        || dialogs->MessageDlgEx(QStringLiteral("Vytlačiť obsah okna ?"), ui::MsgDlgType::Confirmation,
                                 {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}) != ui::ModalResult::Yes)
        return;
    if (!printHook()) {
        dialogs->MsgInfo(QString::fromUtf8(FormRegistry::NotAvailableText));
        return;
    }
    printHook()(*RichEdit1->document(), QStringLiteral("Výsledky importu"));
}

void TInPrevD3Form::UlozitBtnClick()
{
    ui::IUserDialogs* dialogs = shellContext().dialogs;
    if (!dialogs)
        return;
    const QString path = dialogs->AskSaveTextFileName(DefRepPrevFileName);
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    QByteArray text = RichEdit1->toPlainText().toUtf8();
    if (!text.isEmpty() && !text.endsWith('\n'))
        text.append('\n');
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(text) != text.size() || !file.commit())
        dialogs->MsgError(QStringLiteral("Súbor %1 sa nepodarilo zapísať.").arg(path));
}

}  // namespace shell
