#include "ucteka/outputs/userfunctions.h"

#include "common/rounding.h"
#include "platform/report/reporterror.h"
#include "ucteka/core/numbertext.h"
#include "ucteka/core/textroutines.h"
#include "ucteka/outputs/liehsbl.h"

namespace outputs {

namespace {

const QString kCategory = QStringLiteral("ZELK funkcie");

QVariant arg(const QVariantList& a, qsizetype i, const char* function, const QVariant& def = {})
{
    if (i < a.size())
        return a[i];
    if (def.isValid())
        return def;
    throw report::ReportError(QStringLiteral("Funkcia %1 potrebuje %2 parametre").arg(QLatin1String(function)).arg(i + 1));
}

QString called(const std::function<QString()>& f) { return f ? f() : QString(); }

}  // namespace

void InitFRfunction(report::FunctionRegistry& r, const UserFunctionContext& ctx)
{
    auto add = [&r](const char* declaration, const char* description, report::ScriptFunction fn) {
        r.add(QString::fromUtf8(declaration), QString::fromUtf8(description), kCategory, std::move(fn));
    };

    add("function Zaokruhlit(Suma: extended; DesM: byte; Smer: integer): extended;",
        "Vráti hodnotu zaokrúhlenú na daný počet des. miest; Smer: 0=prirodzene, 1=nadol, 2=nahor",
        [](const QVariantList& a) {
            const double suma = arg(a, 0, "Zaokruhlit").toDouble();
            const auto desM = quint8(arg(a, 1, "Zaokruhlit").toInt());
            const auto smer = quint8(arg(a, 2, "Zaokruhlit").toInt());
            return QVariant(common::RoundAmount(desM, smer, suma));
        });
    add("function Slovom(Number: Longint): string;", "Vráti hodnotu celej časti čísla vyjadrenú slovom",
        [](const QVariantList& a) { return QVariant(core::NumberInWords(qint32(arg(a, 0, "Slovom").toLongLong()))); });
    add("function MenoDbf(): string", "Vráti názov dočasnej tabulky pre Dataset",
        [f = ctx.MenoDbf](const QVariantList&) { return QVariant(called(f)); });
    add("function CestaObr():string", "Vráti cestu k obrázkom danej firmy",
        [f = ctx.dataFolder](const QVariantList&) { return QVariant(called(f) + QStringLiteral("OBRAZKY/")); });
    add("function CestaData():string", "Vráti cestu k dátam danej firmy",
        [f = ctx.dataFolder](const QVariantList&) { return QVariant(called(f)); });
    add("function CeToAscii(str: string): string", "Vráti reťazec bez diakritiky",
        [](const QVariantList& a) { return QVariant(core::ToPlainAscii(arg(a, 0, "CeToAscii").toString())); });
    if (ctx.stockModuleOn && ctx.ALKHLAS)
        add("function Lieh_GetSBL(SBL: currency; TypHlasenia: integer; Pohyb: boolean; PocPocetMJ: currency): currency",
            "Vráti zásoby v SBL", [](const QVariantList& a) {
                const auto sbl = common::Currency::FromDouble(arg(a, 0, "Lieh_GetSBL").toDouble());
                const int typ = arg(a, 1, "Lieh_GetSBL").toInt();
                const bool pohyb = arg(a, 2, "Lieh_GetSBL").toBool();
                const auto poc = common::Currency::FromDouble(arg(a, 3, "Lieh_GetSBL").toDouble());
                return QVariant(double(Lieh_GetSBL(sbl, typ, pohyb, poc).ToExtended()));
            });
    add("function GetFloatFormatString(decimal: integer): string;",
        "vrati retazec pre format ciselnej hodnoty napr '#,##0.000;; '",
        [](const QVariantList& a) { return QVariant(core::MoneyFormatMask(arg(a, 0, "GetFloatFormatString").toInt())); });
    if (ctx.stockModuleOn)
        add("function SkFormatFloat(cena: Extended; typ: integer = 0; decimal: integer = 2): string;",
            "vrati naformatovanu hodnotu podla typu formatovania: \\n\\rZAOK_CENA = 0;\\n\\rZAOK_PREDAJ_CENA = "
            "1\\n\\rZAOK_SKLAD_CENAS = 2\\n\\rZAOK_PREDAJ_CENAS = 3\\n\\rZAOK_POCET = 4\\n\\rZAOK_CUSTOM = "
            "5\\n\\rZAOK_VAR4 = -1\\n\\rZAOK_VAR3 = 6",
            [f = ctx.FormatCeny](const QVariantList& a) {
                const auto cena = common::Currency6::FromDouble(arg(a, 0, "SkFormatFloat").toDouble());
                const int typ = arg(a, 1, "SkFormatFloat", 0).toInt();
                const int decimal = arg(a, 2, "SkFormatFloat", 2).toInt();
                if (f)
                    return QVariant(f(cena, typ, decimal));
                return QVariant(report::formatFloat(core::MoneyFormatMask(decimal), double(cena.ToExtended())));
            });
    add("function TYPpolPrenosDP(typ_pol : string):boolean",
        "Vráti TRUE ak je typ danej položky v móde penosu daňovej povinnosi.",
        [](const QVariantList& a) { return QVariant(common::IsTaxTransferItemType(arg(a, 0, "TYPpolPrenosDP").toString())); });
}

}  // namespace outputs
