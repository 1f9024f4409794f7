#include "ucteka/shell/dialogs/newsform.h"

#include "ucteka/shell/dialogs/newsfiles.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/shellcontext.h"

#include "ui/iuserdialogs.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace shell {

std::function<void(QTextDocument&, const QString&)> Tnewsform::printDocument;

Tnewsform::Tnewsform(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("newsform"));
    setWindowTitle(QStringLiteral("Novinky"));

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    btnZobr = new QPushButton(this);
    btnZobr->setObjectName(QStringLiteral("btnZobr"));
    btnOK = new QPushButton(QStringLiteral("&Zavrieť"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnTlac = new QPushButton(QStringLiteral("&Vytlačiť"), this);
    btnTlac->setObjectName(QStringLiteral("btnTlac"));
    btnTlac->setAutoDefault(false);
    btnZobr->setAutoDefault(false);

    connect(btnOK, &QPushButton::clicked, this, [this] { done(1); });
    connect(btnZobr, &QPushButton::clicked, this, &Tnewsform::btnZobrClick);
    connect(btnTlac, &QPushButton::clicked, this, &Tnewsform::btnTlacClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnZobr);
    buttons->addStretch();
    buttons->addWidget(btnTlac);
    buttons->addWidget(btnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RichEdit1, 1);
    layout->addLayout(buttons);
    resize(640, 480);
}

bool Tnewsform::FormShow()
{
    btnZobr->setText(NewsFiles::switchCaption(Subor));
    QString text;
    if (!NewsFiles(folder).load(Subor, text))
        return false;
    if (Qt::mightBeRichText(text))
        RichEdit1->setHtml(text);
    else
        RichEdit1->setPlainText(text);
    return true;
}

void Tnewsform::btnZobrClick()
{
    NewsFiles(folder).switchShowAtStart();
    done(1);
}

void Tnewsform::btnTlacClick()
{
    if (!printDocument) {
        if (auto* dialogs = shellContext().dialogs)
            dialogs->MsgInfo(QString::fromUtf8(FormRegistry::NotAvailableText));
        return;
    }
    printDocument(*RichEdit1->document(), windowTitle());
}

void Tnewsform::showNews(const QString& programFolder, const QString& subor, const QString& caption, QWidget* parent)
{
    Tnewsform form(parent);
    form.folder = programFolder;
    form.Subor = subor;
    if (!caption.isEmpty())
        form.setWindowTitle(caption);
    if (!form.FormShow()) {
        if (auto* dialogs = shellContext().dialogs)
            dialogs->MsgError(QStringLiteral("Súbor %1 nie je možné načítať.").arg(NewsFiles(programFolder).path(subor)));
        return;
    }
    form.exec();
}

}  // namespace shell
