// StartReportProgram over a data directory as the start program leaves it:
// the workday record, the option passwords and the parameters record.
#include <gtest/gtest.h>

#include "engine/report_fixture.h"
#include <cmath>
#include <fstream>
#include <sstream>

#include "daydata/posbuilder.h"
#include "reports/engine/flows/statistics.h"
#include "shared/records.h"
#include "testkit/probekeys.h"

namespace klv::test {
namespace {

// Runs whole report programs through StartReportProgram() and checks what they leave behind: exit
// status, export file, error line and the files in the data directory. The helpers first lay down
// what start-up reads, namely the workday, a password record for the program's option, the
// parameters and, where needed, day totals. Scripted keys then answer the prompts, leave the
// browse or dismiss an error line. An export replaces the file of the same name only when it is
// complete, so several tests put an old one there first.
void writeWorkday(ProgramContext& ctx, const std::string& year) {
  Record r = fixture::workdayRecord("LA FONDA", "05", "Ene", year, year + "0105");
  auto f = ctx.files.openRecords(WorkdayRecord::kFile, WorkdayRecord::kLength);
  f->write(1, r);
  f->close();
}

void writePassword(ProgramContext& ctx, int option, const std::string& password) {
  Record r(AccessPasswordRecord::kLength, ' ');
  r.set(AccessPasswordRecord::password, password);
  auto f = ctx.files.openRecords(AccessPasswordRecord::kFile, AccessPasswordRecord::kLength);
  // The record number is the option number, so each program needs the password record of its own
  // option before it starts.
  f->write(option, r);
  f->close();
}

TEST(StartReportProgram, WidensTheYearAndRunsTheFlow) {
  struct Case {
    const char* year;
    const char* dateLine;
  } cases[] = {{"94", "\"FECHA: 05-Ene-1994\"\r\n"}, {"05", "\"FECHA: 05-Ene-2005\"\r\n"}};
  for (const auto& c : cases) {
    TestBench bench;
    writeWorkday(bench.ctx(), c.year);
    writePassword(bench.ctx(), 1, "     ");  // option 1 asks no password
    writeParameters(bench.ctx(), false, 16.0f);
    exampleYear().write(bench.ctx());
    // Enter answers the prompt before the report and End leaves the browse.
    bench.keys().pushAll({Key::chr(key::Enter), Key::ext(key::End)});
    EXPECT_EQ(bench.run([](ProgramContext& ctx) { return StartReportProgram(ctx, "VT1KLV"); }), 0);
    const std::string csv = bench.readFile("VT0001.CSV");
    // The cut is made just after the first line feed, so the carriage return is compared as well.
    EXPECT_EQ(csv.substr(0, csv.find('\n') + 1), c.dateLine);
    EXPECT_NE(csv.find("\"LA FONDA\"\r\n"), std::string::npos);
    // Start-up sets the line width, but that alone must send nothing to the printer.
    EXPECT_EQ(bench.printer().bytes(), "");
    EXPECT_EQ(bench.ctx().printer.width(), 150);
    EXPECT_EQ(bench.keys().remaining(), 0u);
  }
}

TEST(StartReportProgram, RefusedPasswordEndsBeforeAnyFile) {
  TestBench bench;
  writeWorkday(bench.ctx(), "26");
  writePassword(bench.ctx(), 8, "CLAVE");  // VL1KLV is option 8
  // Esc at the password prompt is an ordinary way out, hence status 0. Neither the statistics file
  // nor the export may exist afterwards, which shows that the password comes before both.
  bench.keys().push(Key::chr(key::Esc));
  EXPECT_EQ(bench.run([](ProgramContext& ctx) { return StartReportProgram(ctx, "VL1KLV"); }), 0);
  EXPECT_FALSE(std::filesystem::exists(bench.data("VTATOT.KLV")));
  EXPECT_FALSE(std::filesystem::exists(bench.data("VL0001.CSV")));
}

TEST(StartReportProgram, RightPasswordOpensTheReport) {
  TestBench bench;
  writeWorkday(bench.ctx(), "26");
  writePassword(bench.ctx(), 8, "CLAVE");
  writeParameters(bench.ctx(), true, 16.0f);
  bench.keys().type("CLAVE");
  // The '4' answers the location prompt and returns in the export's name, VL4001.CSV, and in its
  // LOC line.
  bench.keys().pushAll({Key::chr('4'), Key::chr(key::Enter), Key::ext(key::End)});
  EXPECT_EQ(bench.run([](ProgramContext& ctx) { return StartReportProgram(ctx, "VL1KLV"); }), 0);
  // An empty statistics file: every value 0, still 56 lines.
  const std::string csv = bench.readFile("VL4001.CSV");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 56);
  EXPECT_NE(csv.find("\"VENTAS BRUTAS POR IMPORTE\"\r\n\"LOC\",\"4\"\r\n"), std::string::npos);
  EXPECT_NE(csv.find("\"PROMED/DIA\",\"\",0,"), std::string::npos);
  EXPECT_EQ(bench.at(3, 3, 19), "Vtas brutas importe");
}

// A report only reads the data directory: missing statistics and parameters
// files read as empty, and a missing password file ends the program on error
// 53, whichever form of the handler the program carries; nothing is created.
TEST(StartReportProgram, AReportCreatesNoFileItOnlyReads) {
  for (const char* program : {"VT1KLV", "VS1KLV"}) {
    TestBench bench;
    writeWorkday(bench.ctx(), "26");
    // Comparing through std::string compares the letters; two char pointers would only be compared
    // as addresses.
    writePassword(bench.ctx(), program == std::string("VT1KLV") ? 1 : 15, "     ");
    bench.keys().pushAll({Key::chr(key::Esc)});
    EXPECT_EQ(bench.run([&](ProgramContext& ctx) { return StartReportProgram(ctx, program); }), 0) << program;
    for (auto name : {"VTATOT.KLV", "TEMPLU.KLV", "ASC-B"})
      EXPECT_FALSE(std::filesystem::exists(bench.data(name))) << program << " " << name;

    // This second bench has no password file. The blank key dismisses the error line, and the
    // failed opening must not leave an empty file behind.
    TestBench none;
    writeWorkday(none.ctx(), "26");
    none.keys().push(Key::chr(' '));
    EXPECT_EQ(none.run([&](ProgramContext& ctx) { return StartReportProgram(ctx, program); }), 1) << program;
    // rfind() with position 0 matches only at the start of the row, so text further along the line
    // cannot satisfy it.
    EXPECT_EQ(none.row(24).rfind("Error en los datos  53 ", 0), 0u) << program << ": " << none.row(24);
    for (auto name : {"PSWACC.KLV", "VTATOT.KLV", "TEMPLU.KLV"})
      EXPECT_FALSE(std::filesystem::exists(none.data(name))) << program << " " << name;
  }
}

TEST(StartReportProgram, WorkIndexOnADriveThatFailsEndsWithTheErrorLine) {
  TestBench bench;
  writeWorkday(bench.ctx(), "26");
  writePassword(bench.ctx(), 1, "     ");
  writeParameters(bench.ctx(), false, 16.0f);
  bench.writeFile("VT0001.CSV", "previous\r\n");
  // Drive C: is a file: the work index cannot be created.
  std::filesystem::remove_all(bench.paths().driveC);
  { std::ofstream(bench.paths().driveC) << "x"; }
  bench.keys().pushAll({Key::chr(key::Enter), Key::chr(' ')});
  EXPECT_NE(bench.run([](ProgramContext& ctx) { return StartReportProgram(ctx, "VT1KLV"); }), 0);
  EXPECT_NE(bench.row(24).find("Error en los datos"), std::string::npos);
  EXPECT_EQ(bench.readFile("VT0001.CSV"), "previous\r\n");
}

}  // namespace
}  // namespace klv::test

namespace klv::test {
namespace {

int runReport(ProgramContext& ctx, const std::string& program) {
  return StartReportProgram(ctx, program);
}

bool temporaryFileLeft(const std::filesystem::path& dir) {
  // Only the directory itself is searched, not its subdirectories, and ".tmp" counts anywhere in a
  // name, so one with more characters after it is found too.
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".tmp") != std::string::npos) return true;
  return false;
}

// While the grid is shown the export file is already the new one, complete:
// a program ended in the browse (by a signal) leaves it and no temporary file.
TEST(StartReportProgram, TheExportIsInPlaceBeforeTheBrowse) {
  for (const char* program : {"VT1KLV", "E01KLV"}) {
    SCOPED_TRACE(program);
    TestBench tb;
    ProbeKeys keys;
    std::ostringstream log;
    // The context is put together by hand from the bench's parts so that ProbeKeys can take the
    // place of the bench's own keys; it is therefore run with runInContext().
    ProgramContext ctx{tb.paths(), tb.video(), keys, tb.printer(), tb.clock(), tb.processes(), log};
    writeWorkday(ctx, "26");
    writePassword(ctx, 1, "     ");
    writeParameters(ctx, false, 16.0f);
    exampleYear().write(ctx);
    const std::string csv = std::string(program) == "VT1KLV" ? "VT0001.CSV" : "VTI001.CSV";
    tb.writeFile(csv, "OLD");
    keys.script.pushAll({Key::chr(key::Enter), Key::ext(key::End)});
    std::string atBrowse;
    // Starting from true makes the test fail if the probe never sees the browse.
    bool tmpAtBrowse = true;
    keys.probe = [&] {
      // One key left means that Enter has been taken and only End remains, so the program is now
      // waiting in the browse.
      if (keys.script.remaining() == 1) {  // the browse's first key wait
        atBrowse = tb.readFile(csv);
        tmpAtBrowse = temporaryFileLeft(tb.paths().data);
      }
    };
    EXPECT_EQ(runInContext(ctx, [&](ProgramContext& c) { return runReport(c, program); }), 0);
    EXPECT_FALSE(tmpAtBrowse);
    EXPECT_NE(atBrowse, "OLD");
    EXPECT_EQ(atBrowse, tb.readFile(csv));  // nothing written to it after the browse began
    EXPECT_NE(atBrowse.find("\"PROMED/"), std::string::npos);
  }
}

// A cell that is not a number is a damaged file: the data-error line, status 1,
// and the previous export file whole.
TEST(StartReportProgram, ACellThatIsNotANumberEndsWithTheDataErrorLine) {
  struct Case {
    const char* program;
    const char* csv;
    Field field;
    double value;
  } cases[] = {
      {"VT1KLV", "VT0001.CSV", DayTotalsRecord::salesAmount, std::nan("")},
      {"VT1KLV", "VT0001.CSV", DayTotalsRecord::taxAmount, -INFINITY},
      {"VT2KLV", "VT0002.CSV", DayTotalsRecord::salesUnits, INFINITY},
      {"E01KLV", "VTI001.CSV", DayTotalsRecord::salesAmount, INFINITY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    TestBench bench;
    writeWorkday(bench.ctx(), "26");
    // The cases run programs of options 1 and 2, so both get a blank password.
    writePassword(bench.ctx(), 1, "     ");
    writePassword(bench.ctx(), 2, "     ");
    writeParameters(bench.ctx(), false, 16.0f);
    Record day(DayTotalsRecord::kLength);
    // Element 3 exists in the nine-cell tax field as well as in the grids. The setter has to match
    // the field's type, and infinity stays infinity when narrowed to a single.
    if (c.field.type == FieldType::Double) day.setDouble(c.field, 3, c.value);
    else day.setSingle(c.field, 3, static_cast<float>(c.value));
    auto f = bench.ctx().files.openRecords(DayTotalsRecord::kFile, DayTotalsRecord::kLength);
    f->write(40, day);
    f->close();
    bench.writeFile(c.csv, "OLD");
    // Enter starts the report, which meets the damaged cell while reading; the blank answers the
    // error line. No key is left over, so the program did wait there.
    bench.keys().pushAll({Key::chr(key::Enter), Key::chr(' ')});
    EXPECT_EQ(bench.run([&](ProgramContext& ctx) { return runReport(ctx, c.program); }), 1);
    EXPECT_EQ(bench.at(24, 1, 19), "Error en los datos ") << bench.screenDump();
    EXPECT_EQ(bench.readFile(c.csv), "OLD");
    // Besides keeping the old export, a failed run has to clear away its own unfinished one.
    EXPECT_FALSE(temporaryFileLeft(bench.paths().data));
    EXPECT_EQ(bench.keys().remaining(), 0u);
  }
}

}  // namespace
}  // namespace klv::test
