#pragma once
// The search window of the agendas, as far as the firm search needs it: a list of criteria
// (a caption, a field and the kind of value), the text to find, the whole-word option and
// the four directions. A search walks the dataset from where the direction says until a
// row's field holds the text; without a hit the cursor goes back where it stood.

#include "db/dataset.h"
#include "ui/iuserdialogs.h"

#include <QDialog>
#include <QString>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace shell {

enum class SmerHladania { Prvy, Posledny, Dalsi, Predchadzajuci };

struct TFindField {
    enum class Kind { Text, Integer, Date };
    QString caption;
    QString fieldName;
    Kind kind = Kind::Text;
};

class THladanieForm : public QDialog {
    Q_OBJECT
public:
    THladanieForm(db::Dataset& dataset, ui::IUserDialogs& dialogs, QWidget* parent = nullptr);

    std::vector<TFindField> TFindFields;
    bool Najdene = false;     // the last search found a row
    bool Prerusit = false;    // the interrupt button was pressed
    bool OdPozicie = false;   // the first search starts at the current row

    // Fills the criteria box from TFindFields.
    void nastavKriteria();
    virtual void Finding(SmerHladania smer);

    // The typed text in the criterion's plain form; false (after the message) when it is
    // not a value of the criterion's kind.
    bool normalizujText(const TFindField& criterion, QString& text);
    // With the whole-word option the hit must not be part of a longer word.
    bool TestNaCeleSlovo(const QString& value, const QString& text) const;
    void MessNenajdeny();

    QComboBox* Kriterium = nullptr;
    QLineEdit* Hladat = nullptr;
    QCheckBox* CeleSlovo = nullptr;
    QPushButton* PrvyBtn = nullptr;
    QPushButton* PoslednyBtn = nullptr;
    QPushButton* DalsiBtn = nullptr;
    QPushButton* PredchBtn = nullptr;
    QPushButton* PrerusitBtn = nullptr;
    QPushButton* ZavrietBtn = nullptr;

protected:
    void enableButtons(bool searching);
    db::Dataset& dataset_;
    ui::IUserDialogs& dialogs_;
};

}  // namespace shell
