#pragma once
// The file masks of the bank-statement and payment-order formats as the firm keeps them in
// HBcfg: one import mask field per statement format, export masks for ABO and BEST KB only.
// The formats and their captions are those of the bank-statement area's format table (its
// first 20 formats); GE Money is importable in the Czech variant only.

#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Dataset;
class Table;
}

namespace shell {

class HbFormatMasks {
public:
    struct Format {
        int type;               // TVypisType
        const char* caption;
        const char* inField;    // HBcfg field of the import mask, null for none
        const char* outField;   // HBcfg field of the export mask, null for none
        bool czechOnly;
    };
    static const std::vector<Format>& formats();

    // Captions of the formats offered for import, or for export, in the format order.
    static QStringList captions(bool import, bool czech);
    // TDMF.RetTypVypisu: the format of a caption, 0 for anything else.
    static int RetTypVypisu(const QString& caption);
    // The stored masks of a format; empty when it has none or the table is closed.
    static QString RetMaskFileIN(const db::Dataset& hbcfg, int type);
    static QString RetMaskFileOUT(const db::Dataset& hbcfg, int type);
    // Writes the mask of a format and posts HBcfg, opening it first when closed; false
    // when the format has no such mask.
    static bool ZapisMaskIN(db::Table& hbcfg, int type, const QString& mask);
    static bool ZapisMaskOUT(db::Table& hbcfg, int type, const QString& mask);

private:
    static const Format* find(int type);
    static bool write(db::Table& hbcfg, const char* field, const QString& mask);
};

}  // namespace shell
