#include "ucteka/core/bankidentifiers.h"

#include "ucteka/core/textutils.h"

#include "db/database.h"
#include "db/field.h"
#include "db/query.h"
#include "db/table.h"

namespace core {

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isAsciiUpper(QChar c) { return c >= u'A' && c <= u'Z'; }

bool allDigits(const QString& s)
{
    for (QChar c : s)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

QString withoutWhitespace(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (!c.isSpace())
            out += c;
    return out;
}

QString msg(const char* text) { return QString::fromUtf8(text); }

struct SymbolRule {
    int width;
    const char* tooLong;
    const char* notDigits;
};

// Trim, drop leading zeros, cut or refuse what is too long, pad, keep only digits.
template <class Error>
QString normalizeSymbol(const QString& text, bool check, const SymbolRule& rule)
{
    QString s = StripLeadingZeros(text);
    if (s.size() > rule.width) {
        if (check)
            throw Error(msg(rule.tooLong));
        s = s.right(rule.width);
    }
    s = PadLeftTo(s, rule.width, u'0');
    if (allDigits(s))
        return s;
    if (check)
        throw Error(msg(rule.notDigits));
    return PadLeftTo(StripNonDigits(s), rule.width, u'0');
}

const SymbolRule bankCodeRule{4, "Kód banky musí byť na štyri znaky.", "Kód banky musí obsahovať len numerické znaky."};
const SymbolRule variableRule{10, "Variabilný symbol môže byť do desať znakov.",
                              "Variabilný symbol môže obsahovať len numerické znaky."};
const SymbolRule specificRule{10, "Špecifický symbol môže byť do desať znakov.",
                              "Špecifický symbol môže obsahovať len numerické znaky."};
const SymbolRule constantRule{4, "Konštantný symbol môže byť do štyroch znakov.",
                              "Konštantný symbol môže obsahovať len numerické znaky."};

const char* const ibanLengthText = "Číslo účtu IBAN musí byť väčšia ako 4 znaky a do 34 znakov bez oddeľovačov.";
const char* const ibanCountryText = "Prvé dva znaky musia byť písmena ako kód zeme.";
const char* const ibanCharsText = "Číslo účtu IBAN môže obsahovať len číslice a písmena [A..Z].";

}  // namespace

QString HomeCountryCode(std::optional<common::CountryVariant> variant)
{
    if (!variant)
        return QStringLiteral("XX");
    return *variant == common::CountryVariant::Czech ? QStringLiteral("CZ") : QStringLiteral("SK");
}

QString NormalizeBankCode(const QString& code, bool check)
{
    return normalizeSymbol<ENormKB>(code, check, bankCodeRule);
}

QString NormalizeVariableSymbol(const QString& text, bool check)
{
    return normalizeSymbol<ENormVS>(text, check, variableRule);
}

QString NormalizeSpecificSymbol(const QString& text, bool check)
{
    if (text.trimmed().isEmpty())
        return {};
    return normalizeSymbol<ENormSS>(text, check, specificRule);
}

QString NormalizeConstantSymbol(const QString& text, bool check)
{
    return normalizeSymbol<ENormKS>(text, check, constantRule);
}

QString BankCodeToNumeric(const QString& code, db::Database* sharedCodebooks)
{
    const QString c = code.trimmed();
    // An empty code would match every KOD_C as a prefix; it names no bank.
    if (c.isEmpty())
        return QStringLiteral("0000");
    if (allDigits(c))
        return c.size() <= 4 ? c.rightJustified(4, u'0') : c.right(4);
    if (!sharedCodebooks)
        return QStringLiteral("0000");
    const QString key = c.left(4);
    db::Table banks(sharedCodebooks, QStringLiteral("KodyBank.DBF"));
    banks.setReadOnly(true);
    banks.open();
    for (banks.first(); !banks.eof(); banks.next()) {
        if (banks.fieldByName(QStringLiteral("KOD_C")).asString().startsWith(key, Qt::CaseInsensitive))
            return banks.fieldByName(QStringLiteral("KOD_N")).asString();
    }
    return QStringLiteral("0000");
}

bool IsMod11Valid(const QString& digits)
{
    static constexpr int weights[10] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    const QString s = digits.trimmed();
    if (s.contains(u'-') || s.size() > 10)
        return false;
    int sum = 0;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(s.size() - 1 - i);
        if (!isAsciiDigit(c))
            return false;
        sum += (c.unicode() - u'0') * weights[i];
    }
    return sum % 11 == 0;
}

bool NormalizeDomesticAccount(QString& account, bool check, bool form16)
{
    const QString s = withoutWhitespace(account);
    if (s.isEmpty()) {
        if (check)
            throw ENormExtUcetAcc(msg("Účet nie je zadný."));
        return false;
    }
    const QStringList parts = s.split(u'-');
    if (parts.size() > 3) {
        if (check)
            throw ENormExtUcetAcc(msg("Účet má chybnú syntax."));
        return false;
    }
    QString p, b;
    if (parts.size() == 1) {
        b = s.right(10);
        p = s.left(qMax(0, s.size() - 10));
    } else if (parts.size() == 2) {
        const QString& x = parts[0];
        const QString& y = parts[1];
        // "35-0" is this routine's own form of a prefix without a base; reading it as the
        // base 350 would turn a stored account into another one.
        const bool zeroBase = !y.isEmpty() && StripLeadingZeros(y).isEmpty();
        if (!zeroBase && (x.size() >= 7 || y.size() < 3 || (y.size() == 3 && IsMod11Valid(x + y))))
            b = x + y;
        else {
            p = x;
            b = y;
        }
    } else {
        p = parts[0];
        b = parts[1] + parts[2];
    }
    p = StripLeadingZeros(p);
    b = StripLeadingZeros(b);
    // Letters would pass the length step and only fail modulo 11 with a misleading text.
    if (!allDigits(p) || !allDigits(b)) {
        if (check)
            throw ENormExtUcetAcc(msg("Účet má chybnú syntax."));
        return false;
    }
    const bool prefixLong = p.size() >= 7;
    const bool baseLong = b.size() > 10;
    if (prefixLong || baseLong) {
        if (!check)
            return false;
        const QString text = msg("Chybná dĺžka. (Väčší ako %1.)");
        if (prefixLong && baseLong)
            throw ENormExtUcetAcc(text.arg(16));
        if (baseLong)
            throw ENormExtUcetBaseAcc(text.arg(10));
        throw ENormExtUcetPrefix(text.arg(6));
    }
    const bool prefixOk = IsMod11Valid(p);
    const bool baseOk = IsMod11Valid(b);
    if (!prefixOk || !baseOk) {
        if (!check)
            return false;
        const QString text = msg("Chyba modulo 11.");
        if (!prefixOk && !baseOk)
            throw ENormExtUcetAcc(text);
        if (!prefixOk)
            throw ENormExtUcetPrefix(text);
        throw ENormExtUcetBaseAcc(text);
    }
    if (form16)
        account = p.rightJustified(6, u'0') + b.rightJustified(10, u'0');
    else if (p.isEmpty())
        account = b.isEmpty() ? QStringLiteral("0") : b;
    else
        account = p + u'-' + (b.isEmpty() ? QStringLiteral("0") : b);
    return true;
}

int IbanMod97(QString& iban, bool check)
{
    const QString s = withoutWhitespace(iban.trimmed().toUpper());
    if (s.size() <= 4 || s.size() > 34) {
        if (check)
            throw EValidateIBAN(msg(ibanLengthText));
        return -1;
    }
    if (!isAsciiUpper(s.at(0)) || !isAsciiUpper(s.at(1))) {
        if (check)
            throw EValidateIBAN(msg(ibanCountryText));
        return -1;
    }
    iban = s;
    const QString moved = s.mid(4) + s.left(4);
    QString digits;
    for (QChar c : moved) {
        if (isAsciiDigit(c))
            digits += c;
        else if (isAsciiUpper(c))
            digits += QString::number(c.unicode() - u'A' + 10);
        else {
            if (check)
                throw EValidateIBAN(msg(ibanCharsText));
            return -1;
        }
    }
    // Piecewise so every intermediate number stays within nine digits.
    qint64 remainder = 0;
    int pos = 0;
    while (pos < digits.size()) {
        QString piece = remainder ? QString::number(remainder) : QString();
        const int take = 9 - int(piece.size());
        piece += digits.mid(pos, take);
        pos += take;
        remainder = piece.toLongLong() % 97;
    }
    return int(remainder);
}

bool ValidateIban(QString& iban, bool check)
{
    if (IbanMod97(iban, check) == 1)
        return true;
    if (check)
        throw EValidateIBAN(msg("Číslo účtu IBAN má chybný kontrolný súčet."));
    return false;
}

void BuildIban(const QString& country, const QString& account, const QString& bankCode, QString& iban, bool check)
{
    iban.clear();
    const QString cc = country.trimmed().toUpper();
    if (cc.size() != 2 || !isAsciiUpper(cc.at(0)) || !isAsciiUpper(cc.at(1))) {
        if (check)
            throw EValidateIBAN(msg(ibanCountryText));
        return;
    }
    QString acc = account.trimmed().toUpper();
    QString body;
    if (cc == u"SK" || cc == u"CZ") {
        if (!NormalizeDomesticAccount(acc, check, true))
            return;
        // A repaired or missing bank code would give a valid-looking IBAN of another bank.
        if (StripLeadingZeros(bankCode).isEmpty()) {
            if (check)
                throw EValidateIBAN(msg("Kód banky nie je zadaný."));
            return;
        }
        QString bank;
        try {
            bank = NormalizeBankCode(bankCode, true);
        } catch (const ENormKB& e) {
            if (check)
                throw EValidateIBAN(e.message());
            return;
        }
        body = bank + acc;
    } else {
        acc.remove(u' ');
        acc.remove(u'-');
        if (acc.isEmpty() || acc.size() > 30) {
            if (check)
                throw EValidateIBAN(msg(ibanLengthText));
            return;
        }
        for (QChar c : acc)
            if (!isAsciiDigit(c) && !isAsciiUpper(c)) {
                if (check)
                    throw EValidateIBAN(msg(ibanCharsText));
                return;
            }
        body = acc;
    }
    QString probe = cc + QStringLiteral("00") + body;
    const int r = IbanMod97(probe, false);
    if (r < 0 || r > 98)
        return;
    iban = cc + QString::number(98 - r).rightJustified(2, u'0') + body;
}

QString FormatIbanGroups(const QString& iban, bool check)
{
    QString s = iban;
    if (!ValidateIban(s, check))
        return iban;
    QStringList groups;
    for (int i = 0; i < s.size(); i += 4)
        groups << s.mid(i, 4);
    return groups.join(u' ');
}

void IbanToDomesticAccount(const QString& iban, QString& country, QString& account, bool check, QString& bankCode,
                           const QString& homeCountry)
{
    country.clear();
    account.clear();
    bankCode.clear();
    QString s = iban;
    if (!ValidateIban(s, check))
        return;
    country = s.left(2);
    // Only a home IBAN of the domestic layout (bank code and sixteen digits) can be decoded.
    if (country == homeCountry && s.size() == 24 && allDigits(s.mid(4))) {
        bankCode = s.mid(4, 4);
        account = s.mid(8, 6) + u'-' + s.mid(14, 10);
        return;
    }
    if (check)
        throw EGetACC16(msg("Tento IBAN nie je možné dekódovať na interný formát čísla účtu."));
}

QString NormalizeAccountNumber(const QString& text, int format, bool check, const QString& homeCountry)
{
    const QString s = withoutWhitespace(text.trimmed().toUpper());
    QString account = s;
    QString bank;
    const qsizetype slash = s.indexOf(u'/');
    if (slash >= 0) {
        account = s.left(slash).trimmed();
        bank = s.mid(slash + 1).trimmed();
    }

    bool isIban = false;
    if (account.size() >= 2 && isAsciiUpper(account.at(0)) && isAsciiUpper(account.at(1))
        && ValidateIban(account, check))
        isIban = true;
    else if (!NormalizeDomesticAccount(account, check, false)) {
        if (check)
            throw ENormExtUcet(msg("Neznámy typ účtu."));
        return s;
    }

    if (format == 9)
        format = isIban ? 6 : 4;

    if ((format >= 0 && format <= 5) || format == 8) {
        QString p, b;
        if (isIban) {
            QString country, domestic, ibanBank;
            IbanToDomesticAccount(account, country, domestic, check, ibanBank, homeCountry);
            // A foreign IBAN has no domestic form; every foreign account must not turn into zeros.
            if (domestic.isEmpty())
                return account;
            const qsizetype dash = domestic.indexOf(u'-');
            p = StripLeadingZeros(domestic.left(dash));
            b = StripLeadingZeros(domestic.mid(dash + 1));
        } else {
            const qsizetype dash = account.indexOf(u'-');
            if (dash >= 0) {
                p = account.left(dash);
                b = account.mid(dash + 1);
            } else
                b = account;
        }
        if (p == u"0")
            p.clear();
        const bool hasPrefix = !p.isEmpty();
        auto pad = [](const QString& t, int w) { return t.rightJustified(w, u'0'); };
        switch (format) {
        case 0:
            return pad(p, 6) + u'-' + pad(b, 10);
        case 1:
            return hasPrefix ? p + pad(b, 10) : b;
        case 2:
            return hasPrefix ? (b.isEmpty() ? p + QStringLiteral("-0") : p + u'-' + b) : b;
        case 3:
            return hasPrefix ? (b.isEmpty() ? p + QStringLiteral("-0") : p + u'-' + b) : QStringLiteral("0-") + b;
        case 4:
            return pad(p + pad(b, 10), 16);
        case 5:
            return hasPrefix ? p + u'-' + pad(b, 10) : b;
        default:  // 8
            return hasPrefix ? pad(p, 6) + u' ' + pad(b, 10) : u' ' + pad(b, 10);
        }
    }

    if (format == 6 || format == 7) {
        QString result = account;
        if (!isIban) {
            BuildIban(homeCountry, account, bank, result, check);
            // Without a usable bank code there is no IBAN; keep the account rather than lose it.
            if (result.isEmpty())
                return account;
        }
        return format == 6 ? withoutWhitespace(result) : FormatIbanGroups(result, check);
    }
    return account;
}

bool SameAccount(const QString& account1, const QString& account2, const QString& homeCountry)
{
    return NormalizeAccountNumber(account1, 4, false, homeCountry)
               .compare(NormalizeAccountNumber(account2, 4, false, homeCountry), Qt::CaseInsensitive)
        == 0;
}

bool LooksLikeAccountNumber(const QString& text)
{
    const QString s = withoutWhitespace(text);
    if (s.size() < 2)
        return false;
    int dashes = 0, slashes = 0;
    for (QChar c : s) {
        if (c == u'-')
            ++dashes;
        else if (c == u'/')
            ++slashes;
        else if (!isAsciiDigit(c))
            return false;
    }
    return dashes <= 2 && slashes <= 1;
}

bool LooksLikeIban(const QString& text)
{
    const QString s = withoutWhitespace(text);
    return s.size() >= 5 && isAsciiUpper(s.at(0)) && isAsciiUpper(s.at(1)) && allDigits(s.mid(2));
}

QStringList BankAccountById(db::Database& firm, int id)
{
    db::Query q(&firm, QStringLiteral("SELECT UCET, KODBANKY, IBAN, SWIFT FROM banky WHERE IDR = :idr"));
    q.setParam(QStringLiteral("idr"), db::Value(qint64(id)));
    q.open();
    if (q.isEmpty())
        return {};
    return {q.fieldByName(QStringLiteral("UCET")).asString(), q.fieldByName(QStringLiteral("KODBANKY")).asString(),
            q.fieldByName(QStringLiteral("IBAN")).asString(), q.fieldByName(QStringLiteral("SWIFT")).asString()};
}

QString BankIdByIban(db::Database& firm, const QString& iban)
{
    // A blank IBAN would match every account that has none.
    if (iban.trimmed().isEmpty())
        return {};
    db::Query q(&firm, QStringLiteral("SELECT IDR FROM banky WHERE IBAN = :iban"));
    q.setParam(QStringLiteral("iban"), db::Value(iban));
    q.open();
    if (q.isEmpty())
        return {};
    return QString::number(q.fieldByName(QStringLiteral("IDR")).asInteger());
}

}  // namespace core
