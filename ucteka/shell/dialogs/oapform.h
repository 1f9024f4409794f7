#pragma once
// The About window: version, days since the program file changed, the system, the program
// folder and the open firm. The start-up splash window is the same panel without border
// and without the close button (TUvodForm).

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;

namespace shell {

class TOApForm : public QDialog {
    Q_OBJECT
public:
    // What creation fills the labels from; fromProgram() takes them from the running program.
    struct Facts {
        QString version;
        QString programFile;   // its change time gives the days
        QString programFolder;
        int firm = 0;          // 0: no firm open
        QDate today = QDate::currentDate();
        QString os;            // the OS description
        static Facts fromProgram();
    };

    explicit TOApForm(QWidget* parent = nullptr);
    TOApForm(const Facts& facts, QWidget* parent = nullptr, bool splash = false);

    QLabel* lblVerzia = nullptr;
    QLabel* lblDni = nullptr;
    QLabel* lblOS = nullptr;
    QLabel* lblCesta = nullptr;
    QLabel* lblFirma = nullptr;
    QPushButton* btnZavriet = nullptr;   // absent in the splash window

    void FormCreate(const Facts& facts);
};

}  // namespace shell
