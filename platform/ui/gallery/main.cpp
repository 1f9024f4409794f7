// The widget kit's gallery: generates a small table in a temporary folder and shows each
// control bound to it, with the navigator and a grid over the same records.
//
//     ui-gallery            (Enter moves to the next field; F4 or a double-click opens the
//                            chooser of the account field)

#include "ui/dbcheckbox.h"
#include "ui/dbcombobox.h"
#include "ui/dbedit.h"
#include "ui/dbeditnum.h"
#include "ui/dbgrid.h"
#include "ui/dblookupcombo.h"
#include "ui/dbmaskedit.h"
#include "ui/dbmemo.h"
#include "ui/dbnavigator.h"
#include "ui/editnum.h"
#include "ui/formsetup.h"
#include "ui/keyrouter.h"
#include "ui/maskedit.h"
#include "ui/pickerfield.h"
#include "ui/uiapplication.h"

#include "common/editmask.h"
#include "db/database.h"
#include "db/datasource.h"
#include "db/dbffile.h"
#include "db/table.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QSplitter>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

void createTables(const QString& folder)
{
    db::DbfFile::create(folder + QStringLiteral("/POLOZKY.DBF"),
                        {{"NAZOV", 'C', 30, 0}, {"SUMA", 'N', 14, 2}, {"DATUM", 'D', 8, 0},
                         {"IBAN", 'C', 34, 0}, {"AKTIVNI", 'L', 1, 0}, {"STAV", 'C', 10, 0},
                         {"DRUH", 'C', 3, 0}, {"UCET", 'C', 6, 0}, {"POZN", 'M', 10, 0}},
                        db::CodePage::Cp852);
    db::DbfFile::create(folder + QStringLiteral("/DRUHY.DBF"), {{"KOD", 'C', 3, 0}, {"NAZOV", 'C', 20, 0}},
                        db::CodePage::Cp852);
}

}  // namespace

int main(int argc, char** argv)
{
    ui::UiApplication app(argc, argv);
    QTemporaryDir folder;
    createTables(folder.path());

    db::Database database;
    database.setFolder(folder.path());
    db::Table druhy(&database, QStringLiteral("druhy"));
    druhy.open();
    druhy.appendRecord({"T", "Tovar"});
    druhy.appendRecord({"S", QString::fromUtf8("Služba")});
    druhy.appendRecord({"M", QString::fromUtf8("Materiál")});

    db::Table polozky(&database, QStringLiteral("polozky"));
    polozky.open();
    polozky.fieldByName(QStringLiteral("SUMA")).displayFormat = QStringLiteral("###,##0.00");
    polozky.fieldByName(QStringLiteral("DATUM")).editMask = common::EditMask::dateEditMask();
    polozky.appendRecord({QString::fromUtf8("Kancelársky papier"), 1234.5, QDate(2024, 3, 1), "SK3112000000198742637541",
                          true, "Otvorená", "T", "501", "Dodávka do skladu\r\nna dva riadky"});
    polozky.appendRecord({QString::fromUtf8("Oprava tlačiarne"), 89.9, QDate(2024, 3, 15), "", false, "Uzavretá", "S",
                          "518", ""});
    polozky.appendRecord({QString::fromUtf8("Čistiace prostriedky"), -12.4, QDate(), "", true, "", "M", "", ""});
    polozky.first();

    db::DataSource source(&polozky);
    db::DataSource druhySource(&druhy);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Ovládacie prvky"));
    auto* outer = new QVBoxLayout(&window);
    auto* nav = new ui::DbNavigator;
    nav->setObjectName(QStringLiteral("DBNavigator1"));
    nav->setDataSource(&source);
    outer->addWidget(nav);
    auto* split = new QSplitter(Qt::Vertical);
    outer->addWidget(split, 1);

    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel4"));
    auto* form = new QFormLayout(panel);
    split->addWidget(panel);

    auto bind = [&](auto* control, const char* field, const char* name) {
        control->setObjectName(QString::fromLatin1(name));
        control->setDataSource(&source);
        control->setDataField(QString::fromLatin1(field));
        return control;
    };
    form->addRow(QStringLiteral("&Názov"), bind(new ui::DbEdit, "NAZOV", "DBEdit1"));
    auto* suma = bind(new ui::TDBEditNum, "SUMA", "DbEditNum1");
    form->addRow(QStringLiteral("Č&iastka"), suma);
    form->addRow(QStringLiteral("&Dátum"), bind(new ui::DbEdit, "DATUM", "DBEdit2"));
    auto* iban = bind(new ui::DbMaskEdit, "IBAN", "DBEditIBAN");
    iban->setEditMask(common::EditMask::ibanMask());
    form->addRow(QStringLiteral("IBAN"), iban);
    form->addRow(QString(), bind(new ui::DbCheckBox(QStringLiteral("&Aktívna")), "AKTIVNI", "DBCheckBox1"));
    auto* stav = new ui::DbComboBox;
    stav->addItems({QString::fromUtf8("Otvorená"), QString::fromUtf8("Uzavretá"), QString::fromUtf8("Stornovaná")});
    form->addRow(QStringLiteral("&Stav"), bind(stav, "STAV", "DBComboBox1"));
    auto* druh = bind(new ui::DbLookupCombo, "DRUH", "DBLookupComboBox1");
    druh->setListSource(&druhySource);
    druh->setKeyField(QStringLiteral("KOD"));
    druh->setListField(QStringLiteral("NAZOV"));
    form->addRow(QStringLiteral("D&ruh"), druh);

    auto* ucet = bind(new ui::DbEdit, "UCET", "DBEdit3");
    auto* picker = new ui::PickerField(ucet);
    picker->onPick = [ucet, &window] {
        bool ok = false;
        const QStringList accounts = {QStringLiteral("501"), QStringLiteral("518"), QStringLiteral("321")};
        const QString chosen = QInputDialog::getItem(&window, QStringLiteral("Účtový rozvrh"), QStringLiteral("Účet"),
                                                     accounts, 0, false, &ok);
        if (!ok)
            return false;
        ucet->link().edit();
        ucet->field()->setAsString(chosen);
        return true;
    };
    form->addRow(QStringLiteral("Ú&čet (F4)"), picker);
    form->addRow(QStringLiteral("&Poznámka"), bind(new ui::DbMemo, "POZN", "DBMemo1"));

    auto* plainNum = new ui::TEditNum;
    plainNum->setObjectName(QStringLiteral("EditNum1"));
    plainNum->setMaxLen(12);
    plainNum->setMaxDecim(3);
    plainNum->setValue(1234.5);
    form->addRow(QStringLiteral("Nezviazané číslo"), plainNum);
    auto* plainDate = new ui::MaskEdit;
    plainDate->setObjectName(QStringLiteral("MaskEdit1"));
    form->addRow(QStringLiteral("Nezviazaný dátum"), plainDate);

    // Outside the panel, so that switching the panel to viewing leaves the switch usable.
    auto* editable = new QCheckBox(QStringLiteral("Úpravy povolené"));
    editable->setChecked(true);
    QObject::connect(editable, &QCheckBox::toggled, panel, [panel](bool on) { ui::SetControlsEditable(panel, on); });
    outer->insertWidget(1, editable);

    auto* grid = new ui::DbGrid;
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setDataSource(&source);
    split->addWidget(grid);

    ui::SetupFormControls(&window);   // the unbound masked edit gets the date mask
    ui::KeyRouter router;
    router.setEnterAsTab(true);
    router.install();

    window.resize(640, 720);
    window.show();
    const int rc = app.exec();
    source.setDataSet(nullptr);
    druhySource.setDataSet(nullptr);
    return rc;
}
