#include "firmyform.h"

#include "ui/windowhelpers.h"

#include "edfirmyform.h"
#include "hfirmyform.h"

#include "ucteka/data/firmlist.h"

#include "ui/dbgrid.h"
#include "ui/excolumn.h"
#include "ui/formsetup.h"
#include "ui/screenfit.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>

namespace shell {

namespace {

const QColor kSingleEntry(208, 224, 224);
const QColor kAutomatic(208, 224, 176);

}  // namespace

TFirmyForm::TFirmyForm(data::FirmList& list, const core::ProgramPaths& paths, ui::IUserDialogs& dialogs, Hooks hooks,
                       QWidget* parent)
    : QDialog(parent), list_(list), paths_(paths), dialogs_(dialogs), hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("FirmyForm"));
    setWindowTitle(QStringLiteral("Voľba a definícia firiem"));
    source_.setDataSet(&list_.Firmy);

    auto* layout = new QHBoxLayout(this);
    DBGrid1 = new ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataSource(&source_);
    struct Col {
        const char* field;
        QString caption;
    };
    for (const Col& c : {Col{"CISLO", QStringLiteral("Číslo")}, Col{"NAZOV", QStringLiteral("Názov firmy")},
                         Col{"UCROK", QStringLiteral("Rok")}, Col{"SPOJCISFIR", QStringLiteral("Prepojenie")}})
        DBGrid1->columns().add(QString::fromLatin1(c.field)).setCaption(c.caption);
    layout->addWidget(DBGrid1, 1);

    auto* buttons = new QVBoxLayout;
    const auto button = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = ui::addNamedButton(buttons, this, name, caption);
    };
    button(OKBtn, "OKBtn", QStringLiteral("&Otvoriť firmu"));
    button(CancelBtn, "CancelBtn", QStringLiteral("Storno"));
    button(HladajBtn, "HladajBtn", QStringLiteral("&Hľadanie"));
    button(FunkcieBtn, "FunkcieBtn", QStringLiteral("&Funkcie"));
    button(ZobrazBtn, "ZobrazBtn", QStringLiteral("&Zobrazenie"));
    button(OpravitBtn, "OpravitBtn", QStringLiteral("Op&raviť"));
    button(PridatBtn, "PridatBtn", QStringLiteral("&Pridať"));
    button(SkopirovatBtn, "SkopirovatBtn", QStringLiteral("&Skopírovať"));
    button(ZmazatBtn, "ZmazatBtn", QStringLiteral("Z&mazať"));
    buttons->addStretch();
    layout->addLayout(buttons);
    OKBtn->setDefault(true);
    ZobrazBtn->setCheckable(true);
    FunkcieBtn->setCheckable(true);

    KopiaMenu = new QMenu(this);
    KopiaMenu->setObjectName(QStringLiteral("KopiaMenu"));
    QAction* miKopia = KopiaMenu->addAction(QStringLiteral("&Kópia firmy"));
    miKopia->setObjectName(QStringLiteral("miKopia"));
    QAction* miKopiaPosun = KopiaMenu->addAction(QStringLiteral("&Prechod na nasledujúce účtovné obdobie"));
    miKopiaPosun->setObjectName(QStringLiteral("miKopiaPosun"));
    FunkcieMenu = new QMenu(this);
    FunkcieMenu->setObjectName(QStringLiteral("FunkcieMenu"));
    QAction* miNastDefFir = FunkcieMenu->addAction(QStringLiteral("&Otvárať túto firmu automaticky"));
    miNastDefFir->setObjectName(QStringLiteral("miNastDefFir"));
    QAction* miPredvolena = FunkcieMenu->addAction(QStringLiteral("&Zrušiť automatické otváranie"));
    miPredvolena->setObjectName(QStringLiteral("miPredvolena"));
    QAction* nastavenie = FunkcieMenu->addAction(QStringLiteral("&Nastavenie kurzora pri spustení na túto firmu"));
    nastavenie->setObjectName(QStringLiteral("Nastavenie"));
    QAction* miUlozFilter = FunkcieMenu->addAction(QStringLiteral("&Uložiť aktuálne zobrazenie zoznamu firiem"));
    miUlozFilter->setObjectName(QStringLiteral("miUlozFilter"));

    connect(OKBtn, &QPushButton::clicked, this, &TFirmyForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HladajBtn, &QPushButton::clicked, this, [this] { HladajBtnClick(); });
    connect(FunkcieBtn, &QPushButton::clicked, this, &TFirmyForm::FunkcieBtnClick);
    connect(ZobrazBtn, &QPushButton::clicked, this, &TFirmyForm::ZobrazBtnClick);
    connect(OpravitBtn, &QPushButton::clicked, this, &TFirmyForm::OpravitBtnClick);
    connect(PridatBtn, &QPushButton::clicked, this, &TFirmyForm::PridatBtnClick);
    connect(SkopirovatBtn, &QPushButton::clicked, this, &TFirmyForm::SkopirovatBtnClick);
    connect(ZmazatBtn, &QPushButton::clicked, this, &TFirmyForm::ZmazatBtnClick);
    connect(miKopia, &QAction::triggered, this, &TFirmyForm::miKopiaClick);
    connect(miKopiaPosun, &QAction::triggered, this, &TFirmyForm::miKopiaPosunClick);
    connect(miNastDefFir, &QAction::triggered, this, &TFirmyForm::miNastDefFirClick);
    connect(miPredvolena, &QAction::triggered, this, &TFirmyForm::miPredvolenaClick);
    connect(nastavenie, &QAction::triggered, this, &TFirmyForm::NastavenieClick);
    connect(miUlozFilter, &QAction::triggered, this, &TFirmyForm::miUlozFilterClick);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
    DBGrid1->installEventFilter(this);

    list_.onFilterShown = [this](bool pressed) { ZobrazBtn->setChecked(pressed); };

    // Colours only where the screen can show them apart.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && screen->depth() > 15) {
        DBGrid1->setCellStyle([this](const ui::DatasetTableModel::CellContext& c, ui::GridCellStyle& style) {
            const int cislo = int(c.values.value(QStringLiteral("CISLO")).toInt());
            const bool automatic = cislo > 0 && cislo == list_.automaticFirm;
            const bool single = c.values.text(QStringLiteral("UCTO_TYP")).trimmed() == u"J";
            const bool selected = c.current;
            QColor colour;
            if (single)
                colour = automatic && c.col.fieldName.compare(QLatin1String("NAZOV"), Qt::CaseInsensitive) != 0
                             ? kAutomatic
                             : kSingleEntry;
            else if (automatic)
                colour = kAutomatic;
            if (!colour.isValid())
                return;
            (selected ? style.foreground : style.background) = colour;
        });
    }
    FormCreate();
    // Wide enough to show every column of the list without scrolling, where the screen allows.
    const int columns = DBGrid1->horizontalHeader()->length() + DBGrid1->verticalHeader()->sizeHint().width()
                        + 2 * DBGrid1->frameWidth() + DBGrid1->verticalScrollBar()->sizeHint().width();
    DBGrid1->setMinimumWidth(std::min(columns, ui::availableArea(this).width() / 2));
    resize(sizeHint().expandedTo(QSize(0, 360)));
    ui::fitToScreen(this);
}

TFirmyForm::~TFirmyForm()
{
    list_.onFilterShown = nullptr;
    source_.setDataSet(nullptr);
}

void TFirmyForm::FormCreate()
{
    ui::SetupFormControls(this);
    ui::DbGrid::installGridMouseWheel(this);
    bIbaVyberFirmu = false;
    pom_cis_fir = 0;
    pom_cis_filtra = 0;
    const data::FirmList::ParamIni ini = list_.readParamIni();
    if (ini.exists) {
        pom_cis_fir = ini.cislo;
        pom_cis_filtra = ini.filter;
    }
}

void TFirmyForm::FormShow()
{
    if (list_.Firmy.active())
        list_.Firmy.refresh();
    OldFirmyCislo = list_.currentFirm();
    DBGrid1->setFocus();
}

void TFirmyForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFirmyForm::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && list_.Firmy.active())
        list_.Firmy.refresh();
}

void TFirmyForm::done(int r)
{
    if (hooks_.onClose)
        hooks_.onClose();
    QDialog::done(r);
}

void TFirmyForm::setFirmOperationsForStart(bool atStart)
{
    const bool on = !atStart || developerMode();
    for (QPushButton* b : {PridatBtn, SkopirovatBtn, ZmazatBtn, FunkcieBtn})
        b->setEnabled(on);
}

bool TFirmyForm::buttonUsable(QPushButton* b) const
{
    return b->isEnabled() || developerMode();
}

bool TFirmyForm::runEditWindow(data::FirmEditFields& fields)
{
    TEdFirmyForm form(list_.Firmy, paths_, dialogs_, this);
    ui::SetupFormControls(&form);
    form.fields = fields;
    form.country = hooks_.country;
    if (hooks_.modules)
        form.modules = hooks_.modules();
    const bool ok = form.exec() == QDialog::Accepted;
    fields = form.fields;
    return ok;
}

void TFirmyForm::Pridanie_Novej_Firmy(int RezimPridania)
{
    list_.Pridanie_Novej_Firmy(RezimPridania, [this](data::FirmEditFields& f) { return runEditWindow(f); });
    DBGrid1->setFocus();
}

void TFirmyForm::PridatBtnClick()
{
    if (bIbaVyberFirmu || !buttonUsable(PridatBtn) || !list_.maPravoNewFir())
        return;
    Pridanie_Novej_Firmy(0);
}

void TFirmyForm::SkopirovatBtnClick()
{
    if (bIbaVyberFirmu || !list_.maPravoNewFir() || !list_.checkPassword())
        return;
    KopiaMenu->popup(SkopirovatBtn->mapToGlobal(QPoint(SkopirovatBtn->width(), 0)));
}

void TFirmyForm::miKopiaClick()
{
    Pridanie_Novej_Firmy(2);
}

void TFirmyForm::miKopiaPosunClick()
{
    Pridanie_Novej_Firmy(3);
}

void TFirmyForm::OpravitBtnClick()
{
    list_.OpravitFirmu([this](data::FirmEditFields& f) { return runEditWindow(f); });
}

void TFirmyForm::ZmazatBtnClick()
{
    if (bIbaVyberFirmu || !buttonUsable(ZmazatBtn))
        return;
    list_.ZmazatFirmu();
}

void TFirmyForm::ZobrazBtnClick()
{
    quint8 filter = list_.FirFilter;
    if (hooks_.chooseFirFilter) {
        if (hooks_.chooseFirFilter(filter))
            list_.FirFilter = filter;
    } else {
        // Without the display window: its three choices as a list.
        const int chosen = dialogs_.ChooseFromList(
            {QStringLiteral("&Všetky"), QStringLiteral("S účtovným &rokom aktuálnej firmy"),
             QStringLiteral("Súvisiace s &aktuálnou firmou")},
            ZobrazBtn->mapToGlobal(QPoint(0, ZobrazBtn->height())), filter);
        if (chosen >= 0)
            list_.FirFilter = quint8(chosen);
    }
    list_.NastavFilterFir();
}

void TFirmyForm::HladajBtnClick(bool byProgram)
{
    THFirmyForm search(list_.Firmy, dialogs_, this);
    ui::SetupFormControls(&search);
    search.OdPozicie = byProgram;
    search.exec();
}

void TFirmyForm::FunkcieBtnClick()
{
    // The button stays down while its menu is open.
    FunkcieBtn->setChecked(true);
    FunkcieMenu->exec(FunkcieBtn->mapToGlobal(QPoint(FunkcieBtn->width(), 0)));
    FunkcieBtn->setChecked(false);
}

void TFirmyForm::miNastDefFirClick()
{
    list_.NastavAutomatickeOtvaranie();
    DBGrid1->viewport()->update();
}

void TFirmyForm::miPredvolenaClick()
{
    list_.ZrusAutomatickeOtvaranie();
    DBGrid1->viewport()->update();
}

void TFirmyForm::NastavenieClick()
{
    list_.UlozKurzor();
}

void TFirmyForm::miUlozFilterClick()
{
    list_.UlozFilter();
}

void TFirmyForm::OKBtnClick()
{
    if (hooks_.rebuildMenus)
        hooks_.rebuildMenus();
    accept();
}

void TFirmyForm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_K && e->modifiers() == Qt::ControlModifier) {
        SkopirovatBtnClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFirmyForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == DBGrid1 && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_K && key->modifiers() == Qt::ControlModifier) {
            SkopirovatBtnClick();
            return true;
        }
        if (!bIbaVyberFirmu && key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            PridatBtnClick();
            return true;
        }
        if (!bIbaVyberFirmu && key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            ZmazatBtnClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace shell
