#pragma once
// The report engine's PDF export filter: receives the laid-out report page by page and object
// by object and writes the file at the end. The file appears under its name only once it is
// complete (and signed, when asked); a failed export leaves nothing there.

#include "frxpdffile.h"

#include "report/pagemodel.h"

#include <QString>

#include <memory>
#include <vector>

class QIODevice;

namespace outputs {

class TfrxPDFExport {
public:
    TfrxPDFExport();
    ~TfrxPDFExport();

    bool Compressed = true;
    bool EmbeddedFonts = false;
    bool OpenAfterExport = false;
    bool PrintOptimized = false;
    bool Outline = false;
    bool Background = false;
    bool HTMLTags = true;
    QString Title, Author, Subject, Keywords, Creator, Producer;
    QString UserPassword, OwnerPassword;
    int ProtectionFlags = pdf::AllPermissionsButPrintLq;
    QByteArray CertificateHash;   // SHA-1 thumbprint of the signing certificate, 20 bytes
    bool Certified = false;
    // SHA-256 unless a reader that knows only SHA-1 must check the signature.
    pdf::SignatureHash SignatureHash = pdf::SignatureHash::Sha256;

    // The target: a file name, or a stream (which wins).
    QString FileName;
    QIODevice* Stream = nullptr;
    // The report's outline, written with Outline on.
    std::vector<PdfOutlineItem> PreviewOutline;
    // Page range text such as "1,3,5-12"; empty: all pages.
    QString PageNumbers;
    // Long reports keep their page contents in a temporary file in TempDir.
    bool UseFileCache = true;
    QString TempDir;
    PdfServices Services;

    QString GetDescription() const;
    // False without a file name and a stream.
    bool Start(int totalPages);
    void StartPage(const report::LaidOutPage& page, int index);
    void ExportObject(const report::Primitive& object);
    // Writes the file; throws pdf::PdfError with the user's message. The file object goes
    // in every case.
    void Finish();

    // The whole model through Start, StartPage, ExportObject and Finish.
    void exportModel(const report::PageModel& model);

    // The 1-based page numbers of a range text; blanks ignored, an open range runs to total.
    static std::vector<int> pageList(const QString& text, int total);
    const TfrxPDFFile* file() const { return file_.get(); }

private:
    void save(QIODevice& device);
    std::unique_ptr<TfrxPDFFile> file_;
    TfrxPDFPage* page_ = nullptr;
    std::vector<int> pages_;
};

}  // namespace outputs
