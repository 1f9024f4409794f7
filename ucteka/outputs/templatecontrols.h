#pragma once
// What a designer template declares to the outputs window through its own variables: extra
// file kinds, the default export, text output and its code page, the kinds of period and
// documents, the event type, rows per page and the period the template is valid for.

#include "platform/report/variablelist.h"

#include <QDate>
#include <QString>

#include <optional>

namespace outputs {

enum class TDefExp { deNO, deXML, deFDF };

struct TemplateControls {
    bool je_PDF_FDF = false;
    bool je_XML = false;
    TDefExp def_export = TDefExp::deNO;
    int def_exp_predloha = 0;
    bool MatrixPrinter = false;
    int CodePage = 0;
    std::optional<int> vyst_Typ_Obdobia;
    std::optional<int> vyst_Typ_Dokladov;
    QString typAkcie;            // the event manager's current type; empty clears it

    // Reads the variables. A "_Def_Export" that is neither of the two texts nor a number
    // throws ReportError with the conversion message.
    static TemplateControls read(const report::VariableList& variables);
};

// A variable's value as the report evaluates a literal: quotes removed, doubled apostrophes
// undone; none when the variable is missing or Null.
std::optional<QString> variableText(const report::VariableList& variables, const QString& name);

// Rows per page from "RiadkovNaStranu": the default when absent or no integer; doplnat says
// the variable was there (the descendant fills pages with empty rows).
int riadkovNaStranu(const report::VariableList& variables, int defaultValue, bool& doplnat);

// The template's validity for the period: 3 when a present bound fails, 1 when both bounds
// are present and hold, 0 otherwise (also when a bound cannot be read).
int TestPlatnostiPredlohy_FR(const report::VariableList& variables, const QDate& datum_do, const QDate& datum_od);

inline constexpr const char* kNeplatnaPredloha = "Zvolená predloha výstupnej zostavy NIE JE platná pre dané obdobie !";

}  // namespace outputs
