#include "shared/picklist.h"

#include <algorithm>

#include "platform/files.h"
#include "shared/screencopy.h"

namespace klv {

namespace {

// The three values depend on each other: rows 9 to 20 hold 20 - 9 + 1 = 12 entries.
constexpr int kFirstRow = 9, kLastRow = 20, kPageSize = 12;
constexpr char kUpArrow = 24, kDownArrow = 25;

void WaitLine(Screen& s, std::string_view text) {
  s.color(15, 7);
  s.printAt(24, 2, std::string(text) + std::string(41, ' '));
  ParkCursor(s);
  s.present();  // seen while the index is made
}

}  // namespace

void ShowPickHelpLine(Screen& s, const PickWindowLayout& layout) {
  s.color(15, 7);
  s.printAt(24, 2, std::string(78, ' '));
  std::string line = std::string(" ") + kUpArrow + " " + kDownArrow + " PgDn PgUp=desplazarse    Enter=insertar";
  s.printAt(24, 2, line + layout.helpTail);
  s.color(16, 15);
  s.printAt(24, 3, std::string(1, kUpArrow));
  s.printAt(24, 5, std::string(1, kDownArrow));
  s.printAt(24, 7, "PgDn");
  s.printAt(24, 12, "PgUp");
  s.printAt(24, 32, "Enter");
  for (const HelpMark& m : layout.helpMarks) s.printAt(24, m.column, m.text);
  ParkCursor(s);
  s.color(7, 0);
}

namespace {

void NotFoundLine(ProgramContext& ctx, const std::string& message) {
  Screen& s = ctx.screen;
  s.color(16, 15);
  s.printAt(24, 2, std::string(78, ' '));
  s.printAt(24, 2, message);
  ParkCursor(s);
  s.beep();
  ctx.echoMessage(message);
  ctx.waitKey();
  s.color(15, 7);
  s.printAt(24, 2, std::string(78, ' '));
  ParkCursor(s);
}

// The page: entries firstEntry..lastEntry on rows 9 onward, the highlighted
// one again in white on blue. Rows below lastEntry are left as they are.
struct PickPage {
  // highlightRow stays between row 9 and the row of lastEntry, so the highlighted entry exists
  // whenever n is at least 1.
  long n, firstEntry, lastEntry;
  int highlightRow;
  // With firstEntry 5 and highlightRow 11 this is entry 5 + 11 - 9 = 7.
  long highlighted() const { return firstEntry + highlightRow - kFirstRow; }
};

// The plain pass over the whole page also removes the previous highlight, so no old row has to be
// remembered.
void ShowPickPage(Screen& s, const PickPage& p, int column, const std::function<std::string(long)>& entryLine) {
  s.color(15, 7);
  for (long e = p.firstEntry; e <= p.lastEntry; ++e)
    s.printAt(kFirstRow + static_cast<int>(e - p.firstEntry), column, entryLine(e));
  s.color(15, 1);
  s.printAt(p.highlightRow, column, entryLine(p.highlighted()));
}

void Move(PickPage& p, int scan) {
  switch (scan) {
    case key::Up:
      // The highlight climbs first; on the top row the page slides by one entry instead, until
      // entry 1 is reached.
      if (p.highlightRow != kFirstRow) {
        --p.highlightRow;
      } else if (p.highlighted() != 1) {
        --p.firstEntry;
        --p.lastEntry;
      }
      break;
    case key::Down:
      // Testing the entry rather than the row also stops a list shorter than a page from moving
      // into empty rows.
      if (p.highlighted() == p.n) break;
      if (p.highlightRow != kLastRow) {
        ++p.highlightRow;
      } else {
        ++p.firstEntry;
        ++p.lastEntry;
      }
      break;
    case key::PgUp:
      p.firstEntry = std::max(1L, p.firstEntry - kPageSize);
      p.lastEntry = std::min(p.n, p.firstEntry + kPageSize - 1);
      p.highlightRow = kFirstRow;
      break;
    case key::PgDn:
      // A page that would run past the end is pulled back to the last twelve entries. With n = 30,
      // 1..12 goes to 13..24 and then to 19..30, not 25..30, so no rows of the former page remain
      // below it.
      p.firstEntry += kPageSize;
      if (p.firstEntry > p.n) p.firstEntry = std::max(1L, p.n - (kPageSize - 1));
      p.lastEntry = p.firstEntry + kPageSize - 1;
      if (p.lastEntry > p.n) {
        p.lastEntry = p.n;
        p.firstEntry = std::max(1L, p.n - (kPageSize - 1));
      }
      p.highlightRow = static_cast<int>(p.lastEntry - p.firstEntry) + kFirstRow;
      break;
  }
}

bool IsMoveKey(const Key& k) {
  return k.isExt(key::Up) || k.isExt(key::Down) || k.isExt(key::PgUp) || k.isExt(key::PgDn);
}

}  // namespace

std::string ReadHandOver(ProgramContext& ctx, const HandOverFile& h) {
  auto f = ctx.files.openRecords(h.file, static_cast<std::size_t>(h.width));
  std::string code = f->read(1).str(0, static_cast<std::uint32_t>(h.width));
  f->close();
  return code;
}

void HandBack(ProgramContext& ctx, const HandOverFile& h, std::string_view code) {
  auto f = ctx.files.openRecords(h.file, static_cast<std::size_t>(h.width));
  Record r(static_cast<std::size_t>(h.width), ' ');
  r.setStr(0, static_cast<std::uint32_t>(h.width), code);
  f->write(1, r);
  f->close();
}

// Blanking comes first so that a code left by an earlier choice is not taken for a new one.
std::string PickFromList(ProgramContext& ctx, const HandOverFile& h) {
  HandBack(ctx, h, "");
  ctx.runChild(std::string(h.list));
  return ReadHandOver(ctx, h);
}

// An empty code counts as nothing chosen too.
bool NothingChosen(std::string_view code) {
  return std::all_of(code.begin(), code.end(), [](char c) { return c == ' '; });
}

PickKeyAnswer CancelOnEndOrC(const Key& k) {
  if (k.isExt(key::End) || k.is('C') || k.is('c')) return PickKeyAnswer::Cancel;
  return PickKeyAnswer::Ignore;
}

long BrowsePickList(ProgramContext& ctx, long n, int lineColumn, const std::function<std::string(long)>& entryLine,
                    const PickKeyHook& otherKey) {
  // The highlight starts on the last entry shown: row 20 for n = 30, row 11 for n = 3.
  PickPage p{n, 1, std::min<long>(kPageSize, n), n > kPageSize ? kLastRow : static_cast<int>(n) + kFirstRow - 1};
  Screen& s = ctx.screen;
  ShowPickPage(s, p, lineColumn, entryLine);
  for (;;) {
    Key k = ctx.waitKey();
    if (k.is(key::Enter)) return p.highlighted();
    if (IsMoveKey(k)) {
      Move(p, k.scan);
      ShowPickPage(s, p, lineColumn, entryLine);
      continue;
    }
    PickKeyAnswer a = otherKey ? otherKey(k) : PickKeyAnswer::Ignore;
    if (a == PickKeyAnswer::Cancel) return 0;
    // For a hook that has drawn over the list; the page and highlight are unchanged.
    if (a == PickKeyAnswer::ShowPage) ShowPickPage(s, p, lineColumn, entryLine);
    // An unattended run answers Esc to every wait: nothing can be chosen.
    if (!ctx.interactive()) return 0;
  }
}

long RunPickWindow(ProgramContext& ctx, const PickWindowLayout& layout, const PickListSteps& steps,
                   const PickKeyHook& otherKey) {
  Screen& s = ctx.screen;
  ScreenBuffer saved;
  SaveScreen(s, saved);
  WaitLine(s, "Creando Indice, Favor de Esperar...  ");
  steps.buildIndex();
  WaitLine(s, "Ordenando Indice, Favor de Esperar...");
  long n = steps.sortIndex();
  s.color(15, 7);
  s.fill(24, 1, kCols);
  DrawRaisedBox(s, layout.raised);
  DrawSunkenBox(s, layout.sunken);
  s.color(0, 7);
  s.printAt(7, layout.headingColumn, layout.heading);
  ShowPickHelpLine(s, layout);
  long chosen = 0;
  if (n == 0)
    NotFoundLine(ctx, layout.notFound);
  else
    chosen = BrowsePickList(ctx, n, layout.lineColumn, steps.entryLine, otherKey);
  RestoreScreen(s, saved);
  return chosen;
}

}  // namespace klv
