// The engine's command-line tool: writes the template folders of a program folder from the
// schema catalogue, and lists a table.
#include "db/dberror.h"
#include "db/schemacatalog.h"
#include "db/table.h"
#include "db/templatebuilder.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage:\n"
                 "  dbftool generate <schema folder> <program folder>\n"
                 "  dbftool list <table file> [tag]\n");
    return 2;
}

int generate(const QString& schema, const QString& program)
{
    const db::SchemaCatalog catalog = db::SchemaCatalog::loadFolder(schema);
    const int n = db::TemplateBuilder(catalog).build(program);
    QTextStream(stdout) << n << " template tables written to " << program << "\n";
    return 0;
}

int list(const QString& path, const QString& tag)
{
    db::Table t(nullptr, path);
    t.open();
    if (!tag.isEmpty())
        t.setIndexFieldNames(tag);
    QTextStream out(stdout);
    QStringList names;
    for (int i = 0; i < t.fieldCount(); ++i)
        names << t.field(i).fieldName();
    out << names.join(QLatin1Char('|')) << "\n";
    for (t.first(); !t.eof(); t.next()) {
        QStringList values;
        for (int i = 0; i < t.fieldCount(); ++i)
            values << t.field(i).displayText();
        out << values.join(QLatin1Char('|')) << "\n";
    }
    out << t.recordCount() << " records\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 4 && args[1] == QLatin1String("generate"))
            return generate(args[2], args[3]);
        if ((args.size() == 3 || args.size() == 4) && args[1] == QLatin1String("list"))
            return list(args[2], args.size() == 4 ? args[3] : QString());
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return usage();
}
