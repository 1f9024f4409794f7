#include "ucteka/outputs/frparams.h"

#include <QStringList>

#include <gtest/gtest.h>

using outputs::AddFrParam;
using outputs::AddSestPar;
using outputs::FrValue;

TEST(FrParams, ValuesBecomeExpressionsByKind)
{
    struct Case { FrValue value; const char* expected; } cases[] = {
        {FrValue(QStringLiteral("a'b")), "'a''b'"},
        {FrValue(QString()), "''"},
        {FrValue(QStringLiteral("'already'")), "'already'"},          // taken as quoted
        {FrValue::ansi(QStringLiteral("'x")), "'''x'"},                // 8-bit text always quoted
        {FrValue("Žilina"), "'Žilina'"},
        {FrValue(true), "True"},
        {FrValue(12), "12"},
        {FrValue(2.5), "2.5"},
        {FrValue(common::Currency::fromRaw(-12345)), "-1.2345"},
        {FrValue(common::Currency::fromRaw(70000)), "7.0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.expression(), QString::fromUtf8(c.expected));
}

TEST(FrParams, AddGoesUnderItsCategory)
{
    report::VariableList list;
    AddFrParam(list, "firma", "Nazov", "Ucto s.r.o.");
    AddFrParam(list, "filter", "Od", 1);
    AddFrParam(list, "firma", "ICO", "123");
    ASSERT_EQ(list.count(), 5);
    EXPECT_EQ(list.categoryOf("ICO"), "firma");
    EXPECT_EQ(list.entries()[2].name, "ICO");
    EXPECT_EQ(list.value("Nazov"), "'Ucto s.r.o.'");
}

TEST(FrParams, SestParWarnsOfAnExistingNameOnlyInDeveloperMode)
{
    report::VariableList list;
    list.append("P1", "'first'");            // the first entry is never checked
    QStringList warnings;
    auto warn = [&](const QString& text) { warnings << text; };
    AddSestPar(list, "par", "P1", "x", warn);
    AddSestPar(list, "par", "p1", "y", warn);
    AddSestPar(list, "par", "P1", "z");       // no developer mode: silent
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0], "AddSestPar: parameter p1 už existuje");
    EXPECT_EQ(list.count(), 5);
}
