#pragma once
// "Editovať": the template's text in an editor with a live preview of its first page over the
// run's data. The text is checked as it is typed; an error names its line. Saving writes the
// file through a new file renamed over the old one.

#include "platform/report/variablelist.h"

#include <QDialog>
#include <QStringList>

#include <map>

class QLabel;
class QPlainTextEdit;
class QTimer;
class QVBoxLayout;

namespace db {
class Dataset;
}
namespace report {
class FunctionRegistry;
class PageStream;
}
namespace ui {
class ReportPreview;
}

namespace outputs {

class TemplateEditor : public QDialog {
    Q_OBJECT
public:
    TemplateEditor(const QString& path, bool designer, QWidget* parent = nullptr);
    ~TemplateEditor() override;

    void setPreviewInputs(const std::map<QString, db::Dataset*>& datasets, const QStringList& parameters,
                          const report::VariableList& variables, const report::FunctionRegistry* functions);
    // Shows the editor modally; true when the text was saved.
    bool execEditor();

    QPlainTextEdit* text() const { return text_; }
    QLabel* status() const { return status_; }
    // Lays the current text out now (the timer does it after typing pauses).
    void refreshPreview();
    bool save();

protected:
    void reject() override;

private:
    QString path_;
    bool designer_;
    bool saved_ = false;
    QPlainTextEdit* text_;
    QLabel* status_;
    QVBoxLayout* previewBox_;
    QTimer* timer_;
    report::PageStream* stream_ = nullptr;
    ui::ReportPreview* preview_ = nullptr;
    std::map<QString, db::Dataset*> datasets_;
    QStringList parameters_;
    report::VariableList variables_;
    const report::FunctionRegistry* functions_ = nullptr;
};

}  // namespace outputs
