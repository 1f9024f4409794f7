#include "edfirmyform.h"

#include "ui/dbedit.h"
#include "ui/dbeditnum.h"
#include "ui/formsetup.h"
#include "ui/maskedit.h"

#include "db/dberror.h"
#include "db/table.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {

namespace {

const QString kDateMask = QStringLiteral("!99/99/00;1;_");

QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yy")) : QString();
}

// Two-digit years from 50 on are of the last century.
QDate parseDate(const QString& text)
{
    QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yy"));
    if (d.isValid() && d.year() < 1950)
        d = d.addYears(100);
    return d;
}

}  // namespace

TEdFirmyForm::TEdFirmyForm(db::Table& firmy, const core::ProgramPaths& paths, ui::IUserDialogs& dialogs,
                           QWidget* parent)
    : QDialog(parent), firmy_(firmy), paths_(paths), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("EdFirmyForm"));
    source_.setDataSet(&firmy_);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    EditCislo = new ui::DbEdit(this);
    EditCislo->setObjectName(QStringLiteral("EditCislo"));
    EditCislo->setDataSource(&source_);
    EditCislo->setDataField(QStringLiteral("CISLO"));
    EditCislo->setReadOnly(true);
    EditCislo->setFocusPolicy(Qt::NoFocus);
    form->addRow(QStringLiteral("Číslo"), EditCislo);

    EditNazov = new ui::DbEdit(this);
    EditNazov->setObjectName(QStringLiteral("EditNazov"));
    EditNazov->setDataSource(&source_);
    EditNazov->setDataField(QStringLiteral("NAZOV"));
    // Room for a whole name of the field's width.
    EditNazov->setMinimumWidth(EditNazov->fontMetrics().averageCharWidth() * 34);
    form->addRow(QStringLiteral("&Názov"), EditNazov);

    EditUcRok = new ui::TDBEditNum(this);
    EditUcRok->setObjectName(QStringLiteral("EditUcRok"));
    EditUcRok->setMaxLen(4);
    EditUcRok->setMaxDecim(0);
    EditUcRok->setDataSource(&source_);
    EditUcRok->setDataField(QStringLiteral("UCROK"));
    form->addRow(QStringLiteral("Účtovný &rok"), EditUcRok);
    connect(EditUcRok, &QLineEdit::editingFinished, this, [this] {
        if (fields.Rezim != 1)
            UcRokExit();
    });

    EditSpojCisFir = new ui::TDBEditNum(this);
    EditSpojCisFir->setObjectName(QStringLiteral("EditSpojCisFir"));
    EditSpojCisFir->setMaxLen(4);
    EditSpojCisFir->setMaxDecim(0);
    EditSpojCisFir->setDataSource(&source_);
    EditSpojCisFir->setDataField(QStringLiteral("SPOJCISFIR"));
    form->addRow(QStringLiteral("&Prepojenie"), EditSpojCisFir);

    auto* mena = new QWidget(this);
    auto* menaLayout = new QHBoxLayout(mena);
    menaLayout->setContentsMargins(0, 0, 0, 0);
    ComboMena = new QComboBox(mena);
    ComboMena->setObjectName(QStringLiteral("ComboMena"));
    ComboMena->addItems({QStringLiteral("EUR"), QStringLiteral("SKK")});
    EditMena = new QLineEdit(mena);
    EditMena->setObjectName(QStringLiteral("EditMena"));
    EditMena->setReadOnly(true);
    menaLayout->addWidget(ComboMena);
    menaLayout->addWidget(EditMena);
    form->addRow(QStringLiteral("Mena"), mena);

    // The period keeps its two-digit-year mask: tag 20 tells the set-up to leave it.
    const auto dateEdit = [this](const char* name) {
        auto* e = new ui::MaskEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setProperty(ui::TagProperty, ui::TagKeepMask);
        e->setEditMask(kDateMask);
        return e;
    };
    EditOd = dateEdit("EditOd");
    EditDo = dateEdit("EditDo");
    form->addRow(QStringLiteral("Účtovné obdobie od"), EditOd);
    form->addRow(QStringLiteral("Účtovné obdobie do"), EditDo);

    GroupUcto = new QGroupBox(QStringLiteral("Dáta obsahujú údaje pre :"), this);
    GroupUcto->setObjectName(QStringLiteral("GroupUcto"));
    auto* group = new QVBoxLayout(GroupUcto);
    RadioJednoduche = new QRadioButton(QStringLiteral("&jednoduché účtovníctvo"), GroupUcto);
    RadioJednoduche->setObjectName(QStringLiteral("RadioJednoduche"));
    RadioPodvojne = new QRadioButton(QStringLiteral("po&dvojné účtovníctvo"), GroupUcto);
    RadioPodvojne->setObjectName(QStringLiteral("RadioPodvojne"));
    group->addWidget(RadioJednoduche);
    group->addWidget(RadioPodvojne);
    layout->addWidget(GroupUcto);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    StornoBtn = new QPushButton(QStringLiteral("Storno"), this);
    StornoBtn->setObjectName(QStringLiteral("StornoBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(StornoBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &TEdFirmyForm::accept);
    connect(StornoBtn, &QPushButton::clicked, this, &TEdFirmyForm::reject);
}

TEdFirmyForm::~TEdFirmyForm()
{
    source_.setDataSet(nullptr);
}

int TEdFirmyForm::thisYear() const
{
    return currentYear > 0 ? currentYear : QDate::currentDate().year();
}

void TEdFirmyForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TEdFirmyForm::showCurrency(bool readOnlyText)
{
    EditMena->setText(fields.menaDat);
    EditMena->setVisible(readOnlyText);
    ComboMena->setVisible(!readOnlyText);
}

void TEdFirmyForm::showPeriod()
{
    EditOd->setText(dateText(fields.DatumUctOD));
    EditDo->setText(dateText(fields.DatumUctDO));
}

void TEdFirmyForm::setPeriodReadOnly()
{
    for (ui::MaskEdit* e : {EditOd, EditDo}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setPalette(EditMena->palette());
    }
    GroupUcto->setEnabled(false);
}

void TEdFirmyForm::FormShow()
{
    fields.Ucto_Typ.clear();
    const int source = fields.Rezim == 1  ? int(firmy_[QStringLiteral("CISLO")].asInteger())
                       : fields.Rezim >= 2 ? fields.cisloZdrojFirmy
                                           : 0;
    if (source > 0) {
        const data::FirmEditRules::SourceFirm s = data::FirmEditRules::readSourceFirm(paths_, source);
        if (s.hasProgramSettings) {
            for (const QString& c : s.extraCurrencies)
                if (ComboMena->findText(c) < 0)
                    ComboMena->addItem(c);
            fields.Ucto_Typ = s.uctoTyp;
        }
        fields.menaDat = s.menaDat;
        fields.DatumUctOD = s.from;
        fields.DatumUctDO = s.to;
    }
    RadioJednoduche->setChecked(fields.Ucto_Typ == u"J");
    RadioPodvojne->setChecked(fields.Ucto_Typ == u"P");

    if (fields.Rezim == 1) {
        setWindowTitle(QStringLiteral("Oprava firmy"));
        showCurrency(true);
        showPeriod();
        setPeriodReadOnly();
        EditNazov->setFocus();
        return;
    }
    setWindowTitle(QStringLiteral("Pridanie firmy"));
    if (firmy_.state() != db::DsState::Edit && firmy_.state() != db::DsState::Insert)
        firmy_.edit();
    if (fields.Rezim == 3) {
        firmy_[QStringLiteral("NAZOV")].setAsString(fields.pov_Nazov);
        if (fields.DatumUctOD.isValid())
            data::FirmEditRules::nextPeriod(fields.DatumUctOD, fields.DatumUctDO);
    } else if (fields.Rezim == 2) {
        db::Field& nazov = firmy_[QStringLiteral("NAZOV")];
        nazov.setAsString(data::FirmEditRules::copyName(fields.pov_Nazov, nazov.size()));
    }
    if (fields.Rezim >= 2) {
        if (fields.pov_Rok < 1990)
            fields.pov_Rok = thisYear() + (fields.Rezim == 3 ? 1 : 0);
        if (!fields.DatumUctOD.isValid() || fields.DatumUctOD < QDate(1900, 1, 1))
            data::FirmEditRules::calendarYear(fields.pov_Rok, fields.DatumUctOD, fields.DatumUctDO);
        firmy_[QStringLiteral("UCROK")].setAsInteger(fields.pov_Rok);
        firmy_[QStringLiteral("SPOJCISFIR")].setAsInteger(fields.cisloPrepojFirmy);
        showCurrency(true);
        showPeriod();
        setPeriodReadOnly();
    } else {
        fields.pov_Rok = thisYear();
        firmy_[QStringLiteral("SPOJCISFIR")].setAsInteger(firmy_[QStringLiteral("CISLO")].asInteger());
        firmy_[QStringLiteral("UCROK")].setAsInteger(fields.pov_Rok);
        data::FirmEditRules::calendarYear(fields.pov_Rok, fields.DatumUctOD, fields.DatumUctDO);
        showPeriod();
        if (country == common::CountryVariant::Czech) {
            fields.menaDat = QStringLiteral("CZK");
            showCurrency(true);
        } else {
            SetCurrencyByYear();
        }
        if (!RadioJednoduche->isChecked() && !RadioPodvojne->isChecked())
            RadioPodvojne->setChecked(true);
    }
    EditNazov->setFocus();
}

void TEdFirmyForm::SetCurrencyByYear()
{
    const int year = int(firmy_[QStringLiteral("UCROK")].asInteger());
    fields.menaDat = data::FirmEditRules::currencyByYear(year);
    ComboMena->setCurrentIndex(ComboMena->findText(fields.menaDat));
    showCurrency(!data::FirmEditRules::currencyChoosable(year));
}

void TEdFirmyForm::UcRokExit()
{
    EditUcRok->link().updateRecord();
    const int typed = int(firmy_[QStringLiteral("UCROK")].asInteger());
    readPeriod();
    if (!data::FirmEditRules::changeYear(typed, fields.pov_Rok, fields.DatumUctOD, fields.DatumUctDO)) {
        firmy_[QStringLiteral("UCROK")].setAsInteger(fields.pov_Rok);
        return;
    }
    if (fields.Rezim == 0 && country == common::CountryVariant::Slovak)
        SetCurrencyByYear();
    showPeriod();
}

bool TEdFirmyForm::readPeriod()
{
    const QDate from = parseDate(EditOd->text());
    const QDate to = parseDate(EditDo->text());
    for (const auto& [date, edit] : {std::pair{from, EditOd}, std::pair{to, EditDo}}) {
        if (!date.isValid()) {
            dialogs_.MsgError(QStringLiteral("'%1' nie je platný dátum").arg(edit->text()));
            edit->setFocus();
            return false;
        }
    }
    fields.DatumUctOD = from;
    fields.DatumUctDO = to;
    return true;
}

bool TEdFirmyForm::FormCloseQuery(bool ok)
{
    fields.menaDat = EditMena->isVisible() || ComboMena->isHidden() ? EditMena->text() : ComboMena->currentText();
    if (!readPeriod())
        return false;
    fields.Ucto_Typ = data::FirmEditRules::uctoTypOnClose(RadioJednoduche->isChecked(), RadioPodvojne->isChecked(),
                                                          modules, fields.Ucto_Typ);
    const bool editing = firmy_.state() == db::DsState::Edit || firmy_.state() == db::DsState::Insert;
    try {
        if (ok) {
            if (editing) {
                EditNazov->link().updateRecord();
                firmy_.post();
            }
            return true;
        }
        if (editing) {
            const ui::ModalResult answer = dialogs_.MessageDlgEx(
                QStringLiteral("Uložiť zmeny ?"), ui::MsgDlgType::Confirmation,
                {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No, ui::MsgDlgBtn::Cancel});
            if (answer == ui::ModalResult::Cancel)
                return false;
            if (answer == ui::ModalResult::Yes) {
                firmy_.post();
                setResult(QDialog::Accepted);
                return true;
            }
            if (fields.Rezim == 1) {
                firmy_.cancel();
                return true;
            }
            firmy_[QStringLiteral("CISLO")].clear();
            firmy_.post();
            return true;
        }
        // A new row that is not being edited still carries its number: take it out. Copies
        // and next periods are new rows too, so they go the same way.
        if (fields.Rezim != 1) {
            firmy_.edit();
            firmy_[QStringLiteral("CISLO")].clear();
            firmy_.post();
        }
    } catch (const db::DbError& e) {
        dialogs_.MsgError(e.message());
        return false;
    }
    return true;
}

void TEdFirmyForm::accept()
{
    if (FormCloseQuery(true))
        QDialog::accept();
}

void TEdFirmyForm::reject()
{
    if (!FormCloseQuery(false))
        return;
    if (result() == QDialog::Accepted)
        QDialog::accept();
    else
        QDialog::reject();
}

}  // namespace shell
