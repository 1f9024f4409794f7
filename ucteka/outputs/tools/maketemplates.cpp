// Writes the shipped code-list templates of both country variants into the repository's
// template folders: ucteka-templates <repository>/templates
// Run it after changing the columns of a code list; the tests compare the files with it.

#include "ucteka/outputs/codelisttemplates.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <templates folder>\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const bool czech : {false, true}) {
        const QString folder = root.filePath(czech ? QStringLiteral("cz/PREDLOHY") : QStringLiteral("sk/PREDLOHY"));
        QDir().mkpath(folder);
        for (const outputs::CodeListTemplates::Template& t : outputs::CodeListTemplates::build(czech)) {
            QSaveFile f(QDir(folder).filePath(t.fileName));
            const QByteArray data = outputs::CodeListTemplates::fileContents(t);
            if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(f.fileName()), qPrintable(f.errorString()));
                return 1;
            }
        }
    }
    return 0;
}
