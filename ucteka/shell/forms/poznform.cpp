#include "poznform.h"

#include "ui/dbmemo.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace shell {

TPoznForm::TPoznForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PoznForm"));
    setWindowTitle(QStringLiteral("Poznámka"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* root = new QVBoxLayout(this);
    DBMemo1 = new ui::DbMemo(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    root->addWidget(DBMemo1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnZavriet = new QPushButton(QStringLiteral("Zavrieť"), this);
    btnZavriet->setObjectName(QStringLiteral("btnZavriet"));
    buttons->addWidget(btnZavriet);
    root->addLayout(buttons);
    resize(420, 260);

    connect(btnZavriet, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, [this] { DBMemo1Change(); });
    DBMemo1->installEventFilter(this);
}

void TPoznForm::DBMemo1Change()
{
    QTextDocument* doc = DBMemo1->document();
    while (doc->blockCount() > MaxRiadkov) {
        // The block with its preceding line break.
        QTextCursor cursor(doc->lastBlock());
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::MoveAnchor);
        cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

bool TPoznForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBMemo1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace shell
