#pragma once
// Prints a text document (news, notes) on a printer the user chooses in the print dialog.

#include <QString>

class QTextDocument;
class QWidget;

namespace shell {

class DocumentPrinter {
public:
    // False when the user cancelled the print dialog.
    static bool print(const QTextDocument& document, const QString& title, QWidget* parent = nullptr);
};

}  // namespace shell
