#include "codechoice.h"

#include "ui/controlerrors.h"
#include "ui/fieldlink.h"

#include "db/field.h"

namespace shell {

std::optional<int> CodeChoice::stored(const ui::FieldLink& link)
{
    const db::Field* f = link.field();
    if (!f || !link.active())
        return std::nullopt;
    return f->dataType() == db::FieldType::Boolean ? (f->asBoolean() ? 1 : 0) : int(f->asInteger());
}

bool CodeChoice::write(ui::FieldLink& link, const std::function<void()>& settle)
{
    try {
        if (!link.edit()) {
            link.reset();
            return false;
        }
        if (settle)
            settle();
        link.modified();
        link.updateRecord();
    } catch (...) {
        link.reset();
        ui::ControlErrors::report(std::current_exception());
        return false;
    }
    return true;
}

}  // namespace shell
