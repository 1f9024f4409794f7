#include "ucteka/core/archiveheaders.h"

#include <QtEndian>

#include <cstring>

namespace core {

namespace {

constexpr char kSignature[] = "AP1.1";

quint32 byteSum(const char* p, int n)
{
    quint32 sum = 0;
    for (int i = 0; i < n; ++i)
        sum += quint8(p[i]);
    return sum;
}

void putText(QByteArray& out, int offset, const QByteArray& text, int width)
{
    std::memcpy(out.data() + offset, text.constData(), size_t(qMin<qsizetype>(text.size(), width)));
}

QByteArray zeroTrimmed(const char* p, int width)
{
    const QByteArray t(p, width);
    const qsizetype end = t.indexOf('\0');
    return end < 0 ? t : t.left(end);
}

}  // namespace

QByteArray THlava1::bytes() const
{
    QByteArray h(Size, '\0');
    h[0] = char(Pakovane ? 1 : 0);
    std::memcpy(h.data() + 1, kSignature, 5);
    putText(h, 6, datum, 10);
    putText(h, 16, verziaDat, 15);
    h[31] = char(disk);
    h[32] = char(JeDalsiDiskH1 ? 1 : 0);
    qToLittleEndian<quint32>(byteSum(h.constData(), 36), h.data() + 36);
    return h;
}

bool THlava1::parse(const QByteArray& raw, THlava1& out, bool& checksumOk)
{
    if (raw.size() != Size || std::memcmp(raw.constData() + 1, kSignature, 5) != 0 || quint8(raw[0]) > 1)
        return false;
    out.Pakovane = raw[0] == 1;
    out.datum = zeroTrimmed(raw.constData() + 6, 10);
    out.verziaDat = zeroTrimmed(raw.constData() + 16, 15);
    out.disk = quint8(raw[31]);
    out.JeDalsiDiskH1 = raw[32] != 0;
    checksumOk = qFromLittleEndian<quint32>(raw.constData() + 36) == byteSum(raw.constData(), 36);
    return true;
}

QByteArray THlava2::bytes() const
{
    QByteArray h(Size, '\0');
    qToLittleEndian<quint32>(OrigVelkostH2, h.data() + 24);
    qToLittleEndian<quint32>(koniec, h.data() + 28);
    const QByteArray name = meno.left(archive::kMaxName);
    h[32] = char(name.size());
    putText(h, 33, name, archive::kMaxName);
    for (int i = 0; i < 256; ++i)
        qToLittleEndian<quint32>(pocetnosti[size_t(i)], h.data() + 116 + 4 * i);
    qToLittleEndian<quint32>(byteSum(h.constData(), 1140), h.data() + 1140);
    return h;
}

bool THlava2::parse(const QByteArray& raw, THlava2& out, bool& checksumOk)
{
    if (raw.size() != Size)
        return false;
    out.OrigVelkostH2 = qFromLittleEndian<quint32>(raw.constData() + 24);
    out.koniec = qFromLittleEndian<quint32>(raw.constData() + 28);
    out.meno = QByteArray(raw.constData() + 33, qMin(int(quint8(raw[32])), archive::kMaxName));
    for (int i = 0; i < 256; ++i)
        out.pocetnosti[size_t(i)] = qFromLittleEndian<quint32>(raw.constData() + 116 + 4 * i);
    checksumOk = qFromLittleEndian<quint32>(raw.constData() + 1140) == byteSum(raw.constData(), 1140);
    return true;
}

}  // namespace core
