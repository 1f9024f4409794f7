#include "common/cfgitem.h"

#include "common/cfgstore.h"

namespace common {

TCfgItem::TCfgItem(TCfgStore& store, const QString& ident) : store_(&store), ident_(ident)
{
    store.RegisterCfgItem(this);
}

TCfgItem::~TCfgItem() = default;

QString TCfgItem::text() const
{
    if (store_->AccLog_Mode() == TCfgAccLogMode::clmAll)
        store_->accLogPut(ident_, text_);
    return text_;
}

void TCfgItem::fire(const TNotifyEvent& ev)
{
    if (userControl_ && ev)
        ev(*this);
}

void TCfgItem::reportChange()
{
    if (!userControl_)
        return;
    if (!LocalConfig)
        store_->CfgItemChanged(*this);
}

bool TCfgItem::setText(const QString& value)
{
    QString t = value;
    if (!CheckValue(t))
        return false;
    if (t != text_) {
        fire(BeforeChange);
        text_ = t;
        if (userControl_) {
            reportChange();
            if (store_->AccLog_Mode() != TCfgAccLogMode::clmNone)
                store_->accLogPut(ident_, text_);
            fire(AfterChange);
        }
        return true;
    }
    if (FUlozDefault) {
        // The default must reach the table even when it is what the item holds.
        fire(BeforeChange);
        text_ = t;
        if (userControl_) {
            reportChange();
            fire(AfterChange);
        }
    }
    if (userControl_ && store_->AccLog_Mode() == TCfgAccLogMode::clmAll)
        store_->accLogPut(ident_, text_);
    return true;
}

void TCfgItem::loadStoredText(const QString& value)
{
    userControl_ = false;
    LocalConfig = false;
    struct Restore {
        bool& flag;
        ~Restore() { flag = true; }
    } restore{userControl_};
    setText(value);
}

void TCfgItem::assignDefault(const QString& value)
{
    setText(value);
}

}  // namespace common
