#pragma once
// The columns of a data grid and the width rules the grid applies to them: user changes
// that respect minimum, maximum and fixed widths, and the proportional resize that keeps
// the columns' shares when the grid is resized. Widget-free so the rules can be tested alone.

#include "excolumn.h"

#include <QList>

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class TDBExGridColumns {
public:
    enum Change { Structure, Width, Visibility, Title, Look };

    // Keeps the column bases while a column's width or visibility is changed by code.
    class InitHold {
    public:
        InitHold() = default;
        explicit InitHold(TDBExGridColumns* c) : c_(c) { if (c_) ++c_->neinicializovat_; }
        InitHold(InitHold&& o) noexcept : c_(o.c_) { o.c_ = nullptr; }
        InitHold& operator=(InitHold&&) = delete;
        ~InitHold() { if (c_) --c_->neinicializovat_; }

    private:
        TDBExGridColumns* c_ = nullptr;
    };

    TDBExGridColumns();
    ~TDBExGridColumns();
    TDBExGridColumns(const TDBExGridColumns&) = delete;
    TDBExGridColumns& operator=(const TDBExGridColumns&) = delete;

    TExColumn& add(const QString& fieldName = {});
    int count() const { return int(columns_.size()); }
    bool isEmpty() const { return columns_.empty(); }
    TExColumn& at(int i) const { return *columns_.at(size_t(i)); }
    TExColumn& operator[](int i) const { return at(i); }
    int indexOf(const TExColumn* c) const;
    void removeAt(int i);
    void clear();
    void move(int from, int to);
    // A copy of every column of other (callbacks included).
    void assign(const TDBExGridColumns& other);

    // The first column bound to the field, names compared without case; null when none.
    TExColumn* getColumnByFieldName(const QString& fieldName) const;
    // The last column bound to the field, names compared without case; -1 when none.
    int gridColumnIndex(const QString& fieldName) const;

    // While loading (the form's set-up, a layout restore) fixed columns take widths and
    // a negative minimum is ignored instead of refused.
    bool loading() const { return loading_ > 0; }
    void beginLoading() { ++loading_; }
    void endLoading() { --loading_; }

    // Changes inside an update are reported once, as a structure change, at its end.
    void beginUpdate() { ++updating_; }
    void endUpdate();

    std::function<void(int column, Change what)> onChange;

    // ---- proportional widths
    bool autoResizeCol() const { return autoResizeCol_; }
    void setAutoResizeCol(bool on) { autoResizeCol_ = on; }
    int gridWidth() const { return gridWidth_; }
    int sirkaStlpcov() const { return sirkaStlpcov_; }
    int rozdiel() const { return rozdiel_; }
    bool resizing() const { return resizingGrid_ > 0; }
    bool initializationHeld() const { return neinicializovat_ > 0; }
    InitHold holdInitialization() { return InitHold(this); }

    // Takes the columns' current widths as the bases of proportional resizing.
    void initializeColumns(int gridWidth);
    // Proportional resize to a new grid width (only with autoResizeCol and bases taken).
    void resize(int gridWidth);
    // After the user changed column widths: shownWidths holds each column's displayed width.
    // Fixed columns keep theirs, the others go through the width write; then the bases are
    // taken anew. scrollBarExtent drives the one-time adjustment of the widest column.
    void colWidthsChanged(const QList<int>& shownWidths, int gridWidth, int scrollBarExtent);

private:
    friend class TExColumn;
    void columnChanged(TExColumn& c, Change what);
    void setColumnVisible(TExColumn& c, bool visible);
    void oneTimeAdjustment(int scrollBarExtent);

    std::vector<std::unique_ptr<TExColumn>> columns_;
    int loading_ = 0;
    int updating_ = 0;
    bool changedInUpdate_ = false;
    bool autoResizeCol_ = false;
    int gridWidth_ = 0;
    int sirkaStlpcov_ = 0;   // sum of the visible non-fixed widths when the bases were taken
    int rozdiel_ = 0;        // the room proportional resizing leaves alone
    int resizingGrid_ = 0;
    int colWidthsChange_ = 0;
    int neinicializovat_ = 0;
    bool ibaRaz_ = true;     // the one-time scroll-bar adjustment is still due
};

}  // namespace ui
