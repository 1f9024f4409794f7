#include "numericvalidator.h"

#include "common/numberformat.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

NumericValidator::NumericValidator(Rule rule, QLineEdit* edit)
    : QValidator(edit), rule_(std::move(rule))
{
    connect(edit, &QLineEdit::inputRejected, this, [this] {
        if (!silent_)
            QApplication::beep();
    });
}

QValidator::State NumericValidator::validate(QString& input, int& pos) const
{
    if (silent_)
        return Acceptable;
    if (!rule_(input))
        return Invalid;
    // Blanks come only with pasted or dropped text: keep the number without them, the
    // cursor after it.
    qsizetype b = 0;
    qsizetype e = input.size();
    while (b < e && input[b].unicode() <= 0x20)
        ++b;
    while (e > b && input[e - 1].unicode() <= 0x20)
        --e;
    if (b != 0 || e != input.size()) {
        input = input.mid(b, e - b);
        pos = int(input.size());
    }
    return Acceptable;
}

bool NumericValidator::filterKey(QLineEdit* edit, QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    if (text.size() != 1 || text[0].unicode() < 0x20 || edit->isReadOnly())
        return false;
    const QChar c = text[0];
    const QChar sep = common::NumberFormat::process().decimalSeparator;
    // Both marks type the separator: a point dropped from "1.5" would leave 15 with no
    // more warning than a beep.
    if ((c == u'.' || c == u',') && c != sep) {
        QKeyEvent typed(event->type(), event->key(), event->modifiers(), QString(sep));
        QApplication::sendEvent(edit, &typed);
        return true;
    }
    if ((c >= u'0' && c <= u'9') || c == u'-' || c == sep)
        return false;
    QApplication::beep();
    return true;
}

}  // namespace ui
