// VT1KLVX as the day close runs it: no terminal, the export file and the
// printout at once; a printer that fails ends the run instead of waiting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "daydata/posbuilder.h"
#include "reports/engine/flows/start.h"
#include "reports/engine/flows/unattended.h"
#include "shared/records.h"
#include "statsdb/intklv.h"
#include "views/views_fixture.h"

namespace klv::test {
namespace {

int unattendedMain(ProgramContext& ctx) { return StartReportProgram(ctx, "VT1KLVX"); }

void writeWorkday(ProgramContext& ctx) {
  Record r = fixture::workdayRecord("REST TEST", "15", "Mar", "26", "260315");
  auto f = ctx.files.openRecords(WorkdayRecord::kFile, WorkdayRecord::kLength);
  f->write(1, r);
  f->close();
}

std::vector<std::string> csvLines(const std::string& csv) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(csv.substr(at, end - at));
  return lines;
}

// A data directory with the example year and no one at the terminal.
struct UnattendedRun {
  UnattendedRun() : machine(bench.paths(), keys, printer) {
    writeWorkday(bench.ctx());
    writeParameters(bench.ctx(), false, 16.0f);
    exampleYear().write(bench.ctx());
    bench.writeFile("VT0001.CSV", "written by VT1KLV\r\n");
  }
  int run() { return runInContext(machine.ctx, unattendedMain); }
  TestBench bench;
  NoKeys keys;
  CapturePrinter printer;
  Machine machine;
};

TEST(UnattendedTotals, ExportAndPrintoutAtOnceFromUnroundedDays) {
  UnattendedRun u;
  EXPECT_EQ(u.run(), 0);
  const std::vector<std::string> csv = csvLines(u.bench.readFile("VT0001.CSV"));
  ASSERT_EQ(csv.size(), 55u);
  EXPECT_EQ(csv[0], "\"FECHA: 15-Mar-2026\"");  // the working date
  EXPECT_EQ(csv[3], "\"VENTAS NETAS POR IMPORTE \"");
  // Row r is line 5 + r. 2 and 3 January hold only cells below half a cent: they count as days with a sale.
  EXPECT_EQ(csv[4 + 2].substr(0, 14), "\"  2\",0.004,0,");
  EXPECT_EQ(csv[4 + 38].substr(0, 17), "\"DIAS/VENTA\",3,0,");
  const DecodedPrint d = decodePrint(u.printer.bytes());
  ASSERT_EQ(d.lines.size(), 66u);
  EXPECT_EQ(d.formFeeds, 0);
  EXPECT_EQ(d.lines[4], placed({{6, "SISTEMA KALVO"}, {53, "VENTAS NETAS POR IMPORTE "}}) + "{!4} ");
  // Values as stored: 0.004 prints as 0 where VT1KLV leaves the cell blank.
  EXPECT_EQ(d.lines[9], placed({{9, " 2"}, {13, "        0"}, {43, "       10"}}));
  EXPECT_EQ(d.lines[47], placed({{1, "DIAS/VENTA"}, {13, "        3"}, {33, "        2"}, {43, "        3"},
                                 {123, "        1"}}));
  EXPECT_EQ(d.lines[58], "DIAS/VENTA                    9");
  // Nothing is drawn and no key is asked.
  EXPECT_EQ(u.machine.ctx.screen.rowText(24), std::string(80, ' '));
  EXPECT_EQ(u.machine.log.str(), "");
}

TEST(UnattendedTotals, GrossTitle) {
  UnattendedRun u;
  writeParameters(u.bench.ctx(), true, 16.0f);
  EXPECT_EQ(u.run(), 0);
  EXPECT_EQ(csvLines(u.bench.readFile("VT0001.CSV"))[3], "\"VENTAS BRUTAS POR IMPORTE\"");
}

TEST(UnattendedTotals, FailingPrinterEndsTheRunWithTheExportWritten) {
  UnattendedRun u;
  u.printer.failNext(1000000);
  EXPECT_NE(u.run(), 0);
  EXPECT_NE(u.machine.log.str().find("Verifique el impresor..."), std::string::npos) << u.machine.log.str();
  EXPECT_EQ(csvLines(u.bench.readFile("VT0001.CSV")).size(), 55u);
  EXPECT_EQ(u.printer.bytes(), "");
}

// The real program as the day close starts it: no terminal, a printer that
// takes nothing (a full device).
TEST(UnattendedTotals, RealExecutableWithAFailingPrinter) {
  const std::filesystem::path bin = std::filesystem::path(KLV_BIN_DIR) / "VT1KLVX";
  if (!std::filesystem::exists(bin)) GTEST_SKIP() << "VT1KLVX not built";
  UnattendedRun u;
  const auto dir = u.bench.paths().data;
  const std::string cmd = "cd '" + dir.string() + "' && KLV_DRIVE_C='" + u.bench.paths().driveC.string() +
                          "' KLV_PRINTER=/dev/full timeout 30 '" + bin.string() + "' </dev/null >/dev/null 2>'" +
                          (dir / "err.txt").string() + "'";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(WEXITSTATUS(status), 124) << "waited for a key";
  EXPECT_NE(readHostFile(dir / "err.txt").find("Verifique el impresor..."), std::string::npos);
  EXPECT_EQ(csvLines(u.bench.readFile("VT0001.CSV")).size(), 55u);
}

// INTKLV with the first batch flag set runs VT1KLVX after the day's accumulation.
TEST(UnattendedTotals, StartedByTheDayClose) {
  TestBench bench;
  writeWorkday(bench.ctx());
  Record params = fixture::parametersRecord("CASA", "12345", 10, 10);
  params.set(ParametersRecord::batchReportFlags, "1000");
  fixture::writeRecord(bench.data(ParametersRecord::kFile), 1, params);
  fixture::DayFileBuilder day("030526", "030526");
  day.item({.hour = "13", .waiter = "0001", .plu = "11001", .quantity = "2", .amount = "50", .location = "2"});
  day.write(bench.data("ORDER1.QUE"));
  NoKeys childKeys;
  Machine child(bench.paths(), childKeys, bench.printer());
  int childStatus = -1;
  bench.processes().addProgram("VT1KLVX", [&] { return childStatus = runInContext(child.ctx, unattendedMain); });
  EXPECT_EQ(bench.run(IntklvMain), 0);
  EXPECT_EQ(bench.processes().calls(), std::vector<std::string>{"VT1KLVX"});
  EXPECT_EQ(childStatus, 0);
  const std::vector<std::string> csv = csvLines(bench.readFile("VT0001.CSV"));
  ASSERT_EQ(csv.size(), 55u);
  EXPECT_EQ(csv[4 + 5].substr(0, 13), "\"  5\",0,0,50,");  // 5 March, just accumulated
  EXPECT_EQ(decodePrint(bench.printer().bytes()).lines.size(), 66u);
}

}  // namespace
}  // namespace klv::test
