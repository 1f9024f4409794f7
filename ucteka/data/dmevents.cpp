// The rules of the firm settings and per-user firm rows, part of the main data module.

#include "ucteka/data/dm.h"

#include "ucteka/data/passwordcodec.h"

#include "ucteka/core/programpaths.h"

#include "db/dberror.h"
#include "db/query.h"

namespace data {

namespace {

const QString kMask = QStringLiteral("**********");

// A stored password of an older form becomes a digest of the same password.
bool upgradeStoredPassword(db::Field& f, bool plainText)
{
    const QString stored = f.asString();
    const QString digest = PasswordCodec::upgraded(stored, plainText);
    if (digest == stored)
        return false;
    f.setAsString(digest);
    return true;
}

// A password field never shows its value: a set password is shown as a mask.
void passwordText(db::Field& f, QString& text, bool plainText)
{
    text = PasswordCodec::hasPassword(f.asString(), plainText) ? kMask : QString();
}

// Rights values: "2" write, "1" read, anything else none.
QString rightsText(const QString& fieldName, const QString& value)
{
    const bool okOnly = fieldName == u"P_ZALOHA" || fieldName == u"P_OBNOVA" || fieldName == u"P_NOVAF";
    if (value == u"2")
        return okOnly ? QStringLiteral("<OK>") : QStringLiteral("<Zápis>");
    if (value == u"1")
        return okOnly ? QStringLiteral("<OK>") : QStringLiteral("<Čítanie>");
    return {};
}

}  // namespace

void TDM::wireFirNastEvents(db::Table& t)
{
    const bool isFirNast = &t == &FirNast;
    t.events.beforePost = [this](db::Dataset&) {
        if (Validacia)
            vat.TestSadzbyDPH(UctovnyDatum);
    };
    t.events.afterPost = [&t](db::Dataset&) { t.flush(); };
    t.events.afterDelete = [&t](db::Dataset&) { t.flush(); };
    t.events.afterOpen = [this, &t, isFirNast](db::Dataset&) {
        if (isFirNast) {
            db::Field& h = t[QStringLiteral("HLHESLO")];
            h.onGetText = [&t](db::Field& f, QString& text, bool) {
                passwordText(f, text, !t[QStringLiteral("KH91")].asBoolean());
            };
            h.onSetText = [&t](db::Field& f, const QString& text) {
                f.setAsString(PasswordCodec::storePassword(text));
                t[QStringLiteral("KH91")].setAsBoolean(true);
            };
        }
        if (t.isEmpty())
            return;
        bool changed = false;
        const bool saved = Validacia;
        Validacia = false;   // settling stored values is no user change to check
        try {
            if (t[QStringLiteral("HOBACESTA")].asString().trimmed().isEmpty()) {
                t.edit();
                t[QStringLiteral("HOBACESTA")].setAsString(paths_.programFolder() + QStringLiteral("homebank/"));
                changed = true;
            }
            if (isFirNast) {
                db::Field& h = t[QStringLiteral("HLHESLO")];
                if (!h.asString().isEmpty() && !PasswordCodec::isDigest(h.asString())) {
                    if (!changed)
                        t.edit();
                    upgradeStoredPassword(h, !t[QStringLiteral("KH91")].asBoolean());
                    t[QStringLiteral("KH91")].setAsBoolean(true);
                    changed = true;
                }
            }
            if (changed)
                t.post();
        } catch (...) {
            Validacia = saved;
            if (t.state() != db::DsState::Browse)
                t.cancel();
            throw;
        }
        Validacia = saved;
    };
}

void TDM::wireFirPrPrEvents()
{
    FirPrPr.events.onFilterRecord = [](db::Dataset& ds, bool& accept) {
        accept = PasswordCodec::hasPassword(ds[QStringLiteral("P_HESLO")].asString());
    };
    FirPrPr.events.beforeInsert = [this](db::Dataset&) {
        // The first gap in the run of identifiers 1, 2, 3 ... (1 counts as taken).
        db::Query q(&Database, QStringLiteral("SELECT IDENTIF FROM Firprpr ORDER BY IDENTIF"));
        q.open();
        int last = 1;
        int expected = 1;
        for (q.first(); !q.eof(); q.next()) {
            if (q[QStringLiteral("IDENTIF")].asInteger() != expected)
                break;
            last = expected++;
        }
        q.close();
        Aktual_Identif = last + 1;
        New_Id_Uziv = Aktual_Identif;
    };
    FirPrPr.events.onNewRecord = [this](db::Dataset& ds) { ds[QStringLiteral("ID_UZIV")].setAsInteger(New_Id_Uziv); };
    FirPrPr.events.beforePost = [this](db::Dataset& ds) {
        if (!Validacia)
            return;
        if (ds.filtered() && !PasswordCodec::hasPassword(ds[QStringLiteral("P_HESLO")].asString())) {
            ds.cancel();
            throw db::Abort{};
        }
        if (ds[QStringLiteral("IDENTIF")].isNull())
            ds[QStringLiteral("IDENTIF")].setAsInteger(Aktual_Identif);
    };
    auto afterChange = [this](db::Dataset& ds, bool takeEnter) {
        if (takeEnter && !ds.isEmpty())
            EnterIsTab = ds[QStringLiteral("ENTERISTAB")].asBoolean();
        FirPrPr.flush();
    };
    FirPrPr.events.afterPost = [afterChange](db::Dataset& ds) { afterChange(ds, true); };
    FirPrPr.events.afterDelete = [afterChange](db::Dataset& ds) { afterChange(ds, false); };
    FirPrPr.events.afterOpen = [this, afterChange](db::Dataset& ds) {
        db::Field& h = ds[QStringLiteral("P_HESLO")];
        h.onGetText = [](db::Field& f, QString& text, bool) { passwordText(f, text, false); };
        h.onSetText = [](db::Field& f, const QString& text) { f.setAsString(PasswordCodec::storePassword(text)); };
        for (const char* name : {"P_PENDEN", "P_FAKTURY", "P_POMKN", "P_ADRESY", "P_SKLAD", "P_OBNOVA", "P_ZALOHA",
                                 "P_NOVAF"}) {
            db::Field& r = ds[QString::fromLatin1(name)];
            r.onGetText = [](db::Field& f, QString& text, bool) {
                text = rightsText(f.fieldName(), PasswordCodec::DeKodHeslo(f.asString()));
            };
            r.onSetText = [](db::Field& f, const QString& text) { f.setAsString(PasswordCodec::KodHeslo(text)); };
        }
        if (!AktHeslo.isEmpty())
            ds.locate(QStringLiteral("ID_UZIV"), db::Value(qint64(Aktual_Id_Uziv)));
        afterChange(ds, true);
    };
}

void TDM::openFirmAreas()
{
    banks.open();
    addresses.open();
    priceGroups.open();
    paymentCards.open();
    jobs.open();
    firICDPH.open();
}

void TDM::closeFirmAreas()
{
    firICDPH.close();
    jobs.close();
    paymentCards.close();
    priceGroups.close();
    addresses.close();
    banks.close();
}

}  // namespace data
