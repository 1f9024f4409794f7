#pragma once
// Starts an animation control the way every window does: a common animation other than the
// file search is an unexpected state; the file search plays the program's own animation; an
// animation that cannot be opened is simply not shown.

namespace ui {
class Animate;
class IUserDialogs;
}  // namespace ui

namespace shell {

void AnimateActivate(ui::Animate& animation, ui::IUserDialogs& dialogs);

}  // namespace shell
