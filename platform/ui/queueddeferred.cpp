#include "queueddeferred.h"

#include <utility>

namespace ui {

QueuedDeferred::QueuedDeferred(QObject* parent) : QObject(parent) {}

void QueuedDeferred::post(std::function<void()> call)
{
    if (!call)
        return;
    // Delivered through the application's event dispatch, so an error in it reaches the
    // one catch site like any other handler's.
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

}  // namespace ui
