#include "ucteka/shell/forms/othercurrencyhints.h"

#include "common/numberformat.h"
#include "common/othercurrency.h"
#include "common/vatsettings.h"
#include "db/dataset.h"
#include "db/field.h"
#include "ui/dbeditnum.h"
#include "ui/dbgrid.h"
#include "ui/editnum.h"

#include <QAbstractItemModel>

namespace shell {

namespace {

// The cell under the mouse in the last grid that reported a move; 0 and 0 outside.
QPoint& trackedCell()
{
    static QPoint cell;
    return cell;
}

std::optional<common::OtherCurrency> otherCurrency()
{
    return common::OtherCurrency::of(common::VatSettings::process());
}

void setHint(QWidget* widget, const std::optional<QString>& hint)
{
    if (hint)
        widget->setToolTip(*hint);
}

// What is left of a shown amount for reading it back: digits, commas, minus signs, points.
common::Currency shownAmount(const QString& shown)
{
    QString kept;
    for (const QChar c : shown)
        if (c.isDigit() || c == u',' || c == u'-' || c == u'.')
            kept += c;
    const QChar separator = common::NumberFormat::process().decimalSeparator;
    return common::Currency::fromString(kept, separator).value_or(common::Currency());
}

}  // namespace

void ShowOtherCurrencyHint(ui::TEditNum* edit, int decimals)
{
    if (const auto other = otherCurrency(); edit && other)
        setHint(edit, other->valueHint(edit->value(), decimals));
}

void ShowOtherCurrencyHint(ui::TDBEditNum* edit, int decimals)
{
    const auto other = otherCurrency();
    if (!edit || !other)
        return;
    const db::Field* field = edit->field();
    common::Currency amount;
    try {
        amount = field && !field->isNull() ? common::Currency::FromDouble(field->asFloat()) : common::Currency();
    } catch (const std::exception&) {
        // an amount beyond money: no hint for it
        return;
    }
    setHint(edit, other->moneyHint(amount, decimals));
}

void TrackGridHintCell(ui::DbGrid* grid, const QPoint& pos)
{
    if (!grid || common::VatSettings::process().isCzech())
        return;
    const QModelIndex index = grid->indexAt(pos);
    if (index.isValid()) {
        trackedCell() = QPoint(index.column() + 1, index.row() + 1);
        return;
    }
    trackedCell() = QPoint();
    grid->setToolTip(QString());
}

QPoint trackedGridHintCell()
{
    return trackedCell();
}

void GridOtherCurrencyHint(ui::DbGrid* grid)
{
    if (!grid || common::VatSettings::process().isCzech())
        return;
    const QPoint cell = trackedCell();
    db::Dataset* ds = grid->dataSource() ? grid->dataSource()->dataSet() : nullptr;
    const auto other = otherCurrency();
    if (cell.x() < 1 || !ds || !other || cell.x() > grid->columns().count()) {
        grid->setToolTip(QString());
        return;
    }
    const QString field = grid->columns().at(cell.x() - 1).fieldName.toUpper();
    std::optional<QString> hint = QString();
    if (ds->name == QLatin1String("SkPohPol")) {
        static const QStringList prices = {QStringLiteral("CENAMJ"), QStringLiteral("CELKOM"),
                                           QStringLiteral("SKLADCENA"), QStringLiteral("CENAMJSDPH"),
                                           QStringLiteral("CELKOMBEZDPH"), QStringLiteral("NAKLADYPOL")};
        if (prices.contains(field)) {
            const int decimals = field == u"SKLADCENA" ? 6 : common::VatSettings::process().skDesMiest;
            common::Currency6 amount;
            try {
                const db::Field* f = ds->findField(field);
                amount = f && !f->isNull() ? f->asCurrency6() : common::Currency6();
            } catch (const std::exception&) {
                amount = common::Currency6();
            }
            hint = other->priceHint(amount, decimals);
        }
    } else if (ds->name == QLatin1String("OsnPoc") || ds->name == QLatin1String("FiPocHod")) {
        if (field == u"CIASTKA") {
            const QModelIndex index = grid->model()->index(cell.y() - 1, cell.x() - 1);
            hint = other->moneyHint(shownAmount(index.data(Qt::DisplayRole).toString()), 2);
        }
    }
    setHint(grid, hint);
}

}  // namespace shell
