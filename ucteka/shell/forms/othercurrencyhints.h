#pragma once
// Hints that show an amount in the other currency of the euro changeover (Slovak variant):
// the price edits of the stock editors call ShowOtherCurrencyHint when the mouse moves over
// them; the grids of the opening balances and of the stock movement editor track the cell
// under the mouse and set their hint for it when a cell is clicked.

#include <QPoint>

namespace ui {
class DbGrid;
class TDBEditNum;
class TEditNum;
}  // namespace ui

namespace shell {

// The edit's hint for its value with 2, 3 or 4 decimals; other decimals leave it as it is.
void ShowOtherCurrencyHint(ui::TEditNum* edit, int decimals);
void ShowOtherCurrencyHint(ui::TDBEditNum* edit, int decimals);

// Remembers the data cell under the point of the grid's viewport (column and row from 1), or
// 0 and 0 with the grid's hint emptied outside the data cells. Nothing in the Czech variant.
void TrackGridHintCell(ui::DbGrid* grid, const QPoint& pos);
// The tracked cell: x the column, y the row.
QPoint trackedGridHintCell();

// The grid's hint for the tracked cell, by the dataset it shows: the prices of stock
// movement items ("SkPohPol"), the amount of the opening balances ("OsnPoc", "FiPocHod");
// emptied for any other column, grid or when no cell is tracked.
void GridOtherCurrencyHint(ui::DbGrid* grid);

}  // namespace shell
