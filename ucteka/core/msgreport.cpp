#include "ucteka/core/msgreport.h"

QString TMsgReport::FlattenLineBreaks(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.remove(QLatin1Char('\n'));
    return s;
}

void TMsgReport::InsertReport(int index, const QString& message, const QString& parameter, TMsgReportState state)
{
    QString s = FlattenLineBreaks(message).trimmed();
    if (!parameter.trimmed().isEmpty())
        s += QStringLiteral(" [") + parameter + QLatin1Char(']');
    if (FExtendPrefix) {
        switch (state) {
        case mrsWarning: s.prepend(QStringLiteral("W ")); break;
        case mrsError: s.prepend(QStringLiteral("E ")); break;
        case mrsInformation: s.prepend(QStringLiteral("  ")); break;
        }
    }
    size_t at = lines_.size();
    if (index < 0)
        at = 0;
    else if (index < int(lines_.size()))
        at = size_t(index);
    lines_.insert(lines_.begin() + at, s);
    states_.insert(states_.begin() + at, state);
}

int TMsgReport::AddReport(const QString& message, TMsgReportState state, const QString& parameter)
{
    InsertReport(int(lines_.size()), message, parameter, state);
    return int(lines_.size()) - 1;
}

int TMsgReport::AddInfo(const QString& message, const QString& parameter) { return AddReport(message, mrsInformation, parameter); }
int TMsgReport::AddWarning(const QString& message, const QString& parameter) { return AddReport(message, mrsWarning, parameter); }
int TMsgReport::AddError(const QString& message, const QString& parameter) { return AddReport(message, mrsError, parameter); }

bool TMsgReport::anyFrom(int index, TMsgReportState state) const
{
    if (index < 0 || index >= int(lines_.size()))
        return false;
    for (size_t i = size_t(index); i < states_.size(); ++i)
        if (states_[i] == state)
            return true;
    return false;
}

bool TMsgReport::IfErrReport(int index) const { return anyFrom(index, mrsError); }
bool TMsgReport::IfWarReport(int index) const { return anyFrom(index, mrsWarning); }

bool TMsgReport::IsReport() const
{
    for (const QString& l : lines_)
        if (!l.trimmed().isEmpty())
            return true;
    return false;
}

void TMsgReport::TrimReport()
{
    while (!lines_.empty() && lines_.front().trimmed().isEmpty()) {
        lines_.erase(lines_.begin());
        states_.erase(states_.begin());
    }
    while (!lines_.empty() && lines_.back().trimmed().isEmpty()) {
        lines_.pop_back();
        states_.pop_back();
    }
}

QString TMsgReport::TrimText() const
{
    size_t b = 0, e = lines_.size();
    while (b < e && lines_[b].trimmed().isEmpty())
        ++b;
    while (e > b && lines_[e - 1].trimmed().isEmpty())
        --e;
    QString out;
    for (size_t i = b; i < e; ++i)
        out += lines_[i] + QStringLiteral("\r\n");
    return out;
}
