#pragma once
// The results of an import, a check or a bulk operation: a text the caller fills, which the
// user can print or save. The designed caption and note are those of the transfer from the
// DOS version; callers set their own.

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;
class QTextDocument;
class QTextEdit;

namespace shell {

class TInPrevD3Form : public QDialog {
    Q_OBJECT
public:
    explicit TInPrevD3Form(QWidget* parent = nullptr);

    // Prints a document under a title; set by the program where printing is built in.
    static std::function<void(const QTextDocument& document, const QString& title)>& printHook();

    int FSelPos = 0;
    QString DefRepPrevFileName = QStringLiteral("RepPrev.txt");
    QStringList pomReportList;

    // --- handlers --------------------------------------------------------------------
    void VytlacitBtnClick();
    void UlozitBtnClick();

    QLabel* Label1;
    QTextEdit* RichEdit1;
    QPushButton* ZavrietBtn;
    QPushButton* VytlacitBtn;
    QPushButton* UlozitBtn;
};

}  // namespace shell
