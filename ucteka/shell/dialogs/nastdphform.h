#pragma once
// "Výber sadzieb DPH": the firm's basic and reduced VAT rates are chosen from the sets the
// law has had. The caller sets AktDPHZakl / AktDPHZniz, shows the dialog and after OK reads
// NovaDPHZakl / NovaDPHZniz.

#include "common/currency.h"

#include <QDate>
#include <QDialog>
#include <QList>

class QRadioButton;

namespace shell {

class TNastDPHForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 269;

    TNastDPHForm(bool czech, const QDate& workingDate, QWidget* parent = nullptr);

    common::Currency AktDPHZakl;
    common::Currency AktDPHZniz;
    common::Currency NovaDPHZakl;
    common::Currency NovaDPHZniz;

    void FormCreate() {}
    void FormShow();
    void FormClose(bool ok);
    // The checked row (from 0) of the shown variant, -1 when none.
    int checkedRow() const;
    QList<QRadioButton*> rows() const { return czech_ ? cz_ : sk_; }

    QWidget* pTop = nullptr;
    QWidget* PanelR = nullptr;
    QWidget* PanelClient = nullptr;
    QWidget* PanelSK = nullptr;
    QWidget* PanelCZ = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* buildPanel(bool czech, const char* name, QList<QRadioButton*>& buttons);
    void computeFromChecked();

    bool czech_;
    QDate workingDate_;
    QList<QRadioButton*> sk_;
    QList<QRadioButton*> cz_;
};

}  // namespace shell
