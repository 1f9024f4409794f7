#pragma once
// Posted work on Qt's event queue. Calls posted through an instance that is gone by the
// time they come up are dropped.

#include "ideferred.h"

#include <QObject>

namespace ui {

class QueuedDeferred : public QObject, public IDeferred {
    Q_OBJECT
public:
    explicit QueuedDeferred(QObject* parent = nullptr);
    void post(std::function<void()> call) override;
};

}  // namespace ui
