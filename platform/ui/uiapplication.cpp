#include "uiapplication.h"

namespace ui {

UiApplication::UiApplication(int& argc, char** argv)
    : QApplication(argc, argv), reporter_(std::make_unique<ExceptionReporter>())
{
}

UiApplication::~UiApplication() = default;

UiApplication* UiApplication::instance()
{
    return qobject_cast<UiApplication*>(QCoreApplication::instance());
}

void UiApplication::setExceptionReporter(std::unique_ptr<ExceptionReporter> reporter)
{
    if (reporter)
        reporter_ = std::move(reporter);
}

bool UiApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reporter_->reportCurrentException();
        return false;
    }
}

}  // namespace ui
