#pragma once
// Kinds, captions and the default/cancel choice of the message dialog. Header-only and
// QtCore-only: the real dialog, the scripted test double and data modules share these rules.

#include "modalresult.h"

#include <QList>
#include <QString>

namespace ui {

// In the order the program declares them.
enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

enum class MsgDlgBtn { Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help, Close };

using MsgDlgButtons = QList<MsgDlgBtn>;

// The window caption of a type; empty for the custom type, which shows the application's title.
inline QString msgDlgTypeCaption(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning: return QStringLiteral("Varovanie");
    case MsgDlgType::Error: return QStringLiteral("Chyba");
    case MsgDlgType::Information: return QStringLiteral("Informácia");
    case MsgDlgType::Confirmation: return QStringLiteral("Potvrdenie");
    case MsgDlgType::Custom: break;
    }
    return {};
}

inline QString msgDlgStandardCaption(MsgDlgBtn button)
{
    switch (button) {
    case MsgDlgBtn::Yes: return QStringLiteral("&Ano");
    case MsgDlgBtn::No: return QStringLiteral("&Nie");
    case MsgDlgBtn::OK: return QStringLiteral("OK");
    case MsgDlgBtn::Cancel: return QStringLiteral("Storno");
    case MsgDlgBtn::Abort: return QStringLiteral("&Abort");
    case MsgDlgBtn::Retry: return QStringLiteral("Znovu");
    case MsgDlgBtn::Ignore: return QStringLiteral("&Ignorovať");
    case MsgDlgBtn::All: return QStringLiteral("&Všetko");
    case MsgDlgBtn::NoToAll: return QStringLiteral("N&o to All");
    case MsgDlgBtn::YesToAll: return QStringLiteral("Yes to &All");
    case MsgDlgBtn::Help: return QStringLiteral("&Pomoc");
    case MsgDlgBtn::Close: return QStringLiteral("&Close");
    }
    return {};
}

// The name the button control bears (its objectName).
inline QString msgDlgButtonName(MsgDlgBtn button)
{
    switch (button) {
    case MsgDlgBtn::Yes: return QStringLiteral("Yes");
    case MsgDlgBtn::No: return QStringLiteral("No");
    case MsgDlgBtn::OK: return QStringLiteral("OK");
    case MsgDlgBtn::Cancel: return QStringLiteral("Cancel");
    case MsgDlgBtn::Abort: return QStringLiteral("Abort");
    case MsgDlgBtn::Retry: return QStringLiteral("Retry");
    case MsgDlgBtn::Ignore: return QStringLiteral("Ignore");
    case MsgDlgBtn::All: return QStringLiteral("All");
    case MsgDlgBtn::NoToAll: return QStringLiteral("NoToAll");
    case MsgDlgBtn::YesToAll: return QStringLiteral("YesToAll");
    case MsgDlgBtn::Help: return QStringLiteral("Help");
    case MsgDlgBtn::Close: return QStringLiteral("Close");
    }
    return {};
}

inline ModalResult msgDlgModalResult(MsgDlgBtn button)
{
    switch (button) {
    case MsgDlgBtn::Yes: return ModalResult::Yes;
    case MsgDlgBtn::No: return ModalResult::No;
    case MsgDlgBtn::OK: return ModalResult::OK;
    case MsgDlgBtn::Cancel: return ModalResult::Cancel;
    case MsgDlgBtn::Abort: return ModalResult::Abort;
    case MsgDlgBtn::Retry: return ModalResult::Retry;
    case MsgDlgBtn::Ignore: return ModalResult::Ignore;
    case MsgDlgBtn::All: return ModalResult::All;
    case MsgDlgBtn::NoToAll: return ModalResult::NoToAll;
    case MsgDlgBtn::YesToAll: return ModalResult::YesToAll;
    case MsgDlgBtn::Help: return ModalResult::None;
    case MsgDlgBtn::Close: return ModalResult::Close;
    }
    return ModalResult::None;
}

inline bool IsButtonInList(MsgDlgBtn button, const MsgDlgButtons& buttons)
{
    return buttons.contains(button);
}

// The requested kind when listed, else OK, else yes, else the first listed button.
inline MsgDlgBtn msgDlgDefaultButton(const MsgDlgButtons& buttons, MsgDlgBtn requested)
{
    for (MsgDlgBtn candidate : {requested, MsgDlgBtn::OK, MsgDlgBtn::Yes})
        if (buttons.contains(candidate))
            return candidate;
    return buttons.isEmpty() ? MsgDlgBtn::OK : buttons.first();
}

// Cancel when listed, else no when listed, else OK. The result may be a kind that is not
// listed (yes, retry ...): then no button answers Escape.
inline MsgDlgBtn msgDlgCancelButton(const MsgDlgButtons& buttons)
{
    if (buttons.contains(MsgDlgBtn::Cancel))
        return MsgDlgBtn::Cancel;
    if (buttons.contains(MsgDlgBtn::No))
        return MsgDlgBtn::No;
    return MsgDlgBtn::OK;
}

// The caption a button shows: the caller's own at the same position unless it is blank.
inline QString msgDlgButtonCaption(const MsgDlgButtons& buttons, const QStringList& captions, qsizetype position)
{
    if (position < captions.size() && !captions.at(position).trimmed().isEmpty())
        return captions.at(position);
    return msgDlgStandardCaption(buttons.at(position));
}

}  // namespace ui
