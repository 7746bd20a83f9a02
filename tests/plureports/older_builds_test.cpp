// The older builds of VS1KLV (one super-category from the PLU statistics) and
// VC1KLV (one category 1 to 8 from the day totals): no option password, the
// values as stored, their prompts, names panel, F8, views and missing ASC-B.
#include <gtest/gtest.h>

#include "plureports/plu_fixture.h"

namespace klv::test {
namespace {

namespace P = PluStatsRecord;

const ReportSpec& older(const char* program) { return reportSpec(program, ProgramBuild::Older); }

const Names kSupers = {{"2", "PLATOS"}, {"3", "POSTRES"}};

// Super-category 2 is the PLUs 21001 and 20500; 31000 is read and skipped.
const std::vector<PluDays> kSuperPlus = {
    {.code = "21001", .values = {{P::salesAmount, 1, 1, 10.25f}, {P::salesAmount, 2, 2, 0.25f}}},
    {.code = "20500", .values = {{P::salesAmount, 1, 1, 2.5f}, {P::salesAmount, 2, 3, 5}, {P::salesUnits, 1, 1, 7}}},
    {.code = "31000", .values = {{P::salesAmount, 1, 1, 100}}},
};

// A password on the current builds' options: the older builds do not ask it.
void lockCurrentOptions(TestBench& bench) {
  for (const char* program : {"VS1KLV", "VC1KLV"}) {
    Record r(AccessPasswordRecord::kLength, ' ');
    r.set(AccessPasswordRecord::password, "ABCDE");
    fixture::writeRecord(bench.data(AccessPasswordRecord::kFile), optionNumberOf(program), r);
  }
}

TEST(OlderBuilds, SuperCategoryFromThePluRecordsAsStored) {
  TestBench bench;
  writeStartFiles(bench, "VS1KLV");
  lockCurrentOptions(bench);
  writePlus(bench, kSuperPlus);
  writeNames(bench, kSupers);
  bench.keys().pushAll({Key::chr('9'), enter(), Key::chr('2'), enter(), ext(key::F1), ext(key::F10), ext(key::End)});
  bench.ctx().printer.setWidth(kPrinterLineWidth);
  EXPECT_EQ(bench.run([](ProgramContext& ctx) { return StartReportProgram(ctx, older("VS1KLV")); }), 0);

  const std::string file = bench.readFile("VSUP21.CSV");
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(exportItem(file, 5, 0) + exportItem(file, 5, 1), "\"2\"\"PLATOS  \"");
  EXPECT_EQ(exportItem(file, 7, 1), "12.75");  // 10.25 + 2.5, and not 31000's 100
  EXPECT_EQ(exportItem(file, 8, 2), "0.25");
  EXPECT_EQ(exportItem(file, 39, 2), "2");
  EXPECT_EQ(exportItem(file, 40, 2), "2.625");  // PRM = TOT / DIA
  EXPECT_EQ(exportItem(file, 43, 0), "\"IMPORTE\"");
  EXPECT_EQ(bench.at(2, 18, 4), "    ");

  // F10: the older heading, values as stored, a fall not in red.
  EXPECT_EQ(bench.at(7, 25, 31), "Mes  VtaNeta Dia  VtaProm  Vmes");
  EXPECT_EQ(bench.at(10, 51, 5), "-79.4");
  EXPECT_EQ(bench.attrAt(10, 51), makeAttr(15, 7));

  // F1: the code and name at column 34, the values as stored.
  const std::vector<std::string> lines = printedLines(bench.printer().bytes());
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(trimRight(lines[4]),
            trimRight(placed({{6, "SISTEMA KALVO"}, {34, "2 PLATOS  "}, {53, "VENTAS NETAS POR IMPORTE "}})));
  EXPECT_EQ(lines[46], "VENTA NETA                18.00");
}

// F8 picks a PLU; its first character is the super-category.
TEST(OlderBuilds, SuperCategoryPromptTakesThePickedPlusFirstCharacter) {
  TestBench bench;
  bench.processes().addProgram("PLUKLV", [&] {
    HandBack(bench.ctx(), kPluHandOver, "31000");
    return 0;
  });
  runPluReport(bench, older("VS1KLV"), kSuperPlus, {ext(key::F8)}, false, &kSupers);
  EXPECT_EQ(trimRight(bench.at(24, 2, 79)), cp(" Nombre del archivo en excel.  VSUP31=Venta Supercategoría por importe."));
  EXPECT_EQ(bench.at(8, 47, 8), "POSTRES ");
  EXPECT_EQ(bench.at(7, 68, 10), "S Nombre  ");
  EXPECT_EQ(bench.at(8, 35, 6), "Superc");
}

TEST(OlderBuilds, SuperCategoryWithoutAscBEndsBeforeThePrompt) {
  TestBench bench;
  writeStartFiles(bench, "VS1KLV");
  writePlus(bench, kSuperPlus);
  bench.keys().pushAll({enter()});
  EXPECT_NE(bench.run([](ProgramContext& ctx) { return StartReportProgram(ctx, older("VS1KLV")); }), 0);
  EXPECT_EQ(bench.at(24, 1, 22), "Error en los datos  53");
  EXPECT_EQ(bench.at(8, 35, 6), "      ");
}

// Category 3 of the nine locations; the net average adds the day's VAT and
// courtesies of the whole restaurant, the gross one does not.
TEST(OlderBuilds, CategoryFromTheDayTotals) {
  for (bool gross : {false, true}) {
    SCOPED_TRACE(gross);
    TestBench bench;
    writeStartFiles(bench, "VC1KLV");
    lockCurrentOptions(bench);
    writeParameters(bench.ctx(), gross, 16);
    DayTotalsBuilder days;
    days.sales(1, 1, 1, 3, 100).sales(1, 1, 2, 3, 50).sales(1, 1, 1, 1, 999).tax(1, 1, 1, 16).courtesy(1, 1, 4, 4);
    days.sales(1, 2, 9, 3, 0.25);
    days.write(bench.ctx());
    writeNames(bench, kSupers);
    bench.keys().pushAll({Key::chr('3'), enter(), ext(key::F1), ext(key::F10), ext(key::End)});
    bench.ctx().printer.setWidth(kPrinterLineWidth);
    EXPECT_EQ(bench.run([](ProgramContext& ctx) { return StartReportProgram(ctx, older("VC1KLV")); }), 0);

    const std::string file = bench.readFile("VC3001.CSV");
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(exportItem(file, 7, 1), "150");
    EXPECT_EQ(exportItem(file, 8, 1), "0.25");
    EXPECT_EQ(exportItem(file, 38, 1), "150.25");
    EXPECT_EQ(exportItem(file, 39, 1), "2");
    EXPECT_EQ(exportItem(file, 40, 1), gross ? "75.125" : "85.125");
    EXPECT_EQ(bench.at(7, 25, 31), gross ? "Mes  VtaBrut Dia  VtaProm  Vmes" : "Mes  VtaNeta Dia  VtaProm  Vmes");
    const std::vector<std::string> lines = printedLines(bench.printer().bytes());
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(trimRight(lines[4]),
              trimRight(placed({{6, "SISTEMA KALVO"}, {36, "3 POSTRES "},
                                {53, gross ? "VENTAS BRUTAS POR IMPORTE" : "VENTAS NETAS POR IMPORTE "}})));
  }
}

TEST(OlderBuilds, CategoryPromptAndMissingNames) {
  // 9 is refused; 3 takes the third character of the default name.
  TestBench bench;
  writeStartFiles(bench, "VC1KLV");
  writeNames(bench, kSupers);
  bench.keys().pushAll({Key::chr('9'), enter(), Key::chr('3')});
  EXPECT_THROW(bench.run([](ProgramContext& ctx) { return StartReportProgram(ctx, older("VC1KLV")); }),
               ScriptedKeys::Exhausted);
  EXPECT_EQ(trimRight(bench.at(24, 2, 79)), cp(" Nombre del archivo en excel.  VC3001=Venta Categoría por importe."));
  EXPECT_EQ(bench.at(8, 47, 8), "POSTRES ");

  // Without ASC-B the panel starts MGPKLV and every category names nothing.
  TestBench missing;
  writeStartFiles(missing, "VC1KLV");
  int messageBoxes = 0;
  missing.processes().addProgram("MGPKLV", [&] { return ++messageBoxes, 0; });
  missing.keys().pushAll({Key::chr('3')});
  EXPECT_THROW(missing.run([](ProgramContext& ctx) { return StartReportProgram(ctx, older("VC1KLV")); }),
               ScriptedKeys::Exhausted);
  EXPECT_EQ(messageBoxes, 1);
  EXPECT_NE(missing.row(24).find("No existe..."), std::string::npos);
}

}  // namespace
}  // namespace klv::test
