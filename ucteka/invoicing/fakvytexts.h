#pragma once
// The supplementary texts of documents (FAKVYTEX.DBF): numbered texts printed on invoices
// and orders, and the texts of e-mails, told apart by their kind. Saving keeps a text
// within what a document can print: a number, and lines of at most 250 characters.

#include "db/table.h"

#include <QString>

namespace ui {
class IUserDialogs;
}

namespace invoicing {

class FakVyTexts {
public:
    static constexpr int KindPrint = 1;
    static constexpr int KindEmail = 2;
    static constexpr int MaxLineLength = 250;

    FakVyTexts(db::Database& database, ui::IUserDialogs& dialogs);

    db::Table FakVyTex;

    void open();
    // Only the e-mail texts, or only the print texts; a text added then is of that kind, so
    // that it stays among the texts shown.
    void filterKind(bool email);
    // Moves to the text of that number among the shown ones; false (staying put) without one.
    bool locate(int cislo);
    int currentNumber() const;

    // The text without its last lines while it has more than maxLines.
    static QString withinLines(const QString& text, int maxLines);

private:
    void beforePost(db::Dataset& ds);

    ui::IUserDialogs& dialogs_;
    int newKind_ = KindPrint;
};

}  // namespace invoicing
