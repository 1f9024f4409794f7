#pragma once
// The customer display on a serial port: the sale's totals while it is paid, then how it was
// paid and the change. The texts are fitted to the display's two line widths, transcoded to
// its code page and wrapped in the control bytes the user configured. The main data module
// owns one; every setting is read afresh at each call, since the user's items are rebuilt
// whenever a firm's tables open.

#include "ucteka/data/payrec.h"

#include "sys/serialport.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace data {

class FirmConfigItems;

class CustomerDisplay {
public:
    // The user's display settings (empty texts and zeros when unset).
    struct Settings {
        int port = 0;           // cfgDPort; 0 means no display
        int sirkaCeny = 0;      // cfgDSirkaCeny: width of the amounts line
        int sirkaNazvu = 0;     // cfgDSirkaNazvu: width of the second line
        QString rychlost;       // cfgDRychlost
        QString parita;         // cfgDParita
        QString databit;        // cfgDDatabit
        QString stopBit;        // cfgDStopBit
        QString tok;            // cfgDTok
        QString udaje;          // cfgDUdaje: layout "0" to "3"
        QString vymazanie;      // cfgDVymazanie: byte codes that clear the display
        QString predCenou;      // cfgDPredCenou
        QString zaCenou;        // cfgDZaCenou
        QString predNazvom;     // cfgDPredNazvom
        QString zaNazvom;       // cfgDZaNazvom
        QString diakritika;     // cfgDDiakritika: code page of the accented letters

        // The items of the signed-in user; defaults while the items are not created.
        static Settings fromConfig(const FirmConfigItems& items);
    };

    // settings is asked at every call; portDevice gives the device of a port number.
    explicit CustomerDisplay(std::function<Settings()> settings,
                             std::function<QString(int)> portDevice = &sys::SerialPort::deviceForPortNumber);
    CustomerDisplay(const CustomerDisplay&) = delete;
    CustomerDisplay& operator=(const CustomerDisplay&) = delete;

    // A setting that is no number raises core::EConvertError, a port that fails
    // sys::SerialPortError; nothing is sent then.
    void externalDisplayTotals(const TPayRec& payRec);
    void externalDisplayPayments(const TPayRec& payRec);
    // Writes the two lines s and n as the layout setting places them.
    void PosliNaExtDisplay(const QString& s, const QString& n);

    // Releases the port (it stays open between writes, as the display expects).
    void close() { AfComPort1.close(); }

    // The bytes of a byte-code setting: decimal numbers 0 to 255 separated by commas.
    static QByteArray byteCodes(const QString& setting);
    // An amount as the display shows it: two decimals, zero as an empty text.
    static QString amountText(common::Currency amount);

    sys::SerialPort AfComPort1;

private:
    void send(const Settings& st, const QString& s, const QString& n);

    std::function<Settings()> settings_;
    std::function<QString(int)> portDevice_;
};

}  // namespace data
