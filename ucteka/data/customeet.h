#pragma once
// The EET object: what the main data module hands a sale to for the Czech electronic sales
// records. The module that signs and sends sales implements it; the main data module only
// fills the sale's values, asks whether the sale is already recorded and sends it.

#include "common/currency.h"
#include "ucteka/core/msgreport.h"

#include <QDateTime>
#include <QString>

namespace data {

class TCustomEET {
public:
    // Results of PodejEET the caller tells apart; any other result shows nothing.
    static constexpr int ResultWarning = 1;
    static constexpr int ResultError = 254;
    static constexpr int ResultInformation = 255;
    // Results of CheckBeforeStartAgenda.
    static constexpr int CheckInOrder = 0;
    static constexpr int CheckWarnings = 1;

    virtual ~TCustomEET() = default;

    // Empties the sale.
    virtual void ClearTrzba();
    // The profile is a VAT payer (the VAT parts of a sale are sent).
    virtual bool PlatceDPH() const = 0;
    // The sale already has a last record in the EET data.
    virtual bool ExistVEET(const QString& Paragon, qint64 ID, qint64 ID_uhrady) = 0;
    // Signs and sends the current sale; the report holds the texts.
    virtual int PodejEET() = 0;
    // Checks the EET settings before work starts; the report holds the texts.
    virtual int CheckBeforeStartAgenda(int mode) = 0;

    TMsgReport& report() { return report_; }

    // The sale's values.
    qint64 ID_FV = 0;   // source document ids: issued invoice or receivable, cash book, stock
    qint64 ID_PP = 0;
    qint64 ID_SV = 0;
    QString POVDOKLAD;  // source document number
    qint64 ID_UHR = 0;  // payment id
    QString IdPokl;
    QString PoradCis;
    QDateTime DatTrzby;
    common::Currency CelkTrzba;
    common::Currency ZaklNepodlDph;
    common::Currency ZaklDan1, Dan1, ZaklDan2, Dan2, ZaklDan3, Dan3;
    common::Currency CestSluz;
    common::Currency PouzitZboz1, PouzitZboz2, PouzitZboz3;
    common::Currency UrcenoCerpZuct, CerpZuct;

private:
    TMsgReport report_;
};

}  // namespace data
