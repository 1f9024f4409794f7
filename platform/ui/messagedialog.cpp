#include "messagedialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QTextDocument>
#include <QTextEdit>
#include <QtMath>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace ui {

namespace {

int mulDiv(int value, int numerator, int denominator)
{
    return static_cast<int>(static_cast<long long>(value) * numerator / denominator);
}

QString withoutAccelerators(QString caption)
{
    caption.replace(QLatin1String("&&"), QString(QChar(0x1)));
    caption.remove(QLatin1Char('&'));
    caption.replace(QChar(0x1), QLatin1Char('&'));
    return caption;
}

// The letter after a single "&", lower case; null when the caption has none.
QChar acceleratorOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption.at(i + 1).toLower();
    }
    return {};
}

QStyle::StandardPixmap iconOf(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning: return QStyle::SP_MessageBoxWarning;
    case MsgDlgType::Error: return QStyle::SP_MessageBoxCritical;
    case MsgDlgType::Information: return QStyle::SP_MessageBoxInformation;
    case MsgDlgType::Confirmation: return QStyle::SP_MessageBoxQuestion;
    case MsgDlgType::Custom: break;
    }
    return QStyle::SP_CustomBase;
}

}  // namespace

MessageDialog::Layout MessageDialog::computeLayout(const LayoutInput& in)
{
    const int acw = in.averageCharWidth;
    const int ch = in.charHeight;
    const int hMargin = mulDiv(8, acw, 4);
    const int vMargin = mulDiv(8, ch, 8);
    const int hSpacing = mulDiv(10, acw, 4);
    const int vSpacing = mulDiv(10, ch, 8);
    const int buttonHeight = mulDiv(14, ch, 8);
    const int buttonSpacing = mulDiv(4, acw, 4);
    int buttonWidth = mulDiv(50, acw, 4);
    for (int width : in.captionWidths)
        if (width > buttonWidth - 8)
            buttonWidth = width + 8;

    Layout out;
    int textWidth = in.textSize.width();
    int textHeight = in.textSize.height();
    const int iconPart = in.hasIcon ? 32 + hSpacing : 0;
    if (in.memo) {
        if (textHeight + buttonHeight + vSpacing + 2 * vMargin > in.workArea.height()) {
            textHeight = mulDiv(in.workArea.height(), 2, 3);
            out.verticalScrollBar = true;
            textWidth += in.scrollBarExtent;
        }
        if (iconPart + textWidth + 2 * hMargin > in.workArea.width()) {
            textWidth = mulDiv(in.workArea.width(), 2, 3);
            out.horizontalScrollBar = true;
            textHeight += in.scrollBarExtent;
        }
    }
    const int blockWidth = textWidth + iconPart;
    const int blockHeight = in.hasIcon ? std::max(textHeight, 32) : textHeight;
    const int count = static_cast<int>(in.captionWidths.size());
    const int rowWidth = count > 0 ? count * buttonWidth + (count - 1) * buttonSpacing : 0;

    out.clientSize = QSize(std::max(rowWidth, blockWidth) + 2 * hMargin,
                           blockHeight + buttonHeight + vSpacing + 2 * vMargin);
    if (in.hasIcon)
        out.iconRect = QRect(hMargin, vMargin, 32, 32);
    out.textRect = QRect(hMargin + iconPart, vMargin, textWidth, textHeight);
    int x = (out.clientSize.width() - rowWidth) / 2;
    const int y = blockHeight + vMargin + vSpacing;
    for (int i = 0; i < count; ++i) {
        out.buttonRects << QRect(x, y, buttonWidth, buttonHeight);
        x += buttonWidth + buttonSpacing;
    }
    return out;
}

MessageDialog::MessageDialog(const QString& rawText, MsgDlgType type, const MsgDlgButtons& buttons,
                             const QStringList& captions, bool proportionalFont, bool memo, MsgDlgBtn defaultButton,
                             bool wordWrap, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                          | Qt::WindowCloseButtonHint),
      kinds_(buttons),
      defaultKind_(msgDlgDefaultButton(buttons, defaultButton)),
      cancelKind_(msgDlgCancelButton(buttons))
{
    setObjectName(QStringLiteral("MessageDialog"));
    if (!proportionalFont) {
        QFont fixed(QStringLiteral("Courier New"));
        fixed.setStyleHint(QFont::TypeWriter);
        setFont(fixed);
    }
    QString text = rawText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    const QFontMetrics metrics(font());
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QRect workArea = screen ? screen->availableGeometry() : screenRect;
    // The window manager's title bar and border come on top of the client area.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const QSize decoration(2 * frame, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 2 * frame);

    LayoutInput in;
    in.averageCharWidth = std::max(1, metrics.horizontalAdvance(letters) / 52);
    in.charHeight = metrics.height();
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // Own captions count too, so that no caption is cut off.
        const QString standard = withoutAccelerators(msgDlgStandardCaption(buttons.at(i)));
        const QString shown = withoutAccelerators(msgDlgButtonCaption(buttons, captions, i));
        in.captionWidths << std::max(metrics.horizontalAdvance(standard), metrics.horizontalAdvance(shown));
    }
    in.hasIcon = type != MsgDlgType::Custom;
    in.workArea = workArea.size() - decoration;
    in.scrollBarExtent = std::max(in.scrollBarExtent, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    const int acw = in.averageCharWidth;
    const qreal tabStop = proportionalFont ? (9 * acw - 1) * acw / 4.0 : 8.0 * acw;

    // The text is measured as the widget that shows it lays it out (the memo: a document
    // with the memo's font and options), so that its lines break where the measure broke
    // them and nothing is cut.
    QTextEdit* memoBox = nullptr;
    const auto measure = [&](int wrapWidth) {
        if (memoBox) {
            QTextDocument document;
            document.setDefaultFont(memoBox->font());
            document.setDefaultTextOption(memoBox->document()->defaultTextOption());
            document.setDocumentMargin(0);
            document.setPlainText(text);
            document.setTextWidth(wordWrap ? wrapWidth : -1);
            const int width = qCeil(document.idealWidth());
            document.setTextWidth(width);
            return QSize(width, qCeil(document.size().height())) + QSize(2, 0);
        }
        const int flags = Qt::TextExpandTabs | (wordWrap ? Qt::TextWordWrap : 0);
        return metrics.boundingRect(QRect(0, 0, wrapWidth, 0), flags, text).size() + QSize(2, 0);
    };
    // Whole on the screen, without a bar in the memo.
    const auto fits = [&in](const Layout& l) {
        return !l.verticalScrollBar && !l.horizontalScrollBar && l.clientSize.height() <= in.workArea.height()
               && l.clientSize.width() <= in.workArea.width();
    };
    const auto useMemo = [&] {
        memoBox = new QTextEdit(this);
        memoBox->setObjectName(QStringLiteral("MsgMemo"));
        memoBox->setReadOnly(true);
        memoBox->setFrameShape(QFrame::NoFrame);
        memoBox->setFocusPolicy(Qt::ClickFocus);
        memoBox->setTabChangesFocus(true);
        memoBox->setAcceptRichText(false);
        memoBox->setLineWrapMode(wordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
        // A path or an address without blanks breaks where it must rather than run off.
        memoBox->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        memoBox->document()->setDocumentMargin(0);
        memoBox->setContentsMargins(0, 0, 0, 0);
        QPalette palette = memoBox->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        memoBox->setPalette(palette);
        memoBox->setTabStopDistance(tabStop);
        // No bar while the memo gets its size: one shown for a passing small size would
        // stay and narrow the text.
        memoBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memoBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memoBox->setPlainText(text);
        in.memo = true;
    };

    if (memo)
        useMemo();
    // Wrapped at half the screen; a text too tall for that grows to the screen's width
    // first, and only what still does not fit scrolls in the memo.
    const int halfScreen = screenRect.width() / 2;
    const int wholeWidth = in.workArea.width() - mulDiv(16, acw, 4) - (in.hasIcon ? 32 + mulDiv(10, acw, 4) : 0)
                           - in.scrollBarExtent - 2;
    in.textSize = measure(halfScreen);
    Layout layout = computeLayout(in);
    if (!fits(layout) && wordWrap && wholeWidth > halfScreen) {
        in.textSize = measure(wholeWidth);
        layout = computeLayout(in);
    }
    if (!memo && !fits(layout)) {
        // A text that does not fit the screen would push the buttons out of reach.
        memo = true;
        useMemo();
        in.textSize = measure(wordWrap ? std::max(halfScreen, wholeWidth) : halfScreen);
        layout = computeLayout(in);
    }

    setWindowTitle(type == MsgDlgType::Custom ? QGuiApplication::applicationDisplayName() : msgDlgTypeCaption(type));
    setFixedSize(layout.clientSize);

    if (in.hasIcon) {
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image"));
        image->setGeometry(layout.iconRect);
        image->setPixmap(style()->standardIcon(iconOf(type), nullptr, this).pixmap(32, 32));
    }

    if (memoBox) {
        memoBox->setGeometry(layout.textRect);
        // Bars the layout asked for are always there; elsewhere one appears only if the
        // text still does not fit, rather than hiding part of it.
        memoBox->setVerticalScrollBarPolicy(layout.verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        memoBox->setHorizontalScrollBarPolicy(layout.horizontalScrollBar ? Qt::ScrollBarAlwaysOn
                                                                         : Qt::ScrollBarAsNeeded);
    } else {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Message"));
        label->setTextFormat(Qt::PlainText);  // messages carry user data; never read it as markup
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setText(text);
        label->setGeometry(layout.textRect);
    }

    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const MsgDlgBtn kind = buttons.at(i);
        auto* button = new QPushButton(msgDlgButtonCaption(buttons, captions, i), this);
        button->setObjectName(msgDlgButtonName(kind));
        button->setGeometry(layout.buttonRects.at(i));
        const ModalResult result = msgDlgModalResult(kind);
        connect(button, &QPushButton::clicked, this, [this, result] {
            if (result != ModalResult::None)
                done(static_cast<int>(result));
        });
        if (kind == defaultKind_)
            button->setDefault(true);
        buttons_ << button;
    }

    // Centred on the screen (the position is the frame's), but never with its title bar or
    // its buttons off the work area.
    const QSize whole = layout.clientSize + decoration;
    QPoint topLeft = screenRect.center() - QRect(QPoint(0, 0), whole).center();
    topLeft.setX(std::clamp(topLeft.x(), workArea.left(), std::max(workArea.left(), workArea.right() + 1 - whole.width())));
    topLeft.setY(std::clamp(topLeft.y(), workArea.top(), std::max(workArea.top(), workArea.bottom() + 1 - whole.height())));
    move(topLeft);
}

QPushButton* MessageDialog::button(MsgDlgBtn kind) const
{
    const qsizetype index = kinds_.indexOf(kind);
    return index < 0 ? nullptr : buttons_.at(index);
}

ModalResult MessageDialog::run()
{
    return static_cast<ModalResult>(exec());
}

void MessageDialog::reject()
{
    if (QPushButton* cancel = button(cancelKind_))
        cancel->click();
}

void MessageDialog::keyPressEvent(QKeyEvent* event)
{
    // A plain letter presses the button it underlines, as the message boxes of the platform
    // the program came from did ("A" for "&Ano", "N" for "&Nie").
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods == Qt::NoModifier && !event->text().isEmpty() && event->text().at(0).isLetterOrNumber()) {
        const QChar letter = event->text().at(0).toLower();
        for (QPushButton* candidate : std::as_const(buttons_)) {
            if (acceleratorOf(candidate->text()) == letter) {
                candidate->setFocus();
                candidate->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

void MessageDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QPushButton* target = button(defaultKind_))
        target->setFocus();
}

}  // namespace ui
