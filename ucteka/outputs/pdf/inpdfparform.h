#pragma once
// "Zabezpečenie PDF dokumentu": how the firm's PDF outputs are protected and signed. Shown
// from the settings window and, when asked for, before every PDF output; the choices are
// stored on OK only.

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace data {
class FirmConfigItems;
}
namespace pdf {
class CertificateStore;
}
namespace ui {
class IUserDialogs;
}

namespace outputs {

class TfrxPDFExport;
struct PdfServices;

// Asks for the password of a certificate file ("Heslo certifikátu"); nothing after Storno.
std::function<std::optional<QString>(const QString& file)> certificatePasswords(ui::IUserDialogs& dialogs);

class TInPdfParForm : public QDialog {
    Q_OBJECT
public:
    TInPdfParForm(data::FirmConfigItems& cfg, pdf::CertificateStore& certificates, ui::IUserDialogs& dialogs,
                  QWidget* parent = nullptr);

    QCheckBox* cbPodpis = nullptr;
    QWidget* pnlPodpis = nullptr;
    QLabel* lblCertifikat = nullptr;
    QComboBox* cmbCertif = nullptr;
    QGroupBox* rgTypPodpisu = nullptr;
    QRadioButton* rbSchvalovaci = nullptr;
    QRadioButton* rbCertifikacny = nullptr;
    QCheckBox* cbSha1 = nullptr;
    QCheckBox* cbOtevreni = nullptr;
    QWidget* pnlOtevreni = nullptr;
    QLineEdit* edtHesloOtevreni1 = nullptr;
    QLineEdit* edtHesloOtevreni2 = nullptr;
    QCheckBox* cbOpravneni = nullptr;
    QWidget* pnlOpravneni = nullptr;
    QLineEdit* edtHesloPrava1 = nullptr;
    QLineEdit* edtHesloPrava2 = nullptr;
    QComboBox* cmbTisk = nullptr;
    QComboBox* cmbEditace = nullptr;
    QComboBox* cmbKopirovani = nullptr;
    QCheckBox* cbZobrazitVzdy = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    // The thumbprint of each row of cmbCertif.
    std::vector<QByteArray> FCertHashList;

    void FormShow();
    void UpdatePanels();
    void cbPodpisClick();
    // Checks the password pairs and stores the choices; false keeps the dialog open.
    bool btnOkClick();
    void ListCertificates();
    void SelectCertificate(const QByteArray& thumbprint);

    // Shows the dialog modally for one PDF output; true when it closed with OK.
    static bool Execute(data::FirmConfigItems& cfg, pdf::CertificateStore& certificates, ui::IUserDialogs& dialogs,
                        QWidget* parent = nullptr);

private:
    bool checkPair(QLineEdit* first, QLineEdit* second);
    data::FirmConfigItems& cfg_;
    pdf::CertificateStore& certificates_;
    ui::IUserDialogs& dialogs_;
    bool FUserControl = false;
};

}  // namespace outputs
