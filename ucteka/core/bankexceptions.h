#pragma once
// Errors of the bank-code, payment-symbol, account-number and IBAN normalisers. They are
// raised only when the caller asks for a check; the caller shows the text and keeps the user
// in the edited field. A few tiny classes of one hierarchy, so they share one header.

#include <QString>
#include <stdexcept>

namespace core {

// Root of the hierarchy: a Slovak message carried as QString and as UTF-8 for what().
class BankDataError : public std::runtime_error {
public:
    explicit BankDataError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

protected:
    // Caption, a carriage return and the detail; the caption alone without a detail.
    static QString captioned(const char* caption, const QString& detail)
    {
        const QString c = QString::fromUtf8(caption);
        return detail.isEmpty() ? c : c + u'\r' + detail;
    }

private:
    QString message_;
};

class ENormKB : public BankDataError {
public:
    explicit ENormKB(const QString& message) : BankDataError(message) {}
};

class ENormVS : public BankDataError {
public:
    explicit ENormVS(const QString& message) : BankDataError(message) {}
};

class ENormSS : public BankDataError {
public:
    explicit ENormSS(const QString& message) : BankDataError(message) {}
};

class ENormKS : public BankDataError {
public:
    explicit ENormKS(const QString& message) : BankDataError(message) {}
};

class ENormExtUcet : public BankDataError {
public:
    explicit ENormExtUcet(const QString& message) : BankDataError(message) {}
};

class ENormExtUcetPrefix : public ENormExtUcet {
public:
    explicit ENormExtUcetPrefix(const QString& detail = {})
        : ENormExtUcet(captioned("Chyba v prefixe čísla účtu", detail)) {}
};

class ENormExtUcetBaseAcc : public ENormExtUcet {
public:
    explicit ENormExtUcetBaseAcc(const QString& detail = {})
        : ENormExtUcet(captioned("Chyba v základnej časti čísla účtu", detail)) {}
};

class ENormExtUcetAcc : public ENormExtUcet {
public:
    explicit ENormExtUcetAcc(const QString& detail = {})
        : ENormExtUcet(captioned("Chyba v čísle účtu", detail)) {}
};

class EGetACC16 : public ENormExtUcet {
public:
    explicit EGetACC16(const QString& message) : ENormExtUcet(message) {}
};

class ECheckAccount : public BankDataError {
public:
    explicit ECheckAccount(const QString& message) : BankDataError(message) {}
};

class ECheckIBAN : public ECheckAccount {
public:
    explicit ECheckIBAN(const QString& message) : ECheckAccount(message) {}
};

class EValidateIBAN : public ECheckIBAN {
public:
    explicit EValidateIBAN(const QString& detail = {})
        : ECheckIBAN(captioned("Chyba v čísle účtu IBAN", detail)) {}
};

}  // namespace core
