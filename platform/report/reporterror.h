#pragma once
// The one error a template, its script or its data raise: a Slovak message that names the
// template and the line, so the outputs window can show it and abort the run.

#include <QString>

#include <exception>

namespace report {

class ReportError : public std::exception {
public:
    ReportError(QString message, QString templateName = {}, int line = 0);
    const QString& message() const { return message_; }
    const QString& templateName() const { return templateName_; }
    int line() const { return line_; }
    // The text for the user: "Chyba v predlohe X, riadok N: ..." (the parts known).
    QString text() const;
    // The same error, naming the template (and the line when the error had none).
    ReportError in(const QString& templateName, int line = 0) const;
    const char* what() const noexcept override;

private:
    QString message_;
    QString templateName_;
    int line_ = 0;
    mutable QByteArray what_;
};

}  // namespace report
