#include "ucteka/data/jobs.h"

#include "db/dberror.h"
#include "db/query.h"

#include <QFile>

#include <exception>
#include <utility>

namespace data {

namespace {

QString stored(const db::Field& f)
{
    QString s = f.asString();
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

QString label(const char* s) { return QString::fromUtf8(s); }

}  // namespace

QStringList Jobs::stateNames()
{
    return {label("Nevybavené"), label("Rozprac."), label("Ukončené")};
}

Jobs::Jobs(db::Database& database, ui::IUserDialogs& dialogs, bool& validacia, Context context)
    : Zakazky(&database, QStringLiteral("Zakazka.DBF")),
      ZakLoc(QString(), QStringLiteral("ZakLoc.DB")),
      ZakazkaUsedIn{QStringLiteral("OsZav.DBF"), QStringLiteral("OsPoh.DBF"), QStringLiteral("ObjPr.DBF"),
                    QStringLiteral("ObjVy.DBF"), QStringLiteral("Fakpr.DBF"), QStringLiteral("FakVy.DBF"),
                    QStringLiteral("Skpoh.DBF"), QStringLiteral("PenDe.DBF"), QStringLiteral("UcDe.DBF"),
                    QStringLiteral("UcDePol.DBF")},
      database_(database),
      dialogs_(dialogs),
      validacia_(validacia),
      context_(std::move(context))
{
    Zakazky.name = QStringLiteral("Zakazky");
    Zakazky.setIndexName(QStringLiteral("CISLO"));
    Zakazky.addCalculatedField(QStringLiteral("Firma"), db::FieldType::String, 50);

    Zakazky.events.onNewRecord = [this](db::Dataset& ds) { ZakazkyNewRecord(ds); };
    Zakazky.events.beforeInsert = [this](db::Dataset& ds) { ZakazkyBeforeInsert(ds); };
    Zakazky.events.beforeEdit = [this](db::Dataset& ds) { ZakazkyBeforeEdit(ds); };
    Zakazky.events.beforePost = [this](db::Dataset& ds) { ZakazkyBeforePost(ds); };
    Zakazky.events.afterPost = [this](db::Dataset& ds) { ZakazkyAfterPost(ds); };
    Zakazky.events.beforeCancel = [this](db::Dataset& ds) { ZakazkyBeforeCancel(ds); };
    Zakazky.events.beforeDelete = [this](db::Dataset& ds) { ZakazkyBeforeDelete(ds); };
    Zakazky.events.afterDelete = [this](db::Dataset& ds) { ZakazkyAfterDelete(ds); };
    Zakazky.events.onCalcFields = [this](db::Dataset& ds) { ZakazkyCalcFields(ds); };
    // A write that fails after the checks must not leave the locks behind.
    Zakazky.events.onPostError = [this](db::Dataset&, const db::DbError&) {
        releaseJobLock();
        return db::ErrorAction::Fail;
    };
    Zakazky.events.onDeleteError = [this](db::Dataset&, const db::DbError&) {
        releaseFirmLock();
        return db::ErrorAction::Fail;
    };
    Zakazky.events.afterOpen = [this](db::Dataset& ds) {
        const struct {
            const char* field;
            const char* caption;
        } captions[] = {{"CISLO", "Číslo"},          {"NAZOV", "Názov"},          {"ICO", "Ičo"},
                        {"DATUMZAR", "Dátum zar."}, {"DATUMUKONC", "Dátum uk."}, {"STREDISKO", "Stred."},
                        {"STAV", "Stav"},           {"SUMA", "Suma"},            {"POZNAMKA", "Poznámka"}};
        for (const auto& c : captions)
            ds[QLatin1String(c.field)].displayLabel = label(c.caption);
        ds[QStringLiteral("SUMA")].displayFormat = QStringLiteral("###,##0.00;; ");
        db::Field& stav = ds[QStringLiteral("STAV")];
        stav.onChange = [this](db::Field& f) { ZakazkySTAVChange(f); };
        stav.onGetText = [this](db::Field& f, QString& text, bool display) { ZakazkySTAVGetText(f, text, display); };
        stav.onSetText = [this](db::Field& f, const QString& text) { ZakazkySTAVSetText(f, text); };
    };
}

Jobs::~Jobs() { close(); }

void Jobs::open()
{
    ZakLoc.close();
    ZakLoc.setFolder(database_.folder());
    ZakLoc.open();
    Zakazky.open();
}

void Jobs::close()
{
    Zakazky.close();
    releaseFirmLock();
    ZakLoc.close();
    jobLockHeld_ = false;
}

QDate Jobs::working() const { return context_.workingDate ? context_.workingDate() : QDate::currentDate(); }

void Jobs::requireRight(const char* code)
{
    if (context_.hasRight && !context_.hasRight(agZK, QLatin1String(code)))
        throw db::Abort{};
}

void Jobs::ZakazkyBeforeInsert(db::Dataset&)
{
    if (validacia_)
        requireRight("ZK_INS");
}

void Jobs::ZakazkyBeforeEdit(db::Dataset&)
{
    if (validacia_)
        requireRight("ZK_EDIT");
}

void Jobs::ZakazkyNewRecord(db::Dataset& ds)
{
    if (!validacia_)
        return;
    db::Field& cislo = ds[QStringLiteral("CISLO")];
    const QString number = context_.nextNumber
                               ? context_.nextNumber(QLatin1String(Agenda), cislo.size(), QString())
                               : QString();
    const bool taken = !number.isEmpty()
                       && (context_.numberTaken
                               ? context_.numberTaken(QStringLiteral("Zakazka"), QStringLiteral("CISLO"), number)
                               : numberExistsElsewhere(number));
    if (taken) {
        dialogs_.MessageDlgEx(label("Doklad číslo %1 už existuje!\nUpravte nastavenie číselného radu.").arg(number),
                              ui::MsgDlgType::Warning, {ui::MsgDlgBtn::OK});
        cislo.clear();
    } else {
        cislo.setAsString(number);
    }
    ds[QStringLiteral("DATUMZAR")].setAsDate(working());
    ds[QStringLiteral("STAV")].setAsInteger(0);
}

bool Jobs::numberExistsElsewhere(const QString& number)
{
    // A cursor of its own, so the agenda's position stays where it is.
    db::Table other(&database_, QStringLiteral("Zakazka.DBF"));
    other.open();
    const bool editing = Zakazky.state() == db::DsState::Edit;
    const quint32 self = editing ? Zakazky.physicalRecNo() : 0;
    for (other.first(); !other.eof(); other.next()) {
        if (editing && other.physicalRecNo() == self)
            continue;
        if (stored(other[QStringLiteral("CISLO")]) == number)
            return true;
    }
    return false;
}

void Jobs::refusePost(db::Field* focus, const QString& text, ui::MsgDlgType type, bool picker)
{
    releaseJobLock();
    dialogs_.MessageDlgEx(text, type, {ui::MsgDlgBtn::OK});
    if (focus && focus->focusControl)
        focus->focusControl();
    if (focus && picker && context_.openPicker)
        context_.openPicker(*focus);
    throw db::Abort{};
}

void Jobs::ZakazkyBeforePost(db::Dataset& ds)
{
    if (!validacia_)
        return;
    if (!jobLockHeld_) {
        if (!ZakLoc.isOpen() || !ZakLoc.tryLock(db::LockKind::Write)) {
            dialogs_.ShowDataLockedCode(JobLockCode);
            throw db::Abort{};
        }
        jobLockHeld_ = true;
    }

    db::Field& cislo = ds[QStringLiteral("CISLO")];
    const QString number = stored(cislo);
    if (number.trimmed().isEmpty())
        refusePost(&cislo, label("Nie je zadané číslo dokladu !"), ui::MsgDlgType::Error, false);
    if (numberExistsElsewhere(number))
        refusePost(&cislo, label("Zadané číslo zákazky už existuje !"), ui::MsgDlgType::Information, false);

    db::Field& ukonc = ds[QStringLiteral("DATUMUKONC")];
    const QDate zar = ds[QStringLiteral("DATUMZAR")].asDate();
    if (!ukonc.isNull() && zar.isValid() && ukonc.asDate() < zar)
        refusePost(&ukonc, label("Dátum zaradenia je neskorší ako dátum ukončenia !"), ui::MsgDlgType::Error, false);

    db::Field& stredisko = ds[QStringLiteral("STREDISKO")];
    const QString centre = stored(stredisko).trimmed();
    if (!centre.isEmpty() && context_.costCentresHaveRows && context_.costCentresHaveRows()
        && !(context_.costCentreExists && context_.costCentreExists(centre)))
        refusePost(&stredisko, label("Nedefinované stredisko! Vyberte stredisko."), ui::MsgDlgType::Error, true);

    db::Field& ico = ds[QStringLiteral("ICO")];
    const QString icoText = stored(ico).trimmed();
    if (!icoText.isEmpty() && context_.addressesHaveRows && context_.addressesHaveRows()
        && !(context_.addressName && context_.addressName(icoText)))
        refusePost(&ico, label("Zadané IČO neexistuje! Vyberte správne IČO."), ui::MsgDlgType::Error, true);
}

void Jobs::ZakazkyAfterPost(db::Dataset&) { releaseJobLock(); }

void Jobs::releaseJobLock()
{
    if (jobLockHeld_) {
        ZakLoc.tryUnlock(db::LockKind::Write);
        jobLockHeld_ = false;
    }
}

void Jobs::releaseFirmLock()
{
    if (firmLockHeld_) {
        firmLockHeld_ = false;
        if (context_.unlockFirm)
            context_.unlockFirm();
    }
}

void Jobs::ZakazkyBeforeCancel(db::Dataset& ds)
{
    // Only a new job took a number; cancelling an edit must not hand back a number in use.
    if (!validacia_ || ds.state() != db::DsState::Insert)
        return;
    const QString number = stored(ds[QStringLiteral("CISLO")]);
    if (!number.isEmpty() && context_.giveBackNumber)
        context_.giveBackNumber(QLatin1String(Agenda), number, QString());
}

QString Jobs::usedInDocument(const QString& number)
{
    for (const QString& table : std::as_const(ZakazkaUsedIn)) {
        if (!QFile::exists(database_.tablePath(table)))
            continue;
        QString name = table;
        if (name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
            name.chop(4);
        // The table name comes from the list above, the number only as a parameter.
        db::Query q(&database_, QStringLiteral("SELECT COUNT(*) N FROM %1 WHERE cislo_zak = :Cislo").arg(name));
        q.setParam(QStringLiteral("Cislo"), number);
        q.open();
        if (q.fieldByName(QStringLiteral("N")).asInteger() > 0)
            return table;
    }
    return {};
}

void Jobs::ZakazkyBeforeDelete(db::Dataset& ds)
{
    if (!validacia_)
        return;
    requireRight("ZK_DEL");
    if (context_.lockFirm) {
        if (!context_.lockFirm()) {
            dialogs_.ShowDataLocked();
            throw db::Abort{};
        }
        firmLockHeld_ = true;
    }
    try {
        if (!usedInDocument(stored(ds[QStringLiteral("CISLO")])).isEmpty()) {
            dialogs_.MessageDlgEx(label("Zákazka sa nedá zmazať, jej číslo je použité v doklade."),
                                  ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK});
            throw db::Abort{};
        }
        if (dialogs_.MessageDlgEx(label("Zmazať zákazku ?"), ui::MsgDlgType::Confirmation,
                                  {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No})
            != ui::ModalResult::Yes)
            throw db::Abort{};
    } catch (...) {
        releaseFirmLock();
        throw;
    }
}

void Jobs::ZakazkyAfterDelete(db::Dataset&)
{
    // The flush only hastens what the close does anyway; its failure loses nothing.
    try {
        Zakazky.flush();
    } catch (const std::exception&) {
    }
    releaseFirmLock();
}

void Jobs::ZakazkyCalcFields(db::Dataset& ds)
{
    db::Field& firma = ds[QStringLiteral("Firma")];
    if (!validacia_ || firma.tag == 1)
        return;
    const QString ico = stored(ds[QStringLiteral("ICO")]).trimmed();
    std::optional<QString> name;
    if (!ico.isEmpty() && context_.addressName)
        name = context_.addressName(ico);
    firma.setAsString(name.value_or(QString()));
}

void Jobs::ZakazkySTAVChange(db::Field& f)
{
    if (!validacia_ || f.asInteger() != 2)
        return;
    db::Dataset& ds = f.dataset();
    if (!ds[QStringLiteral("DATUMUKONC")].isNull())
        return;
    if (ds.state() != db::DsState::Edit && ds.state() != db::DsState::Insert)
        ds.edit();
    ds[QStringLiteral("DATUMUKONC")].setAsDate(working());
}

void Jobs::ZakazkySTAVGetText(db::Field& f, QString& text, bool)
{
    if (f.dataset().isEmpty()) {
        text.clear();
        return;
    }
    const QStringList names = stateNames();
    const qint64 v = f.asInteger();
    text = (!f.isNull() && v >= 0 && v < names.size()) ? names.at(int(v)) : (f.isNull() ? QString() : QString::number(v));
}

void Jobs::ZakazkySTAVSetText(db::Field& f, const QString& text)
{
    const int i = int(stateNames().indexOf(text));
    if (i >= 0)
        f.setAsInteger(i);
}

}  // namespace data
