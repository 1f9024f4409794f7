// The supplementary texts dialog on an opened firm: which text it offers in print and e-mail
// mode, what it remembers at close, the line limit and kind of an edited text, the saving
// rules, and the mass e-mail summary.

#include "ucteka/invoicing/forms/infaktexform.h"
#include "ucteka/invoicing/forms/infaktexmail.h"
#include "ucteka/invoicing/fakvytexts.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "ucteka/core/programpaths.h"
#include "ucteka/data/dm.h"

#include "ui/dbedit.h"
#include "ui/dbgrid.h"
#include "ui/dbmemo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using invoicing::FakVyTexts;
using invoicing::TInFakTexForm;
using ui::ModalResult;
using ui::MsgDlgType;

namespace {

class InFakTexFormTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        texts = std::make_unique<FakVyTexts>(dm().Database, dialogs);
        texts->open();
        for (const auto& [cislo, druh, memo] : std::vector<std::tuple<int, int, QString>>{
                 {1, 1, QStringLiteral("Ďakujeme za objednávku.")},
                 {3, 1, QStringLiteral("Tovar zostáva majetkom dodávateľa.")},
                 {5, 0, QStringLiteral("Prevzal:")},
                 {7, 2, QStringLiteral("Dobrý deň,\r\nv prílohe posielame doklad.")},
                 {8, 2, QStringLiteral("Pozdravujeme")}}) {
            texts->FakVyTex.append();
            texts->FakVyTex[QStringLiteral("CISLO")].setAsInteger(cislo);
            texts->FakVyTex[QStringLiteral("DRUH")].setAsInteger(druh);
            texts->FakVyTex[QStringLiteral("MEMO")].setAsString(memo);
            texts->FakVyTex.post();
        }
        form = std::make_unique<TInFakTexForm>(dm(), *texts, dialogs);
    }
    void TearDown() override
    {
        form.reset();
        texts.reset();
        ShellFixture::TearDown();
    }

    void setFirmDefaultText(int cislo)
    {
        dm().FirPrPr.edit();
        dm().FirPrPr[QStringLiteral("V_DOPTEXFA")].setAsInteger(cislo);
        dm().FirPrPr.post();
    }
    bool tabShown(QWidget* tab) const { return form->PageControl1->isTabVisible(form->PageControl1->indexOf(tab)); }
    QStringList shownNumbers()
    {
        QStringList numbers;
        for (texts->FakVyTex.first(); !texts->FakVyTex.eof(); texts->FakVyTex.next())
            numbers << texts->FakVyTex[QStringLiteral("CISLO")].asString().trimmed();
        return numbers;
    }
    void type(const QString& text)
    {
        form->DBMemo1->setFocus();
        form->DBMemo1->moveCursor(QTextCursor::End);
        form->DBMemo1->insertPlainText(text);
    }

    std::unique_ptr<FakVyTexts> texts;
    std::unique_ptr<TInFakTexForm> form;
};

}  // namespace

TEST_F(InFakTexFormTest, PrintModeOffersPrintTextsAndRemembersTheChoice)
{
    data::FirmConfigItems& cfg = dm().cfg;
    // Nothing remembered yet: the firm's default text, which the user then keeps.
    cfg.cfgMailText1->setValue(0);
    setFirmDefaultText(3);
    form->show();
    EXPECT_EQ(shownNumbers(), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5")}));
    texts->locate(3);
    EXPECT_EQ(cfg.cfgMailText1->Value(), 3);
    form->PrepareFakVyTex();
    EXPECT_EQ(texts->currentNumber(), 3);
    EXPECT_TRUE(form->PanelTlac->isVisible());
    EXPECT_FALSE(form->PanelEmail->isVisible());
    EXPECT_FALSE(form->LabelPosl->isVisible());
    EXPECT_FALSE(form->CheckBoxZapis->isVisible());
    EXPECT_FALSE(tabShown(form->TabSheetHrom));
    // The administrator without a name issues documents as "Správca".
    EXPECT_EQ(dm().FirPrPr[QStringLiteral("V_VYSTAVIL")].asString().trimmed(), QStringLiteral("Správca"));
    texts->locate(1);
    form->CheckBoxZotried->setChecked(true);
    form->accept();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(cfg.cfgMailText1->Value(), 1);
    EXPECT_TRUE(form->ZotriedPol);
    EXPECT_FALSE(form->TlacPoznamku);

    // A document that used text 5 opens on it, whatever was chosen last.
    form->Akt_Text = 5;
    form->show();
    EXPECT_EQ(texts->currentNumber(), 5);
    EXPECT_EQ(form->LabelPosl->text(), QStringLiteral("V doklade bol posledne použitý text č. 5"));
    EXPECT_TRUE(form->CheckBoxZapis->isVisible());
    EXPECT_FALSE(form->CheckBoxZotried->isChecked());   // unchecked at every showing
    form->CheckBoxZapis->setChecked(true);
    // Closing on the note tab prints the note; the tab is hidden again for the next use.
    form->showNote(QStringLiteral("Dodať do piatku"));
    form->PageControl1->setCurrentWidget(form->TabSheetPozn);
    form->reject();
    EXPECT_TRUE(form->TlacPoznamku);
    EXPECT_FALSE(tabShown(form->TabSheetPozn));
    EXPECT_TRUE(cfg.cfgFVzapisDoplText->Value());
}

TEST_F(InFakTexFormTest, EditingKeepsTheLineLimitAndTheKindOfTheMode)
{
    dm().cfg.cfgMailText2->setValue(7);
    form->Email = true;
    form->show();
    EXPECT_EQ(shownNumbers(), (QStringList{QStringLiteral("7"), QStringLiteral("8")}));
    texts->locate(7);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Email - text"));
    EXPECT_EQ(form->PageControl1->tabText(0), QStringLiteral("Text spávy"));
    EXPECT_EQ(form->LabelText->text(), QStringLiteral("Te&lo správy"));

    // A print text edited in e-mail mode becomes an e-mail text.
    form->Email = false;
    form->hide();
    form->show();
    texts->locate(1);
    form->Email = true;
    type(QStringLiteral("\n2\n3\n4\n5\n6\n7\n8\n9\n10"));
    EXPECT_EQ(form->DBMemo1->document()->blockCount(), 10);
    type(QStringLiteral("\n11"));   // the eleventh line goes at once
    EXPECT_EQ(form->DBMemo1->document()->blockCount(), 10);
    EXPECT_FALSE(form->DBMemo1->toPlainText().endsWith(QStringLiteral("11")));
    form->accept();
    form->Email = false;
    form->show();
    EXPECT_EQ(shownNumbers(), (QStringList{QStringLiteral("3"), QStringLiteral("5")}));
    form->reject();
}

TEST_F(InFakTexFormTest, SavingRulesKeepTheDialogOpen)
{
    form->show();
    texts->locate(3);
    texts->FakVyTex.edit();
    texts->FakVyTex[QStringLiteral("CISLO")].setAsInteger(0);
    dialogs.expectMessage(MsgDlgType::Error, QStringLiteral("Zadajte číslo doplňujúceho textu !"), ModalResult::OK);
    form->accept();
    EXPECT_TRUE(form->isVisible());

    texts->FakVyTex[QStringLiteral("CISLO")].setAsInteger(4);
    type(QStringLiteral("\n") + QString(260, QLatin1Char('x')));
    dialogs.expectMessage(MsgDlgType::Information,
                          QStringLiteral("Povolená dĺžka riadku doplnkového textu je max. 250 znakov."), ModalResult::OK);
    form->accept();
    EXPECT_FALSE(form->isVisible());
    ASSERT_TRUE(texts->locate(4));
    EXPECT_EQ(texts->FakVyTex[QStringLiteral("MEMO")].asString(),
              QStringLiteral("Tovar zostáva majetkom dodávateľa.\r\n") + QString(250, QLatin1Char('x')));

    // An edited text and Storno: the user is asked; Cancel keeps the dialog open.
    form->show();
    texts->locate(1);
    type(QStringLiteral(" Tešíme sa."));
    dialogs.expectMessage(MsgDlgType::Confirmation, QStringLiteral("Uložiť zmeny?"), ModalResult::Cancel);
    form->reject();
    EXPECT_TRUE(form->isVisible());
    dialogs.expectMessage(MsgDlgType::Confirmation, QStringLiteral("Uložiť zmeny?"), ModalResult::No);
    form->reject();
    EXPECT_FALSE(form->isVisible());
    ASSERT_TRUE(texts->locate(1));
    EXPECT_EQ(texts->FakVyTex[QStringLiteral("MEMO")].asString(), QStringLiteral("Ďakujeme za objednávku."));
}

TEST_F(InFakTexFormTest, EmailModeListsSignaturesAndStoresTheAttachmentChoices)
{
    const QDir templates(dm().paths().DataFolderPath(core::ProgramPaths::Predlohy));
    QDir().mkpath(templates.path());
    for (const char* name : {"podpis.bmp", "b.jpg", "a.gif", "readme.txt"}) {
        QFile f(templates.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    data::FirmConfigItems& cfg = dm().cfg;
    cfg.cfgEmailFVxml->setValue(false);
    cfg.cfgEmailFVIsDoc->setValue(true);
    TInFakTexForm::signatureIndex() = 9;   // a picture removed since: "Bez podpisu" stays
    form->Email = true;
    form->show();
    QStringList signatures;
    for (int i = 0; i < form->ComboPodpis->count(); ++i)
        signatures << form->ComboPodpis->itemText(i);
    EXPECT_EQ(signatures, (QStringList{QStringLiteral("Bez podpisu"), QStringLiteral("a.gif"), QStringLiteral("b.jpg"),
                                       QStringLiteral("podpis.bmp")}));
    EXPECT_EQ(form->ComboPodpis->currentIndex(), 0);
    EXPECT_TRUE(form->LabelPrilohy->isVisible());
    EXPECT_FALSE(form->CheckBoxXml->isChecked());
    EXPECT_TRUE(form->CheckBoxIsdoc->isChecked());
    EXPECT_FALSE(form->DBEditVystavil->isEnabled());
    form->ComboPodpis->setCurrentIndex(2);
    form->CheckBoxXml->setChecked(true);
    texts->locate(8);
    form->accept();
    EXPECT_EQ(TInFakTexForm::signatureIndex(), 2);
    EXPECT_EQ(cfg.cfgMailText2->Value(), 8);
    EXPECT_TRUE(cfg.cfgEmailFVxml->Value());
    TInFakTexForm::signatureIndex() = 0;
}

TEST_F(InFakTexFormTest, TextsAreAddedInTheModesKindAndDeletedAfterAsking)
{
    form->Email = true;
    form->show();
    QTest::keyClick(form->DBGrid1, Qt::Key_Insert);
    ASSERT_EQ(texts->FakVyTex.state(), db::DsState::Insert);
    EXPECT_FALSE(texts->FakVyTex.modified());
    QFocusEvent leave(QEvent::FocusOut);   // left untouched: dropped
    QApplication::sendEvent(form->DBGrid1, &leave);
    EXPECT_EQ(texts->FakVyTex.state(), db::DsState::Browse);
    EXPECT_EQ(shownNumbers(), (QStringList{QStringLiteral("7"), QStringLiteral("8")}));

    QTest::keyClick(form->DBGrid1, Qt::Key_Insert);
    texts->FakVyTex[QStringLiteral("CISLO")].setAsInteger(9);
    texts->FakVyTex.post();
    EXPECT_EQ(shownNumbers(), (QStringList{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")}));

    ASSERT_TRUE(texts->locate(8));
    dialogs.expectMessage(MsgDlgType::Confirmation, QStringLiteral("Zmazať záznam?"), ModalResult::No);
    QTest::keyClick(form->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    dialogs.expectMessage(MsgDlgType::Confirmation, QStringLiteral("Zmazať záznam?"), ModalResult::Yes);
    QTest::keyClick(form->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(shownNumbers(), (QStringList{QStringLiteral("7"), QStringLiteral("9")}));
    form->reject();
}

TEST_F(InFakTexFormTest, MassEmailModeShowsOnlyTheSummary)
{
    form->HMail = true;
    form->HromValues[0]->setText(QStringLiteral("12"));
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Informácia"));
    EXPECT_FALSE(form->PanelEmail->isVisible());
    EXPECT_FALSE(form->PanelTlac->isVisible());
    EXPECT_FALSE(tabShown(form->TabSheetText));
    EXPECT_TRUE(tabShown(form->TabSheetHrom));
    EXPECT_EQ(form->OKBtn->text(), QStringLiteral("&Pokračovať"));
    EXPECT_EQ(form->StornoBtn->text(), QStringLiteral("&Zrušiť"));
    form->accept();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(InFakTexFormTest, MailOfAReportTakesAddressSubjectAndTheChosenEmailText)
{
    dm().cfg.cfgMailText2->setValue(7);
    invoicing::TInFakTexMail mail(dm(), *texts, dialogs);

    // Not shown: the proposed texts and the remembered e-mail text as they are.
    outputs::MailDialogTexts t{QStringLiteral("a@b.sk"), QStringLiteral("Zostava"), 0, QString(), QString()};
    ASSERT_TRUE(mail(t, false));
    EXPECT_EQ(t.EmailS, QStringLiteral("a@b.sk"));
    EXPECT_EQ(t.SubjektS, QStringLiteral("Zostava"));
    EXPECT_EQ(t.body, QStringLiteral("Dobrý deň,\nv prílohe posielame doklad."));
    EXPECT_TRUE(mail.form()->Email);

    // Shown: the user's edits come back on OK; Storno gives nothing back.
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(mail.form()->ComboPodpis->isVisible());
        mail.form()->EditEmail->setText(QStringLiteral("odberatel@c.sk"));
        mail.form()->EditVec->setText(QStringLiteral("Faktúry"));
        mail.form()->OKBtn->click();
    });
    ASSERT_TRUE(mail(t, true));
    EXPECT_EQ(t.EmailS, QStringLiteral("odberatel@c.sk"));
    EXPECT_EQ(t.SubjektS, QStringLiteral("Faktúry"));
    EXPECT_EQ(t.body, QStringLiteral("Dobrý deň,\nv prílohe posielame doklad."));

    QTimer::singleShot(0, [&] {
        mail.form()->EditEmail->setText(QStringLiteral("iny@c.sk"));
        mail.form()->StornoBtn->click();
    });
    EXPECT_FALSE(mail(t, true));
    EXPECT_EQ(t.EmailS, QStringLiteral("odberatel@c.sk"));
}
