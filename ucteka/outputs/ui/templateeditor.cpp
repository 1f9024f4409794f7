#include "templateeditor.h"

#include "ucteka/outputs/templatefolder.h"

#include "platform/report/fr3reader.h"
#include "platform/report/layoutengine.h"
#include "platform/report/pagestream.h"
#include "platform/report/reporterror.h"
#include "platform/report/zurreader.h"
#include "platform/ui/reportpreview.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace outputs {

TemplateEditor::TemplateEditor(const QString& path, bool designer, QWidget* parent)
    : QDialog(parent), path_(path), designer_(designer)
{
    setObjectName(QStringLiteral("TemplateEditor"));
    setWindowTitle(QStringLiteral("Editovať predlohu - %1").arg(QFileInfo(path).fileName()));
    auto* root = new QVBoxLayout(this);
    auto* split = new QSplitter(Qt::Horizontal, this);
    root->addWidget(split, 1);
    text_ = new QPlainTextEdit(split);
    text_->setObjectName(QStringLiteral("text"));
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setPlainText(TemplateFolder::readText(path));
    auto* previewHost = new QWidget(split);
    previewBox_ = new QVBoxLayout(previewHost);
    previewBox_->setContentsMargins(0, 0, 0, 0);
    split->setSizes({560, 640});
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    root->addWidget(status_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ulozit = buttons->addButton(QStringLiteral("&Uložiť"), QDialogButtonBox::AcceptRole);
    ulozit->setObjectName(QStringLiteral("UlozitBtn"));
    QPushButton* zavriet = buttons->addButton(QStringLiteral("Zavrieť"), QDialogButtonBox::RejectRole);
    zavriet->setObjectName(QStringLiteral("ZavrietBtn"));
    root->addWidget(buttons);
    connect(ulozit, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(zavriet, &QPushButton::clicked, this, &QDialog::reject);
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(400);
    connect(timer_, &QTimer::timeout, this, &TemplateEditor::refreshPreview);
    connect(text_, &QPlainTextEdit::textChanged, timer_, qOverload<>(&QTimer::start));
    resize(1200, 760);
}

TemplateEditor::~TemplateEditor()
{
    delete preview_;
    delete stream_;
}

void TemplateEditor::setPreviewInputs(const std::map<QString, db::Dataset*>& datasets, const QStringList& parameters,
                                      const report::VariableList& variables, const report::FunctionRegistry* functions)
{
    variables_ = variables;
    datasets_ = datasets;
    parameters_ = parameters;
    functions_ = functions;
}

bool TemplateEditor::execEditor()
{
    refreshPreview();
    exec();
    return saved_;
}

void TemplateEditor::refreshPreview()
{
    const QByteArray data = text_->toPlainText().toUtf8();
    const QString name = QFileInfo(path_).fileName();
    report::PageModel model;
    try {
        report::Report tpl = designer_ ? report::Fr3Reader::read(data, name) : report::ZurReader::read(data, name);
        // The run's values show through, so the preview looks as the output will.
        for (const report::Variable& v : variables_.entries())
            if (!v.isCategory() && tpl.variables.contains(v.name))
                tpl.variables.setValue(v.name, v.value);
        report::LayoutEngine engine(tpl, functions_);
        for (const auto& [n, d] : datasets_)
            engine.setDataset(n, d);
        engine.setParameters(parameters_);
        // The first page is enough to see a change; long lists are not laid out per key.
        engine.setPageReady([](int, const report::LaidOutPage&) { return false; });
        model = engine.run();
        status_->setText(QStringLiteral("Predloha je v poriadku."));
    } catch (const report::ReportError& e) {
        status_->setText(e.in(name).text());
        return;
    }
    delete preview_;
    delete stream_;
    stream_ = new report::PageStream;
    stream_->setModel(std::move(model));
    preview_ = new ui::ReportPreview(stream_);
    preview_->setZoomMode(ui::ReportPreview::ZoomMode::PageWidth);
    // The editor's own buttons close it; the embedded preview keeps only its paging.
    if (auto* close = preview_->findChild<QPushButton*>(QStringLiteral("btnZavriet")))
        close->hide();
    previewBox_->addWidget(preview_);
}

bool TemplateEditor::save()
{
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly)) {
        status_->setText(QStringLiteral("Predlohu %1 nie je možné uložiť.").arg(QFileInfo(path_).fileName()));
        return false;
    }
    f.write(text_->toPlainText().toUtf8());
    if (!f.commit()) {
        status_->setText(QStringLiteral("Predlohu %1 nie je možné uložiť.").arg(QFileInfo(path_).fileName()));
        return false;
    }
    saved_ = true;
    return true;
}

void TemplateEditor::reject()
{
    timer_->stop();
    QDialog::reject();
}

}  // namespace outputs
