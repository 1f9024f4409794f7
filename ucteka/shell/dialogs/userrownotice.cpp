#include "userrownotice.h"

#include "db/dataset.h"

#include <QMetaObject>

namespace shell {

UserRowNotice::UserRowNotice(db::Dataset& users, QObject* target, const char* slot)
    : users_(users), target_(target), slot_(slot), previous_(users.events.afterScroll)
{
    users_.events.afterScroll = [this](db::Dataset& ds) {
        if (previous_)
            previous_(ds);
        if (enabled_)
            post();
    };
}

UserRowNotice::~UserRowNotice()
{
    users_.events.afterScroll = previous_;
}

void UserRowNotice::post()
{
    if (target_)
        QMetaObject::invokeMethod(target_, slot_, Qt::QueuedConnection);
}

}  // namespace shell
