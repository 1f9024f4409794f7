#include "frmvolitelnepolia.h"

#include "customfieldpanel.h"

#include "ucteka/data/dm.h"
#include "ucteka/data/userfld.h"
#include "ucteka/shell/shellcontext.h"

#include "db/field.h"
#include "db/value.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace shell {

TfrmVolitelnePolia::TfrmVolitelnePolia(db::Database* database, QWidget* parent)
    : QDialog(parent), FUserFields(std::make_unique<data::TUserFld>(nullptr, database))
{
    setObjectName(QStringLiteral("frmVolitelnePolia"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setMinimumSize(400, 220);
    auto* root = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("Zmeny sa prejavia až po reštartovaní programu"), this);
    note->setObjectName(QStringLiteral("lblPoznamka"));
    root->addWidget(note);
    auto* headings = new QHBoxLayout;
    headings->addWidget(new QLabel(QStringLiteral("Užívateľské Pole"), this));
    headings->addWidget(new QLabel(QStringLiteral("Text pre zobrazenie"), this), 1);
    headings->addWidget(new QLabel(QStringLiteral("Spôsob vyhodnocovania"), this));
    root->addLayout(headings);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    auto* content = new QWidget(ScrollBox1);
    panelLayout_ = new QVBoxLayout(content);
    panelLayout_->setContentsMargins(0, 2, 0, 0);
    panelLayout_->setSpacing(0);
    panelLayout_->addStretch(1);
    ScrollBox1->setWidget(content);
    root->addWidget(ScrollBox1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnStorno = new QPushButton(QStringLiteral("&Storno"), this);
    btnStorno->setObjectName(QStringLiteral("btnStorno"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnStorno);
    root->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnStorno, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmVolitelnePolia::~TfrmVolitelnePolia() = default;

void TfrmVolitelnePolia::setDSSource(TDSSource ds)
{
    FDSSource = ds;
    setWindowTitle(UserFieldSources::caption(ds));
    FUserFields->FilterByDS(int(ds));
    vytvorPanely();
}

void TfrmVolitelnePolia::vytvorPanely()
{
    for (TCustomFieldPanel* p : FPanels)
        delete p;
    FPanels.clear();
    for (const QString& name : UserFieldSources::fields(FDSSource)) {
        auto* panel = new TCustomFieldPanel(ScrollBox1->widget());
        panel->setObjectName(QStringLiteral("panel_") + name);
        panel->fillTypes();
        panel->setFieldName(name);
        panel->setUse(false);
        if (FUserFields->locate(QStringLiteral("FLD"), db::Value(name))) {
            panel->setUse(true);
            panel->setDisplayLabel(FUserFields->fieldByName(QStringLiteral("LABEL")).asString());
        }
        panelLayout_->insertWidget(int(FPanels.size()), panel);
        FPanels.push_back(panel);
    }
}

void TfrmVolitelnePolia::ulozPanely()
{
    data::TUserFld& fields = *FUserFields;
    for (TCustomFieldPanel* panel : FPanels) {
        const bool exists = fields.locate(QStringLiteral("FLD"), db::Value(panel->FieldName()));
        if (!panel->Use()) {
            if (exists)
                fields.remove();
            continue;
        }
        if (exists) {
            fields.edit();
        } else {
            fields.append();
            fields.fieldByName(QStringLiteral("DS")).setAsInteger(int(FDSSource));
            fields.fieldByName(QStringLiteral("FLD")).setAsString(panel->FieldName());
        }
        fields.fieldByName(QStringLiteral("LABEL")).setAsString(panel->DisplayLabel());
        fields.post();
    }
}

bool TfrmVolitelnePolia::dokonci(bool apply)
{
    return FUserFields->CDSApplyRejectChanges(apply);
}

void TfrmVolitelnePolia::done(int r)
{
    if (r == QDialog::Accepted)
        ulozPanely();
    QDialog::done(r);
}

bool TfrmVolitelnePolia::EditFields(TDSSource ds)
{
    data::TDM* dm = shellContext().dm;
    if (!dm)
        return false;
    TfrmVolitelnePolia form(&dm->Database);
    form.setDSSource(ds);
    const bool ok = form.exec() == QDialog::Accepted;
    form.dokonci(ok);
    return ok;
}

}  // namespace shell
