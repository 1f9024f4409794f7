#pragma once
// The application object of every program with windows. Its notify() is the one place where
// errors thrown by handlers are caught: Qt must never see an exception cross its event
// dispatch. The programs derive their own application class from it.

#include "exceptionreporter.h"

#include <QApplication>

#include <memory>

namespace ui {

class UiApplication : public QApplication {
    Q_OBJECT
public:
    UiApplication(int& argc, char** argv);
    ~UiApplication() override;

    // The running instance, or null when the application object is of another class.
    static UiApplication* instance();

    ExceptionReporter& exceptionReporter() { return *reporter_; }
    void setExceptionReporter(std::unique_ptr<ExceptionReporter> reporter);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::unique_ptr<ExceptionReporter> reporter_;
};

}  // namespace ui
