#pragma once
// The screen frame of every interactive program: header band, work area,
// message line (row 24) and bar (row 25), and the raised and sunken boxes
// every window is built from.
#include <string>
#include <string_view>

#include "platform/screen.h"
#include "shared/workday.h"

namespace klv {

struct ScreenTitleFields {
  std::string screenTitle;     // centred on row 2
  std::string screenSubtitle;  // row 3, column 3
};

struct CentreFields {
  std::string centreText;
  int centreWidth = 0;   // 79 for the header
  int centreColumn = 0;  // result: first column of the centred text
};

// A box covers rows boxTop to boxTop + boxHeight + 1 and columns boxLeft to
// boxLeft + boxWidth + 1; its inside is boxHeight rows of boxWidth columns.
struct BoxFields {
  int boxTop = 0;
  int boxLeft = 0;
  int boxHeight = 0;
  int boxWidth = 0;
};

// Parks the cursor where every routine writing rows 24 and 25 leaves it.
void ParkCursor(Screen& s);

// Clears the screen and draws the empty frame; leaves colours 15 on 7.
void DrawBaseScreen(Screen& s);
// Fills rows 2 and 3 (date, title, subtitle, company, rights notice) and widens
// workYear; ends in colours 7 on 0.
void DrawScreenHeader(Screen& s, WorkdayFields& wd, const ScreenTitleFields& titles);
// centreColumn = (centreWidth - length of centreText) / 2 rounded down, + 1
// (never below 1).
void ComputeCentreColumn(CentreFields& cf);
// The two-line rights notice at the right end of rows 2 and 3.
void DrawRightsNotice(Screen& s);
// Light top and left edges, dark bottom and right; leaves colours 0 on 7.
void DrawRaisedBox(Screen& s, const BoxFields& box);
// Dark top and left edges, light bottom and right; leaves colours 15 on 7.
void DrawSunkenBox(Screen& s, const BoxFields& box);
// Text in white on light grey (an accepted field, a caption on the frame);
// leaves colours 15 on 7.
void ShowAt(Screen& s, int row, int column, std::string_view text);

// The texts of the rights notice (19 and 15 characters).
inline constexpr const char* kRightsLine = "Derechos Reservados";
inline constexpr const char* kMakerLine = "Sistemas BRAVIO";

}  // namespace klv
