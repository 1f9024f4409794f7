#include "ucteka/outputs/cupsrawprintspool.h"

#include <cups/cups.h>

namespace outputs {

namespace {

QString lastCupsError() { return QString::fromUtf8(cupsLastErrorString()); }

}  // namespace

bool CupsRawPrintSpool::printRaw(const QString& printer, const QString& documentName, const QByteArray& data,
                                 QString& error)
{
    QByteArray name = printer.toUtf8();
    const QByteArray title = documentName.toUtf8();
    // No printer chosen yet: the system's default one, as the graphic print does.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.isEmpty() ? nullptr : name.constData(), nullptr);
    if (!dest) {
        error = QStringLiteral("Tlačiareň \"%1\" neexistuje alebo nie je dostupná.").arg(printer);
        return false;
    }
    name = QByteArray(dest->name);
    cupsFreeDests(1, dest);

    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), title.constData(), 0, nullptr);
    if (job <= 0) {
        error = QStringLiteral("Tlačiareň \"%1\" neprijala tlačovú úlohu: %2").arg(printer, lastCupsError());
        return false;
    }
    bool ok = cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, title.constData(), CUPS_FORMAT_RAW, 1) ==
              HTTP_STATUS_CONTINUE;
    if (ok)
        ok = cupsWriteRequestData(CUPS_HTTP_DEFAULT, data.constData(), size_t(data.size())) == HTTP_STATUS_CONTINUE;
    // The document is finished in any case, so that the spooler does not hold a half job open.
    const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) == IPP_STATUS_OK;
    if (!ok || !finished) {
        error = QStringLiteral("Tlač na tlačiareň \"%1\" zlyhala: %2").arg(printer, lastCupsError());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return false;
    }
    return true;
}

}  // namespace outputs
