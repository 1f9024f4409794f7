#include "ucteka/outputs/ui/vciselnikform.h"

#include "ucteka/outputs/choicememory.h"
#include "ucteka/outputs/codelistprint.h"
#include "ucteka/outputs/codelisttemplates.h"
#include "ucteka/outputs/dokladynauzivatela.h"
#include "ucteka/outputs/zozdokluzivform.h"
#include "ucteka/outputs/eventmanager.h"
#include "ucteka/outputs/ui/shelloutputsenvironment.h"
#include "ucteka/outputs/variablecategories.h"

#include "ucteka/core/programpaths.h"
#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/shellcontext.h"

#include "db/database.h"
#include "db/dberror.h"
#include "db/table.h"
#include "platform/report/reporterror.h"
#include "ui/iuserdialogs.h"
#include "ui/maskedit.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>

namespace outputs {

namespace {

TVCiselnikForm::CodeLists shellCodeLists()
{
    shell::ShellContext& ctx = shell::shellContext();
    TVCiselnikForm::CodeLists lists;
    lists.singleEntry = ctx.singleEntry();
    lists.userId = ctx.userId();
    core::ProgramPaths& paths = ctx.paths ? *ctx.paths : core::ProgramPaths::process();
    lists.sharedFolder = paths.DataFolderPath(core::ProgramPaths::DataSpol);
    if (ctx.dm && ctx.dm->FirNast.active()) {
        try {
            lists.firma = ctx.dm->FirNast.fieldByName(QStringLiteral("FIRMA")).asString().trimmed();
        } catch (const db::DbError&) {
        }
    }
    return lists;
}

}  // namespace

TVCiselnikForm::TVCiselnikForm(QWidget* parent)
    : TVCiselnikForm(shellOutputsEnvironment(), shellOutputsServices(), shellCodeLists(), parent)
{
}

TVCiselnikForm::TVCiselnikForm(const OutputsEnvironment& environment, const Services& services, const CodeLists& lists,
                               QWidget* parent)
    : TVystupyForm(environment, services, parent), lists_(lists), dialogs_(services.dialogs), launcher_(services.launcher)
{
    setObjectName(QStringLiteral("VCiselnikForm"));
    // The base made its own part of the creation in its constructor; the list is this window's.
    naplnZoznam();
}

void TVCiselnikForm::naplnZoznam()
{
    ListBox1->clear();
    for (const CodeListCatalog::Item& item : CodeListCatalog::visible(environment().czech, lists_.singleEntry)) {
        auto* row = new QListWidgetItem(item.text, ListBox1);
        row->setData(Qt::UserRole, unsigned(item.member));
    }
}

int TVCiselnikForm::exec()
{
    const int result = TVystupyForm::exec();
    ChoiceMemory::process().userLayoutMode = OldVolZost;
    return result;
}

void TVCiselnikForm::FormShow()
{
    OldVolZost = ChoiceMemory::process().userLayoutMode;
    ChoiceMemory::process().userLayoutMode = false;
    PrefixPredlohy = QString::fromLatin1(CodeListCatalog::TemplatePrefix);
    setWindowTitle(QStringLiteral("Číselníky"));
    for (QWidget* w : std::initializer_list<QWidget*>{
             RadioButtonDatum1, RadioButtonDatum2, LabelOd, LabelDo, LabelObdobie, MaskEdit1, MaskEdit2, ComboBox2,
             RadioButtonCislo1, RadioButtonCislo2, LabelCisloOd, LabelCisloDo, MaskEdit3, MaskEdit4, RadioButtonZak1,
             RadioButtonZak2, SpeedButton10, Edit1, edFilter, sbtnStredis})
        w->setEnabled(false);
    TVystupyForm::FormShow();
}

int TVCiselnikForm::TypPredlohy() const
{
    QString value;
    if (!HodnotaPremennejVPredlohe_FR(QStringLiteral("_typ_predlohy"), value))
        return 1;
    return value.trimmed().toInt();
}

void TVCiselnikForm::NastavPovoleniaRozsahov()
{
    const bool dates = TVCS(ListBox1Zostava) == vcsNastUziv && TypPredlohy() == 2;
    RadioButtonDatum1->setEnabled(dates);
    RadioButtonDatum2->setEnabled(dates);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelOd, LabelDo, LabelObdobie, MaskEdit1, MaskEdit2, ComboBox2})
        w->setEnabled(RadioButtonDatum1->isEnabled());
}

void TVCiselnikForm::SetEventRootType()
{
    TEventManagerForm::process().SetRootType(CodeListCatalog::memberNames());
}

void TVCiselnikForm::PripravPriprav()
{
    const TVCS member = TVCS(ListBox1Zostava);
    if (member == vcsNastUziv && TypPredlohy() != 1) {
        if (TypPredlohy() == 2)
            DokladyNaUzivatelaPriprav();
        return;
    }
    const QString folder = CodeListPrint::folderOf(member, environment().firmFolder, lists_.sharedFolder);
    try {
        CodeListPrint::fillFromFolder(folder, cdsTisk1, member);
    } catch (const db::DbError& e) {
        throw report::ReportError(QStringLiteral("Číselník „%1“ nie je možné otvoriť: %2")
                                      .arg(CodeListCatalog::item(member).text, QString::fromUtf8(e.what())));
    }
    SetDataset(QString::fromLatin1(CodeListTemplates::MasterDataset), &cdsTisk1);
    const QString category = localisedCategory(QStringLiteral("zostavy"), environment().czech);
    ZrusAVytvorSkupinuPremennych(category);
    AddFrParam(category, QStringLiteral("Firma"), lists_.firma);
    AddFrParam(category, QStringLiteral("ID_UZIV"), QString::number(lists_.userId));
}

void TVCiselnikForm::DokladyNaUzivatelaPriprav()
{
    TZozDoklUzivForm form;
    form.singleEntry = lists_.singleEntry;
    if (!launcher_ || launcher_->ShowModal(form) != ui::ModalResult::OK) {
        SetAbortFlag(true);
        return;
    }
    if (!form.anyChecked()) {
        dialogs_->MsgInfo(QStringLiteral("Nebola vybratá žiadna agenda pre vytvorenie výstupu."));
        SetAbortFlag(true);
        return;
    }
    db::Database firm;
    firm.setFolder(environment().firmFolder);
    std::map<int, QString> names;
    {
        db::Table users(&firm, QStringLiteral("NastUziv.DBF"));
        users.setReadOnly(true);
        users.open();
        names = DokladyNaUzivatela::userNames(users);
    }
    // The window's range: serial dates, 2 and 1000000 when the whole period is chosen.
    const QDate base(1899, 12, 30);
    const QDate from = base.addDays(qint64(ZacDatum)), to = base.addDays(qint64(KonDatum));

    using T = TZozDoklUzivForm;
    const std::pair<T::Box, const char*> order[] = {{T::cboxFV, "FV"}, {T::cboxFP, "FP"}, {T::cboxPH, "PH"},
                                                    {T::cboxZV, "ZV"}, {T::cboxOP, "OP"}, {T::cboxOV, "OV"},
                                                    {T::cboxSP, "SP"}, {T::cboxDE, lists_.singleEntry ? "PD" : "UD"}};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    DokladyNaUzivatela::defineRows(cdsTisk1);
    for (const auto& [box, code] : order) {
        if (!form.checked[box])
            continue;
        const DokladyNaUzivatela::Agenda& agenda = DokladyNaUzivatela::agenda(QLatin1String(code));
        // An agenda this installation does not keep has no documents to list.
        if (!QFileInfo::exists(firm.tablePath(agenda.table)))
            continue;
        db::Table documents(&firm, agenda.table);
        documents.setReadOnly(true);
        documents.open();
        const int filter = box == T::cboxFV ? form.cboxFltFv : box == T::cboxFP ? form.cboxFltFp : 0;
        DokladyNaUzivatela::addRows(cdsTisk1, documents, agenda, from, to, names, filter);
    }
    DokladyNaUzivatela::index(cdsTisk1);
    SetDataset(QString::fromLatin1(CodeListTemplates::MasterDataset), &cdsTisk1);
    VlozPremennePreVsetkyZostavy_FR(double(base.daysTo(environment().workingDate)), 0, 0);
    const QString category = localisedCategory(QStringLiteral("zostavy"), environment().czech);
    ZrusAVytvorSkupinuPremennych(category);
    AddFrParam(category, QStringLiteral("filter_fv"), form.cboxFltFv);
    AddFrParam(category, QStringLiteral("filter_fp"), form.cboxFltFp);
}

std::vector<TVCS> TVCiselnikForm::listedMembers() const
{
    std::vector<TVCS> out;
    for (int i = 0; i < ListBox1->count(); ++i)
        out.push_back(TVCS(ListBox1->item(i)->data(Qt::UserRole).toInt()));
    return out;
}

}  // namespace outputs
