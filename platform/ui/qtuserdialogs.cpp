#include "qtuserdialogs.h"

#include "inputdialog.h"
#include "messagedialog.h"
#include "mpopupmenu.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>

namespace ui {

namespace {

const QString folderTitle = QStringLiteral("Výber adresára");

// Qt's own dialogs, so that captions and behaviour are the same on every desktop.
void prepareFileDialog(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
}

}  // namespace

QtUserDialogs::QtUserDialogs(QWidget* mainWindow) : mainWindow_(mainWindow) {}

void QtUserDialogs::setMainWindow(QWidget* mainWindow)
{
    mainWindow_ = mainWindow;
}

QWidget* QtUserDialogs::dialogParent() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return mainWindow_.data();
}

ModalResult QtUserDialogs::MessageDlgCaptions(const QString& text, MsgDlgType type, const MsgDlgButtons& buttons,
                                              const QStringList& captions, bool proportionalFont, bool memo,
                                              MsgDlgBtn defaultButton, bool wordWrap)
{
    MessageDialog dialog(text, type, buttons, captions, proportionalFont, memo, defaultButton, wordWrap,
                         dialogParent());
    if (programTitleCaptions_)
        dialog.setWindowTitle(QGuiApplication::applicationDisplayName());
    return dialog.run();
}

bool QtUserDialogs::InputMaskedText(const QString& caption, const QString& prompt, QString& text,
                                    const QString& mask, int maxLength)
{
    InputDialog dialog(caption, prompt, dialogParent());
    dialog.setMaskedText(text, mask, maxLength);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = dialog.maskedText();
    return true;
}

bool QtUserDialogs::InputCurrencyValue(const QString& caption, const QString& prompt, CurrencyValue& value,
                                       int maxLength, int decimals)
{
    InputDialog dialog(caption, prompt, dialogParent());
    dialog.setCurrency(value, maxLength, decimals);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.currencyValue();
    return true;
}

bool QtUserDialogs::inputPassword(const QString& caption, const QString& prompt, QString& password, int maxLength)
{
    InputDialog dialog(caption, prompt, dialogParent());
    dialog.setPassword(maxLength);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    password = dialog.password();
    return true;
}

int QtUserDialogs::ChooseFromList(const QStringList& texts, QPoint screenPos, int highlight)
{
    if (texts.isEmpty())
        return -1;
    TMPopupMenu menu;
    for (const QString& text : texts)
        menu.AddMenuItem(text);
    menu.SelectedIndex = highlight;
    return menu.Popup(screenPos.x(), screenPos.y());
}

QString QtUserDialogs::startFolder(const QString& folder)
{
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QStringList QtUserDialogs::fileFilters(const QString& filter)
{
    const QString all = QStringLiteral("Všetky súbory (*.*)|*.*");
    return qtNameFilters(filter.isEmpty() ? all : filter + QLatin1Char('|') + all);
}

QString QtUserDialogs::AskSaveFileName(const QString& proposedName, const QString& initialFolder,
                                       const QString& filter)
{
    QFileDialog dialog(dialogParent());
    prepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(fileFilters(filter));
    dialog.setDirectory(startFolder(initialFolder));
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtUserDialogs::AskSaveFileNameOfType(const QString& proposedName, const QString& initialFolder,
                                             const QString& filter, int& typeIndex)
{
    QFileDialog dialog(dialogParent());
    prepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = fileFilters(filter);
    dialog.setNameFilters(filters);
    if (typeIndex >= 0 && typeIndex < filters.size())
        dialog.selectNameFilter(filters.at(typeIndex));
    dialog.setDirectory(startFolder(initialFolder));
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const int chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0)
        typeIndex = chosen;
    return dialog.selectedFiles().constFirst();
}

QString QtUserDialogs::askOpenFileName(const QString& caption, const QString& initialFolder, const QString& filter)
{
    QFileDialog dialog(dialogParent(), caption);
    prepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(fileFilters(filter));
    dialog.setDirectory(startFolder(initialFolder));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool QtUserDialogs::SelectFolder(QString& folder)
{
    QFileDialog dialog(dialogParent(), folderTitle);
    prepareFileDialog(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Vyber"));
    dialog.setDirectory(startFolder(folder));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    folder = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    return true;
}

QString QtUserDialogs::BrowseForFolder(const QString& title)
{
    QFileDialog dialog(mainWindow_ ? mainWindow_.data() : dialogParent(), title);
    prepareFileDialog(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setDirectory(QDir::homePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

void QtUserDialogs::beep()
{
    QApplication::beep();
}

void QtUserDialogs::processPendingEvents()
{
    QCoreApplication::processEvents();
}

}  // namespace ui
