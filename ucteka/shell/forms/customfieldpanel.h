#pragma once
// One spare field in the user fields' window: whether it is used, its caption and the kind
// of value (shown, not stored).

#include <QFrame>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace shell {

class TCustomFieldPanel : public QFrame {
    Q_OBJECT
public:
    explicit TCustomFieldPanel(QWidget* parent = nullptr);

    QString FieldName() const;
    void setFieldName(const QString& name);
    bool Use() const;
    void setUse(bool on);
    QString DisplayLabel() const;
    void setDisplayLabel(const QString& text);
    int FldType() const;
    void setFldType(int index);
    void fillTypes();

    QCheckBox* FUseFld;
    QLineEdit* FLabel;
    QComboBox* FFldType;

private:
    void useChanged();
};

}  // namespace shell
