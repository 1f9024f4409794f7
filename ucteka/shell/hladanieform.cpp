#include "hladanieform.h"

#include "ucteka/core/datasetutils.h"
#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/shellcontext.h"

#include "db/field.h"
#include "db/table.h"
#include "db/value.h"
#include "ui/iuserdialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace shell {

namespace {

bool isNumericOrDate(const db::Field& f)
{
    switch (f.dataType()) {
    case db::FieldType::SmallInt:
    case db::FieldType::Integer:
    case db::FieldType::Float:
    case db::FieldType::Date: return true;
    default: return false;
    }
}

db::Value typedValue(TFindField::Kind kind, const QString& text)
{
    switch (kind) {
    case TFindField::Kind::Integer: return db::Value(text.toLongLong());
    case TFindField::Kind::Currency: return db::Value(QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    case TFindField::Kind::Date: return db::Value(QDate::fromString(text, QStringLiteral("dd.MM.yyyy")));
    case TFindField::Kind::Text: break;
    }
    return db::Value(text);
}

}  // namespace

THladanieForm::THladanieForm(QWidget* parent) : QDialog(parent)
{
    build();
}

THladanieForm::THladanieForm(db::Dataset& dataset, ui::IUserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dataset_(&dataset), dialogs_(&dialogs)
{
    build();
}

THladanieForm::~THladanieForm() = default;

ui::IUserDialogs& THladanieForm::dialogs() const
{
    if (dialogs_)
        return *dialogs_;
    if (ui::IUserDialogs* d = shellContext().dialogs)
        return *d;
    throw std::logic_error("THladanieForm: no dialogs service");
}

void THladanieForm::build()
{
    setObjectName(QStringLiteral("HladanieForm"));
    setWindowTitle(QStringLiteral("Hľadanie"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;

    Label2 = new QLabel(QStringLiteral("&Hľadaný text:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMinimumWidth(260);
    Label2->setBuddy(ComboBox1);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->hide();
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(ComboBox1, 1);
    textRow->addWidget(SpeedButton1);
    left->addWidget(Label2);
    left->addLayout(textRow);

    Label1 = new QLabel(QStringLiteral("Čo pr&ehľadávať:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setMaxVisibleItems(20);
    Label1->setBuddy(ComboBox2);
    left->addWidget(Label1);
    left->addWidget(ComboBox2);

    CheckBox2 = new QCheckBox(QStringLiteral("&Len celé slovo"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox1 = new QCheckBox(QStringLiteral("Hľadať podľa &indexu"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    left->addWidget(CheckBox2);
    left->addWidget(CheckBox1);

    rgFind = new QGroupBox(QStringLiteral("Smer prehľadávania"), this);
    rgFind->setObjectName(QStringLiteral("rgFind"));
    auto* dir = new QHBoxLayout(rgFind);
    rbNadol = new QRadioButton(QStringLiteral("Nadol"), rgFind);
    rbNadol->setObjectName(QStringLiteral("rbNadol"));
    rbNahor = new QRadioButton(QStringLiteral("Nahor"), rgFind);
    rbNahor->setObjectName(QStringLiteral("rbNahor"));
    rbNadol->setChecked(true);
    dir->addWidget(rbNadol);
    dir->addWidget(rbNahor);
    left->addWidget(rgFind);
    left->addStretch(1);
    root->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        right->addWidget(b);
        return b;
    };
    FirstBtn = button("FirstBtn", QStringLiteral("Náj&di prvý"));
    FirstBtn->setDefault(true);
    NextBtn = button("NextBtn", QStringLiteral("&Nájdi ďalší"));
    LastBtn = button("LastBtn", QStringLiteral("Nájdi posledný"));
    StornoBtn = button("StornoBtn", QStringLiteral("&Zavrieť"));
    PrerusitBtn = button("PrerusitBtn", QStringLiteral("&Prerušiť"));
    PrerusitBtn->hide();
    Animate1 = new QProgressBar(this);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->setRange(0, 0);
    Animate1->setTextVisible(false);
    Animate1->setFixedSize(16, 16);
    Animate1->hide();
    right->addWidget(Animate1, 0, Qt::AlignHCenter);
    right->addStretch(1);
    root->addLayout(right);


    connect(FirstBtn, &QPushButton::clicked, this, [this] { FirstBtnClick(); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { NextBtnClick(); });
    connect(LastBtn, &QPushButton::clicked, this, [this] { LastBtnClick(); });
    connect(StornoBtn, &QPushButton::clicked, this, [this] { StornoBtnClick(); });
    connect(PrerusitBtn, &QPushButton::clicked, this, [this] { PrerusitBtnClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox2Change(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    ComboBox1->installEventFilter(this);
    ComboBox1->lineEdit()->installEventFilter(this);

    FormCreate();
}

void THladanieForm::FormCreate()
{
    OdPozicie = false;
    Najdene = false;
    ComboBox2->clear();
    FFindList.clear();
}

void THladanieForm::addCriterion(const QString& caption, const QString& fieldName, TFindField::Kind kind)
{
    FFindList.add(caption, new shell::TFindFields({new TFindField(dataset_, false, QString(), kind, fieldName)}));
}

void THladanieForm::showCriteria()
{
    const QSignalBlocker block(ComboBox2);
    ComboBox2->clear();
    ComboBox2->addItems(FFindList.captions());
    ComboBox2->setCurrentIndex(FFindList.count() > 0 ? 0 : -1);
    ComboBox2Change();
}

QStringList THladanieForm::historia() const
{
    QStringList list;
    for (int i = 0; i < ComboBox1->count(); ++i)
        list << ComboBox1->itemText(i);
    return list;
}

QString THladanieForm::hladanyText() const
{
    return ComboBox1->currentText();
}

bool THladanieForm::celeSlovo() const
{
    return CheckBox2->isEnabled() && CheckBox2->isChecked();
}

void THladanieForm::FormShow()
{
    if (ComboBox2->currentIndex() < 0 && ComboBox2->count() > 1)
        ComboBox2->setCurrentIndex(1);
    ComboBox2Change();
    ComboBox1->setFocus();
}

void THladanieForm::FormActivate()
{
    if (!hladanyText().isEmpty() && OdPozicie && Najdene) {
        if (CheckBox1->isEnabled() && CheckBox1->isChecked())
            CheckBox1->setChecked(false);
        postHladanie(2);
    }
}

void THladanieForm::ComboBox2Change()
{
    const shell::TFindFields* fields = FFindList.fields(ComboBox2->currentIndex());
    const TFindField* first = fields ? fields->first() : nullptr;
    CheckBox1->setEnabled(first && first->FIsIndex);
    CheckBox1Click();
}

void THladanieForm::CheckBox1Click()
{
    // An index search finds one record: it has no direction, no next and no last.
    const bool scan = !(CheckBox1->isEnabled() && CheckBox1->isChecked());
    rgFind->setEnabled(scan);
    LastBtn->setEnabled(scan);
    NextBtn->setEnabled(scan);
}

void THladanieForm::FirstBtnClick()
{
    Finding(TFindType::tFirst);
}

void THladanieForm::LastBtnClick()
{
    Finding(TFindType::tLast);
}

void THladanieForm::NextBtnClick()
{
    Finding(rbNahor->isChecked() ? TFindType::tPrior : TFindType::tNext);
}

void THladanieForm::PrerusitBtnClick()
{
    Prerusit = true;
    StornoBtn->setFocus();
}

void THladanieForm::StornoBtnClick()
{
    Prerusit = true;
    reject();
}

void THladanieForm::SpeedButton1Click()
{
    if (SpeedButton1->isHidden())
        return;
    ShellContext& ctx = shellContext();
    QVariantMap args{{QStringLiteral("browse"), true},
                     {QStringLiteral("NadradenyForm"), int(agNO)},
                     {QStringLiteral("CielovaAgenda"), int(agNO)},
                     {QStringLiteral("AdresShowIco"), AdresShowIco}};
    if (FormRegistry::instance().showModal(QStringLiteral("TAdresyForm"), dialogs(), args) != ui::ModalResult::OK
        || !ctx.dm)
        return;
    db::Table& adres = ctx.dm->addresses.Adres;
    if (!adres.active() || adres.isEmpty())
        return;
    ComboBox1->setEditText(
        adres.fieldByName(AdresCoPreniest == 2 ? QStringLiteral("FIRMA") : QStringLiteral("ICO")).asString());
}

void THladanieForm::postHladanie(int wParam)
{
    QMetaObject::invokeMethod(this, [this, wParam] { WMHladanie(wParam); }, Qt::QueuedConnection);
}

void THladanieForm::WMHladanie(int wParam)
{
    switch (wParam) {
    case 0: Finding(TFindType::tFirst); break;
    case 1:
        Prerusit = true;
        reject();
        break;
    case 2: Finding(rbNahor->isChecked() ? TFindType::tPrior : TFindType::tNext); break;
    default: break;
    }
}

void THladanieForm::Finding(TFindType type)
{
    const QString text = hladanyText();
    if (!text.trimmed().isEmpty()) {
        bool known = false;
        for (int i = 0; i < ComboBox1->count(); ++i)
            known = known || ComboBox1->itemText(i).compare(text, Qt::CaseInsensitive) == 0;
        if (!known) {
            ComboBox1->insertItem(0, text);
            while (ComboBox1->count() > MaxHistoria)
                ComboBox1->removeItem(ComboBox1->count() - 1);
            ComboBox1->setCurrentIndex(-1);
            ComboBox1->setEditText(text);
        }
    }
    if (dataset_)
        HladajVZaznamoch(type);
}

bool THladanieForm::NormalizujText(TFindField::Kind kind, QString& text)
{
    const QString typed = text.trimmed();
    switch (kind) {
    case TFindField::Kind::Integer: {
        bool ok = false;
        const qlonglong n = typed.toLongLong(&ok);
        if (!ok) {
            dialogs().MsgError(QStringLiteral("Nesprávne zadané číslo!"));
            return false;
        }
        text = QString::number(n);
        return true;
    }
    case TFindField::Kind::Currency: {
        QString plain = typed;
        plain.remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = plain.toDouble(&ok);
        if (!ok) {
            dialogs().MsgError(QStringLiteral("Nesprávne zadaná čiastka!"));
            return false;
        }
        // Plain form with a decimal comma and no trailing zeros, as amounts are shown.
        QString canon = QString::number(v, 'f', 4);
        while (canon.endsWith(QLatin1Char('0')))
            canon.chop(1);
        if (canon.endsWith(QLatin1Char('.')))
            canon.chop(1);
        text = canon.replace(QLatin1Char('.'), QLatin1Char(','));
        return true;
    }
    case TFindField::Kind::Date: {
        QDate d = QDate::fromString(typed, QStringLiteral("d.M.yyyy"));
        if (!d.isValid())
            d = QDate::fromString(typed, QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid()) {
            dialogs().MsgError(QStringLiteral("Nesprávne zadaný dátum!"));
            return false;
        }
        text = d.toString(QStringLiteral("dd.MM.yyyy"));
        return true;
    }
    case TFindField::Kind::Text: break;
    }
    return true;
}

bool THladanieForm::HladajVZaznamoch(TFindType type)
{
    QString text = hladanyText();
    if (text.trimmed().isEmpty())
        return false;
    const shell::TFindFields* fields = FFindList.fields(ComboBox2->currentIndex());
    TFindField* first = fields ? fields->first() : nullptr;
    if (!first || !first->FFindTable || !first->FFindTable->active())
        return false;
    if (!NormalizujText(first->FFieldType, text))
        return false;
    db::Dataset& ds = *first->FFindTable;

    if (CheckBox1->isEnabled() && CheckBox1->isChecked()) {
        auto* table = dynamic_cast<db::Table*>(&ds);
        const int options = core::LocateIgnoreCase | (celeSlovo() ? 0 : core::LocatePartial);
        const bool found = table
            && core::LocateByIndex(*table, first->FIndexName, first->FFieldName, options,
                                   {typedValue(first->FFieldType, text)});
        Najdene = found;
        if (!found)
            MessNenajdeny();
        else
            postHladanie(1);
        return found;
    }

    const QString S = NormalABuff(text);
    const bool whole = celeSlovo();
    ds.disableControls();
    const db::Bookmark start = ds.bookmark();
    PrerusitBtn->show();
    QApplication::processEvents();
    bool found = false;
    try {
        switch (type) {
        case TFindType::tFirst: ds.first(); break;
        case TFindType::tLast: ds.last(); break;
        case TFindType::tNext:
        case TFindType::tPrior:
            NextBtn->setFocus();
            // The record found last time is not found again.
            if (Najdene)
                type == TFindType::tNext ? ds.next() : ds.prior();
            break;
        }
        Prerusit = false;
        StartAnimation();
        const bool forward = type == TFindType::tFirst || type == TFindType::tNext;
        for (int n = 1; forward ? !ds.eof() : !ds.bof(); ++n) {
            for (int i = 0; i < fields->count() && !found; ++i) {
                const TFindField& f = fields->at(i);
                if (const db::Field* field = f.FFindTable ? f.FFindTable->findField(f.FFieldName) : nullptr)
                    found = StringIsInField(S, *field, whole);
            }
            if (found)
                break;
            if (n % 50 == 0) {
                QApplication::processEvents();
                if (Prerusit)
                    break;
            }
            forward ? ds.next() : ds.prior();
        }
    } catch (...) {
        StopAnimation();
        PrerusitBtn->hide();
        ds.enableControls();
        throw;
    }
    Najdene = found;
    StopAnimation();
    PrerusitBtn->hide();
    if (!found) {
        if (start.isValid() && ds.bookmarkValid(start))
            ds.gotoBookmark(start);
    }
    ds.enableControls();
    if (!found && !Prerusit)
        MessNenajdeny();
    return found;
}

bool THladanieForm::StringIsInString(const QString& S, const QString& T, bool CeleSlovo)
{
    return CeleSlovo ? S == T : T.contains(S);
}

bool THladanieForm::StringIsInField(const QString& S, const db::Field& field, bool CeleSlovo)
{
    QString display = NormalABuff(field.displayText());
    QString stored = NormalABuff(field.asString());
    if (isNumericOrDate(field)) {
        // An empty number or date reads as 0.
        if (stored.isEmpty())
            stored = QStringLiteral("0");
        if (display.isEmpty())
            display = QStringLiteral("0");
    }
    return StringIsInString(S, display, CeleSlovo) || StringIsInString(S, stored, CeleSlovo);
}

bool THladanieForm::StringIsInRecord(const QString& S, const db::Dataset& table, bool CeleSlovo)
{
    for (int i = 0; i < table.fieldCount(); ++i) {
        const db::Field& f = table.field(i);
        if (f.tag == 1 || f.tag == 10)
            continue;   // fields excluded from searching
        if (StringIsInField(S, f, CeleSlovo))
            return true;
    }
    return false;
}

bool THladanieForm::TestNaCeleSlovo(const QString& podRetazec, const QString& Retazec) const
{
    return !celeSlovo() || podRetazec == Retazec;
}

QString THladanieForm::FillRecordBuff(const db::Dataset& table)
{
    QString buff;
    try {
        for (int i = 0; i < table.fieldCount(); ++i) {
            const db::Field& f = table.field(i);
            buff += f.dataType() == db::FieldType::String ? f.asString() : f.displayText();
        }
    } catch (...) {
        return {};
    }
    return buff;
}

QString THladanieForm::NormalABuff(const QString& P)
{
    return P.toUpper();
}

void THladanieForm::MessNenajdeny()
{
    dialogs().MessageDlgEx(QStringLiteral("Text nenájdený."), ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK});
}

void THladanieForm::StartAnimation()
{
    Animate1->show();
}

void THladanieForm::StopAnimation()
{
    Animate1->hide();
}

bool THladanieForm::FormKeyDown(int key)
{
    if (key == Qt::Key_F3 && !hladanyText().isEmpty()) {
        if (CheckBox1->isEnabled() && CheckBox1->isChecked()) {
            CheckBox1->setChecked(false);
            CheckBox1->setEnabled(false);
            CheckBox1Click();
        }
        NextBtnClick();
        return true;
    }
    return false;
}

bool THladanieForm::ComboBox1KeyDown(int key)
{
    if (key == Qt::Key_F4 && !SpeedButton1->isHidden()) {
        SpeedButton1Click();
        return true;
    }
    return false;
}

void THladanieForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
    FormActivate();
}

void THladanieForm::done(int r)
{
    OdPozicie = false;
    QDialog::done(r);
}

void THladanieForm::keyPressEvent(QKeyEvent* event)
{
    if (FormKeyDown(event->key()))
        return;
    QDialog::keyPressEvent(event);
}

bool THladanieForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ComboBox1 || watched == ComboBox1->lineEdit()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (ComboBox1KeyDown(key) || FormKeyDown(key))
                return true;
        } else if (event->type() == QEvent::MouseButtonDblClick && !SpeedButton1->isHidden()) {
            SpeedButton1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace shell
