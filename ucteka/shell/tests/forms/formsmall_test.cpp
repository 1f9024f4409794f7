// The password dialog and its change flow, the note, the display-order mappings and the
// table-file flush.

#include "ucteka/shell/forms/dlginputpsswd.h"
#include "ucteka/shell/forms/newpasswordflow.h"
#include "ucteka/shell/forms/poznform.h"
#include "ucteka/shell/forms/tablefileflush.h"
#include "ucteka/shell/forms/zfakform.h"
#include "ucteka/shell/forms/zfakindexy.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "ucteka/data/dm.h"
#include "ucteka/data/firmlist.h"

#include "db/datasource.h"
#include "db/memdataset.h"
#include "db/table.h"
#include "db/value.h"
#include "platform/ui/tests/testapplication.h"
#include "tests/support/scripteddialogs.h"
#include "ui/dbmemo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <deque>
#include <optional>

using ui::ModalResult;
using ui::MsgDlgType;

namespace {

// Answers the flow's prompts in order; nullopt is a cancel.
struct ScriptedAsk {
    std::deque<std::optional<QString>> answers;
    QStringList prompts;
    bool operator()(const QString& prompt, QString& typed)
    {
        prompts << prompt;
        if (answers.empty())
            return false;
        const auto a = answers.front();
        answers.pop_front();
        if (!a)
            return false;
        typed = *a;
        return true;
    }
};

}  // namespace

TEST(NewPasswordFlowTest, Cases)
{
    struct Case {
        const char* name;
        QString before;
        std::deque<std::optional<QString>> answers;
        bool wrongMessage;
        bool result;
        QString after;
    };
    const std::vector<Case> cases = {
        {"set new", "", {"abc", "abc"}, false, true, "abc"},
        {"empty new without a password", "", {""}, false, false, ""},
        {"cancel first", "", {std::nullopt}, false, false, ""},
        {"differing repetition", "", {"abc", "abd"}, true, false, ""},
        {"cancelled repetition", "", {"abc", std::nullopt}, true, false, ""},
        {"wrong old", "Old1", {"old1"}, true, false, "Old1"},
        {"cancelled old", "Old1", {std::nullopt}, true, false, "Old1"},
        {"change", "Old1", {"Old1", "New2", "New2"}, false, true, "New2"},
        {"remove", "Old1", {"Old1", "", ""}, false, true, ""},
    };
    for (const Case& c : cases) {
        testsupport::ScriptedDialogs dialogs;
        if (c.wrongMessage)
            dialogs.expectExactMessage(MsgDlgType::Error, "Nesprávne heslo !", ModalResult::OK);
        ScriptedAsk ask{c.answers, {}};
        QString password = c.before;
        EXPECT_EQ(shell::NewPasswordFlow::run(password, std::ref(ask), dialogs), c.result) << c.name;
        EXPECT_EQ(password, c.after) << c.name;
        EXPECT_EQ(dialogs.pending(), 0) << c.name;
    }
    ScriptedAsk ask{{"Old1", "x", "x"}, {}};
    testsupport::ScriptedDialogs dialogs;
    QString password = "Old1";
    shell::NewPasswordFlow::run(password, std::ref(ask), dialogs);
    EXPECT_EQ(ask.prompts, QStringList({"Zadajte staré heslo", "Zadajte nové heslo", "Potvrďte nové heslo"}));
}

TEST(PasswordDialogTest, AlphabetAndRememberedShowState)
{
    uitest::application();
    shell::TdlgInputPsswd::setZobrazHeslo(false);
    {
        shell::TdlgInputPsswd dlg;
        EXPECT_EQ(dlg.edPassword->maxLength(), 20);
        EXPECT_EQ(dlg.edPassword->echoMode(), QLineEdit::Password);
        dlg.edPassword->setText("ab č+1 *_()");
        EXPECT_EQ(dlg.edPassword->text(), "ab+1*_()");
        EXPECT_EQ(dlg.edPassword->cursorPosition(), 8);
        dlg.chbZobrazPassword->setChecked(true);
        EXPECT_EQ(dlg.edPassword->echoMode(), QLineEdit::Normal);
        dlg.reject();
    }
    shell::TdlgInputPsswd next;
    EXPECT_TRUE(next.chbZobrazPassword->isChecked());
    EXPECT_EQ(next.edPassword->echoMode(), QLineEdit::Normal);
    shell::TdlgInputPsswd::setZobrazHeslo(false);
}

TEST(PoznFormTest, EleventhLineIsRemoved)
{
    uitest::application();
    db::MemDataset ds;
    ds.fieldDefs().add("POZN", db::FieldType::Memo);
    ds.createDataSet();
    ds.appendRecord({db::Value(QString("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10"))});
    db::DataSource source(&ds);
    shell::TPoznForm form;
    form.DBMemo1->setDataSource(&source);
    form.DBMemo1->setDataField("POZN");
    EXPECT_EQ(form.DBMemo1->document()->blockCount(), 10);
    QTextCursor c(form.DBMemo1->document());
    c.movePosition(QTextCursor::End);
    c.insertText("\nnew");
    EXPECT_EQ(form.DBMemo1->document()->blockCount(), 10);
    EXPECT_EQ(form.DBMemo1->toPlainText(), "1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
}

TEST(ZFakIndexyTest, OrdersAndTags)
{
    using shell::ZFakIndexy;
    EXPECT_EQ(ZFakIndexy::pokladnaVolba("poradie"), 0);
    EXPECT_EQ(ZFakIndexy::pokladnaVolba("DATUMPOR"), 1);
    EXPECT_EQ(ZFakIndexy::pokladnaVolba("ICO"), 2);
    EXPECT_EQ(ZFakIndexy::pokladnaVolba("CISLO"), 2);
    const QStringList tags = {"IDR", "NAZOV", "DATSPLATNO", "IBAN", "UCET"};
    for (int i = 0; i < tags.size(); ++i) {
        EXPECT_EQ(ZFakIndexy::stalePlIndex(i), tags.at(i));
        EXPECT_EQ(ZFakIndexy::stalePlVolba(tags.at(i).toLower()), i);
    }
    EXPECT_EQ(ZFakIndexy::stalePlVolba("OTHER"), 4);
    EXPECT_EQ(ZFakIndexy::majetokIndex(0), "EVIDCISLO");
    EXPECT_EQ(ZFakIndexy::majetokIndex(1), "DATZARA");
}

namespace {
class FormsSmallTest : public shelltest::ShellFixture {};
}

TEST_F(FormsSmallTest, DisplayOrderDialogStornoChangesNothingOkStores)
{
    ctx().firms->FirFilter = 1;
    shell::TZFakForm form;
    form.FirPanel->show();
    form.show();
    EXPECT_TRUE(form.rgFirmy->button(1)->isChecked());
    form.rgFirmy->button(2)->setChecked(true);
    form.reject();
    EXPECT_EQ(ctx().firms->FirFilter, 1);
    form.show();
    form.rgFirmy->button(2)->setChecked(true);
    form.OKBtnClick();
    EXPECT_EQ(ctx().firms->FirFilter, 2);

    shell::TZFakForm majetok;
    majetok.pMajet->show();
    majetok.agenda = "MD";
    majetok.show();
    EXPECT_EQ(majetok.pMajet->title(), "Zotriedenie drobného majetku podľa :");
    majetok.rgMajet->button(1)->setChecked(true);
    majetok.reject();
    EXPECT_EQ(dm().cfg.cfgIndexDMajet->Value(), 0);
    majetok.show();
    majetok.rgMajet->button(1)->setChecked(true);
    majetok.OKBtnClick();
    EXPECT_EQ(dm().cfg.cfgIndexDMajet->Value(), 1);
    EXPECT_EQ(dm().cfg.cfgIndexMajet->Value(), 0);
}

TEST_F(FormsSmallTest, FlushTableFiles)
{
    using shell::TableFileFlush;
    EXPECT_EQ(TableFileFlush::FlushTableFiles(nullptr), TableFileFlush::Missing);
    EXPECT_EQ(TableFileFlush::FlushTableFiles(&dm().tblFormKonf), TableFileFlush::Done);
    db::Table exclusive(&dm().Database, "NastForm.DBF");
    exclusive.setExclusive(true);
    EXPECT_EQ(TableFileFlush::FlushTableFiles(&exclusive), TableFileFlush::Missing);
}
