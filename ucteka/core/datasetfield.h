#pragma once
// A field made by the field factory. The engine creates a dataset's db::Field objects anew
// at every open, so this object keeps what the factory and its caller set (the column's
// definition and the field's presentation) and copies the presentation onto the live field
// after each open.

#include "db/field.h"

#include <QString>
#include <functional>

namespace db {
class Dataset;
}

namespace core {

// The field classes the factory creates.
enum class TFieldClass {
    Integer,
    SmallInt,
    String,
    QryString,   // a string field of a record class's query
    CdsString,   // a string field of a record class's in-memory dataset
    Currency6,   // a floating column read as a six-decimal amount (TCurrency6Field)
    Float,
    Boolean,
    Memo,
    DateTime,
    Date,
};

bool IsNumericFieldClass(TFieldClass cls);
bool IsStringFieldClass(TFieldClass cls);

class TDatasetField {
public:
    TDatasetField(db::Dataset& dataset, const QString& fieldName, TFieldClass fieldClass);

    db::Dataset& dataset() const { return *dataset_; }
    const QString& fieldName() const { return fieldName_; }
    TFieldClass fieldClass() const { return class_; }
    QString Name;               // component name: the dataset's name followed by the field name

    int size = 0;               // characters of a string field
    int precision = 0;          // significant digits of a floating field (shown, not stored)

    // Presentation, copied onto the live field at every open.
    QString displayLabel;
    QString displayFormat;
    QString editFormat;
    QString editMask;
    int displayWidth = 0;
    int tag = 0;
    bool visible = true;
    bool readOnly = false;
    bool required = false;
    std::function<void(db::Field&, QString& text, bool display)> onGetText;
    std::function<void(db::Field&, const QString& text)> onSetText;
    std::function<void(db::Field&)> onChange;
    std::function<void(db::Field&)> onValidate;

    // The live field while the dataset is open, else null. The dataset must still exist.
    db::Field* field() const;
    void applyTo(db::Field& field) const;

private:
    db::Dataset* dataset_;
    QString fieldName_;
    TFieldClass class_;
};

}  // namespace core
