// The SMTP log window: one at a time, and the log as the sending code writes it.

#include "ucteka/outputs/mail/forms/smtpinfof.h"
#include "ucteka/outputs/mail/smtplog.h"

#include "testapplication.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <gtest/gtest.h>

using mail::TSMTPInfoF;

TEST(TSMTPInfoF, ShowsTheLogOfOneSeries)
{
    uitest::application();
    EXPECT_EQ(TSMTPInfoF::current(), nullptr);
    {
        TSMTPInfoF form;
        EXPECT_EQ(TSMTPInfoF::current(), &form);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Odosielanie e-mail-ov ..."));
        EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(form.size(), QSize(601, 365));
        EXPECT_TRUE(form.Memo1->toPlainText().isEmpty());
        form.startSeries(2);
        form.addLines(mail::SmtpLogHeader(QStringLiteral("Firma <f@a.sk>")));
        form.addLine(mail::SmtpLogSent(QStringLiteral("a@b.sk"), QStringLiteral("FV1.pdf")));
        form.stepIt();
        form.addLine(mail::SmtpLogFailed(QStringLiteral("c@d.sk"), QStringLiteral("550 : refused")));
        form.stepIt();
        form.addLines(mail::SmtpLogFooter());
        const QStringList lines = form.Memo1->toPlainText().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 12);
        EXPECT_EQ(lines[5], QStringLiteral("OK - príjemca: a@b.sk, príloha: FV1.pdf"));
        EXPECT_EQ(lines[6], QStringLiteral("CHYBA - príjemca: c@d.sk, chyba: 550 : refused"));
        EXPECT_EQ(lines[11], QStringLiteral("Odosielanie dokončené."));
        EXPECT_EQ(form.pb->value(), form.pb->maximum());
    }
    EXPECT_EQ(TSMTPInfoF::current(), nullptr);
}
