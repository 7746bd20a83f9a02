// The waiter reports VM1KLV to VM4KLV and their cancellation twins CM1KLV and
// CM2KLV: the number and group dialogue, the cards a selection adds, the day
// count of a group, the export lines and the printout.
#include <gtest/gtest.h>

#include <sstream>

#include "reports/engine/flows/waiters.h"
#include "waiters/waiter_fixture.h"

namespace klv::test {
namespace {

const Key kAck = Key::chr(' ');  // acknowledges a message
const Key kF1 = ext(key::F1), kF8 = ext(key::F8), kEnd = ext(key::End), kEsc = Key::chr(key::Esc);

std::vector<Key> keys(std::initializer_list<std::vector<Key>> parts) {
  std::vector<Key> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The export line that starts with the label, without its CR.
std::string exportLine(const std::string& file, const std::string& label) {
  std::istringstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("\"" + label + "\"", 0) == 0) return line.substr(0, line.size() - 1);
  return "<none>";
}

std::string row(const char* label, std::initializer_list<std::pair<int, const char*>> months) {
  std::string out = "\"" + std::string(label) + "\"";
  for (int m = 1; m <= 12; ++m) {
    const char* v = "0";
    for (const auto& [month, text] : months)
      if (month == m) v = text;
    out += std::string(",") + v;
  }
  return out;
}

std::string annual(const char* label, const char* value) {
  std::string out = "\"" + std::string(label) + "\",\"\"," + value;
  for (int i = 0; i < 10; ++i) out += ",\"\"";
  return out;
}

// The message line (row 24) as the screen shows it, blanks cut.
std::string line24(const TestBench& bench) { return trimRight(bench.at(24, 1, 80)); }

TEST(WaiterReports, SelectionsAddTheirCardsIntoTheExport) {
  struct Case {
    const char* program;
    std::vector<Key> dialogue;  // up to and with the accepted export name
    const char* file;
    std::string entityLine;
    std::vector<std::pair<const char*, std::string>> lines;
  };
  const Case cases[] = {
      // One card: 0.004 rounds to nothing and is no day.
      {"VM1KLV", keys({typed("12"), {enter(), enter()}}), "M00121.CSV", "\"0012\",\"ANA     \"",
       {{"  1", row("  1", {{1, "100"}, {2, "40"}})},
        {"  2", row("  2", {})},
        {"TOTAL", row("TOTAL", {{1, "120"}, {2, "40"}})},
        {"DIAS/VENTA", row("DIAS/VENTA", {{1, "3"}, {2, "1"}})},
        {"IMPORTE", annual("IMPORTE", "160")},
        {"PROMED/DIA", row("PROMED/DIA", {{1, "40"}, {2, "40"}})}}},
      // The group's cards, the free one too: 3 January counts once (10 - 10 +
      // 5), 4 January not at all (10 - 10).
      {"VM1KLV", keys({{kF1}, typed("1"), {enter(), enter()}}), "GPO011.CSV", "\"GRUPO \",\"01\"",
       {{"  3", row("  3", {{1, "5"}})},
        {"  4", row("  4", {})},
        {"TOTAL", row("TOTAL", {{1, "105"}, {2, "40"}})},
        {"DIAS/VENTA", row("DIAS/VENTA", {{1, "2"}, {2, "1"}})},
        {"PROMED/DIA", row("PROMED/DIA", {{1, "52.5"}, {2, "40"}})}}},
      // Group 7 leaves out the damaged card of group -7.
      {"VM1KLV", keys({{kF1}, typed("7"), {enter(), enter()}}), "GPO071.CSV", "\"GRUPO \",\"07\"",
       {{"  1", row("  1", {{3, "3"}})}, {"IMPORTE", annual("IMPORTE", "3")}}},
      {"VM2KLV", keys({typed("12"), {enter(), enter()}}), "M00122.CSV", "\"0012\",\"ANA     \"",
       {{"  1", row("  1", {{1, "3"}})}, {"UNIDADES", annual("UNIDADES", "3")}}},
      {"VM3KLV", keys({{kF1}, typed("1"), {enter(), enter()}}), "GPO013.CSV", "\"GRUPO \",\"01\"",
       {{"  1", row("  1", {{1, "3"}})}, {"CUENTAS", annual("CUENTAS", "3")}}},
      {"VM4KLV", keys({typed("12"), {enter(), enter()}}), "M00124.CSV", "\"0012\",\"ANA     \"",
       {{"  1", row("  1", {{1, "5"}})}, {"CLIENTES", annual("CLIENTES", "5")}}},
      {"CM1KLV", keys({typed("12"), {enter(), enter()}}), "C00121.CSV", "\"0012\",\"ANA     \"",
       {{"  5", row("  5", {{1, "7.5"}})},
        {"  6", row("  6", {})},
        {"DIAS/VENTA", row("DIAS/VENTA", {{1, "1"}})},
        {"IMPORTE", annual("IMPORTE", "7.5")}}},
      {"CM2KLV", keys({typed("12"), {enter(), enter()}}), "C00122.CSV", "\"0012\",\"ANA     \"",
       {{"  5", row("  5", {{1, "2"}})}, {"UNIDADES", annual("UNIDADES", "2")}}},
  };
  for (const Case& c : cases) {
    TestBench bench;
    runWaiter(bench, c.program, keys({c.dialogue, {kEnd}}));
    const std::string csv = bench.readFile(c.file);
    ASSERT_FALSE(csv.empty()) << c.program << " " << c.file;
    EXPECT_NE(csv.find("\r\n" + c.entityLine + "\r\n\"Dia\""), std::string::npos) << c.program << " " << c.file;
    for (const auto& [label, line] : c.lines) EXPECT_EQ(exportLine(csv, label), line) << c.program << " " << label;
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 45) << c.program;
    EXPECT_EQ(bench.readDriveC("E01IND.KLV").size(), 35u * 99u) << c.program;
  }
}

TEST(WaiterReports, AveragesDivideEachCardsAmountByItsOwnDivisor) {
  // Group 01 per check: LUIS's check of 1 January came with no amount and is
  // not counted (100 / 2); 3 January has amounts but no checks (5); 4 January
  // sums to nothing. TOT is the month's amount over its checks.
  TestBench bench;
  runWaiter(bench, "VM6KLV", keys({{kF1}, typed("1"), {enter(), enter(), kEnd}}));
  const std::string csv = bench.readFile("GPO016.CSV");
  ASSERT_FALSE(csv.empty());
  EXPECT_NE(csv.find("\"       CONSUMO POR CUENTA\"\r\n\"GRUPO \",\"01\"\r\n"), std::string::npos);
  EXPECT_EQ(exportLine(csv, "  1"), row("  1", {{1, "50"}, {2, "40"}}));
  EXPECT_EQ(exportLine(csv, "  3"), row("  3", {{1, "5"}}));
  EXPECT_EQ(exportLine(csv, "  4"), row("  4", {}));
  EXPECT_EQ(exportLine(csv, "PROMED/DIA"), row("PROMED/DIA", {{1, "52.5"}, {2, "40"}}));
  EXPECT_EQ(exportLine(csv, "DIAS/VENTA"), row("DIAS/VENTA", {{1, "2"}, {2, "1"}}));
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 43);
  EXPECT_EQ(bench.readDriveC("E06IND.KLV").size(), 34u * 99u);
  // One waiter per customer, and the legend of its name.
  TestBench one;
  runWaiter(one, "VM5KLV", keys({typed("12"), {enter()}}));
  EXPECT_NE(line24(one).find("M00125=Venta Mesero consumo por cliente."), std::string::npos) << line24(one);
}

// The year's amount per customer of a card: the year's amount over the year's
// customers, the amount itself when there are none (divided by 1), alike in
// the export, the printout and F9; F10 shows it only where there are customers.
TEST(WaiterReports, AveragesYearFigureDividesByOneWithoutCustomers) {
  struct Cell {
    int month, day;
    float amount;
    std::int16_t customers;
  };
  struct Case {
    const char* why;
    std::vector<Cell> cells;
    const char* exported;  // the annual PROMED/DIA value
    const char* printed;   // its printout line, after "PROMED/DIA"
    const char* f9;        // row 18, column 46
    const char* f10;       // row 22, column 33
  };
  const Case cases[] = {
      {"no sale", {}, "0", "                 0.00", "      0.00", "        "},
      {"sales without customers", {{1, 1, 50, 0}, {2, 1, 25, 0}}, "75", "                75.00", "     75.00",
       "        "},
      {"one customer", {{1, 1, 10.01f, 1}}, "10.01", "                10.01", "     10.01", "   10.01"},
      {"several customers, rounded up when shown",
       {{1, 1, 20, 3}},
       "6.666666666666667",
       "                 6.67",
       "      6.67",
       "    6.67"},
      {"months with and without customers", {{1, 1, 30, 2}, {2, 1, 20, 0}, {3, 5, -6, 1}}, "14.666666666666666",
       "                14.67", "     14.67", "   14.67"},
      {"customers of an amount that rounds to 0 are not counted",
       {{1, 1, 30, 2}, {1, 2, 0.004f, 5}},
       "15",
       "                15.00",
       "     15.00",
       "   15.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    CardBuilder card("0012", "ANA     ", 1);
    for (const Cell& k : c.cells)
      card.single(W::salesAmount, k.month, k.day, k.amount).count(W::customers, k.month, k.day, k.customers);
    const std::vector<Key> dialogue = keys({typed("12"), {enter(), enter()}});
    TestBench bench;
    writeCards(bench, {card});
    runFlowWithKeys(bench, "VM5KLV", keys({dialogue, {kF1, ext(key::F9), kEnd}}));
    EXPECT_EQ(exportLine(bench.readFile("M00125.CSV"), "PROMED/DIA\",\""), annual("PROMED/DIA", c.exported));
    const std::vector<std::string> lines = printedLines(bench.printer().bytes());
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[46], std::string("PROMED/DIA") + c.printed);
    EXPECT_EQ(bench.at(18, 46, 10), c.f9);
    TestBench f10;
    writeCards(f10, {card});
    runFlowWithKeys(f10, "VM5KLV", keys({dialogue, {ext(key::F10), kEnd}}));
    EXPECT_EQ(f10.at(22, 33, 8), c.f10);
  }
}

// The month rows of the waiter averages: TOT, DIA and %VM in the grid and the
// work index; TOT is 0 where the month's amount rounds to 0 at hundredths.
TEST(WaiterReports, AveragesMonthRowTot) {
  CardBuilder card("0012", "ANA     ", 1);
  card.single(W::salesAmount, 1, 1, 0.1f).count(W::customers, 1, 1, 1);
  card.single(W::salesAmount, 1, 2, 0.2f).count(W::customers, 1, 2, 1);
  card.single(W::salesAmount, 1, 3, -0.3f).count(W::customers, 1, 3, 1);
  card.single(W::salesAmount, 2, 1, 30).count(W::customers, 2, 1, 4);
  TestBench bench;
  writeCards(bench, {card});
  const Key pgDn = Key::ext(key::PgDn);
  runFlowWithKeys(bench, "VM5KLV", keys({typed("12"), {enter(), enter(), pgDn, pgDn, kEnd}}));
  EXPECT_EQ(exportLine(bench.readFile("M00125.CSV"), "PROMED/DIA"), row("PROMED/DIA", {{2, "7.5"}}));
  EXPECT_EQ(bench.at(19, 3, 3), "TOT");
  EXPECT_EQ(bench.at(20, 3, 3), "DIA");
  EXPECT_EQ(bench.at(21, 3, 3), "%VM");
  const std::string index = bench.readDriveC("E06IND.KLV");
  ASSERT_EQ(index.size(), 34u * 99u);
  EXPECT_EQ(index.substr(31 * 99, 3), "TOT");
}


TEST(WaiterReports, NumberAndGroupPrompts) {
  struct Case {
    const char* program;
    std::vector<Key> keys;
    const char* picked;
    const char* number;  // the number field afterwards
    std::string row24;   // contained in row 24
  };
  const std::string name = cp(" Nombre del archivo en excel.  ");
  const Case cases[] = {
      {"VM1KLV", keys({typed("12"), {enter()}}), "    ", "0012", name + "M00121=Venta Mesero por importe."},
      {"VM4KLV", keys({typed("12"), {enter()}}), "    ", "0012", name + "M00124=Venta Mesero por clientes atendidos."},
      {"VM1KLV", keys({typed("0"), {enter()}}), "    ", "    ", "Invalido..."},
      {"VM1KLV", {enter()}, "    ", "    ", "Invalido..."},
      {"VM1KLV", {kF8}, "    ", "    ", "Invalido..."},
      {"VM1KLV", {kF8}, "12  ", "0012", name + "M00121=Venta Mesero por importe."},
      {"VM1KLV", keys({typed("99"), {enter()}}), "    ", "0099", "No existe..."},
      // A free card is no waiter's.
      {"VM1KLV", keys({typed("20"), {enter()}}), "    ", "0020", "No existe..."},
      {"VM1KLV", keys({{kF1}, typed("7"), {enter()}}), "    ", "    ", name + "GPO071=Venta Grupo por importe."},
      {"VM2KLV", keys({{kF1}, {enter()}}), "    ", "    ", name + "GPO002=Venta Grupo en unidades."},
      // No groups in the cancellation reports: F1 takes the number.
      {"CM1KLV", keys({typed("12"), {kF1}}), "    ", "0012", name + "C00121=Cancelaciones Mesero por importe."},
      {"CM2KLV", keys({typed("5"), {enter()}}), "    ", "0005", "No existe..."},
  };
  for (const Case& c : cases) {
    TestBench bench;
    runWaiter(bench, c.program, c.keys, c.picked);
    EXPECT_EQ(bench.at(8, 40, 4), c.number) << c.program << " " << c.row24;
    EXPECT_NE(line24(bench).find(c.row24), std::string::npos) << c.program << " " << c.row24 << "\n" << line24(bench);
  }
  // F8 blanks the hand-over record and runs the list.
  TestBench bench;
  runWaiter(bench, "VM3KLV", {kF8}, "0012");
  EXPECT_EQ(bench.processes().calls(), std::vector<std::string>{"MROKLV"});
  EXPECT_EQ(bench.at(8, 47, 8), "ANA     ");
}

TEST(WaiterReports, RestartsKeepWhatEachReportKeeps) {
  {
    // Esc at the name prompt starts over: VM1KLV offers group 00 again, VM3KLV
    // the last group typed.
    for (const char* program : {"VM1KLV", "VM3KLV"}) {
      TestBench bench;
      runWaiter(bench, program, keys({{kF1}, typed("5"), {enter(), kEsc, kF1}}));
      EXPECT_EQ(bench.at(8, 68, 2), std::string(program) == "VM1KLV" ? "00" : "05") << program;
      EXPECT_EQ(bench.at(12, 35, 6), "      ") << program;
    }
    // The first time VM3KLV's group field is empty.
    TestBench bench;
    runWaiter(bench, "VM3KLV", {kF1});
    EXPECT_EQ(bench.at(8, 68, 2), "  ");
  }
  // Esc at CM1KLV's name prompt keeps the number and the name.
  TestBench bench;
  runWaiter(bench, "CM1KLV", keys({typed("12"), {enter(), kEsc, enter()}}));
  EXPECT_EQ(bench.at(8, 40, 4), "0012");
  EXPECT_EQ(bench.at(12, 35, 6), "C00121");
  EXPECT_NE(line24(bench).find("C00121=Cancelaciones"), std::string::npos) << line24(bench);
}

TEST(WaiterReports, ExportNameTakesTheCodeIntoTheDefaultAfterARefusal) {
  // The name a refusal left ("", " X") or one too short for the code is the
  // default name first; a typed name long enough takes the code.
  struct Case {
    const char* name;
    const char* defaultName;
    std::size_t from;
    const char* code;
    const char* expected;
  };
  const Case cases[] = {
      {"Mmmmm1", "Mmmmm1", 1, "0012", "M00121"}, {"GPOXX1", "GPOXX1", 3, "07", "GPO071"},
      {"", "Mmmmm1", 1, "0012", "M00121"},       {" X", "Cmmmm2", 1, "0005", "C00052"},
      {"AB", "Mmmmm1", 1, "0012", "M00121"},     {"", "GPOXX4", 3, "12", "GPO124"},
      {" X", "GPOXX4", 3, "12", "GPO124"},       {"AB", "GPOXX4", 3, "12", "GPO124"},
      {"ABCDEF", "Mmmmm1", 1, "0012", "A0012F"}, {" XXXXX", "Mmmmm1", 1, "0012", "M00121"},
  };
  for (const Case& c : cases) {
    std::string name = c.name;
    MarkExportName(name, c.defaultName, c.from, c.code);
    EXPECT_EQ(name, c.expected) << c.name << " " << c.code;
  }
  EXPECT_EQ(WaiterNumber("12"), "0012");
  EXPECT_EQ(WaiterNumber("12  "), "0012");
  EXPECT_EQ(WaiterNumber(""), "0000");
  // Through the dialogue: a refused name, the number or group again, and the
  // name proposed is the default with the code, in the help line too.
  struct Run {
    const char* program;
    std::vector<Key> selection;  // up to the export-name prompt
    const char* refused;
    const char* proposed;
    const char* legend;
  };
  const Run runs[] = {
      {"VM1KLV", {enter()}, " ", "M00121", "=Venta Mesero"},
      {"VM1KLV", {enter()}, " X", "M00121", "=Venta Mesero"},
      {"VM3KLV", {enter()}, " XXXXX", "M00123", "=Venta Mesero"},
      {"VM1KLV", {kF1, enter()}, " X", "GPO071", "=Venta Grupo"},
      {"CM1KLV", {enter()}, " X", "C00121", "=Cancelaciones Mesero"},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(std::string(r.program) + " '" + r.refused + "'");
    const bool group = r.selection.front() == kF1;
    std::vector<Key> k = group ? keys({{kF1}, typed("7"), {enter()}}) : keys({typed("12"), {enter()}});
    k = keys({k, typed(r.refused), {enter(), kAck}, r.selection});
    TestBench bench;
    runWaiter(bench, r.program, k);
    EXPECT_EQ(bench.at(12, 35, 6), r.proposed);
    EXPECT_NE(line24(bench).find(std::string(r.proposed) + r.legend), std::string::npos) << line24(bench);
    TestBench written;
    runWaiter(written, r.program, keys({k, {enter(), kEnd}}));
    EXPECT_TRUE(std::filesystem::exists(written.data(std::string(r.proposed) + ".CSV")));
  }
}

TEST(WaiterReports, PrintoutsOfAWaiterAndOfAGroup) {
  {
    // Amount form: separators up to 9,999,999, none above; "GPO: 02".
    TestBench bench;
    runWaiter(bench, "VM1KLV", keys({{kF1}, typed("2"), {enter(), enter(), kF1, kEnd}}), "    ", true);
    const std::vector<std::string> lines = printedLines(bench.printer().bytes());
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(trimRight(lines[4]), placed({{6, "SISTEMA KALVO"}, {37, "GPO: 02"}, {53, "VENTAS BRUTAS POR IMPORTE"}}));
    EXPECT_EQ(trimRight(lines[8]), placed({{9, " 1"}, {23, "9,999,999"}}));
    EXPECT_EQ(trimRight(lines[9]), placed({{9, " 2"}, {23, " 10000000"}}));
    EXPECT_EQ(trimRight(lines[39]), placed({{24, " 19999999"}}));
    EXPECT_EQ(lines[46], "VENTA BRUTA       19,999,999.00");
    EXPECT_EQ(lines[47], "DIAS/VENTA                    2");
    EXPECT_EQ(lines[48], "PROMED/DIA         9,999,999.50");
  }
  {
    // Count form: no separators; the waiter at column 35.
    TestBench bench;
    runWaiter(bench, "VM3KLV", keys({typed("12"), {enter(), enter(), kF1, kEnd}}));
    const std::vector<std::string> lines = printedLines(bench.printer().bytes());
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(trimRight(lines[4]),
              placed({{6, "SISTEMA KALVO"}, {35, "0012 ANA     "}, {53, "        CUENTAS ATENDIDAS"}}));
    EXPECT_EQ(trimRight(lines[8]), placed({{9, " 1"}, {13, "        2"}}));
    EXPECT_EQ(lines[46], "CUENTAS" + std::string(23, ' ') + "2");
  }
  // CM1KLV's annual line is the cancellations' in gross and net mode.
  for (bool gross : {false, true}) {
    TestBench bench;
    runWaiter(bench, "CM1KLV", keys({typed("12"), {enter(), enter(), kF1, kEnd}}), "    ", gross);
    const std::vector<std::string> lines = printedLines(bench.printer().bytes());
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[46], "CANCELACIONES" + std::string(14, ' ') + "7.50");
    EXPECT_EQ(trimRight(lines[4]), placed({{6, "SISTEMA KALVO"}, {35, "0012 ANA     "},
                                           {53, gross ? "CANCEL BRUTAS POR IMPORTE" : "CANCEL NETAS POR IMPORTE"}}));
  }
}

// CM1KLV's F10 window rounds every value to hundredths first: a month whose
// cancellations cancel out shows no total and no average, as the printout.
TEST(WaiterReports, CancellationWindowOfAMonthThatCancelsOut) {
  std::vector<CardBuilder> cards;
  cards.emplace_back("0012", "ANA     ", 1);
  cards.back()
      .single(W::cancelledAmount, 2, 1, 0.10f)
      .single(W::cancelledAmount, 2, 2, 0.20f)
      .single(W::cancelledAmount, 2, 3, -0.30f)
      .single(W::cancelledAmount, 3, 1, 2.004f);
  TestBench bench;
  writeCards(bench, cards);
  runFlowWithKeys(bench, "CM1KLV", keys({typed("12"), {enter(), enter(), ext(key::F10)}}));
  EXPECT_EQ(bench.at(7, 25, 31), "Mes Cancelac Dia   Promed  Vmes");
  // February: 3 days, no total, no average; March's variation from an
  // average of almost 0 overflows.
  EXPECT_EQ(bench.at(10, 29, 27), "           3               ") << bench.screenText();
  EXPECT_EQ(bench.at(11, 29, 27), "       2   1        2 *****");
  EXPECT_EQ(bench.at(22, 29, 21), "       2   4        1");
}

}  // namespace
}  // namespace klv::test
