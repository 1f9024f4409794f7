#include "infaktexform.h"

#include "ucteka/data/dm.h"
#include "ucteka/core/programpaths.h"
#include "ucteka/invoicing/fakvytexts.h"

#include "db/dberror.h"
#include "ui/dbedit.h"
#include "ui/dbgrid.h"
#include "ui/dbmemo.h"
#include "ui/iuserdialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

namespace invoicing {

namespace {

bool editing(const db::Dataset& ds)
{
    return ds.state() == db::DsState::Edit || ds.state() == db::DsState::Insert;
}

template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

int& TInFakTexForm::signatureIndex()
{
    static int index = 0;
    return index;
}

TInFakTexForm::TInFakTexForm(data::TDM& dm, FakVyTexts& texts, ui::IUserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dm_(dm), texts_(texts), dialogs_(dialogs), textSource_(&texts.FakVyTex),
      firPrPrSource_(&dm.FirPrPr)
{
    setObjectName(QStringLiteral("InFakTexForm"));
    buildControls();
    // Creation: ten lines, print mode, the note tab only when a caller shows it.
    MaxLines = 10;
    Email = false;
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetPozn), false);
    DBGrid1->setRecordWheel(true);
}

TInFakTexForm::~TInFakTexForm() = default;

void TInFakTexForm::buildControls()
{
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheetText = named(new QWidget, "TabSheetText");
    auto* textLayout = new QGridLayout(TabSheetText);
    LabelVyber = named(new QLabel(QStringLiteral("Vý&ber"), TabSheetText), "LabelVyber");
    DBGrid1 = named(new ui::DbGrid(TabSheetText), "DBGrid1");
    DBGrid1->columns().add(QStringLiteral("CISLO")).setCaption(QStringLiteral("Číslo"));
    DBGrid1->setDataSource(&textSource_);
    DBGrid1->installEventFilter(this);
    DBGrid1->setMinimumWidth(90);
    DBGrid1->setMaximumWidth(130);
    LabelVyber->setBuddy(DBGrid1);
    LabelText = named(new QLabel(QStringLiteral("&Text"), TabSheetText), "LabelText");
    LabelPosl = named(new QLabel(TabSheetText), "LabelPosl");
    DBMemo1 = named(new ui::DbMemo(TabSheetText), "DBMemo1");
    DBMemo1->setDataSource(&textSource_);
    DBMemo1->setDataField(QStringLiteral("MEMO"));
    DBMemo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    LabelText->setBuddy(DBMemo1);
    DBEditDruh = named(new ui::DbEdit(TabSheetText), "DBEditDruh");
    DBEditDruh->setDataSource(&textSource_);
    DBEditDruh->setDataField(QStringLiteral("DRUH"));
    DBEditDruh->hide();
    auto* memoHead = new QHBoxLayout;
    memoHead->addWidget(LabelText);
    memoHead->addStretch(1);
    memoHead->addWidget(LabelPosl);
    textLayout->addWidget(LabelVyber, 0, 0);
    textLayout->addLayout(memoHead, 0, 1);
    textLayout->addWidget(DBGrid1, 1, 0);
    textLayout->addWidget(DBMemo1, 1, 1);
    textLayout->setColumnStretch(1, 1);
    PageControl1->addTab(TabSheetText, QStringLiteral("Doplňujúci text"));

    TabSheetPozn = named(new QWidget, "TabSheetPozn");
    auto* noteLayout = new QVBoxLayout(TabSheetPozn);
    MemoPozn = named(new QPlainTextEdit(TabSheetPozn), "MemoPozn");
    MemoPozn->setReadOnly(true);
    noteLayout->addWidget(MemoPozn);
    PageControl1->addTab(TabSheetPozn, QStringLiteral("Poznámka"));

    TabSheetHrom = named(new QWidget, "TabSheetHrom");
    auto* massLayout = new QGridLayout(TabSheetHrom);
    const QString captions[6] = {QStringLiteral("Počet faktúr vo výbere"), QStringLiteral(" - z toho pre dd.mm.yyyy"),
                                 QStringLiteral("   - z toho bez mailovej adresy"), QStringLiteral("                už odoslané"),
                                 QStringLiteral("                na odoslanie"), QStringLiteral("limit pre hromadné odoslanie")};
    for (int i = 0; i < 6; ++i) {
        auto* caption = new QLabel(captions[i], TabSheetHrom);
        caption->setObjectName(QStringLiteral("LabelHrom%1").arg(i + 1));
        HromValues[i] = new QLabel(TabSheetHrom);
        HromValues[i]->setObjectName(QStringLiteral("LabelHromValue%1").arg(i + 1));
        HromValues[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        HromValues[i]->setMinimumWidth(80);
        massLayout->addWidget(caption, i, 0);
        massLayout->addWidget(HromValues[i], i, 1);
    }
    massLayout->setColumnStretch(2, 1);
    massLayout->setRowStretch(6, 1);
    PageControl1->addTab(TabSheetHrom, QStringLiteral("Hromadné odoslanie e-mailom"));
    left->addWidget(PageControl1, 1);

    PanelEmail = named(new QWidget(this), "PanelEmail");
    auto* mailForm = new QFormLayout(PanelEmail);
    mailForm->setContentsMargins(0, 0, 0, 0);
    EditEmail = named(new QLineEdit(PanelEmail), "EditEmail");
    EditVec = named(new QLineEdit(PanelEmail), "EditVec");
    ComboPodpis = named(new QComboBox(PanelEmail), "ComboPodpis");
    mailForm->addRow(QStringLiteral("&Email"), EditEmail);
    mailForm->addRow(QStringLiteral("&Vec"), EditVec);
    mailForm->addRow(QStringLiteral("&Podpis"), ComboPodpis);
    left->addWidget(PanelEmail);

    PanelTlac = named(new QWidget(this), "PanelTlac");
    auto* printLayout = new QGridLayout(PanelTlac);
    printLayout->setContentsMargins(0, 0, 0, 0);
    auto* vystavil = new QLabel(QStringLiteral("&Vystavil"), PanelTlac);
    DBEditVystavil = named(new ui::DbEdit(PanelTlac), "DBEditVystavil");
    DBEditVystavil->setDataSource(&firPrPrSource_);
    DBEditVystavil->setDataField(QStringLiteral("V_VYSTAVIL"));
    vystavil->setBuddy(DBEditVystavil);
    CheckBoxZotried = named(new QCheckBox(QStringLiteral("&Zotriedenie podľa názvov položiek"), PanelTlac), "CheckBoxZotried");
    CheckBoxZapis = named(new QCheckBox(QStringLiteral("Zápis čísla dopl.textu do &dokladu"), PanelTlac), "CheckBoxZapis");
    printLayout->addWidget(vystavil, 0, 0);
    printLayout->addWidget(DBEditVystavil, 0, 1);
    printLayout->addWidget(CheckBoxZotried, 1, 1);
    printLayout->addWidget(CheckBoxZapis, 2, 1);
    printLayout->setColumnStretch(1, 1);
    left->addWidget(PanelTlac);

    auto* right = new QVBoxLayout;
    OKBtn = named(new QPushButton(QStringLiteral("&OK"), this), "OKBtn");
    OKBtn->setDefault(true);
    StornoBtn = named(new QPushButton(QStringLiteral("Storno"), this), "StornoBtn");
    LabelPrilohy = named(new QLabel(QStringLiteral("Prílohy :"), this), "LabelPrilohy");
    CheckBoxXml = named(new QCheckBox(QStringLiteral("súbor &XML"), this), "CheckBoxXml");
    CheckBoxIsdoc = named(new QCheckBox(QStringLiteral("súbor ISDOC"), this), "CheckBoxIsdoc");
    right->addWidget(OKBtn);
    right->addWidget(StornoBtn);
    right->addSpacing(12);
    right->addWidget(LabelPrilohy);
    right->addWidget(CheckBoxXml);
    right->addWidget(CheckBoxIsdoc);
    right->addStretch(1);
    outer->addLayout(right);
    LabelPrilohy->hide();
    CheckBoxXml->hide();
    CheckBoxIsdoc->hide();

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, &TInFakTexForm::DBMemo1Change);
    resize(600, 400);
}

void TInFakTexForm::PrepareFakVyTex()
{
    texts_.open();
    data::FirmConfigItems& cfg = dm_.cfg;
    if (Email) {
        texts_.filterKind(true);
        texts_.locate(int(cfg.cfgMailText2->Value()));
    } else {
        texts_.filterKind(false);
        if (cfg.cfgMailText1->Value() == 0 && dm_.FirPrPr.active() && !dm_.FirPrPr.isEmpty())
            cfg.cfgMailText1->setValue(int(dm_.FirPrPr[QStringLiteral("V_DOPTEXFA")].asInteger()));
        texts_.locate(int(cfg.cfgMailText1->Value()));
    }
    DBEditVystavil->setEnabled(!Email);
    if (Akt_Text > 0)
        texts_.locate(Akt_Text);
}

void TInFakTexForm::ReadUserConfig()
{
    CheckBoxZapis->setChecked(dm_.cfg.cfgFVzapisDoplText->Value());
}

void TInFakTexForm::WriteUserConfig()
{
    dm_.cfg.cfgFVzapisDoplText->setValue(CheckBoxZapis->isChecked());
}

void TInFakTexForm::showNote(const QString& note)
{
    MemoPozn->setPlainText(note);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetPozn), true);
}

void TInFakTexForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

bool TInFakTexForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != DBGrid1)
        return QDialog::eventFilter(watched, e);
    db::Table& t = texts_.FakVyTex;
    // A new row left untouched is dropped when the grid loses the focus.
    if (e->type() == QEvent::FocusOut && t.state() == db::DsState::Insert && !t.modified())
        t.cancel();
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
        if (!t.isEmpty() && dialogs_.MessageDlgEx(QStringLiteral("Zmazať záznam?"), ui::MsgDlgType::Confirmation,
                                                  {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}) == ui::ModalResult::Yes)
            t.remove();
        return true;
    }
    if (key->key() == Qt::Key_Insert) {
        t.checkBrowseMode();
        t.insert();
        return true;
    }
    return false;
}

void TInFakTexForm::FormShow()
{
    ReadUserConfig();
    const int textTab = PageControl1->indexOf(TabSheetText);
    const int massTab = PageControl1->indexOf(TabSheetHrom);
    if (HMail) {
        setWindowTitle(QStringLiteral("Informácia"));
        PanelEmail->hide();
        PanelTlac->hide();
        PageControl1->setTabVisible(textTab, false);
        PageControl1->setTabVisible(massTab, true);
        PageControl1->setCurrentIndex(massTab);
        OKBtn->setText(QStringLiteral("&Pokračovať"));
        StornoBtn->setText(QStringLiteral("&Zrušiť"));
        return;
    }
    PageControl1->setTabVisible(massTab, false);
    PanelEmail->setVisible(Email);
    PanelTlac->setVisible(!Email);
    PageControl1->setTabVisible(textTab, true);
    OKBtn->setText(QStringLiteral("&OK"));
    StornoBtn->setText(QStringLiteral("&Storno"));
    PrepareFakVyTex();
    CheckBoxZotried->setChecked(false);
    LabelPrilohy->hide();
    CheckBoxXml->hide();
    CheckBoxIsdoc->hide();

    if (Email) {
        setWindowTitle(QStringLiteral("Email - text"));
        PageControl1->setTabText(textTab, QStringLiteral("Text spávy"));
        LabelText->setText(QStringLiteral("Te&lo správy"));
        LabelPosl->hide();
        EditEmail->setFocus();
        fillSignatures();
        LabelPrilohy->show();
        CheckBoxXml->setChecked(dm_.cfg.cfgEmailFVxml->Value());
        CheckBoxXml->show();
        CheckBoxIsdoc->setChecked(dm_.cfg.cfgEmailFVIsDoc->Value());
        CheckBoxIsdoc->show();
        return;
    }
    if (Akt_Text < 1) {
        LabelPosl->hide();
        CheckBoxZapis->hide();
    } else {
        LabelPosl->setText(QStringLiteral("V doklade bol posledne použitý text č. %1").arg(Akt_Text));
        LabelPosl->show();
        CheckBoxZapis->show();
    }
    if (dm_.cfg.cfgNastVystavil->Value())
        takeVystavil();
    DBEditVystavil->setFocus();
    PageControl1->setTabText(textTab, QStringLiteral("Doplňujúci text"));
    LabelText->setText(QStringLiteral("&Text"));
}

void TInFakTexForm::fillSignatures()
{
    ComboPodpis->clear();
    ComboPodpis->addItem(QStringLiteral("Bez podpisu"));
    // Pictures in the template folder, by kind: GIF, then JPEG, then BMP.
    const QDir folder(dm_.paths().DataFolderPath(core::ProgramPaths::Predlohy));
    for (const char* mask : {"*.gif", "*.jpg", "*.bmp"})
        ComboPodpis->addItems(folder.entryList({QString::fromLatin1(mask)}, QDir::Files | QDir::Hidden | QDir::System,
                                               QDir::Name | QDir::IgnoreCase));
    ComboPodpis->setCurrentIndex(0);
    if (signatureIndex() >= 0 && signatureIndex() < ComboPodpis->count())
        ComboPodpis->setCurrentIndex(signatureIndex());
}

QString TInFakTexForm::storedVystavil() const
{
    return dm_.FirPrPr.active() && !dm_.FirPrPr.isEmpty() ? dm_.FirPrPr[QStringLiteral("V_VYSTAVIL")].asString().trimmed()
                                                           : QString();
}

void TInFakTexForm::takeVystavil()
{
    if (!dm_.FirPrPr.active() || dm_.FirPrPr.isEmpty())
        return;
    const std::vector<db::Value> name = dm_.NastUziv.active()
                                            ? dm_.NastUziv.lookupValues(QStringLiteral("ID_UZIV"), {dm_.Aktual_Id_Uziv},
                                                                        QStringLiteral("MENO;PRIEZV"))
                                            : std::vector<db::Value>{};
    const QString meno = name.size() == 2 ? name[0].toString().trimmed() : QString();
    const QString priezv = name.size() == 2 ? name[1].toString().trimmed() : QString();
    QString vystavil;
    if (!meno.isEmpty() || !priezv.isEmpty())
        vystavil = (meno + QLatin1Char(' ') + priezv).trimmed();
    else if (dm_.Aktual_Id_Uziv == 1)
        vystavil = QStringLiteral("Správca");
    else
        return;
    if (vystavil == storedVystavil())
        return;
    dm_.FirPrPr.edit();
    dm_.FirPrPr[QStringLiteral("V_VYSTAVIL")].setAsString(vystavil);
    dm_.FirPrPr.post();
}

void TInFakTexForm::DBMemo1Change()
{
    // Only what the user types; loading another text into the memo changes nothing.
    if (trimming_ || !editing(texts_.FakVyTex) || !DBMemo1->link().isModified())
        return;
    if (DBMemo1->document()->blockCount() > MaxLines) {
        trimming_ = true;
        DBMemo1->setPlainText(FakVyTexts::withinLines(DBMemo1->toPlainText(), MaxLines));
        DBMemo1->moveCursor(QTextCursor::End);
        trimming_ = false;
    }
    texts_.FakVyTex[QStringLiteral("DRUH")].setAsInteger(Email ? FakVyTexts::KindEmail : FakVyTexts::KindPrint);
}

bool TInFakTexForm::FormCloseQuery(bool ok)
{
    try {
        DBMemo1->link().updateRecord();
        if (!dm_.UlozZrusZmenyDat(texts_.FakVyTex, ok))
            return false;
    } catch (const db::Abort&) {
        return false;   // the saving rule told the user why; the text stays for correcting
    }
    if (Email) {
        signatureIndex() = ComboPodpis->currentIndex();
        dm_.cfg.cfgMailText2->setValue(texts_.currentNumber());
        dm_.cfg.cfgEmailFVxml->setValue(CheckBoxXml->isChecked());
        dm_.cfg.cfgEmailFVIsDoc->setValue(CheckBoxIsdoc->isChecked());
    } else {
        if (editing(dm_.FirPrPr)) {
            DBEditVystavil->link().updateRecord();
            dm_.FirPrPr.post();
        }
        dm_.cfg.cfgMailText1->setValue(texts_.currentNumber());
    }
    WriteUserConfig();
    return true;
}

void TInFakTexForm::FormClose()
{
    const int noteTab = PageControl1->indexOf(TabSheetPozn);
    TlacPoznamku = PageControl1->currentIndex() == noteTab;
    if (TlacPoznamku)
        MaxLines = 10;
    PageControl1->setTabVisible(noteTab, false);
    ZotriedPol = CheckBoxZotried->isChecked();
}

void TInFakTexForm::done(int r)
{
    if (!HMail && !FormCloseQuery(r == QDialog::Accepted))
        return;
    FormClose();
    QDialog::done(r);
}

}  // namespace invoicing
