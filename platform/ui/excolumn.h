#pragma once
// One column of a data grid: the field it shows, its title and width with the limits the
// grid keeps (minimum, maximum, fixed), check-box look for logical fields, the numeric text
// rule limits of its in-place editor, letter case, pick list and the pick-list callback.
// Plain data: the layout store and the width rules work on it without any widget.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <Qt>

#include <functional>

namespace ui {

class TDBExGridColumns;

enum class TEditStyle { esSimple, esEllipsis, esPickList, esDataList };
enum class TColumnButtonStyle { cbsAuto, cbsEllipsis, cbsNone };
enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// Called with the chosen value and its index in the pick list.
using TPickListEvent = std::function<void(const QVariant& value, int itemIndex)>;

class TExColumn {
public:
    static constexpr int DefaultWidth = 64;

    explicit TExColumn(const QString& fieldName = {});
    TExColumn(const TExColumn&) = delete;
    TExColumn& operator=(const TExColumn&) = delete;

    TDBExGridColumns* collection() const { return owner_; }
    int index() const;

    // Copies the column's properties; the width limits go in as one change.
    void assign(const TExColumn& other);

    QString fieldName;
    QStringList pickList;
    TColumnButtonStyle buttonStyle = TColumnButtonStyle::cbsAuto;
    TPickListEvent onCloseUpPickList;

    // Title: an empty caption shows the field's label (defaultCaption, set when the column is bound).
    QString caption() const { return titleCaption_.isEmpty() ? defaultCaption_ : titleCaption_; }
    void setCaption(const QString& c);
    bool captionSet() const { return !titleCaption_.isEmpty(); }
    void setDefaultCaption(const QString& c) { defaultCaption_ = c; }
    Qt::Alignment titleAlignment() const { return titleAlignment_; }
    void setTitleAlignment(Qt::Alignment a);

    // Cell alignment: explicit, else by the field (numbers right); check boxes are centred.
    Qt::Alignment alignment() const;
    bool alignmentSet() const { return alignmentSet_; }
    void setAlignment(Qt::Alignment a);
    void setDefaultAlignment(Qt::Alignment a) { defaultAlignment_ = a; }

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool r);

    bool visible() const { return visible_; }
    void setVisible(bool v);

    // A hidden column reports its working width.
    int width() const;
    void setWidth(int w);
    bool widthSet() const { return widthSet_; }
    int defaultWidth() const { return defaultWidth_; }
    void setDefaultWidth(int w) { defaultWidth_ = w; }

    bool fixedWidth() const { return fixedWidth_; }
    void setFixedWidth(bool f) { fixedWidth_ = f; }
    bool boolAsBmp() const { return boolAsBmp_; }
    void setBoolAsBmp(bool b);
    int minWidth() const { return minWidth_; }
    void setMinWidth(int w);      // throws std::invalid_argument for a negative width
    int maxWidth() const { return maxWidth_; }
    void setMaxWidth(int w);      // 0 or less: no maximum

    int maxDecim() const { return maxDecim_; }
    void setMaxDecim(int d) { maxDecim_ = d; }
    int maxLength() const { return maxLength_; }   // 0: no numeric rule
    void setMaxLength(int l) { maxLength_ = l; }
    TEditCharCase charCase() const { return charCase_; }
    void setCharCase(TEditCharCase c) { charCase_ = c; }

    // Working values of the proportional resize.
    int original() const { return original_; }
    void setOriginal(int w) { original_ = w; }
    int pracovny() const { return pracovny_; }
    void setPracovny(int w) { pracovny_ = w; }
    int widthBeforeHide() const { return widthBeforeHide_; }

    // The width write without the fixed-width refusal (layout restore, working widths).
    void writeWidth(int w);
    // The width as stored, whatever the visibility.
    int storedWidth() const { return widthSet_ ? width_ : defaultWidth_; }

private:
    friend class TDBExGridColumns;
    void changed(int what);
    int clampWidth(int w) const;

    TDBExGridColumns* owner_ = nullptr;
    QString titleCaption_;
    QString defaultCaption_;
    Qt::Alignment titleAlignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment defaultAlignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool alignmentSet_ = false;
    bool readOnly_ = false;
    bool visible_ = true;
    int width_ = DefaultWidth;
    bool widthSet_ = false;
    int defaultWidth_ = DefaultWidth;
    bool fixedWidth_ = false;
    bool boolAsBmp_ = false;
    int minWidth_ = 0;
    int maxWidth_ = 0;
    int maxDecim_ = 0;
    int maxLength_ = 0;
    TEditCharCase charCase_ = TEditCharCase::ecNormal;
    int original_ = 0;
    int pracovny_ = -1;          // -1: not computed yet
    int widthBeforeHide_ = 0;
};

}  // namespace ui
