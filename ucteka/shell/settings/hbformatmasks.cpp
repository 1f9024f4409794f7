#include "hbformatmasks.h"

#include "db/table.h"

namespace shell {

const std::vector<HbFormatMasks::Format>& HbFormatMasks::formats()
{
    static const std::vector<Format> f{
        {1, "ABO", "IN_ABO", "OUT_ABO", false},
        {2, "BEST KB/M-BEST", "IN_KOMB", "OUT_KOMB", false},
        {3, "POŠTA", "IN_POSTA", nullptr, false},
        {4, "CITIBANK Internet", "IN_CITIB", nullptr, false},
        {5, "MultiCash", "IN_MCC", nullptr, false},
        {6, "SK SPORITEĽŇA Internet", "IN_SKSPOR", nullptr, false},
        {7, "ISTROBANKA - Email", "IN_ISTRO", nullptr, false},
        {8, "ABO VÚB banka", "IN_ABOVUB", nullptr, false},
        {9, "Sberbank (dfx)", "IN_VOLKSB", nullptr, false},
        {10, "Eltrans 2000", "IN_ELTRANS", nullptr, false},
        {11, "Gemini (Tatrabanka)", "IN_GEMINI", nullptr, false},
        {12, "AS400 (Tatrabanka)", "IN_AS400", nullptr, false},
        {13, "Clearing (Tatrabanka)", "IN_CLEARNG", nullptr, false},
        {14, "I-Banking XML (Tatrabanka)", "IN_TBXML", nullptr, false},
        {15, "XML (ČSOB)", "IN_CSOBXML", nullptr, false},
        {17, "CSV (OTPBank)", "IN_OTPCSV", nullptr, false},
        {18, "GE Money (txt)", "IN_GETXT", nullptr, true},
        {19, "GE Money (xml)", "IN_GEXML", nullptr, true},
    };
    return f;
}

const HbFormatMasks::Format* HbFormatMasks::find(int type)
{
    for (const Format& f : formats())
        if (f.type == type)
            return &f;
    return nullptr;
}

QStringList HbFormatMasks::captions(bool import, bool czech)
{
    QStringList list;
    for (const Format& f : formats()) {
        if (import ? (f.inField && (czech || !f.czechOnly)) : f.outField != nullptr)
            list << QString::fromUtf8(f.caption);
    }
    return list;
}

int HbFormatMasks::RetTypVypisu(const QString& caption)
{
    for (const Format& f : formats())
        if (caption == QString::fromUtf8(f.caption))
            return f.type;
    return 0;
}

namespace {
QString stored(const db::Dataset& hbcfg, const char* field)
{
    if (!field || !hbcfg.active() || hbcfg.isEmpty())
        return QString();
    const db::Field* f = hbcfg.findField(QString::fromLatin1(field));
    return f ? f->asString() : QString();
}
}  // namespace

QString HbFormatMasks::RetMaskFileIN(const db::Dataset& hbcfg, int type)
{
    const Format* f = find(type);
    return f ? stored(hbcfg, f->inField) : QString();
}

QString HbFormatMasks::RetMaskFileOUT(const db::Dataset& hbcfg, int type)
{
    const Format* f = find(type);
    return f ? stored(hbcfg, f->outField) : QString();
}

bool HbFormatMasks::write(db::Table& hbcfg, const char* field, const QString& mask)
{
    if (!field)
        return false;
    if (!hbcfg.active())
        hbcfg.open();
    if (hbcfg.isEmpty())
        hbcfg.append();
    else if (hbcfg.state() != db::DsState::Edit && hbcfg.state() != db::DsState::Insert)
        hbcfg.edit();
    hbcfg.fieldByName(QString::fromLatin1(field)).setAsString(mask);
    hbcfg.post();
    return true;
}

bool HbFormatMasks::ZapisMaskIN(db::Table& hbcfg, int type, const QString& mask)
{
    const Format* f = find(type);
    return f && write(hbcfg, f->inField, mask);
}

bool HbFormatMasks::ZapisMaskOUT(db::Table& hbcfg, int type, const QString& mask)
{
    const Format* f = find(type);
    return f && write(hbcfg, f->outField, mask);
}

}  // namespace shell
