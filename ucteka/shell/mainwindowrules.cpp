#include "mainwindowrules.h"

namespace shell {

const QStringList& MainWindowRules::ruledItems()
{
    static const QStringList items = {
        QStringLiteral("EUROKalkulackaMI"), QStringLiteral("Manual_s_prikladmiMI"), QStringLiteral("miEET"),
        QStringLiteral("eKasaMI"),          QStringLiteral("PenDeMI"),              QStringLiteral("PenDeNastMI"),
        QStringLiteral("bar0/2"),           QStringLiteral("UcDeMI"),               QStringLiteral("UcDeNastMI"),
        QStringLiteral("bar0/1"),           QStringLiteral("NepenOpMI"),            QStringLiteral("bar2/9"),
        QStringLiteral("KnihaJazdMI"),      QStringLiteral("TankPHMMI"),
    };
    return items;
}

MenuVisibility MainWindowRules::menuVisibility(bool czech, bool developerMode, bool singleEntry)
{
    MenuVisibility m;
    if (!czech) {
        m.visible << QStringLiteral("EUROKalkulackaMI") << QStringLiteral("Manual_s_prikladmiMI");
        if (developerMode)
            m.visible << QStringLiteral("eKasaMI");
    } else {
        m.visible << QStringLiteral("miEET");
    }
    if (singleEntry) {
        m.visible << QStringLiteral("PenDeMI") << QStringLiteral("PenDeNastMI") << QStringLiteral("bar0/2");
        if (czech)
            m.visible << QStringLiteral("NepenOpMI") << QStringLiteral("bar2/9");
    } else {
        m.visible << QStringLiteral("UcDeMI") << QStringLiteral("UcDeNastMI") << QStringLiteral("bar0/1");
    }
    // KnihaJazdMI and TankPHMMI at the agenda level stay hidden.
    return m;
}

MainWindowRules::Placement MainWindowRules::fromUserRecord(const Stored& s)
{
    Placement p;
    p.apply = true;
    if (s.left < -600) {
        p.rect = QRect(0, int(s.top), int(s.width), int(s.height));
        p.maximised = true;
    } else {
        p.rect = QRect(int(s.left), int(s.top), int(s.width), int(s.height));
    }
    return p;
}

MainWindowRules::Placement MainWindowRules::fromFirmList(const Stored& s, const QSize& screen)
{
    Placement p;
    if (s.left == -1000) {
        p.maximised = true;
        p.apply = true;
        return p;
    }
    if (s.left + s.width <= screen.width() + 4 && s.top + s.height <= screen.height() + 4 && s.height != 0
        && s.width != 0) {
        p.rect = QRect(int(s.left), int(s.top), int(s.width), int(s.height));
        p.apply = true;
    }
    return p;
}

int MainWindowRules::minimumWidth(bool barShown, int barWidth, int splitterWidth, int panel5Width)
{
    return barShown ? barWidth + splitterWidth + 670 - panel5Width : panel5Width - splitterWidth + 670;
}

QString MainWindowRules::userPanelText(int userId, const QString& meno, const QString& priezv)
{
    if (userId <= 0)
        return QString();
    const QString name = userId == 1 ? QStringLiteral("Správca") : meno.trimmed() + u' ' + priezv.trimmed();
    return QStringLiteral("Užívateľ č. %1: ").arg(userId) + name;
}

QString MainWindowRules::versionPanelText(const QString& version, bool developerSwitch, bool czech)
{
    QString t = QStringLiteral("Verzia č. ") + version;
    if (developerSwitch)
        t += czech ? QStringLiteral(" CZ") : QStringLiteral(" SK");
    return t;
}

}  // namespace shell
