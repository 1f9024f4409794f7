#include "ucteka/outputs/frparams.h"

#include "platform/report/script.h"

namespace outputs {

FrValue::FrValue(double x) : kind_(Kind::Expression), text_(QString::number(x, 'g', 17)) {}

FrValue::FrValue(common::Currency amount) : kind_(Kind::Expression)
{
    const qint64 raw = amount.raw();
    const qint64 magnitude = raw < 0 ? -raw : raw;
    text_ = QStringLiteral("%1%2.%3")
                .arg(raw < 0 ? QStringLiteral("-") : QString())
                .arg(magnitude / common::Currency::Scale)
                .arg(magnitude % common::Currency::Scale, 4, 10, QLatin1Char('0'));
}

QString FrValue::expression() const
{
    switch (kind_) {
    case Kind::Expression:
        return text_;
    case Kind::AnsiText:
        return report::quotedLiteral(text_);
    case Kind::Text:
        break;
    }
    if (text_.isEmpty() || !text_.startsWith(QLatin1Char('\'')))
        return report::quotedLiteral(text_);
    return text_;
}

void AddFrParam(report::VariableList& list, const QString& category, const QString& name, const FrValue& value)
{
    list.add(category, name, value.expression());
}

void AddSestPar(report::VariableList& list, const QString& category, const QString& name, const FrValue& value,
                const std::function<void(const QString&)>& developerWarning)
{
    if (developerWarning) {
        const auto& entries = list.entries();
        bool exists = false;
        for (size_t i = 1; i < entries.size() && !exists; ++i)
            exists = entries[i].name.compare(name, Qt::CaseInsensitive) == 0;
        if (exists)
            developerWarning(QStringLiteral("AddSestPar: parameter ") + name + QStringLiteral(" už existuje"));
    }
    AddFrParam(list, category, name, value);
}

}  // namespace outputs
