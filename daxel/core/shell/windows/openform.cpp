#include "daxel/core/shell/windows/openform.h"

#include "daxel/core/settings/cfgstore.h"
#include "daxel/core/shell/windows/filenewform.h"
#include "daxel/core/storage/dbfilenotfound.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace daxel {

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TOpenForm::TOpenForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OpenForm"));
    setWindowTitle(QStringLiteral("Otvoriť"));
    setProperty("helpContext", HelpContext);
    setMinimumSize(540, 380);

    pnlYear = new QWidget(this);
    pnlYear->setObjectName(QStringLiteral("pnlYear"));
    auto* lblYear = new QLabel(QStringLiteral("Zobraziť formuláre za obdobie:"), pnlYear);
    lblYear->setObjectName(QStringLiteral("lblYear"));
    cbYear = new QComboBox(pnlYear);
    cbYear->setObjectName(QStringLiteral("cbYear"));
    lblYear->setBuddy(cbYear);
    auto* yearLayout = new QHBoxLayout(pnlYear);
    yearLayout->setContentsMargins(0, 0, 0, 0);
    yearLayout->addWidget(lblYear);
    yearLayout->addWidget(cbYear);
    yearLayout->addStretch();

    sgDirectory = new QTableWidget(this);
    sgDirectory->setObjectName(QStringLiteral("sgDirectory"));
    sgDirectory->setColumnCount(1);
    sgDirectory->setHorizontalHeaderLabels({QStringLiteral("Formulár")});
    sgDirectory->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sgDirectory->horizontalHeader()->setStretchLastSection(true);
    sgDirectory->verticalHeader()->hide();
    sgDirectory->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgDirectory->setSelectionMode(QAbstractItemView::SingleSelection);
    sgDirectory->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgDirectory->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgDirectory->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sgDirectory->setTabKeyNavigation(false);
    sgDirectory->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 3 + 1);
    sgDirectory->installEventFilter(this);

    btnOpen = button(this, "btnOpen", QStringLiteral("Otvoriť"));
    btnNewCopy = button(this, "btnNewCopy", QStringLiteral("Otvoriť kópiu"));
    btnNewFile = button(this, "btnNewFile", QStringLiteral("Nový záznam"));
    btnRename = button(this, "btnRename", QStringLiteral("Premenovať"));
    btnDelete = button(this, "btnDelete", QStringLiteral("Zmazať"));
    btnImport = button(this, "btnImport", QStringLiteral("Import"));
    btnFunkce = button(this, "btnFunkce", QStringLiteral("Funkce"));
    btnCancel = button(this, "btnCancel", QStringLiteral("Zrušiť"));
    pmFunkce = new QMenu(this);
    pmFunkce->setObjectName(QStringLiteral("pmFunkce"));
    QAction* acImportZJineFirmy = pmFunkce->addAction(QStringLiteral("Import formulára z inej firmy"));
    acImportZJineFirmy->setObjectName(QStringLiteral("acImportZJineFirmy"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {btnOpen, btnNewCopy, btnNewFile, btnRename, btnDelete, btnImport, btnFunkce})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnCancel);

    auto* body = new QHBoxLayout;
    body->addWidget(sgDirectory, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlYear);
    layout->addLayout(body, 1);

    connect(btnOpen, &QPushButton::clicked, this, &TOpenForm::acOpenExecute);
    connect(btnImport, &QPushButton::clicked, this, &TOpenForm::acOpenExecute);
    connect(btnNewCopy, &QPushButton::clicked, this, &TOpenForm::acNewCopyExecute);
    connect(btnNewFile, &QPushButton::clicked, this, &TOpenForm::acNewExecute);
    connect(btnRename, &QPushButton::clicked, this, &TOpenForm::acRenameExecute);
    connect(btnDelete, &QPushButton::clicked, this, &TOpenForm::acDeleteExecute);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnFunkce, &QPushButton::clicked, this,
            [this] { pmFunkce->exec(btnFunkce->mapToGlobal(QPoint(0, btnFunkce->height()))); });
    connect(acImportZJineFirmy, &QAction::triggered, this, &TOpenForm::acImportZJineFirmyExecute);
    connect(sgDirectory, &QTableWidget::cellDoubleClicked, this, [this] { acOpenExecute(); });
    connect(sgDirectory, &QTableWidget::currentCellChanged, this, [this] { updateActions(); });
    auto* del = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), this);
    connect(del, &QShortcut::activated, this, &TOpenForm::acDeleteExecute);

    resize(fontMetrics().averageCharWidth() * 110, fontMetrics().height() * 28);
}

TOpenForm::~TOpenForm() = default;

int TOpenForm::Execute(bool chooseMode, const FormClass* classFilter, int year, TDbDataConnection& connection)
{
    connection_ = &connection;
    chooseMode_ = chooseMode;
    ChosenCode.clear();
    YearFilter = year;
    try {
        list_ = std::make_unique<DocumentList>(connection, classFilter, year);
        fillYears(year);
        pnlYear->setVisible(!(chooseMode && classFilter));
        for (QPushButton* b : {btnOpen, btnNewFile, btnNewCopy, btnRename, btnDelete, btnFunkce})
            b->setVisible(!chooseMode);
        btnImport->setVisible(chooseMode);
        yearChanged();
        sgDirectory->setFocus();
        restoreSize();
        // Centred on the screen: at start-up the main window is not yet at its final place.
        if (QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen())
            move(screen->availableGeometry().center() - rect().center());
        const int result = exec();
        storeSize();
        list_.reset();
        return result == QDialog::Rejected ? DocumentList::ResultCancel : result;
    } catch (const EDbFileNotFound&) {
        list_.reset();
        return DocumentList::ResultCancel;
    }
}

void TOpenForm::restoreSize()
{
    cfg::TCfgHandle* handle = list_->settings().UserCfgHandle;
    if (!handle)
        return;
    handle->RegisterInteger(QStringLiteral("OpenFormWidth"), 0);
    handle->RegisterInteger(QStringLiteral("OpenFormHeight"), 0);
    const QSize stored(handle->ReadInteger(QStringLiteral("OpenFormWidth")),
                       handle->ReadInteger(QStringLiteral("OpenFormHeight")));
    // A size from another, larger screen is kept within this one.
    if (stored.width() > 0 && stored.height() > 0 && screen())
        resize(stored.boundedTo(screen()->availableGeometry().size()).expandedTo(minimumSize()));
}

void TOpenForm::storeSize()
{
    cfg::TCfgHandle* handle = list_->settings().UserCfgHandle;
    if (!handle || (handle->ReadInteger(QStringLiteral("OpenFormWidth")) == width() &&
                    handle->ReadInteger(QStringLiteral("OpenFormHeight")) == height()))
        return;
    handle->WriteInteger(QStringLiteral("OpenFormWidth"), width());
    handle->WriteInteger(QStringLiteral("OpenFormHeight"), height());
}

void TOpenForm::fillYears(int year)
{
    const QSignalBlocker block(cbYear);
    cbYear->clear();
    years_ = AllowedYears(list_->settings());
    int selected = -1;
    for (size_t i = 0; i < years_.size(); ++i) {
        cbYear->addItem(QString::number(years_[i]));
        if (years_[i] == year)
            selected = int(i);
    }
    cbYear->addItem(QStringLiteral("Všetky"));
    cbYear->setCurrentIndex(selected >= 0 ? selected : cbYear->count() - 1);
    connect(cbYear, &QComboBox::currentIndexChanged, this, &TOpenForm::yearChanged, Qt::UniqueConnection);
}

void TOpenForm::yearChanged()
{
    const int index = cbYear->currentIndex();
    YearFilter = index >= 0 && index < int(years_.size()) ? years_[size_t(index)] : 0;
    list_->YearFilter = YearFilter;
    refill(false);
}

void TOpenForm::refill(bool keepSelection)
{
    const int row = currentRow();
    const int fileId = row >= 0 && row < int(list_->entries().size()) ? list_->entries()[size_t(row)].FileId : -1;
    list_->Refill();
    const auto& entries = list_->entries();
    sgDirectory->setRowCount(std::max<int>(int(entries.size()), 1));
    sgDirectory->clearContents();
    for (size_t i = 0; i < entries.size(); ++i)
        sgDirectory->setItem(int(i), 0, new QTableWidgetItem(DocumentEntryText(entries[i])));
    sgDirectory->setCurrentCell(keepSelection ? list_->RowAfterRefill(fileId, row) : 0, 0);
    updateActions();
}

bool TOpenForm::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the list opens (or, in the choose mode, takes) the selected document.
    if (watched == sgDirectory && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            acOpenExecute();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int TOpenForm::currentRow() const
{
    return sgDirectory->currentRow();
}

void TOpenForm::updateActions()
{
    const bool hasEntry = list_ && currentRow() >= 0 && currentRow() < int(list_->entries().size());
    for (QPushButton* b : {btnOpen, btnNewCopy, btnRename, btnDelete, btnImport})
        b->setEnabled(hasEntry);
}

void TOpenForm::finish(int result)
{
    ChosenCode = list_->ChosenCode;
    ChosenFileId = list_->ChosenFileId;
    OpenAsCopy = list_->OpenAsCopy;
    done(result);
}

void TOpenForm::acOpenExecute()
{
    if (list_->Open(currentRow()))
        finish(DocumentList::ResultOpen);
}

void TOpenForm::acNewCopyExecute()
{
    if (!chooseMode_ && list_->OpenCopy(currentRow()))
        finish(DocumentList::ResultOpen);
}

void TOpenForm::acNewExecute()
{
    if (chooseMode_)
        return;
    TFileNewForm form(list_->NewDocumentKinds(), this);
    if (form.exec() != QDialog::Accepted || form.chosenCode().isEmpty())
        return;
    list_->ChooseNew(form.chosenCode());
    finish(DocumentList::ResultNew);
}

void TOpenForm::acRenameExecute()
{
    if (chooseMode_ || !list_->Rename(currentRow()))
        return;
    refill(true);
}

void TOpenForm::acDeleteExecute()
{
    if (chooseMode_)
        return;
    if (list_->Delete(currentRow()))
        refill(true);
}

void TOpenForm::acImportZJineFirmyExecute()
{
    const int id = list_->ImportFromOtherFirm();
    if (id == -1)
        return;
    refill(false);
    const int row = list_->RowAfterRefill(id, 0);
    sgDirectory->setCurrentCell(row, 0);
}

DocumentChoice OpenFormChooser::chooseDocument(const QString& caption, const FormClass* formClass,
                                               TDbDataConnection& connection)
{
    TOpenForm form(parent_);
    form.setWindowTitle(caption);
    DocumentChoice choice;
    if (form.Execute(true, formClass, 0, connection) == DocumentList::ResultOpen && !form.ChosenCode.isEmpty())
        choice = {true, form.ChosenCode, form.ChosenFileId, form.OpenAsCopy};
    return choice;
}

}  // namespace daxel
