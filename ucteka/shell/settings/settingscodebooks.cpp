#include "settingscodebooks.h"

#include "ucteka/shell/formregistry.h"

namespace shell {

namespace {

struct Entry {
    int code;
    const char* className;
    const char* argument;   // the one argument set true, or null
};

const Entry kEntries[] = {
    {SettingsCodebooks::FormyUhrad, "TFormaUhrFrm", "edit"},
    {SettingsCodebooks::KonstSymboly, "TCKSymbolForm", "edit"},
    {SettingsCodebooks::Kurzy, "TCKurzyForm", "edit"},
    {SettingsCodebooks::PlatobneKarty, "TCPlKarForm", "edit"},
    {SettingsCodebooks::PolozkyFaktur, "TCPolFakForm", nullptr},
    {SettingsCodebooks::SposobyDopravy, "TCDopravafrm", "edit"},
    {SettingsCodebooks::StalePlatby, "TCStalePlForm", "edit"},
    {SettingsCodebooks::Strediska, "TCStredisForm", "edit"},
    {SettingsCodebooks::TypyStredisk, "TCStrTypForm", "edit"},
    {SettingsCodebooks::TypyPlnenia, "TCTypyPlnForm", "edit"},
    {SettingsCodebooks::TypyPoloziek, "TCTypyPolForm", "edit"},
    {SettingsCodebooks::TypyPZ, "TCTypyPZForm", "edit"},
    {SettingsCodebooks::Nominaly, "TCPlatidlaForm", "edit"},
    {SettingsCodebooks::Meny, "TCMenyForm", "edit"},
    {SettingsCodebooks::PredkontacieUcDe, "TCPolUcDeForm", nullptr},
    {SettingsCodebooks::UctovaOsnova, "TCOsnovaForm", "modeButton"},
    {SettingsCodebooks::UctovnePredkontacie, "TPredkontForm", nullptr},
    {SettingsCodebooks::RozpoctovaKlasifikacia, "TCUdKlasifForm", "edit"},
    {SettingsCodebooks::ParovaciSymbol, "TCParSymbForm", "edit"},
    {SettingsCodebooks::FormularVzajVztahov, "TFVVForm", nullptr},
    {SettingsCodebooks::FinancneVykazy, "TFFinNast", nullptr},
    {SettingsCodebooks::SadzbyDphEU, "TCDphEUForm", "edit"},
    {SettingsCodebooks::KodyCS, "TCKodyCSForm", "edit"},
    {SettingsCodebooks::PredkontacieUcDeBV, "TCUcDeBVForm", "bankStatementButton"},
};

}  // namespace

bool SettingsCodebooks::lookup(int code, QString& className, QVariantMap& args)
{
    for (const Entry& e : kEntries) {
        if (e.code != code)
            continue;
        className = QString::fromLatin1(e.className);
        args.clear();
        // Codebooks open as codebooks from the settings, never as choosers.
        args.insert(QStringLiteral("choose"), false);
        if (e.argument)
            args.insert(QString::fromLatin1(e.argument), true);
        if (code == Kurzy)
            args.insert(QStringLiteral("ZobrazEuroInfo"), false);
        return true;
    }
    return false;
}

void SettingsCodebooks::open(int code, ui::IUserDialogs& dialogs)
{
    QString className;
    QVariantMap args;
    if (lookup(code, className, args))
        openClass(className, args, dialogs);
}

void SettingsCodebooks::openClass(const QString& className, QVariantMap args, ui::IUserDialogs& dialogs)
{
    FormRegistry::instance().showModal(className, dialogs, args);
}

}  // namespace shell
