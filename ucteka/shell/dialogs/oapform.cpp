#include "ucteka/shell/dialogs/oapform.h"

#include "ucteka/shell/dialogs/aboutinfo.h"
#include "ucteka/shell/programversion.h"
#include "ucteka/shell/shellcontext.h"

#include "ucteka/core/programpaths.h"
#include "ucteka/data/dm.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace shell {

TOApForm::Facts TOApForm::Facts::fromProgram()
{
    Facts f;
    // The same version the status bar shows.
    f.version = QString::fromLatin1(ProgramVersionText);
    f.programFile = QCoreApplication::applicationFilePath();
    const ShellContext& ctx = shellContext();
    f.programFolder = ctx.paths ? ctx.paths->DataFolderPath(core::ProgramPaths::Program)
                                : core::ProgramPaths::process().DataFolderPath(core::ProgramPaths::Program);
    f.firm = ctx.dm ? ctx.dm->AktFirma : 0;
    f.os = AboutInfo::OSDescription();
    return f;
}

TOApForm::TOApForm(QWidget* parent) : TOApForm(Facts::fromProgram(), parent, false) {}

TOApForm::TOApForm(const Facts& facts, QWidget* parent, bool splash) : QDialog(parent)
{
    setObjectName(QStringLiteral("OApForm"));
    setWindowTitle(QStringLiteral("O programe"));
    if (splash)
        setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);

    auto named = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };

    auto* icon = named("Image1", QString());
    icon->setPixmap(QApplication::windowIcon().isNull()
                        ? style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48)
                        : QApplication::windowIcon().pixmap(48, 48));
    auto* maker = named("lblVyrobca", QStringLiteral("Zelk"));
    auto* product = named("lblProdukt", QStringLiteral("Ucteka - podvojné a jednoduché účtovníctvo"));
    QFont big = product->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    product->setFont(big);

    QFont bold = font();
    bold.setBold(true);
    lblVerzia = named("lblVerzia", QString());
    lblVerzia->setFont(bold);
    lblVerzia->setStyleSheet(QStringLiteral("color: green;"));
    lblDni = named("lblDni", QString());
    lblDni->setFont(bold);
    lblOS = named("lblOS", QString());
    lblOS->setWordWrap(true);
    lblCesta = named("lblCesta", QString());
    lblCesta->setWordWrap(true);
    lblCesta->setStyleSheet(QStringLiteral("color: blue;"));
    lblFirma = named("lblFirma", QString());
    lblFirma->setFont(bold);
    lblFirma->setStyleSheet(QStringLiteral("color: blue;"));

    auto* grid = new QGridLayout;
    grid->addWidget(named("Label1", QStringLiteral("Verzia číslo :")), 0, 0);
    grid->addWidget(lblVerzia, 0, 1, 1, 3);
    grid->addWidget(named("Label2", QStringLiteral("Počet dní od poslednej aktualizácie :")), 1, 0);
    grid->addWidget(lblDni, 1, 1, 1, 3);
    grid->addWidget(lblOS, 2, 0, 1, 4);
    grid->addWidget(named("Label3", QStringLiteral("Cesta k programu :")), 3, 0);
    grid->addWidget(lblCesta, 3, 1);
    grid->addWidget(named("Label4", QStringLiteral("- aktívne dáta č. ")), 3, 2);
    grid->addWidget(lblFirma, 3, 3);
    grid->setColumnStretch(1, 1);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* panelLayout = new QVBoxLayout(panel);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    auto* contacts = named("Label5", QStringLiteral("Kontaktné telefónne čísla :"));
    panelLayout->addWidget(contacts);
    const char* phones[] = {"Predaj: +421 2 000 000 01", "Technická podpora: +421 2 000 000 02",
                            "Hot-line: +421 900 000 003"};
    const char* phoneNames[] = {"lblTel1", "lblTel2", "lblTel3"};
    for (int i = 0; i < 3; ++i) {
        auto* l = named(phoneNames[i], QString::fromUtf8(phones[i]));
        l->setFont(small);
        panelLayout->addWidget(l);
    }

    auto* head = new QHBoxLayout;
    head->addWidget(icon);
    auto* names = new QVBoxLayout;
    names->addWidget(maker);
    names->addWidget(product);
    head->addLayout(names, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(grid);
    layout->addWidget(panel);
    if (!splash) {
        btnZavriet = new QPushButton(QStringLiteral("Zavrieť"), this);
        btnZavriet->setObjectName(QStringLiteral("btnZavriet"));
        btnZavriet->setDefault(true);
        connect(btnZavriet, &QPushButton::clicked, this, &QDialog::accept);
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(btnZavriet);
        layout->addLayout(row);
    }
    FormCreate(facts);
}

void TOApForm::FormCreate(const Facts& facts)
{
    lblVerzia->setText(facts.version);
    const QFileInfo program(facts.programFile);
    if (program.exists()) {
        const int days = AboutInfo::DaysSinceChange(program.lastModified(), facts.today);
        lblDni->setText(QString::number(days));
        lblDni->setStyleSheet(AboutInfo::isOutdated(days) ? QStringLiteral("color: red;") : QString());
    } else {
        lblDni->clear();
    }
    lblCesta->setText(AboutInfo::wrappablePath(QDir::toNativeSeparators(facts.programFolder)));
    lblFirma->setText(AboutInfo::firmNumberText(facts.firm));
    lblOS->setText(QStringLiteral("OS : ") + facts.os);
}

}  // namespace shell
