#include "agendaicons.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The resources of a static library are registered by hand, outside any namespace.
static void initAgendaIconResources()
{
    Q_INIT_RESOURCE(agendaicons);
}

namespace shell {

namespace {

struct Entry {
    TTypAgendy agenda;
    const char* theme;   // freedesktop icon names where one fits
    const char* file;    // the program's own icon
};

const Entry kEntries[] = {
    {agDPH, "accessories-calculator", "dph"},
    {agUD, "x-office-spreadsheet", "ucdennik"},
    {agPD, "ucteka-cash-journal", "pendennik"},
    {agPokl, "ucteka-cash-book", "pokladna"},
    {agBV, "ucteka-bank-statements", "banvypis"},
    {agBP, "ucteka-payment-orders", "banprikaz"},
    {agKJ, "ucteka-logbook", "knihajazd"},
    {agAD, "x-office-address-book", "adresy"},
    {agFV, "ucteka-issued-invoices", "fakvy"},
    {agFP, "ucteka-received-invoices", "fakpr"},
    {agGenFa, "ucteka-invoice-generator", "genfa"},
    {agPH, "ucteka-receivables", "pohladavky"},
    {agZV, "ucteka-payables", "zavazky"},
    {agZapoc, "ucteka-set-offs", "zapocty"},
    {agOP, "ucteka-received-orders", "objpr"},
    {agOV, "ucteka-issued-orders", "objvy"},
    {agZK, "folder", "zakazky"},
    {agMV, "ucteka-assets", "majetok"},
    {agMD, "ucteka-small-assets", "drobmajetok"},
    {agCE, "ucteka-valuables", "ceniny"},
    {agKT, "ucteka-fuel", "phm"},
    {agNpOp, "ucteka-non-cash-operations", "nepenop"},
    {agSK, "package-x-generic", "skkarty"},
    {agSP, "ucteka-stock-movements", "skpohyby"},
};

const Entry* entry(TTypAgendy agenda)
{
    for (const Entry& e : kEntries)
        if (e.agenda == agenda)
            return &e;
    return nullptr;
}

// Drawn at the sizes the bar asks for at the usual scales, sharp on high-density screens.
QIcon render(const QString& file)
{
    initAgendaIconResources();
    QSvgRenderer svg(QStringLiteral(":/agendaicons/%1.svg").arg(file));
    if (!svg.isValid())
        return {};
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 96}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        svg.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QString AgendaIcons::themeName(TTypAgendy agenda)
{
    const Entry* e = entry(agenda);
    return e ? QString::fromLatin1(e->theme) : QString();
}

QIcon AgendaIcons::fallback(TTypAgendy agenda)
{
    static QHash<int, QIcon> cache;
    const Entry* e = entry(agenda);
    if (!e)
        return {};
    auto it = cache.find(int(agenda));
    if (it == cache.end())
        it = cache.insert(int(agenda), render(QString::fromLatin1(e->file)));
    return *it;
}

QIcon AgendaIcons::icon(TTypAgendy agenda)
{
    const QString theme = themeName(agenda);
    return theme.isEmpty() ? QIcon() : QIcon::fromTheme(theme, fallback(agenda));
}

}  // namespace shell
