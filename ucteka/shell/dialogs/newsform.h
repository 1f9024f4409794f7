#pragma once
// The release-notes window: shown at start while "news.txt" exists and from the Help menu;
// its switch button decides whether the news shows at the next start.

#include <QDialog>

#include <functional>

class QPushButton;
class QTextEdit;
class QTextDocument;

namespace shell {

class Tnewsform : public QDialog {
    Q_OBJECT
public:
    explicit Tnewsform(QWidget* parent = nullptr);

    // Prints the text titled with the window's caption; unset while the program is built
    // without printing, and the button then says the function is not available.
    static std::function<void(QTextDocument& document, const QString& title)> printDocument;

    // Shows the file of the program folder modally with the caption (empty: "Novinky").
    // A file that cannot be read is reported and no window opens.
    static void showNews(const QString& programFolder, const QString& subor, const QString& caption,
                         QWidget* parent = nullptr);

    QString Subor;
    QString folder;   // the program folder the file is read from

    QTextEdit* RichEdit1 = nullptr;
    QPushButton* btnZobr = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnTlac = nullptr;

    // Loads the file and sets the switch caption; false when the file cannot be read.
    bool FormShow();
    void btnZobrClick();
    void btnTlacClick();
};

}  // namespace shell
