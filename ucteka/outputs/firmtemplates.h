#pragma once
// The firm's remembered template of each output: lines "VZ" + template file name in the memo
// of the firm's print settings; a line's key is the name's first five characters.

#include <QString>

namespace outputs {

// The remembered template for the key (prefix, output number, "_"), or empty.
QString PrvaPredlohaZFirPrPr(const QString& memo, const QString& Maska);
// The memo with the template remembered for the key: its earlier lines replaced, sorted.
QString PrvaPredlohaDoFirPrPr(const QString& memo, const QString& Maska, const QString& Predloha);

}  // namespace outputs
