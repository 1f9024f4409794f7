#pragma once
// The range and filter rules an outputs window hands to its descendant: the cost-centre and
// job filters every printed record is tested against, the escaping of positional parameters
// for HTML templates and the period chooser.

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace outputs {

// "," + upper-case text + ",": the form the filters are tested in.
QString filterOf(const QString& editText);
// "," + trimmed text + ",": the job filter keeps its case.
QString jobFilterOf(const QString& editText);

// The record's cost centre is left out by the filter ("Všetky" lets all pass, "žiadne" in
// the list lets records without a cost centre pass).
bool TotoStrediskoNie(const QString& FilterStredis, const QString& S);
// The value is left out by a filter of the same form (an empty filter lets all pass).
bool NieJeVoFiltr(const QString& S, const QString& Filter);
// The record's job is left out by the job filter; before any run (empty filter) every
// non-empty job is.
bool TatoZakazkaNie(const QString& FilterZakazka, const QString& S);

// A positional parameter of an HTML template has its markup characters escaped as the
// older pack wrote them (without semicolons); other templates take the text unchanged.
QString UpravParam(const QString& Param, bool html);

// The 23 items of the period chooser: an empty one, then the program's period table.
QStringList periodItems();
// The dates of an item on the working date; none for the empty item.
std::optional<std::pair<QDate, QDate>> periodOfItem(int index, const QDate& workingDate);

}  // namespace outputs
