#pragma once
// The stored forms of passwords and rights values in the firm tables (FIRNAST HLHESLO,
// NastUziv HESLO, Firprpr P_HESLO and the Firprpr rights fields), all text fields of 20.
//
// The older "scrambled" form (KodHeslo/DeKodHeslo) is only an obfuscation: ten random key
// characters followed by the value shifted by them. Rights values keep it, since the settings
// window must show them again. Passwords are never written in it: they are stored as a salted,
// iterated SHA-256 digest that fits the same 20 characters. A scrambled password written by
// an older installation is still accepted when read.

#include <QString>

namespace data {

class PasswordCodec {
public:
    // Only the first ten characters of a value are kept by either form.
    static constexpr int KeptLength = 10;

    // The scrambled form (20 characters) and its reading; an empty stored value reads empty.
    static QString KodHeslo(const QString& Heslo);
    static QString DeKodHeslo(const QString& Heslo);

    // A password as stored: empty for no password, else the digest form.
    static QString storePassword(const QString& plain);
    // The stored text holds a password (digest, scrambled or, with plainText, a plain one).
    static bool hasPassword(const QString& stored, bool plainText = false);
    // The typed text is exactly the password (letter case counts).
    static bool matches(const QString& stored, const QString& typed, bool plainText = false);
    // The firm's main password accepts a typed text longer than ten characters whose first
    // ten are the whole password, when the password was ten characters long.
    static bool matchesMainPassword(const QString& stored, const QString& typed, bool plainText = false);
    // The stored text is the digest form.
    static bool isDigest(const QString& stored);

private:
    static QString digest(const QString& plain, const QByteArray& salt, bool tenLong);
};

}  // namespace data
