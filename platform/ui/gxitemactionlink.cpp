#include "gxitemactionlink.h"

#include "gxoutlookitem.h"

#include <QMetaMethod>
#include <QVariant>

namespace ui {

TGXItemActionLink::TGXItemActionLink(TGXOutlookItem& item, QObject* action) : item_(item), action_(action)
{
    caption_ = action->property("text").toString();
    enabled_ = action->property("enabled").toBool();
    visible_ = action->property("visible").toBool();
    item_.setCaption(caption_);
    item_.setEnabled(enabled_);
    item_.setVisible(visible_);
    const QMetaObject* meta = action->metaObject();
    const int changedSignal = meta->indexOfSignal("changed()");
    if (changedSignal >= 0)
        connect(action, meta->method(changedSignal), this,
                metaObject()->method(metaObject()->indexOfSlot("actionChanged()")));
    connect(action, &QObject::destroyed, this, &TGXItemActionLink::actionDestroyed);
}

void TGXItemActionLink::execute()
{
    if (action_)
        QMetaObject::invokeMethod(action_, "trigger");
}

void TGXItemActionLink::actionChanged()
{
    if (!action_)
        return;
    const QString caption = action_->property("text").toString();
    const bool enabled = action_->property("enabled").toBool();
    const bool visible = action_->property("visible").toBool();
    // Each value follows only while the item still shows what the action had.
    if (item_.Caption() == caption_)
        item_.setCaption(caption);
    if (item_.Enabled() == enabled_)
        item_.setEnabled(enabled);
    if (item_.Visible() == visible_)
        item_.setVisible(visible);
    caption_ = caption;
    enabled_ = enabled;
    visible_ = visible;
}

void TGXItemActionLink::actionDestroyed()
{
    // The item forgets the action; it keeps the caption and states it had.
    action_.clear();
}

}  // namespace ui
