#include "appexceptiontext.h"

namespace shell {

namespace {

const QString kLocked = QStringLiteral("Dáta sú uzamknuté iným užívateľom.");
const QString kNotValidDate = QStringLiteral("is not a valid date");

}  // namespace

QString TranslateExceptionMessage(const ExceptionFacts& f)
{
    const QString& m = f.message;
    QString out = m;
    if (m.startsWith(u"Record locked by another us"))
        out = kLocked + QStringLiteral(" 1");
    else if (m.startsWith(u"File is locked"))
        out = kLocked + QStringLiteral(" 2");
    else if (m.startsWith(u"Record/Key delet"))
        out = QStringLiteral("Záznam/kľúč je zmazaný");
    else if (m.startsWith(u"Key violation"))
        out = QStringLiteral("Duplicitný záznam.");
    else if (m.indexOf(kNotValidDate, 1) > 0 && m.endsWith(kNotValidDate))
        out = m.left(m.size() - kNotValidDate.size()) + QStringLiteral("nie je platný dátum");
    else if (f.engineError && f.lastEngineCode == 10259)
        out = QStringLiteral("Nedá sa uložiť pretože iný uživateľ zmenil stav záznamu.");
    if (f.mailError)
        out = QStringLiteral("Nastal problém pri odosielaní mailu\r\n") + out;
    return out;
}

}  // namespace shell
