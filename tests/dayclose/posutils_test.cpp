/*
 * Runs the small screen programs on a test bench and checks what they leave there: cells, colours,
 * cursor, beeps, log text and return status. A test first prepares the bench, with data files,
 * keys and what the caller had on the screen, then runs the program's main and reads the bench
 * back. A program that asks for more keys than were scripted ends with ScriptedKeys::Exhausted,
 * and the screen can still be read after that. Benches are not reused between runs, so files, keys
 * and beep counts start afresh. Expected screen text is written in UTF-8 and converted to the
 * one-byte screen code page before comparison.
 */
#include <gtest/gtest.h>

#include "daydata/posbuilder.h"
#include "platform/text.h"
#include "statsdb/posfiles.h"
#include "statsdb/posutils.h"
#include "testkit/bench.h"

namespace klv {
namespace {

using fixture::DayFileBuilder;
using test::TestBench;

// A run of text in a single colour pair. Screen text that changes colour midway has to be split:
// on row 9 of the MPBKLV box, seven blanks from column 30, "POS-B" from 37 in another foreground,
// then the rest from 42.
struct Spot {
  int row, col;
  std::string text;  // UTF-8
  int fg, bg;
};

void expectSpots(TestBench& b, const std::vector<Spot>& spots) {
  for (const Spot& s : spots) {
    // After conversion one byte is one screen cell, so t.size() is a width in columns. In UTF-8 a
    // box-drawing character takes three bytes and would give a wrong width.
    std::string t = cp(s.text);
    SCOPED_TRACE(s.text + " at " + std::to_string(s.row) + "," + std::to_string(s.col));
    EXPECT_EQ(b.at(s.row, s.col, static_cast<int>(t.size())), t);
    // The text is compared as a whole, the colours cell by cell. The first wrong colour leaves
    // this function and skips the remaining spots, while the calling test goes on.
    for (int i = 0; i < static_cast<int>(t.size()); ++i)
      ASSERT_EQ(b.attrAt(s.row, s.col + i), makeAttr(s.fg, s.bg)) << "column " << s.col + i;
  }
}

// A caller's screen: every cell and colour different, the cursor somewhere.
void paintCallerScreen(TestBench& b) {
  // Row 1, column 1 gets 'I' (8 past 'A') with attribute 4. Letters repeat after 26 columns but
  // attributes go on rising, at most to 155 on the last cell, which still fits in a byte. A
  // shifted or unrestored area therefore shows up in a comparison.
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c)
      b.video().put(r, c, static_cast<std::uint8_t>('A' + (r * 7 + c) % 26), static_cast<std::uint8_t>(r * 3 + c));
  // The message box test expects exactly these four values back after the program returns; change
  // them in both places.
  b.ctx().screen.locate(18, 40);
  b.ctx().screen.color(14, 2);
}

// ---- the two message boxes ----

struct MessageBoxCase {
  const char* program;
  ProgramMain main;
  std::vector<Spot> spots;
  int cursorRow, cursorCol;  // while the key is awaited; 0: not fixed
};

// Two runs per program: one without keys, to look at the box while the program waits, and one with
// a key, to see that the caller's screen, cursor and colours return.
TEST(MissingFileMessages, BoxOverTheCallerAndTheScreenGivenBack) {
  const MessageBoxCase cases[] = {
      {"MPBKLV",
       MpbklvMain,
       {{7, 28, "┌──────────────────────┐", 0, 7},
        {8, 28, "│", 0, 7},
        {8, 30, "No existe el archivo ", 15, 7},
        {9, 30, "       ", 15, 7},
        {9, 37, "POS-B", 4, 7},
        {9, 42, ".        ", 15, 7},
        {8, 51, "│", 15, 7},
        {10, 28, "└", 0, 7},
        {10, 29, "──────────────────────┘", 15, 7},
        {24, 1, " ", 15, 7},
        {24, 2, "Enter para continuar ", 15, 7},
        {24, 23, std::string(58, ' '), 15, 7}},
       0,
       0},
      {"MGPKLV",
       MgpklvMain,
       {{7, 28, "┌──────────────────────┐", 0, 7},
        {8, 28, "│ No existe el archivo ", 0, 7},
        {8, 51, "│", 15, 7},
        {9, 28, "│ de PLUs   ", 0, 7},
        {9, 40, "POS-B", 4, 7},
        {9, 45, ".     ", 0, 7},
        {9, 51, "│", 15, 7},
        {10, 28, "└", 0, 7},
        {10, 29, "──────────────────────┘", 15, 7},
        {24, 1, " Enter para continuar ", 15, 7},
        {24, 23, " ", 15, 1},
        {24, 24, std::string(57, ' '), 15, 7}},
       24,
       23},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    TestBench b;
    paintCallerScreen(b);
    // The box covers rows 7 to 10, so these are the rows touching it above and below.
    std::string row6 = b.row(6), row11 = b.row(11);
    // With no key the program stops at its wait: the box is on the screen.
    EXPECT_THROW(b.run(c.main), ScriptedKeys::Exhausted);
    expectSpots(b, c.spots);
    EXPECT_EQ(b.row(6), row6);  // nothing drawn outside the box and row 24
    EXPECT_EQ(b.row(11), row11);
    if (c.cursorRow) {
      EXPECT_EQ(b.ctx().screen.row(), c.cursorRow);
      EXPECT_EQ(b.ctx().screen.col(), c.cursorCol);
    }
    EXPECT_EQ(b.beeps(), 1u);

    // The first run ended by exception at the key wait, so the restoring after a key needs a run
    // of its own.
    TestBench again;
    paintCallerScreen(again);
    std::string callerScreen = again.screenDump();
    again.keys().push(Key::chr('x'));
    EXPECT_EQ(again.run(c.main), 0);
    EXPECT_EQ(again.screenDump(), callerScreen);
    EXPECT_EQ(again.ctx().screen.row(), 18);
    EXPECT_EQ(again.ctx().screen.col(), 40);
    EXPECT_EQ(again.ctx().screen.fg(), 14);
    EXPECT_EQ(again.ctx().screen.bg(), 2);
    EXPECT_EQ(again.keys().remaining(), 0u);
  }
}

// ---- FECKLV ----

void writeHeader(TestBench& b, std::string_view creationDate, std::string_view creationTime,
                 std::string_view closingDate, std::string_view closingTime) {
  // Dates go in as month, day, two-digit year and times as hour, minute, second. The sale date
  // stays fixed, so a box that took it for the creation date would fail in the month 13 case.
  fixture::PosLine h;
  h.set(PosHeaderRecord::saleDate, "010595");
  h.set(PosHeaderRecord::creationDate, creationDate);
  h.set(PosHeaderRecord::creationTime, creationTime);
  h.set(PosHeaderRecord::closingDate, closingDate);
  h.set(PosHeaderRecord::closingTime, closingTime);
  fixture::writeRecord(b.data("ORDER1.QUE"), 1, h.rec);
}

TEST(DayFileDates, CreationAndClosingInTheBox) {
  TestBench b;
  writeHeader(b, "010595", "143005", "120605", "235901");
  b.keys().push(Key::chr(13));
  EXPECT_EQ(b.run(FecklvMain), 0);
  // "010595" is shown as 05-Ene-1995 and "120605" as 06-Dic-2005: day first, month as a Spanish
  // abbreviation, year with its century.
  expectSpots(b, {{7, 24, "┌────────────────────────────────┐", 15, 7},
                  {8, 25, "         SISTEMA KALVO          ", 0, 7},
                  {9, 25, "         Punto de venta         ", 15, 7},
                  {11, 25, "         CREADO       CIERRE    ", 0, 7},
                  {13, 25, " Fecha", 0, 7},
                  {13, 31, "│", 0, 7},
                  {13, 32, "05-Ene-1995", 15, 7},
                  {13, 43, "│", 15, 7},
                  {13, 45, "06-Dic-2005", 15, 7},
                  {14, 25, " Hora", 0, 7},
                  {14, 32, "14:30:05   ", 15, 7},
                  {14, 45, "23:59:01   ", 15, 7},
                  {12, 31, "┌───────────┐", 0, 7},
                  {15, 44, "└", 0, 7},
                  {15, 45, "───────────┘", 15, 7},
                  {16, 24, "└", 15, 7},
                  {16, 25, "────────────────────────────────┘", 0, 7},
                  {1, 1, " ", 7, 0}});
  EXPECT_EQ(b.beeps(), 1u);
  EXPECT_EQ(b.keys().remaining(), 0u);
}

TEST(DayFileDates, MonthOutOfTheTable) {
  {
    SCOPED_TRACE("month 13: an empty abbreviation");
    TestBench b;
    writeHeader(b, "130595", "010203", "010100", "000000");
    b.keys().push(Key::chr(13));
    EXPECT_EQ(b.run(FecklvMain), 0);
    // Only the month name is missing, which leaves the two hyphens side by side, and the run still
    // succeeds. The closing year 00 becomes 2000.
    EXPECT_EQ(b.at(13, 32, 8), "05--1995");
    EXPECT_EQ(b.at(13, 45, 11), "01-Ene-2000");
  }
  // Unlike month 13, both of these end with status 1 and an error line on row 24. The creation
  // date is valid in the second case, so the closing month alone causes the error.
  for (bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "no day file: created empty, no dates" : "closing month 00");
    TestBench b;
    if (!missing) writeHeader(b, "010595", "143005", "000000", "000000");
    paintCallerScreen(b);
    b.keys().push(Key::chr(13));
    EXPECT_EQ(b.run(FecklvMain), 1);
    EXPECT_EQ(b.at(24, 1, 24), "Error en los datos  5  L");
    EXPECT_EQ(b.attrAt(24, 1), makeAttr(16, 15));
    EXPECT_EQ(b.keys().remaining(), 0u);
    // With no day file beforehand, it is the run itself that created this one.
    EXPECT_TRUE(std::filesystem::exists(b.data("ORDER1.QUE")));
  }
}

// ---- FO1KLV ----

TEST(SaleDateDigits, FirstCheckHeaderFromRecord50) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> build;
    const char* shown;  // "" = nothing written
  };
  // Puts one date in columns 10-15 and another in 41-46 of the same line, so the result tells
  // which was read. Type '0' makes the line a check header.
  auto line = [](char type, std::string_view d1015, std::string_view d4146) {
    fixture::PosLine l = fixture::otherLine(type);
    l.set(CheckHeaderRecord::saleDate, d1015);
    l.set(PosHeaderRecord::creationDate, d4146);
    return l.rec;
  };
  // The result is year, month, day: "123195" gives "951231". The headers at 1 and 10 lie before
  // the start of the search and the one at 70 comes after the first match. In the third case the
  // header at 501 lies beyond the search, so record 500 is used although it is no check header.
  const Case cases[] = {
      {"check header at 60, an earlier one at 10 and one at 70",
       [&](const std::filesystem::path& f) {
         fixture::writeRecord(f, 1, line('0', "010126", "010126"));
         fixture::writeRecord(f, 10, line('0', "020226", "020226"));
         for (long n = 2; n < 60; ++n)
           if (n != 10) fixture::writeRecord(f, n, line('1', "030326", "030326"));
         fixture::writeRecord(f, 60, line('0', "123195", "010101"));
         fixture::writeRecord(f, 70, line('0', "040426", "040426"));
       },
       "951231"},
      {"check header date invalid: its columns 41-46",
       [&](const std::filesystem::path& f) { fixture::writeRecord(f, 50, line('0', "133195", "022826")); },
       "260228"},
      {"no check header from 50 on: record 500",
       [&](const std::filesystem::path& f) {
         fixture::writeRecord(f, 50, line('1', "050526", "050526"));
         fixture::writeRecord(f, 500, line('2', "000000", "063026"));
         fixture::writeRecord(f, 501, line('0', "070726", "070726"));
       },
       "260630"},
      {"no valid date", [&](const std::filesystem::path& f) { fixture::writeRecord(f, 55, line('0', "12AB95", "003226")); }, ""},
      {"fewer than 50 records",
       [&](const std::filesystem::path& f) { fixture::writeRecord(f, 20, line('0', "010126", "010126")); }, ""},
      {"no day file", [](const std::filesystem::path&) {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBench b;
    c.build(b.data("ORDER1.QUE"));
    paintCallerScreen(b);
    std::string before = b.screenDump();
    EXPECT_EQ(b.run(Fo1klvMain), 0);
    // Without a usable date the program still returns 0 and must leave the caller's screen
    // untouched, not even cleared.
    if (*c.shown == 0) {
      EXPECT_EQ(b.screenDump(), before);
      continue;
    }
    EXPECT_EQ(b.at(1, 1, 7), std::string(c.shown) + " ");
    // Six digits and 74 blanks fill row 1; the other rows must be blank, so the painted screen has
    // been cleared.
    EXPECT_EQ(b.screenText(), std::string(c.shown) + std::string(74, ' ') + "\n" +
                                  [] {
                                    std::string s;
                                    for (int r = 2; r <= kRows; ++r) s += std::string(kCols, ' ') + "\n";
                                    return s;
                                  }());
  }
}

// ---- CATKLV ----

TEST(SuperCategoryList, OneDigitCodesOnlyAfterWhatTheScreenHeld) {
  // Just codes 1 and 2 are listed: the longer codes, 9, 0 and the letter leave no line. The name
  // shown is the third item, "PLATOS" and not "PLATOS FUERTES".
  TestBench b;
  fixture::PluExportBuilder()
      .add("1", "ENTRADAS", "ENTRADAS")
      .add("11", "SOPAS", "SOPAS")
      .add("111", "SOPAS FRIAS", "FRIAS")
      .add("11111", "GAZPACHO", "GAZPACHO")
      .add("2", "PLATOS FUERTES", "PLATOS")
      .add("9", "VARIOS", "VARIOS")
      .add("0", "CERO", "CERO")
      .add("X", "LETRA", "LETRA")
      .write(b.data("ASC-B"));
  b.ctx().screen.printAt(3, 1, "C:\\DATOS>CATKLV");
  // Leaves the cursor on row 4, where the list has to start without clearing the command line
  // above it.
  b.ctx().screen.newLine();
  EXPECT_EQ(b.run(CatklvMain), 0);
  EXPECT_EQ(b.row(3), "C:\\DATOS>CATKLV" + std::string(65, ' '));
  EXPECT_EQ(b.at(4, 1, 13), " 1  ENTRADAS ");
  EXPECT_EQ(b.at(5, 1, 13), " 2  PLATOS   ");
  EXPECT_EQ(b.row(6), std::string(kCols, ' '));
  EXPECT_EQ(b.ctx().screen.row(), 6);
}

TEST(SuperCategoryList, LongListScrolls) {
  TestBench b;
  fixture::PluExportBuilder asc;
  // Codes run 1 to 8 and start again, so repeated codes must each keep a line. Entry 7 has code 8,
  // and entry 29 has code 6 (29 % 8 + 1).
  for (int i = 0; i < 30; ++i) asc.add(std::to_string(i % 8 + 1), "G", "G" + std::to_string(i));
  asc.write(b.data("ASC-B"));
  b.ctx().screen.printAt(25, 1, "BAR");
  b.ctx().screen.locate(1, 1);
  EXPECT_EQ(b.run(CatklvMain), 0);
  // 30 lines on rows 1-24: the first seven scrolled away, row 24 left empty
  // for the next line, row 25 kept.
  EXPECT_EQ(b.at(1, 1, 8), " 8  G7  ");
  EXPECT_EQ(b.at(23, 1, 9), " 6  G29  ");
  EXPECT_EQ(b.row(24), std::string(kCols, ' '));
  EXPECT_EQ(b.at(25, 1, 3), "BAR");
}

TEST(SuperCategoryList, MissingOrDamagedExport) {
  {
    TestBench b;
    EXPECT_EQ(b.run(CatklvMain), 1);
    // The log must begin with this text; 53 is BASIC's "File not found". A missing export is an
    // error, not an empty list.
    EXPECT_EQ(b.log().rfind("Error 53 ", 0), 0u) << b.log();
  }
  {
    // A line of 4 items and a quoted item never closed are no records.
    TestBench b;
    // The good record comes first and must still be listed, with status 0, despite the damaged
    // lines after it.
    b.writeFile("ASC-B", fixture::PluExportBuilder().add("3", "POSTRES", "POSTRES").text() +
                             "1,\"P4\",\"NCAFES\",\"SCAFES\"\r\n\"P5,\"N");
    EXPECT_EQ(b.run(CatklvMain), 0);
    EXPECT_EQ(b.at(1, 1, 12), " 3  POSTRES ");
    EXPECT_EQ(b.row(2), std::string(kCols, ' '));
  }
}

}  // namespace
}  // namespace klv
