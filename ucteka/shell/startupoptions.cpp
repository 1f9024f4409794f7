#include "startupoptions.h"

#include "ui/iuserdialogs.h"

#include <cstdio>

namespace shell {

namespace {

bool isHelp(const QString& a)
{
    return a == u"--HELP" || a == u"-H" || a == u"/?" || a == u"-?";
}

// "d.m.yyyy", "yyyy-mm-dd" or "d.m.yy" (this century).
QDate parseDate(const QString& text)
{
    QDate d = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) {
        d = QDate::fromString(text, QStringLiteral("d.M.yy"));   // Qt reads yy as 19yy
        if (d.isValid())
            d = d.addYears(100);
    }
    return d;
}

}  // namespace

StartupOptions StartupOptions::parse(const QStringList& arguments)
{
    StartupOptions o;
    for (const QString& raw : arguments) {
        const QString a = raw.trimmed().toUpper();
        if (a == u"SK")
            o.country = common::CountryVariant::Slovak;
        else if (a == u"CZ")
            o.country = common::CountryVariant::Czech;
        else if (a == u"LA")
            o.developerMode = true;
        else if (a == u"LAH") {
            o.developerMode = true;
            o.toolBarHidden = true;
        } else if (a == u"TEST")
            o.testMode = true;
        else if (a == u"AD")
            o.ad = true;
        else if (a == u"/EKASALOG")
            o.eKasaLog = true;
        else if (isHelp(a))
            o.help = true;
        else if (a.startsWith(u"DATE:")) {
            o.date = parseDate(raw.trimmed().mid(5).trimmed());
            if (!o.date.isValid())
                o.problems << QStringLiteral("Dátum v parametri „%1“ nie je platný, účtovný dátum je dnešný.").arg(raw);
        } else if (a.startsWith(u"FIR:")) {
            bool ok = false;
            const int n = a.mid(4).trimmed().toInt(&ok);
            if (ok && n >= 0)
                o.firm = n;
            else
                o.problems << QStringLiteral("Číslo firmy v parametri „%1“ nie je platné.").arg(raw);
        } else if (!a.isEmpty()) {
            o.problems << QStringLiteral("Neznámy parameter „%1“ bol vynechaný.").arg(raw);
        }
    }
    return o;
}

bool StartupOptions::asksForHelp(const QStringList& arguments)
{
    for (const QString& a : arguments)
        if (isHelp(a.trimmed().toUpper()))
            return true;
    return false;
}

QString StartupOptions::helpText()
{
    return QStringLiteral(
        "Použitie: Ucteka [parameter ...]\n"
        "Parametre môžu stáť v ľubovoľnom poradí, na veľkosti písmen nezáleží.\n"
        "  SK               slovenská verzia (predvolená)\n"
        "  CZ               česká verzia\n"
        "  DATE:d.m.rrrr    účtovný dátum namiesto dnešného\n"
        "  FIR:n            otvorí firmu číslo n bez zoznamu firiem (FIR:0 ukáže zoznam)\n"
        "  LA               režim ladenia s panelom nástrojov\n"
        "  LAH              režim ladenia bez panela nástrojov\n"
        "  TEST             testovací režim\n"
        "  AD               operácie s firmami a adresami bez zamykania firmy\n"
        "  /EKASALOG        záznam komunikácie s eKasou\n"
        "  --create-demo P  vytvorí v priečinku P ukážkový priečinok programu a skončí\n"
        "  --help           tento zoznam\n");
}

void StartupOptions::reportProblems(const QStringList& problems, ui::IUserDialogs& dialogs)
{
    if (problems.isEmpty())
        return;
    for (const QString& p : problems)
        std::fprintf(stderr, "Ucteka: %s\n", p.toLocal8Bit().constData());
    std::fflush(stderr);
    dialogs.MsgWarning(QStringLiteral("Chybné parametre programu:\n") + problems.join(u'\n')
                       + QStringLiteral("\n\nZoznam parametrov vypíše „Ucteka --help“."));
}

}  // namespace shell
