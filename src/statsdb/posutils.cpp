/*
 * Draws two message boxes and three small reports, all working on the shared screen of the program
 * context. The two boxes go through one helper that brackets their drawing and key wait between a
 * save and a restore of the screen, so the calling program finds its picture again. The reports
 * instead draw on the live screen, leave their result there and close their files before
 * returning. Data flows from day file or PLU export records, through date reordering or a code
 * filter, straight to print calls. All five entry points return 0, even when there was nothing to
 * show.
 */
#include "statsdb/posutils.h"

#include "platform/basic.h"
#include "platform/text.h"
#include "shared/dates.h"
#include "shared/errorhandler.h"
#include "shared/frame.h"
#include "shared/screencopy.h"
#include "statsdb/posfiles.h"

namespace klv {

namespace {

// A message box over the caller's screen: saved, beep, drawn, one key, given
// back as it was.
template <class Draw, class AfterKey>
void ShowMessageBox(ProgramContext& ctx, std::string_view message, Draw draw, AfterKey afterKey) {
  Screen& s = ctx.screen;
  ScreenBuffer saved;
  SaveScreen(s, saved);
  s.beep();
  draw(s);
  ctx.echoMessage(message);
  ctx.waitKey();
  afterKey(s);
  RestoreScreen(s, saved);
}

// Leaves 15 on 7 as the current colour; MGPKLV prints its prompt right after this call without
// setting one.
void BlankRow24(Screen& s) {
  s.color(15, 7);
  s.fill(24, 1, kCols);
}

}  // namespace

int MpbklvMain(ProgramContext& ctx) {
  ShowMessageBox(
      ctx, "No existe el archivo POS-B.",
      [](Screen& s) {
        BlankRow24(s);
        DrawSunkenBox(s, BoxFields{7, 28, 2, 22});
        s.color(15, 7);
        s.printAt(8, 30, "No existe el archivo ");
        s.printAt(9, 30, "       POS-B.        ");
        s.color(4, 7);
        // Recolours the name inside the text just printed: seven blanks from column 30 put it at
        // 37, so a change to that string must move this column too.
        s.printAt(9, 37, "POS-B");
        s.color(15, 7);
        s.printAt(24, 2, "Enter para continuar ");
      },
      [](Screen&) {});
  return 0;
}

int MgpklvMain(ProgramContext& ctx) {
  ShowMessageBox(
      ctx, "No existe el archivo de PLUs POS-B.",
      [](Screen& s) {
        s.color(0, 7);
        s.printAt(7, 28, cp("┌──────────────────────┐"));
        s.printAt(8, 28, cp("│ No existe el archivo │"));
        s.printAt(9, 28, cp("│ de PLUs   POS-B.     │"));
        s.printAt(10, 28, cp("└──────────────────────┘"));
        // The lit edges of a sunken box.
        s.color(15, 7);
        s.printAt(8, 51, cp("│"));
        s.printAt(9, 51, cp("│"));
        // Starts one column right of the frame, so the lower left corner keeps colour 0 while the
        // rest of the bottom edge, to column 51, turns 15.
        s.printAt(10, 29, cp("──────────────────────┘"));
        s.color(4, 7);
        s.printAt(9, 40, "POS-B");
        BlankRow24(s);
        s.printAt(24, 1, " Enter para continuar ");
        s.color(15, 1);
        s.printAt(24, 23, " ");
        s.locate(24, 23);
      },
      BlankRow24);
  return 0;
}

// ---- FECKLV ----

std::string HeaderDateText(ProgramContext& ctx, const std::string& d) {
  DateFields df;
  // Moves the year to the front for the date check: "031599" becomes "990315". The text returned
  // is built from the original order, so it starts with "15-". The input needs its full six
  // characters.
  df.dateText = d.substr(4, 2) + d.substr(0, 2) + d.substr(2, 2);
  CheckDateYYMMDD(df);  // splits the date; its verdict is not used here
  double month = val(d.substr(0, 2));
  std::string abbrev;
  if (month < 1) {
    // The abbreviation table has no entry before January.
    ctx.errors.raise(DosError(dos::IllegalFunctionCall, "month abbreviation of month " + d.substr(0, 2),
                              static_cast<int>(std::source_location::current().line())));
  } else if (month <= 12) {
    abbrev = MonthAbbrev(static_cast<int>(month));
  }
  return d.substr(2, 2) + "-" + abbrev + "-" + WidenYear(d.substr(4, 2));
}

namespace {
std::string timeText(const std::string& t) { return t.substr(0, 2) + ":" + t.substr(2, 2) + ":" + t.substr(4, 2); }
}  // namespace

int FecklvMain(ProgramContext& ctx) {
  MessageFields messages;
  int fileMissing = 0;
  // The handler gets pointers to these two locals, so they must outlive every call that can raise
  // an error. It is installed before the day file is opened.
  InstallRunTimeErrorHandler(ctx, handlerFormOf("FECKLV"), ErrorHandlerFields{&messages, &fileMissing});
  auto dayFile = ctx.files.openRecords(PosDayFile::kFile, PosDayFile::kLength);
  Record header = dayFile->read(1);
  std::string created = HeaderDateText(ctx, header.get(PosHeaderRecord::creationDate));
  std::string closed = HeaderDateText(ctx, header.get(PosHeaderRecord::closingDate));

  Screen& s = ctx.screen;
  s.color(7, 0);
  s.cls();
  DrawRaisedBox(s, BoxFields{7, 24, 8, 32});
  s.color(0, 7);
  s.printAt(8, 25, "         SISTEMA KALVO          ");
  s.color(15, 7);
  s.printAt(9, 25, "         Punto de venta         ");
  s.color(0, 7);
  s.printAt(11, 25, "         CREADO       CIERRE    ");
  s.printAt(13, 25, " Fecha xx-xxx-xxxx  xx-xxx-xxxx ");
  s.printAt(14, 25, " Hora  xx:xx:xx     xx:xx:xx    ");
  // The boxes go over the blanks beside the placeholders; their insides start at columns 32 and 45
  // and hold 11 characters, the length of "xx-xxx-xxxx".
  DrawSunkenBox(s, BoxFields{12, 31, 2, 11});
  DrawSunkenBox(s, BoxFields{12, 44, 2, 11});
  s.color(15, 7);
  s.printAt(13, 32, created);
  s.printAt(13, 45, closed);
  s.printAt(14, 32, timeText(header.get(PosHeaderRecord::creationTime)));
  s.printAt(14, 45, timeText(header.get(PosHeaderRecord::closingTime)));
  s.beep();
  ctx.waitKey();
  ctx.files.closeAll();
  return 0;
}

// ---- FO1KLV ----

std::string DayFileDateYYMMDD(RecordFile& dayFile) {
  constexpr long kFirst = 50, kLast = 500;
  Record rec;
  for (long n = kFirst; n <= kLast; ++n) {
    rec = dayFile.read(n);
    if (lineTypeOf(rec) == PosLine::kCheckHeader) break;
  }
  // Both columns are taken from the record the loop stopped on, not from record 1. "123124" is
  // tried as "241231", and the first candidate with no date error wins.
  for (const Field& f : {CheckHeaderRecord::saleDate, PosHeaderRecord::creationDate}) {
    std::string d = rec.get(f);
    DateFields df;
    df.dateText = d.substr(4, 2) + d.substr(0, 2) + d.substr(2, 2);
    CheckDateYYMMDD(df);
    if (df.dateError == 0) return df.dateText;
  }
  return {};
}

int Fo1klvMain(ProgramContext& ctx) {
  auto dayFile = ctx.files.openRecords(PosDayFile::kFile, PosDayFile::kLength);
  std::string date = DayFileDateYYMMDD(*dayFile);
  if (!date.empty()) {
    ctx.screen.cls();
    ctx.screen.printAt(1, 1, date);
  }
  ctx.files.closeAll();
  return 0;
}

// ---- CATKLV ----

namespace {
// PRINT of one line: at the cursor, then the next line; below row 24 the rows
// 1 to 24 move up one.
void printScrolling(Screen& s, std::string_view text) {
  constexpr int kLastListRow = 24;
  s.print(text);
  if (s.row() < kLastListRow) {
    s.newLine();
    return;
  }
  VideoMemory& vm = s.video();
  // Going from the top down matters: each row is copied up before it is itself overwritten. The
  // cursor then returns to row 24, so the next line prints there and scrolls again.
  for (int r = 1; r < kLastListRow; ++r)
    for (int c = 1; c <= kCols; ++c) vm.put(r, c, vm.charAt(r + 1, c), vm.attrAt(r + 1, c));
  s.fill(kLastListRow, 1, kCols);
  s.locate(kLastListRow, 1);
}
}  // namespace

int CatklvMain(ProgramContext& ctx) {
  auto in = ctx.files.openLines(PluExportRecord::kFile);
  PluExportEntry e;
  while (readPluExportRecord(*in, e)) {
    // Super-categories are one digit 1 to 8.
    const double code = pluExportCodeValue(e.code);
    // Keeps single-digit values and drops longer codes: "3" is listed, while "31" and a code
    // without a number (value 0) are passed over.
    if (code == 0 || code == 9 || code > 9) continue;
    printScrolling(ctx.screen, strSingle(static_cast<float>(code)) + "  " + e.shortName);
  }
  ctx.files.closeAll();
  return 0;
}

}  // namespace klv
