#include "ucteka/assets/forms/zaucmajetform.h"

#include "ucteka/shell/dialogs/dialogbuttons.h"

#include "ui/iuserdialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace assets {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

}  // namespace

QStringList TZaucMajetForm::postingModes()
{
    return {u("každý predmet majetku samostatný zápis"), u("rozúčtovať na strediská, každý majetok samostatný zápis"),
            u("rozúčtovať na strediská, sumovať za triedy majetku"), u("rozúčtovať na strediská, sumovať podľa účtov "),
            u("celý majetok jedným zápisom")};
}

TZaucMajetForm::TZaucMajetForm(ui::IUserDialogs* dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("ZaucMajetForm"));
    setWindowTitle(u("Zaúčtovanie majetku"));
    auto* root = new QVBoxLayout(this);

    auto* file = new QGroupBox(u("Súbor s údajmi majetku"), this);
    auto* fileRow = new QHBoxLayout(file);
    Edit1 = new QLineEdit(file);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setMinimumWidth(Edit1->fontMetrics().averageCharWidth() * 40);
    BtnPrechadzat = new QPushButton(u("&Prechádzať..."), file);
    BtnPrechadzat->setObjectName(QStringLiteral("BtnPrechadzat"));
    fileRow->addWidget(Edit1, 1);
    fileRow->addWidget(BtnPrechadzat);
    root->addWidget(file);

    auto* coding = new QGroupBox(u("Verzia programu"), this);
    auto* codingRow = new QHBoxLayout(coding);
    RBtnWin = new QRadioButton(u("Verzia pre &Windows"), coding);
    RBtnBez = new QRadioButton(u("&Bez diakritiky"), coding);
    RBtnKam = new QRadioButton(u("&Kamenických"), coding);
    RBtnLat = new QRadioButton(u("&Latin 2"), coding);
    for (auto [b, n] : {std::pair{RBtnWin, "RBtnWin"}, {RBtnBez, "RBtnBez"}, {RBtnKam, "RBtnKam"}, {RBtnLat, "RBtnLat"}}) {
        b->setObjectName(QLatin1String(n));
        codingRow->addWidget(b);
    }
    RBtnWin->setChecked(true);
    root->addWidget(coding);

    auto* form = new QFormLayout;
    CmbBoxZauc = new QComboBox(this);
    CmbBoxZauc->setObjectName(QStringLiteral("CmbBoxZauc"));
    CmbBoxZauc->addItems(postingModes());
    CmbBoxZauc->setCurrentIndex(0);
    form->addRow(u("&Spôsob zaúčtovania:"), CmbBoxZauc);

    auto* period = new QHBoxLayout;
    Pom_Mes = new QSpinBox(this);
    Pom_Mes->setObjectName(QStringLiteral("Pom_Mes"));
    Pom_Mes->setRange(1, 12);
    Pom_Rok = new QSpinBox(this);
    Pom_Rok->setObjectName(QStringLiteral("Pom_Rok"));
    Pom_Rok->setRange(1993, 2099);
    Pom_Rok->setGroupSeparatorShown(false);
    period->addWidget(Pom_Mes);
    period->addWidget(new QLabel(u("rok:"), this));
    period->addWidget(Pom_Rok);
    period->addStretch(1);
    auto* periodLabel = new QLabel(u("&Obdobie - mesiac:"), this);
    periodLabel->setBuddy(Pom_Mes);
    form->addRow(periodLabel, period);

    edtParsymb = new QLineEdit(this);
    edtParsymb->setObjectName(QStringLiteral("edtParsymb"));
    edtParsymb->setMaxLength(20);
    form->addRow(u("&Párovací symbol:"), edtParsymb);

    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    DateTimePicker1->setDate(QDate::currentDate());
    form->addRow(u("&Dátum zaúčtovania:"), DateTimePicker1);
    root->addLayout(form);

    root->addLayout(shell::DialogButtons::okCancel(this, OKBtn, StornoBtn));

    const QDate today = QDate::currentDate();
    setPeriod(today.month(), today.year());
    connect(Pom_Mes, &QSpinBox::valueChanged, this, [this] { periodChanged(); });
    connect(Pom_Rok, &QSpinBox::valueChanged, this, [this] { periodChanged(); });
    connect(BtnPrechadzat, &QPushButton::clicked, this, [this] { BtnPrechadzatClick(); });
}

QString TZaucMajetForm::sourcePath() const { return Edit1->text(); }

int TZaucMajetForm::codePageMode() const
{
    if (RBtnWin->isChecked())
        return -1;
    if (RBtnBez->isChecked())
        return 0;
    if (RBtnKam->isChecked())
        return 1;
    return 2;
}

int TZaucMajetForm::postingMode() const { return CmbBoxZauc->currentIndex(); }
QString TZaucMajetForm::parsymb() const { return edtParsymb->text(); }
int TZaucMajetForm::month() const { return Pom_Mes->value(); }
int TZaucMajetForm::year() const { return Pom_Rok->value(); }
QDate TZaucMajetForm::postingDate() const { return DateTimePicker1->date(); }

QString TZaucMajetForm::defaultParsymb() const
{
    return QStringLiteral("EM%1.%2").arg(month(), 2, 10, QLatin1Char('0')).arg(year());
}

void TZaucMajetForm::setSourcePath(const QString& path) { Edit1->setText(path); }

void TZaucMajetForm::setPeriod(int month, int year)
{
    Pom_Mes->setValue(month);
    Pom_Rok->setValue(year);
    periodChanged();
}

void TZaucMajetForm::periodChanged()
{
    // The offered symbol follows the period until the user types one of his own.
    if (edtParsymb->text().isEmpty() || edtParsymb->text() == offeredParsymb_) {
        offeredParsymb_ = defaultParsymb();
        edtParsymb->setText(offeredParsymb_);
    }
}

void TZaucMajetForm::BtnPrechadzatClick()
{
    if (!dialogs_)
        return;
    const QString folder = Edit1->text().isEmpty() ? QString() : QFileInfo(Edit1->text()).absolutePath();
    const QString name = dialogs_->askOpenFileName(u("Zaúčtovanie majetku"), folder, u("Data_Maj.dbf|Data_Maj.dbf"));
    if (!name.isEmpty())
        Edit1->setText(name);
}

}  // namespace assets
