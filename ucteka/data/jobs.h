#pragma once
// The firm's jobs (Zakazka.DBF): numbering from the series of agenda ZK, the checks before a
// job is saved, the rights and locks around saving and deleting, what keeps a job from being
// deleted and the end date stamped when a job is finished. The main data module owns one.
//
// Saving holds the write lock of ZakLoc.DB from the start of the post to its end, so two
// programs cannot save the same number at once; deleting holds the firm's write lock.

#include "ucteka/core/typagendy.h"

#include "db/database.h"
#include "db/locktable.h"
#include "db/table.h"
#include "ui/iuserdialogs.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace data {

class Jobs {
public:
    // What the rest of the program knows. Unset hooks read as "allowed", "no rows" or empty.
    struct Context {
        std::function<QDate()> workingDate;
        // The right of the operation (ZK_INS, ZK_EDIT, ZK_DEL) in the scheme in force;
        // the hook shows its own refusal.
        std::function<bool(TTypAgendy agenda, const QString& code)> hasRight;
        // The number series (VratIncAktivnejCislRady, DecCislRady).
        std::function<QString(const QString& agenda, int width, const QString& specif)> nextNumber;
        std::function<bool(const QString& agenda, const QString& number, const QString& specif)> giveBackNumber;
        // The invoicing module's test that a number is already taken (JeDuplicitneCisloDokladu).
        std::function<bool(const QString& table, const QString& field, const QString& value)> numberTaken;
        // The firm's write lock, one try; true without a lock while firm locking is off.
        std::function<bool()> lockFirm;
        std::function<void()> unlockFirm;
        // The cost-centre codebook; codes compare without regard to case.
        std::function<bool()> costCentresHaveRows;
        std::function<bool(const QString& code)> costCentreExists;
        // The address book, looked up by ICO: the name, or nothing when no address has it.
        std::function<bool()> addressesHaveRows;
        std::function<std::optional<QString>(const QString& ico)> addressName;
        // Opens the picker of the field's control (the F4 key of the edit).
        std::function<void(db::Field& field)> openPicker;
    };

    static constexpr int JobLockCode = 210001;
    static constexpr const char* Agenda = "ZK";

    Jobs(db::Database& database, ui::IUserDialogs& dialogs, bool& validacia, Context context = {});
    ~Jobs();
    Jobs(const Jobs&) = delete;
    Jobs& operator=(const Jobs&) = delete;

    void open();
    void close();

    db::Table Zakazky;    // Zakazka.DBF, index CISLO, calculated Firma
    db::LockTable ZakLoc;

    // The document tables whose job field keeps a job from being deleted, searched in this
    // order; tables missing from the firm's folder (the other accounting mode) are skipped.
    QStringList ZakazkaUsedIn;

    // The texts of STAV in the order of its values.
    static QStringList stateNames();

private:
    void ZakazkyNewRecord(db::Dataset& ds);
    void ZakazkyBeforeInsert(db::Dataset& ds);
    void ZakazkyBeforeEdit(db::Dataset& ds);
    void ZakazkyBeforePost(db::Dataset& ds);
    void ZakazkyAfterPost(db::Dataset& ds);
    void ZakazkyBeforeCancel(db::Dataset& ds);
    void ZakazkyBeforeDelete(db::Dataset& ds);
    void ZakazkyAfterDelete(db::Dataset& ds);
    void ZakazkyCalcFields(db::Dataset& ds);
    void ZakazkySTAVChange(db::Field& f);
    void ZakazkySTAVGetText(db::Field& f, QString& text, bool display);
    void ZakazkySTAVSetText(db::Field& f, const QString& text);

    void requireRight(const char* code);
    bool numberExistsElsewhere(const QString& number);
    QString usedInDocument(const QString& number);
    [[noreturn]] void refusePost(db::Field* focus, const QString& text, ui::MsgDlgType type, bool picker);
    void releaseJobLock();
    void releaseFirmLock();
    QDate working() const;

    db::Database& database_;
    ui::IUserDialogs& dialogs_;
    bool& validacia_;
    Context context_;
    bool jobLockHeld_ = false;
    bool firmLockHeld_ = false;
};

}  // namespace data
