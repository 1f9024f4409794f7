#pragma once
// The rules of the output "Zoznam dokladov na užívateľa": which rows a document gives for
// a period (an entry row, a change row or both) and how a user is named on them.

#include <QDate>
#include <QString>

#include <vector>

namespace db {
class Dataset;
}

namespace shell {

class DocumentsByUser {
public:
    struct Row {
        bool uprav;   // false: entered, true: changed
        int user;
    };

    // The rows of one document for the period (both ends included).
    static std::vector<Row> rowsFor(const QDate& datZarad, int idZaradil, const QDate& datZmeny, int idZmenil,
                                    const QDate& from, const QDate& to);
    // "first surname (login)".
    static QString userName(const QString& meno, const QString& priezv, const QString& login);
    // Names indexed by user number over a users table (fields ID_UZIV, MENO, PRIEZV,
    // PRIHL_MENO); a number without a user has an empty name.
    static std::vector<QString> userNames(db::Dataset& nastUziv);
};

}  // namespace shell
