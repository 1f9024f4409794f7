#include "uiapplication.h"

#include "qtuserdialogs.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

namespace {

// Qt's translations of some languages (Slovak among them) still file the standard button
// texts under the dialog button box, where Qt 6 asks the platform theme for them.
class QtTextsTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (text.isEmpty() && qstrcmp(context, "QPlatformTheme") == 0)
            text = QTranslator::translate("QDialogButtonBox", sourceText, disambiguation, n);
        return text;
    }
};

}  // namespace

UiApplication::UiApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      ownDialogs_(std::make_unique<QtUserDialogs>()),
      reporter_(std::make_unique<ExceptionReporter>(ownDialogs_.get()))
{
}

UiApplication::~UiApplication() = default;

UiApplication* UiApplication::instance()
{
    return qobject_cast<UiApplication*>(QCoreApplication::instance());
}

void UiApplication::setExceptionReporter(std::unique_ptr<ExceptionReporter> reporter)
{
    if (!reporter)
        return;
    if (!reporter->userDialogs())
        reporter->setUserDialogs(ownDialogs_.get());
    reporter_ = std::move(reporter);
}

bool UiApplication::installQtTranslations(const QString& language)
{
    if (qtTranslator_) {
        removeTranslator(qtTranslator_.get());
        qtTranslator_.reset();
    }
    if (language.isEmpty())
        return false;
    auto translator = std::make_unique<QtTextsTranslator>();
    // "qt_<language>" gathers the translations of every Qt module the system has for it.
    if (!translator->load(QStringLiteral("qt_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installTranslator(translator.get());
    qtTranslator_ = std::move(translator);
    return true;
}

bool UiApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reporter_->reportCurrentException();
        return false;
    }
}

}  // namespace ui
