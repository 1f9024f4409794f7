#include "ucteka/outputs/rawtextprinting.h"

#include "platform/report/script.h"
#include "ucteka/core/codepages.h"


namespace outputs {

int CodePageOfTemplate(const report::VariableList& variables)
{
    const QString v = variables.value(QStringLiteral("_diakritika"));
    if (v.isNull())
        return 0;
    QString text = v.trimmed();
    try {
        // The value is an expression: 1 or '1' both declare code page 1.
        report::ScriptContext ctx;
        text = report::Expression::parse(v).evaluate(ctx).toString().trimmed();
    } catch (const std::exception&) {
    }
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : 0;
}

QByteArray frxDotMatrixExport1Translate(const QString& text, int CodePage)
{
    switch (CodePage) {
    case 1:
        return core::ConvertToDosCodePage(text, 2);
    case 2:
        return core::ConvertToDosCodePage(text, 1);
    case 3:
        return core::ConvertToDosCodePage(text, 0);
    default:
        return core::ConvertToDosCodePage(text, -1);
    }
}

QString RawPrinterName(const QString& listedName)
{
    const qsizetype at = listedName.indexOf(QLatin1String(" on "));
    return at < 0 ? listedName : listedName.left(at);
}

bool SendString(IRawPrintSpool& spool, const QString& listedPrinterName, const QByteArray& c, QString& error)
{
    error.clear();
    return spool.printRaw(RawPrinterName(listedPrinterName), QStringLiteral("Print matrix printer"), c, error);
}

}  // namespace outputs
