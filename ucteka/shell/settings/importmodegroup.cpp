#include "importmodegroup.h"

#include "settingspickers.h"

#include "db/dataset.h"
#include "db/datasource.h"
#include "db/field.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {

ImportModeGroup::ImportModeGroup(db::DataSource* source, const QString& fieldName, const QString& suffix,
                                 QWidget* parent)
    : QGroupBox(QString::fromUtf8("Parametre interného importu"), parent), source_(source), fieldName_(fieldName),
      group_(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("rgImport") + suffix);
    auto* layout = new QVBoxLayout(this);
    int id = 0;
    for (const char* text : {"Import faktúr bez úhrad", "Import faktúr s úhradami", "reImport faktúr s úhradami"}) {
        auto* rb = new QRadioButton(QString::fromUtf8(text), this);
        rb->setObjectName(QStringLiteral("rbImport%1%2").arg(suffix).arg(id));
        group_->addButton(rb, id++);
        layout->addWidget(rb);
    }
    connect(group_, &QButtonGroup::idClicked, this, [this](int code) { click(code); });
}

void ImportModeGroup::read()
{
    int value = 0;
    if (source_ && source_->dataSet() && source_->dataSet()->active())
        value = int(source_->dataSet()->fieldByName(fieldName_).asInteger());
    if (QAbstractButton* b = group_->button(value))
        b->setChecked(true);
}

void ImportModeGroup::click(int code)
{
    if (!source_ || !source_->dataSet() || !source_->dataSet()->active())
        return;
    db::Dataset& ds = *source_->dataSet();
    db::Field& f = ds.fieldByName(fieldName_);
    if (!f.isNull() && f.asInteger() == code)
        return;
    SettingsPickers::ensureEdit(ds);
    ds.fieldByName(fieldName_).setAsInteger(code);
}

}  // namespace shell
