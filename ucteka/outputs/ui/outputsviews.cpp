#include "outputsviews.h"

#include "ucteka/outputs/infltstrform.h"
#include "ucteka/outputs/invybczoform.h"

#include "platform/ui/modalresult.h"
#include "platform/ui/qtformlauncher.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace outputs {

namespace {

QDialogButtonBox* okCancel(QDialog* d)
{
    auto* box = new QDialogButtonBox(d);
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    box->addButton(QStringLiteral("Zrušiť"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CancelBtn"));
    QObject::connect(box, &QDialogButtonBox::accepted, d, [d] { d->done(int(ui::ModalResult::OK)); });
    QObject::connect(box, &QDialogButtonBox::rejected, d, [d] { d->done(int(ui::ModalResult::Cancel)); });
    return box;
}

std::unique_ptr<QDialog> partChooser(TInVybCZoForm& form, QWidget* parent)
{
    auto d = std::make_unique<QDialog>(parent);
    d->setObjectName(QStringLiteral("InVybCZoForm"));
    d->setWindowTitle(QStringLiteral("Výber časti zostavy"));
    auto* lay = new QVBoxLayout(d.get());
    auto* group = new QButtonGroup(d.get());
    for (int i = 0; i < form.partCount; ++i) {
        auto* r = new QRadioButton(QStringLiteral("&%1").arg(i + 1), d.get());
        r->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        r->setChecked(i == form.ItemIndex);
        group->addButton(r, i);
        lay->addWidget(r);
    }
    lay->addWidget(okCancel(d.get()));
    QObject::connect(group, &QButtonGroup::idClicked, d.get(), [&form](int id) { form.ItemIndex = id; });
    return d;
}

std::unique_ptr<QDialog> costCentreFilter(TInFltStrForm& form, QWidget* parent)
{
    auto d = std::make_unique<QDialog>(parent);
    d->setObjectName(QStringLiteral("InFltStrForm"));
    d->setWindowTitle(QStringLiteral("Filter - strediská"));
    auto* lay = new QVBoxLayout(d.get());
    lay->addWidget(new QLabel(QStringLiteral("Strediská oddelené čiarkou (Všetky, žiadne):"), d.get()));
    auto* edit = new QLineEdit(form.FilterText, d.get());
    edit->setObjectName(QStringLiteral("edFilter"));
    lay->addWidget(edit);
    lay->addWidget(okCancel(d.get()));
    QObject::connect(edit, &QLineEdit::textChanged, d.get(), [&form](const QString& t) { form.FilterText = t; });
    d->resize(380, d->sizeHint().height());
    return d;
}

}  // namespace

void registerOutputsViews(ui::QtFormLauncher& launcher)
{
    launcher.registerView(QStringLiteral("TInVybCZoForm"), [](ui::FormLogic& f, QWidget* parent) {
        return partChooser(static_cast<TInVybCZoForm&>(f), parent);
    });
    launcher.registerView(QStringLiteral("TInFltStrForm"), [](ui::FormLogic& f, QWidget* parent) {
        return costCentreFilter(static_cast<TInFltStrForm&>(f), parent);
    });
}

}  // namespace outputs
