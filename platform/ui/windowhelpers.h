#pragma once
// Small routines of the shared utility unit that need widgets: grid columns, clearing a
// date left without digits, a look at a dataset for developers, messages to every open
// window, action lists that can be suspended as a whole, text padded to a width on screen
// and formatted text appended to a rich-text control.

#include <QColor>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <vector>

class QAction;
class QBoxLayout;
class QPushButton;
class QFontMetrics;
class QTextEdit;
class QWidget;

namespace db {
class Dataset;
}

namespace ui {

class DbEdit;
class DbGrid;

// ---- datasets and grids

// The last column of the grid bound to the field (case ignored), or -1.
int GridColumnIndex(const DbGrid* grid, const QString& fieldName);

// When the user changed the edit and its text holds no digit (a blank date mask among
// them), the bound field is cleared. True when it was.
bool ClearEmptyDateEdit(DbEdit* edit);

// Developer or test mode only: a modal window 600 pixels wide, captioned with the
// dataset's name, showing the dataset in a grid; afterwards the dataset is back on the
// record it was on. False when nothing was shown.
bool ShowDataSetGrid(db::Dataset* dataset, bool developerMode);

// ---- window messages

// The message every visible window receives from BroadcastToForms.
class FormMessageEvent : public QEvent {
public:
    FormMessageEvent(int message, qintptr wParam, qintptr lParam)
        : QEvent(eventType()), message_(message), wParam_(wParam), lParam_(lParam) {}

    static QEvent::Type eventType();

    int message() const { return message_; }
    qintptr wParam() const { return wParam_; }
    qintptr lParam() const { return lParam_; }

private:
    int message_;
    qintptr wParam_;
    qintptr lParam_;
};

// To every visible top-level window: sent and handled before the return (wait) or posted.
void BroadcastToForms(int message, qintptr wParam, qintptr lParam, bool wait);

// ---- actions

// A list of actions that can be suspended as a whole: suspending disables every action and
// remembers its state; resuming restores the remembered states. The list does not own them.
class ActionList : public QObject {
    Q_OBJECT
public:
    explicit ActionList(QObject* parent = nullptr) : QObject(parent) {}
    ~ActionList() override;

    void add(QAction* action);
    std::vector<QAction*> actions() const;
    bool suspended() const { return suspended_; }

    // The list the action was added to, or null.
    static ActionList* of(const QAction* action);

private:
    friend void SuspendActionList(ActionList* list, bool enable);
    struct Entry {
        QPointer<QAction> action;
        bool wasEnabled = true;
    };
    std::vector<Entry> entries_;
    bool suspended_ = false;
};

// Disables (enable false) or re-enables every action of the list; nothing when the list is
// already in the asked state.
void SuspendActionList(ActionList* list, bool enable);

// Enabled, visible and not in a suspended action list.
bool IsActionUsable(const QAction* action);

// ---- text on screen

// Blanks are added on the side (-1 left, else right) until the text is at least as wide as
// the sample in the font.
QString PadToTextWidth(const QString& text, int side, const QString& sample, const QFontMetrics& metrics);
// The same in the font of the window (the application's font without one).
QString PadToTextWidth(const QString& text, int side, const QString& sample, const QWidget* window = nullptr);

// The width of the 52 letters A-Z and a-z divided by 52 (integer division), and their height.
QSize AverageCharWidth(const QFontMetrics& metrics);

// ---- rich text

enum TRichStyle { RichBold = 1, RichItalic = 2, RichUnderline = 4, RichStrikeOut = 8 };

// Appends the text at the end of the control in the style (TRichStyle bits), colour (an
// invalid colour: the control's text colour) and size (0: the control's size); a break text
// (CR or tab) follows in the control's default attributes. The cursor and selection the
// control had are kept.
void AppendRichText(QTextEdit* control, const QString& text, const QString& breakText, int size,
                    const QColor& color, int style);

// ---- buttons
// A push button under the program's component name, added to a window's button column or
// row; Enter stays with the window's default button.
QPushButton* addNamedButton(QBoxLayout* layout, QWidget* parent, const char* name, const QString& caption);

}  // namespace ui
