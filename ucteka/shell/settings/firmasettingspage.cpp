#include "firmasettingspage.h"

#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/mainhost.h"
#include "ucteka/shell/shellcontext.h"

#include "common/datecfgitem.h"
#include "db/table.h"
#include "ui/cfgbinders.h"
#include "ui/dbcheckbox.h"
#include "ui/dbedit.h"
#include "ui/dbmaskedit.h"
#include "ui/formsetup.h"
#include "ui/iuserdialogs.h"
#include "ui/maskedit.h"
#include "ui/pickerfield.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace shell {

namespace {
// The default of the registration date item: no date given.
const QDate kNoRegistrationDate(1900, 1, 1);
}  // namespace

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

const char* const kBankFields[] = {"BANKA", "UCET", "KODBANKY", "IBAN", "SWIFT"};

}  // namespace

FirmaSettingsPage::FirmaSettingsPage(SettingsContext& context, QWidget* parent) : SettingsPage(context, parent)
{
    setObjectName(QStringLiteral("pFirma"));
    auto* grid = new QGridLayout(this);
    int row = 0;

    const auto edit = [this](const char* name, const char* field, ui::DbEdit* e = nullptr) {
        if (!e)
            e = new ui::DbEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setDataSource(ctx.FirNast);
        e->setDataField(QLatin1String(field));
        return e;
    };
    const auto label = [this](const char* caption, QWidget* buddy) {
        auto* l = new QLabel(s(caption), this);
        l->setBuddy(buddy);
        return l;
    };
    const auto addRow = [&](const char* caption, QWidget* w, QWidget* buddy = nullptr) {
        grid->addWidget(label(caption, buddy ? buddy : w), row, 0);
        grid->addWidget(w, row++, 1, 1, 3);
    };
    const auto pair = [this](QWidget* a, QWidget* b, QWidget* c = nullptr) {
        auto* w = new QWidget(this);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        for (QWidget* x : {a, b, c})
            if (x)
                l->addWidget(x);
        return w;
    };

    edFirma = edit("edFirma", "FIRMA");
    edFirma2 = edit("edFirma2", "FIRMA2");
    addRow("&Firma", edFirma);
    grid->addWidget(edFirma2, row++, 1, 1, 3);
    edPrevadzka = edit("edPrevadzka", "PREVADZKA");
    addRow("Prevád&zka", edPrevadzka);
    edMeno = edit("edMeno", "MENO");
    addRow("&Meno", edMeno);
    edUlica = edit("edUlica", "ULICA");
    addRow("&Ulica", edUlica);
    edMesto = edit("edMesto", "MESTO");
    addRow("Me&sto", edMesto);
    edPsc = edit("edPsc", "PSC");
    addRow("&PSČ", edPsc);

    edKraj = edit("edKraj", "KRAJ");
    edKraj->setReadOnly(true);
    pfKraj = new ui::PickerField(edKraj, this);
    pfKraj->setObjectName(QStringLiteral("pfKraj"));
    pfKraj->onPick = [this] {
        KrajPick();
        return true;
    };
    addRow("Kód re&giónu", pfKraj, edKraj);

    edDatReg = new ui::MaskEdit(this);
    edDatReg->setObjectName(QStringLiteral("edDatReg"));
    addRow("Dátum &registrácie", edDatReg);

    edKodStat = edit("edKodStat", "KODSTAT");
    edKodStat->setReadOnly(true);
    pfKodStat = new ui::PickerField(edKodStat, this);
    pfKodStat->setObjectName(QStringLiteral("pfKodStat"));
    pfKodStat->onPick = [this] {
        KodStatPick();
        return true;
    };
    addRow("Kód štátu", pfKodStat, edKodStat);

    edTelefon = edit("edTelefon", "TELEFON");
    edTelefon2 = edit("edTelefon2", "TELEFON2");
    edTelefon3 = edit("edTelefon3", "TELEFON3");
    addRow("&Telefón", edTelefon);
    grid->addWidget(edTelefon2, row++, 1, 1, 3);
    grid->addWidget(edTelefon3, row++, 1, 1, 3);
    edFax = edit("edFax", "FAX");
    addRow("Fa&x", edFax);
    edEmail = edit("edEmail", "EMAIL");
    addRow("&E-Mail", edEmail);
    edPravForma = edit("edPravForma", "PRAVFORMA");
    edPravForma->setMaxLength(38);
    addRow("Právna forma", edPravForma);

    edKodObce = edit("edKodObce", "KODOBCE");
    lblKodObce = label("Kód obce", edKodObce);
    edKodOkresu = edit("edKodOkresu", "KODOKRESU");
    lblKodOkresu = label("Kód okresu", edKodOkresu);
    grid->addWidget(lblKodObce, row, 0);
    grid->addWidget(edKodObce, row, 1);
    grid->addWidget(lblKodOkresu, row, 2);
    grid->addWidget(edKodOkresu, row++, 3);

    edIco = edit("edIco", "ICO");
    addRow("&IČO", edIco);
    edDic = edit("edDic", "DIC");
    addRow("&DIČ", edDic);
    edIcDph = edit("edIcDph", "IC_DPH");
    lblIcDph = label("IČ DP&H", edIcDph);
    grid->addWidget(lblIcDph, row, 0);
    grid->addWidget(edIcDph, row++, 1, 1, 3);
    edObchReg1 = edit("edObchReg1", "OBCH_REG1");
    edObchReg2 = edit("edObchReg2", "OBCH_REG2");
    addRow("Údaje z obchodného re&gistra", edObchReg1);
    grid->addWidget(edObchReg2, row++, 1, 1, 3);

    // The firm's bank comes from its bank codebook only.
    edBanka = edit("edBanka", "BANKA");
    edUcet = edit("edUcet", "UCET");
    edKodBanky = edit("edKodBanky", "KODBANKY");
    auto* iban = new ui::DbMaskEdit(this);
    iban->setProperty(ui::TagProperty, ui::TagIbanEdit);
    edIban = edit("edIban", "IBAN", iban);
    edSwift = edit("edSwift", "SWIFT");
    for (ui::DbEdit* e : {edBanka, edUcet, edKodBanky, edIban, edSwift}) {
        e->setReadOnly(true);
        e->installEventFilter(this);
    }
    pfBanka = new ui::PickerField(edBanka, this);
    pfBanka->setObjectName(QStringLiteral("pfBanka"));
    pfBanka->onPick = [this] {
        BankaPick();
        return true;
    };
    btnZmazBanku = new QPushButton(QStringLiteral("X"), this);
    btnZmazBanku->setObjectName(QStringLiteral("btnZmazBanku"));
    connect(btnZmazBanku, &QPushButton::clicked, this, &FirmaSettingsPage::ZmazBankuClick);
    addRow("&Banka", pair(pfBanka, btnZmazBanku), edBanka);
    addRow("Účet/&kód", pair(edUcet, edKodBanky), edUcet);
    addRow("IBAN", edIban);
    addRow("SWIFT", edSwift);
    cbKomercBank = new ui::DbCheckBox(s("ponúkať pri úhrade"), this);
    cbKomercBank->setObjectName(QStringLiteral("cbKomercBank"));
    cbKomercBank->setDataSource(ctx.FirNast);
    cbKomercBank->setDataField(QStringLiteral("KOMERCBANK"));
    grid->addWidget(cbKomercBank, row++, 1, 1, 3);

    btnVolbaFiriem = new QPushButton(s("&Voľba a definícia firiem"), this);
    btnVolbaFiriem->setObjectName(QStringLiteral("btnVolbaFiriem"));
    connect(btnVolbaFiriem, &QPushButton::clicked, this, &FirmaSettingsPage::VolbaFiriemClick);
    grid->addWidget(btnVolbaFiriem, row++, 1);
    grid->setRowStretch(row, 1);
}

void FirmaSettingsPage::createStep()
{
    const bool czech = ctx.dm->isCzech();
    lblIcDph->setVisible(!czech);
    edIcDph->setVisible(!czech);
}

void FirmaSettingsPage::showStep()
{
    btnVolbaFiriem->setEnabled(!(ctx.shell && ctx.shell->main && ctx.shell->main->StavOkien() > 0));
    const bool codes = ctx.dm->DajTypOrg() == data::tRozpoct
                       || (ctx.dm->cfg.cfgUcDeFVVExtend && ctx.dm->cfg.cfgUcDeFVVExtend->Value());
    for (QWidget* w : {static_cast<QWidget*>(lblKodObce), static_cast<QWidget*>(edKodObce),
                       static_cast<QWidget*>(lblKodOkresu), static_cast<QWidget*>(edKodOkresu)})
        w->setVisible(codes);
}

void FirmaSettingsPage::loadItems()
{
    // The date keeps the window's date mask; the item is copied as its date text. The
    // stored default (1.1.1900) means "not given" and shows as an empty date.
    const auto* item = ctx.dm->cfg.cfgNastDATREG;
    if (item)
        edDatReg->setText(item->Value() == kNoRegistrationDate ? QString() : item->AsString());
}

void FirmaSettingsPage::storeItems()
{
    auto* item = ctx.dm->cfg.cfgNastDATREG;
    if (!item)
        return;
    // A date that does not read as one keeps the stored value; an emptied one is "not
    // given" again.
    const QString text = edDatReg->text().trimmed();
    if (common::TDateCfgItem::parseDate(text).isValid())
        item->setAsString(text);
    else if (!text.contains(QRegularExpression(QStringLiteral("\\d"))))
        item->setValue(kNoRegistrationDate);
}

void FirmaSettingsPage::enterPage()
{
    // The bank codebook opens on the firm's bank.
    db::Table& banky = ctx.dm->banks.Banky;
    const QString bank = ctx.dm->FirNast.active() ? ctx.dm->FirNast[QStringLiteral("BANKA")].asString() : QString();
    if (banky.active() && !bank.isEmpty())
        banky.locate(QStringLiteral("BANKA"), db::Value(bank));
}

void FirmaSettingsPage::writeField(const char* field, const QString& value)
{
    db::Table& t = ctx.dm->FirNast;
    if (!data::SaveOrCancel::isEditing(t))
        t.edit();
    t[QLatin1String(field)].setAsString(value);
}

void FirmaSettingsPage::KrajPick()
{
    QVariantMap args{{QStringLiteral("choose"), true}};
    if (FormRegistry::instance().showModal(QStringLiteral("TCRegionForm"), *ctx.dialogs, args) != ui::ModalResult::OK)
        return;
    writeField("KRAJ", args.value(QStringLiteral("KOD")).toString());
    pfKodStat->editor()->setFocus();
}

void FirmaSettingsPage::KodStatPick()
{
    QVariantMap args{{QStringLiteral("choose"), true}};
    if (FormRegistry::instance().showModal(QStringLiteral("TCStatForm"), *ctx.dialogs, args) != ui::ModalResult::OK)
        return;
    writeField("KODSTAT", args.value(QStringLiteral("KOD")).toString());
    edTelefon->setFocus();
}

void FirmaSettingsPage::BankaPick()
{
    QVariantMap args{{QStringLiteral("choose"), true}};
    if (FormRegistry::instance().showModal(QStringLiteral("TCBankyForm"), *ctx.dialogs, args) != ui::ModalResult::OK)
        return;
    for (const char* f : kBankFields)
        writeField(f, args.value(QLatin1String(f)).toString());
}

void FirmaSettingsPage::ZmazBankuClick()
{
    db::Table& t = ctx.dm->FirNast;
    bool filled = false;
    for (const char* f : kBankFields)
        filled = filled || !t[QLatin1String(f)].asString().trimmed().isEmpty();
    if (!filled || !ctx.dialogs->MsgAskYesNo(s(ClearBankQuestion)))
        return;
    for (const char* f : kBankFields)
        writeField(f, QString());
}

void FirmaSettingsPage::VolbaFiriemClick()
{
    data::TDM& dm = *ctx.dm;
    if (!dm.UlozZrusZmenyDat(dm.FirNast, false) || !dm.UlozZrusZmenyDat(dm.FirPrPr, false))
        return;
    if (ctx.shell && ctx.shell->main && ctx.shell->main->chooseFirm()) {
        // What the window shows belongs to the firm that was left.
        if (QWidget* w = window(); w && w != this)
            w->close();
    }
}

bool FirmaSettingsPage::eventFilter(QObject* watched, QEvent* event)
{
    const bool dbl = event->type() == QEvent::MouseButtonDblClick;
    const bool f4 = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4;
    // The bank's own edit is handled by its picker field.
    if ((dbl || f4) && watched != edBanka
        && (watched == edUcet || watched == edKodBanky || watched == edIban || watched == edSwift)) {
        if (edBanka->isEnabled())
            BankaPick();
        return true;
    }
    return SettingsPage::eventFilter(watched, event);
}

}  // namespace shell
