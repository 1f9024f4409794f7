#include "dblookupcombo.h"

#include "controlerrors.h"

#include "db/dataset.h"
#include "db/field.h"

namespace ui {

class DbLookupCombo::ListLink : public db::DataLink {
public:
    explicit ListLink(DbLookupCombo* owner) : owner_(owner) {}
    void dataEvent(db::DataEvent event, db::Field*) override
    {
        if (event == db::DataEvent::ActiveChanged || event == db::DataEvent::DataSetChanged)
            owner_->reloadList();
    }

private:
    DbLookupCombo* owner_;
};

DbLookupCombo::DbLookupCombo(QWidget* parent)
    : QComboBox(parent), link_(this), listLink_(std::make_unique<ListLink>(this))
{
    link_.onDataChange = [this] { showCurrent(); };
    connect(this, &QComboBox::activated, this, &DbLookupCombo::onActivated);
}

DbLookupCombo::~DbLookupCombo() = default;

void DbLookupCombo::setListSource(db::DataSource* source)
{
    if (listSource() == source)
        return;
    if (source)
        source->addLink(listLink_.get());   // leaves the previous source too
    else if (listSource())
        listSource()->removeLink(listLink_.get());
    reloadList();
}

db::DataSource* DbLookupCombo::listSource() const
{
    return listLink_->dataSource();
}

void DbLookupCombo::setKeyField(const QString& name)
{
    keyField_ = name;
    reloadList();
}

void DbLookupCombo::setListField(const QString& name)
{
    listField_ = name;
    reloadList();
}

void DbLookupCombo::reloadList()
{
    if (loading_)
        return;
    loading_ = true;
    clear();
    keys_.clear();
    db::Dataset* ds = listSource() ? listSource()->dataSet() : nullptr;
    // A list being edited is left alone: walking it would post the edit.
    if (ds && ds->active() && ds->state() == db::DsState::Browse && !keyField_.isEmpty()) {
        db::Field* key = ds->findField(keyField_);
        db::Field* shown = ds->findField(listField_.isEmpty() ? keyField_ : listField_);
        if (key && shown) {
            const db::Bookmark mark = ds->bookmark();
            ds->disableControls();
            try {
                for (ds->first(); !ds->eof(); ds->next()) {
                    keys_.push_back(key->value());
                    addItem(shown->displayText());
                }
                if (mark.isValid() && ds->bookmarkValid(mark))
                    ds->gotoBookmark(mark);
            } catch (...) {
                ds->enableControls();
                loading_ = false;
                ControlErrors::report(std::current_exception());
                return;
            }
            ds->enableControls();
        }
    }
    loading_ = false;
    showCurrent();
}

void DbLookupCombo::showCurrent()
{
    if (loading_)
        return;
    loading_ = true;
    int index = -1;
    if (const db::Field* f = link_.field(); f && !f->isNull()) {
        const QString key = f->value().toString().trimmed();
        for (size_t i = 0; i < keys_.size(); ++i) {
            if (keys_[i].toString().trimmed() == key) {
                index = int(i);
                break;
            }
        }
    }
    setCurrentIndex(index);
    loading_ = false;
}

void DbLookupCombo::showPopup()
{
    if (!link_.canEditNow())
        return;
    QComboBox::showPopup();
}

void DbLookupCombo::onActivated(int index)
{
    if (loading_ || index < 0 || size_t(index) >= keys_.size())
        return;
    const db::Value key = keys_[size_t(index)];
    try {
        if (!link_.edit()) {
            showCurrent();
            return;
        }
        link_.field()->setValue(key);
    } catch (...) {
        showCurrent();
        ControlErrors::report(std::current_exception());
    }
}

}  // namespace ui
