#include "daxel/core/storage/dbdataconnection.h"

#include "daxel/core/shell/messages.h"
#include "daxel/core/storage/dbstore.h"

namespace daxel {

FirmLocation FirmLocation::parse(QString location)
{
    FirmLocation f;
    if (location.endsWith(u'\\') || location.endsWith(u'/'))
        location.chop(1);
    const qsizetype sep = qMax(location.lastIndexOf(u'\\'), location.lastIndexOf(u'/'));
    f.prefix = location.left(sep + 1);
    const QString last = location.mid(sep + 1);
    if (!last.left(4).toUpper().startsWith(QLatin1String("DATA")) || last.size() < 4)
        return f;
    const qsizetype dot = last.indexOf(u'.');
    f.extension = dot < 0 ? QString() : last.mid(dot);
    const QString stem = dot < 0 ? last : last.left(dot);
    f.digits = int(stem.size()) - 4;
    f.number = stem.mid(4).toInt();
    f.valid = f.digits > 0;
    return f;
}

QString FirmLocation::withNumber(int n) const
{
    return prefix + QStringLiteral("DATA") + QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0')) + extension;
}

int FirmLocation::maxNumber() const
{
    int max = 0;
    for (int i = 0; i < digits && i < 9; ++i)
        max = max * 10 + 9;
    return max;
}

bool TDbDataConnection::AskOtherFirmFolder(QString& location)
{
    if (settings_.NoFirmFolder)
        return true;
    const FirmLocation firm = FirmLocation::parse(location);
    if (!firm.valid) {
        ShowUnexpectedError(dialogs_, QStringLiteral("LYImportClick : nezname oznaceni firmy"));
        return false;
    }
    int number = firm.number;
    if (!InputNumber(dialogs_, QString(), QStringLiteral("Import z firmy číslo"), number, firm.maxNumber(), 1))
        return false;
    location = firm.withNumber(number);
    return true;
}

void TDbDataConnection::ChooseDocument(const QString& caption, const FormClass* formClass,
                                       const DocumentCallback& callback)
{
    if (!chooser_)
        return;
    const DocumentChoice choice =
        chooser_->chooseDocument(QStringLiteral("Vyberte súbor pre : ") + caption, formClass, *this);
    if (!choice.chosen || choice.code.isEmpty())
        return;
    std::unique_ptr<TStore> store = CreateStore(choice.code);
    auto* dbStore = dynamic_cast<TDbStore*>(store.get());
    if (dbStore && dbStore->OpenDocument(choice.fileId, choice.asCopy))
        callback(*store);
}

void TDbDataConnection::ImportFromOtherFirm(const QString& caption, const FormClass* formClass,
                                            const DocumentCallback& callback)
{
    std::unique_ptr<TDataConnection> other = OtherFirmConnection();
    if (!other)
        return;
    other->Connect();
    other->ChooseDocument(caption, formClass, callback);
    other->Disconnect();
}

}  // namespace daxel
