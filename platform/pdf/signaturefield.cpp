#include "signaturefield.h"

#include "pdferror.h"
#include "pdfformat.h"

namespace pdf {

int reserveSignatureDigits(Signer& signer)
{
    const QByteArray test = "Test";
    const QByteArray trial = signer.signDetached({test.mid(0, 1), test.mid(2, 1)});
    return int(trial.size()) * 2 + 25;
}

static QByteArray readRange(QIODevice& file, qint64 offset, qint64 length)
{
    file.seek(offset);
    QByteArray bytes = file.read(length);
    if (bytes.size() != length)
        throw PdfError(QStringLiteral("Súbor PDF sa nepodarilo prečítať: %1").arg(file.errorString()));
    return bytes;
}

static void writeAt(QIODevice& file, qint64 offset, const QByteArray& bytes)
{
    if (!file.seek(offset) || file.write(bytes) != bytes.size())
        throw PdfError(QStringLiteral("Súbor PDF sa nepodarilo zapísať: %1").arg(file.errorString()));
}

void finishSignature(QIODevice& file, const SignaturePlaceholder& p, Signer& signer)
{
    const qint64 size = file.size();
    const qint64 secondStart = p.contentsOffset + p.contentsLength + 2;
    const QByteArray range = "[0 " + QByteArray::number(p.contentsOffset) + ' ' + QByteArray::number(secondStart) + ' '
                             + QByteArray::number(size - secondStart) + ']';
    if (range.size() > SignaturePlaceholder::ByteRangeBlanks)
        throw PdfError(QStringLiteral("Súbor PDF je pre podpis príliš veľký."));
    writeAt(file, p.byteRangeOffset, range);

    const QByteArray signature = signer.signDetached(
        {readRange(file, 0, p.contentsOffset), readRange(file, secondStart, size - secondStart)});
    const QByteArray hex = hexUpper(signature);
    if (hex.size() > p.contentsLength)
        throw PdfError(QString::fromUtf8(signing::TooLong).arg(hex.size()));
    writeAt(file, p.contentsOffset + 1, hex);
    file.seek(size);
}

}  // namespace pdf
