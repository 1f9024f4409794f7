#include "ucteka/outputs/ui/zozdokluzivview.h"

#include "ucteka/outputs/zozdokluzivform.h"

#include "platform/ui/modalresult.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace outputs {

std::unique_ptr<QDialog> zozDoklUzivView(TZozDoklUzivForm& form, QWidget* parent)
{
    using F = TZozDoklUzivForm;
    auto d = std::make_unique<QDialog>(parent);
    d->setObjectName(QStringLiteral("ZozDoklUzivForm"));
    d->setWindowTitle(QStringLiteral("Zoznam dokladov na užívateľa"));
    d->setProperty("helpContext", F::HelpContext);
    auto* lay = new QVBoxLayout(d.get());
    auto* group = new QGroupBox(QStringLiteral("Výber agiend do výstupu"), d.get());
    auto* grid = new QGridLayout(group);
    static const char* const names[] = {"cboxFV", "cboxFP", "cboxPH", "cboxZV", "cboxOV", "cboxOP", "cboxSP", "cboxDE"};
    std::vector<QCheckBox*> boxes;
    for (int i = 0; i < F::BoxCount; ++i) {
        auto* box = new QCheckBox(F::caption(F::Box(i), form.singleEntry), group);
        box->setObjectName(QLatin1String(names[i]));
        box->setChecked(form.checked[size_t(i)]);
        grid->addWidget(box, i, 0);
        boxes.push_back(box);
    }
    auto filter = [&](const char* name, int value, int row) {
        auto* c = new QComboBox(group);
        c->setObjectName(QLatin1String(name));
        c->addItems({QStringLiteral("Faktúry aj predfaktúry"), QStringLiteral("Iba faktúry"), QStringLiteral("Iba predfaktúry")});
        c->setCurrentIndex(value);
        grid->addWidget(c, row, 1);
        return c;
    };
    QComboBox* fltFv = filter("cboxFltFv", form.cboxFltFv, F::cboxFV);
    QComboBox* fltFp = filter("cboxFltFp", form.cboxFltFp, F::cboxFP);
    lay->addWidget(group);

    auto* buttons = new QHBoxLayout;
    auto* all = new QPushButton(QStringLiteral("Označ/Odznač všetky"), d.get());
    all->setObjectName(QStringLiteral("btnOznac"));
    all->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("&OK"), d.get());
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto* storno = new QPushButton(QStringLiteral("&Storno"), d.get());
    storno->setObjectName(QStringLiteral("StornoBtn"));
    storno->setAutoDefault(false);
    buttons->addWidget(all);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(storno);
    lay->addLayout(buttons);

    // The view shows the logic's state; every change goes to the logic first.
    auto show = [&form, boxes, fltFv, fltFp] {
        for (size_t i = 0; i < boxes.size(); ++i) {
            const QSignalBlocker block(boxes[i]);
            boxes[i]->setChecked(form.checked[i]);
        }
        fltFv->setEnabled(form.filterFvEnabled());
        fltFp->setEnabled(form.filterFpEnabled());
    };
    show();
    for (size_t i = 0; i < boxes.size(); ++i)
        QObject::connect(boxes[i], &QCheckBox::toggled, d.get(), [&form, i, show](bool on) {
            form.checked[i] = on;
            show();
        });
    QObject::connect(fltFv, &QComboBox::currentIndexChanged, d.get(), [&form](int i) { form.cboxFltFv = i; });
    QObject::connect(fltFp, &QComboBox::currentIndexChanged, d.get(), [&form](int i) { form.cboxFltFp = i; });
    QObject::connect(all, &QPushButton::clicked, d.get(), [&form, show] {
        form.OznacOdznacVsetky();
        show();
    });
    QDialog* dialog = d.get();
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->done(int(ui::ModalResult::OK)); });
    QObject::connect(storno, &QPushButton::clicked, dialog, [dialog] { dialog->done(int(ui::ModalResult::Cancel)); });
    return d;
}

}  // namespace outputs
