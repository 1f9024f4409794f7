#include "pdftestkit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QProcess>
#include <QStandardPaths>

namespace pdftest {

namespace {
// Pictures are painted and the dialog shown: one offscreen application for the whole run.
class Application : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance())
            return;
        static int argc = 1;
        static char name[] = "ucteka_outputs_pdf_tests";
        static char* argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
};
[[maybe_unused]] ::testing::Environment* const application = ::testing::AddGlobalTestEnvironment(new Application);
}  // namespace

report::Primitive text(const QString& s, const QRectF& box, const report::ReportFont& font)
{
    report::Primitive p;
    p.kind = report::PrimitiveKind::Text;
    p.rect = box;
    p.font = font;
    p.lines.push_back({QPointF(box.left() + 2, box.top() + 14), s});
    return p;
}

report::Primitive rect(const QRectF& box, const QColor& fill)
{
    report::Primitive p;
    p.kind = report::PrimitiveKind::Rect;
    p.rect = box;
    p.fillColor = fill;
    return p;
}

report::LaidOutPage a4(std::vector<report::Primitive> items)
{
    report::LaidOutPage page;
    page.size = QSizeF(793.7, 1122.5);
    page.items = std::move(items);
    return page;
}

report::PageModel model(std::vector<report::LaidOutPage> pages)
{
    report::PageModel m;
    m.pages = std::move(pages);
    return m;
}

outputs::PdfServices fixedServices()
{
    outputs::PdfServices s;
    s.clock = [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 30)); };
    s.guid = [] { return QUuid(QStringLiteral("{12345678-9abc-def0-1234-56789abcdef0}")); };
    return s;
}

namespace {
class FakeSigner : public pdf::Signer {
public:
    explicit FakeSigner(QByteArray s) : s_(std::move(s)) {}
    QByteArray signDetached(const std::vector<QByteArray>&) override { return s_; }

private:
    QByteArray s_;
};
}  // namespace

std::unique_ptr<pdf::Signer> fakeSigner(QByteArray signature)
{
    return std::make_unique<FakeSigner>(std::move(signature));
}

QByteArray exportBytes(outputs::TfrxPDFExport& e, const report::PageModel& m)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    e.Stream = &buffer;
    e.exportModel(m);
    e.Stream = nullptr;
    return bytes;
}

ToolRun run(const QString& program, const QStringList& arguments)
{
    ToolRun r;
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        r.missing = true;
        return r;
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(path, arguments);
    p.waitForFinished(60000);
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAll();
    return r;
}

}  // namespace pdftest
