#include "pendesettingspage.h"

#include "settingscodebooks.h"
#include "settingslistbox.h"

#include "ucteka/data/dm.h"
#include "ucteka/data/passwordcodec.h"
#include "ucteka/shell/shellcontext.h"

#include "ui/dbcheckbox.h"
#include "ui/iuserdialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace shell {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Items of "&Zoznamy"; the list dispatches by position.
enum PenDeList { Analytika, Kurzy, Meny, OdcitPolozky, Predkontacie, PredkontacieBV, PredkontacieDokl, DanZPrijmu,
                 Strediska, UctyPokladne };

}  // namespace

PenDeSettingsPage::PenDeSettingsPage(SettingsContext& context, QWidget* parent) : SettingsPage(context, parent)
{
    setObjectName(QStringLiteral("pPenDe"));

    lbZoznamy_ = new SettingsListBox(this);
    lbZoznamy_->setObjectName(QStringLiteral("lbZoznamy"));
    for (const char* text : {"Analytika", "Kurzy", "Meny", "Odčitateľné položky", "Predkontácie",
                             "Predkontácie účtovania bank.výpisu", "Predkontácie účtovania dokladov",
                             "Sadzby dane z príjmu", "Strediská", "Účty a pokladne"})
        lbZoznamy_->addCoded(u(text), lbZoznamy_->count());
    lbZoznamy_->onOpen = [this](QListWidgetItem* item) { lbZoznamyDblClick(item); };

    lbCislRady_ = new SettingsListBox(this);
    lbCislRady_->setObjectName(QStringLiteral("lbCislRady"));
    lbCislRady_->addCoded(u("Pokladničné doklady - príjmové"), QStringLiteral("PDPP"), DokladWidth);
    lbCislRady_->addCoded(u("Pokladničné doklady - výdavkové"), QStringLiteral("PDPV"), DokladWidth);
    lbCislRady_->addCoded(u("Interné doklady"), QStringLiteral("PDI"), DokladWidth);
    lbCislRady_->onOpen = [this](QListWidgetItem* item) { lbCislRadyDblClick(item); };

    auto* sled = new QGroupBox(u("Sledovanie zmien"), this);
    sled->setObjectName(QStringLiteral("gbSledZmeny"));
    cbSledZmeny_ = new ui::DbCheckBox(u("v zápisoch peňažného denníka"), sled);
    cbSledZmeny_->setObjectName(QStringLiteral("cbSledZmeny"));
    cbSledZmeny_->setDataSource(ctx.FirNast);
    cbSledZmeny_->setDataField(QStringLiteral("SLED_ZMENY"));
    (new QVBoxLayout(sled))->addWidget(cbSledZmeny_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(SettingsListBox::labelled(u("&Zoznamy"), lbZoznamy_, this), 0, 0, 2, 1);
    grid->addWidget(SettingsListBox::labelled(u("Číselné &rady"), lbCislRady_, this), 0, 1);
    grid->addWidget(sled, 1, 1);
    grid->setRowStretch(0, 1);
}

QString PenDeSettingsPage::caption() const
{
    return u("Peňažný denník");
}

void PenDeSettingsPage::enterPage()
{
    bool noPassword = true;
    if (ctx.FirNast && ctx.FirNast->dataSet() && ctx.FirNast->dataSet()->active())
        noPassword = !data::PasswordCodec::hasPassword(ctx.FirNast->dataSet()->fieldByName(QStringLiteral("HLHESLO")).asString());
    cbSledZmeny_->setEnabled(shellContext().administrator() || noPassword);
}

void PenDeSettingsPage::lbZoznamyDblClick(QListWidgetItem* item)
{
    if (!item || !ctx.dialogs)
        return;
    ui::IUserDialogs& dialogs = *ctx.dialogs;
    QVariantMap args;
    const auto editDown = [&args] {
        args.insert(QStringLiteral("choose"), false);
        args.insert(QStringLiteral("edit"), true);
    };
    switch (lbZoznamy_->row(item)) {
    case Analytika:
        editDown();
        args.insert(QStringLiteral("kind"), QStringLiteral("1"));
        SettingsCodebooks::openClass(QStringLiteral("SelectAnalyticAccount"), args, dialogs);
        break;
    case Kurzy:
        SettingsCodebooks::open(SettingsCodebooks::Kurzy, dialogs);
        break;
    case Meny:
        SettingsCodebooks::open(SettingsCodebooks::Meny, dialogs);
        break;
    case OdcitPolozky:
        editDown();
        SettingsCodebooks::openClass(QStringLiteral("TCOdcitPoForm"), args, dialogs);
        break;
    case Predkontacie:
        args.insert(QStringLiteral("choose"), false);
        SettingsCodebooks::openClass(QStringLiteral("TCPolPenDForm"), args, dialogs);
        break;
    case PredkontacieBV:
        args.insert(QStringLiteral("choose"), false);
        args.insert(QStringLiteral("bankStatementButton"), true);
        SettingsCodebooks::openClass(QStringLiteral("TCPenDeBVForm"), args, dialogs);
        break;
    case PredkontacieDokl:
        SettingsCodebooks::openClass(QStringLiteral("TPenDePredKontForm"), args, dialogs);
        break;
    case DanZPrijmu:
        editDown();
        SettingsCodebooks::openClass(QStringLiteral("TCDanZPrjForm"), args, dialogs);
        break;
    case Strediska:
        SettingsCodebooks::open(SettingsCodebooks::Strediska, dialogs);
        break;
    case UctyPokladne:
        editDown();
        SettingsCodebooks::openClass(QStringLiteral("TCUctyForm"), args, dialogs);
        break;
    default:
        break;
    }
}

void PenDeSettingsPage::lbCislRadyDblClick(QListWidgetItem* item)
{
    SettingsListBox::openNumberSeries(ctx, item);
}

}  // namespace shell
