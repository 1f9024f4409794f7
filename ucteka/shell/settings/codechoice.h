#pragma once
// What the code-storing controls of the settings window (drop-down and radio group) share:
// reading the stored code and writing a choice of the user through their field link.

#include <functional>
#include <optional>

namespace ui {
class FieldLink;
}

namespace shell {

class CodeChoice {
public:
    // The code in the bound field (a Boolean reads as 1 or 0); none without a field or an
    // open table.
    static std::optional<int> stored(const ui::FieldLink& link);
    // Puts the record into edit, lets settle() bring the control in line and writes it into
    // the record buffer. A refusal or an error rereads the field (errors are reported).
    // True when the choice was written.
    static bool write(ui::FieldLink& link, const std::function<void()>& settle = {});
};

}  // namespace shell
