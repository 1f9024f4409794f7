#include "inpdfparform.h"

#include "pdfparcoder.h"

#include "pdf/certificatestore.h"
#include "ui/formsetup.h"
#include "ui/iuserdialogs.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace outputs {

namespace {

QLineEdit* passwordEdit(const QString& name)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(20);
    return e;
}

QComboBox* list(const QString& name, const QStringList& rows)
{
    auto* c = new QComboBox;
    c->setObjectName(name);
    c->addItems(rows);
    return c;
}

QCheckBox* check(const QString& name, const QString& text)
{
    auto* c = new QCheckBox(text);
    c->setObjectName(name);
    return c;
}

}  // namespace

TInPdfParForm::TInPdfParForm(data::FirmConfigItems& cfg, pdf::CertificateStore& certificates, ui::IUserDialogs& dialogs,
                             QWidget* parent)
    : QDialog(parent), cfg_(cfg), certificates_(certificates), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("InPdfParForm"));
    setWindowTitle(QStringLiteral("Zabezpečenie PDF dokumentu"));
    auto* layout = new QVBoxLayout(this);

    cbPodpis = check(QStringLiteral("cbPodpis"), QStringLiteral("Podpísať digitálnym podpisom"));
    layout->addWidget(cbPodpis);
    pnlPodpis = new QWidget;
    pnlPodpis->setObjectName(QStringLiteral("pnlPodpis"));
    auto* sign = new QVBoxLayout(pnlPodpis);
    sign->setContentsMargins(20, 0, 0, 0);
    lblCertifikat = new QLabel(QStringLiteral("Zvoľte certifikát pre podpis - Vlastník ( Platnosť do , Vystaviteľ )"));
    lblCertifikat->setObjectName(QStringLiteral("lblCertifikat"));
    cmbCertif = new QComboBox;
    cmbCertif->setObjectName(QStringLiteral("cmbCertif"));
    cmbCertif->setMinimumContentsLength(40);
    rgTypPodpisu = new QGroupBox(QStringLiteral("Typ podpisu"));
    rgTypPodpisu->setObjectName(QStringLiteral("rgTypPodpisu"));
    auto* kinds = new QVBoxLayout(rgTypPodpisu);
    rbSchvalovaci = new QRadioButton(QStringLiteral("Bežný schvaľovací podpis"));
    rbCertifikacny = new QRadioButton(QStringLiteral("Certifikačný podpis autora (PDF 1.6 - zobrazia len nové prehliadače)"));
    kinds->addWidget(rbSchvalovaci);
    kinds->addWidget(rbCertifikacny);
    cbSha1 = check(QStringLiteral("cbSha1"), QStringLiteral("Podpis s odtlačkom SHA-1 (len pre staré prehliadače)"));
    sign->addWidget(lblCertifikat);
    sign->addWidget(cmbCertif);
    sign->addWidget(rgTypPodpisu);
    sign->addWidget(cbSha1);
    layout->addWidget(pnlPodpis);

    auto pair = [&](QWidget*& panel, const QString& panelName, const QString& caption, QLineEdit*& first,
                    const QString& firstName, QLineEdit*& second, const QString& secondName) {
        panel = new QWidget;
        panel->setObjectName(panelName);
        auto* form = new QFormLayout(panel);
        form->setContentsMargins(20, 0, 0, 0);
        first = passwordEdit(firstName);
        second = passwordEdit(secondName);
        form->addRow(caption, first);
        form->addRow(QStringLiteral("Potvrdenie hesla"), second);
        return form;
    };
    cbOtevreni = check(QStringLiteral("cbOtevreni"), QStringLiteral("Vyžadovať heslo pre otvorenie"));
    layout->addWidget(cbOtevreni);
    pair(pnlOtevreni, QStringLiteral("pnlOtevreni"), QStringLiteral("Heslo pre otvorenie"), edtHesloOtevreni1,
         QStringLiteral("edtHesloOtevreni1"), edtHesloOtevreni2, QStringLiteral("edtHesloOtevreni2"));
    layout->addWidget(pnlOtevreni);

    cbOpravneni = check(QStringLiteral("cbOpravneni"), QStringLiteral("Obmedziť možnosti editácie a tlače"));
    layout->addWidget(cbOpravneni);
    QFormLayout* rights = pair(pnlOpravneni, QStringLiteral("pnlOpravneni"), QStringLiteral("Heslo pre zmenu práv"),
                               edtHesloPrava1, QStringLiteral("edtHesloPrava1"), edtHesloPrava2,
                               QStringLiteral("edtHesloPrava2"));
    cmbTisk = list(QStringLiteral("cmbTisk"), {QStringLiteral("Vysoké rozlišenie"), QStringLiteral("Nízke rozlíšenie"),
                                               QStringLiteral("Zakázaná")});
    cmbEditace = list(QStringLiteral("cmbEditace"), {QStringLiteral("Povolená"), QStringLiteral("Len pridávanie poznámok"),
                                                     QStringLiteral("Zakázaná")});
    cmbKopirovani = list(QStringLiteral("cmbKopirovani"),
                         {QStringLiteral("Povolené"), QStringLiteral("Prístup čítacím zariadením pro slabozrakých"),
                          QStringLiteral("Zakázané")});
    rights->addRow(QStringLiteral("Tlač"), cmbTisk);
    rights->addRow(QStringLiteral("Editácia"), cmbEditace);
    rights->addRow(QStringLiteral("Kopírovanie obsahu"), cmbKopirovani);
    layout->addWidget(pnlOpravneni);

    // The two panels' captions in one column.
    int labelWidth = 0;
    const QList<QLabel*> captions = pnlOtevreni->findChildren<QLabel*>() + pnlOpravneni->findChildren<QLabel*>();
    for (QLabel* caption : captions)
        labelWidth = std::max(labelWidth, caption->sizeHint().width());
    for (QLabel* caption : captions)
        caption->setMinimumWidth(labelWidth);

    cbZobrazitVzdy = check(QStringLiteral("cbZobrazitVzdy"),
                           QStringLiteral("Zobrazovať toto okno pred každým výstupom PDF dokumentu"));
    layout->addWidget(cbZobrazitVzdy);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = new QPushButton(QStringLiteral("&OK"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("&Storno"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cbPodpis, &QCheckBox::clicked, this, [this] { cbPodpisClick(); });
    connect(cbOtevreni, &QCheckBox::clicked, this, [this] { UpdatePanels(); });
    connect(cbOpravneni, &QCheckBox::clicked, this, [this] { UpdatePanels(); });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (btnOkClick())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ui::SetupFormControls(this);
    FormShow();
}

void TInPdfParForm::FormShow()
{
    FUserControl = false;
    TPdfParCoder coder;
    coder.ReadCfg(cfg_);
    cbPodpis->setChecked(coder.SignSel);
    (coder.Certify ? rbCertifikacny : rbSchvalovaci)->setChecked(true);
    cbSha1->setChecked(coder.Sha1Hash);
    cbOtevreni->setChecked(coder.UPassSel);
    cbOpravneni->setChecked(coder.OPassSel);
    cmbTisk->setCurrentIndex(qBound(0, coder.PrintRItemIndex, 2));
    cmbEditace->setCurrentIndex(qBound(0, coder.EditRItemIndex, 2));
    cmbKopirovani->setCurrentIndex(qBound(0, coder.CopyRItemIndex, 2));
    edtHesloOtevreni1->setText(coder.UPassword);
    edtHesloOtevreni2->setText(coder.UPassword);
    edtHesloPrava1->setText(coder.OPassword);
    edtHesloPrava2->setText(coder.OPassword);
    ListCertificates();
    if (cmbCertif->count() > 0)
        SelectCertificate(coder.CertHash);
    else
        cbPodpis->setChecked(false);
    cbZobrazitVzdy->setChecked(coder.ShowDlg);
    UpdatePanels();
    btnOk->setFocus();
    FUserControl = true;
}

void TInPdfParForm::UpdatePanels()
{
    ui::SetControlsEditable(pnlOtevreni, cbOtevreni->isChecked());
    ui::SetControlsEditable(pnlOpravneni, cbOpravneni->isChecked());
    ui::SetControlsEditable(pnlPodpis, cbPodpis->isEnabled() && cbPodpis->isChecked());
}

void TInPdfParForm::cbPodpisClick()
{
    if (FUserControl && cbPodpis->isChecked() && cmbCertif->count() == 0) {
        QString text = QStringLiteral("V osobnom úložisku certifikátov nie sú žiadne certifikáty pre digitálny podpis\n\n"
                                      "Certifikáty je možné pridať v nastaveniach Windows (Ovládací panel - Možnosti "
                                      "internetu - Obsah - Certifikáty - Osobné).");
        // Here the store is a folder: say which one, and what could not be read in it.
        text += QStringLiteral("\n\nÚložisko certifikátov: %1").arg(certificates_.folder());
        for (const QString& problem : certificates_.problems())
            text += QLatin1Char('\n') + problem;
        dialogs_.MsgError(text);
        cbPodpis->setChecked(false);
    }
    UpdatePanels();
}

void TInPdfParForm::ListCertificates()
{
    cmbCertif->clear();
    FCertHashList.clear();
    if (!certificates_.exists())
        return;
    const QLocale locale(QLocale::Slovak);
    for (const pdf::CertificateRow& row : certificates_.list()) {
        cmbCertif->addItem(row.subject + QStringLiteral(" ( ") + locale.toString(row.notAfter.date(), QLocale::ShortFormat)
                           + QStringLiteral(" , ") + row.issuer + QStringLiteral(" )"));
        FCertHashList.push_back(row.thumbprint);
    }
}

void TInPdfParForm::SelectCertificate(const QByteArray& thumbprint)
{
    for (size_t i = 0; i < FCertHashList.size(); ++i)
        if (FCertHashList[i] == thumbprint) {
            cmbCertif->setCurrentIndex(int(i));
            return;
        }
    cmbCertif->setCurrentIndex(0);
}

bool TInPdfParForm::checkPair(QLineEdit* first, QLineEdit* second)
{
    if (first->text().isEmpty()) {
        dialogs_.MsgError(QStringLiteral("Nie je zadané heslo"));
        first->setFocus();
        return false;
    }
    if (first->text() != second->text()) {
        dialogs_.MsgError(QStringLiteral("Opakované heslo nesúhlasí"));
        second->setFocus();
        return false;
    }
    return true;
}

bool TInPdfParForm::btnOkClick()
{
    if (cbOtevreni->isChecked() && !checkPair(edtHesloOtevreni1, edtHesloOtevreni2))
        return false;
    if (cbOpravneni->isChecked() && !checkPair(edtHesloPrava1, edtHesloPrava2))
        return false;
    TPdfParCoder coder;
    coder.SignSel = cbPodpis->isChecked();
    coder.Certify = rbCertifikacny->isChecked();
    coder.Sha1Hash = cbSha1->isChecked();
    coder.UPassSel = cbOtevreni->isChecked();
    coder.OPassSel = cbOpravneni->isChecked();
    coder.PrintRItemIndex = cmbTisk->currentIndex();
    coder.EditRItemIndex = cmbEditace->currentIndex();
    coder.CopyRItemIndex = cmbKopirovani->currentIndex();
    coder.UPassword = edtHesloOtevreni1->text();
    coder.OPassword = edtHesloPrava1->text();
    const int row = cmbCertif->currentIndex();
    coder.CertHash = row >= 0 && size_t(row) < FCertHashList.size() ? FCertHashList[size_t(row)] : QByteArray();
    coder.ShowDlg = cbZobrazitVzdy->isChecked();
    coder.WriteCfg(cfg_);
    return true;
}

std::function<std::optional<QString>(const QString& file)> certificatePasswords(ui::IUserDialogs& dialogs)
{
    return [&dialogs](const QString& file) -> std::optional<QString> {
        QString password;
        if (!dialogs.inputPassword(QStringLiteral("Heslo certifikátu"),
                                   QStringLiteral("Heslo súboru certifikátu \"%1\":").arg(QFileInfo(file).fileName()),
                                   password, 0))
            return std::nullopt;
        return password;
    };
}

bool TInPdfParForm::Execute(data::FirmConfigItems& cfg, pdf::CertificateStore& certificates, ui::IUserDialogs& dialogs,
                            QWidget* parent)
{
    TInPdfParForm form(cfg, certificates, dialogs, parent);
    return form.exec() == QDialog::Accepted;
}

}  // namespace outputs
