#pragma once
// The instruction viewer: the rows of an instruction text in a fixed-pitch list, coloured
// by their "@" marks, opened at a key's row; Esc closes.

#include "daxel/core/shell/mrowtext.h"

#include <QDialog>

class QListWidget;

namespace daxel {

class TInstrForm : public QDialog {
    Q_OBJECT
public:
    TInstrForm(const TMRowText& text, const QString& key, QWidget* parent = nullptr);
    int markedRow() const { return marked_; }
    QListWidget* grid() const { return grid_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QListWidget* grid_;
    int marked_ = 0;
};

// Shows a text at a key's row, modally.
void ShowInstructions(const TMRowText& text, const QString& key, QWidget* parent);
// Shows plain lines from the first row.
void ShowTextRows(const QStringList& lines, const QString& title, QWidget* parent);

}  // namespace daxel
