#pragma once
// Everything that asks the user a question or tells him something goes through this
// service, so that data modules and form logic stay free of widgets and tests can script
// the answers. Header-only and QtCore-only.

#include "dialogrules.h"
#include "modalresult.h"
#include "msgdlg.h"

#include <QDate>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <vector>

namespace ui {

// A money amount of four decimals as the input dialog takes and returns it. A plain double
// until the exact money type arrives; callers name this alias so only it has to change.
using CurrencyValue = double;

class IUserDialogs {
public:
    virtual ~IUserDialogs() = default;

    // --- Message dialog -------------------------------------------------------------
    // Shows the message modally and returns the modal result of the pressed button.
    // Captions: the caller's own caption per button position; blank ones keep the standard.
    // The memo flag puts the text into a scrolling box that fits the screen (for long texts).
    virtual ModalResult MessageDlgCaptions(const QString& text, MsgDlgType type, const MsgDlgButtons& buttons,
                                           const QStringList& captions, bool proportionalFont, bool memo,
                                           MsgDlgBtn defaultButton, bool wordWrap) = 0;

    ModalResult MessageDlgEx(const QString& text, MsgDlgType type, const MsgDlgButtons& buttons,
                             bool proportionalFont = true, bool memo = false,
                             MsgDlgBtn defaultButton = MsgDlgBtn::OK, bool wordWrap = true)
    {
        return MessageDlgCaptions(text, type, buttons, {}, proportionalFont, memo, defaultButton, wordWrap);
    }

    // The message routines every module uses.
    void MsgError(const QString& text)
    {
        MessageDlgEx(text, MsgDlgType::Error, {MsgDlgBtn::OK}, true, true, MsgDlgBtn::OK, true);
    }
    void MsgInfo(const QString& text)
    {
        MessageDlgEx(text, MsgDlgType::Information, {MsgDlgBtn::OK}, true, true, MsgDlgBtn::OK, true);
    }
    void MsgWarning(const QString& text)
    {
        MessageDlgEx(text, MsgDlgType::Warning, {MsgDlgBtn::OK}, true, true, MsgDlgBtn::OK, true);
    }
    bool MsgAskYesNo(const QString& text)
    {
        return MessageDlgEx(text, MsgDlgType::Warning, {MsgDlgBtn::Yes, MsgDlgBtn::No}) == ModalResult::Yes;
    }

    // --- Fixed confirmations and notices shared by many agendas --------------------------
    ModalResult ConfirmDateBeforeCheckDate()
    {
        return MessageDlgEx(QStringLiteral("Dátum v doklade je starší ako kontrolný dátum !\n"
                                           "Skontrolujte: Nastavenie / Program / Kontrolný dátum OD\n"
                                           "Pokračovať ?"),
                            MsgDlgType::Confirmation, {MsgDlgBtn::Yes, MsgDlgBtn::No});
    }
    ModalResult ConfirmDateOutsideCheckRange()
    {
        return MessageDlgEx(QStringLiteral("Dátum v doklade je mimo rozsah kontrolného dátumu !\n"
                                           "Skontrolujte: Nastavenie / Program / Kontrolný dátum DO\n"
                                           "Pokračovať ?"),
                            MsgDlgType::Confirmation, {MsgDlgBtn::Yes, MsgDlgBtn::No});
    }
    void ShowDataLocked()
    {
        MessageDlgEx(QStringLiteral("Dáta sú uzamknuté iným užívateľom."), MsgDlgType::Information,
                     {MsgDlgBtn::OK});
    }
    void ShowDataLockedCode(int code)
    {
        processPendingEvents();
        MessageDlgEx(QStringLiteral("Dáta sú uzamknuté iným užívateľom.\nKód : %1").arg(code),
                     MsgDlgType::Information, {MsgDlgBtn::OK});
    }
    void ShowNoCashRegisters()
    {
        MessageDlgEx(QStringLiteral("V zozname pokladní nie je definovaná žiadna pokladňa.\nPridajte pokladňu !"),
                     MsgDlgType::Information, {MsgDlgBtn::OK});
    }
    void ShowCashRegisterMissing(int number)
    {
        MessageDlgEx(
            QStringLiteral("V zozname pokladní nie je definovaná pokladňa číslo %1.\nVyberte inú pokladňu !").arg(number),
                     MsgDlgType::Information, {MsgDlgBtn::OK});
    }
    void ShowCashRegisterHasEntries()
    {
        MessageDlgEx(QStringLiteral("Pokladňa obsahuje zápisy.\nNie je možné ju zmazať !"), MsgDlgType::Warning,
                     {MsgDlgBtn::OK});
    }

    // --- Input dialogs (true when the user pressed OK; the value is changed only then) ----
    // An empty mask means none; a mask without ";" gets ";0; " (see completeEditMask).
    virtual bool InputMaskedText(const QString& caption, const QString& prompt, QString& text, const QString& mask,
                                 int maxLength) = 0;
    // The value returned is rounded to four decimals.
    virtual bool InputCurrencyValue(const QString& caption, const QString& prompt, CurrencyValue& value,
                                    int maxLength, int decimals) = 0;
    // A password typed behind "*"; maxLength 0 means no limit.
    virtual bool inputPassword(const QString& caption, const QString& prompt, QString& password,
                               int maxLength) = 0;

    // --- Choosers -------------------------------------------------------------------
    // A pop-up list at a screen position; the chosen index, or -1 for none or an empty list.
    virtual int ChooseFromList(const QStringList& texts, QPoint screenPos, int highlight) = 0;
    int ChooseFromTexts(const std::vector<QString>& texts, QPoint screenPos, int highlight)
    {
        return ChooseFromList(QStringList(texts.begin(), texts.end()), screenPos, highlight);
    }
    // The period table of the program around the working date; the dates change only when
    // an item was chosen.
    bool ChoosePeriod(QPoint screenPos, const QDate& workingDate, QDate& from, QDate& to)
    {
        const auto range = periodChoiceRange(ChooseFromList(periodChoiceTexts(), screenPos, 0), workingDate);
        if (!range)
            return false;
        from = range->first;
        to = range->second;
        return true;
    }

    // --- Files and folders (empty text when cancelled) -------------------------------
    // Filters are written "Description|*.ext|Description|*.a;*.b"; "Všetky súbory" is added.
    virtual QString AskSaveFileName(const QString& proposedName, const QString& initialFolder,
                                    const QString& filter) = 0;
    // The same with the filter's type the dialog opens on (a position in filter); on return
    // typeIndex is the type the user chose. Without an own form the type stays as given.
    virtual QString AskSaveFileNameOfType(const QString& proposedName, const QString& initialFolder,
                                          const QString& filter, int& typeIndex)
    {
        Q_UNUSED(typeIndex);
        return AskSaveFileName(proposedName, initialFolder, filter);
    }
    QString AskSaveTextFileName(const QString& proposedName)
    {
        return AskSaveFileName(proposedName, QString(), QStringLiteral("Textové súbory (*.txt)|*.txt"));
    }
    virtual QString askOpenFileName(const QString& caption, const QString& initialFolder, const QString& filter) = 0;
    // The folder changes only when one was chosen.
    virtual bool SelectFolder(QString& folder) = 0;
    virtual QString BrowseForFolder(const QString& title) = 0;

    virtual void beep() = 0;

protected:
    // Lets posted window changes land before a notice that must show the current state.
    virtual void processPendingEvents() {}
};

}  // namespace ui
