#include "pdf/objectwriter.h"
#include "pdf/pdferror.h"
#include "pdf/pdfformat.h"
#include "pdf/rc4.h"
#include "pdf/standardsecurity.h"

#include <gtest/gtest.h>

#include <QBuffer>

using namespace pdf;

TEST(Rc4, MatchesTheKnownVectors)
{
    // The classic test vectors of the cipher.
    EXPECT_EQ(Rc4::crypt("Key", "Plaintext").toHex(), "bbf316e8d940af0ad3");
    EXPECT_EQ(Rc4::crypt("Secret", "Attack at dawn").toHex(), "45a01f645fc35b383552544b9bf5");
}

TEST(StandardSecurity, PermissionValues)
{
    struct Case {
        int flags;
        qint32 p;
    } cases[] = {
        {AllPermissionsButPrintLq, -4},
        {ePrintLq | eAnnotate | eFillIn | eExtractAccess, -3904 + 4 + 32 + 256 + 512},
        {0, -3904},
        {ePrintHq, -3904 + 4 + 2048},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StandardSecurity::permissionValue(c.flags), c.p) << c.flags;
}

TEST(StandardSecurity, PasswordBytesTakePdfDocEncodingCodes)
{
    // Windows-1250 bytes and their characters, for the codes the rule looks at.
    const auto cp1250 = [](uchar b) -> char16_t {
        switch (b) {
        case 0x8A: return u'Š';
        case 0x8E: return u'Ž';
        case 0x9A: return u'š';
        case 0x9D: return u'ť';
        case 0xE8: return u'č';
        default: return b;
        }
    };
    EXPECT_EQ(StandardSecurity::passwordToBytes("\x8A" "a\x8E\x9A\x9D\xE8", cp1250), QByteArray("\x97" "a\x99\x9D \xE8"));
}

TEST(StandardSecurity, OwnerDefaultsToUserAndKeysDependOnTheIdentifier)
{
    const QByteArray id = QByteArray::fromHex("0123456789abcdef0123456789abcdef");
    StandardSecurity a, b, c;
    a.prepare({}, "heslo", -4, id);
    b.prepare("heslo", "heslo", -4, id);
    c.prepare({}, "heslo", -4, QByteArray(16, '\0'));
    EXPECT_EQ(a.ownerValue(), b.ownerValue());
    EXPECT_EQ(a.documentKey(), b.documentKey());
    EXPECT_NE(a.documentKey(), c.documentKey());
    EXPECT_EQ(a.ownerValue().size(), 32);
    EXPECT_EQ(a.userValue().size(), 32);
    EXPECT_EQ(a.userValue().right(16), QByteArray(16, '\0'));
    EXPECT_NE(a.objectKey(1), a.objectKey(2));
}

TEST(ObjectWriter, XrefHasOneTwentyByteEntryPerObjectInNumberOrder)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    ObjectWriter out(buffer);
    out.line("%PDF-1.5");
    out.beginObject(2);
    out.line("endobj");
    out.beginObject(1);
    out.line("endobj");
    const qint64 xref = out.writeXref();
    const QByteArray table = buffer.data().mid(xref);
    EXPECT_EQ(table, QByteArray("xref\r\n0 3\r\n0000000000 65535 f\r\n0000000027 00000 n\r\n0000000010 00000 n\r\n"));

    QBuffer gap;
    gap.open(QIODevice::ReadWrite);
    ObjectWriter holes(gap);
    holes.beginObject(1);
    holes.beginObject(3);
    EXPECT_THROW(holes.writeXref(), PdfError);
}

TEST(PdfFormat, NumbersAndLiterals)
{
    EXPECT_EQ(fixed(0, 2), "0.00");
    EXPECT_EQ(fixed(-0.001, 2), "0.00");
    EXPECT_EQ(fixed(841.89, 2), "841.89");
    EXPECT_EQ(escapeLiteral("a(b)\\\r\n"), "a\\(b\\)\\\\\\r\\n");
}
