#pragma once
// The application object of every program with windows. Its notify() is the one place where
// errors thrown by handlers are caught: Qt must never see an exception cross its event
// dispatch. The programs derive their own application class from it.

#include "exceptionreporter.h"

#include <QApplication>

class QTranslator;

#include <memory>

namespace ui {

class UiApplication : public QApplication {
    Q_OBJECT
public:
    UiApplication(int& argc, char** argv);
    ~UiApplication() override;

    // The running instance, or null when the application object is of another class.
    static UiApplication* instance();

    // Shows errors through the kit's own message dialog until the program gives it its
    // dialogs service, so that no error ends up on the console alone.
    ExceptionReporter& exceptionReporter() { return *reporter_; }
    void setExceptionReporter(std::unique_ptr<ExceptionReporter> reporter);

    bool notify(QObject* receiver, QEvent* event) override;

    // Qt's own texts (the buttons of its file and input dialogs, the edits' context menus)
    // in the language of the country variant ("sk", "cs"), from the Qt translations of the
    // system; an empty language goes back to English. False when they are not installed.
    bool installQtTranslations(const QString& language);

private:
    std::unique_ptr<QTranslator> qtTranslator_;
    std::unique_ptr<IUserDialogs> ownDialogs_;
    std::unique_ptr<ExceptionReporter> reporter_;
};

}  // namespace ui
