// The cancellation reports of the totals, a location and a super-category
// (CT1KLV, CL1KLV, CS1KLV by amount; CT2KLV, CL2KLV by units) over a
// hand-worked year: export file, work index, printout, grid and windows.
#include <gtest/gtest.h>

#include "supercategory/super_fixture.h"

namespace klv::test {
namespace {

// Cancelled amounts, used as stored: 0.001 and 0.002 are days; two cells that
// cancel make none; a negative day counts; 30 February is read like any day.
// Sold amounts and cancelled units must not enter.
DayTotalsBuilder amountYear() {
  // Arguments run month, day, location, super-category, value, so one call sets one grid cell of
  // one day slot. The reports below pick their cells by the third or the fourth argument.
  DayTotalsBuilder b;
  // 1 January gives each report another sum: 10.25 + 2.5 = 12.75 for the totals, 2.5 for location
  // 9 and 10.25 for super-category 1. The 999 sold and the 5 units land on the same day and cell,
  // so reading a wrong field would show at once.
  b.cancelledAmount(1, 1, 1, 1, 10.25).cancelledAmount(1, 1, 9, 8, 2.5).sales(1, 1, 1, 1, 999).cancelled(1, 1, 1, 1, 5);
  b.cancelledAmount(1, 2, 2, 3, 0.001);
  // Both cells belong to super-category 1 but to different locations, so 3 January nets to zero in
  // the totals and in the super-category report alike, and must count as no day in either.
  b.cancelledAmount(1, 3, 1, 1, 5).cancelledAmount(1, 3, 2, 1, -5);
  // Slot (2 - 1) x 31 + 30 = 61; a reader that follows the real length of February would lose
  // these 4.
  b.cancelledAmount(2, 30, 3, 2, 4);
  b.cancelledAmount(3, 5, 1, 1, -3).cancelledAmount(3, 6, 4, 5, 9);
  b.cancelledAmount(7, 2, 3, 1, 0.002);
  // The last cell of the last slot: location 9, super-category 8 is grid element 71, and 31
  // December is slot 372. A loop that ends one short loses the 100.
  b.cancelledAmount(12, 31, 9, 8, 100);
  return b;
}

// The whole year: Jan 12.751 over 2 days, Feb 4, Mar 6 over 2, Jul 0.002,
// Dec 100; Feb's %VM (4 - 6.3755) / 6.3755 x 100, Mar's (3 - 4) / 4 x 100.
const Cells kTotalCells = {
    {{1, 1}, "12.75"},   {{2, 1}, "0.001"},  {{30, 2}, "4"},     {{5, 3}, "-3"},   {{6, 3}, "9"},
    {{2, 7}, "0.002"},   {{31, 12}, "100"},  {{32, 1}, "12.751"}, {{32, 2}, "4"},  {{32, 3}, "6"},
    {{32, 7}, "0.002"},  {{32, 12}, "100"},  {{33, 1}, "2"},     {{33, 2}, "1"},   {{33, 3}, "2"},
    {{33, 7}, "1"},      {{33, 12}, "1"},    {{34, 1}, "6.3755"}, {{34, 2}, "4"},  {{34, 3}, "3"},
    {{34, 7}, "0.002"},  {{34, 12}, "100"},  {{35, 2}, "-37.25982275899929"},      {{35, 3}, "-25"},
};

TEST(CancellationReport, TotalAmountExportPrintoutGridAndAnnualWindow) {
  for (bool gross : {false, true}) {
    SCOPED_TRACE(gross);
    // A fresh bench for each mode, so the export file, work index and printout of the net run
    // cannot satisfy the checks of the gross one.
    TestBench bench;
    // Enter accepts the proposed export name, F1 prints, F9 opens the annual window and End
    // leaves. The screen is read after the run, so it still holds what the last keys painted.
    EXPECT_EQ(runSuper(bench, "CT1KLV", amountYear(), {enter(), ext(key::F1), ext(key::F9), ext(key::End)}, gross),
              0);
    // gross or net changes the texts only.
    const char* title = gross ? "CANCEL BRUTAS POR IMPORTE" : "CANCEL NETAS POR IMPORTE ";
    // Annual figures from the unrounded months: 12.751 + 4 + 6 + 0.002 + 100 = 122.753, over 2 + 1
    // + 2 + 1 + 1 = 7 days, gives 17.536142857142856. The average is per day with cancellations,
    // not per month or calendar day.
    EXPECT_EQ(bench.readFile("CT0001.CSV"),
              expectedExport(title, nullptr, kRows35, kTotalCells,
                             {{"CANCELACIONES", "122.753"}, {"DIAS/VENTA", "7"}, {"PROMED/DIA", "17.536142857142856"}}));
    // One index record per report row: 31 days, then total, days, average and variation. The
    // records of the units reports are 48 bytes shorter, which is twelve monthly values held as
    // singles instead of doubles.
    EXPECT_EQ(bench.readDriveC("E01IND.KLV").size(), 35u * 99u);
    EXPECT_EQ(trimmed(bench.at(3, 3, 30)), gross ? "Canc brutas importe" : "Canc netas importe");
    // The place where the other reports show their selection ("L9", "Sup1") stays blank for the
    // totals.
    EXPECT_EQ(bench.at(2, 18, 4), "    ");

    const std::vector<std::string> lines = printedLines(bench.printer().bytes());
    // ASSERT rather than EXPECT: the lines are indexed directly below, and a shorter page would be
    // read past its end.
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(trimmed(lines[4]), trimmed(placed({{6, "SISTEMA KALVO"}, {53, title}})));
    // Day d is printed at index 7 + d, and month m starts at column 13 + 10 x (m - 1): July at 73,
    // December at 123. Daily amounts are rounded to whole numbers, 12.75 to 13.
    EXPECT_EQ(trimmed(lines[8]), placed({{9, " 1"}, {13, "       13"}}));
    // A day whose amount rounds to 0 still prints its 0, while 3 January, whose cells cancel,
    // prints nothing. The blank means no day, not a small amount.
    EXPECT_EQ(trimmed(lines[9]), placed({{9, " 2"}, {13, "        0"}, {73, "        0"}}));
    EXPECT_EQ(trimmed(lines[10]), placed({{9, " 3"}}));
    EXPECT_EQ(trimmed(lines[12]), placed({{9, " 5"}, {33, "       -3"}}));
    EXPECT_EQ(trimmed(lines[37]), placed({{9, "30"}, {23, "        4"}}));
    EXPECT_EQ(trimmed(lines[38]), placed({{9, "31"}, {123, "      100"}}));
    // The totals row starts one column further right than the days, at 14 + 10 x (m - 1).
    EXPECT_EQ(trimmed(lines[39]), placed({{14, "       13"}, {24, "        4"}, {34, "        6"}, {74, "        0"},
                                          {124, "      100"}}));
    EXPECT_EQ(trimmed(lines[41]), placed({{1, "DIAS/VENTA"}, {13, "        2"}, {23, "        1"}, {33, "        2"},
                                          {73, "        1"}, {123, "        1"}}));
    EXPECT_EQ(trimmed(lines[42]), placed({{1, "PROMED/DIA"}, {13, "        6"}, {23, "        4"}, {33, "        3"},
                                          {73, "        0"}, {123, "      100"}}));
    // A variation needs a figure in the month just before. January has no predecessor, and July
    // and December follow empty months, so February and March alone carry one.
    EXPECT_EQ(trimmed(lines[43]), placed({{1, "%VAR/MES"}, {23, "  -37.26%"}, {33, "  -25.00%"}}));
    EXPECT_EQ(lines[45], "ANUAL");
    EXPECT_EQ(lines[46], "CANCELACIONES            122.75");
    EXPECT_EQ(lines[47], "DIAS/VENTA                    7");
    EXPECT_EQ(lines[48], "PROMED/DIA                17.54");

    // The grid (double precision, 35 rows) left of the window.
    EXPECT_EQ(bench.at(8, 3, 10), "  1     13");
    // The grid keeps the distinction of the printout: 0.001 shows as 0, the cancelled-out day 3 as
    // blanks.
    EXPECT_EQ(bench.at(9, 3, 10), "  2      0");
    EXPECT_EQ(bench.at(10, 3, 10), "  3       ");

    EXPECT_EQ(bench.at(18, 26, 19), "CANCELAC ANUAL  Tot");
    // January and February stand one below the other from row 11, December in a second column at
    // row 16. The year's 122.753 shows as 123, rounded from the full value.
    EXPECT_EQ(bench.at(11, 29, 10), "        13");
    EXPECT_EQ(bench.at(12, 29, 10), "         4");
    EXPECT_EQ(bench.at(16, 46, 10), "       100");
    EXPECT_EQ(bench.at(18, 45, 11), "        123");
  }
}

// F10 of CT1KLV: values as stored (July's 0.002 shows as 0 with its day), a
// negative variation in red, the year line.
TEST(CancellationReport, MonthlySummaryAsStored) {
  TestBench bench;
  EXPECT_EQ(runSuper(bench, "CT1KLV", amountYear(), {enter(), ext(key::F10), ext(key::End)}), 0);
  EXPECT_EQ(bench.at(7, 25, 31), "Mes Cancelac Dia   Promed  Vmes");
  EXPECT_EQ(bench.attrAt(7, 25), makeAttr(0, 7));
  EXPECT_EQ(bench.at(9, 25, 3), "Ene");
  // Month m is on row 8 + m. The 27 columns hold the amount in 8, the days in 4, the average in 9
  // and the variation in 6, which stays blank for January.
  EXPECT_EQ(bench.at(9, 29, 27), "      13   2        6      ");
  EXPECT_EQ(bench.at(10, 29, 27), "       4   1        4 -37.3");
  // Column 51 is the minus sign of -37.3, the first visible character of the variation; only that
  // field turns red, as the amount at column 29 keeps its own colour.
  EXPECT_EQ(bench.attrAt(10, 51), makeAttr(4, 7));
  EXPECT_EQ(bench.attrAt(10, 29), makeAttr(15, 7));
  EXPECT_EQ(bench.at(11, 29, 27), "       6   2        3 -25.0");
  EXPECT_EQ(bench.at(15, 29, 27), "       0   1        0      ");
  // August has no cancellations, so its whole row is blank, unlike July just above, whose 0.002
  // shows as 0 with one day.
  EXPECT_EQ(bench.at(16, 29, 27), std::string(27, ' '));
  // The year's average is 122.753 / 7 = 17.54, shown as 18; it is not the mean of the monthly
  // averages.
  EXPECT_EQ(bench.at(22, 25, 25), "Tot      123   7       18");
}

TEST(CancellationReport, LocationAmountAddsOnlyItsCells) {
  TestBench bench;
  // 3 accepted, Esc at the name, then 9: the default name takes the 9.
  EXPECT_EQ(runSuper(bench, "CL1KLV", amountYear(),
                     {Key::chr('3'), Key::chr(key::Esc), Key::chr('9'), enter(), ext(key::F1), ext(key::End)}),
            0);
  // The file name carries the location finally chosen, 9 and not 3. Location 9 has 2.5 on 1
  // January and 100 on 31 December: 102.5 over 2 days is 51.25.
  EXPECT_EQ(bench.readFile("CL9001.CSV"),
            expectedExport("CANCEL NETAS POR IMPORTE ", "9", kRows35,
                           {{{1, 1}, "2.5"}, {{31, 12}, "100"}, {{32, 1}, "2.5"}, {{32, 12}, "100"},
                            {{33, 1}, "1"}, {{33, 12}, "1"}, {{34, 1}, "2.5"}, {{34, 12}, "100"}},
                           {{"CANCELACIONES", "102.5"}, {"DIAS/VENTA", "2"}, {"PROMED/DIA", "51.25"}}));
  EXPECT_EQ(bench.at(2, 18, 2), "L9");
  const std::vector<std::string> lines = printedLines(bench.printer().bytes());
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(trimmed(lines[4]), trimmed(placed({{6, "SISTEMA KALVO"}, {38, "LOC 9"}, {53, "CANCEL NETAS POR IMPORTE "}})));
  // 2.5 prints as 3: a half is rounded up here, not to the even neighbour 2.
  EXPECT_EQ(trimmed(lines[8]), placed({{9, " 1"}, {13, "        3"}}));
  EXPECT_EQ(lines[46], "CANCELACIONES            102.50");
  EXPECT_EQ(lines[48], "PROMED/DIA                51.25");
}

TEST(CancellationReport, SuperCategoryAmountExportPrintoutAndSummary) {
  const Names names = {{"1", "COMIDAS"}, {"3", "BEBIDAS"}};
  for (bool gross : {false, true}) {
    SCOPED_TRACE(gross);
    TestBench bench;
    EXPECT_EQ(runSuper(bench, "CS1KLV", amountYear(), {Key::chr('1'), enter(), ext(key::F1), ext(key::F10), ext(key::End)},
                       gross, &names),
              0);
    // Both titles are 25 characters wide; the net one is padded in front here, while the totals
    // and location reports pad it behind. The comparisons are exact, so the blank matters.
    const char* title = gross ? "CANCEL BRUTAS POR IMPORTE" : " CANCEL NETAS POR IMPORTE";
    // Super-category 1 keeps 10.25, -3 and 0.002 (7.252 over 3 days). There is no row 35: March's
    // only predecessor, February, has its 4 in super-category 2, so nothing can be compared.
    const Cells cells = {
        {{1, 1}, "10.25"},  {{5, 3}, "-3"}, {{2, 7}, "0.002"},  {{32, 1}, "10.25"}, {{32, 3}, "-3"},
        {{32, 7}, "0.002"}, {{33, 1}, "1"}, {{33, 3}, "1"},     {{33, 7}, "1"},     {{34, 1}, "10.25"},
        {{34, 3}, "-3"},    {{34, 7}, "0.002"},
    };
    EXPECT_EQ(bench.readFile("CS1001.CSV"),
              expectedSuperExport(title, "1", "COMIDAS ", cells,
                                  {{"IMPORTE", "7.252"}, {"DIAS/VENTA", "3"}, {"PROMED/DIA", "2.417333333333333"}}));
    EXPECT_EQ(bench.readDriveC("E01IND.KLV").size(), 35u * 99u);
    EXPECT_EQ(bench.at(2, 18, 4), "Sup1");

    // Values as stored; the first year line is the cancellations' in both modes.
    const std::vector<std::string> lines = printedLines(bench.printer().bytes());
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(trimmed(lines[4]), placed({{6, "SISTEMA KALVO"}, {36, "1 COMIDAS "}, {53, title}}));
    EXPECT_EQ(trimmed(lines[8]), placed({{9, " 1"}, {13, "       10"}}));
    EXPECT_EQ(trimmed(lines[9]), placed({{9, " 2"}, {73, "        0"}}));
    EXPECT_EQ(trimmed(lines[39]), placed({{14, "       10"}, {34, "       -3"}, {74, "        0"}}));
    // The printout labels the year's amount CANCELACIONES where the export file says IMPORTE; both
    // stand for the same 7.252.
    EXPECT_EQ(lines[46], "CANCELACIONES              7.25");
    EXPECT_EQ(lines[47], "DIAS/VENTA                    3");
    EXPECT_EQ(lines[48], "PROMED/DIA                 2.42");

    EXPECT_EQ(bench.at(7, 25, 31), "Mes Cancelac Dia   Promed  Vmes");
    EXPECT_EQ(bench.at(9, 29, 21), "      10   1       10");
    EXPECT_EQ(bench.at(11, 29, 21), "      -3   1       -3");
    EXPECT_EQ(bench.at(15, 29, 21), "       0   1        0");
    EXPECT_EQ(bench.at(22, 29, 21), "       7   3        2");
  }
}

// Cancelled units in single precision: 0.1 + 0.2 is 0.3; sold units and
// cancelled amounts must not enter; two cells that cancel make no day.
DayTotalsBuilder unitsYear() {
  DayTotalsBuilder b;
  // The sum is formed in single precision, so the export reads 0.3 and not a longer fraction. The
  // 50 sold units and the amount of 7 sit on the same cell to catch a wrong field.
  b.cancelled(1, 1, 1, 1, 0.1f).cancelled(1, 1, 2, 2, 0.2f).units(1, 1, 1, 1, 50).cancelledAmount(1, 1, 1, 1, 7);
  b.cancelled(2, 3, 9, 8, 2);
  b.cancelled(3, 4, 1, 1, 1).cancelled(3, 4, 1, 2, -1);
  return b;
}

TEST(CancellationReport, UnitsOfTheTotalsAndOfALocation) {
  {
    TestBench bench;
    EXPECT_EQ(runSuper(bench, "CT2KLV", unitsYear(), {enter(), ext(key::F1), ext(key::End)}), 0);
    // February's variation is (2 - 0.3) / 0.3 x 100, cut to the digits of a single: 566.6666 in
    // the export, 566.67% on paper. March has no cells because its 1 and -1 cancel.
    const Cells cells = {{{1, 1}, "0.3"},  {{3, 2}, "2"},  {{32, 1}, "0.3"}, {{32, 2}, "2"},
                         {{33, 1}, "1"},   {{33, 2}, "1"}, {{34, 1}, "0.3"}, {{34, 2}, "2"},
                         {{35, 2}, "566.6666"}};
    // The annual figures add the singles of the work index in double precision.
    EXPECT_EQ(bench.readFile("CT0002.CSV"),
              expectedExport(" CANCELAC EN UNIDADES", nullptr, kRows35, cells,
                             {{"UNIDADES", "2.300000011920929"},
                              {"DIAS/VENTA", "2"},
                              {"PROMED/DIA", "1.1500000059604645"}}));
    EXPECT_EQ(bench.readDriveC("E02IND.KLV").size(), 35u * 51u);
    const std::vector<std::string> lines = printedLines(bench.printer().bytes());
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(trimmed(lines[39]), placed({{14, "        0"}, {24, "        2"}}));
    EXPECT_EQ(trimmed(lines[43]), placed({{1, "%VAR/MES"}, {23, "  566.67%"}}));
    // Annual units print without decimals, so 2.3 shows as 2, where the amount reports print two
    // decimals.
    EXPECT_EQ(lines[46], "UNIDADES                      2");
  }
  TestBench bench;
  // A location run that leaves without printing: the export file is written once the name is
  // accepted, before any function key.
  EXPECT_EQ(runSuper(bench, "CL2KLV", unitsYear(), {Key::chr('9'), enter(), ext(key::End)}), 0);
  EXPECT_EQ(bench.readFile("CL9002.CSV"),
            expectedExport(" CANCELAC EN UNIDADES", "9", kRows35,
                           {{{3, 2}, "2"}, {{32, 2}, "2"}, {{33, 2}, "1"}, {{34, 2}, "2"}},
                           {{"UNIDADES", "2"}, {"DIAS/VENTA", "1"}, {"PROMED/DIA", "2"}}));
  EXPECT_EQ(bench.at(2, 18, 2), "L9");
}

// A year without cancellations: empty rows, the annual figures 0.
TEST(CancellationReport, EmptyYear) {
  TestBench bench;
  EXPECT_EQ(runSuper(bench, "CT1KLV", {}, {enter(), ext(key::End)}), 0);
  // With no days to divide by, the average is reported as 0, and the day and month rows stay
  // empty.
  EXPECT_EQ(bench.readFile("CT0001.CSV"),
            expectedExport("CANCEL NETAS POR IMPORTE ", nullptr, kRows35, {},
                           {{"CANCELACIONES", "0"}, {"DIAS/VENTA", "0"}, {"PROMED/DIA", "0"}}));
}

// What each program shows, writes and prints as its own, each program run
// whole from its start-up (its row of the start-up table) on an empty year.
struct Entry {
  const char* program;
  char entity;  // the location or super-category typed first; 0: none
  const char* subtitle;
  const char* help;
  const char* exportFile;
  const char* title;
  // Captions are read back 19 characters wide and headings 31, so an entry with a text of another
  // length could not match.
  const char* caption;  // F9, at (18, 26)
  const char* heading;  // F10, at (7, 25)
  const char* entityItem;  // after "SISTEMA KALVO" on the printed title line
  int entityColumn;
  // Title widths differ, 25 characters for amounts and 21 for units, so starting at 53 and 57
  // makes both end in the same column.
  int titleColumn;
  const char* yearLine;  // first annual line of the printout
  const char* index;
  std::size_t indexLength;
};

const Entry kEntries[] = {
    {"CT1KLV", 0, "Canc netas importe", " Nombre del archivo en excel.  CT0001=Cancelaciones Total por importe.",
     "CT0001.CSV", "CANCEL NETAS POR IMPORTE ", "CANCELAC ANUAL  Tot", "Mes Cancelac Dia   Promed  Vmes", "", 0, 53,
     "CANCELACIONES              0.00", "E01IND.KLV", 35u * 99u},
    {"CL1KLV", '3', "Canc netas importe",
     " Nombre del archivo en excel.  CL3001=Cancelaciones Localización por importe.", "CL3001.CSV",
     "CANCEL NETAS POR IMPORTE ", "CANCELAC ANUAL  Tot", "Mes Cancelac Dia   Promed  Vmes", "LOC 3", 38, 53,
     "CANCELACIONES              0.00", "E01IND.KLV", 35u * 99u},
    {"CS1KLV", '3', "Canc netas importe",
     " Nombre del archivo en excel.  CS3001=Cancelaciones Supercategoría por importe.", "CS3001.CSV",
     " CANCEL NETAS POR IMPORTE", "CANCELAC ANUAL  Tot", "Mes Cancelac Dia   Promed  Vmes", "3 BEBIDAS ", 36, 53,
     "CANCELACIONES              0.00", "E01IND.KLV", 35u * 99u},
    {"CT2KLV", 0, "Cancel en unidades", " Nombre del archivo en excel.  CT0002=Cancelaciones Total en unidades.",
     "CT0002.CSV", " CANCELAC EN UNIDADES", "UNIDADES ANUAL  Tot", "Mes Unidades Dia   Promed  Vmes", "", 0, 57,
     "UNIDADES                      0", "E02IND.KLV", 35u * 51u},
    {"CL2KLV", '3', "Cancel en unidades",
     " Nombre del archivo en excel.  CL3002=Cancelaciones Localización en unidades.", "CL3002.CSV",
     " CANCELAC EN UNIDADES", "UNIDADES ANUAL  Tot", "Mes Unidades Dia   Promed  Vmes", "LOC 3", 38, 57,
     "UNIDADES                      0", "E02IND.KLV", 35u * 51u},
};

// Runs a program through its start-up with scripted keys. The result is 0 when the program ends
// normally and also when the script runs out at a prompt, which lets a caller inspect a screen
// that is still waiting for input.
int runWhole(TestBench& bench, const char* program, std::vector<Key> keys) {
  writeStartFiles(bench, program);
  writeNames(bench, kDrinks);
  bench.keys().pushAll(keys);
  return bench.run([&](ProgramContext& ctx) {
    // The exception is caught inside the callback, so the bench sees an ordinary return and its
    // screen can be read afterwards.
    try {
      return StartReportProgram(ctx, program);
    } catch (const ScriptedKeys::Exhausted&) {
      return 0;
    }
  });
}

TEST(CancellationReport, EntryTextsOnScreenInTheExportFileAndOnPaper) {
  for (const Entry& e : kEntries) {
    SCOPED_TRACE(e.program);
    std::vector<Key> first;
    if (e.entity) first.push_back(Key::chr(static_cast<unsigned char>(e.entity)));
    {
      // The help line of the export-name prompt, read while the prompt waits.
      TestBench bench;
      // Only the selection key, if any, is supplied, so the run stops at the export-name prompt
      // with its help line still displayed.
      runWhole(bench, e.program, first);
      EXPECT_EQ(trimRight(bench.at(24, 2, 79)), cp(e.help));
      EXPECT_EQ(bench.at(3, 3, static_cast<int>(std::string(e.subtitle).size())), e.subtitle);
      EXPECT_EQ(bench.at(2, 3, 11), "15-Mar-2026");
    }
    TestBench bench;
    std::vector<Key> keys = first;
    // F10 comes before F9 on purpose: the F10 summary covers row 18, where the F9 caption is read,
    // and would paint over it in the other order. Its own heading on row 7 survives F9.
    keys.insert(keys.end(), {enter(), ext(key::F1), ext(key::F10), ext(key::F9), ext(key::End)});
    EXPECT_EQ(runWhole(bench, e.program, keys), 0);
    const std::string file = bench.readFile(e.exportFile);
    const std::string heading =
        "\"FECHA: 15-Mar-2026\"\r\n\"ANALISIS ANUAL\"\r\n\"REST TEST\"\r\n\"" + std::string(e.title) + "\"\r\n";
    // Just the head of the file is compared; the figures have their own tests above.
    EXPECT_EQ(file.substr(0, heading.size()), heading);
    EXPECT_EQ(bench.readDriveC(e.index).size(), e.indexLength);
    EXPECT_EQ(bench.at(7, 25, 31), e.heading);
    EXPECT_EQ(bench.at(18, 26, 19), e.caption);

    const std::vector<std::string> lines = printedLines(bench.printer().bytes());
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(trimmed(lines[4]),
              trimmed(e.entityColumn ? placed({{6, "SISTEMA KALVO"}, {e.entityColumn, e.entityItem}, {e.titleColumn, e.title}})
                                     : placed({{6, "SISTEMA KALVO"}, {e.titleColumn, e.title}})));
    EXPECT_EQ(lines[46], e.yearLine);
  }
}

// CS1KLV without ASC-B: the missing-file handler lets the names panel run
// MGPKLV before any key; every super-category is then refused and only Esc
// leaves, with nothing written.
TEST(CancellationReport, SuperCategoryWithoutTheExportFile) {
  TestBench bench;
  // 99 marks that MGPKLV has not run. The 0 expected below therefore proves both that it ran and
  // that no key had been consumed by then.
  std::size_t keysBeforeBox = 99;
  bench.processes().addProgram("MGPKLV", [&] { return static_cast<int>(keysBeforeBox = bench.keys().consumed()); });
  writeStartFiles(bench, "CS1KLV");
  const Key ack = Key::chr(' ');
  // Each refused digit needs one key to dismiss its message. Both ends of the range, 1 and 8, are
  // tried before Esc, which gives the two beeps counted below.
  bench.keys().pushAll({Key::chr('1'), ack, Key::chr('8'), ack, Key::chr(key::Esc)});
  // Started without runWhole, whose catch would turn an exhausted script into 0; this status has
  // to come from the program leaving on Esc.
  EXPECT_EQ(bench.run([&](ProgramContext& ctx) { return StartReportProgram(ctx, "CS1KLV"); }), 0);
  EXPECT_EQ(bench.processes().calls(), std::vector<std::string>{"MGPKLV"});
  EXPECT_EQ(keysBeforeBox, 0u);
  EXPECT_EQ(bench.beeps(), 2u);
  // The panel lists super-category n on row 8 + n, and each number is followed by nine blanks
  // because no name could be loaded.
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(bench.at(8 + n, 68, 10), std::to_string(n) + std::string(9, ' '));
  EXPECT_FALSE(std::filesystem::exists(bench.data("CS1001.CSV")));
  EXPECT_EQ(bench.readDriveC("E01IND.KLV"), "");
}

}  // namespace
}  // namespace klv::test
