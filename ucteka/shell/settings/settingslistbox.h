#pragma once
// The "&Zoznamy" and "Číselné &rady" list boxes of the settings pages: each item carries a
// code (a codebook code, or an agenda code with its number width) and double-click or Enter
// runs the page's handler for the current item. Entering an empty selection selects the
// first item, so Enter always has something to open.

#include <QListWidget>

#include <functional>

namespace shell {

struct SettingsContext;

class SettingsListBox : public QListWidget {
    Q_OBJECT
public:
    explicit SettingsListBox(QWidget* parent = nullptr);

    // Adds an item with an integer code (codebooks) or a text code (number series).
    QListWidgetItem* addCoded(const QString& text, int code);
    QListWidgetItem* addCoded(const QString& text, const QString& code, int width);

    static int code(const QListWidgetItem* item);
    static QString agenda(const QListWidgetItem* item);
    static int width(const QListWidgetItem* item);

    // The list under its caption label, the label being the list's buddy.
    static QWidget* labelled(const QString& caption, SettingsListBox* list, QWidget* parent);
    // Opens the window's number-series dialog for a "Číselné rady" item.
    static void openNumberSeries(const SettingsContext& ctx, const QListWidgetItem* item);

    // Runs the handler for the current item (nothing when there is none).
    void openCurrent();

    std::function<void(QListWidgetItem*)> onOpen;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
};

}  // namespace shell
