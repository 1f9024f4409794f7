#include "agendaswitcher.h"

#include "agendacatalog.h"

namespace shell {

bool AgendaSwitcher::PovolZmenuAgendy(TTypAgendy agenda)
{
    if (StavOkien > 1)
        return false;   // an editor is open
    if (StavOkien == 1) {
        if (agenda == AktivnyForm)
            return false;   // the list stays
        ZrusExistChildForm(AktivnyForm);
        StavOkien = 0;
        AktivnyForm = agNO;
        return true;
    }
    AktivnyForm = agNO;
    return true;
}

bool AgendaSwitcher::openList(TTypAgendy agenda)
{
    if (!PovolZmenuAgendy(agenda))
        return false;
    AktivnyForm = agenda;
    if (!w_.create || !w_.create(agenda, agNO)) {
        AktivnyForm = agNO;
        if (w_.formResize1)
            w_.formResize1();   // the list that was closed gave the menus back
        return false;
    }
    ++StavOkien;
    if (w_.show)
        w_.show(agenda);
    if (w_.formResize1)
        w_.formResize1();
    return true;
}

bool AgendaSwitcher::openEditor(TTypAgendy editor, TTypAgendy parent)
{
    if (!w_.create || !w_.create(editor, parent))
        return false;
    ++StavOkien;
    AktivnyForm = editor;
    if (w_.show)
        w_.show(editor);
    if (w_.formResize1)
        w_.formResize1();
    return true;
}

void AgendaSwitcher::ZrusExistChildForm(TTypAgendy agenda)
{
    const bool exists = w_.exists && w_.exists(agenda);
    switch (AgendaCatalog::releaseKind(agenda)) {
    case AgendaCatalog::Release::CloseOrRelease:
        if (exists && w_.visible && w_.visible(agenda)) {
            if (w_.close)
                w_.close(agenda);   // its close handler posts 0x40D again
        } else if (w_.release) {
            w_.release(agenda);
        }
        break;
    case AgendaCatalog::Release::ReleaseNow:
    case AgendaCatalog::Release::ReleaseNowKeepList:
        if (w_.release)
            w_.release(agenda);
        break;
    case AgendaCatalog::Release::None:
        return;
    }
    const TTypAgendy list = AgendaCatalog::exceptionListOf(agenda);
    if (list != agNO && w_.rightsMode && w_.rightsMode() && w_.clearExceptions)
        w_.clearExceptions(list);
}

void AgendaSwitcher::SchovajNadradenyForm(TTypAgendy parent)
{
    if (w_.exists && w_.exists(parent) && w_.detach)
        w_.detach(parent);
}

void AgendaSwitcher::ZobrazNadradenyForm(TTypAgendy parent, TTypAgendy editor)
{
    if (parent == agNO || !w_.exists || !w_.exists(parent))
        return;
    if (!AgendaCatalog::keepsBolChildForm(parent) && w_.setBolChildForm)
        w_.setBolChildForm(parent, editor);
    if (w_.attach)
        w_.attach(parent);
    AktivnyForm = parent;
}

void AgendaSwitcher::windowClosed()
{
    if (StavOkien > 0)
        --StavOkien;
    if (w_.formResize1)
        w_.formResize1();
}

}  // namespace shell

