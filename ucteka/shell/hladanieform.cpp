#include "hladanieform.h"

#include "ui/windowhelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shell {

THladanieForm::THladanieForm(db::Dataset& dataset, ui::IUserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dataset_(dataset), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("HladanieForm"));
    setWindowTitle(QStringLiteral("Hľadanie"));
    auto* grid = new QGridLayout(this);
    Kriterium = new QComboBox(this);
    Kriterium->setObjectName(QStringLiteral("Kriterium"));
    Hladat = new QLineEdit(this);
    Hladat->setObjectName(QStringLiteral("Hladat"));
    CeleSlovo = new QCheckBox(QStringLiteral("&Celé slovo"), this);
    CeleSlovo->setObjectName(QStringLiteral("CeleSlovo"));
    grid->addWidget(new QLabel(QStringLiteral("Hľadať podľa:"), this), 0, 0);
    grid->addWidget(Kriterium, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Text:"), this), 1, 0);
    grid->addWidget(Hladat, 1, 1);
    grid->addWidget(CeleSlovo, 2, 1);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = ui::addNamedButton(buttons, this, name, caption);
    };
    button(PrvyBtn, "PrvyBtn", QStringLiteral("&Prvý"));
    button(PoslednyBtn, "PoslednyBtn", QStringLiteral("Po&sledný"));
    button(DalsiBtn, "DalsiBtn", QStringLiteral("Ď&alší"));
    button(PredchBtn, "PredchBtn", QStringLiteral("Pre&dchádzajúci"));
    button(PrerusitBtn, "PrerusitBtn", QStringLiteral("P&rerušiť"));
    button(ZavrietBtn, "ZavrietBtn", QStringLiteral("&Zavrieť"));
    grid->addLayout(buttons, 3, 0, 1, 2);
    PrvyBtn->setDefault(true);
    connect(PrvyBtn, &QPushButton::clicked, this, [this] { Finding(SmerHladania::Prvy); });
    connect(PoslednyBtn, &QPushButton::clicked, this, [this] { Finding(SmerHladania::Posledny); });
    connect(DalsiBtn, &QPushButton::clicked, this, [this] { Finding(SmerHladania::Dalsi); });
    connect(PredchBtn, &QPushButton::clicked, this, [this] { Finding(SmerHladania::Predchadzajuci); });
    connect(PrerusitBtn, &QPushButton::clicked, this, [this] { Prerusit = true; });
    connect(ZavrietBtn, &QPushButton::clicked, this, &QDialog::reject);
    enableButtons(false);
}

void THladanieForm::nastavKriteria()
{
    Kriterium->clear();
    for (const TFindField& f : TFindFields)
        Kriterium->addItem(f.caption);
    Kriterium->setCurrentIndex(TFindFields.empty() ? -1 : 0);
}

void THladanieForm::enableButtons(bool searching)
{
    PrvyBtn->setEnabled(!searching);
    PoslednyBtn->setEnabled(!searching);
    // Next and prior continue from an earlier hit.
    DalsiBtn->setEnabled(!searching && Najdene);
    PredchBtn->setEnabled(!searching && Najdene);
    PrerusitBtn->setEnabled(searching);
    ZavrietBtn->setEnabled(!searching);
}

bool THladanieForm::normalizujText(const TFindField& criterion, QString& text)
{
    const QString typed = text.trimmed();
    switch (criterion.kind) {
    case TFindField::Kind::Integer: {
        bool ok = false;
        const qlonglong n = typed.toLongLong(&ok);
        if (!ok) {
            dialogs_.MsgError(QStringLiteral("Nesprávne zadané číslo!"));
            return false;
        }
        text = QString::number(n);
        return true;
    }
    case TFindField::Kind::Date: {
        const QDate d = QDate::fromString(typed, QStringLiteral("d.M.yyyy"));
        if (!d.isValid()) {
            dialogs_.MsgError(QStringLiteral("Nesprávne zadaný dátum!"));
            return false;
        }
        text = d.toString(QStringLiteral("dd.MM.yyyy"));
        return true;
    }
    case TFindField::Kind::Text:
        text = text.toUpper();
        return true;
    }
    return true;
}

bool THladanieForm::TestNaCeleSlovo(const QString& value, const QString& text) const
{
    if (!CeleSlovo->isChecked())
        return true;
    for (int at = value.indexOf(text); at >= 0; at = value.indexOf(text, at + 1)) {
        const bool startOk = at == 0 || !value.at(at - 1).isLetterOrNumber();
        const int end = at + int(text.size());
        const bool endOk = end >= value.size() || !value.at(end).isLetterOrNumber();
        if (startOk && endOk)
            return true;
    }
    return false;
}

void THladanieForm::MessNenajdeny()
{
    dialogs_.MessageDlgEx(QStringLiteral("Hľadaný údaj sa nenašiel."), ui::MsgDlgType::Information,
                          {ui::MsgDlgBtn::OK});
}

void THladanieForm::Finding(SmerHladania smer)
{
    const int index = Kriterium->currentIndex();
    if (index < 0 || index >= int(TFindFields.size()) || !dataset_.active())
        return;
    const TFindField& criterion = TFindFields[size_t(index)];
    QString text = Hladat->text();
    if (!normalizujText(criterion, text))
        return;
    text = text.toUpper();
    if ((smer == SmerHladania::Dalsi || smer == SmerHladania::Predchadzajuci) && !Najdene)
        return;

    const db::Bookmark start = dataset_.bookmark();
    db::Field& field = dataset_.fieldByName(criterion.fieldName);
    Prerusit = false;
    enableButtons(true);
    const bool forward = smer == SmerHladania::Prvy || smer == SmerHladania::Dalsi;
    dataset_.disableControls();
    bool found = false;
    try {
        switch (smer) {
        case SmerHladania::Prvy:
            if (!OdPozicie)
                dataset_.first();
            break;
        case SmerHladania::Posledny:
            dataset_.last();
            break;
        case SmerHladania::Dalsi:
            dataset_.next();
            break;
        case SmerHladania::Predchadzajuci:
            dataset_.prior();
            break;
        }
        OdPozicie = false;
        for (int n = 1; forward ? !dataset_.eof() : !dataset_.bof(); ++n) {
            const QString value = field.asString().toUpper();
            if (value.contains(text) && TestNaCeleSlovo(value, text)) {
                found = true;
                break;
            }
            if (n % 50 == 0) {
                QApplication::processEvents();
                if (Prerusit)
                    break;
            }
            forward ? dataset_.next() : dataset_.prior();
        }
    } catch (...) {
        dataset_.enableControls();
        enableButtons(false);
        throw;
    }
    if (!found && start.isValid())
        dataset_.gotoBookmark(start);
    dataset_.enableControls();
    Najdene = found || (Najdene && Prerusit);
    enableButtons(false);
    if (!found && !Prerusit)
        MessNenajdeny();
}

}  // namespace shell
