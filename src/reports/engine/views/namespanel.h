#pragma once
// The names panel beside the super-category prompt: the numbers 1 to 8 with
// the short names that the POS PLU export ASC-B gives the super-categories.
#include "reports/engine/model/program.h"

namespace klv {

// Draws the panel's frame and caption and fills superCategoryNames from
// ASC-B (eight blanks where it names none). A missing ASC-B leaves every name
// blank; the reports whose entry says so then run MGPKLV, the message box of a
// missing PLU file.
void LoadNamesPanel(ReportProgram& p);
// The eight numbered names on rows 9 to 16, column 68.
void DrawNamesPanel(ReportProgram& p);

}  // namespace klv
