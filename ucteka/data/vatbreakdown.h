#pragma once
// The VAT breakdown of the document being edited: its amounts split by VAT type and rate,
// held in memory while an editor works, loaded from and written back to the document's VAT
// detail table, with sum rows per rate type for outputs and totals. The main data module owns
// one of these; the breakdown lives as long as it does and holds no firm tables.

#include "ucteka/data/rozpisdph_sum.h"

#include "db/memdataset.h"

#include <QString>

#include <functional>
#include <map>

namespace data {

class VatBreakdown {
public:
    // Questions of the VAT-type codebook of the invoicing data module; unset ones answer false.
    struct Context {
        std::function<bool(int)> jeTypDPHDopoc;   // the recipient adds the VAT (self-assessed)
        std::function<bool(int)> jeTypDPHUskut;   // a type of supplies made
    };

    // TypDPH of a sum row; also the value the breakdown's filter hides.
    static constexpr int SumTypDPH = 999;

    // Sum keys compare as the sorted text list always did: without regard to case.
    struct KeyLess {
        bool operator()(const QString& a, const QString& b) const
        {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        }
    };
    using SumList = std::map<QString, TRozpisDPH_SUM, KeyLess>;

    explicit VatBreakdown(Context context = {});
    ~VatBreakdown();
    VatBreakdown(const VatBreakdown&) = delete;
    VatBreakdown& operator=(const VatBreakdown&) = delete;

    // The codebook questions; may be set after construction (the invoicing module comes later).
    Context context;

    db::MemDataset clDataSetCiastky;      // the breakdown; filter "TYPDPH <> 999" while filtered
    SumList SL_aktualny_rozpis_DPH;       // the sums of the last RozpisDPH_nacitajSUM
    TRozpisDPH_SUM pomRozpisDPH_SUM;      // totals a caller works out over the breakdown

    // Loads the breakdown of DataSetM's document from its VAT detail rows DataSetD.
    void NacitajRozpisDPH(db::Dataset& DataSetM, db::Dataset& DataSetD);
    // Replaces the document's VAT detail rows by the breakdown (sum rows left out).
    void ZmazZapisRozpisDPH(db::Dataset& DataSetM, db::Dataset& DataSetD);
    // Appends one sum row per rate type; the flags are the callers' and change nothing.
    void RozpisDPH_nacitajSUM(bool ciastky_s_dph = false, bool prepocet_z_pol = false);
    void RozpisDPH_zmazSUM();
    void ZmenTypDPHvRozpiseDPH(int newTypDPH);
    // Home amounts from the foreign ones at KurzKoef home units per foreign unit; an empty
    // currency code clears the foreign amounts.
    void PrepocitajRozpisDPHzahrKurzom(const QString& mena, double KurzKoef);
    bool JeTypDPHDopoc_RozpisDPH();
    // True (typDPH 0) when the rows have more than one VAT type; else false with the one type,
    // or 1000 for an empty breakdown.
    bool JeViacTypovDPH_RozpisDPH(int& typDPH);

    // "D" 1, "T" 2, "OD" 5, anything else 0; case matters.
    static int DajTypDokladu(const QString& TDokl);

    // The sort key of a row: type padded to 3 and rate text padded to 5, with "0".
    static QString OznacenieRiadku(const QString& typDPH, const QString& sadzba);
    // The shown text of a rate-type code; an unknown code as it stands.
    static QString TextTypuSadzby(const QString& kod);

private:
    void defineBreakdown();
    QString documentKey(const db::Dataset& master) const;
    bool jeDopoc(int typ) const;
    bool jeUskut(int typ) const;
};

}  // namespace data
