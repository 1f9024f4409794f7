#include "mainwindowtools.h"

#include "ucteka/data/vatrates.h"

#include "db/dataset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace shell {

QList<data::TOznacDPH> MainWindowTools::vatChoices(db::Dataset& t, const QDate& date, QStringList* rates)
{
    QList<data::TOznacDPH> out;
    auto add = [&out](const QString& text, const common::Currency& rate, const QString& type, bool sDph) {
        data::TOznacDPH o;
        o.Poradie = int(out.size()) + 1;
        o.Sadzba = rate;
        o.TypSadzby = type;
        o.CiastSDPH = sDph;
        o.text = text;
        out.append(o);
    };
    for (t.first(); !t.eof(); t.next()) {
        if (!data::VatRates::rowValidAt(t, date))
            continue;
        const QString type = t.fieldByName(QStringLiteral("TYPSADZBY")).asString().trimmed();
        const common::Currency rate = data::VatRates::rowRate(t);
        if (type == u"O") {
            add(QStringLiteral("oslobodené"), rate, type, false);
        } else if (type == u"M") {
            add(QStringLiteral("mimo DPH"), rate, type, false);
        } else {
            const QString r = data::VatRates::RateText(rate);
            add(r + QStringLiteral("% zo základu"), rate, type, false);
            add(r + QStringLiteral("% zo základu + DPH"), rate, type, true);
        }
        if (rates) {
            rates->append(data::VatRates::RateText(rate));
        }
    }
    if (rates)
        rates->sort();
    return out;
}

QString MainWindowTools::vatWarningText(int fault, int value)
{
    const double v = value <= 100 ? double(value) : value / 10.0;
    switch (fault) {
    case 0: return QStringLiteral("Nie je zadaná základná sadzba DPH !");
    case 1: return QStringLiteral("Znížená sadzba DPH je nastavená rovnako ako základná sadzba DPH !");
    case 2: return QStringLiteral("Základná sadzba DPH je NIŽŠIA ako znížená sadzba DPH !");
    case 3:
        return QStringLiteral("Základná sadzba DPH nie je nastavená na aktuálnu hodnotu %1% !")
            .arg(v, 0, 'f', 1)
            .replace(u'.', u',');
    case 4:
        return QStringLiteral("Znížená sadzba DPH nie je nastavená na aktuálnu hodnotu %1% !")
            .arg(double(value), 0, 'f', 1)
            .replace(u'.', u',');
    default: return QString();
    }
}

bool MainWindowTools::isEdiMessage(const QString& firstLine)
{
    return firstLine.startsWith(u"SYS", Qt::CaseInsensitive)
           && (firstLine.contains(u"ORDERS", Qt::CaseInsensitive) || firstLine.contains(u"APERAK", Qt::CaseInsensitive));
}

void MainWindowTools::countEdiMessage(const QString& first, const QString& second, EdiCounts& c)
{
    if (!first.startsWith(u"SYS", Qt::CaseInsensitive))
        return;
    if (first.contains(u"ORDERS", Qt::CaseInsensitive)) {
        ++c.orders;
    } else if (first.contains(u"COMDIS", Qt::CaseInsensitive)) {
        ++c.comdis;
    } else if (first.contains(u"APERAK", Qt::CaseInsensitive)) {
        const QString code = second.mid(29, 3).trimmed();   // positions 30 to 32
        if (code == u"IV")
            ++c.invoiceAcks;
        else if (code == u"DQ")
            ++c.despatchAcks;
    }
}

QString MainWindowTools::ediSummary(const EdiCounts& c)
{
    return QStringLiteral("V sledovanom priečinku pre EDI sú momentálne správy v počte: \r\rORDERS (%1) objednávka\r"
                          "APEARK invoic (%2) potvrdenie o prebratí správy aplikáciou\r"
                          "APEARK desadv (%3) potvrdenie o prebratí správy aplikáciou")
        .arg(c.orders)
        .arg(c.invoiceAcks)
        .arg(c.despatchAcks);
}

namespace {

QStringList firstLines(const QString& path, int n)
{
    QStringList lines;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    while (lines.size() < n && !f.atEnd())
        lines << QString::fromLatin1(f.readLine(4096)).remove(u'\r').remove(u'\n');
    while (lines.size() < n)
        lines << QString();
    return lines;
}

}  // namespace

QStringList MainWindowTools::ediMessagesIn(const QString& folder)
{
    QStringList out;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        if (isEdiMessage(firstLines(dir.filePath(name), 1).value(0)))
            out << name;
    }
    return out;
}

MainWindowTools::EdiCounts MainWindowTools::countEdiFolder(const QString& folder, const QStringList& files)
{
    EdiCounts c;
    const QDir dir(folder);
    for (const QString& name : files) {
        const QStringList l = firstLines(dir.filePath(name), 2);
        countEdiMessage(l.value(0), l.value(1), c);
    }
    return c;
}

QString MainWindowTools::manualFile(const QString& programFolder, bool singleEntry)
{
    const QDir dir(programFolder);
    const QString general = dir.filePath(QStringLiteral("e-Manual.pdf"));
    if (QFileInfo::exists(general))
        return general;
    return dir.filePath(singleEntry ? QStringLiteral("ManualJU.pdf") : QStringLiteral("ManualPU.pdf"));
}

bool MainWindowTools::remoteHelpOutdated(bool exists, int major, int minor, bool czech)
{
    if (!exists)
        return true;
    if (czech)
        return major <= 10;
    return major < 15 || (major == 15 && minor < 57);
}

QStringList MainWindowTools::trendoArguments(const QString& programFolder, int firm, bool singleEntry)
{
    const QString modules = QString(singleEntry ? QStringLiteral("J") : QStringLiteral("P")) + QStringLiteral("FS");
    return {QStringLiteral("DBROOTDIR=\"%1\"").arg(programFolder), QStringLiteral("FIRNUM=\"%1\"").arg(firm),
            QStringLiteral("USER=\"1\""), QStringLiteral("PROGMODUL=\"%1\"").arg(modules)};
}

}  // namespace shell
