#include "startupoptions.h"

namespace shell {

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
        else if (a.startsWith(u"DATE:")) {
            const QString text = raw.trimmed().mid(5).trimmed();
            QDate d = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
            if (!d.isValid())
                d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
            if (!d.isValid()) {
                d = QDate::fromString(text, QStringLiteral("d.M.yy"));   // Qt reads yy as 19yy
                if (d.isValid())
                    d = d.addYears(100);
            }
            o.date = d;
        } else if (a.startsWith(u"FIR:")) {
            bool ok = false;
            const int n = a.mid(4).trimmed().toInt(&ok);
            if (ok)
                o.firm = n;
        }
    }
    return o;
}

}  // namespace shell
