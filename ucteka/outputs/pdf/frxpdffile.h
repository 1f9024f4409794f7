#pragma once
// One PDF file of a report run: collects the pages and fonts as the report is exported and
// writes the whole file at the end, protected and signed as asked.
// Object numbers: signature objects 1-4 (signed only), catalog, information, the page tree
// root, the fonts' objects, then each page and its contents.

#include "frxpdffont.h"
#include "frxpdfpage.h"

#include "pdf/certificatestore.h"
#include "pdf/contentcache.h"
#include "pdf/fontface.h"
#include "pdf/signer.h"
#include "pdf/standardsecurity.h"

#include <QDateTime>
#include <QUuid>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace outputs {

// What a run needs from outside, replaceable by tests.
struct PdfServices {
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    std::function<QUuid()> guid = [] { return QUuid::createUuid(); };
    pdf::FontLocator fonts = pdf::locateWithFontconfig;
    // The signer of a certificate thumbprint; throws pdf::PdfError at the failing step.
    std::function<std::unique_ptr<pdf::Signer>(const QByteArray& thumbprint, pdf::SignatureHash hash)> signer;

    // Signing with the certificates of the store, which must outlive the export.
    static PdfServices signingWith(pdf::CertificateStore& store);
};

// One item of the report's outline: its text, the 0-based report page and the position on
// it in report pixels.
struct PdfOutlineItem {
    QString title;
    int page = 0;
    double top = 0;
    std::vector<PdfOutlineItem> children;
};

class TfrxPDFFile {
public:
    TfrxPDFFile(bool useFileCache, const QString& tempDir, PdfServices services = {});
    ~TfrxPDFFile();
    TfrxPDFFile(const TfrxPDFFile&) = delete;
    TfrxPDFFile& operator=(const TfrxPDFFile&) = delete;

    // Options copied from the export.
    bool FCompressed = true;
    bool FPrintOpt = false;
    bool FBackground = false;
    bool FEmbedded = false;
    QString FTitle, FAuthor, FSubject, FKeywords, FCreator, FProducer;
    int FTotalPages = 0;
    bool FOutline = false;
    std::vector<PdfOutlineItem> FPreviewOutline;   // the report's outline
    std::vector<int> FPageNumbers;                 // 1-based report pages written; empty: all
    bool FCertified = false;
    pdf::SignatureHash FSignHash = pdf::SignatureHash::Sha256;

    // Passwords as typed; stored as the handler hashes them.
    void setOwnerPassword(const QString& password);
    void setUserPassword(const QString& password);
    void setProtectionFlags(int flags);
    void setCertificateHash(const QByteArray& thumbprint);
    bool protection() const { return !FOwnerPassword.isEmpty() || !FUserPassword.isEmpty(); }
    bool signed_() const { return FSigned; }
    qint32 permissionValue() const { return FEncBits; }

    // The file identifier and, with protection, the keys.
    void Start();
    TfrxPDFPage& AddPage(const QSizeF& sizeInPixels);
    // The 0-based position of the document font of the same family, style and underline-free
    // identity, appended when new.
    int AddFont(const report::ReportFont& font);
    TfrxPDFFont& font(int position) { return *FFonts[size_t(position)]; }
    int fontCount() const { return int(FFonts.size()); }
    const QByteArray& fileId() const { return FFileID; }

    // Writes the file. A signed file needs a device that can be read back and patched.
    void SaveToStream(QIODevice& device);

    // Used by pages and fonts while saving.
    pdf::ContentCache& cache() { return *FStreamObjects; }
    QByteArray cryptBytes(const QByteArray& bytes, int objectNumber) const;
    QByteArray textString(const QString& text, int objectNumber) const;
    QByteArray byteString(const QByteArray& bytes, int objectNumber) const;
    int FStartFonts = 0;
    int FStartPages = 0;
    int FPagesRoot = 0;
    int FFontDCnt = 2;
    int FPageAnnotIndex = 0;

private:
    struct OutlineNode {
        QString title;
        int dest = 0;   // position among the written pages
        double top = 0;
        int number = 0;
        int countTree = 0;
        std::vector<OutlineNode> children;
    };
    std::vector<OutlineNode> outlineNodes(const std::vector<PdfOutlineItem>& items, int& number) const;
    int exportedPosition(int reportPage) const;
    void writeOutlineNodes(pdf::ObjectWriter& out, const std::vector<OutlineNode>& nodes, int parent);
    QByteArray dateText() const;
    void writeSignatureObjects(pdf::ObjectWriter& out, pdf::Signer& signer);

    PdfServices services_;
    std::vector<std::unique_ptr<TfrxPDFPage>> FPages;
    std::vector<std::unique_ptr<TfrxPDFFont>> FFonts;
    std::unique_ptr<pdf::ContentCache> FStreamObjects;
    QByteArray FFileID;
    QByteArray FOwnerPassword, FUserPassword;
    int FProtectionFlags = pdf::AllPermissionsButPrintLq;
    qint32 FEncBits = -4;
    pdf::StandardSecurity security_;
    bool FSigned = false;
    QByteArray FSignCertHash;
    qint64 annotPageOffset_ = 0;
    qint64 signContentsOffset_ = 0;
    int signLen_ = 0;
    qint64 signByteRangeOffset_ = 0;
};

}  // namespace outputs
