#include "customfieldpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace shell {

TCustomFieldPanel::TCustomFieldPanel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(25);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(2, 0, 2, 0);
    lay->setSpacing(5);
    FUseFld = new QCheckBox(this);
    FUseFld->setObjectName(QStringLiteral("FUseFld"));
    FLabel = new QLineEdit(this);
    FLabel->setObjectName(QStringLiteral("FLabel"));
    FLabel->setMaxLength(15);
    FFldType = new QComboBox(this);
    FFldType->setObjectName(QStringLiteral("FFldType"));
    lay->addWidget(FUseFld);
    lay->addWidget(FLabel, 1);
    lay->addWidget(FFldType);
    connect(FUseFld, &QCheckBox::toggled, this, [this] { useChanged(); });
    useChanged();
}

void TCustomFieldPanel::fillTypes()
{
    FFldType->clear();
    FFldType->addItems({QStringLiteral("Hodnota"), QStringLiteral("Celé číslo"), QStringLiteral("Reálne číslo"),
                        QStringLiteral("Dátum"), QStringLiteral("Referencie")});
    FFldType->setCurrentIndex(0);
}

QString TCustomFieldPanel::FieldName() const { return FUseFld->text(); }
void TCustomFieldPanel::setFieldName(const QString& name) { FUseFld->setText(name); }
bool TCustomFieldPanel::Use() const { return FUseFld->isChecked(); }
void TCustomFieldPanel::setUse(bool on) { FUseFld->setChecked(on); }
QString TCustomFieldPanel::DisplayLabel() const { return FLabel->text(); }
void TCustomFieldPanel::setDisplayLabel(const QString& text) { FLabel->setText(text); }
int TCustomFieldPanel::FldType() const { return FFldType->currentIndex(); }
void TCustomFieldPanel::setFldType(int index) { FFldType->setCurrentIndex(index); }

void TCustomFieldPanel::useChanged()
{
    FLabel->setEnabled(FUseFld->isChecked());
    FFldType->setEnabled(FUseFld->isChecked());
}

}  // namespace shell
