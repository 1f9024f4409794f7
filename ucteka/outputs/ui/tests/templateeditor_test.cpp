// The template editor: the text is checked as it is typed, an error names its line, a good
// text shows its first page, and saving writes the file.

#include "ucteka/outputs/ui/templateeditor.h"

#include "platform/ui/uiapplication.h"
#include "platform/ui/reportpreview.h"
#include "tests/support/tempfolder.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace outputs;

TEST(TemplateEditor, ChecksPreviewsAndSaves)
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "ucteka_outputs_ui_tests";
        static char* argv[] = {name, nullptr};
        new ui::UiApplication(argc, argv);
    }
    testsupport::TempFolder t;
    const QString path = t.write("dm01_1a1.zur", "I,0,\"A1 Pokus\"\nT,1,0,0,0,300,18,Arial CE,10,0,0,0,0,238,\"Prvý\"\n");
    TemplateEditor editor(path, false);
    editor.refreshPreview();
    EXPECT_EQ(editor.status()->text(), QString::fromUtf8("Predloha je v poriadku."));
    EXPECT_NE(editor.findChild<ui::ReportPreview*>(), nullptr);

    editor.text()->setPlainText("I,0,\"A1 Pokus\"\nT,1,0,0,0,300,18,Arial CE,10,0,0,0,0,238,\"[1 + ]\"\n");
    editor.refreshPreview();
    EXPECT_TRUE(editor.status()->text().contains(QStringLiteral("dm01_1a1.zur, riadok 2"))) << qPrintable(editor.status()->text());
    EXPECT_EQ(t.read("dm01_1a1.zur").count("Prvý"), 1);   // nothing written before saving

    editor.text()->setPlainText("I,0,\"A1 Pokus\"\nT,1,0,0,0,300,18,Arial CE,10,0,0,0,0,238,\"Druhý\"\n");
    ASSERT_TRUE(editor.save());
    EXPECT_TRUE(t.read("dm01_1a1.zur").contains("Druhý"));
}
