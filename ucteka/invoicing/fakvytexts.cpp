#include "fakvytexts.h"

#include "db/dberror.h"
#include "ui/iuserdialogs.h"

namespace invoicing {

FakVyTexts::FakVyTexts(db::Database& database, ui::IUserDialogs& dialogs)
    : FakVyTex(&database, QStringLiteral("FAKVYTEX.DBF")), dialogs_(dialogs)
{
    FakVyTex.setIndexName(QStringLiteral("CISLO"));
    FakVyTex.events.beforePost = [this](db::Dataset& ds) { beforePost(ds); };
    FakVyTex.events.onNewRecord = [this](db::Dataset& ds) { ds[QStringLiteral("DRUH")].setAsInteger(newKind_); };
}

void FakVyTexts::open()
{
    if (!FakVyTex.active())
        FakVyTex.open();
}

void FakVyTexts::filterKind(bool email)
{
    newKind_ = email ? KindEmail : KindPrint;
    FakVyTex.setFilter(email ? QStringLiteral(" DRUH = 2 ") : QStringLiteral(" DRUH <> 2 "));
    FakVyTex.setFiltered(true);
    FakVyTex.first();
}

bool FakVyTexts::locate(int cislo)
{
    return FakVyTex.locate(QStringLiteral("CISLO"), cislo);
}

int FakVyTexts::currentNumber() const
{
    return FakVyTex.isEmpty() ? 0 : int(FakVyTex[QStringLiteral("CISLO")].asInteger());
}

QString FakVyTexts::withinLines(const QString& text, int maxLines)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() <= maxLines)
        return text;
    while (lines.size() > maxLines)
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

void FakVyTexts::beforePost(db::Dataset& ds)
{
    if (ds[QStringLiteral("CISLO")].isNull() || ds[QStringLiteral("CISLO")].asInteger() == 0) {
        dialogs_.MsgError(QStringLiteral("Zadajte číslo doplňujúceho textu !"));
        throw db::Abort{};
    }
    const QString text = ds[QStringLiteral("MEMO")].asString();
    QStringList lines = text.split(QStringLiteral("\r\n"));
    bool cut = false;
    for (QString& line : lines)
        if (line.size() > MaxLineLength) {
            line.truncate(MaxLineLength);
            cut = true;
        }
    if (cut) {
        ds[QStringLiteral("MEMO")].setAsString(lines.join(QStringLiteral("\r\n")));
        dialogs_.MsgInfo(QStringLiteral("Povolená dĺžka riadku doplnkového textu je max. 250 znakov."));
    }
}

}  // namespace invoicing
