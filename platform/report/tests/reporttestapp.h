#pragma once
// Text measurement needs a GUI application; the report tests make one offscreen on first use.

namespace reporttest {

void ensureApplication();

}  // namespace reporttest
