#pragma once
// The day-by-month grid on screen rows 6 to 23 and its browse: 14 work-index
// rows at a time, scrolled with the arrows and PgDn/PgUp; F1, F9 and F10 run
// the views; End or C leaves.
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/context.h"
#include "reports/engine/model/catalog.h"
#include "reports/engine/model/program.h"
#include "reports/engine/model/workindex.h"

namespace klv {

inline constexpr const char* kGridHeading =
    "Dia    Ene   Feb   Mar   Abr   May   Jun   Jul   Ago   Sep   Oct   Nov   Dic";

// Frame (sunken box, top 7, left 2, 14 x 76), heading at (6, 3) and the rule
// on row 23; clears gridHeaderPending.
void DrawAnnualGridHeader(Screen& s, BrowseFields& b);
// 0 on 7 for the odd months, 15 on 7 for the even ones.
void SetMonthColumnColour(Screen& s, int month);
// The six-column text of one cell of row `row` in the grid form.
std::string GridCell(GridForm form, int row, double value);
// Paints rows firstGridRow to lastGridRow and the highlight; sets cursorRow.
void ShowAnnualGrid(Screen& s, WorkIndex& index, BrowseFields& b, GridForm form);
// The key help of the browse on row 24.
void ShowBrowseKeyLine(Screen& s);
// A key line on row 24 in 15 on 7: the arrows, then `rest`; the arrows and
// each key name of `keys` (column, name) shown again in blinking 0 on 15.
// With parkCursor the cursor is left at row 23, column 2.
void ShowKeyLine(Screen& s, const std::string& rest, std::initializer_list<std::pair<int, const char*>> keys,
                 bool parkCursor);
// The browse window at its start: the highlight on the last row shown.
void StartBrowseWindow(BrowseFields& b, int rowCount);
// The moves of the browse window over rowCount rows (8 to 21 on screen).
enum class BrowseMove { Up, Down, PgUp, PgDn };
// The move an arrow or page key makes; false for any other key.
bool BrowseMoveOf(const Key& k, BrowseMove& move);
void MoveBrowseWindow(BrowseFields& b, int rowCount, BrowseMove move);
// Reads keys and acts until End, "C" or "c"; returns then (the caller ends
// the program).
void RunBrowse(ProgramContext& ctx, WorkIndex& index, BrowseFields& b, int rowCount, GridForm form,
               const BrowseViews& views);

}  // namespace klv
