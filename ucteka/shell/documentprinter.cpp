#include "documentprinter.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace shell {

bool DocumentPrinter::print(const QTextDocument& document, const QString& title, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    document.print(&printer);
    return true;
}

}  // namespace shell
