#pragma once
// The program's message dialog: buttons in the caller's order with the program's captions,
// its own default and cancel choice, and a scrolling memo for long texts. Built by hand
// rather than on QMessageBox, which reorders buttons by platform and has its own rules.
// The whole text is always there to read: wrapped at half the screen, wrapped wider when
// that is too tall, and scrolled only when it still does not fit the screen.

#include "msgdlg.h"

#include <QDialog>
#include <QList>
#include <QRect>
#include <QSize>

class QPushButton;

namespace ui {

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    // Sizes in pixels. Everything is derived from the dialog units of the dialog's font.
    struct LayoutInput {
        int averageCharWidth = 0;   // of the 52 letters A-Z, a-z
        int charHeight = 0;
        QList<int> captionWidths;   // one line, accelerator marks removed
        QSize textSize;             // the measured message
        bool hasIcon = false;
        bool memo = false;
        QSize workArea;             // what the client area may take of the screen
        int scrollBarExtent = 22;   // added for each bar the memo needs
    };
    struct Layout {
        QRect iconRect;
        QRect textRect;
        QList<QRect> buttonRects;
        QSize clientSize;
        bool verticalScrollBar = false;
        bool horizontalScrollBar = false;
    };
    static Layout computeLayout(const LayoutInput& in);

    MessageDialog(const QString& text, MsgDlgType type, const MsgDlgButtons& buttons, const QStringList& captions,
                  bool proportionalFont, bool memo, MsgDlgBtn defaultButton, bool wordWrap, QWidget* parent = nullptr);

    // Runs the dialog modally; the result of the pressed button.
    ModalResult run();

    MsgDlgBtn defaultButtonKind() const { return defaultKind_; }
    MsgDlgBtn cancelButtonKind() const { return cancelKind_; }
    // The button of a listed kind, else null.
    QPushButton* button(MsgDlgBtn kind) const;

public slots:
    // Escape and the window's close box answer with the cancel button; without one listed
    // the dialog stays until a button is pressed.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    MsgDlgButtons kinds_;
    QList<QPushButton*> buttons_;
    MsgDlgBtn defaultKind_;
    MsgDlgBtn cancelKind_;
};

}  // namespace ui
