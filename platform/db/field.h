#pragma once
// A field of a dataset: typed access to the current record's value, display and edit texts,
// and the per-field events the data modules hang their rules on.

#include "value.h"

#include "common/currency6.h"

#include <QString>
#include <functional>

namespace db {

class Dataset;

enum class FieldType { String, SmallInt, Integer, Float, Boolean, Date, Memo, Blob };
enum class FieldKind { Data, Calculated, Lookup };

// A lookup field shows a value of another dataset found by this dataset's key fields.
struct LookupDef {
    Dataset* dataset = nullptr;
    QString keyFields;        // fields of this dataset, "A;B"
    QString lookupKeyFields;  // fields of the lookup dataset
    QString resultField;
};

class Field {
public:
    Field(Dataset& dataset, const QString& name, FieldType type, int size, int decimals, FieldKind kind);

    Dataset& dataset() const { return *dataset_; }
    const QString& fieldName() const { return name_; }
    FieldType dataType() const { return type_; }
    FieldKind kind() const { return kind_; }
    int size() const { return size_; }
    int decimals() const { return decimals_; }
    int index() const { return index_; }         // position among the dataset's fields
    int dataSize() const;                        // text width + 1, float 8, date 8, integer 4, small integer and logical 2
    bool isCalculated() const { return kind_ != FieldKind::Data; }

    Value value() const;
    bool isNull() const;                         // blank text counts as null
    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    bool asBoolean() const;
    QDate asDate() const;
    double asSerialDate() const;                 // days since 30 December 1899; 0 when blank
    QByteArray asBytes() const;                  // memo and blob contents, text as stored bytes
    // Money and quantities of six decimals: the stored number taken to six decimals by the
    // money type's own rule, so sums of fields stay exact.
    common::Currency6 asCurrency6() const;
    void setAsCurrency6(const common::Currency6& v);

    void setValue(const Value& v);
    void setAsString(const QString& s);
    void setAsInteger(qint64 v) { setValue(Value(v)); }
    void setAsFloat(double v) { setValue(Value(v)); }
    void setAsBoolean(bool v) { setValue(Value(v)); }
    void setAsDate(const QDate& d) { setValue(Value(d)); }
    void setAsBytes(const QByteArray& b) { setValue(Value(b)); }
    void clear() { setValue(Value()); }

    Value oldValue() const;                      // the stored value while the record is being edited

    QString displayText() const;                 // onGetText, else the display format
    QString editText() const;                    // onGetText, else the edit format
    void setText(const QString& text);           // onSetText, else a typed conversion

    // Presentation and behaviour, set by the data modules.
    QString displayLabel;
    QString displayFormat;
    QString editFormat;
    QString editMask;
    int displayWidth = 0;
    int tag = 0;
    bool visible = true;
    bool readOnly = false;
    bool required = false;
    LookupDef lookup;

    std::function<void(Field&, QString& text, bool display)> onGetText;
    std::function<void(Field&, const QString& text)> onSetText;
    std::function<void(Field&)> onChange;
    std::function<void(Field&)> onValidate;

    // A bound control registers itself so that a rule message can put the focus on it.
    std::function<void()> focusControl;

private:
    friend class Dataset;
    QString formatValue(const QString& format) const;

    Dataset* dataset_;
    QString name_;
    FieldType type_;
    int size_;
    int decimals_;
    FieldKind kind_;
    int index_ = -1;
    int dataIndex_ = -1;  // index of the stored column, -1 for calculated and lookup fields
    int calcIndex_ = -1;  // slot in the calculated-values buffer
};

// Field type of a dBase column, as the old engine reported it.
FieldType fieldTypeForDbase(char type, int width, int decimals);

}  // namespace db
