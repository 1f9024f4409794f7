#pragma once
// One row of the form registry. An empty row (no code, no class, kind 0) stands for a code
// or class that has no row.

#include <QString>

namespace daxel {

struct FormClass;

struct TFormRec {
    QString code;
    QString caption;
    int year = 0;
    int kind = 0;                     // low byte country (0 Czech, 1 Slovak), high byte taxpayer
    const FormClass* formClass = nullptr;

    bool isEmpty() const { return code.isEmpty(); }
    int country() const { return kind & 0xFF; }
    int taxpayer() const { return (kind >> 8) & 0xFF; }
};

}  // namespace daxel
