#pragma once
// The one application object of the widget tests, made on first use.

class QApplication;

namespace uitest {

// Creates the program's application class when no application object exists yet.
QApplication* application();

}  // namespace uitest
