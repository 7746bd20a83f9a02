// The annual sales statistics E01KLV and VTAKLV run whole over a small year:
// months computed gross (no VAT) and net (with VAT), the export file byte for
// byte, the grid and its keys, the printout, VTAKLV's menu and prompts.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "daydata/posbuilder.h"
#include "engine/report_fixture.h"
#include "platform/text.h"
#include "reports/engine/flows/start.h"
#include "reports/engine/flows/statistics.h"
#include "shared/records.h"
#include "testkit/printdecode.h"

namespace klv::test {
namespace {

Key esc() { return Key::chr(key::Esc); }

// January gross (116 without VAT), February net (VAT 32, courtesy 10), a
// March day of 0.004 only, an April of courtesies only, a May with a negative
// day and VAT, a June gross with a courtesy, December's wide amounts.
DayTotalsBuilder statisticsYear() {
  // The first two arguments are month and day. The amounts are chosen so that each summary row can
  // be worked by hand, so changing one also means changing expectedExport(), expectedPage() and
  // the grid checks.
  DayTotalsBuilder b;
  // Two cells of one day add up to a single grid figure, 100 + 16 = 116. With no tax in the month,
  // the 116 is taken as including 16 % VAT: 116 / 1.16 = 100 net and 16 VAT.
  b.sales(1, 1, 1, 1, 100.0).sales(1, 1, 2, 3, 16.0);
  // The tax entry makes February a net month: its sales of 200 + 100 = 300 stand as the net sale,
  // 300 + 32 = 332 with VAT, and the courtesy of 10 brings the gross sale to 342.
  b.sales(2, 3, 1, 1, 200.0).tax(2, 3, 1, 32.0).courtesy(2, 3, 2, 10.0).sales(2, 4, 9, 8, 100.0);
  b.sales(3, 31, 4, 2, 0.004);
  // Courtesies are taken off in a month without VAT, so April goes negative: 0 - 5 = -5 with VAT
  // and -5 / 1.16 = -4.31 net, while its gross sale and its count of sale days stay 0.
  b.courtesy(4, 1, 1, 5.0);
  // The negative day still counts as a day with sales, so May has two: (-30 + 130 + 16) / 2 = 58
  // on average.
  b.sales(5, 10, 1, 1, -30.0).sales(5, 11, 1, 2, 130.0).tax(5, 11, 1, 16.0);
  b.sales(6, 15, 3, 5, 58.0).courtesy(6, 15, 3, 2.0);
  b.sales(12, 30, 5, 4, 9999999.0).sales(12, 31, 9, 8, 12345678.0);
  return b;
}

// The data directory as the start program leaves it, and the year above.
void prepare(TestBench& bench) {
  fixture::writeRecord(bench.data(WorkdayRecord::kFile), 1,
                       fixture::workdayRecord("REST TEST", "15", "Mar", "26", "260315"));
  writeParameters(bench.ctx(), false, 16.0f);  // the flag plays no part
  statisticsYear().write(bench.ctx());
}

int runE01(TestBench& bench, const std::vector<Key>& keys) {
  prepare(bench);
  bench.keys().pushAll(keys);
  return bench.run([](ProgramContext& ctx) { return StartReportProgram(ctx, "E01KLV"); });
}

int runVta(TestBench& bench, const std::vector<Key>& keys) {
  prepare(bench);
  bench.keys().pushAll(keys);
  return bench.run([](ProgramContext& ctx) { return StartReportProgram(ctx, "VTAKLV"); });
}

// The hand-worked export file: day cells, then rows 32 to 41.
std::string expectedExport() {
  // The map key is (day, month), the reverse of the month and day order in statisticsYear(). A day
  // not listed here is exported as 0.
  std::map<std::pair<int, int>, std::string> cells = {
      {{1, 1}, "116"},     {{3, 2}, "200"},         {{4, 2}, "100"},     {{31, 3}, "0.004"},
      {{10, 5}, "-30"},    {{11, 5}, "130"},        {{15, 6}, "58"},     {{30, 12}, "9999999"},
      {{31, 12}, "12345678"}};
  std::ostringstream out;
  out << "\"FECHA: 15-Mar-2026\"\r\n\"VENTAS ANUALES\"\r\n\"REST TEST\"\r\n\"VENTAS POR IMPORTE    \"\r\n"
      << "\"Dia\",\"Ene\",\"Feb\",\"Mar\",\"Abr\",\"May\",\"Jun\",\"Jul\",\"Ago\",\"Sep\",\"Oct\",\"Nov\",\"Dic\"\r\n";
  // All twelve months get 31 rows, so a day such as 30 February is present as a 0 cell. The quoted
  // day is three characters wide, "  1" or " 31", which takes two blanks below 10 and one from
  // there on.
  for (int d = 1; d <= 31; ++d) {
    out << "\"" << (d < 10 ? "  " : " ") << d << "\"";
    for (int m = 1; m <= 12; ++m) {
      auto it = cells.find({d, m});
      out << "," << (it == cells.end() ? "0" : it->second);
    }
    out << "\r\n";
  }
  // The rows build on each other. For June: 58 total less 2 courtesy gives 56 with VAT, 56 / 1.16
  // = 48.28 net, 7.72 VAT, and 56 + 2 = 58 gross. The average divides the gross sale by the sale
  // days, and the variation compares averages: February has (171 - 116) / 116 = 47.41 %. The
  // variation is 0 when either month's average is 0, as in May and July, and April's courtesy
  // percentage is 0 because its gross sale is 0.
  out << "\"TOTAL\",116,300,0.004,0,100,58,0,0,0,0,0,22345677\r\n"
      << "\"VENTA NETA\",100,300,0.003448275862068966,-4.310344827586207,100,48.27586206896552,0,0,0,0,0,"
         "19263514.655172415\r\n"
      << "\"IVA\",16,32,0.0005517241379310342,-0.6896551724137927,16,7.724137931034477,0,0,0,0,0,"
         "3082162.344827585\r\n"
      << "\"NETA C/IVA\",116,332,0.004,-5,116,56,0,0,0,0,0,22345677\r\n"
      << "\"CORTESIAS\",0,10,0,5,0,2,0,0,0,0,0,0\r\n"
      << "\"VENTA BRUTA\",116,342,0.004,0,116,58,0,0,0,0,0,22345677\r\n"
      << "\"DIAS/VENTA\",1,2,1,0,2,1,0,0,0,0,0,2\r\n"
      << "\"PROMED/MES\",116,171,0.004,0,58,58,0,0,0,0,0,11172838.5\r\n"
      << "\"%VAR/MES\",0,47.41379310344828,-99.99766081871346,0,0,0,0,0,0,0,0,0\r\n"
      << "\"%CORTESIAS\",0,2.923976608187134,0,0,0,3.4482758620689653,0,0,0,0,0,0\r\n";
  return out.str();
}

TEST(SalesStatistics, ExportFileAndWorkIndexOfAYearInGrossAndNetMonths) {
  TestBench bench;
  // The first Enter accepts the proposed name VTI001, and End leaves the grid. The export must
  // exist even though no printing was asked for.
  EXPECT_EQ(runE01(bench, {enter(), ext(key::End)}), 0);
  const std::string csv = bench.readFile("VTI001.CSV");
  EXPECT_EQ(csv, expectedExport());
  std::size_t lines = 0;
  for (char c : csv) lines += c == '\n';
  // Five heading lines, 31 days and 10 summary rows make 46.
  EXPECT_EQ(lines, 46u);
  // 41 records of 99 bytes, labelled as the grid shows them.
  const std::string index = bench.readDriveC("E01IND.KLV");
  ASSERT_EQ(index.size(), 41u * 99u);
  const char* labels[] = {"TOT", "VNE", "IVA", "VNI", "CYD", "VBR", "DIA", "PRM", "%VM", "%CD"};
  EXPECT_EQ(index.substr(0, 3), "  1");
  // Record r starts at byte (r - 1) * 99, so the first summary record, 32, is at 3069. Its first
  // three bytes hold the label.
  for (int r = 32; r <= 41; ++r) EXPECT_EQ(index.substr((r - 1) * 99u, 3), labels[r - 32]) << r;
  EXPECT_EQ(bench.printer().bytes(), "");
}

TEST(SalesStatistics, EntryScreenAndTheExportName) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    const char* file;  // "" = no export file written
    bool refused;
  } cases[] = {
      {"a typed name", {Key::chr('A'), Key::chr('B'), enter(), enter()}, "AB.CSV", false},
      {"an empty name is refused, then Esc",
       {ext(key::Del), ext(key::Del), ext(key::Del), ext(key::Del), ext(key::Del), ext(key::Del), enter(), enter(),
        esc()},
       "", true},
      {"a name beginning with a blank is refused, then a name",
       {Key::chr(' '), Key::chr('A'), enter(), enter(), ext(key::Home), ext(key::Del), enter(), enter()}, "A.CSV", true},
      {"a path is refused, then Esc", {Key::chr('C'), Key::chr(':'), Key::chr('X'), enter(), enter(), esc()}, "",
       true},
      {"Up leaves", {ext(key::Up)}, "", false},
  };
  for (const auto& c : cases) {
    TestBench bench;
    bench.writeFile("VTI001.CSV", "old");
    EXPECT_EQ(runE01(bench, c.keys), 0) << c.what;
    EXPECT_EQ(bench.keys().remaining(), 0u) << c.what;
    EXPECT_EQ(bench.row(2).find("ESTADISTICA DE VENTAS") != std::string::npos, true) << c.what;
    EXPECT_EQ(bench.at(3, 3, 14), "Ventas totales") << c.what;
    if (*c.file) {
      EXPECT_EQ(bench.readFile(c.file).substr(0, 21), "\"FECHA: 15-Mar-2026\"\r") << c.what;
    } else {
      EXPECT_EQ(bench.at(8, 41, 4), ".CSV") << c.what;  // the prompt's screen, no grid
      EXPECT_FALSE(bench.ctx().files.exists("C:E01IND.KLV")) << c.what;
    }
    EXPECT_EQ(bench.readFile("VTI001.CSV"), "old") << c.what;  // another name, or nothing written
    if (c.refused) {
      EXPECT_FALSE(bench.ctx().files.exists("C:X.CSV")) << c.what;
      EXPECT_EQ(bench.beeps(), 1u) << c.what;  // "Invalido..."
    }
    EXPECT_FALSE(std::filesystem::exists(bench.data(".CSV"))) << c.what;
  }
}

// The window after the keys: the label on screen row 8 and the highlighted row.
TEST(SalesStatistics, BrowseKeys) {
  // The grid shows 14 of the 41 rows, on screen rows 8 to 21, and opens with the cursor on the
  // last of them. The highest possible top row is therefore 41 - 14 + 1 = 28, which is why a
  // second PgDn goes from 15 to 28 and not to 29. PgDn leaves the cursor on the bottom row and
  // PgUp leaves it on the top one.
  struct Case {
    std::vector<Key> moves;
    const char* top;
    int cursorScreenRow;
    const char* cursorLabel;
  } cases[] = {
      {{}, "  1", 21, " 14"},
      {{ext(key::Up)}, "  1", 20, " 13"},
      {{ext(key::Down)}, "  2", 21, " 15"},
      {{ext(key::PgDn)}, " 15", 21, " 28"},
      {{ext(key::PgDn), ext(key::PgDn)}, " 28", 21, "%CD"},
      {{ext(key::PgDn), ext(key::PgDn), ext(key::Down)}, " 28", 21, "%CD"},  // the last row
      {{ext(key::PgDn), ext(key::PgUp)}, "  1", 8, "  1"},
      {{ext(key::PgUp), ext(key::Up)}, "  1", 8, "  1"},  // the first row
      {{ext(key::F9), ext(key::F10), Key::chr('x')}, "  1", 21, " 14"},  // ignored
  };
  for (const auto& c : cases) {
    // Each of the four closing keys must end the program and leave the window as the moves left
    // it, so every case runs once with each, on a new bench.
    for (Key last : {enter(), ext(key::End), Key::chr('C'), Key::chr('c')}) {
      TestBench bench;
      // This Enter answers the export name prompt; the moves after it reach the grid.
      std::vector<Key> keys{enter()};
      keys.insert(keys.end(), c.moves.begin(), c.moves.end());
      keys.push_back(last);
      EXPECT_EQ(runE01(bench, keys), 0);
      EXPECT_EQ(bench.keys().remaining(), 0u);
      EXPECT_EQ(bench.at(8, 3, 3), c.top);
      EXPECT_EQ(bench.at(c.cursorScreenRow, 3, 3), c.cursorLabel);
      EXPECT_EQ(bench.attrAt(c.cursorScreenRow, 3), 0x1F);  // 15 on 1
      // A row without the cursor is needed for comparison: row 8, or row 9 when the cursor itself
      // is on row 8.
      const int other = c.cursorScreenRow == 8 ? 9 : 8;
      EXPECT_EQ(bench.attrAt(other, 3), 0x7F);
      EXPECT_EQ(bench.attrAt(other, 73), 0x7F);  // every month in 15 on 7
      EXPECT_EQ(bench.printer().bytes(), "");
    }
  }
}

TEST(SalesStatistics, GridCellsAndKeyLine) {
  TestBench bench;
  // Two PgDn bring the last window, where row r stands on screen row r - 20: TOT, row 32, is on 12
  // and %CD, row 41, on 21. Month m starts at column 7 + 6 * (m - 1), so March is at 19 and
  // December at 73.
  EXPECT_EQ(runE01(bench, {enter(), ext(key::PgDn), ext(key::PgDn), ext(key::End)}), 0);
  // Rows 28 to 41 on screen rows 8 to 21.
  EXPECT_EQ(bench.at(11, 3, 4), " 31 ");
  EXPECT_EQ(bench.at(11, 19, 6), "     0");  // 0.004 is not 0
  // April has nothing on day 31, and an exact zero is shown as blanks, unlike March's 0.004 in the
  // check before.
  EXPECT_EQ(bench.at(11, 25, 6), "      ");
  EXPECT_EQ(bench.at(12, 3, 4), "TOT ");
  EXPECT_EQ(bench.at(12, 7, 12), "   116   300");
  EXPECT_EQ(bench.at(13, 25, 6), "    -4");  // VNE of April's courtesies
  EXPECT_EQ(bench.at(20, 3, 3), "%VM");
  // -99.998 is too wide for "###.##": shown as PRINT USING gives it, under the next cell.
  EXPECT_EQ(bench.at(20, 13, 12), " 47.41%-100.");
  EXPECT_EQ(bench.at(21, 37, 6), "  3.45");
  // December's VBR of 22,345,677 is cut at the screen's edge, not wrapped onto the next row.
  EXPECT_EQ(bench.at(17, 73, 8), "%2234567");
  // Column 1 of the row below must look like that of the next row, which would fail if the last
  // digits of December's figure had run over the edge.
  EXPECT_EQ(bench.at(18, 1, 1), bench.at(19, 1, 1));
  EXPECT_EQ(bench.at(24, 1, 63), cp("  ↑ ↓ PgDn PgUp=desplazarse    Enter=insertar    END C=cancelar"));
  for (int col : {3, 5, 7, 12, 32, 50, 54}) EXPECT_EQ(bench.attrAt(24, col), 0xF0) << col;  // 16 on 15
  EXPECT_EQ(bench.attrAt(24, 2), 0x7F);
}

// A printed line with texts at print columns.
struct PrintLine {
  std::string s;
  PrintLine& at(int column, const std::string& text) {
    // Columns count from 1, so at(6, ...) first fills up to five characters. Text is padded but
    // not cut: calls have to go from left to right, since a column already passed just appends.
    // The size is in bytes, so columns hold only while the text before them is ASCII, box
    // characters taking several bytes each.
    if (s.size() < static_cast<std::size_t>(column - 1)) s.resize(column - 1, ' ');
    s += text;
    return *this;
  }
};

// Builds the 66 lines of one page: 8 of heading, 31 days, 12 of totals and rules, and 15 empty
// ones. The figures are the same for each kind of analysis and only the title differs. The {!n}
// marks belong to the compared text and must keep their places.
std::vector<std::string> expectedPage(const std::string& title) {
  std::vector<std::string> l;
  // A box character is several bytes in UTF-8, so the repeating constructor of std::string, which
  // takes a single char, cannot build these lines.
  auto rep = [](const char* u, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += u;
    return s;
  };
  l.push_back("{!8}    " + rep("═", 73));
  l.push_back(PrintLine().at(6, "FECHA: 15-Mar-2026").at(69, "HOJA:   1").s);
  l.push_back("{!40}" + PrintLine().at(16, "VENTAS ANUALES").s);
  l.push_back("{!0}" + PrintLine().at(37, "REST TEST").s);
  l.push_back(PrintLine().at(6, "SISTEMA KALVO").at(57, title).s + "{!4} ");
  l.push_back("       ╒═══╤═════════╤═════════╤═════════╤═════════╤═════════╤═════════╤═════════╤═════════╤═════════╤"
              "═════════╤═════════╤═════════╕");
  l.push_back("       │DIA│   ENE   │   FEB   │   MAR   │   ABR   │   MAY   │   JUN   │   JUL   │   AGO   │   SEP   │"
              "   OCT   │   NOV   │   DIC   │");
  l.push_back("       └───┴─────────┴─────────┴─────────┴─────────┴─────────┴─────────┴─────────┴─────────┴─────────┴"
              "─────────┴─────────┴─────────┘{!4} ");
  std::map<int, PrintLine> days;
  // Month m prints nine characters wide from column 13 + 10 * (m - 1), so May is at 53 and
  // December at 123. A day without sales keeps its line with just the number.
  for (int d = 1; d <= 31; ++d) days[d].at(9, (d < 10 ? " " : "") + std::to_string(d));
  days[1].at(13, "      116");
  days[3].at(23, "      200");
  days[4].at(23, "      100");
  days[10].at(53, "      -30");
  days[11].at(53, "      130");
  days[15].at(63, "       58");
  // Seven digits fit the nine places with their commas. Day 31's 12,345,678 would need ten, so it
  // is expected without commas. March's 0.004 prints as 0 where an exact zero stays blank.
  days[30].at(123, "9,999,999");
  days[31].at(33, "        0").at(123, " 12345678");
  for (auto& [d, line] : days) l.push_back(line.s);
  const std::string rule = PrintLine().at(11, rep("─", 122)).s;
  // The total line is set one column further right than the days, at 14, 24 and so on.
  l.push_back("{!20}" + PrintLine()
                            .at(14, "      116")
                            .at(24, "      300")
                            .at(34, "        0")
                            .at(54, "      100")
                            .at(64, "       58")
                            .at(124, " 22345677")
                            .s);
  l.push_back(rule);
  l.push_back(PrintLine().at(1, "VENTA NETA").at(13, "      100").at(23, "      300").at(33, "        0")
                  .at(43, "       -4").at(53, "      100").at(63, "       48").at(123, " 19263515").s);
  l.push_back(PrintLine().at(1, "+IVA      ").at(13, "       16").at(23, "       32").at(33, "        0")
                  .at(43, "       -1").at(53, "       16").at(63, "        8").at(123, "3,082,162").s);
  l.push_back(PrintLine().at(1, "NETA C/IVA").at(13, "      116").at(23, "      332").at(33, "        0")
                  .at(43, "       -5").at(53, "      116").at(63, "       56").at(123, " 22345677").s);
  l.push_back(PrintLine().at(1, "+CORTESIAS").at(23, "       10").at(43, "        5").at(63, "        2").s);
  l.push_back(PrintLine().at(1, "VENTA BRUT").at(13, "      116").at(23, "      342").at(33, "        0")
                  .at(53, "      116").at(63, "       58").at(123, " 22345677").s);
  l.push_back(rule + "{!4}");
  l.push_back(PrintLine().at(1, "DIAS/VENTA").at(13, "        1").at(23, "        2").at(33, "        1")
                  .at(53, "        2").at(63, "        1").at(123, "        2").s);
  l.push_back(PrintLine().at(1, "PROMED/MES").at(13, "      116").at(23, "      171").at(33, "        0")
                  .at(53, "       58").at(63, "       58").at(123, " 11172839").s);
  // March's -99.998 rounds to -100.00 here, and unlike in the grid it fits its field.
  l.push_back(PrintLine().at(1, "%VAR/MES  ").at(23, "   47.41%").at(33, " -100.00%").s);
  l.push_back(PrintLine().at(1, "%CORTESIAS").at(23, "    2.92%").at(63, "    3.45%").s);
  for (int i = 0; i < 15; ++i) l.push_back("");
  return l;
}

void expectPage(const DecodedPrint& print, std::size_t first, const std::string& title) {
  const std::vector<std::string> want = expectedPage(title);
  // Stops this helper before it reads past the decoded lines. The ASSERT leaves just the helper,
  // so the calling test goes on.
  ASSERT_GE(print.lines.size(), first + want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(print.lines[first + i], want[i]) << "line " << i + 1;
}

TEST(SalesStatistics, F1PrintsOnePageAndEndsTheProgram) {
  TestBench bench;
  // F1 is the last key queued: after printing, the program has to end by itself. The PgDn before
  // it shows that the scroll position has no effect on the page.
  EXPECT_EQ(runE01(bench, {enter(), ext(key::PgDn), ext(key::F1)}), 0);
  EXPECT_EQ(bench.keys().remaining(), 0u);
  const DecodedPrint print = decodePrint(bench.printer().bytes());
  EXPECT_EQ(print.lines.size(), 66u);
  EXPECT_EQ(print.tail, "");
  EXPECT_EQ(print.formFeeds, 0);
  expectPage(print, 0, "VENTAS POR IMPORTE    ");
  EXPECT_EQ(bench.readFile("VTI001.CSV"), expectedExport());
}

TEST(StatisticsPrintout, MenuScreen) {
  TestBench bench;
  EXPECT_EQ(runVta(bench, {esc()}), 0);
  EXPECT_NE(bench.row(2).find("ESTADISTICA DE VENTAS"), std::string::npos);
  EXPECT_EQ(bench.at(3, 3, 14), "Ventas totales");
  EXPECT_EQ(bench.at(7, 4, 14), "VENTAS TOTALES");
  EXPECT_EQ(bench.attrAt(7, 4), 0x70);  // 0 on 7
  EXPECT_EQ(bench.at(16, 4, 16), "Archivo en excel");
  const char* menu[] = {"1 Por importe",         "2 En unidades",          "3 Por número de cuentas",
                        "4 Por número de notas", "5 Por clientes atendidos", "6 Consumo prom x cliente",
                        "7 Consumo prom x mesa"};
  for (int k = 0; k < 7; ++k) {
    const std::string text = cp(menu[k]);
    // After cp() the text has one byte per character, so its size is also its width on the screen,
    // including for the ú of "número".
    EXPECT_EQ(bench.at(7 + k, 25, static_cast<int>(text.size())), text);
    EXPECT_EQ(bench.attrAt(7 + k, 25), 0x7F);
  }
  EXPECT_EQ(bench.at(16, 30, 4), ".CSV");
  EXPECT_EQ(bench.at(7, 20, 1), " ");
  EXPECT_EQ(bench.printer().bytes(), "");
}

TEST(StatisticsPrintout, RefusedNumbersThenUpEnds) {
  TestBench bench;
  // "9", "0" and "x" are refused (each message acknowledged with a key); a
  // name prompt left with Esc starts the cycle again; Up ends.
  EXPECT_EQ(runVta(bench, {Key::chr('9'), Key::chr(' '), Key::chr('0'), Key::chr(' '), Key::chr('x'),
                           Key::chr(' '), Key::chr('4'), esc(), ext(key::Up)}),
            0);
  EXPECT_EQ(bench.keys().remaining(), 0u);
  EXPECT_EQ(bench.printer().bytes(), "");
  EXPECT_EQ(bench.at(16, 24, 6), "      ");
  EXPECT_EQ(bench.at(7, 20, 1), " ");
}

TEST(StatisticsPrintout, EveryKindPrintsTheAnalysisUnderItsTitle) {
  const char* titles[] = {"VENTAS POR IMPORTE    ", "VENTA EN UNIDADES     ", "NUMERO DE CUENTAS     ",
                          "NUMERO DE NOTAS       ", "CLIENTES ATENDIDOS    ", "CONSUMO PROM X CLIENTE",
                          "CONSUMO PROM X MESA   "};
  const char* names[] = {"VTI001", "VTU002", "VNC003", "VNN004", "VCA005", "VCC006", "VCM007"};
  TestBench bench;
  std::vector<Key> keys;
  // Each kind takes its digit and an Enter that accepts the proposed name. All seven run in one
  // session, so anything left over from one kind would show on the next page.
  for (char k = '1'; k <= '7'; ++k) keys.insert(keys.end(), {Key::chr(k), enter()});
  keys.insert(keys.end(), {Key::chr('1'), enter(), esc()});  // kind 1 again
  EXPECT_EQ(runVta(bench, keys), 0);
  EXPECT_EQ(bench.keys().remaining(), 0u);
  const DecodedPrint print = decodePrint(bench.printer().bytes());
  ASSERT_EQ(print.lines.size(), 8u * 66u);
  for (int k = 0; k < 7; ++k) expectPage(print, 66u * k, titles[k]);
  for (std::size_t i = 0; i < 66; ++i) EXPECT_EQ(print.lines[7 * 66 + i], print.lines[i]) << i;
  EXPECT_EQ(bench.at(20, 38, 6), "100.0%");
  // Esc blanks the number; no export file is written.
  EXPECT_EQ(bench.at(7, 20, 1), " ");
  for (const char* n : names) EXPECT_FALSE(bench.ctx().files.exists(std::string(n) + ".CSV")) << n;
}

TEST(StatisticsPrintout, TypedNameWritesNoFileAndProgressEndsAtAHundred) {
  TestBench bench;
  // A typed name is accepted at the prompt, yet the result is still the one printed page and no
  // file of that name.
  EXPECT_EQ(runVta(bench, {Key::chr('2'), Key::chr('Z'), Key::chr('Z'), enter(), esc()}), 0);
  EXPECT_EQ(decodePrint(bench.printer().bytes()).lines.size(), 66u);
  EXPECT_EQ(bench.at(20, 38, 6), "100.0%");
  EXPECT_EQ(bench.attrAt(20, 38), 0x7F);
  EXPECT_FALSE(bench.ctx().files.exists("ZZ.CSV"));
}

}  // namespace
}  // namespace klv::test
