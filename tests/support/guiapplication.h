#pragma once
// A GUI application for tests that measure or paint text without windows (offscreen).

namespace testsupport {

void ensureGuiApplication();

}  // namespace testsupport
