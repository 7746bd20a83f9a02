// The printed annual analysis: the page as laid out, its forms, the 66-line
// page on continuous paper, and a printer that fails and recovers.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text.h"
#include "reports/engine/views/printout.h"
#include "reports/engine/views/views.h"
#include "shared/errorhandler.h"
#include "views/views_fixture.h"

namespace klv::test {
namespace {

using Rows = std::vector<std::array<double, 12>>;

std::string rule() {
  std::string r(10, ' ');
  for (int i = 0; i < 122; ++i) r += "─";
  return r;
}

TEST(Printout, AmountReportPageAsLaidOut) {
  TestBench bench;
  EXPECT_EQ(runReport(bench, "VT1KLV", false, {enter(), ext(key::F1), ext(key::End)}), 0);
  const DecodedPrint d = decodePrint(bench.printer().bytes());
  EXPECT_EQ(d.text(), viewsGolden("VT1KLV_net.txt"));
  EXPECT_EQ(d.lines.size(), 66u);
  EXPECT_EQ(d.tail, "");
  EXPECT_EQ(d.formFeeds, 0);
  EXPECT_EQ(d.modes.back(), 4);  // condensed is left set
}

TEST(Printout, EachF1PrintsTheSamePageNumberedOne) {
  TestBench once, twice;
  runReport(once, "VT1KLV", false, {enter(), ext(key::F1), ext(key::End)});
  runReport(twice, "VT1KLV", false, {enter(), ext(key::F1), ext(key::Down), ext(key::F1), ext(key::End)});
  EXPECT_EQ(twice.printer().bytes(), once.printer().bytes() + once.printer().bytes());
}

// Fails sends number `from` to `to` (from 1), taking the first half of the
// first failing send's bytes, as a printer that runs out of paper mid-line.
class FlakyPrinter : public PrinterDevice {
 public:
  FlakyPrinter(int from, int to) : from_(from), to_(to) {}
  void send(std::string_view b) override {
    ++sends_;
    if (sends_ >= from_ && sends_ <= to_) {
      const std::size_t taken = sends_ == from_ ? b.size() / 2 : 0;
      bytes_.append(b.substr(0, taken));
      throw PrinterFault(dos::OutOfPaper, "out of paper", taken);
    }
    bytes_.append(b);
  }
  std::string bytes_;

 private:
  int from_, to_, sends_ = 0;
};

// VT1KLV's main flow on a machine of its own (its keys and printer), with
// its handler installed as the start-up does.
int runVT1KLVOn(Machine& m) {
  m.ctx.printer.setWidth(kPrinterLineWidth);
  const int rc = runInContext(m.ctx, [&](ProgramContext& ctx) {
    ReportProgram p(ctx, reportSpec("VT1KLV"));
    setTestWorkday(p);
    InstallRunTimeErrorHandler(ctx, HandlerForm::Plain, {&p.common.messages, &p.common.fileMissing});
    ClearReportArrays(p);
    OpenReportFiles(p);
    p.views = MakeBrowseViews(p);
    RunMainFlow(p);
    return 0;
  });
  m.ctx.errors.uninstall();
  return rc;
}

TEST(Printout, PrinterFailsAndRecoversWithoutLosingAByte) {
  TestBench reference;
  runReport(reference, "VT1KLV", false, {enter(), ext(key::F1), ext(key::End)});
  struct Case {
    int from, to;
  } cases[] = {{1, 1}, {1, 2}, {1, 3}};  // the page goes in one send; each retry is one more
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    TestBench bench;  // data directory
    writeParameters(bench.ctx(), false, 16.0f);
    exampleYear().write(bench.ctx());
    ScriptedKeys keys;
    FlakyPrinter printer(c.from, c.to);
    Machine m(bench.paths(), keys, printer);
    keys.push(enter());
    keys.push(ext(key::F1));
    for (int i = c.from; i <= c.to; ++i) keys.push(Key::chr(' '));  // the user readies the printer
    keys.push(ext(key::End));
    const int rc = runVT1KLVOn(m);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(keys.remaining(), 0u);
    EXPECT_EQ(m.video->state().beeps, static_cast<std::uint32_t>(c.to - c.from + 1));
    EXPECT_EQ(printer.bytes_, reference.printer().bytes());
  }
}

// VT1KLV over the example year on a machine whose printer fails sends
// `from` to `to`.
struct FlakyRun {
  FlakyRun(int from, int to) : printer(from, to), m(bench.paths(), keys, printer) {
    writeParameters(bench.ctx(), false, 16.0f);
    exampleYear().write(bench.ctx());
  }
  int run(const std::vector<Key>& script) {
    keys.pushAll(script);
    return runVT1KLVOn(m);
  }
  TestBench bench;
  ScriptedKeys keys;
  FlakyPrinter printer;
  Machine m;
};

// A printer that is off until the user gives the printout up: Esc at the
// message goes back to the browse where F1 was pressed, and the report goes
// on (here, a second F1 once the printer is on prints the whole page).
TEST(Printout, EscAtThePrinterMessageGoesBackToTheBrowse) {
  TestBench reference;
  runReport(reference, "VT1KLV", false, {enter(), ext(key::F1), ext(key::End)});
  FlakyRun run(1, 2);
  const int rc = run.run({enter(), ext(key::F1), Key::chr(' '), Key::chr(key::Esc), ext(key::F1), ext(key::End)});
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(run.keys.remaining(), 0u);
  const FlakyPrinter& printer = run.printer;
  // What the printer took of the given-up printout, then the whole page.
  const std::string& whole = reference.printer().bytes();
  ASSERT_GE(printer.bytes_.size(), whole.size());
  EXPECT_EQ(printer.bytes_.substr(printer.bytes_.size() - whole.size()), whole);
  EXPECT_LT(printer.bytes_.size(), 2 * whole.size());
}

// Given up at the printer message, the browse has its key line back.
TEST(Printout, AfterAPrintoutGivenUpTheBrowseKeyLineIsBack) {
  FlakyRun run(1, 1000);
  EXPECT_EQ(run.run({enter(), ext(key::F1), Key::chr(key::Esc), ext(key::End)}), 0);
  std::string row;
  for (int c = 1; c <= kCols; ++c) row += static_cast<char>(run.m.video->charAt(24, c));
  EXPECT_EQ(row.substr(5, 50), " PgDn PgUp=desplazarse  F1=imprimir  F9=anual  F10");
}

// The report of `program` with another printout view over a work index of
// the given rows.
DecodedPrint printWith(const char* program, const PrintoutView& view, const Rows& rows, bool gross = false,
                       const std::function<void(ReportProgram&)>& before = nullptr) {
  ReportSpec spec = reportSpec(program);
  spec.printout = view;
  TestBench bench;
  writeParameters(bench.ctx(), gross, 16.0f);
  withWorkIndex(bench, spec, program, rows, [&](ReportProgram& p) {
    p.parameters.grossNetFlag = gross ? "1" : "0";
    if (before) before(p);
    PrintAnnualAnalysis(p);
  });
  return decodePrint(bench.printer().bytes());
}

Rows zeros(int n) { return Rows(static_cast<std::size_t>(n), std::array<double, 12>{}); }

TEST(Printout, EmptyYearStillFillsTheWholePage) {
  const DecodedPrint d = printWith("VT1KLV", reportSpec("VT1KLV").printout, zeros(41));
  ASSERT_EQ(d.lines.size(), 66u);
  for (int day = 1; day <= 31; ++day) EXPECT_EQ(d.lines[7 + day], (day < 10 ? "         " : "        ") + std::to_string(day));
  EXPECT_EQ(d.lines[39], "{!20}");  // no TOT value: the line still ends here
  EXPECT_EQ(d.lines[40], rule());
  EXPECT_EQ(d.lines[41], "VENTA NETA");
  EXPECT_EQ(d.lines[52], "ANUAL{!4}");
  EXPECT_EQ(d.lines[58], "DIAS/VENTA                    0");
  EXPECT_EQ(d.lines[59], "PROMED/DIA                 0.00");
  EXPECT_EQ(d.lines[60], "%CORTESIAS                0.00%");
  for (int l = 61; l < 66; ++l) EXPECT_EQ(d.lines[l], "");
}

TEST(Printout, FormsOfTheOtherReports) {
  // Day 1: 9,999,999 (narrow picture), day 2: 9,999,999.01 (wide), day 3:
  // below half a cent; TOT 1234.5 in January, DIA 2, PRM 617.25, %VM -5.
  Rows rows = zeros(35);
  rows[0][0] = 9999999;
  rows[1][0] = 9999999.01;
  rows[2][0] = 0.004;
  rows[31][0] = 1234.5;
  rows[32][0] = 2;
  rows[33][0] = 617.25;
  rows[34][1] = -5;
  const char* grossLine = "VENTA BRUTA       ##,###,###.##";
  const char* netLine = "VENTA NETA        ##,###,###.##";
  struct Case {
    const char* name;
    PrintoutView view;
    bool gross;
    std::vector<std::pair<int, std::string>> lines;  // line number from 1, text
  } cases[] = {
      {"amount, net", {PrintoutForm::Amount35, PrintHeading::Totals, 53, grossLine, netLine},
       false,
       {{9, placed({{9, " 1"}, {13, "9,999,999"}})},
        {10, placed({{9, " 2"}, {13, "  9999999"}})},
        {11, placed({{9, " 3"}})},
        {40, placed({{14, "    1,235"}}, "{!20}")},
        {41, rule() + "{!4}"},
        {42, placed({{1, "DIAS/VENTA"}, {13, "        2"}})},
        {43, placed({{1, "PROMED/DIA"}, {13, "      617"}})},
        {44, placed({{1, "%VAR/MES  "}, {23, "   -5.00%"}})},
        {45, rule() + "{!8}"},
        {46, "ANUAL{!4}"},
        {47, "VENTA NETA             1,234.50"},
        {48, "DIAS/VENTA                    2"},
        {49, "PROMED/DIA               617.25"}}},
      {"amount, gross", {PrintoutForm::Amount35, PrintHeading::Totals, 53, grossLine, netLine},
       true,
       {{47, "VENTA BRUTA            1,234.50"}}},
      {"units, as stored",
       {PrintoutForm::UnitsCounts, PrintHeading::Totals, 57, "UNIDADES             ##,###,###",
        "UNIDADES             ##,###,###"},
       false,
       {{9, placed({{9, " 1"}, {13, "  9999999"}})},
        {10, placed({{9, " 2"}, {13, "  9999999"}})},
        {11, placed({{9, " 3"}, {13, "        0"}})},
        {40, placed({{14, "     1235"}}, "{!20}")},
        {43, placed({{1, "PROMED/DIA"}, {13, "      617"}})},
        {47, "UNIDADES                  1,235"},
        {48, "DIAS/VENTA                    2"},
        {49, "PROMED/DIA               617.25"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedPrint d = printWith("VT1KLV", c.view, rows, c.gross);
    ASSERT_EQ(d.lines.size(), 66u);
    EXPECT_EQ(d.formFeeds, 0);
    for (const auto& [n, text] : c.lines) EXPECT_EQ(d.lines[static_cast<std::size_t>(n - 1)], text) << n;
    for (int l = 50; l <= 66; ++l) EXPECT_EQ(d.lines[static_cast<std::size_t>(l - 1)], "");
  }
}

TEST(Printout, AveragesForm) {
  Rows rows = zeros(34);
  rows[0][0] = 99999.99;   // the narrow picture up to the single-precision limit
  rows[1][0] = 100000.5;   // wide
  rows[31][0] = 150.255;   // PRM
  rows[32][0] = 3;         // DIA
  rows[33][1] = 12.5;      // %VM
  const DecodedPrint d = printWith(
      "VT1KLV", {PrintoutForm::Averages, PrintHeading::Location, 57}, rows, false, [](ReportProgram& p) {
        p.report.selection.code = "4";
        p.report.reportTitle = "  CONSUMO POR CLIENTE";
        p.arrays.monthAmount[0] = 300;
        p.arrays.monthCount[0] = 7;
      });
  ASSERT_EQ(d.lines.size(), 66u);
  EXPECT_EQ(d.lines[4], placed({{6, "SISTEMA KALVO"}, {38, "LOC 4"}, {57, "  CONSUMO POR CLIENTE"}}) + "{!4} ");
  EXPECT_EQ(d.lines[8], placed({{9, " 1"}, {13, "99,999.99"}}));
  EXPECT_EQ(d.lines[9], placed({{9, " 2"}, {13, "100000.50"}}));
  EXPECT_EQ(d.lines[39], placed({{14, "   150.25"}}, "{!20}"));
  EXPECT_EQ(d.lines[41], placed({{1, "DIAS/VENTA"}, {13, "        3"}}));
  EXPECT_EQ(d.lines[42], placed({{1, "%VAR/MES  "}, {23, "   12.50%"}}));
  EXPECT_EQ(d.lines[43], rule() + "{!8}");
  EXPECT_EQ(d.lines[44], "ANUAL{!4}");
  EXPECT_EQ(d.lines[45], "DIAS/VENTA                    3");
  EXPECT_EQ(d.lines[46], "PROMED/DIA                42.86");
  EXPECT_EQ(d.lines[47], "");
}

TEST(Printout, CompanyNameCentredAndEntityHeading) {
  struct Case {
    std::string company;
    int column;
  } cases[] = {{std::string(40, 'N'), 21}, {std::string(20, 'N'), 31}, {"REST TEST", 37}};
  for (const Case& c : cases) {
    const DecodedPrint d = printWith("VT1KLV", {PrintoutForm::Amount41, PrintHeading::Entity, 53, "", "", 34},
                                     zeros(41), false, [&](ReportProgram& p) {
                                       p.workday.companyName = c.company;
                                       p.report.selection.code = "12";
                                       p.report.selection.name = "BEBIDAS";
                                       p.report.reportTitle = "VENTAS NETAS POR IMPORTE ";
                                     });
    EXPECT_EQ(d.lines[3], "{!0}" + std::string(static_cast<std::size_t>(c.column - 1), ' ') + c.company);
    EXPECT_EQ(d.lines[4],
              placed({{6, "SISTEMA KALVO"}, {34, "12 BEBIDAS"}, {53, "VENTAS NETAS POR IMPORTE "}}) + "{!4} ");
  }
}

TEST(Printout, ValuesWiderThanTheirPictureKeepTheLineAndThePage) {
  // Months 4 and 6 of the record hold 7 on both pages; month 5 holds the
  // value on one page and nothing on the other, so the two pages differ only
  // by the cell's text and the year lines.
  const PrintoutView units{PrintoutForm::UnitsCounts, PrintHeading::Totals, 57, "UNIDADES             ##,###,###",
                           "UNIDADES             ##,###,###"};
  const PrintoutView amount{PrintoutForm::Amount35, PrintHeading::Totals, 53, "VENTA BRUTA       ##,###,###.##",
                            "VENTA NETA        ##,###,###.##"};
  const PrintoutView amount41 = reportSpec("VT1KLV").printout;
  const PrintoutView averages{PrintoutForm::Averages, PrintHeading::Totals, 57};
  struct Case {
    const PrintoutView* view;
    int rows, record, line, column;  // line from 1; column of month 5
    double value;
    const char* text;
    std::vector<std::pair<int, const char*>> year = {};  // line from 1, text
  } cases[] = {
      {&units, 35, 1, 9, 53, 999999999, "999999999"},
      {&units, 35, 1, 9, 53, 1000000000, "*********"},
      {&units, 35, 1, 9, 53, 1e15, "*********"},
      {&units, 35, 1, 9, 53, -99999999, "-99999999"},
      {&units, 35, 1, 9, 53, -100000000, "*********"},
      // The year line has nothing after its figure: the "%" form stays.
      {&units, 35, 32, 40, 54, 1000000000, "*********", {{47, "UNIDADES             %1,000,000,014"}}},
      {&units, 35, 35, 44, 53, 99999.99, "99999.99%"},
      {&units, 35, 35, 44, 53, 100000, "*********"},
      {&units, 35, 35, 44, 53, -10000, "*********"},
      {&amount, 35, 2, 10, 53, 999999999, "999999999"},
      {&amount, 35, 2, 10, 53, 1000000000, "*********"},
      {&amount, 35, 2, 10, 53, -999999, " -999,999"},
      {&amount, 35, 2, 10, 53, -1000000, "*********"},
      {&amount41, 41, 40, 50, 53, -10000, "*********"},
      {&amount41, 41, 33, 42, 53, 1e12, "*********"},
      {&averages, 34, 3, 11, 53, 999999.99, "999999.99"},
      {&averages, 34, 3, 11, 53, 1000000, "*********"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.record) + " " + std::to_string(c.value));
    auto page = [&](double value) {
      Rows rows = zeros(c.rows);
      auto& record = rows[static_cast<std::size_t>(c.record - 1)];
      record[3] = record[5] = 7;
      record[4] = value;
      return printWith("VT1KLV", *c.view, rows);
    };
    const DecodedPrint wide = page(c.value), blank = page(0);
    ASSERT_EQ(wide.lines.size(), 66u);
    ASSERT_EQ(blank.lines.size(), 66u);
    EXPECT_EQ(wide.tail, "");
    // The cell's line: the other page's line with the text in the blank place.
    std::string line = blank.lines[static_cast<std::size_t>(c.line - 1)];
    const std::size_t at = (line.rfind("{!20}", 0) == 0 ? 5 : 0) + static_cast<std::size_t>(c.column - 1);
    ASSERT_EQ(line.substr(at, 9), std::string(9, ' '));
    line.replace(at, std::string(c.text).size(), c.text);
    EXPECT_EQ(wide.lines[static_cast<std::size_t>(c.line - 1)], line);
    for (const auto& [n, text] : c.year) EXPECT_EQ(wide.lines[static_cast<std::size_t>(n - 1)], text);
    // Every line before the year block is as on the other page.
    const auto annual = std::find(blank.lines.begin(), blank.lines.end(), "ANUAL{!4}") - blank.lines.begin();
    ASSERT_LT(annual, 66);
    for (int n = 1; n <= annual + 1; ++n) {
      const auto i = static_cast<std::size_t>(n - 1);
      if (n != c.line) {
        EXPECT_EQ(wide.lines[i], blank.lines[i]) << n;
      }
    }
  }
}

}  // namespace
}  // namespace klv::test
