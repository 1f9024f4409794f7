#include "ucteka/shell/dialogs/vciselnikform.h"

#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/shellcontext.h"

#include "ucteka/core/programpaths.h"
#include "ui/iuserdialogs.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {

std::function<void(TVCiselnikForm&, TVCS, const QString&, TVCiselnikForm::Action)> TVCiselnikForm::reportRun;

namespace {

QGroupBox* rangeGroup(QWidget* parent, const char* name, const QString& title, const QStringList& radios,
                      const QStringList& radioNames, int editCount)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QString::fromLatin1(name));
    auto* l = new QGridLayout(g);
    int col = 0;
    for (int i = 0; i < radios.size(); ++i) {
        auto* r = new QRadioButton(radios.at(i), g);
        r->setObjectName(radioNames.at(i));
        r->setChecked(i == 0);
        l->addWidget(r, 0, col++);
    }
    for (int i = 0; i < editCount; ++i)
        l->addWidget(new QLineEdit(g), 1, i);
    return g;
}

}  // namespace

TVCiselnikForm::TVCiselnikForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VCiselnikForm"));
    setWindowTitle(QStringLiteral("Výstupy"));

    auto* label3 = new QLabel(QStringLiteral("&Výstupná zostava"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    label3->setBuddy(ListBox1);
    auto* label4 = new QLabel(QStringLiteral("&Predloha výstupnej zostavy"), this);
    label4->setObjectName(QStringLiteral("Label4"));
    ComboBoxPredloha1 = new QComboBox(this);
    ComboBoxPredloha1->setObjectName(QStringLiteral("ComboBoxPredloha1"));
    ComboBoxPredloha1->setMaxVisibleItems(22);
    label4->setBuddy(ComboBoxPredloha1);

    GroupBox2 = rangeGroup(this, "GroupBox2", QStringLiteral("Výber podľa dátumu"),
                           {QStringLiteral("Vš&etko"), QStringLiteral("Vý&ber")},
                           {QStringLiteral("RadioButtonDatum1"), QStringLiteral("RadioButtonDatum2")}, 2);
    GroupBox1 = rangeGroup(this, "GroupBox1", QStringLiteral("Výber podľa čísla"),
                           {QStringLiteral("Všetk&o"), QStringLiteral("Výbe&r")},
                           {QStringLiteral("RadioButtonCislo1"), QStringLiteral("RadioButtonCislo2")}, 2);
    GroupBoxZak = rangeGroup(this, "GroupBoxZak", QStringLiteral("Výber podľa čísla zákazky"),
                             {QStringLiteral("Všetk&y"), QStringLiteral("Výber")},
                             {QStringLiteral("RadioButtonZak1"), QStringLiteral("RadioButtonZak2")}, 1);
    gbStredisk = rangeGroup(this, "gbStredisk", QStringLiteral("&Stredisko"), {}, {}, 1);

    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    UkazkaBtn = button("UkazkaBtn", QStringLiteral("&Ukážka"));
    UkazkaBtn->setDefault(true);
    TlacBtn = button("TlacBtn", QStringLiteral("&Tlač"));
    DoSuboruBtn = button("DoSuboruBtn", QStringLiteral("&Do súboru"));
    ZavrietBtn = button("ZavrietBtn", QStringLiteral("Zavrieť"));
    connect(UkazkaBtn, &QPushButton::clicked, this, [this] { run(Action::Preview); });
    connect(TlacBtn, &QPushButton::clicked, this, [this] { run(Action::Print); });
    connect(DoSuboruBtn, &QPushButton::clicked, this, [this] { run(Action::ToFile); });
    connect(ZavrietBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(ComboBoxPredloha1, &QComboBox::currentIndexChanged, this, [this] { ComboBoxPredloha1Change(); });

    auto* left = new QVBoxLayout;
    left->addWidget(label3);
    left->addWidget(ListBox1, 1);
    left->addWidget(label4);
    left->addWidget(ComboBoxPredloha1);
    left->addWidget(GroupBox2);
    left->addWidget(GroupBox1);
    left->addWidget(GroupBoxZak);
    left->addWidget(gbStredisk);
    auto* right = new QVBoxLayout;
    for (QPushButton* b : {UkazkaBtn, TlacBtn, DoSuboruBtn, ZavrietBtn})
        right->addWidget(b);
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    resize(560, 600);

    FormCreate();
    FormShow();
}

void TVCiselnikForm::FormCreate()
{
    ListBox1->clear();
    const ShellContext& ctx = shellContext();
    for (const CodeListCatalog::Item& item : CodeListCatalog::visible(ctx.czech(), ctx.singleEntry())) {
        auto* row = new QListWidgetItem(item.text, ListBox1);
        row->setData(Qt::UserRole, int(item.member));
    }
}

void TVCiselnikForm::FormShow()
{
    PrefixPredlohy = QString::fromLatin1(CodeListCatalog::TemplatePrefix);
    setWindowTitle(QStringLiteral("Číselníky"));
    for (QGroupBox* g : {GroupBox2, GroupBox1, GroupBoxZak, gbStredisk})
        for (QWidget* w : g->findChildren<QWidget*>())
            w->setEnabled(false);
    if (ListBox1->count() > 0 && ListBox1->currentRow() < 0)
        ListBox1->setCurrentRow(0);
}

void TVCiselnikForm::ListBox1Click()
{
    QListWidgetItem* item = ListBox1->currentItem();
    ListBox1Zostava = item ? item->data(Qt::UserRole).toInt() : -1;
    ComboBoxPredloha1->clear();
    if (ListBox1Zostava < 0)
        return;
    // The templates of the chosen code list in the template folder, sorted.
    const ShellContext& ctx = shellContext();
    const QString folder = ctx.paths ? ctx.paths->DataFolderPath(core::ProgramPaths::Predlohy) : QString();
    if (!folder.isEmpty()) {
        const QString start = CodeListCatalog::templateStart(TVCS(ListBox1Zostava));
        QStringList files = QDir(folder).entryList({start + QStringLiteral("*")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        ComboBoxPredloha1->addItems(files);
    }
    NastavPovoleniaRozsahov();
}

void TVCiselnikForm::ComboBoxPredloha1Change()
{
    NastavPovoleniaRozsahov();
}

void TVCiselnikForm::NastavPovoleniaRozsahov()
{
    for (QWidget* w : GroupBox2->findChildren<QWidget*>())
        w->setEnabled(false);
}

void TVCiselnikForm::run(Action action)
{
    if (ListBox1Zostava < 0)
        return;
    if (!reportRun) {
        if (auto* dialogs = shellContext().dialogs)
            dialogs->MsgInfo(QString::fromUtf8(FormRegistry::NotAvailableText));
        return;
    }
    reportRun(*this, TVCS(ListBox1Zostava), ComboBoxPredloha1->currentText(), action);
}

std::vector<TVCS> TVCiselnikForm::listedMembers() const
{
    std::vector<TVCS> out;
    for (int i = 0; i < ListBox1->count(); ++i)
        out.push_back(TVCS(ListBox1->item(i)->data(Qt::UserRole).toInt()));
    return out;
}

}  // namespace shell
