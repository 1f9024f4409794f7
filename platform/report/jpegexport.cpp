#include "jpegexport.h"

#include "pagerenderer.h"
#include "reporterror.h"

#include <QFileInfo>
#include <QImageWriter>

namespace report {

QStringList exportJpeg(const PageModel& model, const QString& basePath, std::vector<int> pages, double zoom, int quality)
{
    if (pages.empty())
        for (int i = 0; i < model.pageCount(); ++i)
            pages.push_back(i);
    const QFileInfo base(basePath);
    const QString suffix = base.suffix().isEmpty() ? QStringLiteral("jpg") : base.suffix();
    const QString stem = base.path() + QLatin1Char('/') + base.completeBaseName();
    QStringList written;
    for (int index : pages) {
        if (index < 0 || index >= model.pageCount())
            continue;
        const QString file = pages.size() == 1 ? base.filePath()
                                               : QStringLiteral("%1_%2.%3").arg(stem).arg(index + 1).arg(suffix);
        QImageWriter writer(file, "jpeg");
        writer.setQuality(quality);
        if (!writer.write(PageRenderer::toImage(model.pages[size_t(index)], zoom)))
            throw ReportError(QStringLiteral("Súbor \"%1\" sa nepodarilo zapísať: %2").arg(file, writer.errorString()));
        written << file;
    }
    return written;
}

}  // namespace report
