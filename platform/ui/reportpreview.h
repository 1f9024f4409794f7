#pragma once
// The preview of a report run: one page at a time from the run's page stream, shown as soon
// as the layout hands over the first page, with paging, zoom (whole page, page width, 100 %),
// and print and JPEG buttons that the outputs window fills in. PgUp/PgDn, Home/End page
// through; Esc closes the window as elsewhere in the program. The stream belongs to the
// caller (the run), which ends the run after the preview is closed.

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace report {
class PageStream;
struct LaidOutPage;
}

namespace ui {

class ReportPageView;

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    enum class ZoomMode { WholePage, PageWidth, Actual };

    explicit ReportPreview(report::PageStream* stream, QWidget* parent = nullptr);
    ~ReportPreview() override;

    report::PageStream* stream() const { return stream_; }

    int currentPage() const { return current_; }   // zero-based; -1 before the first page
    void setCurrentPage(int index);
    ZoomMode zoomMode() const { return zoomMode_; }
    void setZoomMode(ZoomMode mode);
    double zoom() const { return zoom_; }          // 1 = 96 dpi

    // The print and JPEG buttons show only with a handler; the handler gets the preview.
    using Handler = std::function<void(ReportPreview&)>;
    void setPrintHandler(Handler handler);
    void setExportHandler(Handler handler);

    // Shows the preview as an application-modal window and returns when it is closed.
    void execModal();

signals:
    void firstPageShown();
    void currentPageChanged(int index);
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pagesAdded(int count);
    void updateControls();
    void updateZoom();
    void showPage();

    report::PageStream* stream_;
    ReportPageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QToolButton* btnPrva_ = nullptr;
    QToolButton* btnPredch_ = nullptr;
    QToolButton* btnDalsia_ = nullptr;
    QToolButton* btnPosledna_ = nullptr;
    QLabel* lblStrana_ = nullptr;
    QComboBox* cbZoom_ = nullptr;
    QPushButton* btnTlac_ = nullptr;
    QPushButton* btnJpeg_ = nullptr;
    QPushButton* btnZavriet_ = nullptr;
    Handler print_, export_;
    int current_ = -1;
    int known_ = 0;
    ZoomMode zoomMode_ = ZoomMode::PageWidth;
    double zoom_ = 1;
};

}  // namespace ui
