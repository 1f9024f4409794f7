#pragma once
// "Parametre interného importu" of the issued and received invoice pages: three radio
// buttons over a FirNast code field. The field is read only when the window is created and
// written at once on a click, so the choice is kept even when the page is never shown again.

#include <QGroupBox>

class QButtonGroup;

namespace db {
class DataSource;
}

namespace shell {

class ImportModeGroup : public QGroupBox {
public:
    // suffix names the group "rgImport<suffix>" and its buttons "rbImport<suffix><code>".
    ImportModeGroup(db::DataSource* source, const QString& fieldName, const QString& suffix, QWidget* parent);

    QButtonGroup* group() const { return group_; }
    // Checks the button of the stored code (0 without an open table).
    void read();
    // Writes the clicked code unless the field holds it already.
    void click(int code);

private:
    db::DataSource* source_;
    QString fieldName_;
    QButtonGroup* group_;
};

}  // namespace shell
