#include "ucteka/data/customerdisplay.h"

#include "ucteka/data/firmconfigitems.h"

#include "common/numberformat.h"
#include "ucteka/core/econverterror.h"
#include "ucteka/core/textroutines.h"

#include "db/codec.h"
#include "db/displayformat.h"

#include <algorithm>
#include <cstdlib>

namespace data {

namespace {

using common::Currency;

// Padded on the left to the width, then cut to its first width characters.
QString rightFit(const QString& text, int width)
{
    width = std::max(width, 0);
    return text.rightJustified(width, u' ').left(width);
}

QString leftFit(const QString& text, int width)
{
    width = std::max(width, 0);
    return text.leftJustified(width, u' ').left(width);
}

int toInt(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw core::EConvertError(QStringLiteral("'%1' nie je platné celé číslo").arg(text));
    return v;
}

bool compactLayout(const QString& layout) { return layout == u"0" || layout == u"1"; }

sys::SerialPort::Parity parityOf(const QString& p)
{
    if (p == u"E") return sys::SerialPort::Parity::Even;
    if (p == u"O") return sys::SerialPort::Parity::Odd;
    if (p == u"M") return sys::SerialPort::Parity::Mark;
    if (p == u"S") return sys::SerialPort::Parity::Space;
    return sys::SerialPort::Parity::None;
}

int dataBitsOf(const QString& d)
{
    if (d == u"4" || d == u"5" || d == u"6" || d == u"7")
        return d.toInt();
    return 8;
}

sys::SerialPort::StopBits stopBitsOf(const QString& s)
{
    if (s == u"1,5") return sys::SerialPort::StopBits::OneAndHalf;
    if (s == u"2") return sys::SerialPort::StopBits::Two;
    return sys::SerialPort::StopBits::One;
}

sys::SerialPort::FlowControl flowOf(const QString& f)
{
    if (f == u"XOnXOff") return sys::SerialPort::FlowControl::XonXoff;
    if (f == u"RtsCts") return sys::SerialPort::FlowControl::RtsCts;
    if (f == u"DtrDsr") return sys::SerialPort::FlowControl::DtrDsr;
    return sys::SerialPort::FlowControl::None;
}

}  // namespace

CustomerDisplay::Settings CustomerDisplay::Settings::fromConfig(const FirmConfigItems& c)
{
    Settings s;
    auto text = [](const common::TStringCfgItem* item) { return item ? item->Value() : QString(); };
    auto number = [](const common::TIntegerCfgItem* item) { return item ? int(item->Value()) : 0; };
    s.port = number(c.cfgDPort);
    s.sirkaCeny = number(c.cfgDSirkaCeny);
    s.sirkaNazvu = number(c.cfgDSirkaNazvu);
    s.rychlost = text(c.cfgDRychlost);
    s.parita = text(c.cfgDParita);
    s.databit = text(c.cfgDDatabit);
    s.stopBit = text(c.cfgDStopBit);
    s.tok = text(c.cfgDTok);
    s.udaje = text(c.cfgDUdaje);
    s.vymazanie = text(c.cfgDVymazanie);
    s.predCenou = text(c.cfgDPredCenou);
    s.zaCenou = text(c.cfgDZaCenou);
    s.predNazvom = text(c.cfgDPredNazvom);
    s.zaNazvom = text(c.cfgDZaNazvom);
    s.diakritika = text(c.cfgDDiakritika);
    return s;
}

CustomerDisplay::CustomerDisplay(std::function<Settings()> settings, std::function<QString(int)> portDevice)
    : settings_(std::move(settings)), portDevice_(std::move(portDevice))
{
}

QByteArray CustomerDisplay::byteCodes(const QString& setting)
{
    QByteArray bytes;
    if (setting.isEmpty())
        return bytes;
    for (const QString& part : setting.split(u',')) {
        const int v = toInt(part);
        // A code beyond one byte would go out as some other byte; refuse it instead.
        if (v < 0 || v > 255)
            throw core::EConvertError(QStringLiteral("'%1' nie je platný kód bajtu (0 až 255)").arg(part.trimmed()));
        bytes.append(char(v));
    }
    return bytes;
}

QString CustomerDisplay::amountText(Currency amount)
{
    // "0.00;;": an amount that shows as zero at two decimals shows as nothing.
    if (std::abs(amount.raw()) < Currency::Scale / 200)
        return QString();
    return db::formatFloat(u"0.00", double(amount.ToExtended()), common::NumberFormat::process().decimalSeparator);
}

void CustomerDisplay::externalDisplayTotals(const TPayRec& payRec)
{
    const Settings st = settings_();
    if (st.port == 0)
        return;
    const QString layout = st.udaje.trimmed();
    const QString line1 = rightFit(QStringLiteral("Celkom:") + amountText(payRec.total), st.sirkaCeny);
    QString line2 = rightFit(QStringLiteral("Hotovosť:") + amountText(payRec.totalcash), st.sirkaNazvu);
    if (compactLayout(layout))
        line2 = leftFit(QStringLiteral("C:") + amountText(payRec.total) + QStringLiteral(" H:") +
                            amountText(payRec.totalcash),
                        st.sirkaCeny + st.sirkaNazvu);
    if (layout == u"3")
        send(st, line2, line1);
    else
        send(st, line1, line2);
}

void CustomerDisplay::externalDisplayPayments(const TPayRec& payRec)
{
    const Settings st = settings_();
    if (st.port == 0)
        return;
    const Currency zero;
    QString first, second, compact;
    if (payRec.card != zero && payRec.totalcash != zero) {
        first = QStringLiteral("Hotovosť:") + amountText(payRec.totalcash);
        second = QStringLiteral("Kartou:") + amountText(payRec.card);
        compact = QStringLiteral("H:") + amountText(payRec.totalcash) + QStringLiteral(" K:") + amountText(payRec.card);
    } else if (payRec.card != zero) {
        first = QStringLiteral("Kartou:") + amountText(payRec.card);
        second = QStringLiteral("Vrátiť:") + amountText(payRec.refund);
        compact = QStringLiteral("K:") + amountText(payRec.card) + QStringLiteral(" V:") + amountText(payRec.refund);
    } else if (payRec.totalcash != zero) {
        first = QStringLiteral("Hotovosť:") + amountText(payRec.cash);
        second = QStringLiteral("Vrátiť:") + amountText(payRec.refund);
        compact = QStringLiteral("H:") + amountText(payRec.cash) + QStringLiteral(" V:") + amountText(payRec.refund);
    } else {
        return;   // nothing was paid: no case to show
    }
    const QString layout = st.udaje.trimmed();
    const QString line1 = rightFit(first, st.sirkaCeny);
    const QString line2 = compactLayout(layout) ? leftFit(compact, st.sirkaCeny + st.sirkaNazvu)
                                                : rightFit(second, st.sirkaNazvu);
    if (layout == u"3")
        send(st, line2, line1);
    else
        send(st, line1, line2);
}

void CustomerDisplay::PosliNaExtDisplay(const QString& s, const QString& n)
{
    const Settings st = settings_();
    if (st.port == 0)
        return;
    send(st, s, n);
}

void CustomerDisplay::send(const Settings& st, const QString& s, const QString& n)
{
    // Everything that can be wrong in the settings is found before a byte leaves, so a bad
    // setting never leaves the display half written.
    const QString ts = core::TranscodeByCodePageSetting(s, st.diakritika);
    const QString tn = core::TranscodeByCodePageSetting(n, st.diakritika);
    const QByteArray clear = byteCodes(st.vymazanie);
    const QByteArray predCenou = byteCodes(st.predCenou);
    const QByteArray zaCenou = byteCodes(st.zaCenou);
    const QByteArray predNazvom = byteCodes(st.predNazvom);
    const QByteArray zaNazvom = byteCodes(st.zaNazvom);

    AfComPort1.close();
    const int speed = toInt(st.rychlost);
    AfComPort1.setDeviceName(portDevice_(st.port));
    if (sys::SerialPort::isSupportedBaudRate(speed))
        AfComPort1.setBaudRate(speed);
    AfComPort1.setDataBits(dataBitsOf(st.databit));
    AfComPort1.setParity(parityOf(st.parita));
    AfComPort1.setStopBits(stopBitsOf(st.stopBit));
    AfComPort1.setFlowControl(flowOf(st.tok));

    // The display takes single-byte text in the system's code page.
    const db::Codec& codec = db::Codec::get(db::CodePage::Cp1250);
    const QByteArray bs = codec.encode(ts);
    const QByteArray bn = codec.encode(tn);
    QByteArray out = clear;
    const QString layout = st.udaje.trimmed();
    if (layout == u"0")
        out += predCenou + bn + zaCenou;
    else if (layout == u"1")
        out += predNazvom + bn + zaNazvom;
    else if (layout == u"2")
        out += predCenou + bs + zaCenou + predNazvom + bn + zaNazvom;
    else if (layout == u"3")
        out += predNazvom + bn + zaNazvom + predCenou + bs + zaCenou;

    AfComPort1.open();
    if (!out.isEmpty())
        AfComPort1.write(out);
}

}  // namespace data
