#include "mailmessage.h"

#include <QFileInfo>

namespace mail {

int TMailRecipientList::Add(const QString& AAddress, const QString& AName)
{
    FList.push_back(std::make_unique<TMailRecipient>(AAddress, AName));
    return Count() - 1;
}

QString TMailRecipientList::FirstAddressFromList() const
{
    return FList.empty() ? QString() : FList.front()->Address();
}

QString TMailRecipientList::FirstNameFromList() const
{
    return FList.empty() ? QString() : FList.front()->Name();
}

QString TMailRecipientList::AsText() const
{
    QString result;
    for (const auto& r : FList) {
        const QString name = r->Name().trimmed();
        if (!name.isEmpty())
            result += name + QLatin1Char(' ');
        result += QLatin1Char('<') + r->Address() + QLatin1String(">;");
    }
    result.chop(1);
    return result;
}

int TAttachmentFiles::Add(const QString& AFileName)
{
    return Add(std::make_unique<TAttachmentFile>(AFileName));
}

int TAttachmentFiles::Add(std::unique_ptr<TAttachmentFile> AAttachmentFile)
{
    FList.push_back(std::move(AAttachmentFile));
    return Count() - 1;
}

void TAttachmentFiles::Delete(int AIndex)
{
    FList.erase(FList.begin() + AIndex);
}

QString TAttachmentFiles::AsText() const
{
    QString result;
    for (const auto& f : FList) {
        QString quoted = f->FileName();
        quoted.replace(QLatin1Char('\''), QLatin1String("''"));
        result += QLatin1Char('\'') + quoted + QLatin1Char('\'');
        const QString info = f->FileInfo();
        if (!info.isEmpty())
            result += QLatin1String(" (") + info + QLatin1Char(')');
        result += QLatin1Char(';');
    }
    result.chop(1);
    return result;
}

QString TAttachmentFiles::GetFirstAttachmentName() const
{
    if (FList.empty())
        return QString();
    // Paths may come with either separator.
    QString path = FList.front()->FileName();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(path).fileName();
}

}  // namespace mail
