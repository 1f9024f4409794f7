#include "pdfparcoder.h"

#include "frxpdfexport.h"

#include "ucteka/data/firmconfigitems.h"
#include "ucteka/data/secretcfgitem.h"

#include "common/booleancfgitem.h"
#include "common/integercfgitem.h"
#include "common/stringcfgitem.h"

namespace outputs {

int TPdfParCoder::flagSet() const
{
    return int(SignSel) + 2 * int(Certify) + 4 * int(UPassSel) + 8 * int(OPassSel) + 16 * (PrintRItemIndex & 3)
           + 64 * (EditRItemIndex & 3) + 256 * (CopyRItemIndex & 3) + 1024 * int(Sha1Hash);
}

void TPdfParCoder::setFlagSet(int value)
{
    SignSel = value & 1;
    Certify = value & 2;
    UPassSel = value & 4;
    OPassSel = value & 8;
    PrintRItemIndex = (value >> 4) & 3;
    EditRItemIndex = (value >> 6) & 3;
    CopyRItemIndex = (value >> 8) & 3;
    Sha1Hash = value & 1024;
}

void TPdfParCoder::ReadCfg(const data::FirmConfigItems& cfg)
{
    OPassword = cfg.cfgPdfOPas->Value();
    UPassword = cfg.cfgPdfUPas->Value();
    const QString hex = cfg.cfgPdfCertHsh->Value().toLower();
    static const QString digits = QStringLiteral("0123456789abcdef");
    const bool valid = hex.size() % 2 == 0 && std::all_of(hex.begin(), hex.end(), [](QChar c) { return digits.contains(c); });
    CertHash = valid ? QByteArray::fromHex(hex.toLatin1()) : QByteArray();
    setFlagSet(cfg.cfgPdfFlgSet->Value());
    ShowDlg = cfg.cfgPdfParam->Value();
}

void TPdfParCoder::WriteCfg(data::FirmConfigItems& cfg) const
{
    cfg.cfgPdfOPas->setValue(OPassword);
    cfg.cfgPdfUPas->setValue(UPassword);
    cfg.cfgPdfCertHsh->setValue(QString::fromLatin1(CertHash.toHex().toUpper()));
    cfg.cfgPdfFlgSet->setValue(flagSet());
    cfg.cfgPdfParam->setValue(ShowDlg);
}

int TPdfParCoder::protectionFlags() const
{
    int flags = 0;
    if (PrintRItemIndex == 0) flags |= pdf::ePrintHq;
    if (PrintRItemIndex == 1) flags |= pdf::ePrintLq;
    if (EditRItemIndex == 0) flags |= pdf::eModify | pdf::eAnnotate | pdf::eFillIn | pdf::eAssemble;
    if (EditRItemIndex == 1) flags |= pdf::eAnnotate | pdf::eFillIn;
    if (CopyRItemIndex == 0) flags |= pdf::eCopy | pdf::eExtractAccess;
    if (CopyRItemIndex == 1) flags |= pdf::eExtractAccess;
    return flags;
}

void ApplyToExport(TfrxPDFExport& e, const data::FirmConfigItems& cfg)
{
    e.PrintOptimized = true;
    TPdfParCoder coder;
    coder.ReadCfg(cfg);
    // An option switched off clears what an earlier export of the same window set, so that
    // a file is never protected or signed against the current choice.
    e.UserPassword = coder.UPassSel ? coder.UPassword : QString();
    e.OwnerPassword = coder.OPassSel ? coder.OPassword : QString();
    e.ProtectionFlags = coder.OPassSel ? coder.protectionFlags() : pdf::AllPermissionsButPrintLq;
    e.CertificateHash = coder.SignSel ? coder.CertHash : QByteArray();
    e.Certified = coder.SignSel && coder.Certify;
    e.SignatureHash = coder.SignSel && coder.Sha1Hash ? pdf::SignatureHash::Sha1 : pdf::SignatureHash::Sha256;
}

bool ConfigurePdfExport(TfrxPDFExport& e, const data::FirmConfigItems& cfg, const std::function<bool()>& showDialog)
{
    if (cfg.cfgPdfParam->Value() && !showDialog())
        return false;
    ApplyToExport(e, cfg);
    return true;
}

}  // namespace outputs
