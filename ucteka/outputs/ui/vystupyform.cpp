#include "vystupyform.h"

#include "templateeditor.h"

#include "ucteka/outputs/cupsrawprintspool.h"
#include "ucteka/outputs/eventmanager.h"
#include "ucteka/outputs/fileexport.h"
#include "ucteka/outputs/mail/forms/smtpinfof.h"
#include "ucteka/outputs/pdf/frxpdfexport.h"
#include "ucteka/outputs/firmtemplates.h"
#include "ucteka/outputs/infltstrform.h"
#include "ucteka/outputs/invybczoform.h"
#include "ucteka/outputs/linetemplatefile.h"
#include "ucteka/outputs/rawtextprinting.h"
#include "ucteka/outputs/reportfilters.h"
#include "ucteka/outputs/templatecopy.h"
#include "ucteka/outputs/templatename.h"
#include "ucteka/outputs/variablecategories.h"
#include "ucteka/outputs/ui/outputsviews.h"
#include "ucteka/outputs/ui/shelloutputsenvironment.h"

#include "platform/db/dataset.h"
#include "platform/pdf/pdferror.h"
#include "platform/db/dberror.h"
#include "platform/db/tablefiles.h"
#include "platform/report/fr3reader.h"
#include "platform/report/fr3writer.h"
#include "platform/report/layoutengine.h"
#include "platform/report/pagestream.h"
#include "platform/report/pagetext.h"
#include "platform/report/printplan.h"
#include "platform/report/reporterror.h"
#include "platform/report/zurreader.h"
#include "platform/ui/iformlauncher.h"
#include "platform/ui/infoform.h"
#include "platform/ui/iprogress.h"
#include "platform/ui/iuserdialogs.h"
#include "platform/ui/maskedit.h"
#include "platform/ui/progresswindow.h"
#include "platform/ui/qtformlauncher.h"
#include "platform/ui/qtuserdialogs.h"
#include "platform/ui/reportpreview.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace outputs {

namespace {

const QString kVsetky = QStringLiteral("Všetky");

// A control made with the object name tests and descendants find it by.
template <class W, class... Args>
W* named(const char* name, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(QLatin1String(name));
    return w;
}

QDate dateOf(const QString& text)
{
    QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yy"));
    if (d.isValid() && d.year() < 1950)
        d = d.addYears(100);
    return d;
}

std::shared_ptr<QPrinter> systemPrinter(const QString& name, int)
{
    auto p = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (!name.isEmpty())
        p->setPrinterName(name);
    return p;
}

}  // namespace

TVystupyForm::TVystupyForm(QWidget* parent) : TVystupyForm(shellOutputsEnvironment(), shellOutputsServices(), parent)
{
}

TVystupyForm::TVystupyForm(const OutputsEnvironment& environment, const Services& services, QWidget* parent)
    : QDialog(parent), env_(environment), services_(services), functions_(report::FunctionRegistry::withBuiltins())
{
    setObjectName(QStringLiteral("VystupyForm"));
    setWindowTitle(QStringLiteral("Výstupy"));
    // A program that has not set up its services yet still gets working dialogs.
    if (!services_.progress) {
        ownProgress_ = std::make_unique<ui::ProgressWindow>(this);
        services_.progress = ownProgress_.get();
    }
    if (!services_.dialogs) {
        ownDialogs_ = std::make_unique<ui::QtUserDialogs>();
        services_.dialogs = ownDialogs_.get();
    }
    if (!services_.launcher) {
        auto launcher = std::make_unique<ui::QtFormLauncher>(this);
        registerOutputsViews(*launcher);
        ownLauncher_ = std::move(launcher);
        services_.launcher = ownLauncher_.get();
    }
    build();
    wire();
}

TVystupyForm::~TVystupyForm()
{
    // A window released without its close handlers still gives back what it registered.
    if (created_ && !closed_)
        FormClose();
}

void TVystupyForm::build()
{
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    root->addLayout(left, 3);

    Label3 = named<QLabel>("Label3", QStringLiteral("&Výstupná zostava"), this);
    left->addWidget(Label3);
    ListBox1 = named<QListWidget>("ListBox1", this);
    Label3->setBuddy(ListBox1);
    left->addWidget(ListBox1, 1);
    lbVolZost = named<QListWidget>("lbVolZost", this);
    lbVolZost->hide();
    left->addWidget(lbVolZost, 1);

    Label4 = named<QLabel>("Label4", QStringLiteral("&Predloha výstupnej zostavy"), this);
    left->addWidget(Label4);
    ComboBoxPredloha1 = named<QComboBox>("ComboBoxPredloha1", this);
    ComboBoxPredloha1->setMaxVisibleItems(22);
    ComboBoxPredloha1->setMinimumContentsLength(30);
    ComboBoxPredloha1->view()->setMinimumWidth(340);   // long titles stay readable when dropped down
    Label4->setBuddy(ComboBoxPredloha1);
    left->addWidget(ComboBoxPredloha1);

    auto* ranges = new QGridLayout;
    left->addLayout(ranges);

    GroupBox2 = named<QGroupBox>("GroupBox2", QStringLiteral("Výber podľa dátumu"), this);
    auto* g2 = new QGridLayout(GroupBox2);
    RadioButtonDatum1 = named<QRadioButton>("RadioButtonDatum1", QStringLiteral("Vš&etko"), GroupBox2);
    RadioButtonDatum2 = named<QRadioButton>("RadioButtonDatum2", QStringLiteral("Vý&ber"), GroupBox2);
    RadioButtonDatum2->setChecked(true);
    LabelOd = new QLabel(QStringLiteral("Od"), GroupBox2);
    LabelDo = new QLabel(QStringLiteral("Do"), GroupBox2);
    LabelObdobie = new QLabel(QStringLiteral("Obdob&ie"), GroupBox2);
    MaskEdit1 = named<ui::MaskEdit>("MaskEdit1", GroupBox2);
    MaskEdit2 = named<ui::MaskEdit>("MaskEdit2", GroupBox2);
    for (ui::MaskEdit* e : {MaskEdit1, MaskEdit2}) {
        e->setEditMask(QStringLiteral("!99/99/00;1;_"));
        e->setMaxLength(8);
    }
    ComboBox2 = named<QComboBox>("ComboBox2", GroupBox2);
    ComboBox2->addItems(periodItems());
    ComboBox2->setMaxVisibleItems(23);
    LabelObdobie->setBuddy(ComboBox2);
    g2->addWidget(RadioButtonDatum1, 0, 0);
    g2->addWidget(RadioButtonDatum2, 1, 0);
    g2->addWidget(LabelOd, 0, 1);
    g2->addWidget(MaskEdit1, 0, 2);
    g2->addWidget(LabelDo, 1, 1);
    g2->addWidget(MaskEdit2, 1, 2);
    g2->addWidget(LabelObdobie, 2, 1);
    g2->addWidget(ComboBox2, 2, 2);
    ranges->addWidget(GroupBox2, 0, 0, 2, 1);

    GroupBox1 = named<QGroupBox>("GroupBox1", QStringLiteral("Výber podľa čísla"), this);
    auto* g1 = new QGridLayout(GroupBox1);
    RadioButtonCislo1 = named<QRadioButton>("RadioButtonCislo1", QStringLiteral("Všetk&o"), GroupBox1);
    RadioButtonCislo1->setChecked(true);
    RadioButtonCislo2 = named<QRadioButton>("RadioButtonCislo2", QStringLiteral("Výbe&r"), GroupBox1);
    LabelCisloOd = new QLabel(QStringLiteral("Od"), GroupBox1);
    LabelCisloDo = new QLabel(QStringLiteral("Do"), GroupBox1);
    MaskEdit3 = named<QLineEdit>("MaskEdit3", GroupBox1);
    MaskEdit4 = named<QLineEdit>("MaskEdit4", GroupBox1);
    g1->addWidget(RadioButtonCislo1, 0, 0);
    g1->addWidget(RadioButtonCislo2, 1, 0);
    g1->addWidget(LabelCisloOd, 0, 1);
    g1->addWidget(MaskEdit3, 0, 2);
    g1->addWidget(LabelCisloDo, 1, 1);
    g1->addWidget(MaskEdit4, 1, 2);
    ranges->addWidget(GroupBox1, 0, 1);

    GroupBoxZak = named<QGroupBox>("GroupBoxZak", QStringLiteral("Výber podľa čísla zákazky"), this);
    auto* gz = new QGridLayout(GroupBoxZak);
    RadioButtonZak1 = named<QRadioButton>("RadioButtonZak1", QStringLiteral("Všetk&y"), GroupBoxZak);
    RadioButtonZak1->setChecked(true);
    RadioButtonZak2 = named<QRadioButton>("RadioButtonZak2", QStringLiteral("Výber"), GroupBoxZak);
    Edit1 = named<QLineEdit>("Edit1", GroupBoxZak);
    SpeedButton10 = named<QToolButton>("SpeedButton10", GroupBoxZak);
    SpeedButton10->setText(QStringLiteral("..."));
    gz->addWidget(RadioButtonZak1, 0, 0);
    gz->addWidget(RadioButtonZak2, 0, 1);
    gz->addWidget(Edit1, 1, 0, 1, 2);
    gz->addWidget(SpeedButton10, 1, 2);
    ranges->addWidget(GroupBoxZak, 1, 1);

    gbStredisk = named<QGroupBox>("gbStredisk", QStringLiteral("&Stredisko"), this);
    auto* gs = new QHBoxLayout(gbStredisk);
    edFilter = named<QLineEdit>("edFilter", kVsetky, gbStredisk);
    edFilter->setReadOnly(true);
    sbtnStredis = named<QToolButton>("sbtnStredis", gbStredisk);
    sbtnStredis->setText(QStringLiteral("..."));
    gs->addWidget(edFilter, 1);
    gs->addWidget(sbtnStredis);
    ranges->addWidget(gbStredisk, 2, 0, 1, 2);

    auto* right = new QVBoxLayout;
    root->addLayout(right);
    const auto button = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        right->addWidget(b);
    };
    button(ZavrietBtn, "ZavrietBtn", QStringLiteral("Zavrieť"));
    button(UkazkaBtn, "UkazkaBtn", QStringLiteral("&Ukážka"));
    UkazkaBtn->setDefault(true);
    button(TlacBtn, "TlacBtn", QStringLiteral("&Tlač"));
    button(Button1, "Button1", QStringLiteral("&Nastavenie"));
    button(DoSuboruBtn, "DoSuboruBtn", QStringLiteral("&Do súboru"));
    pmEventActons = named<QMenu>("pmEventActons", this);
    miManageEvents = pmEventActons->addAction(QStringLiteral("Spravovať udalosti"));
    miManageEvents->setObjectName(QStringLiteral("miManageEvents"));
    DoSuboruBtn->setContextMenuPolicy(Qt::CustomContextMenu);
    button(EmailBtn, "EmailBtn", QStringLiteral("&Email"));
    EmailBtn->hide();
    right->addSpacing(12);
    button(EditPredBtn, "EditPredBtn", QStringLiteral("Editovať"));
    button(CopyBtn, "CopyBtn", QStringLiteral("Skopírovať"));
    button(ZmazatBtn, "ZmazatBtn", QStringLiteral("Zmazať"));
    right->addSpacing(12);
    Label10 = named<QLabel>("Label10", QStringLiteral("Počet &kópií"), this);
    right->addWidget(Label10);
    SpinEdit1 = named<QSpinBox>("SpinEdit1", this);
    SpinEdit1->setRange(1, 99);
    SpinEdit1->setValue(1);
    Label10->setBuddy(SpinEdit1);
    right->addWidget(SpinEdit1);
    right->addStretch(1);
    button(sbtnVolZost, "sbtnVolZost", QStringLiteral("Vo&liteľné zostavy"));
    sbtnVolZost->setCheckable(true);

    const QSize remembered = ChoiceMemory::process().windowSize;
    resize(remembered.isValid() ? remembered : QSize(780, 520));
}

void TVystupyForm::wire()
{
    connect(ZavrietBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(UkazkaBtn, &QPushButton::clicked, this, [this] { UkazkaBtnClick(); });
    connect(TlacBtn, &QPushButton::clicked, this, [this] { TlacBtnClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(DoSuboruBtn, &QPushButton::clicked, this, [this] { DoSuboruBtnClick(); });
    connect(DoSuboruBtn, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        pmEventActonsPopup();
        pmEventActons->popup(DoSuboruBtn->mapToGlobal(at));
    });
    connect(miManageEvents, &QAction::triggered, this, [this] { miManageEventsClick(); });
    connect(EmailBtn, &QPushButton::clicked, this, [this] { EmailBtnClick(); });
    connect(EditPredBtn, &QPushButton::clicked, this, [this] { EditPredBtnClick(); });
    connect(CopyBtn, &QPushButton::clicked, this, [this] { CopyBtnClick(); });
    connect(ZmazatBtn, &QPushButton::clicked, this, [this] { ZmazatBtnClick(); });
    connect(sbtnVolZost, &QPushButton::clicked, this, [this] { sbtnVolZostClick(); });
    connect(sbtnStredis, &QToolButton::clicked, this, [this] { sbtnStredisClick(); });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] {
        if (!listing_)
            ListBox1Click();
    });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { UkazkaBtnClick(); });
    connect(ComboBoxPredloha1, &QComboBox::currentIndexChanged, this, [this] {
        if (!listing_)
            ComboBoxPredloha1Change();
    });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
    connect(MaskEdit1, &QLineEdit::textEdited, this, [this] { MaskEdit2Change(); });
    connect(MaskEdit2, &QLineEdit::textEdited, this, [this] { MaskEdit2Change(); });
    connect(RadioButtonDatum1, &QRadioButton::toggled, this, [this] { RadioButtonDatum1Click(); });
    connect(RadioButtonCislo1, &QRadioButton::toggled, this, [this] { RadioButtonCislo1Click(); });
    connect(RadioButtonZak1, &QRadioButton::toggled, this, [this] { RadioButtonZak1Click(); });
    connect(RadioButtonZak2, &QRadioButton::clicked, this, [this] {
        Edit1->clear();
        Edit1->setFocus();
    });
    // F4 and a double click run the chooser button beside the field, as everywhere.
    Edit1->installEventFilter(this);
    edFilter->installEventFilter(this);
    connect(SpeedButton10, &QToolButton::clicked, this, [this] {
        const QString job = VyberZakazku();
        if (job.isEmpty())
            return;
        const QString t = Edit1->text();
        Edit1->setText(t.trimmed().isEmpty() ? job : t.endsWith(QLatin1Char(',')) ? t + job : t + QLatin1Char(',') + job);
    });
}

// ---- creating, showing, closing ---------------------------------------------------------------

void TVystupyForm::FormCreate()
{
    bEditMode = WasDown1 = PrikUhrBoo = SimpleTextExport = MatrixPrinter = false;
    bZobrazitOknoEvidencieInventur = false;
    ucdexml = pendexml = ucdefdf = pendefdf = fakvytb = LiehXML = false;
    FilterStredisNew = QStringList{kVsetky};
    FilterStredis = filterOf(kVsetky);
    TRegisterEventList::process().Add(DoSuboruBtn, TEventHook::ehDoSuboru);
    TfrxQRCode::RegisterQrCode();
    created_ = true;
}

void TVystupyForm::FormShow()
{
    // Created on first show: a constructor cannot reach the descendant's FormCreate.
    if (!created_)
        FormCreate();
    SetEventRootType();
    ComboBox2->setCurrentIndex(1);
    ComboBox2Change();
    edFilter->setText(kVsetky);

    const OutputsChoice choice = ChoiceMemory::process().lookup(PrefixPredlohy);
    int index = PrikUhrBoo ? 0 : choice.index;
    if (index < 0 || index >= ListBox1->count())
        index = 0;
    RadioButtonCislo1->setChecked(choice.allNumbers);
    RadioButtonCislo2->setChecked(!choice.allNumbers);
    SpinEdit1->setValue(choice.copies);
    applyFilterText(choice.filter);

    PriponaPredlohy = QStringLiteral(".*");
    WasDown1 = !ChoiceMemory::process().userLayoutMode;
    listing_ = true;
    ListBox1->setCurrentRow(ListBox1->count() > 0 ? index : -1);
    listing_ = false;
    ListBox1Click();
    AutoTlc = false;
    RadioButtonDatum1Click();
    RadioButtonCislo1Click();
    RadioButtonZak1Click();
}

void TVystupyForm::applyFilterText(const QString& text)
{
    FilterStredisNew.clear();
    if (text.isEmpty()) {
        edFilter->setText(kVsetky);
        FilterStredisNew << kVsetky;
    } else {
        edFilter->setText(text);
        FilterStredisNew = text.split(QLatin1Char(','));
    }
    FilterStredis = filterOf(edFilter->text());
}

int TVystupyForm::exec()
{
    FormShow();
    const int result = QDialog::exec();
    if (!closed_) {
        FormCloseQuery();
        FormClose();
    }
    return result;
}

bool TVystupyForm::FormCloseQuery()
{
    if (!PrikUhrBoo && !PrefixPredlohy.isEmpty()) {
        OutputsChoice c;
        c.index = std::max(0, ListBox1->currentRow());
        c.allNumbers = RadioButtonCislo1->isChecked();
        c.copies = SpinEdit1->value();
        c.filter = edFilter->text();
        ChoiceMemory::process().store(PrefixPredlohy, c);
    }
    ChoiceMemory::process().windowSize = size();
    return true;
}

void TVystupyForm::FormClose()
{
    if (closed_)
        return;
    closed_ = true;
    TEventManagerForm::process().SetRootType({});
    TRegisterEventList::process().Remove(DoSuboruBtn);
    TfrxQRCode::UnregisterQrCode();
}

void TVystupyForm::closeEvent(QCloseEvent* event)
{
    FormCloseQuery();
    FormClose();
    QDialog::closeEvent(event);
}

bool TVystupyForm::eventFilter(QObject* watched, QEvent* event)
{
    const bool f4 = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4;
    if (f4 || event->type() == QEvent::MouseButtonDblClick) {
        if (watched == edFilter) {
            sbtnStredisClick();
            return true;
        }
        if (watched == Edit1 && SpeedButton10->isEnabled()) {
            SpeedButton10->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- outputs and templates -----------------------------------------------------------------

QString TVystupyForm::currentTemplate() const
{
    const int i = ComboBoxPredloha1->currentIndex();
    return i >= 0 && i < int(rows_.size()) ? rows_[size_t(i)].fileName : QString();
}

QString TVystupyForm::templatePath(const QString& name) const
{
    return TemplateFolder::pathOf(env_.templateFolder, name);
}

void TVystupyForm::ListBox1Click()
{
    QListWidgetItem* item = ListBox1->currentItem();
    ListBox1Zostava = item ? item->data(Qt::UserRole).toUInt() : 0;
    const QString number = TemplateName::outputNumber(VratCisloZostavy(int(ListBox1Zostava)));
    TEventManagerForm::process().SetType(int(ListBox1Zostava));
    ComboBoxPredloha1NactiSeznam();
    if (!rows_.empty())
        selectTemplate(PrvaPredlohaZFirPrPr(PrefixPredlohy + number + QLatin1Char('_')));
    ComboBoxPredloha1Change();
    Label4->setEnabled(ComboBoxPredloha1->isEnabled());
}

void TVystupyForm::ComboBoxPredloha1NactiSeznam()
{
    QListWidgetItem* item = ListBox1->currentItem();
    const int output = item ? VratCisloZostavy(int(item->data(Qt::UserRole).toUInt())) : 0;
    const QString mask = PrefixPredlohy + TemplateName::outputNumber(output) + QStringLiteral("_*") + PriponaPredlohy;
    listing_ = true;
    ComboBoxPredloha1->clear();
    rows_ = item ? TemplateFolder::list(env_.templateFolder, mask, ChoiceMemory::process().userLayoutMode)
                 : std::vector<TemplateRow>{};
    for (const TemplateRow& r : rows_)
        ComboBoxPredloha1->addItem(r.title, r.fileName);
    ComboBoxPredloha1->setCurrentIndex(rows_.empty() ? -1 : 0);
    listing_ = false;
}

void TVystupyForm::ComboBoxPredloha1Change()
{
    vyst_Typ_Obdobia.reset();
    vyst_Typ_Dokladov.reset();
    loadChosenTemplate();
    NastavPovoleniaRozsahov();
    NastavPovoleniaEditZmaz();
}

void TVystupyForm::loadChosenTemplate()
{
    const QString name = currentTemplate();
    JeFastReport = TemplateName::isFr3(name);
    frxReport1_ = report::Report{};
    if (!JeFastReport)
        return;
    try {
        frxReport1_ = report::Fr3Reader::readFile(templatePath(name));
        const TemplateControls c = TemplateControls::read(frxReport1_.variables);
        je_PDF_FDF = c.je_PDF_FDF;
        je_XML = c.je_XML;
        def_export = c.def_export;
        def_exp_predloha = c.def_exp_predloha;
        MatrixPrinter = c.MatrixPrinter;
        CodePage = c.CodePage;
        vyst_Typ_Obdobia = c.vyst_Typ_Obdobia;
        vyst_Typ_Dokladov = c.vyst_Typ_Dokladov;
        TEventManagerForm::process().FEventType = c.typAkcie;
    } catch (const report::ReportError& e) {
        // A template that does not read is reported when it is run; a control variable
        // that cannot be converted stops the choice here.
        if (!e.message().isEmpty() && e.line() == 0 && e.templateName().isEmpty())
            services_.dialogs->MsgError(e.in(name).text());
    }
}

void TVystupyForm::NastavPovoleniaEditZmaz()
{
    Button1->setEnabled(true);
    html = ComboBoxPredloha1->currentText().toUpper().contains(QLatin1String("<HTML>"));
    TlacBtn->setEnabled(!html);
    const QString name = currentTemplate();
    const bool has = !name.isEmpty();
    CopyBtn->setEnabled(has);
    EditPredBtn->setEnabled(has);
    ZmazatBtn->setEnabled(has);
    if (has && !env_.developerMode && TemplateName::isBuiltIn(name))
        EditPredBtn->setEnabled(false);
    if (has && ChoiceMemory::process().userLayoutMode && TemplateName::isNoData(name))
        EditPredBtn->setEnabled(false);
    ZmazatBtn->setEnabled(EditPredBtn->isEnabled());
    DoSuboruBtn->setEnabled(has);
    if (!has && ChoiceMemory::process().userLayoutMode)
        EditPredBtn->setEnabled(true);
}

// ---- ranges ----------------------------------------------------------------------------------

void TVystupyForm::ComboBox2Change()
{
    const auto range = periodOfItem(ComboBox2->currentIndex(), env_.workingDate);
    if (!range)
        return;
    MaskEdit1->setText(range->first.toString(QStringLiteral("dd.MM.yy")));
    MaskEdit2->setText(range->second.toString(QStringLiteral("dd.MM.yy")));
    const QDate base(1899, 12, 30);
    ZacDatum = double(base.daysTo(range->first));
    KonDatum = double(base.daysTo(range->second));
}

void TVystupyForm::MaskEdit2Change()
{
    ComboBox2->setCurrentIndex(0);
}

void TVystupyForm::RadioButtonDatum1Click()
{
    const bool on = RadioButtonDatum2->isChecked() && RadioButtonDatum2->isEnabled();
    for (QWidget* w : std::initializer_list<QWidget*>{MaskEdit1, MaskEdit2, ComboBox2, LabelOd, LabelDo, LabelObdobie})
        w->setEnabled(on);
}

void TVystupyForm::RadioButtonCislo1Click()
{
    const bool on = RadioButtonCislo2->isChecked() && RadioButtonCislo2->isEnabled();
    for (QWidget* w : std::initializer_list<QWidget*>{MaskEdit3, MaskEdit4, LabelCisloOd, LabelCisloDo})
        w->setEnabled(on);
}

void TVystupyForm::RadioButtonZak1Click()
{
    const bool on = RadioButtonZak2->isChecked() && RadioButtonZak2->isEnabled();
    if (RadioButtonZak1->isChecked())
        Edit1->setText(kVsetky);
    Edit1->setEnabled(on);
    SpeedButton10->setEnabled(on);
}

void TVystupyForm::sbtnStredisClick()
{
    UrobFilterStrediska();
    TInFltStrForm form;
    form.FilterText = edFilter->text();
    if (services_.launcher->ShowModal(form) == ui::ModalResult::OK)
        applyFilterText(form.FilterText.trimmed());
}

void TVystupyForm::pmEventActonsPopup()
{
    miManageEvents->setVisible(TEventManagerForm::process().hasRootType());
}

void TVystupyForm::miManageEventsClick()
{
    TEventManagerForm::process().ShowEventHook(TEventHook::ehDoSuboru);
}

// ---- rights and template buttons -----------------------------------------------------------------

bool TVystupyForm::rightOrRefuse(const QString& operation)
{
    if (!env_.hasRight || env_.hasRight(operation))
        return true;
    services_.dialogs->MsgInfo(QString::fromUtf8("Na túto operáciu nie ste oprávnený!"));
    return false;
}

void TVystupyForm::DoSuboruBtnClick()
{
    if (!rightOrRefuse(QStringLiteral("V_DOSUB")))
        return;
    UlozDoSuboru(QString());
}

void TVystupyForm::EmailBtnClick()
{
    PosliEmailom();
}

bool TVystupyForm::askMailTexts(bool ShowFrm, MailDialogTexts& texts)
{
    texts.EmailS = NavrhnutaAdresa(EmailS);
    texts.SubjektS = SubjektS;
    if (mailTexts_ && !mailTexts_(texts, ShowFrm)) {
        SetAbortFlag(true);
        return false;
    }
    EmailS = texts.EmailS;
    SubjektS = texts.SubjektS;
    return true;
}

void TVystupyForm::EmailTextFr3(bool Ukazka, bool ShowFrm)
{
    Q_UNUSED(Ukazka);
    MailDialogTexts texts;
    if (askMailTexts(ShowFrm, texts))
        slMailText = MailTextFr3(EmailS, SubjektS, texts.body);
}

void TVystupyForm::EmailText(bool Ukazka, bool ShowFrm)
{
    MailDialogTexts texts;
    if (!html || !askMailTexts(ShowFrm, texts))
        return;
    QStringList body = texts.body.isEmpty() ? QStringList() : texts.body.split(QLatin1Char('\n'));
    slMailText = MailTextHtml(EmailS, SubjektS, PodpisRiadok(texts.podpisIndex, texts.podpisText, Ukazka), body);
    VlozMailDoParametrov(sestavaParams_, slMailText, [this](const QString& s) { return UpravParam(s); });
}

bool TVystupyForm::PosliEmailom()
{
    const QString name = currentTemplate();
    if (!TemplateName::isFr3(name) || !TemplateName::validPrintName(name, true)) {
        services_.dialogs->MsgError(QStringLiteral("Nesprávny názov výstupnej zostavy!"));
        return false;
    }
    SetAbortFlag(false);
    PrvyCyklus = true;
    EmailTextFr3(false, true);
    if (AbortRequested())
        return false;
    if (DefaultSuborS.isEmpty())
        DefaultSuborS = DefaultSuborName(QDateTime::currentDateTime(), name, env_.developerMode);

    // The attachment lives only as long as the sending: a temporary folder, gone afterwards.
    QTemporaryDir folder;
    const QString attachment = QDir(folder.path()).filePath(UpravNazovSuboru(DefaultSuborS) + QStringLiteral(".pdf"));
    bool written = false;
    guarded(name, [&] {
        PripravZostavu_FR();
        if (AbortRequested())
            return;
        const report::PageModel model = layOutForPrint(frxReport1_);
        if (AbortRequested())
            return;
        TfrxPDFExport e;
        e.FileName = attachment;
        e.Title = frxReport1_.name;
        e.TempDir = folder.path();
        try {
            e.exportModel(model);
            written = true;
        } catch (const pdf::PdfError& err) {
            services_.dialogs->MsgError(err.message());
        }
    });
    UkonciZostavu_FR();
    PrvyCyklus = false;
    if (!written || runFailed_ || AbortRequested())
        return false;

    const MailSettings settings = env_.mailSettings ? env_.mailSettings() : MailSettings{};
    smtpInfo_.reset();
    if (settings.EmailSposob == int(TEmailSposob::Smtp)) {
        smtpInfo_ = std::make_unique<mail::TSMTPInfoF>(this);
        smtpInfo_->startSeries(1);
        smtpInfo_->show();
    }
    const MailSendResult r = OdosliVystup(settings, {EmailS, SubjektS, slMailText.mid(3).join(QLatin1Char('\n')), attachment},
                                          env_.smtpLimits);
    smtpLog = r.log;
    if (smtpInfo_) {
        smtpInfo_->addLines(r.log);
        smtpInfo_->stepIt();
    }
    if (!r.sent)
        services_.dialogs->MsgError(r.error);
    return r.sent;
}

void TVystupyForm::sbtnVolZostClick()
{
    const bool on = sbtnVolZost->isChecked();
    if (!rightOrRefuse(QStringLiteral("V_VOLZOS"))) {
        sbtnVolZost->setChecked(!on);
        return;
    }
    PrepniVolitelneZostavy(on);
}

QString TVystupyForm::confirmedTemplate(const QString& right, const QString& question)
{
    if (!rightOrRefuse(right))
        return {};
    const QString name = currentTemplate();
    if (name.isEmpty() || !services_.dialogs->MsgAskYesNo(question))
        return {};
    return name;
}

void TVystupyForm::selectTemplate(const QString& fileName)
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].fileName == fileName.toLower()) {
            listing_ = true;
            ComboBoxPredloha1->setCurrentIndex(int(i));
            listing_ = false;
        }
}

void TVystupyForm::CopyBtnClick()
{
    const QString name = confirmedTemplate(QStringLiteral("V_Ins"), QStringLiteral("Skopírovať aktuálnu predlohu výstupnej zostavy?"));
    if (name.isEmpty())
        return;
    const auto copy = TemplateCopier::copy(env_.templateFolder, name);
    if (!copy)
        return;
    ComboBoxPredloha1NactiSeznam();
    selectTemplate(copy->fileName);
    ComboBoxPredloha1Change();
}

void TVystupyForm::ZmazatBtnClick()
{
    const QString name = confirmedTemplate(QStringLiteral("V_Del"), QStringLiteral("Zmazať aktuálnu predlohu výstupnej zostavy?"));
    if (name.isEmpty())
        return;
    const QStringList files = TemplateName::isFr3(name) ? QStringList{name} : TemplateName::partNames(name);
    for (const QString& f : files)
        QFile::remove(templatePath(f));
    ListBox1Click();
}

void TVystupyForm::EditPredBtnClick()
{
    if (!rightOrRefuse(QStringLiteral("V_Edit")))
        return;
    QString name = currentTemplate();
    if (name.isEmpty())
        return;
    SetAbortFlag(false);
    bEditMode = true;
    PrvyCyklus = true;
    const bool designer = TemplateName::isFr3(name);
    if (!designer) {
        VystupNaTlaciaren = false;
        if (!TInVybCZoForm::VyberCast(*services_.launcher, name)) {
            bEditMode = false;
            return;
        }
        sestavaName_ = name;
    }
    if (guarded(name, [&] { designer ? PripravZostavu_FR() : PripravZostavu(); }) && !AbortRequested()) {
        const QString path = templatePath(name);
        if (EditTemplateText(path, designer) && designer && env_.developerMode) {
            // Templates ship without run-time values and with the version that saved them.
            try {
                report::Report saved = report::Fr3Reader::readFile(path);
                OdstranKategoriePremennych(saved.variables);
                saved.version = QApplication::applicationVersion();
                report::Fr3Writer::writeFile(saved, path);
            } catch (const report::ReportError& e) {
                services_.dialogs->MsgError(e.text());
            }
        }
    }
    bEditMode = false;
    designer ? UkonciZostavu_FR() : UkonciZostavu();
    ComboBoxPredloha1Change();
}

bool TVystupyForm::EditTemplateText(const QString& path, bool designer)
{
    TemplateEditor editor(path, designer, this);
    editor.setPreviewInputs(datasets_, sestavaParams_, frxReport1_.variables, &functions_);
    return editor.execEditor();
}

// ---- runs ----------------------------------------------------------------------------------------

void TVystupyForm::SetAbortFlag(bool abort)
{
    // The information window's flag is its button's; a run starts with it cleared.
    fBAbort = abort;
}

bool TVystupyForm::AbortRequested()
{
    if (progressShown_ && services_.progress->interrupted())
        fBAbort = true;
    return fBAbort;
}

void TVystupyForm::CreateAndShowInfoForm()
{
    ui::ProgressOptions o;
    o.interruptible = true;
    o.showBar = false;
    o.processEventsEvery = 1;
    services_.progress->begin(0, QStringLiteral("Pripravujú sa dáta..."), o);
    progressShown_ = true;
}

void TVystupyForm::HideAndFreeInfoForm()
{
    if (!progressShown_)
        return;
    AbortRequested();
    services_.progress->end();
    progressShown_ = false;
}

void TVystupyForm::beginRun()
{
    runFailed_ = false;
    datasets_.clear();
    ownedDatasets_.clear();
    sestavaParams_.clear();
    FilterStredis = filterOf(edFilter->text());
    FilterZakazka = jobFilterOf(Edit1->text());
}

void TVystupyForm::PripravZostavu()
{
    beginRun();
    CreateAndShowInfoForm();
    struct Hide {
        TVystupyForm* w;
        ~Hide() { w->HideAndFreeInfoForm(); }
    } hide{this};
    const QString name = sestavaName_.isEmpty() ? currentTemplate() : sestavaName_;
    noDataRun_ = TemplateName::isNoData(name);
    if (noDataRun_)
        return;
    work_.reserve(workFolder());
    MenoDbf = work_.MenoDbf();
    WritingCopyright = true;
    readRanges();
    NastavRozsahy();
    if (WritingCopyright && !name.isEmpty())
        LineTemplate::VlozZelkDoSuboru(templatePath(name), LineTemplate::makerText(env_.czech), env_.installation, html);
    JeFastReport = false;
    PripravPriprav();
}

void TVystupyForm::PripravZostavu_FR()
{
    beginRun();
    CreateAndShowInfoForm();
    struct Hide {
        TVystupyForm* w;
        ~Hide() { w->HideAndFreeInfoForm(); }
    } hide{this};
    const QString name = currentTemplate();
    if (!TemplateName::isFr3(name))
        return;
    frxReport1_ = report::Fr3Reader::readFile(templatePath(name));
    noDataRun_ = false;
    work_.reserve(workFolder());
    MenoDbf = work_.MenoDbf();
    JeFastReport = true;
    readRanges();
    NastavRozsahy();
    PripravPriprav();
}

QString TVystupyForm::workFolder() const
{
    // Without an open firm the work tables go to the system's temporary folder, never to
    // whatever folder the program was started in.
    return env_.firmFolder.isEmpty() ? QDir::tempPath() : env_.firmFolder;
}

void TVystupyForm::readRanges()
{
    // The base reads the date range; descendants read their own controls in NastavRozsahy.
    if (RadioButtonDatum1->isChecked() || !RadioButtonDatum2->isEnabled()) {
        ZacDatum = 2;
        KonDatum = 1000000;
        return;
    }
    const QDate base(1899, 12, 30);
    const QDate od = dateOf(MaskEdit1->text()), po = dateOf(MaskEdit2->text());
    ZacDatum = od.isValid() ? double(base.daysTo(od)) : 2;
    KonDatum = po.isValid() ? double(base.daysTo(po)) : 1000000;
}

void TVystupyForm::endRun()
{
    if (env_.closePrintTables)
        env_.closePrintTables();
    const QString keepHtml = work_.isReserved() ? work_.runName() + QStringLiteral(".htm") : QString();
    work_.remove();
    if (!env_.privateFolder.isEmpty())
        for (const char* f : {"FyzInv.dbf", "FyzInv.mdx"})
            db::TableFiles::removeIfUnused(TemplateFolder::pathOf(env_.privateFolder, QString::fromLatin1(f)));
    if (!env_.firmFolder.isEmpty())
        RunWorkFiles::sweep(env_.firmFolder, keepHtml, env_.lockFirm, env_.unlockFirm);
    datasets_.clear();
    ownedDatasets_.clear();
    MenoDbf.clear();
}

void TVystupyForm::UkonciZostavu()
{
    const QString name = sestavaName_.isEmpty() ? currentTemplate() : sestavaName_;
    if (noDataRun_) {
        if (env_.closePrintTables)
            env_.closePrintTables();
        datasets_.clear();
        ownedDatasets_.clear();
        noDataRun_ = false;
        sestavaName_.clear();
        return;
    }
    if (!name.isEmpty())
        LineTemplate::OdstranZelkZoSuboru(templatePath(name), LineTemplate::makerText(env_.czech));
    // The firm remembers the chosen template, not the part of it that was previewed: a
    // part's name carries its digit where the output's key has "_".
    if (!currentTemplate().isEmpty() && !runFailed_)
        PrvaPredlohaDoFirPrPr(TemplateName::outputKey(currentTemplate()), currentTemplate());
    sestavaName_.clear();
    endRun();
}

void TVystupyForm::UkonciZostavu_FR()
{
    const QString name = currentTemplate();
    if (!name.isEmpty() && !runFailed_)
        PrvaPredlohaDoFirPrPr(TemplateName::outputKey(name), name);
    endRun();
    if (bZobrazitOknoEvidencieInventur) {
        bZobrazitOknoEvidencieInventur = false;
        if (env_.showStockTakings)
            env_.showStockTakings();
    }
}

void TVystupyForm::SetDataset(const QString& name, db::Dataset* dataset)
{
    datasets_[name.toUpper()] = dataset;
}

void TVystupyForm::SetDataset(const QString& name, std::unique_ptr<db::Dataset> dataset)
{
    datasets_[name.toUpper()] = dataset.get();
    ownedDatasets_.push_back(std::move(dataset));
}

report::Report TVystupyForm::loadRunTemplate(const QString& name)
{
    if (TemplateName::isFr3(name))
        return frxReport1_;
    return report::ZurReader::readFile(templatePath(name));
}

std::unique_ptr<report::LayoutEngine> TVystupyForm::engineFor(const report::Report& tpl) const
{
    auto engine = std::make_unique<report::LayoutEngine>(tpl, &functions_);
    for (const auto& [n, d] : datasets_)
        engine->setDataset(n, d);
    engine->setParameters(sestavaParams_);
    return engine;
}

bool TVystupyForm::guarded(const QString& name, const std::function<void()>& step)
{
    try {
        step();
    } catch (const report::ReportError& e) {
        showRunError(e.in(name).text());
    } catch (const db::Abort&) {
        runFailed_ = true;
    } catch (const std::exception& e) {
        showRunError(QStringLiteral("Chyba v predlohe %1: %2").arg(name, QString::fromUtf8(e.what())));
    }
    return !runFailed_;
}

void TVystupyForm::showRunError(const QString& text)
{
    runFailed_ = true;
    services_.dialogs->MsgError(text);
}

void TVystupyForm::ShowPreview(report::PageStream& stream, const QString& title)
{
    ui::ReportPreview preview(&stream, this);
    preview.setWindowFlag(Qt::Window);   // a window of its own over the outputs window
    preview.setWindowTitle(QStringLiteral("Ukážka pred tlačou - %1").arg(title));
    if (!env_.testMode)
        preview.setWindowState(Qt::WindowMaximized);
    connect(&stream, &report::PageStream::failed, &preview, [&](const QString& message) {
        showRunError(message);
        preview.close();
    });
    preview.setPrintHandler([this, &stream, title](ui::ReportPreview&) {
        stream.waitForFinished();
        printModel(stream.model(), copies(), env_.driverCopies && env_.driverCopies(), title);
    });
    preview.execModal();
}

namespace {

// Lays the template out on a worker and waits for the first page, the end or a failure, so
// that errors in the data reach the user before a preview opens.
bool waitForFirstPage(report::PageStream& stream)
{
    QEventLoop loop;
    QObject::connect(&stream, &report::PageStream::pagesAdded, &loop, &QEventLoop::quit);
    QObject::connect(&stream, &report::PageStream::finished, &loop, &QEventLoop::quit);
    QObject::connect(&stream, &report::PageStream::failed, &loop, &QEventLoop::quit);
    if (stream.pageCount() == 0 && !stream.isFinished() && stream.errorText().isEmpty())
        loop.exec();
    return stream.errorText().isEmpty();
}

}  // namespace

void TVystupyForm::UkazkaBtnClick()
{
    if (html) {
        UlozDoSuboru(QStringLiteral("tmp"));
        return;
    }
    QString name = currentTemplate();
    SetAbortFlag(false);
    PrvyCyklus = true;
    VystupNaTlaciaren = false;
    const bool designer = TemplateName::isFr3(name);
    if (!designer && !name.isEmpty()) {
        if (!TInVybCZoForm::VyberCast(*services_.launcher, name))
            return;
        sestavaName_ = name;
    }
    guarded(name, [&] {
        designer ? PripravZostavu_FR() : PripravZostavu();
        if (!AbortRequested()) {
            if (name.isEmpty()) {
                UkazGraf();
            } else {
                const report::Report tpl = loadRunTemplate(name);
                const auto engine = engineFor(tpl);
                report::PageStream stream;
                stream.startLayout(engine.get());
                if (waitForFirstPage(stream))
                    ShowPreview(stream, tpl.name.isEmpty() ? name : tpl.name);
                else
                    showRunError(stream.errorText());
                stream.cancel();
                stream.waitForFinished();
            }
        }
    });
    designer ? UkonciZostavu_FR() : UkonciZostavu();
}

int TVystupyForm::copies() const
{
    return SpinEdit1->value();
}

void TVystupyForm::setPrinterFactory(ui::ReportPrinter::PrinterFactory factory, ui::ReportPrinter::PrinterList printers)
{
    printerFactory_ = std::move(factory);
    printerList_ = std::move(printers);
}

bool TVystupyForm::printModel(const report::PageModel& model, int count, bool driverCopies, const QString& title)
{
    report::PrintOptions o;
    o.printerName = report::TlacNast().NazovTlaciarne;
    o.copies = count;
    o.driverCopies = driverCopies;
    o.documentName = title;
    const ui::ReportPrinter printer(printerFactory_ ? printerFactory_ : systemPrinter, printerList_);
    const QString error = printer.print(model, o);
    if (error.isEmpty())
        return true;
    showRunError(error);
    return false;
}

void TVystupyForm::TlacBtnClick()
{
    const bool driverCopies = env_.driverCopies && env_.driverCopies();
    PrvyCyklus = true;
    SetAbortFlag(false);
    const QString name = currentTemplate();
    const bool designer = TemplateName::isFr3(name);
    do {
        TlacVCykle = false;
        if (!name.isEmpty() && !TemplateName::validPrintName(name, designer)) {
            services_.dialogs->MsgError(QStringLiteral("Nesprávny názov výstupnej zostavy!"));
            return;
        }
        VystupNaTlaciaren = true;
        guarded(name, [&] {
            designer ? PripravZostavu_FR() : PripravZostavu();
            if (!AbortRequested()) {
                if (name.isEmpty()) {
                    UkazGraf();
                } else if (designer) {
                    printFastReport(copies(), driverCopies);
                } else {
                    for (const QString& part : TemplateName::partNames(name)) {
                        if (AbortRequested() || runFailed_)
                            break;
                        printLine(part, copies(), driverCopies);
                    }
                }
            }
        });
        const bool ok = !runFailed_ && !AbortRequested();
        designer ? UkonciZostavu_FR() : UkonciZostavu();
        VystupNaTlaciaren = false;
        PrvyCyklus = false;
        if (!ok)
            return;
    } while (TlacVCykle);
}

report::PageModel TVystupyForm::layOutForPrint(const report::Report& tpl)
{
    // A long list is laid out before anything is printed: the information window counts the
    // pages and its button stops the layout, and then nothing is printed.
    const auto engine = engineFor(tpl);
    CreateAndShowInfoForm();
    struct Hide {
        TVystupyForm* w;
        ~Hide() { w->HideAndFreeInfoForm(); }
    } hide{this};
    engine->setPageReady([this](int page, const report::LaidOutPage&) {
        services_.progress->setPosition(page + 1);
        return !AbortRequested();
    });
    return engine->run();
}

void TVystupyForm::printLine(const QString& name, int count, bool driverCopies)
{
    const report::Report tpl = report::ZurReader::readFile(templatePath(name));
    const report::PageModel model = layOutForPrint(tpl);
    if (!AbortRequested())
        printModel(model, count, driverCopies, tpl.name.isEmpty() ? name : tpl.name);
}

void TVystupyForm::printFastReport(int count, bool driverCopies)
{
    const report::PageModel model = layOutForPrint(frxReport1_);
    if (AbortRequested())
        return;
    const QString title = frxReport1_.name.isEmpty() ? currentTemplate() : frxReport1_.name;
    if (driverCopies && MatrixPrinter) {
        MatrixPrinter = false;
        printMatrix(model, count);
        return;
    }
    printModel(model, count, driverCopies, title);
}

void TVystupyForm::printMatrix(const report::PageModel& model, int count)
{
    // The pages as text on the dot-matrix grid, in the code page the template asks for, sent
    // without a driver. A raw job has no driver to make copies, so each copy is a job.
    slMatrix = report::PageText::render(model).split(QStringLiteral("\r\n"));
    const QByteArray bytes = frxDotMatrixExport1Translate(slMatrix.join(QStringLiteral("\r\n")), CodePage);
    CupsRawPrintSpool cups;
    IRawPrintSpool& spool = services_.rawSpool ? *services_.rawSpool : cups;
    for (int i = 0; i < std::max(1, count); ++i) {
        QString error;
        if (!SendString(spool, report::TlacNast().NazovTlaciarne, bytes, error)) {
            showRunError(error);
            return;
        }
    }
}

void TVystupyForm::Button1Click()
{
    ui::ReportPrinter::printerSetup(this, report::TlacNast());
}

// ---- what descendants call ------------------------------------------------------------------------

void TVystupyForm::VlozParametrePreVsetkyZostavy(int IdBanky)
{
    RunRange r;
    r.ZacDatum = ZacDatum;
    r.KonDatum = KonDatum;
    r.numberRange = RadioButtonCislo2->isChecked();
    r.cisloOd = MaskEdit3->text();
    r.cisloDo = MaskEdit4->text();
    r.FilterStredis = FilterStredis;
    r.FilterZakazka = FilterZakazka;
    outputs::VlozParametrePreVsetkyZostavy(sestavaParams_, env_.firmParameters ? env_.firmParameters(IdBanky) : FirmParameters{},
                                           r, html);
}

void TVystupyForm::VlozParametrePreVsetkyZostavy2(double ciastka, const QDate& datumEUR, const EuroParameters& euro)
{
    EuroParameters e = euro;
    e.datumEUR = datumEUR;
    outputs::VlozParametrePreVsetkyZostavy2(sestavaParams_, ciastka, e);
}

void TVystupyForm::VlozPremennePreVsetkyZostavy_FR(double datumEUR, double ciastka, int IdBanky)
{
    if (!env_.commonVariables)
        return;
    CommonVariablesInput in = env_.commonVariables();
    in.range.ZacDatum = ZacDatum;
    in.range.KonDatum = KonDatum;
    in.range.cisloVyber = RadioButtonCislo2->isChecked();
    in.range.cisloOd = MaskEdit3->text();
    in.range.cisloDo = MaskEdit4->text();
    in.range.FilterStredis = FilterStredis;
    in.range.FilterZakazka = FilterZakazka;
    outputs::VlozPremennePreVsetkyZostavy_FR(frxReport1_.variables, in, datumEUR, ciastka, IdBanky);
}

QString TVystupyForm::UpravParam(const QString& Param) const
{
    return outputs::UpravParam(Param, html);
}

bool TVystupyForm::TotoStrediskoNie(const QString& S, bool isNew) const
{
    Q_UNUSED(isNew);   // no caller asks for the other behaviour
    return outputs::TotoStrediskoNie(FilterStredis, S);
}

bool TVystupyForm::NieJeVoFiltr(const QString& S, const QString& Filter) const
{
    return outputs::NieJeVoFiltr(S, Filter);
}

bool TVystupyForm::TatoZakazkaNie(const QString& S) const
{
    return outputs::TatoZakazkaNie(FilterZakazka, S);
}

void TVystupyForm::ZrusAVytvorSkupinuPremennych(const QString& NazovSkupiny)
{
    outputs::ZrusAVytvorSkupinuPremennych(frxReport1_.variables, NazovSkupiny, env_.czech);
}

void TVystupyForm::AddFrParam(const QString& category, const QString& name, const FrValue& value)
{
    outputs::AddFrParam(frxReport1_.variables, category, name, value);
}

void TVystupyForm::AddSestPar(const QString& category, const QString& name, const FrValue& value)
{
    std::function<void(const QString&)> warn;
    if (env_.developerMode)
        warn = [this](const QString& n) {
            services_.dialogs->MsgWarning(n);   // the whole text comes with the name
        };
    outputs::AddSestPar(frxReport1_.variables, category, name, value, warn);
}

bool TVystupyForm::HodnotaPremennejVPredlohe_FR(const QString& frNazovPremennej, QString& frHodnotaPremennej) const
{
    if (!frxReport1_.variables.contains(frNazovPremennej))
        return false;
    frHodnotaPremennej = variableText(frxReport1_.variables, frNazovPremennej).value_or(QString());
    return true;
}

int TVystupyForm::TestPlatnostiPredlohy_FR(bool zobraz_spravu, const QDate& datum_do, const QDate& datum_od)
{
    const int result = outputs::TestPlatnostiPredlohy_FR(frxReport1_.variables, datum_do, datum_od);
    if (zobraz_spravu && result == 3)
        services_.dialogs->MsgWarning(QString::fromUtf8(kNeplatnaPredloha));
    return result;
}

bool TVystupyForm::NajdiFunkciuVPredlohe(const QString& ANazovFunkcie, QString& ARiadok) const
{
    bool ok = false;
    const QStringList lines = TemplateFolder::readLines(templatePath(sestavaName_.isEmpty() ? currentTemplate() : sestavaName_), &ok);
    return ok && LineTemplate::NajdiFunkciuVPredlohe(lines, ANazovFunkcie, ARiadok);
}

bool TVystupyForm::HodnotaFunkcieVPredlohe(const QString& ANazovFunkcie, QString& AHodnotaFunkcie) const
{
    bool ok = false;
    const QStringList lines = TemplateFolder::readLines(templatePath(sestavaName_.isEmpty() ? currentTemplate() : sestavaName_), &ok);
    return ok && LineTemplate::HodnotaFunkcieVPredlohe(lines, ANazovFunkcie, AHodnotaFunkcie);
}

int TVystupyForm::RiadkovNaStranuVPredlohe(int ADefaultValue, bool& doplnat) const
{
    doplnat = false;
    if (JeFastReport)
        return riadkovNaStranu(frxReport1_.variables, ADefaultValue, doplnat);
    QString value;
    if (HodnotaFunkcieVPredlohe(QStringLiteral("RiadkovNaStranu"), value)) {
        bool ok = false;
        const int n = value.trimmed().toInt(&ok);
        return ok ? n : ADefaultValue;
    }
    return ADefaultValue;
}

bool TVystupyForm::VratSkupVyraz(int Skupina, QString& Vyraz) const
{
    bool ok = false;
    const QStringList lines = TemplateFolder::readLines(templatePath(currentTemplate()), &ok);
    if (!ok)
        return false;
    return LineTemplate::VratSkupVyraz(lines, Skupina, Vyraz);
}

QString TVystupyForm::PrvaPredlohaZFirPrPr(const QString& Maska) const
{
    return env_.readTemplateMemo ? outputs::PrvaPredlohaZFirPrPr(env_.readTemplateMemo(), Maska) : QString();
}

void TVystupyForm::PrvaPredlohaDoFirPrPr(const QString& Maska, const QString& Predloha)
{
    if (env_.readTemplateMemo && env_.writeTemplateMemo)
        env_.writeTemplateMemo(outputs::PrvaPredlohaDoFirPrPr(env_.readTemplateMemo(), Maska, Predloha));
}

}  // namespace outputs
