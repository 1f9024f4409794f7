#include "reportpreview.h"

#include "report/pagerenderer.h"
#include "report/pagestream.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

namespace {
constexpr int kMargin = 12;   // grey around the paper
}

// Paints one page of the stream at the preview's zoom on a grey desk.
class ReportPageView : public QWidget {
public:
    explicit ReportPageView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    void setPage(const report::LaidOutPage& page, double zoom)
    {
        page_ = page;
        zoom_ = zoom;
        const QSizeF paper = page_.size * zoom_;
        resize(qCeil(paper.width()) + 2 * kMargin, qCeil(paper.height()) + 2 * kMargin);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        if (page_.size.isEmpty())
            return;
        const QRectF paper(kMargin, kMargin, page_.size.width() * zoom_, page_.size.height() * zoom_);
        painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 60));
        painter.fillRect(paper, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(paper.topLeft());
        painter.scale(zoom_, zoom_);
        painter.setClipRect(QRectF(QPointF(0, 0), page_.size));
        report::PageRenderer::paint(painter, page_, logicalDpiY());
    }

private:
    report::LaidOutPage page_;
    double zoom_ = 1;
};

ReportPreview::ReportPreview(report::PageStream* stream, QWidget* parent) : QWidget(parent), stream_(stream)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Ukážka pred tlačou"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout;
    root->addLayout(bar);

    const auto tool = [this, bar](const char* name, QStyle::StandardPixmap icon, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
        return b;
    };
    btnPrva_ = tool("btnPrva", QStyle::SP_MediaSkipBackward, QStringLiteral("Prvá strana (Home)"));
    btnPredch_ = tool("btnPredch", QStyle::SP_MediaSeekBackward, QStringLiteral("Predchádzajúca strana (PgUp)"));
    lblStrana_ = new QLabel(this);
    lblStrana_->setObjectName(QStringLiteral("lblStrana"));
    lblStrana_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Strana 0000 z 0000 …")));
    lblStrana_->setAlignment(Qt::AlignCenter);
    bar->addWidget(lblStrana_);
    btnDalsia_ = tool("btnDalsia", QStyle::SP_MediaSeekForward, QStringLiteral("Nasledujúca strana (PgDn)"));
    btnPosledna_ = tool("btnPosledna", QStyle::SP_MediaSkipForward, QStringLiteral("Posledná strana (End)"));
    bar->addSpacing(12);
    cbZoom_ = new QComboBox(this);
    cbZoom_->setObjectName(QStringLiteral("cbZoom"));
    cbZoom_->addItems({QStringLiteral("Celá strana"), QStringLiteral("Šírka strany"), QStringLiteral("100 %")});
    cbZoom_->setCurrentIndex(int(zoomMode_));
    // Reached by Tab, where the arrow keys change the zoom; the page keys still page.
    cbZoom_->setFocusPolicy(Qt::TabFocus);
    bar->addWidget(cbZoom_);
    bar->addStretch(1);
    btnTlac_ = new QPushButton(QStringLiteral("&Tlačiť..."), this);
    btnTlac_->setObjectName(QStringLiteral("btnTlac"));
    btnTlac_->setVisible(false);
    bar->addWidget(btnTlac_);
    btnJpeg_ = new QPushButton(QStringLiteral("Uložiť ako &JPEG..."), this);
    btnJpeg_->setObjectName(QStringLiteral("btnJpeg"));
    btnJpeg_->setVisible(false);
    bar->addWidget(btnJpeg_);
    btnZavriet_ = new QPushButton(QStringLiteral("&Zavrieť"), this);
    btnZavriet_->setObjectName(QStringLiteral("btnZavriet"));
    bar->addWidget(btnZavriet_);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrollStrana"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new ReportPageView(scroll_);
    scroll_->setWidget(view_);
    scroll_->viewport()->installEventFilter(this);
    root->addWidget(scroll_, 1);

    connect(btnPrva_, &QToolButton::clicked, this, [this] { setCurrentPage(0); });
    connect(btnPredch_, &QToolButton::clicked, this, [this] { setCurrentPage(current_ - 1); });
    connect(btnDalsia_, &QToolButton::clicked, this, [this] { setCurrentPage(current_ + 1); });
    connect(btnPosledna_, &QToolButton::clicked, this, [this] { setCurrentPage(known_ - 1); });
    connect(cbZoom_, &QComboBox::currentIndexChanged, this, [this](int i) { if (i >= 0 && ZoomMode(i) != zoomMode_) setZoomMode(ZoomMode(i)); });
    connect(btnTlac_, &QPushButton::clicked, this, [this] { if (print_) print_(*this); });
    connect(btnJpeg_, &QPushButton::clicked, this, [this] { if (export_) export_(*this); });
    connect(btnZavriet_, &QPushButton::clicked, this, &QWidget::close);

    const auto key = [this](QKeySequence seq, auto fn) {
        auto* s = new QShortcut(seq, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, fn);
    };
    key(QKeySequence(Qt::Key_PageUp), [this] { setCurrentPage(current_ - 1); });
    key(QKeySequence(Qt::Key_PageDown), [this] { setCurrentPage(current_ + 1); });
    key(QKeySequence(Qt::Key_Home), [this] { setCurrentPage(0); });
    key(QKeySequence(Qt::Key_End), [this] { setCurrentPage(known_ - 1); });
    key(QKeySequence(Qt::Key_Escape), [this] { window()->close(); });

    connect(stream_, &report::PageStream::pagesAdded, this, &ReportPreview::pagesAdded);
    connect(stream_, &report::PageStream::finished, this, &ReportPreview::updateControls);
    connect(stream_, &report::PageStream::failed, this, &ReportPreview::updateControls);
    setFocusPolicy(Qt::StrongFocus);
    // About an A4 page's width at 100 %, and no taller than the screen leaves room for.
    const QSize room = screen() ? screen()->availableSize() : QSize(1024, 768);
    resize(std::min(900, room.width() * 9 / 10), std::min(1000, room.height() * 9 / 10));
    pagesAdded(stream_->pageCount());
}

ReportPreview::~ReportPreview()
{
    // A layout still running for this preview has nobody left to show its pages to.
    stream_->cancel();
}

void ReportPreview::pagesAdded(int count)
{
    known_ = count;
    if (current_ < 0 && known_ > 0) {
        current_ = 0;
        updateZoom();
        emit firstPageShown();
        emit currentPageChanged(0);
    }
    updateControls();
}

void ReportPreview::setCurrentPage(int index)
{
    index = std::clamp(index, 0, std::max(0, known_ - 1));
    if (known_ == 0 || index == current_)
        return;
    current_ = index;
    showPage();
    scroll_->verticalScrollBar()->setValue(0);
    updateControls();
    emit currentPageChanged(current_);
}

void ReportPreview::setZoomMode(ZoomMode mode)
{
    zoomMode_ = mode;
    cbZoom_->setCurrentIndex(int(mode));
    updateZoom();
}

void ReportPreview::updateZoom()
{
    if (current_ < 0)
        return;
    const QSizeF paper = stream_->page(current_).size;
    const QSize room = scroll_->viewport()->size() - QSize(2 * kMargin, 2 * kMargin);
    double z = 1;
    if (!paper.isEmpty() && zoomMode_ == ZoomMode::WholePage)
        z = std::min(room.width() / paper.width(), room.height() / paper.height());
    else if (!paper.isEmpty() && zoomMode_ == ZoomMode::PageWidth)
        // Leave room for the vertical scroll bar that a page taller than the window brings.
        z = (room.width() - scroll_->verticalScrollBar()->sizeHint().width()) / paper.width();
    zoom_ = std::max(0.05, z);
    showPage();
}

void ReportPreview::showPage()
{
    if (current_ >= 0)
        view_->setPage(stream_->page(current_), zoom_);
}

void ReportPreview::updateControls()
{
    const bool more = !stream_->isFinished() && stream_->errorText().isEmpty();
    if (!stream_->errorText().isEmpty())
        lblStrana_->setText(stream_->errorText());
    else if (known_ == 0)
        lblStrana_->setText(more ? QStringLiteral("Pripravujú sa strany…") : QStringLiteral("Zostava nemá strany."));
    else
        lblStrana_->setText(QStringLiteral("Strana %1 z %2%3").arg(current_ + 1).arg(known_).arg(more ? QStringLiteral(" …") : QString()));
    btnPrva_->setEnabled(current_ > 0);
    btnPredch_->setEnabled(current_ > 0);
    btnDalsia_->setEnabled(current_ + 1 < known_);
    btnPosledna_->setEnabled(current_ + 1 < known_);
    // Printing and export take the whole report: only once the layout has finished.
    btnTlac_->setEnabled(stream_->isFinished() && known_ > 0);
    btnJpeg_->setEnabled(stream_->isFinished() && known_ > 0);
}

void ReportPreview::setPrintHandler(Handler handler)
{
    print_ = std::move(handler);
    btnTlac_->setVisible(bool(print_));
}

void ReportPreview::setExportHandler(Handler handler)
{
    export_ = std::move(handler);
    btnJpeg_->setVisible(bool(export_));
}

void ReportPreview::execModal()
{
    QEventLoop loop;
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowModality(Qt::ApplicationModal);
    connect(this, &ReportPreview::closed, &loop, &QEventLoop::quit);
    show();
    loop.exec();
}

void ReportPreview::closeEvent(QCloseEvent* event)
{
    stream_->cancel();
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize && zoomMode_ != ZoomMode::Actual)
        updateZoom();
    return QWidget::eventFilter(watched, event);
}

}  // namespace ui
