#pragma once
// The standard security handler, revision 3 with a 128-bit RC4 key: O, U, the document key
// and the key of each object.

#include <QByteArray>

#include <functional>

namespace pdf {

// Permission bits; their order is the order of the export's options.
enum PermissionFlag {
    ePrintHq = 1 << 0,
    eModify = 1 << 1,
    eCopy = 1 << 2,
    eAnnotate = 1 << 3,
    eFillIn = 1 << 4,
    eExtractAccess = 1 << 5,
    eAssemble = 1 << 6,
    ePrintLq = 1 << 7,
};
constexpr int AllPermissionsButPrintLq = ePrintHq | eModify | eCopy | eAnnotate | eFillIn | eExtractAccess | eAssemble;

class StandardSecurity {
public:
    // The permission value P of a set of flags (-3904 and the bits the flags grant).
    static qint32 permissionValue(int flags);

    // The password bytes the handler hashes: ansi is the password in the ANSI code page and
    // toUnicode that code page's character of a byte. Bytes whose character is outside
    // PDFDocEncoding's shared range get their PDFDocEncoding code (Š 138 -> 151, Ž 142 -> 153,
    // š 154 -> 157, 141 and 157 -> blank).
    static QByteArray passwordToBytes(const QByteArray& ansi, const std::function<char16_t(uchar)>& toUnicode);

    // Computes O, the key and U. fileId: the 16 identifier bytes.
    void prepare(QByteArray ownerPassword, const QByteArray& userPassword, qint32 permissions, const QByteArray& fileId);

    const QByteArray& ownerValue() const { return o_; }
    const QByteArray& userValue() const { return u_; }
    const QByteArray& documentKey() const { return key_; }
    qint32 permissions() const { return p_; }

    QByteArray objectKey(int objectNumber) const;
    QByteArray crypt(const QByteArray& data, int objectNumber) const;

private:
    QByteArray o_, u_, key_;
    qint32 p_ = -4;
};

}  // namespace pdf
