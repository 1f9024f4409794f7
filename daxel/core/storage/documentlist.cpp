#include "daxel/core/storage/documentlist.h"

#include "daxel/core/registry/formregistry.h"
#include "daxel/core/shell/messages.h"
#include "daxel/core/storage/dbstore.h"

#include <algorithm>

namespace daxel {

bool IsFormAllowed(const StartupSettings& s, const QString& code, bool useYear, int yearFilter)
{
    const TFormRec rec = RecByCode(code);
    const int taxpayer = rec.taxpayer();
    const bool personalBooks = s.BookkeepingKind == 1 || s.BookkeepingKind == 2;
    const bool byTaxpayer = ((taxpayer == 1 || taxpayer == 2) && personalBooks) ||
                            (taxpayer == 3 && (s.BookkeepingKind == 3 || (!s.PwMode && personalBooks)));
    if (!byTaxpayer || rec.country() != s.CountryVariant)
        return false;
    return !(useYear && yearFilter > 0 && rec.year != yearFilter);
}

std::vector<int> AllowedYears(const StartupSettings& settings)
{
    std::vector<int> years;
    const auto& rows = FormRegistry();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (IsFormAllowed(settings, it->code, false, 0) && std::find(years.begin(), years.end(), it->year) == years.end())
            years.push_back(it->year);
    return years;
}

QString DocumentEntryText(const TDirRec& entry)
{
    const TFormRec rec = RecByCode(entry.FormCode);
    const QString caption = rec.isEmpty()
                                ? QStringLiteral("? Neznámý druh formulára \"%1\" ?").arg(entry.FormCode)
                                : rec.caption;
    return entry.Name + QStringLiteral(" - ") + caption;
}

DocumentList::DocumentList(TDbDataConnection& connection, const FormClass* classFilter, int yearFilter)
    : YearFilter(yearFilter), connection_(connection), classFilter_(classFilter)
{
    directory_ = connection.CreateDirectory();
    directory_->Open();
}

DocumentList::~DocumentList()
{
    try {
        directory_->Close();
    } catch (...) {
        // Closing a listing table loses nothing.
    }
}

QStringList DocumentList::ListedCodes() const
{
    const QString only = classFilter_ ? RecByClass(classFilter_).code : QString();
    QStringList codes;
    for (const TFormRec& r : FormRegistry())
        if (IsFormAllowed(settings(), r.code, true, YearFilter) && (!classFilter_ || r.code == only))
            codes << r.code;
    return codes;
}

std::vector<TFormRec> DocumentList::NewDocumentKinds() const
{
    std::vector<TFormRec> kinds;
    for (const TFormRec& r : FormRegistry())
        if (IsFormAllowed(settings(), r.code, true, YearFilter))
            kinds.push_back(r);
    return kinds;
}

void DocumentList::Refill()
{
    entries_.clear();
    directory_->FillList(entries_, ListedCodes());
}

int DocumentList::RowAfterRefill(int rememberedFileId, int rememberedRow) const
{
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].FileId == rememberedFileId)
            return int(i);
    return std::clamp(rememberedRow, 0, std::max(0, int(entries_.size()) - 1));
}

bool DocumentList::locate(int row)
{
    if (row < 0 || row >= int(entries_.size()))
        return false;
    return directory_->Locate(entries_[size_t(row)].FileId);
}

bool DocumentList::Open(int row)
{
    if (!locate(row) || !directory_->LockCurrent())
        return false;
    ChosenFileId = directory_->CurrentFileId;
    directory_->GetFormCode(ChosenCode);
    directory_->UnlockCurrent();
    OpenAsCopy = false;
    return true;
}

bool DocumentList::OpenCopy(int row)
{
    if (!locate(row))
        return false;
    ChosenFileId = directory_->CurrentFileId;
    directory_->GetFormCode(ChosenCode);
    OpenAsCopy = true;
    return true;
}

bool DocumentList::Rename(int row)
{
    if (!locate(row) || !directory_->LockCurrent())
        return false;
    QString name;
    directory_->GetName(name);
    const bool renamed = AskDocumentName(*directory_, name, connection_.dialogs());
    if (renamed)
        directory_->Rename(name);
    directory_->UnlockCurrent();
    if (renamed)
        Refill();
    return renamed;
}

bool DocumentList::Delete(int row)
{
    if (!locate(row) || !directory_->LockCurrent())
        return false;
    QString name;
    directory_->GetName(name);
    const bool yes = AskYesNoCancel(connection_.dialogs(), QStringLiteral("Zmazať záznam %1 ?").arg(name), false,
                                    true) == ui::ModalResult::Yes;
    if (yes)
        directory_->DeleteCurrent();
    else
        directory_->UnlockCurrent();
    if (yes)
        Refill();
    return yes;
}

int DocumentList::ImportFromOtherFirm()
{
    int newId = -1;
    connection_.ImportFromOtherFirm(QStringLiteral("Import formulára z inej firmy"), nullptr, [&](TStore& sourceStore) {
        auto& source = static_cast<TDbStore&>(sourceStore);
        auto created = connection_.CreateStore(source.FormCode);
        auto& target = static_cast<TDbStore&>(*created);
        source.Open(true);
        target.Open(false);
        target.CopyItemsFrom(source);
        source.Close();
        if (target.Close())
            newId = target.FileId;
    });
    if (newId != -1)
        Refill();
    return newId;
}

}  // namespace daxel
