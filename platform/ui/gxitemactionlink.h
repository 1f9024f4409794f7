#pragma once
// Keeps an item in step with its action: caption, enabled and visible state follow the
// action's changes as long as the item still shows the action's previous value (an item
// changed by hand keeps its own value). Talks to the action through its properties, so the
// navigation bar's model needs nothing beyond QtCore.

#include <QObject>
#include <QPointer>
#include <QString>

namespace ui {

class TGXOutlookItem;

class TGXItemActionLink : public QObject {
    Q_OBJECT
public:
    TGXItemActionLink(TGXOutlookItem& item, QObject* action);

    QObject* action() const { return action_.data(); }
    void execute();

private slots:
    void actionChanged();
    void actionDestroyed();

private:
    TGXOutlookItem& item_;
    QPointer<QObject> action_;
    QString caption_;
    bool enabled_ = true;
    bool visible_ = true;
};

}  // namespace ui
