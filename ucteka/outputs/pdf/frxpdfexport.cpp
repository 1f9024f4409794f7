#include "frxpdfexport.h"

#include "pdf/pdferror.h"
#include "sys/outsideprogram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace outputs {

TfrxPDFExport::TfrxPDFExport() = default;
TfrxPDFExport::~TfrxPDFExport() = default;

QString TfrxPDFExport::GetDescription() const
{
    return QStringLiteral("Súbor PDF");
}

std::vector<int> TfrxPDFExport::pageList(const QString& text, int total)
{
    std::vector<int> out;
    QString t = text;
    t.remove(QLatin1Char(' '));
    for (const QString& part : t.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype dash = part.indexOf(QLatin1Char('-'));
        if (dash < 0) {
            bool ok = false;
            const int n = part.toInt(&ok);
            if (ok)
                out.push_back(n);
            continue;
        }
        bool ok1 = false, ok2 = true;
        const int from = part.left(dash).toInt(&ok1);
        const QString rest = part.mid(dash + 1);
        const int to = rest.isEmpty() ? total : rest.toInt(&ok2);
        if (ok1 && ok2)
            for (int n = from; n <= to; ++n)
                out.push_back(n);
    }
    return out;
}

bool TfrxPDFExport::Start(int totalPages)
{
    if (FileName.isEmpty() && !Stream)
        return false;
    file_ = std::make_unique<TfrxPDFFile>(UseFileCache && totalPages > 200, TempDir, Services);
    TfrxPDFFile& f = *file_;
    f.FCompressed = Compressed;
    f.FPrintOpt = PrintOptimized;
    f.FBackground = Background;
    f.FEmbedded = EmbeddedFonts;
    f.FTitle = Title;
    f.FAuthor = Author;
    f.FSubject = Subject;
    f.FKeywords = Keywords;
    f.FCreator = Creator;
    f.FProducer = Producer;
    f.FTotalPages = totalPages;
    f.setOwnerPassword(OwnerPassword);
    f.setUserPassword(UserPassword);
    f.setProtectionFlags(ProtectionFlags);
    f.setCertificateHash(CertificateHash);
    f.FCertified = Certified;
    f.FSignHash = SignatureHash;
    pages_ = pageList(PageNumbers, totalPages);
    f.FPageNumbers = pages_;
    f.FOutline = Outline && !PreviewOutline.empty();
    if (f.FOutline)
        f.FPreviewOutline = PreviewOutline;
    page_ = nullptr;
    f.Start();
    return true;
}

void TfrxPDFExport::StartPage(const report::LaidOutPage& page, int index)
{
    const bool exported = pages_.empty() || std::find(pages_.begin(), pages_.end(), index + 1) != pages_.end();
    page_ = exported ? &file_->AddPage(page.size) : nullptr;
}

void TfrxPDFExport::ExportObject(const report::Primitive& object)
{
    if (page_)
        page_->AddObject(object);
}

void TfrxPDFExport::save(QIODevice& device)
{
    file_->FTitle = Title;
    file_->SaveToStream(device);
}

void TfrxPDFExport::Finish()
{
    struct Release {
        TfrxPDFExport& e;
        ~Release() { e.file_.reset(); e.page_ = nullptr; }
    } release{*this};
    if (!file_)
        return;
    if (Stream) {
        save(*Stream);
        return;
    }
    // Written beside the target and renamed over it when complete, so a failed run leaves
    // neither a partial file nor a damaged earlier one under the name.
    const QFileInfo target(FileName);
    QTemporaryFile temp(target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX")));
    if (!temp.open())
        throw pdf::PdfError(QStringLiteral("Súbor \"%1\" sa nepodarilo vytvoriť: %2")
                                .arg(QDir::toNativeSeparators(FileName), temp.errorString()));
    save(temp);
    if (!temp.flush())
        throw pdf::PdfError(QStringLiteral("Súbor \"%1\" sa nepodarilo zapísať: %2")
                                .arg(QDir::toNativeSeparators(FileName), temp.errorString()));
    temp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw pdf::PdfError(QStringLiteral("Súbor \"%1\" sa nepodarilo zapísať: %2")
                                .arg(QDir::toNativeSeparators(FileName), QString::fromLocal8Bit(std::strerror(errno))));
    temp.setAutoRemove(false);
    if (OpenAfterExport)
        sys::OutsideProgram::open(target.absoluteFilePath(), nullptr, {});
}

void TfrxPDFExport::exportModel(const report::PageModel& model)
{
    if (!Start(model.pageCount()))
        return;
    for (int i = 0; i < model.pageCount(); ++i) {
        StartPage(model.pages[size_t(i)], i);
        for (const report::Primitive& p : model.pages[size_t(i)].items)
            ExportObject(p);
    }
    Finish();
}

}  // namespace outputs
