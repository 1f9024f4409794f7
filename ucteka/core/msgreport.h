#pragma once
// Collects the information, warning and error lines of a check so the caller can stop on
// the first error and show everything as one text.

#include <QString>
#include <QStringList>
#include <vector>

enum TMsgReportState { mrsInformation = 0, mrsWarning = 1, mrsError = 2 };

class TMsgReport {
public:
    TMsgReport() = default;

    bool FExtendPrefix = true;   // put "W ", "E " or two blanks before each line

    void InsertReport(int index, const QString& message, const QString& parameter, TMsgReportState state);
    int AddReport(const QString& message, TMsgReportState state, const QString& parameter = {});
    int AddInfo(const QString& message, const QString& parameter = {});
    int AddWarning(const QString& message, const QString& parameter = {});
    int AddError(const QString& message, const QString& parameter = {});

    bool IfErrReport(int index) const;
    bool IfWarReport(int index) const;
    bool IsReport() const;
    void TrimReport();
    QString TrimText() const;

    int count() const { return int(lines_.size()); }
    const QString& line(int i) const { return lines_.at(size_t(i)); }
    TMsgReportState state(int i) const { return states_.at(size_t(i)); }
    void clear() { lines_.clear(); states_.clear(); }

    static QString FlattenLineBreaks(const QString& text);

private:
    bool anyFrom(int index, TMsgReportState state) const;

    std::vector<QString> lines_;
    std::vector<TMsgReportState> states_;
};
