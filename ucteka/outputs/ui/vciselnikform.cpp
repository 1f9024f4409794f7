#include "ucteka/outputs/ui/vciselnikform.h"

#include "ucteka/outputs/choicememory.h"
#include "ucteka/outputs/codelistprint.h"
#include "ucteka/outputs/codelisttemplates.h"
#include "ucteka/outputs/eventmanager.h"
#include "ucteka/outputs/ui/shelloutputsenvironment.h"
#include "ucteka/outputs/variablecategories.h"

#include "ucteka/core/programpaths.h"
#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/shellcontext.h"

#include "db/dberror.h"
#include "platform/report/reporterror.h"
#include "ui/iuserdialogs.h"
#include "ui/maskedit.h"

#include <QComboBox>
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
    : TVystupyForm(environment, services, parent), lists_(lists), dialogs_(services.dialogs)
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
    TEventManager::process().SetRootType(CodeListCatalog::memberNames());
}

void TVCiselnikForm::PripravPriprav()
{
    const TVCS member = TVCS(ListBox1Zostava);
    if (member == vcsNastUziv && TypPredlohy() != 1) {
        // The documents by user read the agendas' documents, which this installation lacks.
        if (TypPredlohy() == 2)
            dialogs_->MsgInfo(QString::fromUtf8(shell::FormRegistry::NotAvailableText));
        SetAbortFlag(true);
        return;
    }
    const QString folder = CodeListPrint::folderOf(member, environment().firmFolder, lists_.sharedFolder);
    try {
        CodeListPrint::fillFromFolder(folder, cdsTisk1, member);
    } catch (const db::DbError& e) {
        QString list;
        for (const CodeListCatalog::Item& item : CodeListCatalog::all())
            if (item.member == member)
                list = item.text;
        throw report::ReportError(QStringLiteral("Číselník „%1“ nie je možné otvoriť: %2").arg(list, QString::fromUtf8(e.what())));
    }
    SetDataset(QString::fromLatin1(CodeListTemplates::MasterDataset), &cdsTisk1);
    const QString category = localisedCategory(QStringLiteral("zostavy"), environment().czech);
    ZrusAVytvorSkupinuPremennych(category);
    AddFrParam(category, QStringLiteral("Firma"), lists_.firma);
    AddFrParam(category, QStringLiteral("ID_UZIV"), QString::number(lists_.userId));
}

std::vector<TVCS> TVCiselnikForm::listedMembers() const
{
    std::vector<TVCS> out;
    for (int i = 0; i < ListBox1->count(); ++i)
        out.push_back(TVCS(ListBox1->item(i)->data(Qt::UserRole).toInt()));
    return out;
}

}  // namespace outputs
