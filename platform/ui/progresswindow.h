#pragma once
// The progress service on the program's information window. One window serves the whole
// program: begin opens it (a new begin restarts it), end closes it. While it is up it is
// application-modal, so the events it lets run can repaint and press its own button but
// cannot start another command.

#include "iprogress.h"

#include <QPointer>

class QWidget;

namespace ui {

class TInfoForm;

class ProgressWindow : public IProgress {
public:
    explicit ProgressWindow(QWidget* mainWindow = nullptr);
    ~ProgressWindow() override;
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    void setMainWindow(QWidget* mainWindow);

    void begin(int total, const QString& text, const ProgressOptions& options = {}) override;
    void setText(const QString& text) override;
    void setTotal(int total) override;
    void setDocument(const QString& document) override;
    void setAmount(const QString& amount) override;
    void setPosition(int done) override;
    int position() const override;
    bool interrupted() const override;
    void end() override;

    // The window while an operation runs, else null.
    TInfoForm* form() const { return form_.data(); }

private:
    QPointer<QWidget> mainWindow_;
    QPointer<TInfoForm> form_;  // the main window may take it down with itself
};

}  // namespace ui
