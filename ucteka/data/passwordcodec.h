#pragma once
// The stored forms of passwords and rights values in the firm tables (FIRNAST HLHESLO,
// NastUziv HESLO, Firprpr P_HESLO and the Firprpr rights fields), all text fields of 20.
//
// Passwords are stored as PBKDF2-HMAC-SHA256 digests (Iterations rounds, a random salt of
// 32 bits, the first 80 bits of the result) in one marker character and 19 characters of
// base64. The marker tells the digest of a password from the digest laid over an older
// salted SHA-256 digest (converted without the password) and marks a password of ten
// characters, for which the main password's ten-character rule holds. Digests are checked
// in constant time.
//
// Older forms are only converted (upgraded), never accepted by a check: the scrambled form
// (KodHeslo, ten random key characters followed by the value shifted by them), the plain
// main password of the oldest firms and the salted SHA-256 digest ('#' or '%'). Rights
// values keep the scrambled form, since the settings window must show them again.

#include <QString>

namespace data {

class PasswordCodec {
public:
    // Only the first ten characters of a value are kept by every form.
    static constexpr int KeptLength = 10;
    // The rounds of every digest a program makes or accepts.
    static constexpr int Iterations = 600000;

    // The scrambled form (20 characters) and its reading; an empty stored value reads empty.
    static QString KodHeslo(const QString& Heslo);
    static QString DeKodHeslo(const QString& Heslo);

    // A password as stored: empty for no password, else the digest form.
    static QString storePassword(const QString& plain);
    // The stored text holds a password, in any form (plainText: a main password that is not
    // scrambled). An older form counts, so that a firm whose passwords are not converted yet
    // never opens without one.
    static bool hasPassword(const QString& stored, bool plainText = false);
    // The stored text is a digest of the typed text (letter case counts). Older forms never match.
    static bool matches(const QString& stored, const QString& typed);
    // The firm's main password accepts a typed text longer than ten characters whose first
    // ten are the whole password, when the password was ten characters long.
    static bool matchesMainPassword(const QString& stored, const QString& typed);
    // Only that rule: a typed text of more than ten characters matches by its first ten.
    static bool matchesByTenRule(const QString& stored, const QString& typed);
    // The stored text is the digest form.
    static bool isDigest(const QString& stored);
    // The stored text in the digest form: older forms converted, a digest and the empty
    // text as they are.
    static QString upgraded(const QString& stored, bool plainText = false);

    // Tests only: while on, new digests take a token number of rounds under markers of
    // their own, which are accepted only while it is on. The programs never turn it on,
    // so they neither make nor accept a digest of fewer than Iterations rounds.
    static void setTestCost(bool on);
};

}  // namespace data
