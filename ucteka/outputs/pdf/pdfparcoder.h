#pragma once
// The firm's PDF protection and signing options in its configuration items: the passwords
// ("PDFOPas", "PDFUPas", kept encrypted like every secret setting), the certificate's
// thumbprint ("PDFCertHsh"), the choices as one bit field ("PDFFlagSet") and whether the
// dialog comes before every PDF output ("PDFParam"). And their use on an export filter.

#include <QByteArray>
#include <QString>

#include <functional>

namespace data {
class FirmConfigItems;
}

namespace outputs {

class TfrxPDFExport;

class TPdfParCoder {
public:
    QString OPassword;    // for changing the rights (owner)
    QString UPassword;    // for opening (user)
    QByteArray CertHash;  // SHA-1 thumbprint, 20 bytes, or empty
    bool SignSel = false;
    bool Certify = false;
    bool UPassSel = false;
    bool OPassSel = false;
    int PrintRItemIndex = 0;
    int EditRItemIndex = 0;
    int CopyRItemIndex = 0;
    bool Sha1Hash = false;   // sign with SHA-1 for readers that know no other
    bool ShowDlg = false;

    // "PDFFlagSet": sign 1, certify 2, opening password 4, restrict 8, printing row x16,
    // editing row x64, copying row x256, SHA-1 1024.
    int flagSet() const;
    void setFlagSet(int value);

    void ReadCfg(const data::FirmConfigItems& cfg);
    // The passwords are stored even when their options are off.
    void WriteCfg(data::FirmConfigItems& cfg) const;

    // The permission flags of the three lists.
    int protectionFlags() const;
};

// Sets the filter from the stored options; an option that is off clears its value.
void ApplyToExport(TfrxPDFExport& e, const data::FirmConfigItems& cfg);

// With "PDFParam" on, the dialog comes first (showDialog returns whether it closed with OK);
// false, with nothing applied, when it was cancelled.
bool ConfigurePdfExport(TfrxPDFExport& e, const data::FirmConfigItems& cfg, const std::function<bool()>& showDialog);

}  // namespace outputs
