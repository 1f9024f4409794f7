#include "objectwriter.h"

#include "pdferror.h"

namespace pdf {

static void put(QIODevice& device, const QByteArray& bytes)
{
    if (device.write(bytes) != bytes.size())
        throw PdfError(QStringLiteral("Súbor PDF sa nepodarilo zapísať: %1").arg(device.errorString()));
}

void ObjectWriter::write(const QByteArray& bytes)
{
    put(device_, bytes);
    pos_ += bytes.size();
}

void ObjectWriter::line(const QByteArray& bytes)
{
    write(bytes + "\r\n");
}

void ObjectWriter::beginObject(int number)
{
    offsets_[number] = pos_;
    line(QByteArray::number(number) + " 0 obj");
}

qint64 ObjectWriter::writeXref()
{
    const qint64 start = pos_;
    const int count = objectCount();
    line("xref");
    line("0 " + QByteArray::number(count + 1));
    QByteArray table = "0000000000 65535 f\r\n";
    int expected = 1;
    for (const auto& [number, offset] : offsets_) {
        if (number != expected++)
            throw PdfError(QStringLiteral("Chyba v číslovaní objektov PDF (objekt %1).").arg(expected - 1));
        table += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n\r\n";
    }
    write(table);
    return start;
}

void ObjectWriter::patch(qint64 offset, const QByteArray& bytes)
{
    const qint64 end = pos_;
    if (!device_.seek(offset))
        throw PdfError(QStringLiteral("Súbor PDF sa nepodarilo zapísať: %1").arg(device_.errorString()));
    put(device_, bytes);
    device_.seek(end);
}

}  // namespace pdf
