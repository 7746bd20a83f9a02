// The amount reports VT1KLV and VL1KLV run in process over a worked example:
// the export file byte for byte, the grid, the prompts and their refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/report_fixture.h"
#include "platform/text.h"
#include "reports/engine/flows/flow.h"
#include "reports/engine/views/grid.h"

namespace klv::test {
namespace {

std::string golden(const std::string& name) {
  return readHostFile(std::filesystem::path(KLV_SOURCE_DIR) / "tests/engine/data" / name);
}

// Runs the report's main flow with the keys given; the program ends in the browse.
int runFlow(TestBench& bench, const char* program, bool gross, const std::vector<Key>& keys,
            std::function<void(ReportProgram&)> before = nullptr) {
  writeParameters(bench.ctx(), gross, 16.0f);
  exampleYear().write(bench.ctx());
  bench.keys().pushAll(keys);
  return bench.run([&](ProgramContext&) {
    ReportRun run(bench, program);
    if (before) before(run.p);
    RunMainFlow(run.p);
    return 0;
  });
}

TEST(AmountReport, TotalsExportFileNetAndGross) {
  for (bool gross : {false, true}) {
    TestBench bench;
    EXPECT_EQ(runFlow(bench, "VT1KLV", gross, {enter(), ext(key::End)}), 0);
    EXPECT_EQ(bench.readFile("VT0001.CSV"), golden(gross ? "VT1KLV_gross.csv" : "VT1KLV_net.csv")) << gross;
    EXPECT_EQ(bench.readDriveC("E01IND.KLV").size(), 41u * 99u);
  }
}

TEST(AmountReport, LocationExportFileAndName) {
  TestBench bench;
  // Location 1; the default name becomes VL1001.
  EXPECT_EQ(runFlow(bench, "VL1KLV", true, {Key::chr('1'), enter(), ext(key::End)}), 0);
  EXPECT_EQ(bench.readFile("VL1001.CSV"), golden("VL1KLV_loc1_gross.csv"));
  EXPECT_EQ(bench.at(2, 18, 2), "L1");
}

TEST(AmountReport, WorkIndexRowsAndGrid) {
  TestBench bench;
  // Page through the grid: rows 1-14, 15-28, 28-41.
  std::vector<std::string> pages;
  bench.keys().pushAll({enter()});
  writeParameters(bench.ctx(), false, 16.0f);
  exampleYear().write(bench.ctx());
  bench.run([&](ProgramContext& ctx) {
    ReportRun run(bench, "VT1KLV");
    ReportProgram& p = run.p;
    DrawEntryScreen(p);
    EXPECT_TRUE(RunEntryPrompts(p));
    DrawBuildScreen(p);
    EXPECT_EQ(bench.row(24).substr(1, 35), "Creando Indice, Favor de Esperar...");
    BuildAnnualAnalysis(p);
    // Labels and values as the work index holds them.
    const char* labels[] = {"TOT", "VNE", "IVA", "VNI", "CYD", "VBR", "DIA", "PRM", "%VM", "%CD"};
    for (int r = 32; r <= 41; ++r) EXPECT_EQ(p.workIndex.read(r).rowLabel, labels[r - 32]);
    EXPECT_EQ(p.workIndex.read(1).rowLabel, "  1");
    EXPECT_EQ(p.workIndex.read(31).rowLabel, " 31");
    EXPECT_DOUBLE_EQ(p.workIndex.read(31).monthValues[3], 1.5);   // 31 April
    EXPECT_DOUBLE_EQ(p.workIndex.read(31).monthValues[11], 7.0);  // location 9, category 8
    EXPECT_DOUBLE_EQ(p.workIndex.read(3).monthValues[0], 0.0);    // three cells of 0.004
    EXPECT_DOUBLE_EQ(p.workIndex.read(1).monthValues[3], 90.12);  // 90.125: the half cent goes down
    EXPECT_DOUBLE_EQ(p.workIndex.read(38).monthValues[0], 1.0);   // 2 January's 0.004 is no sale
    EXPECT_DOUBLE_EQ(p.workIndex.read(38).monthValues[2], 2.0);   // a negative day counts
    EXPECT_DOUBLE_EQ(p.workIndex.read(39).monthValues[1], 0.0);   // no sales: PRM 0
    EXPECT_DOUBLE_EQ(p.workIndex.read(40).monthValues[0], 0.0);   // January
    EXPECT_DOUBLE_EQ(p.workIndex.read(40).monthValues[2], 0.0);   // after a month without sales
    EXPECT_NEAR(p.workIndex.read(40).monthValues[3], -68.0440251572327, 1e-12);
    EXPECT_DOUBLE_EQ(p.workIndex.read(41).monthValues[1], 100.0);  // courtesies only, net mode

    ShowBrowseKeyLine(ctx.screen);
    bench.keys().pushAll({ext(key::PgDn), ext(key::PgDn), ext(key::End)});
    BrowseViews none;
    StartBrowseWindow(p.browse, 41);
    ShowAnnualGrid(ctx.screen, p.workIndex, p.browse, p.spec.grid);
    pages.push_back(bench.screenText());
    RunBrowse(ctx, p.workIndex, p.browse, 41, p.spec.grid, none);
    pages.push_back(bench.screenText());
    return 0;
  });
  // First page: day 1 with 150 in January and 90 (90.12) in April; zeros blank.
  EXPECT_EQ(bench.at(24, 7, 16), "PgDn PgUp=despla");
  std::istringstream first(pages[0]);
  std::string line;
  for (int r = 1; r <= 8; ++r) std::getline(first, line);
  EXPECT_NE(line.find("  1    150                90      "), std::string::npos) << line;
  // Last page: rows 28 to 41; %VM and %CD with one decimal.
  EXPECT_EQ(bench.at(8, 3, 3), " 28");
  EXPECT_EQ(bench.at(21, 3, 3), "%CD");
  EXPECT_EQ(bench.at(21, 7, 6), "   8.3");
  EXPECT_EQ(bench.at(21, 13, 6), " 100.0");
  EXPECT_EQ(bench.at(20, 25, 6), " -68.0");
  EXPECT_EQ(bench.at(18, 7, 6), "     1");       // DIA
  EXPECT_EQ(bench.at(19, 25, 6), "    34");      // PRM 33.87
  EXPECT_EQ(bench.at(12, 13, 6), "      ");      // TOT of February: 0 is blank
  EXPECT_EQ(bench.attrAt(21, 3), makeAttr(15, 1));  // highlight on row 41
}

TEST(AmountReport, EscapeAtFirstPromptWritesNothing) {
  TestBench bench;
  bench.writeFile("VT0001.CSV", "old");
  EXPECT_EQ(runFlow(bench, "VT1KLV", false, {Key::chr(key::Esc)}), 0);
  EXPECT_EQ(bench.readFile("VT0001.CSV"), "old");
  EXPECT_EQ(bench.readDriveC("E01IND.KLV"), "");
}

TEST(AmountReport, RefusedExportNames) {
  // Each refused name shows "Invalido..." and the name is asked again; a
  // name accepted afterwards is the one written.
  const char* refused[] = {"../X", "A/B", "CON", " AB", "A.B", "*", "..", "A?B", "C:X", "nul"};
  for (const char* name : refused) {
    TestBench bench;
    std::vector<Key> keys;
    for (char c : std::string(name)) keys.push_back(Key::chr(c));
    keys.push_back(enter());
    keys.push_back(Key::chr(' '));  // acknowledges the message
    for (char c : std::string("OK")) keys.push_back(Key::chr(c));
    keys.push_back(enter());
    keys.push_back(ext(key::End));
    EXPECT_EQ(runFlow(bench, "VT1KLV", false, keys), 0) << name;
    EXPECT_TRUE(std::filesystem::exists(bench.data("OK.CSV"))) << name;
    EXPECT_EQ(bench.beeps(), 1u) << name;
    for (const auto& e : std::filesystem::directory_iterator(bench.paths().data))
      EXPECT_TRUE(e.path().filename() == "OK.CSV" || e.path().extension() == ".KLV") << name << e.path();
  }
}

TEST(AmountReport, ExportNamesTakeTheLettersOfDosFoldedToUpperCase) {
  // Typed in code page 437, written under the UTF-8 name.
  const struct {
    const char* typed;  // UTF-8 of what is typed
    const char* onDisk;
  } cases[] = {
      {"ÑANDU", "ÑANDU.CSV"}, {"AÑO26", "AÑO26.CSV"}, {"A^B", "A^B.CSV"},   {"año26", "AÑO26.CSV"},
      {"été", "ÉTÉ.CSV"},     {"çà{}", "ÇA{}.CSV"},   {"#!~'@", "#!~'@.CSV"}, {"x-1_ü", "X-1_Ü.CSV"},
  };
  for (const auto& c : cases) {
    TestBench bench;
    std::vector<Key> keys;
    for (unsigned char ch : cp(c.typed)) keys.push_back(Key::chr(ch));
    keys.push_back(enter());
    keys.push_back(ext(key::End));
    EXPECT_EQ(runFlow(bench, "VT1KLV", false, keys), 0) << c.typed;
    EXPECT_EQ(bench.beeps(), 0u) << c.typed;
    std::vector<std::string> csv;
    for (const auto& e : std::filesystem::directory_iterator(bench.paths().data))
      if (e.path().extension() == ".CSV") csv.push_back(e.path().filename().string());
    EXPECT_EQ(csv, std::vector<std::string>{c.onDisk}) << c.typed;
  }
}

TEST(AmountReport, LocationPromptsGoBackAndKeepTheName) {
  TestBench bench;
  // 0 is refused; 5 gives VL5001; Esc at the name goes back; 2 gives VL2001.
  const std::vector<Key> keys = {Key::chr('0'), Key::chr(' '), Key::chr('5'), Key::chr(key::Esc),
                                 Key::chr('2'), enter(),       ext(key::End)};
  EXPECT_EQ(runFlow(bench, "VL1KLV", false, keys), 0);
  EXPECT_TRUE(std::filesystem::exists(bench.data("VL2001.CSV")));
  EXPECT_FALSE(std::filesystem::exists(bench.data("VL5001.CSV")));
  EXPECT_EQ(bench.beeps(), 1u);
}

TEST(AmountReport, LocationRefusedNameGoesBackToLocation) {
  TestBench bench;
  // Location 3, an empty name (refused), back at the location prompt, which
  // starts from 3: Enter keeps it; then a typed name.
  std::vector<Key> keys = {Key::chr('3'), Key::ext(key::Del), Key::ext(key::Del), Key::ext(key::Del),
                           Key::ext(key::Del), Key::ext(key::Del), Key::ext(key::Del), enter(), Key::chr(' '),
                           enter()};
  for (char c : std::string("ZZ")) keys.push_back(Key::chr(c));
  keys.push_back(enter());
  keys.push_back(ext(key::End));
  EXPECT_EQ(runFlow(bench, "VL1KLV", false, keys), 0);
  EXPECT_TRUE(std::filesystem::exists(bench.data("ZZ.CSV")));
  const std::string csv = bench.readFile("ZZ.CSV");
  EXPECT_NE(csv.find("\"LOC\",\"3\"\r\n"), std::string::npos);
}

// Runs the flow until the key script is used up, then gives the screen row 24.
std::string helpLineAfter(const char* program, const std::vector<Key>& keys, std::string* field = nullptr) {
  TestBench bench;
  writeParameters(bench.ctx(), false, 16.0f);
  bench.keys().pushAll(keys);
  bench.run([&](ProgramContext&) {
    ReportRun run(bench, program);
    try {
      RunMainFlow(run.p);
    } catch (const ScriptedKeys::Exhausted&) {
    }
    return 0;
  });
  if (field) *field = bench.at(12, 35, 6);
  return bench.at(24, 2, 79);
}

TEST(AmountReport, PromptHelpLines) {
  EXPECT_EQ(trimRight(helpLineAfter("VT1KLV", {})), " Nombre del archivo en excel.  VT0001=Venta Total por importe.");
  EXPECT_EQ(trimRight(helpLineAfter("VL1KLV", {})), cp(" Número de localización.  1 a 9."));
  std::string field;
  EXPECT_EQ(trimRight(helpLineAfter("VL1KLV", {Key::chr('5')}, &field)),
            cp(" Nombre del archivo en excel.  VL5001=Venta Localización por importe."));
  EXPECT_EQ(field, "VL5001");
  // A refused name leads back to the location; the name keeps its other characters.
  helpLineAfter("VL1KLV", {Key::chr('5'), Key::chr('A'), Key::chr('B'), Key::chr('/'), Key::chr('D'),
                           Key::chr(key::Enter), Key::chr(' '), Key::chr('7')},
                &field);
  EXPECT_EQ(field, "AB7D  ");
}

}  // namespace
}  // namespace klv::test

namespace klv::test {
namespace {

// The entry screens of both reports while a prompt waits: frame texts, the
// field in its editing colours, an accepted location.
TEST(AmountReport, EntryScreens) {
  struct Text {
    int row, column;
    const char* text;
    int fg, bg;
  };
  struct Case {
    const char* program;
    std::vector<Key> keys;
    std::vector<Text> texts;
  } cases[] = {
      {"VT1KLV", {}, {{8, 41, ".CSV", 15, 7}, {8, 35, "VT0001", 15, 1}}},
      {"VL1KLV", {}, {{8, 35, "Local", 0, 7}, {12, 41, ".CSV", 15, 7}}},
      {"VL1KLV", {Key::chr('6')}, {{8, 43, "6", 15, 7}, {12, 35, "VL6001", 15, 1}}},
  };
  for (const auto& c : cases) {
    TestBench bench;
    writeParameters(bench.ctx(), false, 16.0f);
    bench.keys().pushAll(c.keys);
    bench.run([&](ProgramContext&) {
      ReportRun run(bench, c.program);
      try {
        RunMainFlow(run.p);
      } catch (const ScriptedKeys::Exhausted&) {
      }
      return 0;
    });
    for (const auto& t : c.texts) {
      EXPECT_EQ(bench.at(t.row, t.column, static_cast<int>(std::string(t.text).size())), t.text) << c.program;
      EXPECT_EQ(bench.attrAt(t.row, t.column), makeAttr(t.fg, t.bg)) << c.program << " " << t.text;
    }
  }
}

}  // namespace
}  // namespace klv::test
