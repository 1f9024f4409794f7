#pragma once
// The document list "Otvoriť": the stored documents of the form kinds that fit, by year;
// open, open a copy, new, rename, delete, import from another firm. In its choose mode it
// picks the document that a form imports from.

#include "daxel/core/storage/dbdataconnection.h"
#include "daxel/core/storage/documentlist.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QMenu;
class QPushButton;
class QTableWidget;
class QWidget;

namespace daxel {

class TOpenForm : public QDialog {
    Q_OBJECT
public:
    explicit TOpenForm(QWidget* parent = nullptr);
    ~TOpenForm() override;

    // Runs the dialog; 9 an existing document, 10 a new one, 2 cancelled.
    int Execute(bool chooseMode, const FormClass* classFilter, int year, TDbDataConnection& connection);

    int YearFilter = 0;
    QString ChosenCode;
    int ChosenFileId = -1;
    bool OpenAsCopy = false;

    // Shown by F1 (help context 1100).
    static constexpr int HelpContext = 1100;

    DocumentList* list() const { return list_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The list's size is remembered per user.
    void restoreSize();
    void storeSize();
    void fillYears(int year);
    void yearChanged();
    void refill(bool keepSelection);
    void updateActions();
    int currentRow() const;
    void finish(int result);

    void acOpenExecute();
    void acNewCopyExecute();
    void acNewExecute();
    void acRenameExecute();
    void acDeleteExecute();
    void acImportZJineFirmyExecute();

    std::unique_ptr<DocumentList> list_;
    TDbDataConnection* connection_ = nullptr;
    bool chooseMode_ = false;
    std::vector<int> years_;
    QTableWidget* sgDirectory;
    QWidget* pnlYear;
    QComboBox* cbYear;
    QPushButton* btnOpen;
    QPushButton* btnNewCopy;
    QPushButton* btnDelete;
    QPushButton* btnNewFile;
    QPushButton* btnCancel;
    QPushButton* btnRename;
    QPushButton* btnImport;
    QPushButton* btnFunkce;
    QMenu* pmFunkce;
};

// The document list in its choose mode, for the data connections.
class OpenFormChooser : public IDocumentChooser {
public:
    explicit OpenFormChooser(QWidget* parent) : parent_(parent) {}
    DocumentChoice chooseDocument(const QString& caption, const FormClass* formClass,
                                  TDbDataConnection& connection) override;

private:
    QWidget* parent_;
};

}  // namespace daxel
