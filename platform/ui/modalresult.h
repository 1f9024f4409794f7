#pragma once
// What a modal window answers. The numbers are the ones callers compare with (yes is 6,
// no is 7 ...), so ported code can keep its tests of the result unchanged.

namespace ui {

enum class ModalResult : int {
    None = 0,
    OK = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
    All = 8,
    NoToAll = 9,
    YesToAll = 10,
    Close = 11,
};

}  // namespace ui
