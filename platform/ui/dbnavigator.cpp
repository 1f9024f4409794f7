#include "dbnavigator.h"

#include "controlerrors.h"
#include "fieldlink.h"
#include "qtuserdialogs.h"
#include "uiapplication.h"

#include "db/dataset.h"
#include "db/dberror.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace ui {

class DbNavigator::Link : public db::DataLink {
public:
    explicit Link(DbNavigator* owner) : owner_(owner) {}
    void dataEvent(db::DataEvent event, db::Field*) override
    {
        if (event != db::DataEvent::UpdateData && event != db::DataEvent::RecordChanged)
            owner_->updateButtons();
    }

private:
    DbNavigator* owner_;
};

DbNavigator::DbNavigator(QWidget* parent)
    : QWidget(parent), link_(std::make_unique<Link>(this))
{
    static const char16_t* const glyphs[ButtonCount] = {u"|◀", u"◀", u"▶", u"▶|", u"+", u"−", u"▲", u"✔", u"✖", u"↻"};
    static const char* const names[ButtonCount] = {"nbFirst", "nbPrior", "nbNext", "nbLast", "nbInsert",
                                                   "nbDelete", "nbEdit", "nbPost", "nbCancel", "nbRefresh"};
    const QStringList hints = {QStringLiteral("Prvý záznam"), QStringLiteral("Predchádzajúci záznam"),
                               QStringLiteral("Nasledujúci záznam"), QStringLiteral("Posledný záznam"),
                               QStringLiteral("Vložiť záznam"), QStringLiteral("Zmazať záznam"),
                               QStringLiteral("Upraviť záznam"), QStringLiteral("Uložiť úpravy"),
                               QStringLiteral("Zrušiť úpravy"), QStringLiteral("Obnoviť údaje")};
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < ButtonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(names[i]));
        b->setText(QString::fromUtf16(glyphs[i]));
        b->setToolTip(hints[i]);
        b->setFocusPolicy(Qt::NoFocus);   // the focused edit keeps the focus and writes on post
        b->setAutoRaise(true);
        layout->addWidget(b);
        buttons_[size_t(i)] = b;
        visible_[size_t(i)] = true;
        connect(b, &QToolButton::clicked, this, [this, i] { BtnClick(Button(i)); });
    }
    layout->addStretch();
    updateButtons();
}

DbNavigator::~DbNavigator() = default;

void DbNavigator::setDataSource(db::DataSource* source)
{
    if (dataSource() == source)
        return;
    if (source)
        source->addLink(link_.get());   // leaves the previous source too
    else if (dataSource())
        dataSource()->removeLink(link_.get());
    updateButtons();
}

db::DataSource* DbNavigator::dataSource() const
{
    return link_->dataSource();
}

void DbNavigator::setVisibleButtons(std::initializer_list<Button> list)
{
    for (int i = 0; i < ButtonCount; ++i)
        setButtonVisible(Button(i), false);
    for (Button b : list)
        setButtonVisible(b, true);
}

void DbNavigator::setButtonVisible(Button b, bool visible)
{
    visible_[size_t(b)] = visible;
    buttons_[size_t(b)]->setVisible(visible);
}

bool DbNavigator::isButtonVisible(Button b) const
{
    return visible_[size_t(b)];
}

void DbNavigator::setHints(const QStringList& hints)
{
    for (int i = 0; i < ButtonCount && i < hints.size(); ++i)
        buttons_[size_t(i)]->setToolTip(hints[i]);
}

void DbNavigator::updateButtons()
{
    db::DataSource* source = dataSource();
    db::Dataset* ds = source ? source->dataSet() : nullptr;
    const bool active = ds && ds->active() && source->enabled;
    const bool editing = active && (ds->state() == db::DsState::Edit || ds->state() == db::DsState::Insert);
    const bool canModify = active && !FieldLink::dataSetReadOnly(ds);
    const bool empty = !active || ds->isEmpty();
    // Moving while editing is allowed: the move posts the record first.
    const bool upOk = active && !ds->bof();
    const bool downOk = active && !ds->eof();
    const bool enabled[ButtonCount] = {upOk, upOk, downOk, downOk, canModify, canModify && !empty,
                                       canModify && !editing, canModify && editing, canModify && editing,
                                       active};
    for (int i = 0; i < ButtonCount; ++i)
        buttons_[size_t(i)]->setEnabled(enabled[i]);
}

bool DbNavigator::askDelete()
{
    IUserDialogs* dialogs = dialogs_;
    if (!dialogs && UiApplication::instance())
        dialogs = UiApplication::instance()->exceptionReporter().userDialogs();
    QtUserDialogs fallback;
    if (!dialogs)
        dialogs = &fallback;
    return dialogs->MessageDlgEx(QStringLiteral("Zmazať záznam?"), MsgDlgType::Confirmation,
                                 {MsgDlgBtn::OK, MsgDlgBtn::Cancel}, true, false, MsgDlgBtn::OK)
        == ModalResult::OK;
}

void DbNavigator::BtnClick(Button b)
{
    db::Dataset* ds = dataSource() ? dataSource()->dataSet() : nullptr;
    if (!ds)
        return;
    try {
        if (beforeAction)
            beforeAction(b);
        switch (b) {
        case First: ds->first(); break;
        case Prior: ds->prior(); break;
        case Next: ds->next(); break;
        case Last: ds->last(); break;
        case Insert: ds->insert(); break;
        case Delete:
            if (confirmDelete_ && !askDelete())
                break;
            ds->remove();
            break;
        case Edit: ds->edit(); break;
        case Post: ds->post(); break;
        case Cancel: ds->cancel(); break;
        case Refresh: ds->refresh(); break;
        }
    } catch (const db::Abort&) {
    } catch (...) {
        ControlErrors::report(std::current_exception());
    }
    updateButtons();
}

}  // namespace ui
