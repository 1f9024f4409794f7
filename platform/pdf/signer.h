#pragma once
// Makes the detached signature of a signed PDF: PKCS #7 (DER) over the given pieces taken as
// one message. Failures throw PdfError with the text of the failing step.

#include <QByteArray>

#include <vector>

namespace pdf {

class Signer {
public:
    virtual ~Signer() = default;
    virtual QByteArray signDetached(const std::vector<QByteArray>& pieces) = 0;
};

// The texts of the signing steps, in their order.
namespace signing {
inline const char* const LibraryFailed = "Nelze nahrát dynamickou knihovnu crypt32.dll.";
inline const char* const StoreFailed = "Nepodařilo se otevřít osobní úložiště certifikátů.";
inline const char* const CertificateNotFound = "Nebyl nalezen certifikát pro podpis.";
inline const char* const SizeFailed = "Selhalo volání funkce pro zjištění velikosti podpisu.";
inline const char* const SignFailed = "Selhala funkce pro vytvoření podpisu.";
inline const char* const TooLong = "Byla překročena očekávaná velikost pole podpisu (%1).";
}  // namespace signing

}  // namespace pdf
