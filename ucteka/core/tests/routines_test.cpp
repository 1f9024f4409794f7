#include "ucteka/core/currency6field.h"
#include "ucteka/core/dateroutines.h"
#include "ucteka/core/econverterror.h"
#include "ucteka/core/testlog.h"
#include "ucteka/core/textroutines.h"
#include "ucteka/core/vatprompts.h"

#include "common/numberformat.h"
#include "common/vatsettings.h"
#include "db/memdataset.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace core;
using common::Currency;
using common::Currency6;

TEST(TextRoutines, SignedNumberTexts)
{
    common::NumberFormat::process().decimalSeparator = u',';
    const Currency def = Currency::FromInteger(7);
    struct Case { const char* text; qint64 raw; };
    const Case cases[] = {
        {"150-", -1500000}, {"-150", -1500000}, {"+12,5", 125000}, {"12.5", 125000},
        {"-5+", 50000},                       // a trailing sign wins
        {"1.234,50", 70000}, {"1.234,50-", -70000},   // two separators: the default times the sign
        {"3,25 €", 32500}, {"EUR 3,25", 70000},   // "E" is kept as an exponent letter
    };
    for (const Case& c : cases)
        EXPECT_EQ(SignedTextToCurrency(QString::fromUtf8(c.text), def).raw(), c.raw) << c.text;

    EXPECT_DOUBLE_EQ(SignedTextToFloat(QStringLiteral("2,5-")), -2.5);
    EXPECT_DOUBLE_EQ(SignedTextToFloat(QStringLiteral("  ")), 0);
    EXPECT_THROW(SignedTextToFloat(QStringLiteral("1.2.3")), EConvertError);
    EXPECT_DOUBLE_EQ(SignedTextToFloatDef(QStringLiteral("1.2.3-"), 4), -4);
    EXPECT_DOUBLE_EQ(TextToFloat(QStringLiteral("3.75")), 3.75);
    EXPECT_DOUBLE_EQ(TextToFloat(QStringLiteral("x")), 0);
    EXPECT_EQ(FloatToTextSep(2.345, 2, u'.'), QStringLiteral("2.35"));
    EXPECT_EQ(FloatToTextSep(2.5, -1, u'.'), QStringLiteral("2.5"));
    EXPECT_EQ(NumberTextWithDot(QStringLiteral("1,5"), 3), QStringLiteral("1.500"));
    EXPECT_EQ(NumberTextWithDot(QStringLiteral("abc"), 3), QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(RoundToDecimals(1.005, 2), 1.01);
}

TEST(TextRoutines, TextFilters)
{
    EXPECT_EQ(IntToPaddedText(12345, 3, u'0'), QStringLiteral("345"));
    EXPECT_EQ(IntToPaddedText(7, 3, u'0'), QStringLiteral("007"));
    EXPECT_EQ(OnlyDigits(QStringLiteral("a1b2 3")), QStringLiteral("123"));
    EXPECT_EQ(DeleteDigits(QStringLiteral("a1b2")), QStringLiteral("ab"));
    EXPECT_EQ(KeepDigitsAnd(QStringLiteral(" 12/3-4 "), QStringLiteral("/")), QStringLiteral("12/34"));
    EXPECT_EQ(TranslateChars(QStringLiteral("abc"), QStringLiteral("ac"), QStringLiteral("xy")), QStringLiteral("xby"));
    QString t = QStringLiteral("Ján Novák st");
    EXPECT_EQ(SplitLastWord(t), QStringLiteral("st"));
    EXPECT_EQ(t, QStringLiteral("Ján Novák "));
    QString one = QStringLiteral("slovo");
    EXPECT_EQ(SplitLastWord(one), QString());
    EXPECT_EQ(one, QStringLiteral("slovo"));
    EXPECT_TRUE(StartsWithText(QStringLiteral("Ab"), QStringLiteral("Abc")));
    EXPECT_FALSE(EndsWithText(QString(), QStringLiteral("Abc")));
    EXPECT_TRUE(EndsWithText(QStringLiteral("bc"), QStringLiteral("Abc")));
    EXPECT_EQ(CountChar(u'a', QStringLiteral("banana")), 3);
    EXPECT_EQ(NthCharPos(u'a', QStringLiteral("banana"), 2), 4);
    EXPECT_EQ(NthCharPos(u'a', QStringLiteral("banana"), 4), 0);
    EXPECT_EQ(AppendUniquePart(QStringLiteral("a|b"), QStringLiteral("b")), QStringLiteral("a|b"));
    EXPECT_EQ(AppendUniquePart(QStringLiteral("a"), QStringLiteral(" c ")), QStringLiteral("a|c"));
    EXPECT_EQ(AppendUniquePart(QStringLiteral("  "), QStringLiteral("c")), QStringLiteral("c"));
    EXPECT_TRUE(AllCharsIn(QString(), QStringLiteral("x")));
    EXPECT_EQ(InsertBeforeExtension(QStringLiteral("fa.tar.gz"), QStringLiteral("_1")), QStringLiteral("fa_1.tar.gz"));
    EXPECT_EQ(InsertBeforeExtension(QStringLiteral("fa"), QStringLiteral("_1")), QStringLiteral("_1fa"));
    EXPECT_EQ(PadEanBase(QStringLiteral("12345"), QStringLiteral("858")), QStringLiteral("858000012345"));
    EXPECT_EQ(PadEanBase(QStringLiteral("123456789"), QStringLiteral("858")), QStringLiteral("858123456789"));
    EXPECT_EQ(MoneyFormatMask(2), QStringLiteral("#,##0.00"));
    EXPECT_EQ(MoneyFormatMask(0), QStringLiteral("#,##0.0"));
    EXPECT_EQ(QuarterRoman(4), QStringLiteral("IV"));
    EXPECT_EQ(QuarterRoman(5), QString());
    EXPECT_EQ(KeyToDigit(u'ě'), QChar(u'2'));
    EXPECT_EQ(KeyToDigit(u'"'), QChar(u':'));
    EXPECT_EQ(KeyToDigit(u'x'), QChar(u'x'));
}

TEST(TextRoutines, CodePageTables)
{
    // cp852 0xA7 is ž, 0xC4 a box line; 0x0F the sun sign.
    EXPECT_EQ(Latin2ToWin1250(QString(QChar(0xA7)) + QChar(0xC4) + QChar(0x0F) + QChar(0xB4)),
              QStringLiteral("ž¦¤+"));
    const QString text = QStringLiteral("Čaj ž");
    EXPECT_EQ(TranscodeByCodePageSetting(text, QStringLiteral("1")), text);
    EXPECT_EQ(TranscodeByCodePageSetting(text, QStringLiteral("0")), QStringLiteral("Caj z"));
    // Written as Windows-1250 the result carries the 852 bytes (Č 0xAC, ž 0xA7) ...
    EXPECT_EQ(TranscodeByCodePageSetting(text, QStringLiteral("2")),
              QString(QChar(u'¬')) + QStringLiteral("aj ") + QChar(u'§'));
    // ... or the Kamenický ones (Č 0x80 = €, ž 0x91 = ‘).
    EXPECT_EQ(TranscodeByCodePageSetting(text, QStringLiteral("3")), QStringLiteral("€aj ‘"));
    EXPECT_THROW(TranscodeByCodePageSetting(text, QStringLiteral("x")), EConvertError);
}

TEST(DateRoutines, PatternsAndParts)
{
    const QDate today(2024, 6, 1);
    QDate d;
    EXPECT_TRUE(TryTextToDateFmt(QStringLiteral("20240315"), QStringLiteral("YYYYMMDD"), d, 50, today));
    EXPECT_EQ(d, QDate(2024, 3, 15));
    EXPECT_TRUE(TryTextToDateFmt(QStringLiteral("150324"), QStringLiteral("DDMMYY"), d, 50, today));
    EXPECT_EQ(d, QDate(2024, 3, 15));
    EXPECT_TRUE(TryTextToDateFmt(QStringLiteral("150399"), QStringLiteral("DDMMYY"), d, 50, today));
    EXPECT_EQ(d, QDate(1999, 3, 15));
    EXPECT_TRUE(TryTextToDateFmt(QStringLiteral("2024-03-15"), QStringLiteral(" yyyy-mm-dd "), d, 50, today));
    EXPECT_EQ(d, QDate(2024, 3, 15));
    EXPECT_TRUE(TryTextToDateFmt(QStringLiteral("15.3.2024"), QString(), d, 50, today));
    EXPECT_EQ(d, QDate(2024, 3, 15));
    EXPECT_FALSE(TryTextToDateFmt(QStringLiteral("20240230"), QStringLiteral("YYYYMMDD"), d, 50, today));
    EXPECT_FALSE(TryTextToDateFmt(QStringLiteral("abc"), QStringLiteral("DD.MM.YYYY"), d, 50, today));
    EXPECT_EQ(XmlDateToDate(QStringLiteral("2024-03-15T10:00:00")), QDate(2024, 3, 15));
    try {
        TextToDateFmt(QStringLiteral("31.2.2024"), QStringLiteral("DD.MM.YYYY"));
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'31.2.2024' nie je platný dátum"));
    }
    EXPECT_EQ(TextToDateFmtDef(QStringLiteral("x"), QStringLiteral("DD.MM.YYYY"), today), today);

    EXPECT_EQ(DateFromParts(QStringLiteral("24"), QStringLiteral("2"), QStringLiteral("29"), {}), QDate(2024, 2, 29));
    EXPECT_EQ(DateFromParts(QStringLiteral("31"), QStringLiteral("1"), QStringLiteral("1"), {}), QDate(1931, 1, 1));
    EXPECT_EQ(DateFromParts(QStringLiteral("2023"), QStringLiteral("2"), QStringLiteral("29"), today), today);
    EXPECT_THROW(DateFromParts(QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("1"), today), EConvertError);
    EXPECT_EQ(TimeFromParts(QStringLiteral("25"), QStringLiteral("0"), QStringLiteral("0"), QTime(1, 2)), QTime(1, 2));

    EXPECT_TRUE(IsBlankDateText(QStringLiteral("  .  .    ")));
    EXPECT_FALSE(IsBlankDateText(QStringLiteral(" 1.  .")));
    EXPECT_TRUE(IsValidDateText(QStringLiteral("1.2.2024 10:30")));
    EXPECT_FALSE(IsValidDateText(QStringLiteral("32.1.2024")));
}

TEST(DateRoutines, PeriodBounds)
{
    const QDate today(2024, 6, 1), working(2024, 5, 20);
    struct Case { int month, quarter, year; QDate from, to; };
    const Case cases[] = {
        {2, 0, 2024, {2024, 2, 1}, {2024, 2, 29}},
        {0, 0, 0, working, working},
        {13, 2, 2023, {2023, 4, 1}, {2023, 6, 30}},
        {0, 5, 2023, {2023, 1, 1}, {2023, 12, 31}},
        {1, 0, 1899, today, today},     // before the calendar's start
    };
    for (const Case& c : cases) {
        QDate from, to;
        PeriodBounds(c.month, c.quarter, c.year, from, to, working, today);
        EXPECT_EQ(from, c.from) << c.month << "/" << c.quarter << "/" << c.year;
        EXPECT_EQ(to, c.to) << c.month << "/" << c.quarter << "/" << c.year;
    }
}

TEST(TestLog, LinesAndFreeMarker)
{
    testsupport::TempFolder dir;
    const QDateTime now(QDate(2024, 3, 15), QTime(10, 20, 30, 400));
    WriteTestLog(dir.path(), QStringLiteral("start"), true, true, now.addMSecs(-61500), now.addMSecs(-250), true, now);
    WriteTestLog(dir.path(), QStringLiteral("FREE"), false, true, now, now, true, now);
    WriteTestLog(dir.path(), QStringLiteral("x"), false, false, QDateTime(), now, false, now);
    QFile f(dir.path() + QStringLiteral("/test.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral("15-03-2024 10:20:30:400   start  01:01:500  00:00:250\n\nx\n"));
    WriteTestLog(dir.path(), QStringLiteral("again"), true, false, {}, {}, false, now);
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("again\n"));
}

TEST(VatPrompts, ReducedVatDeductionAsksForPercent)
{
    const Currency vat = Currency::FromInteger(20);
    struct Case { std::optional<QString> answer; qint64 raw; };
    const Case cases[] = {
        {QStringLiteral("50"), 100000}, {QStringLiteral("33.5"), 67000}, {QStringLiteral("100"), 200000},
        {QString(), 200000}, {std::nullopt, 200000}, {QStringLiteral("abc"), 200000},
    };
    for (const Case& c : cases) {
        testsupport::ScriptedDialogs dlg;
        dlg.expectText(QStringLiteral("Zadajte percento pre odpočet DPH"), c.answer);
        EXPECT_EQ(ReducedVatDeduction(dlg, 2, 0, vat).raw(), c.raw) << c.answer.value_or("<storno>").toStdString();
        EXPECT_EQ(dlg.pending(), 0);
    }
    testsupport::ScriptedDialogs silent;
    EXPECT_EQ(ReducedVatDeduction(silent, 2, 25, vat).raw(), 50000);
}

TEST(VatPrompts, OfferStoredRate)
{
    common::VatSettings::process() = common::VatSettings{};
    QString asked;
    const auto lookup = [&](int answer) {
        return [&asked, answer](QString& date, const QString&, const QString&, double& buy, double& sell) {
            asked = date;
            buy = 25.1;
            sell = 25.3;
            if (answer == 1)
                date = QStringLiteral("10.3.2024");
            return answer;
        };
    };
    double buy = 0, sell = 0;
    QString date = QStringLiteral("15.3.2024");
    testsupport::ScriptedDialogs dlg;
    EXPECT_TRUE(OfferStoredRate(dlg, lookup(0), true, date, QStringLiteral("CZK"), QString(), buy, sell));
    EXPECT_EQ(asked, QStringLiteral("14.3.2024"));   // the previous day's rate
    EXPECT_DOUBLE_EQ(buy, 25.1);

    date = QStringLiteral("15.3.2024");
    dlg.expectMessage(ui::MsgDlgType::Confirmation, QStringLiteral("k dátumu 10.3.2024"), ui::ModalResult::No);
    EXPECT_FALSE(OfferStoredRate(dlg, lookup(1), false, date, QStringLiteral("CZK"), QString(), buy, sell));
    EXPECT_EQ(asked, QStringLiteral("15.3.2024"));
    dlg.expectMessage(ui::MsgDlgType::Information, QStringLiteral("nebol nájdený platný kurz"), ui::ModalResult::OK);
    EXPECT_TRUE(OfferStoredRate(dlg, lookup(9), false, date, QStringLiteral("CZK"), QString(), buy, sell));
    EXPECT_FALSE(OfferStoredRate(dlg, lookup(0), false, date, QStringLiteral("CZ"), QString(), buy, sell));
    QString bad = QStringLiteral("31.2.2024");
    EXPECT_FALSE(OfferStoredRate(dlg, lookup(0), false, bad, QStringLiteral("CZK"), QString(), buy, sell));
    EXPECT_EQ(dlg.pending(), 0);
}

TEST(Currency6Field, RoundsOnReadAndShowsSixDecimalsAsVariant)
{
    db::MemDataset ds;
    ds.fieldDefs().add(QStringLiteral("CENA"), db::FieldType::Float, 0, 6, 18);
    ds.fieldDefs().add(QStringLiteral("KOD"), db::FieldType::String, 5);
    ds.createDataSet();
    db::Field& cena = ds.fieldByName(QStringLiteral("CENA"));
    cena.displayFormat = QStringLiteral("#,##0.00");
    TCurrency6Field f(cena);
    EXPECT_TRUE(cena.displayFormat.isEmpty());

    ds.append();
    EXPECT_TRUE(f.asVariant().isNull());
    cena.setAsFloat(1.23456749999);
    EXPECT_EQ(f.Value().raw(), 1234567);
    EXPECT_EQ(f.asVariant().toDouble(), 1.234567);
    f.setAsVariant(db::Value(0.0000005));
    EXPECT_EQ(AsCurrency6(cena).raw(), 1);
    SetAsCurrency6(cena, Currency6::FromInteger(5000));
    EXPECT_EQ(cena.asFloat(), 5000.0);
    ds.post();

    SetMoneyDisplayFormat(ds, QString());
    EXPECT_EQ(cena.displayFormat, QStringLiteral("#,##0.00;; "));
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("KOD")).displayFormat.isEmpty());
}
