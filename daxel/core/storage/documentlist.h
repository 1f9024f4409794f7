#pragma once
// What the document list shows and does, without its window: which form kinds fit the
// start-up settings and the year, the list of stored documents, and the row commands
// (open, copy, rename, delete, import from another firm).

#include "daxel/core/registry/formrec.h"
#include "daxel/core/shell/startupsettings.h"
#include "daxel/core/storage/dbdataconnection.h"
#include "daxel/core/storage/dirrec.h"

#include <memory>
#include <vector>

namespace daxel {

// Whether a form code is listed: by kind of taxpayer and bookkeeping, by country and, when
// asked and set, by year. A code without a row is never listed.
bool IsFormAllowed(const StartupSettings& settings, const QString& code, bool useYear, int yearFilter);

// The years of the allowed forms, ascending for the Slovak rows (the registry walked from
// its last row up), each once.
std::vector<int> AllowedYears(const StartupSettings& settings);

// Header "Formulár"; an entry shows its name, " - " and its caption, or the unknown-kind text.
QString DocumentEntryText(const TDirRec& entry);

class DocumentList {
public:
    static constexpr int ResultOpen = 9;
    static constexpr int ResultNew = 10;
    static constexpr int ResultCancel = 2;

    // Creates and opens the connection's directory (EDbFileNotFound passes on).
    DocumentList(TDbDataConnection& connection, const FormClass* classFilter, int yearFilter);
    ~DocumentList();

    int YearFilter = 0;
    QString ChosenCode;
    int ChosenFileId = -1;
    bool OpenAsCopy = false;

    // The codes listed: allowed with the year test and, with a class filter, only its own.
    QStringList ListedCodes() const;
    // The registry rows a new document may be made of, in registry order.
    std::vector<TFormRec> NewDocumentKinds() const;

    void Refill();
    const std::vector<TDirRec>& entries() const { return entries_; }
    // The row to select after a refill: the remembered document, else the same row, at most the last.
    int RowAfterRefill(int rememberedFileId, int rememberedRow) const;

    // Row commands; false when nothing was done (no entry, lock refused, cancelled).
    bool Open(int row);
    bool OpenCopy(int row);
    bool Rename(int row);
    bool Delete(int row);
    // Imports a document from another firm into this one; its number, or -1.
    int ImportFromOtherFirm();
    void ChooseNew(const QString& code) { ChosenCode = code; }

    const StartupSettings& settings() const { return connection_.settings(); }

private:
    bool locate(int row);

    TDbDataConnection& connection_;
    const FormClass* classFilter_;
    std::unique_ptr<TDbDirectory> directory_;
    std::vector<TDirRec> entries_;
};

}  // namespace daxel
