// The names panel and the super-category prompt: names from ASC-B, a
// missing ASC-B (MGPKLV in VS1KLV only), codes refused with "Invalido..." or
// "No existe...", and the export name that follows the code.
#include <gtest/gtest.h>

#include "reports/engine/views/grid.h"
#include "supercategory/super_fixture.h"

namespace klv::test {
namespace {

const Key kAck = Key::chr(' ');  // acknowledges a message

// Codes 1, 2 and 4 (twice: the later wins); a PLU, a category, 0, 9 and a
// code without a leading number name nothing.
const Names kSomeNames = {{"1", "COMIDA"}, {"4", "POSTRE"}, {"11001", "AGUA"}, {"2", "BEBIDA"}, {"10", "CAT"},
                          {"0", "CERO"},   {"9", "NUEVE"},  {"X4", "OTRO"},    {"4", "DULCES"}};

TEST(NamesPanel, NamesFromTheExportAndARefusedSuperCategory) {
  {
    // The panel beside the prompt, after 3 (no name) was refused.
    TestBench bench;
    runSuper(bench, "VS2KLV", {}, {Key::chr('3'), kAck}, false, &kSomeNames);
    EXPECT_EQ(bench.at(7, 68, 10), "C Nombre  ");
    const char* panel[] = {"1 COMIDA  ", "2 BEBIDA  ", "3         ", "4 DULCES  ",
                           "5         ", "6         ", "7         ", "8         "};
    for (int n = 1; n <= 8; ++n) {
      EXPECT_EQ(bench.at(8 + n, 68, 10), panel[n - 1]) << n;
      EXPECT_EQ(bench.attrAt(8 + n, 68), makeAttr(15, 7)) << n;
    }
    EXPECT_EQ(bench.beeps(), 1u);
    EXPECT_EQ(bench.at(8, 43, 1), "3");  // the prompt starts again from 3
  }
  TestBench bench;
  EXPECT_EQ(runSuper(bench, "VS2KLV", DayTotalsBuilder().units(1, 1, 1, 4, 2),
                     {Key::chr('3'), kAck, Key::chr('4'), enter(), ext(key::End)}, false, &kSomeNames),
            0);
  const std::string csv = bench.readFile("SP4002.CSV");
  EXPECT_NE(csv.find("\"4\",\"DULCES  \"\r\n"), std::string::npos);
  EXPECT_NE(csv.find("\"  1\",2,"), std::string::npos);
}

TEST(NamesPanel, RefusedCodeShowsItsMessage) {
  // The message still waiting for its key.
  struct Case {
    const char* program;
    char code;
    const char* message;
  };
  const Case cases[] = {{"VS1KLV", '3', "No existe..."}, {"VS1KLV", '0', "Invalido..."},
                        {"CS2KLV", '9', "Invalido..."},  {"CS2KLV", '5', "No existe..."}};
  for (const Case& c : cases) {
    TestBench bench;
    runSuper(bench, c.program, {}, {Key::chr(c.code)}, false, &kSomeNames);
    EXPECT_EQ(trimRight(bench.at(24, 2, 30)), c.message) << c.program << c.code;
    EXPECT_EQ(bench.at(8, 43, 1), std::string(1, c.code)) << c.program << c.code;
  }
}

TEST(NamesPanel, MissingExportRunsTheMessageBoxOnlyInVS1KLV) {
  for (const char* program : {"VS1KLV", "VS2KLV", "CS2KLV"}) {
    TestBench bench;
    std::size_t keysBeforeBox = 99;
    bench.processes().addProgram("MGPKLV", [&] { return static_cast<int>(keysBeforeBox = bench.keys().consumed()); });
    // Every super-category is refused; Esc leaves the program.
    const std::vector<Key> keys = {Key::chr('1'), kAck, Key::chr('8'), kAck, Key::chr(key::Esc)};
    // The whole program: its start-up installs the missing-file handler.
    writeStartFiles(bench, program);
    bench.keys().pushAll(keys);
    EXPECT_EQ(bench.run([&](ProgramContext& ctx) { return StartReportProgram(ctx, program); }), 0) << program;
    const bool box = std::string(program) == "VS1KLV";
    EXPECT_EQ(bench.processes().calls(), box ? std::vector<std::string>{"MGPKLV"} : std::vector<std::string>{})
        << program;
    if (box) {
      EXPECT_EQ(keysBeforeBox, 0u);
    }
    EXPECT_EQ(bench.beeps(), 2u) << program;
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(bench.at(8 + n, 68, 10), std::to_string(n) + std::string(9, ' '));
    EXPECT_FALSE(std::filesystem::exists(bench.data(box ? "SP1001.CSV" : "SP1002.CSV"))) << program;
    EXPECT_EQ(bench.readDriveC(box ? "E01IND.KLV" : "E02IND.KLV"), "") << program;
  }
}

TEST(NamesPanel, GridHeadingCoversThePanelsCorner) {
  for (const char* program : {"VS1KLV", "VS2KLV", "CS2KLV"}) {
    TestBench bench;
    runSuper(bench, program, {}, {Key::chr('3'), enter(), ext(key::End)});
    EXPECT_EQ(bench.at(6, 3, 77), std::string(kGridHeading) + " ") << program;
    EXPECT_EQ(bench.attrAt(6, 79), makeAttr(0, 7)) << program;
  }
}

TEST(NamesPanel, EntryScreenAndTheExportNameThatFollowsTheCode) {
  const Names names = {{"3", "BEBIDAS"}, {"5", "VINOS"}};
  struct Member {
    const char* program;
    const char* field;
    const char* help;
  };
  const Member members[] = {
      {"VS1KLV", "SP5001", " Nombre del archivo en excel.  SP5001=Venta Supercategoría por importe."},
      {"VS2KLV", "SP5002", " Nombre del archivo en excel.  SP5002=Venta Supercategoría en unidades."},
      {"CS2KLV", "CS5002", " Nombre del archivo en excel.  CS5002=Cancelaciones Supercategoría en unidades."},
  };
  for (const Member& m : members) {
    // 3 accepted, Esc at the name, then 5: the name field starts from the
    // default with 5 as its third character.
    TestBench bench;
    runSuper(bench, m.program, {}, {Key::chr('3'), Key::chr(key::Esc), Key::chr('5')}, false, &names);
    EXPECT_EQ(bench.at(8, 35, 5), "Super") << m.program;
    EXPECT_EQ(bench.at(12, 41, 4), ".CSV") << m.program;
    EXPECT_EQ(bench.at(8, 47, 8), "VINOS   ") << m.program;
    EXPECT_EQ(bench.at(12, 35, 6), m.field) << m.program;
    EXPECT_EQ(trimRight(bench.at(24, 2, 79)), cp(m.help)) << m.program;
  }
  {
    // The prompt's help line and its editing colours.
    TestBench bench;
    runSuper(bench, "CS2KLV", {}, {}, false, &names);
    EXPECT_EQ(trimRight(bench.at(24, 2, 79)), cp(" Número de supercategoría.  1 a 8."));
    EXPECT_EQ(bench.attrAt(8, 43), makeAttr(15, 1));
  }
  {
    // A blank-led name is refused and leads back to the code; a name shorter
    // than three characters keeps its characters when the code changes.
    TestBench bench;
    std::vector<Key> keys = {Key::chr('3')};
    for (int i = 0; i < 6; ++i) keys.push_back(Key::ext(key::Del));
    for (Key k : typed(" A")) keys.push_back(k);
    keys.insert(keys.end(), {enter(), kAck, Key::chr('5')});
    runSuper(bench, "VS2KLV", {}, keys, false, &names);
    EXPECT_EQ(bench.beeps(), 1u);
    EXPECT_EQ(bench.at(12, 35, 6), " A    ");
    EXPECT_EQ(bench.at(8, 47, 8), "VINOS   ");
  }
}

}  // namespace
}  // namespace klv::test
