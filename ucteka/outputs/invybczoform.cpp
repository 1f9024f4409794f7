#include "invybczoform.h"

#include "templatename.h"

namespace outputs {

int& TInVybCZoForm::lastPart()
{
    static int part = 0;
    return part;
}

bool TInVybCZoForm::VyberCast(ui::IFormLauncher& launcher, QString& name)
{
    const QChar count = TemplateName::at(name, 6);
    if (count < QLatin1Char('2'))
        return true;
    TInVybCZoForm form;
    form.partCount = count > QLatin1Char('3') ? 4 : count > QLatin1Char('2') ? 3 : 2;
    form.ItemIndex = std::min(lastPart(), form.partCount - 1);
    if (launcher.ShowModal(form) != ui::ModalResult::OK)
        return false;
    const int part = std::clamp(form.ItemIndex, 0, form.partCount - 1);
    lastPart() = part;
    name[4] = part == 0 ? QLatin1Char('_') : QChar('1' + part);
    return true;
}

}  // namespace outputs
