#pragma once
// The reserved parts of a signature value and filling them in once the file is complete:
// the byte range over the whole file except the contents' hexadecimal digits, then the
// signature of those two ranges.

#include "signer.h"

#include <QIODevice>

namespace pdf {

struct SignaturePlaceholder {
    qint64 contentsOffset = 0;   // the "<" that opens the contents
    int contentsLength = 0;      // hexadecimal digits reserved
    qint64 byteRangeOffset = 0;  // the first of the blanks reserved for the byte range
    static constexpr int ByteRangeBlanks = 32;
};

// Digits reserved for a signature of this signer: a trial signature's digits plus 25.
int reserveSignatureDigits(Signer& signer);

// file: the complete file, open for reading and writing. Throws PdfError when the signature
// does not fit or the signer fails; the file is then left unsigned.
void finishSignature(QIODevice& file, const SignaturePlaceholder& placeholder, Signer& signer);

}  // namespace pdf
