#include "frxpdffile.h"

#include "db/codec.h"
#include "pdf/digest.h"
#include "pdf/objectwriter.h"
#include "pdf/pdferror.h"
#include "pdf/pdfformat.h"
#include "pdf/pkcs12signer.h"
#include "pdf/signaturefield.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace outputs {

namespace {

const db::Codec& ansi()
{
    return db::Codec::get(db::CodePage::Cp1250);
}

QByteArray passwordBytes(const QString& password)
{
    return pdf::StandardSecurity::passwordToBytes(ansi().encode(password), [](uchar b) { return ansi().toUnicode(b); });
}

// Room for the first page's object number in the signature widget; any page count fits.
constexpr int kPageNumberBlanks = 10;

}  // namespace

PdfServices PdfServices::signingWith(pdf::CertificateStore& store)
{
    PdfServices services;
    services.signer = [&store](const QByteArray& thumbprint, pdf::SignatureHash hash) {
        return std::make_unique<pdf::Pkcs12Signer>(store, thumbprint, hash);
    };
    return services;
}

TfrxPDFFile::TfrxPDFFile(bool useFileCache, const QString& tempDir, PdfServices services)
    : services_(std::move(services)), FStreamObjects(std::make_unique<pdf::ContentCache>(useFileCache, tempDir))
{
}

TfrxPDFFile::~TfrxPDFFile() = default;

void TfrxPDFFile::setOwnerPassword(const QString& password) { FOwnerPassword = passwordBytes(password); }
void TfrxPDFFile::setUserPassword(const QString& password) { FUserPassword = passwordBytes(password); }

void TfrxPDFFile::setProtectionFlags(int flags)
{
    FProtectionFlags = flags;
    FEncBits = pdf::StandardSecurity::permissionValue(flags);
}

void TfrxPDFFile::setCertificateHash(const QByteArray& thumbprint)
{
    FSignCertHash = thumbprint;
    FSigned = !thumbprint.isEmpty();
}

void TfrxPDFFile::Start()
{
    const QByteArray guid = services_.guid().toString(QUuid::WithBraces).toUpper().toLatin1();
    FFileID = pdf::md5(guid).toHex();
    if (protection())
        security_.prepare(FOwnerPassword, FUserPassword, FEncBits, QByteArray::fromHex(FFileID));
}

TfrxPDFPage& TfrxPDFFile::AddPage(const QSizeF& sizeInPixels)
{
    if (!FPages.empty())
        FPages.back()->FStreamSize = FStreamObjects->size() - FPages.back()->FStreamOffset;
    FPages.push_back(std::make_unique<TfrxPDFPage>(*this, sizeInPixels, int(FPages.size()) + 1, FStreamObjects->size()));
    FFontDCnt = 2;
    return *FPages.back();
}

int TfrxPDFFile::AddFont(const report::ReportFont& font)
{
    for (size_t i = 0; i < FFonts.size(); ++i) {
        const report::ReportFont& f = FFonts[i]->font();
        if (f.family == font.family && f.bold == font.bold && f.italic == font.italic && f.underline == font.underline)
            return int(i);
    }
    FFonts.push_back(std::make_unique<TfrxPDFFont>(*this, font, int(FFonts.size()) + 1, services_.fonts));
    return int(FFonts.size()) - 1;
}

QByteArray TfrxPDFFile::cryptBytes(const QByteArray& bytes, int objectNumber) const
{
    return protection() ? security_.crypt(bytes, objectNumber) : bytes;
}

QByteArray TfrxPDFFile::textString(const QString& text, int objectNumber) const
{
    const QByteArray bytes = ansi().encode(text);
    if (protection())
        return '(' + pdf::escapeLiteral(security_.crypt(bytes, objectNumber)) + ')';
    QByteArray hex = "<FEFF";
    for (uchar b : bytes)
        hex += QByteArray::number(ansi().toUnicode(b), 16).toUpper().rightJustified(4, '0');
    return hex + '>';
}

QByteArray TfrxPDFFile::byteString(const QByteArray& bytes, int objectNumber) const
{
    return '(' + (protection() ? pdf::escapeLiteral(security_.crypt(bytes, objectNumber)) : bytes) + ')';
}

QByteArray TfrxPDFFile::dateText() const
{
    return "D:" + services_.clock().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
}

int TfrxPDFFile::exportedPosition(int reportPage) const
{
    if (FPageNumbers.empty())
        return reportPage;
    int position = 0;
    for (int n = 1; n <= reportPage + 1; ++n) {
        const bool written = std::find(FPageNumbers.begin(), FPageNumbers.end(), n) != FPageNumbers.end();
        if (n == reportPage + 1)
            return written ? position : -1;
        position += written;
    }
    return -1;
}

// Items on pages that are not written go with their children; numbers run depth first.
std::vector<TfrxPDFFile::OutlineNode> TfrxPDFFile::outlineNodes(const std::vector<PdfOutlineItem>& items, int& number) const
{
    std::vector<OutlineNode> nodes;
    for (const PdfOutlineItem& item : items) {
        const int position = exportedPosition(item.page);
        if (position < 0 || position >= int(FPages.size()))
            continue;
        OutlineNode node{item.title, position, item.top, ++number, 0, {}};
        node.children = outlineNodes(item.children, number);
        for (const OutlineNode& child : node.children)
            node.countTree += child.countTree + 1;
        nodes.push_back(std::move(node));
    }
    return nodes;
}

void TfrxPDFFile::writeOutlineNodes(pdf::ObjectWriter& out, const std::vector<OutlineNode>& nodes, int parent)
{
    auto ref = [](int n) { return QByteArray::number(n) + " 0 R"; };
    for (size_t i = 0; i < nodes.size(); ++i) {
        const OutlineNode& node = nodes[i];
        out.beginObject(node.number);
        out.line("<<");
        out.line("/Title " + textString(node.title, node.number));
        out.line("/Parent " + ref(parent));
        if (i > 0)
            out.line("/Prev " + ref(nodes[i - 1].number));
        if (!node.children.empty()) {
            out.line("/First " + ref(node.number + 1));
            out.line("/Last " + ref(node.children.back().number));
            out.line("/Count " + QByteArray::number(int(node.children.size())));
        }
        if (i + 1 < nodes.size())
            out.line("/Next " + ref(node.number + node.countTree + 1));
        const double y = FPages[size_t(node.dest)]->FHeight - node.top * 0.75;
        out.line("/Dest [" + ref(FStartPages + 2 * node.dest) + " /XYZ 0 " + QByteArray::number(qint64(std::nearbyint(y)))
                 + " 0]");
        out.line(">>");
        out.line("endobj");
        writeOutlineNodes(out, node.children, node.number);
    }
}

void TfrxPDFFile::writeSignatureObjects(pdf::ObjectWriter& out, pdf::Signer& signer)
{
    out.beginObject(1);
    out.line("<<");
    out.line("/Fields [2 0 R]");
    out.line("/SigFlags 3");
    out.line(">>");
    out.line("endobj");

    out.beginObject(2);
    out.line("<<");
    out.line("/FT /Sig");
    out.line("/T " + byteString("Signature", 2));
    out.line("/V 3 0 R");
    out.line("/Type /Annot");
    out.line("/Subtype /Widget");
    out.line("/F 132");
    out.write("/P ");
    annotPageOffset_ = out.pos();
    out.line(QByteArray(kPageNumberBlanks, ' ') + "0 R");
    out.line("/Rect [0.0 0.0 0.0 0.0]");
    out.line(">>");
    out.line("endobj");

    signLen_ = pdf::reserveSignatureDigits(signer);
    out.beginObject(3);
    out.line("<<");
    out.line("/Type /Sig");
    out.line("/Filter /Adobe.PPKLite");
    out.line("/SubFilter /adbe.pkcs7.detached");
    out.write("/Contents ");
    signContentsOffset_ = out.pos();
    out.line('<' + QByteArray(signLen_, '0') + '>');
    out.line("/M " + byteString(dateText(), 3));
    out.line("/Name ()");
    out.write("/ByteRange ");
    signByteRangeOffset_ = out.pos();
    out.line(QByteArray(pdf::SignaturePlaceholder::ByteRangeBlanks, ' '));
    if (FCertified) {
        out.line("/Reference [<<");
        out.line("/Type /SigRef");
        out.line("/TransformMethod /DocMDP");
        out.line("/TransformParams <</P 1 /V /1.2 /Type /TransformParams>>");
        out.line("/DigestMethod /MD5");
        out.line(">>]");
    }
    out.line(">>");
    out.line("endobj");

    FPageAnnotIndex = 4;
    out.beginObject(4);
    out.line("[2 0 R]");
    out.line("endobj");
}

void TfrxPDFFile::SaveToStream(QIODevice& device)
{
    pdf::ObjectWriter out(device);
    std::unique_ptr<pdf::Signer> signer;
    if (FSigned) {
        if (!services_.signer)
            throw pdf::PdfError(QString::fromUtf8(pdf::signing::LibraryFailed));
        signer = services_.signer(FSignCertHash, FSignHash);
    }

    out.line(FSigned && FCertified ? "%PDF-1.6" : "%PDF-1.5");
    out.line(QByteArray("%\xE2\xE3\xCF\xD3"));
    if (FSigned)
        writeSignatureObjects(out, *signer);

    const int catalog = FSigned ? 5 : 1;
    const int info = catalog + 1;
    const int outlineRoot = catalog + 2;
    int lastNode = outlineRoot;
    const std::vector<OutlineNode> outline = FOutline ? outlineNodes(FPreviewOutline, lastNode) : std::vector<OutlineNode>{};
    const int outlineCount = outline.empty() ? 0 : lastNode - outlineRoot + 1;
    FPagesRoot = catalog + 2 + outlineCount;
    // The pages come after the fonts, whose objects are known only now.
    const int fontObjects = int(FFonts.size()) * (FEmbedded ? 3 : 2);
    FStartPages = FPagesRoot + 1 + fontObjects;
    out.beginObject(catalog);
    out.line("<<");
    out.line("/Type /Catalog");
    out.line("/Pages " + QByteArray::number(FPagesRoot) + " 0 R");
    if (FSigned)
        out.line("/AcroForm 1 0 R");
    out.line(outline.empty() ? "/PageMode /UseNone" : "/PageMode /UseOutlines");
    if (!outline.empty())
        out.line("/Outlines " + QByteArray::number(outlineRoot) + " 0 R");
    out.line(">>");
    out.line("endobj");

    out.beginObject(info);
    out.line("<<");
    const std::pair<const char*, const QString*> texts[] = {{"/Title ", &FTitle},       {"/Author ", &FAuthor},
                                                           {"/Subject ", &FSubject},   {"/Keywords ", &FKeywords},
                                                           {"/Creator ", &FCreator},   {"/Producer ", &FProducer}};
    for (const auto& [key, text] : texts)
        if (!text->isEmpty())
            out.line(key + textString(*text, info));
    out.line("/CreationDate " + byteString(dateText(), info));
    out.line(">>");
    out.line("endobj");

    if (!outline.empty()) {
        out.beginObject(outlineRoot);
        out.line("<<");
        out.line("/Count " + QByteArray::number(int(outline.size())));
        out.line("/First " + QByteArray::number(outlineRoot + 1) + " 0 R");
        out.line("/Last " + QByteArray::number(outline.back().number) + " 0 R");
        out.line(">>");
        out.line("endobj");
        writeOutlineNodes(out, outline, outlineRoot);
    }

    FStartFonts = FPagesRoot - 1;
    FFontDCnt = 2;
    for (auto& font : FFonts)
        font->SaveToStream(out);
    FStartPages = FStartFonts + FFontDCnt;

    if (FSigned)
        out.patch(annotPageOffset_, QByteArray::number(FStartPages));

    if (!FPages.empty())
        FPages.back()->FStreamSize = FStreamObjects->size() - FPages.back()->FStreamOffset;
    for (auto& page : FPages)
        page->SaveToStream(out);

    out.beginObject(FPagesRoot);
    out.line("<<");
    out.line("/Type /Pages");
    QByteArray kids = "/Kids [";
    for (size_t i = 0; i < FPages.size(); ++i)
        kids += QByteArray::number(FStartPages + 2 * int(i)) + " 0 R ";
    out.line(kids + ']');
    out.line("/Count " + QByteArray::number(int(FPages.size())));
    out.line(">>");
    out.line("endobj");

    const int objects = out.objectCount();
    const qint64 xref = out.writeXref();
    out.line("trailer");
    out.line("<<");
    out.line("/Size " + QByteArray::number(objects + 1));
    out.line("/Root " + QByteArray::number(catalog) + " 0 R");
    out.line("/Info " + QByteArray::number(info) + " 0 R");
    out.line("/ID [<" + FFileID + "><" + FFileID + ">]");
    if (protection()) {
        out.line("/Encrypt <<");
        out.line("/Filter /Standard");
        out.line("/V 2");
        out.line("/R 3");
        out.line("/Length 128");
        out.line("/P " + QByteArray::number(security_.permissions()));
        out.line("/O (" + pdf::escapeLiteral(security_.ownerValue()) + ')');
        out.line("/U (" + pdf::escapeLiteral(security_.userValue()) + ')');
        out.line(">>");
    }
    out.line(">>");
    out.line("startxref");
    out.line(QByteArray::number(xref));
    out.line("%%EOF");

    if (FSigned)
        pdf::finishSignature(device, {signContentsOffset_, signLen_, signByteRangeOffset_}, *signer);
}

}  // namespace outputs
