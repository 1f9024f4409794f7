#include "ucteka/data/customerdisplay.h"

#include "tests/support/ptypair.h"

#include "ucteka/core/econverterror.h"

#include <gtest/gtest.h>

using common::Currency;
using data::CustomerDisplay;
using data::TPayRec;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
Currency money(double v) { return Currency::FromDouble(v); }

class CustomerDisplayTest : public ::testing::Test {
protected:
    CustomerDisplayTest()
    {
        st.port = 3;
        st.rychlost = QStringLiteral("9600");
        st.diakritika = QStringLiteral("1");
    }
    CustomerDisplay display{[this] { return st; },
                            [this](int n) {
                                portAsked = n;
                                return pty.slavePath();
                            }};
    testsupport::PtyPair pty;
    CustomerDisplay::Settings st;
    int portAsked = 0;
};

TEST_F(CustomerDisplayTest, LayoutPlacesTheLinesBetweenTheirCodes)
{
    st.vymazanie = QStringLiteral("12");
    st.predCenou = QStringLiteral("27,64");
    st.zaCenou = QStringLiteral("1");
    st.predNazvom = QStringLiteral("2");
    st.zaNazvom = QStringLiteral("3");
    const struct {
        const char* layout;
        QByteArray bytes;
    } cases[] = {
        {"0", QByteArray("\x0c\x1b\x40" "cd\x01", 6)},
        {"1", QByteArray("\x0c\x02" "cd\x03", 5)},
        {"2", QByteArray("\x0c\x1b\x40" "AB\x01\x02" "cd\x03", 10)},
        {"3", QByteArray("\x0c\x02" "cd\x03\x1b\x40" "AB\x01", 10)},
        {"7", QByteArray("\x0c", 1)},   // an unknown layout only clears
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        st.udaje = QString::fromLatin1(c.layout);
        display.PosliNaExtDisplay(QStringLiteral("AB"), QStringLiteral("cd"));
        EXPECT_EQ(pty.readSent(), c.bytes);
    }
    EXPECT_EQ(portAsked, 3);
}

TEST_F(CustomerDisplayTest, EmptyCodesSendTheLinesBackToBack)
{
    st.udaje = QStringLiteral("2");
    display.PosliNaExtDisplay(QStringLiteral("line one"), QStringLiteral("line two"));
    EXPECT_EQ(pty.readSent(), QByteArray("line oneline two"));
}

TEST_F(CustomerDisplayTest, TotalsAreFittedToTheWidthsAndOrderedByLayout)
{
    st.sirkaCeny = 14;
    st.sirkaNazvu = 16;
    st.predCenou = QStringLiteral("1");
    st.zaCenou = QStringLiteral("2");
    st.predNazvom = QStringLiteral("3");
    st.zaNazvom = QStringLiteral("4");
    TPayRec pay;
    pay.total = money(12.5);
    pay.totalcash = money(12.5);
    const QByteArray total = "  Celkom:12,50";
    const QByteArray cash = QByteArray("  Hotovos\x9d:12,50", 16);
    st.udaje = QStringLiteral("2");
    display.externalDisplayTotals(pay);
    EXPECT_EQ(pty.readSent(), "\x01" + total + "\x02\x03" + cash + "\x04");
    // Layout 3: the total line still first, but between the second line's codes.
    st.udaje = QStringLiteral("3");
    display.externalDisplayTotals(pay);
    EXPECT_EQ(pty.readSent(), "\x03" + total + "\x04\x01" + cash + "\x02");
    // Layout 0: one compact line over both widths.
    st.udaje = QStringLiteral("0");
    pay.totalcash = Currency();
    display.externalDisplayTotals(pay);
    EXPECT_EQ(pty.readSent(), "\x01" + QByteArray("C:12,50 H:").leftJustified(30, ' ') + "\x02");
}

TEST_F(CustomerDisplayTest, PaymentsShowTheFirstCaseThatApplies)
{
    st.sirkaCeny = 12;
    st.sirkaNazvu = 12;
    st.diakritika = QStringLiteral("0");   // plain letters
    struct Case {
        double totalcash, cash, card, refund;
        const char* line1;
        const char* line2;
        const char* compact;
    };
    const Case cases[] = {
        {20, 50, 10, 30, "Hotovost:20,00", "Kartou:10,00", "H:20,00 K:10,00"},
        {0, 0, 15, 0, "Kartou:15,00", "Vratit:", "K:15,00 V:"},
        {20, 50, 0, 30, "Hotovost:50,00", "Vratit:30,00", "H:50,00 V:30,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line1);
        TPayRec pay;
        pay.total = money(c.totalcash + c.card);
        pay.totalcash = money(c.totalcash);
        pay.cash = money(c.cash);
        pay.card = money(c.card);
        pay.refund = money(c.refund);
        st.udaje = QStringLiteral("2");
        display.externalDisplayPayments(pay);
        EXPECT_EQ(pty.readSent(), QByteArray(c.line1).left(12).rightJustified(12, ' ') +
                                      QByteArray(c.line2).left(12).rightJustified(12, ' '));
        st.udaje = QStringLiteral("1");
        display.externalDisplayPayments(pay);
        EXPECT_EQ(pty.readSent(), QByteArray(c.compact).leftJustified(24, ' '));
    }
    // Nothing paid: nothing to show.
    st.udaje = QStringLiteral("2");
    display.externalDisplayPayments(TPayRec());
    EXPECT_TRUE(pty.readSent(200).isEmpty());
}

TEST_F(CustomerDisplayTest, NoPortNoTouch)
{
    st.port = 0;
    st.rychlost = QStringLiteral("not a number");
    st.udaje = QStringLiteral("2");
    TPayRec pay;
    pay.total = pay.totalcash = money(5);
    display.externalDisplayTotals(pay);
    display.externalDisplayPayments(pay);
    display.PosliNaExtDisplay(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_EQ(portAsked, 0);
    EXPECT_FALSE(display.AfComPort1.isOpen());
    EXPECT_TRUE(pty.readSent(200).isEmpty());
}

TEST_F(CustomerDisplayTest, PortIsSetUpFromTheSettings)
{
    st.rychlost = QStringLiteral("19200");
    st.parita = QStringLiteral("O");
    st.databit = QStringLiteral("7");
    st.stopBit = QStringLiteral("2");
    st.tok = QStringLiteral("XOnXOff");
    st.udaje = QStringLiteral("2");
    display.PosliNaExtDisplay(QStringLiteral("x"), QString());
    EXPECT_EQ(pty.readSent(), QByteArray("x"));
    termios t = pty.slaveSettings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
    EXPECT_TRUE(t.c_cflag & PARODD);   // a pseudo-terminal keeps neither PARENB nor the data bits
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_TRUE(t.c_iflag & IXON);
    EXPECT_EQ(display.AfComPort1.dataBits(), 7);
    EXPECT_EQ(display.AfComPort1.parity(), sys::SerialPort::Parity::Odd);
    // A speed outside the list leaves the port's speed as it was.
    st.rychlost = QStringLiteral("1000");
    st.stopBit = QStringLiteral("1");
    display.PosliNaExtDisplay(QStringLiteral("y"), QString());
    EXPECT_EQ(pty.readSent(), QByteArray("y"));
    t = pty.slaveSettings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
    EXPECT_FALSE(t.c_cflag & CSTOPB);
}

TEST_F(CustomerDisplayTest, BadSettingsSendNothing)
{
    st.udaje = QStringLiteral("2");
    st.vymazanie = QStringLiteral("12");
    const struct {
        const char* field;
        QString CustomerDisplay::Settings::*member;
        const char* value;
    } cases[] = {
        {"speed", &CustomerDisplay::Settings::rychlost, "fast"},
        {"speed empty", &CustomerDisplay::Settings::rychlost, ""},
        {"code", &CustomerDisplay::Settings::zaNazvom, "27,x"},
        {"code out of byte", &CustomerDisplay::Settings::predCenou, "300"},
        {"code page", &CustomerDisplay::Settings::diakritika, "latin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        CustomerDisplay::Settings good = st;
        st.*c.member = QString::fromLatin1(c.value);
        EXPECT_THROW(display.PosliNaExtDisplay(QStringLiteral("a"), QStringLiteral("b")), core::EConvertError);
        EXPECT_TRUE(pty.readSent(100).isEmpty());
        st = good;
    }
}

TEST_F(CustomerDisplayTest, AccentedLettersFollowTheCodePageSetting)
{
    st.udaje = QStringLiteral("1");
    const struct {
        const char* setting;
        QByteArray bytes;
    } cases[] = {
        {"1", QByteArray("\xe8\x61j", 3)},   // Windows-1250 as it stands
        {"2", QByteArray("\x9f\x61j", 3)},   // the Latin-2 byte of č
        {"0", QByteArray("caj")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        st.diakritika = QString::fromLatin1(c.setting);
        display.PosliNaExtDisplay(QString(), u("čaj"));
        EXPECT_EQ(pty.readSent(), c.bytes);
    }
}

TEST(CustomerDisplayCodes, ByteCodesAndAmounts)
{
    EXPECT_EQ(CustomerDisplay::byteCodes(QStringLiteral("27,64")), QByteArray("\x1b\x40"));
    EXPECT_EQ(CustomerDisplay::byteCodes(QStringLiteral("12")), QByteArray("\x0c"));
    EXPECT_EQ(CustomerDisplay::byteCodes(QStringLiteral("0")), QByteArray(1, '\0'));
    EXPECT_TRUE(CustomerDisplay::byteCodes(QString()).isEmpty());
    EXPECT_THROW(CustomerDisplay::byteCodes(QStringLiteral("27,")), core::EConvertError);
    EXPECT_EQ(CustomerDisplay::amountText(Currency()), QString());
    EXPECT_EQ(CustomerDisplay::amountText(Currency::fromRaw(49)), QString());
    EXPECT_EQ(CustomerDisplay::amountText(Currency::fromRaw(50)), QStringLiteral("0,01"));
    EXPECT_EQ(CustomerDisplay::amountText(money(-3.456)), QStringLiteral("-3,46"));
    EXPECT_EQ(CustomerDisplay::amountText(money(1234)), QStringLiteral("1234,00"));
}

}  // namespace
