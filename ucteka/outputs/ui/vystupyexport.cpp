// "Do súboru" of the outputs window: the save dialog, then the chosen writer.
#include "vystupyform.h"

#include "ucteka/outputs/fileexport.h"
#include "ucteka/outputs/pdf/frxpdfexport.h"
#include "ucteka/outputs/pdf/frxpdffile.h"
#include "ucteka/outputs/pdf/inpdfparform.h"
#include "ucteka/outputs/pdf/pdfparcoder.h"
#include "ucteka/outputs/templatename.h"

#include "platform/db/dataset.h"
#include "platform/pdf/certificatestore.h"
#include "platform/report/jpegexport.h"
#include "platform/report/layoutengine.h"
#include "platform/report/zurreader.h"
#include "platform/ui/iuserdialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <exception>

namespace outputs {

std::vector<db::Dataset*> TVystupyForm::exportDatasets() const
{
    // The master band's dataset and those of the first two detail levels; missing ones are null.
    std::vector<db::Dataset*> sets(3, nullptr);
    for (const report::ReportPage& page : frxReport1_.pages)
        for (const report::Band& band : page.bands) {
            int slot = -1;
            if (band.kind == report::BandKind::MasterData)
                slot = 0;
            else if (band.kind == report::BandKind::DetailData && band.level >= 1 && band.level <= 2)
                slot = band.level;
            if (slot < 0 || sets[size_t(slot)] || band.dataset.isEmpty())
                continue;
            const auto it = datasets_.find(band.dataset.toUpper());
            if (it != datasets_.end())
                sets[size_t(slot)] = it->second;
        }
    return sets;
}

void TVystupyForm::MDExportToCSV(const QString& CSVName, bool KonvDiakrit)
{
    const auto sets = exportDatasets();
    for (size_t i = 0; i < sets.size(); ++i)
        if (sets[i])
            ExportToCSV(*sets[i], i == 0 ? CSVName : DetailFileName(CSVName, int(i)), KonvDiakrit);
}

void TVystupyForm::MDExportToDbf(const QString& DbfName)
{
    const auto sets = exportDatasets();
    for (size_t i = 0; i < sets.size(); ++i)
        if (sets[i])
            UlozDoDbf(i == 0 ? DbfName : DetailFileName(DbfName, int(i)), *sets[i]);
}

void TVystupyForm::exportLaidOut(const QString& file, const QString& ext, bool dataCsv)
{
    const bool keep = env_.keepDiacritics && env_.keepDiacritics();
    if (ext == QLatin1String(".csv") && dataCsv) {
        MDExportToCSV(file, !keep);
        return;
    }
    if (ext == QLatin1String(".dbf")) {
        MDExportToDbf(file);
        return;
    }
    const report::PageModel model = layOutForPrint(frxReport1_);
    if (AbortRequested())
        return;
    const QString title = frxReport1_.name.isEmpty() ? currentTemplate() : frxReport1_.name;
    if (ext == QLatin1String(".htm") || ext == QLatin1String(".html")) {
        ExportPagesToHtml(model, file, title);
    } else if (ext == QLatin1String(".rtf")) {
        ExportPagesToRtf(model, file);
    } else if (ext == QLatin1String(".txt") || ext == QLatin1String(".csv")) {
        ExportPagesToText(model, file);
    } else if (ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg")) {
        report::exportJpeg(model, file);
    } else if (ext == QLatin1String(".pdf")) {
        TfrxPDFExport e;
        pdf::CertificateStore store;
        if (env_.firmConfig) {
            data::FirmConfigItems& cfg = *env_.firmConfig;
            // A cancelled options dialog ends the export without a file.
            if (!ConfigurePdfExport(e, cfg, [&] { return TInPdfParForm::Execute(cfg, store, *services_.dialogs, this); }))
                return;
        }
        e.Title = title;
        e.Services = PdfServices::signingWith(store);
        e.FileName = file;
        e.exportModel(model);
    }
}

void TVystupyForm::UlozDoSuboru(const QString& Subor)
{
    SetAbortFlag(false);
    PrvyCyklus = true;
    if (OnDoSouboruExecute) {
        OnDoSouboruExecute(Subor);
        return;
    }
    if (AbortRequested())
        return;
    const QString name = currentTemplate();
    if (!TemplateName::isFr3(name)) {
        // Line templates keep their own writers with the older report pack.
        services_.dialogs->MsgInfo(QString::fromUtf8("Export do súboru je možný len pre predlohy *.fr3."));
        return;
    }

    ExportTypeOptions options;
    options.xml = je_XML || ucdexml || pendexml;
    const std::vector<TPriponaSuboru> types = ExportTypes(options);
    DefaultTypeInput in;
    in.defExportXml = def_export == TDefExp::deXML;
    in.defExportFdf = def_export == TDefExp::deFDF;
    in.fdfFlags = ucdefdf || pendefdf;
    in.defExpPredloha = def_exp_predloha;
    in.userDefault = env_.defaultExportType ? env_.defaultExportType() : 0;
    int type = DefaultExportType(types, in);

    QString folder = env_.exportFolder ? env_.exportFolder() : QString();
    if (folder.isEmpty())
        folder = QDir::homePath();
    if (DefaultSuborS.isEmpty())
        DefaultSuborS = DefaultSuborName(QDateTime::currentDateTime(), name, env_.developerMode);
    QString file = services_.dialogs->AskSaveFileNameOfType(UpravNazovSuboru(DefaultSuborS), folder,
                                                           ExportFilter(types), type);
    if (file.isEmpty())
        return;
    if (type < 0 || type >= int(types.size()))
        type = 0;
    const TPriponaSuboru& chosen = types[size_t(type)];
    file = WithExtension(file, chosen.sPriponaSuboru);
    const QString chosenFolder = QFileInfo(file).absolutePath();
    if (QDir::cleanPath(chosenFolder) != QDir::cleanPath(folder) && env_.storeExportFolder)
        env_.storeExportFolder(chosenFolder + QLatin1Char('/'));

    const QString ext = chosen.sPriponaSuboru.toLower();
    guarded(name, [&] {
        PripravZostavu_FR();
        if (AbortRequested())
            return;
        if (ext == QLatin1String(".rtf"))
            frxReport1_.variables.setValue(QStringLiteral("Ciarky"), QStringLiteral("0"));
        try {
            exportLaidOut(file, ext, chosen.kind == ExportKind::CsvData);
        } catch (const std::exception& e) {
            // A writer's failure is shown with its own text; the export counts as done.
            services_.dialogs->MsgError(QString::fromUtf8(e.what()));
        }
    });
    UkonciZostavu_FR();
}

}  // namespace outputs
