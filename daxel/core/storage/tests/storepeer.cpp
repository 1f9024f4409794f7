// A second process for the record-lock test: opens one stored document of a firm folder
// as a form window would, says "locked" or "refused", and holds it until a line arrives
// on stdin or stdin closes.
#include "daxel/core/storage/dbfdataconnection.h"
#include "daxel/core/storage/dbstore.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Answers every dialog with "no"; messages go to stderr.
class SilentDialogs : public ui::IUserDialogs {
public:
    ui::ModalResult MessageDlgCaptions(const QString& text, ui::MsgDlgType, const ui::MsgDlgButtons&,
                                       const QStringList&, bool, bool, ui::MsgDlgBtn, bool) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return ui::ModalResult::No;
    }
    bool InputMaskedText(const QString&, const QString&, QString&, const QString&, int) override { return false; }
    bool InputCurrencyValue(const QString&, const QString&, ui::CurrencyValue&, int, int) override { return false; }
    bool inputPassword(const QString&, const QString&, QString&, int) override { return false; }
    int ChooseFromList(const QStringList&, QPoint, int) override { return -1; }
    QString AskSaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString askOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    bool SelectFolder(QString&) override { return false; }
    QString BrowseForFolder(const QString&) override { return {}; }
    void beep() override {}
};

}  // namespace

// storepeer <folder> <form code> <file id>
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3)
        return 2;
    SilentDialogs dialogs;
    daxel::StartupSettings settings;
    settings.CountryVariant = 1;
    daxel::TDbfDataConnection connection(args[0], settings, dialogs, nullptr);
    auto store = connection.CreateStore(args[1]);
    auto& dbStore = static_cast<daxel::TDbStore&>(*store);
    const bool ok = dbStore.OpenDocument(args[2].toInt(), false);
    std::printf("%s\n", ok ? "locked" : "refused");
    std::fflush(stdout);
    if (ok) {
        std::string line;
        std::getline(std::cin, line);
    }
    return 0;
}
