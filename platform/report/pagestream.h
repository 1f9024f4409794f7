#pragma once
// Pages of one run as they come from the layout: the layout runs on a worker thread and hands
// over each finished page, so a preview shows the first page while the rest are still laid
// out. Viewers (preview, print) read pages from here on the GUI thread and hear of new ones
// through signals. A finished page model can be handed over whole as well.

#include "pagemodel.h"

#include <QMutex>
#include <QObject>

#include <atomic>
#include <memory>

class QThread;

namespace report {

class LayoutEngine;

class PageStream : public QObject {
    Q_OBJECT
public:
    explicit PageStream(QObject* parent = nullptr);
    ~PageStream() override;   // stops a running layout and waits for it

    // Lays out with the engine on a worker thread. The engine, its template and its datasets
    // must stay alive and untouched until finished() or failed(), or until this stream is
    // cancelled or destroyed.
    void startLayout(LayoutEngine* engine);
    // A model laid out already: all its pages at once, finished.
    void setModel(PageModel model);

    // Asks a running layout to stop after its current page; it ends as finished.
    void cancel();
    // Blocks until a running layout has ended (tests, printing everything).
    void waitForFinished();

    int pageCount() const;
    LaidOutPage page(int index) const;   // a copy: the list may grow meanwhile
    PageModel model() const;             // the pages so far
    bool isFinished() const { return finished_; }
    bool isRunning() const { return running_; }
    QString errorText() const;           // set when the layout failed

signals:
    void pagesAdded(int pageCount);
    void finished();
    void failed(const QString& message);

private:
    bool append(const LaidOutPage& page);
    void stopWorker();

    mutable QMutex mutex_;
    PageModel model_;
    QString error_;
    std::atomic_bool cancelled_{false};
    std::atomic_bool finished_{false};
    std::atomic_bool running_{false};
    QThread* worker_ = nullptr;
};

}  // namespace report
