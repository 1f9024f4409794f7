#pragma once
// The editor a grid opens in a cell: letter case of the column, the numeric text rule on
// numeric columns (a refused key beeps, a change that breaks the rule is taken back), the
// first change asks the grid whether the record may be edited, and a button that drops
// down a pick or look-up list or runs the column's ellipsis action.

#include "excolumn.h"

#include <QLineEdit>

#include <functional>

class QToolButton;

namespace ui {

class TExPopupListbox;

class TDBExInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class CharSet { Any, Integer, Float };   // what the field accepts at a key press
    using TextRule = std::function<bool(const QString&)>;

    explicit TDBExInplaceEdit(QWidget* parent = nullptr);

    TEditStyle editStyle() const { return editStyle_; }
    void setEditStyle(TEditStyle s);
    void setCharCase(TEditCharCase c) { charCase_ = c; }
    void setCharSet(CharSet s) { charSet_ = s; }
    // The numeric text rule bound to the column's limits; null: the column has none.
    void setTextRule(TextRule rule);
    const QString& oldText() const { return oldText_; }

    // Asked before the first change of the text; false refuses the change.
    std::function<bool()> canModify;
    std::function<QStringList()> listProvider;
    std::function<void(int itemIndex, const QString& value)> onListChosen;

    bool listVisible() const;
    TExPopupListbox* pickList() const { return list_; }
    void dropDown();
    void closeUp(bool accept);
    // Sets the text as loaded from the record: not a change of the user's.
    void loadText(const QString& text);

signals:
    void editButtonClicked();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool allowChange();
    bool changesText(QKeyEvent* e) const;
    void textWasEdited(const QString& t);
    void putBack(const QString& text, int caret);
    void placeButton();

    TEditStyle editStyle_ = TEditStyle::esSimple;
    TEditCharCase charCase_ = TEditCharCase::ecNormal;
    CharSet charSet_ = CharSet::Any;
    TextRule rule_;
    QString oldText_;
    bool adjusting_ = false;
    QToolButton* button_ = nullptr;
    TExPopupListbox* list_ = nullptr;
};

}  // namespace ui
