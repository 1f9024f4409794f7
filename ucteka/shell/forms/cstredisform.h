#pragma once
// The cost centres ("Strediská"): choosing or editing the list, as the codebooks do, with
// the kind of each centre chosen from the kinds' codebook. The planned costs and revenues
// are a Czech matter; elsewhere their columns are not shown.

#include "db/datasource.h"

#include <QDialog>
#include <QPointer>

class QPushButton;
class QToolButton;

namespace db {
class Dataset;
}
namespace ui {
class DbGrid;
}

namespace shell {

class TCStrTypForm;

class TCStredisForm : public QDialog {
    Q_OBJECT
public:
    // `typy` is the cost-centre kinds table; `usualSource` says the grid shows the centres'
    // own table (the planned amounts are kept only there).
    TCStredisForm(db::Dataset& stredis, db::Dataset& typy, QWidget* parent = nullptr, bool usualSource = true);
    ~TCStredisForm() override;

    db::DataSource DataSource1;
    bool FWasDown = false;
    bool editing() const { return FWasDown; }

    // The kinds' codebook, made on first use and kept.
    TCStrTypForm* typForm();
    // Chooses the current centre's kind in the kinds' codebook; true when one was taken.
    bool VyberTyp();
    // Puts the kind into the current centre and posts it.
    void NastavTyp(int typId);

    // --- handlers --------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    void SpeedButton1Click();
    void DBGrid1DblClick();
    bool DBGrid1KeyDown(int key);
    void FormCloseQuery(int result);

    ui::DbGrid* DBGrid1;
    QToolButton* SpeedButton1;
    QPushButton* Button1;
    QPushButton* StornoBtn;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onTypeColumn() const;

    db::Dataset& stredis_;
    db::Dataset& typy_;
    bool usualSource_;
    QPointer<TCStrTypForm> typForm_;
};

}  // namespace shell
