// An agenda's outputs window over generated invoices: one output with a designer template,
// one with a line template. Templates and the firm folder are copied to a temporary folder,
// so the runs' maker lines and work tables never touch the repository.
//
//     outputs-demo [--rows N] [--pdf FOLDER]
//
// --pdf prints both outputs to PDF files in the folder instead of showing the window, and
// says whether any work file was left in the firm folder.

#include "ucteka/outputs/ui/outputsviews.h"
#include "ucteka/outputs/ui/vystupyform.h"

#include "platform/db/memdataset.h"
#include "platform/ui/maskedit.h"
#include "platform/ui/qtformlauncher.h"
#include "platform/ui/qtuserdialogs.h"
#include "platform/ui/uiapplication.h"

#include <QCommandLineParser>
#include <QDir>
#include <QListWidget>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const char* const kTowns[] = {"Banská Bystrica", "Bratislava", "Košice", "Nitra", "Prešov", "Trenčín", "Žilina"};
const char* const kNames[] = {"Agro Hont, s.r.o.", "Bytové družstvo Štúrovo", "Čistiareň Ľubovňa", "Drevoplast, a.s.",
                              "Elektro Šťastný", "Fényes Kft.", "Gazdovský dvor", "Hydina Žabokreky"};

class TVDemoForm : public outputs::TVystupyForm {
public:
    TVDemoForm(const outputs::OutputsEnvironment& env, const Services& services, int rows)
        : TVystupyForm(env, services), rows_(rows)
    {
        setWindowTitle(QStringLiteral("Výstupy - vydané faktúry"));
    }

    void FormCreate() override
    {
        TVystupyForm::FormCreate();
        ListBox1->clear();
        for (const char* name : {"Zoznam vydaných faktúr", "Faktúry podľa miest"}) {
            auto* item = new QListWidgetItem(QString::fromUtf8(name), ListBox1);
            item->setData(Qt::UserRole, ListBox1->count() - 1);
        }
    }
    void FormShow() override
    {
        PrefixPredlohy = QStringLiteral("DM");
        TVystupyForm::FormShow();
    }
    void PripravPriprav() override
    {
        auto d = std::make_unique<db::MemDataset>();
        d->fieldDefs().add("CISLO", db::FieldType::String, 10);
        d->fieldDefs().add("MESTO", db::FieldType::String, 30);
        d->fieldDefs().add("NAZOV", db::FieldType::String, 60);
        d->fieldDefs().add("SUMA", db::FieldType::Float, 14, 2);
        d->createDataSet();
        for (int i = 0; i < rows_ && !AbortRequested(); ++i)
            d->appendRecord({QStringLiteral("2024%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                             QString::fromUtf8(kTowns[i * 7 / rows_ % 7]), QString::fromUtf8(kNames[i % 8]),
                             (i * 7919 % 250000) / 100.0});
        if (ListBox1Zostava == 1)
            d->setIndexFieldNames("MESTO;CISLO");
        d->first();
        SetDataset(QStringLiteral("Faktury"), std::move(d));
        if (JeFastReport) {
            VlozPremennePreVsetkyZostavy_FR(QDate::currentDate().toJulianDay() - QDate(1899, 12, 30).toJulianDay(), 0, 0);
            ZrusAVytvorSkupinuPremennych(QStringLiteral("zostavy"));
            AddFrParam(QStringLiteral("zostavy"), QStringLiteral("Firma"), environment().firmParameters(0).FIRMA);
            AddFrParam(QStringLiteral("zostavy"), QStringLiteral("Obdobie"),
                       MaskEdit1->text() + QStringLiteral(" - ") + MaskEdit2->text());
        } else {
            VlozParametrePreVsetkyZostavy(0);
            VlozPrazdneParametre(Sestava1Params().size());
        }
    }

private:
    int rows_;
};

bool copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& f : QDir(from).entryList(QDir::Files))
        if (!QFile::copy(QDir(from).filePath(f), QDir(to).filePath(f)))
            return false;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    ui::UiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Ucteka"));
    QCommandLineParser args;
    args.addOption({"rows", "rows of the generated invoices", "N", "300"});
    args.addOption({"pdf", "print both outputs to PDF files in this folder", "FOLDER"});
    args.addHelpOption();
    args.process(app);

    QTemporaryDir root;
    const QString templates = root.filePath(QStringLiteral("PREDLOHY"));
    const QString firm = root.filePath(QStringLiteral("DATA0001"));
    if (!copyFolder(QStringLiteral(UCTEKA_OUTPUTS_DEMO_TEMPLATES), templates) || !QDir().mkpath(firm))
        return 1;

    outputs::OutputsEnvironment env;
    env.templateFolder = templates;
    env.firmFolder = firm;
    env.installation = QStringLiteral("Ukážková inštalácia");
    env.firmParameters = [](int) {
        outputs::FirmParameters p;
        p.FIRMA = QStringLiteral("Ukážková firma, s.r.o.");
        p.ICO = QStringLiteral("12345678");
        return p;
    };
    ui::QtUserDialogs dialogs;
    ui::QtFormLauncher launcher;
    outputs::registerOutputsViews(launcher);
    TVDemoForm window(env, {&dialogs, &launcher, nullptr}, std::max(1, args.value("rows").toInt()));

    if (args.isSet("pdf")) {
        const QString folder = args.value("pdf");
        QDir().mkpath(folder);
        int job = 0;
        window.setPrinterFactory(
            [&](const QString&, int) {
                auto p = std::make_shared<QPrinter>(QPrinter::HighResolution);
                p->setOutputFormat(QPrinter::PdfFormat);
                p->setOutputFileName(QDir(folder).filePath(QStringLiteral("vystup%1.pdf").arg(++job)));
                return p;
            },
            [] { return QStringList(); });
        window.FormShow();
        for (int output = 0; output < 2; ++output) {
            window.ListBox1->setCurrentRow(output);
            window.TlacBtnClick();
        }
        const QStringList left = QDir(firm).entryList(QDir::Files | QDir::Hidden);
        std::printf("%d PDF files in %s; work files left: %lld\n", job, qPrintable(folder), qsizetype(left.size()));
        return left.isEmpty() && job == 2 ? 0 : 1;
    }
    window.exec();
    return 0;
}
