/*
 * Runs the start program from its first screen to the loading of the menu, with scripted keys and
 * a process runner that records what it is asked to start. Keys are read strictly in order: an
 * Enter for the logo, one for the notice, five keystrokes for a password try, then those for the
 * date, so one too many or too few shifts all that follow. A good date leads to the workday record
 * and then to MENKLV. OwnContext replaces the bench where a test needs a failing load or a look at
 * the screen between keys.
 */
#include "shell/startprogram.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "platform/text.h"
#include "shared/records.h"
#include "testkit/bench.h"

namespace klv {
namespace {

using test::TestBench;

// With no pause, a start screen that gets no Enter runs out at once instead of holding up the
// test.
constexpr StartOptions kNoPause{std::chrono::microseconds{0}};

class StartProgramTest : public ::testing::Test {
 protected:
  TestBench bench;

  // The password has five characters, the two blanks included, and they have to be typed. A test
  // may call writeParameters again to replace the file.
  void SetUp() override { writeParameters("RESTAURANTE DEMO", "ABC  "); }

  void writeParameters(const std::string& company, const std::string& password) {
    Record r(ParametersRecord::kLength, ' ');
    r.set(ParametersRecord::companyName, company);
    r.set(ParametersRecord::systemPassword, password);
    bench.writeFile(ParametersRecord::kFile, std::string(r.bytes().begin(), r.bytes().end()));
  }
  // Enter at the logo and at the notice, then the typed keys.
  void keys(const std::string& password, const std::vector<Key>& more = {}) {
    bench.keys().push(Key::chr(key::Enter));
    bench.keys().push(Key::chr(key::Enter));
    bench.keys().type(password);
    bench.keys().pushAll(more);
  }
  static std::vector<Key> typed(const std::string& s) {
    std::vector<Key> out;
    for (unsigned char c : s) out.push_back(Key::chr(c));
    return out;
  }
  int run() {
    return bench.run([](ProgramContext& c) { return RunStartProgram(c, kNoPause); });
  }
  std::string workday() const { return bench.readFile(WorkdayRecord::kFile); }
  Record workdayRecord() const {
    auto s = workday();
    return Record(std::vector<std::uint8_t>(s.begin(), s.end()));
  }
};

TEST_F(StartProgramTest, StartScreensHoldTheirFixedTexts) {
  // Counted after cp, in screen columns; in UTF-8 a line-drawing character alone takes three
  // bytes.
  for (const char* line : kLogoLines) EXPECT_EQ(cp(line).size(), std::size_t(kLogoWidth)) << line;
  for (const char* line : kNoticeLines) EXPECT_EQ(cp(line).size(), std::size_t(kNoticeWidth)) << line;

  Screen& s = bench.ctx().screen;
  DrawStartFrame(s);
  EXPECT_EQ(s.row(), 23);
  EXPECT_EQ(s.col(), 2);
  ShowLogoScreen(s);
  // The 13 lines fill rows 5 to 17, which puts the box's top and bottom at rows 4 and 18.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(bench.at(5 + i, 4, kLogoWidth), cp(kLogoLines[i])) << i;
  EXPECT_EQ(bench.attrAt(5, 4), makeAttr(15, 7));
  EXPECT_EQ(bench.at(4, 3, 1), cp("┌"));  // sunken box around the logo
  EXPECT_EQ(bench.at(18, 79, 1), cp("┘"));
  EXPECT_EQ(bench.at(1, 1, 1), cp("┌"));  // the frame
  EXPECT_EQ(bench.at(23, 80, 1), cp("┘"));
  for (int row : {24, 25}) {
    EXPECT_EQ(bench.at(row, 1, 80), std::string(80, ' '));
    EXPECT_EQ(bench.attrAt(row, 1), makeAttr(15, 7));
    EXPECT_EQ(bench.attrAt(row, 80), makeAttr(15, 7));
  }

  ShowNoticeScreen(s);
  EXPECT_EQ(bench.at(6, 10, kNoticeWidth), cp(kNoticeLines[0]));
  EXPECT_EQ(bench.at(7, 10, kNoticeWidth), std::string(kNoticeWidth, ' '));
  for (int i = 1; i < 9; ++i) EXPECT_EQ(bench.at(7 + i, 10, kNoticeWidth), cp(kNoticeLines[i])) << i;
  EXPECT_EQ(bench.attrAt(8, 10), makeAttr(15, 7));
  EXPECT_EQ(bench.at(5, 8, 1), cp("┌"));
  EXPECT_EQ(bench.at(16, 72, 1), cp("┘"));
}

TEST_F(StartProgramTest, StartScreensGoOnByThemselvesWithABellAndDropOtherKeys) {
  // No key at all: each screen goes on after its reads with a bell; the
  // password then waits for a key the script does not have.
  EXPECT_THROW(run(), ScriptedKeys::Exhausted);
  EXPECT_EQ(bench.beeps(), 2u);
  EXPECT_EQ(bench.at(3, 2, 17), "Clave del sistema");

  // A second bench, because the first has already run and its bells and screen would mix with this
  // run's. It needs its own copy of the parameters file.
  TestBench other;
  other.writeFile(ParametersRecord::kFile, bench.readFile(ParametersRecord::kFile));
  // On the logo the letter, F1 and even Esc are dropped; the fourth key, Enter, ends it and leaves
  // the notice without a key.
  other.keys().pushAll({Key::chr('x'), Key::ext(key::F1), Key::chr(key::Esc), Key::chr(key::Enter)});
  ScriptedKeys& k = other.keys();
  EXPECT_THROW(other.run([](ProgramContext& c) { return RunStartProgram(c, kNoPause); }), ScriptedKeys::Exhausted);
  EXPECT_EQ(k.consumed(), 4u);
  EXPECT_EQ(other.beeps(), 1u);  // the logo ended on Enter, the notice by itself
}

TEST_F(StartProgramTest, WithoutTheParametersFileItEndsOnError53AndCreatesNothing) {
  // The fixture's bench already holds a parameters file, so a bare one is used. The later check
  // for an empty directory shows that the failed open creates no file.
  TestBench empty;
  empty.keys().pushAll({Key::chr(key::Enter), Key::chr(key::Enter)});
  empty.keys().type("ABC  ");
  empty.keys().push(Key::chr(key::Enter));
  EXPECT_EQ(empty.run(Brvklv2Main), 1);
  EXPECT_NE(empty.log().find("Error 53"), std::string::npos) << empty.log();
  EXPECT_NE(empty.log().find("TEMPLU.KLV"), std::string::npos) << empty.log();
  EXPECT_EQ(empty.processes().loaded(), "");
  EXPECT_TRUE(std::filesystem::is_empty(empty.paths().data));
}

TEST_F(StartProgramTest, RightPasswordAndComputerDateWriteTheWorkdayRecordAndLoadTheMenu) {
  keys("ABC  ", {Key::chr(key::Enter)});
  // Uses the program's own entry point, without kNoPause; the queued Enters end both start screens
  // before they run out.
  EXPECT_EQ(bench.run(Brvklv2Main), 0);
  EXPECT_EQ(bench.processes().loaded(), "MENKLV");
  EXPECT_EQ(bench.keys().remaining(), 0u);
  EXPECT_EQ(bench.beeps(), 0u);
  EXPECT_EQ(bench.ctx().printer.width(), 150);

  Record r = workdayRecord();
  ASSERT_EQ(r.size(), WorkdayRecord::kLength);
  EXPECT_EQ(r.get(WorkdayRecord::companyName).substr(0, 16), "RESTAURANTE DEMO");
  EXPECT_EQ(r.i16(WorkdayRecord::companyNameLength), 16);
  // After 40 characters of name and two bytes of length come day, month name, year and the date as
  // yymmdd: 2 + 3 + 2 + 6 characters from offset 42. The 201 blanks from offset 55 fill the record
  // to 256.
  EXPECT_EQ(r.str(42, 13), "15Mar26260315");
  EXPECT_EQ(r.str(55, 201), std::string(201, ' '));

  // The password screen: caption, the one-cell field, the company name.
  EXPECT_EQ(bench.at(3, 2, 17), "Clave del sistema");
  EXPECT_EQ(bench.attrAt(3, 2), makeAttr(0, 7));
  EXPECT_EQ(bench.attrAt(3, 21), makeAttr(15, 1));
  EXPECT_EQ(bench.at(3, 25, 16), "RESTAURANTE DEMO");
  EXPECT_EQ(bench.attrAt(3, 25), makeAttr(15, 7));
  EXPECT_EQ(bench.at(2, 24, 1), cp("┌"));
  EXPECT_EQ(bench.at(4, 60, 1), cp("┘"));
  // The date screen and its help line.
  EXPECT_EQ(bench.at(6, 2, 12), "Fecha de hoy");
  EXPECT_EQ(bench.attrAt(6, 2), makeAttr(0, 7));
  EXPECT_EQ(bench.at(5, 20, 1), cp("┌"));
  const std::string help = cp("aammdd, aa=año, mm=mes, dd=dia.  Enter=fecha de la computadora.");
  EXPECT_EQ(bench.at(24, 2, static_cast<int>(help.size())), help);
  // 33 screen characters stand before the word, and the line starts in column 2, hence column 35.
  EXPECT_EQ(bench.at(24, 35, 5), "Enter");
  EXPECT_EQ(bench.attrAt(24, 35), makeAttr(16, 15));
  EXPECT_EQ(bench.attrAt(24, 40), makeAttr(15, 7));
}

TEST_F(StartProgramTest, RightPasswordAtTheSecondTryAndNeverShown) {
  writeParameters("CASA", "QZXJW");
  // The fifth keystroke completes a try, so no Enter follows the password; the Enter added here
  // answers the date.
  auto second = typed("QZXJW");
  second.push_back(Key::chr(key::Enter));
  keys("QZXJX", second);  // the first try wrong by its last letter
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(bench.processes().loaded(), "MENKLV");
  EXPECT_EQ(bench.beeps(), 1u);
  // Nothing typed reaches the screen or the log.
  const std::string screen = bench.screenText();
  // These capitals occur in no text of the screen, so a single one found would be an echo of the
  // typing.
  for (char c : std::string("QZXJW")) EXPECT_EQ(screen.find(c), std::string::npos) << c << "\n" << screen;
  EXPECT_EQ(bench.log().find("QZXJ"), std::string::npos);
  // A right second try clears the message box.
  for (int row = 2; row <= 4; ++row) {
    EXPECT_EQ(bench.at(row, 62, 16), std::string(16, ' ')) << row;
    EXPECT_EQ(bench.attrAt(row, 62), makeAttr(15, 7));
  }
}

TEST_F(StartProgramTest, TwoWrongPasswordsEndTheProgram) {
  struct Case {
    const char* name;
    std::vector<Key> tries;  // the ten keystrokes of two tries
  };
  auto keysOf = [](const std::string& s) { return typed(s); };
  std::vector<Case> cases = {
      {"wrong case", keysOf("abc  abc  ")},
      {"trailing blanks missing", [&] {
         // ABC and two Enters make five keystrokes, and "ABC " with Esc five more. Neither key
         // ends or cancels the try; each just takes a place that should have held a blank.
         auto k = keysOf("ABC");
         k.push_back(Key::chr(key::Enter));  // Enter is a keystroke like any other
         k.push_back(Key::chr(key::Enter));
         auto k2 = keysOf("ABC ");
         k.insert(k.end(), k2.begin(), k2.end());
         k.push_back(Key::chr(key::Esc));
         return k;
       }()},
      {"extended keys", [&] {
         auto k = keysOf("ABC ");
         // An extended key takes a place too, and so does the zero character of the second try;
         // neither passes for the last blank.
         k.push_back(Key::ext(key::F1));
         auto k2 = keysOf("ABC ");
         k.insert(k.end(), k2.begin(), k2.end());
         k.push_back(Key::chr(0));
         return k;
       }()},
  };
  for (const auto& c : cases) {
    TestBench b;
    Record r(ParametersRecord::kLength, ' ');
    r.set(ParametersRecord::companyName, "RESTAURANTE DEMO");
    r.set(ParametersRecord::systemPassword, "ABC  ");
    b.writeFile(ParametersRecord::kFile, std::string(r.bytes().begin(), r.bytes().end()));
    // An earlier record, which a refused start must leave as it is.
    b.writeFile(WorkdayRecord::kFile, std::string(256, 'w'));
    b.keys().pushAll({Key::chr(key::Enter), Key::chr(key::Enter)});
    b.keys().pushAll(c.tries);
    b.keys().type("ABC  ");  // a third try is never read
    EXPECT_EQ(b.run([](ProgramContext& x) { return RunStartProgram(x, kNoPause); }), 1) << c.name;
    EXPECT_EQ(b.keys().remaining(), 5u) << c.name;
    EXPECT_EQ(b.processes().loaded(), "") << c.name;
    EXPECT_EQ(b.readFile(WorkdayRecord::kFile), std::string(256, 'w')) << c.name;
    EXPECT_EQ(b.at(3, 63, 14), cp("Clave inválida")) << c.name;
    EXPECT_EQ(b.attrAt(3, 63), makeAttr(15, 7));
    EXPECT_EQ(b.at(2, 62, 1), cp("┌")) << c.name;
    EXPECT_EQ(b.beeps(), 2u) << c.name;
  }
}

TEST_F(StartProgramTest, TypedDates) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    const char* date;  // yymmdd written, or nullptr: refused
    const char* month = "";
  };
  auto k = [](const std::string& s) { return typed(s); };
  auto plus = [](std::vector<Key> a, std::initializer_list<Key> b) {
    a.insert(a.end(), b);
    return a;
  };
  const Key del = Key::ext(key::Del), enter = Key::chr(key::Enter);
  // Six typed digits end the field without Enter. The month must be 01 to 12 and the day 01 to 31,
  // with no look at the month's length, so 260231 passes and 260132 is refused. An empty or
  // untouched field means the computer's date, but a partly filled one is refused: five Rights and
  // a Del remove the sixth character and leave five.
  std::vector<Case> cases = {
      {"typed", k("251224"), "251224", "Dic"},
      {"no month-length test", k("260231"), "260231", "Feb"},
      {"year 00", k("000101"), "000101", "Ene"},
      {"Enter on the untouched field", {enter}, "260315", "Mar"},
      {"field cleared to nothing", {del, del, del, del, del, del, enter}, "260315", "Mar"},
      {"Down ends the field too", {Key::ext(key::Down)}, "260315", "Mar"},
      {"month 13", k("261301"), nullptr},
      {"month 00", k("260001"), nullptr},
      {"day 32", k("260132"), nullptr},
      {"day 00", k("260100"), nullptr},
      {"short", plus(k("2603"), {enter}), nullptr},
      {"letters left of the first text",
       {Key::ext(key::Right), Key::ext(key::Right), Key::ext(key::Right), Key::ext(key::Right), Key::ext(key::Right),
        del, enter},
       nullptr},
  };
  for (const auto& c : cases) {
    TestBench b;
    Record r(ParametersRecord::kLength, ' ');
    r.set(ParametersRecord::systemPassword, "ABC  ");
    b.writeFile(ParametersRecord::kFile, std::string(r.bytes().begin(), r.bytes().end()));
    b.keys().pushAll({Key::chr(key::Enter), Key::chr(key::Enter)});
    b.keys().type("ABC  ");
    b.keys().pushAll(c.keys);
    b.keys().push(Key::chr(key::Esc));  // leaves the date asked again
    const int status = b.run([](ProgramContext& x) { return RunStartProgram(x, kNoPause); });
    EXPECT_EQ(status, 0) << c.name;
    if (c.date) {
      // An accepted date leaves the Esc unread, so one key remains; a refused one reads it at the
      // second asking, so none does.
      EXPECT_EQ(b.keys().remaining(), 1u) << c.name;
      EXPECT_EQ(b.processes().loaded(), "MENKLV") << c.name;
      const std::string w = b.readFile(WorkdayRecord::kFile);
      ASSERT_EQ(w.size(), 256u) << c.name;
      const std::string d = c.date;
      // Day, month name, year, then the whole date: 251224 becomes 24Dic25251224.
      EXPECT_EQ(w.substr(42, 13), d.substr(4, 2) + c.month + d.substr(0, 2) + d) << c.name;
      EXPECT_EQ(b.beeps(), 0u) << c.name;
    } else {
      // Bell, field emptied, asked again: the Esc there ends without a record.
      EXPECT_EQ(b.keys().remaining(), 0u) << c.name;
      EXPECT_EQ(b.processes().loaded(), "") << c.name;
      EXPECT_FALSE(std::filesystem::exists(b.data(WorkdayRecord::kFile))) << c.name;
      EXPECT_EQ(b.at(6, 21, 6), "      ") << c.name;
      EXPECT_EQ(b.beeps(), 1u) << c.name;
      EXPECT_EQ(b.at(24, 35, 5), "Enter") << c.name;
    }
  }
}

TEST_F(StartProgramTest, EscOrUpAtTheDateEndsWithoutARecordOrTheMenu) {
  for (Key leave : {Key::chr(key::Esc), Key::ext(key::Up)}) {
    TestBench b;
    Record r(ParametersRecord::kLength, ' ');
    r.set(ParametersRecord::systemPassword, "ABC  ");
    b.writeFile(ParametersRecord::kFile, std::string(r.bytes().begin(), r.bytes().end()));
    b.writeFile(WorkdayRecord::kFile, std::string(256, 'w'));
    b.keys().pushAll({Key::chr(key::Enter), Key::chr(key::Enter)});
    b.keys().type("ABC  ");
    b.keys().push(leave);
    // Unlike two wrong passwords, which end with 1, leaving at the date ends with 0.
    EXPECT_EQ(b.run([](ProgramContext& x) { return RunStartProgram(x, kNoPause); }), 0);
    EXPECT_EQ(b.processes().loaded(), "");
    EXPECT_EQ(b.readFile(WorkdayRecord::kFile), std::string(256, 'w'));
  }
}

TEST_F(StartProgramTest, ComputerDateIsTwoDigitsEach) {
  bench.clock().set(DateTime{2005, 1, 2, 0, 0, 0});
  EXPECT_EQ(ComputerDateYYMMDD(bench.clock()), "050102");
  bench.clock().set(DateTime{1999, 12, 31, 23, 59, 59});
  EXPECT_EQ(ComputerDateYYMMDD(bench.clock()), "991231");
  // Set back because the clock now stands in 1999. Enter at the date then takes 2 January 2005, so
  // day and year keep their leading zeros in the record.
  bench.clock().set(DateTime{2005, 1, 2, 0, 0, 0});
  keys("ABC  ", {Key::chr(key::Enter)});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(workday().substr(42, 13), "02Ene05050102");
}

TEST_F(StartProgramTest, WorkdayRecordByteImage) {
  struct Case {
    const char* name;
    std::string company;  // 40 characters of the parameters record
    int length;
    std::string firstForty;  // positions 1-40 written over a record of "x"
  };
  const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD";
  std::vector<Case> cases = {
      {"full", full, 40, full},
      {"short, inner blanks kept", "CASA  PEPE  ", 10, "CASA  PEPE" + std::string(30, 'x')},
      {"one character", "Z", 1, "Z" + std::string(39, 'x')},
      {"all blanks", "", 1, std::string(40, ' ')},
  };
  for (const auto& c : cases) {
    // Trailing blanks are cut and inner ones kept: "CASA  PEPE  " filled up to 40 comes back with
    // length 10. A name of blanks only still gets length 1.
    const CutName cut = CutCompanyName(padRight(c.company, 40));
    EXPECT_EQ(cut.length, c.length) << c.name;
    WorkdayFields wd;
    wd.companyName = cut.text;
    wd.companyNameLength = cut.length;
    wd.workDay = "31";
    wd.workMonthName = "Dic";
    wd.workYear = "99";
    wd.workDate = "991231";
    // The x's show which bytes the image leaves alone. A name of 10 characters replaces only the
    // first 10, and the other 30 keep what the earlier record held; for the all-blank name all 40
    // positions turn blank although the length is 1.
    Record previous(256, 'x');
    Record r = WorkdayRecordImage(previous, wd);
    std::string expected = c.firstForty;
    // The length takes two bytes, the low one first: 10 is written as 0A 00.
    expected += static_cast<char>(c.length);
    expected += '\0';
    expected += "31Dic99991231";
    expected += ' ';
    expected += std::string(200, ' ');
    EXPECT_EQ(std::string(r.bytes().begin(), r.bytes().end()), expected) << c.name;
  }

  // Through the program, over an earlier record.
  writeParameters("CASA PEPE", "ABC  ");
  // The second record of y's has to survive, which shows that the program rewrites record 1 in
  // place and does not cut the file.
  bench.writeFile(WorkdayRecord::kFile, std::string(256, 'x') + std::string(256, 'y'));
  keys("ABC  ", typed("260704"));
  EXPECT_EQ(run(), 0);
  const std::string w = workday();
  ASSERT_EQ(w.size(), 512u);  // only record 1 is written
  EXPECT_EQ(w.substr(0, 42), "CASA PEPE" + std::string(31, 'x') + std::string("\x09\x00", 2));
  EXPECT_EQ(w.substr(42, 214), "04Jul26260704" + std::string(201, ' '));
  EXPECT_EQ(w.substr(256), std::string(256, 'y'));
}

TEST_F(StartProgramTest, ConversionCommandRunsWithItsInputFileOrIsSkipped) {
  // No PLUPRU: nothing to convert.
  keys("ABC  ", {Key::chr(key::Enter)});
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(bench.processes().commands().empty());

  // PLUPRU but no POS2ASC in the programs directory: the name goes to the
  // PATH; not found there (no handler: not started), the start goes on.
  TestBench b;
  {
    Record r(ParametersRecord::kLength, ' ');
    r.set(ParametersRecord::systemPassword, "ABC  ");
    b.writeFile(ParametersRecord::kFile, std::string(r.bytes().begin(), r.bytes().end()));
  }
  b.writeFile("PLUPRU", "1\r\n");
  b.keys().pushAll({Key::chr(key::Enter), Key::chr(key::Enter)});
  b.keys().type("ABC  ");
  b.keys().push(Key::chr(key::Enter));
  EXPECT_EQ(b.run([](ProgramContext& x) { return RunStartProgram(x, kNoPause); }), 0);
  ASSERT_EQ(b.processes().commands().size(), 1u);
  EXPECT_EQ(b.processes().commands()[0], (std::vector<std::string>{"POS2ASC"}));
  EXPECT_EQ(b.processes().commandInputs()[0], b.data("PLUPRU").string());
  EXPECT_EQ(b.processes().loaded(), "MENKLV");

  // The command of the programs directory comes first, by its path.
  const auto own = b.paths().programs / "POS2ASC";
  // Made only now, since the run above had to find no such file here.
  std::ofstream(own) << "#!/bin/sh\n";
  std::filesystem::permissions(own, std::filesystem::perms::owner_all);
  std::vector<std::string> seen;
  b.processes().setCommandHandler([&](const std::vector<std::string>& argv) {
    seen = argv;
    return 3;  // its result is not tested
  });
  // The bench has run once, so the start needs its keys again, and the recorded inputs go on
  // growing; back() below is this run's.
  b.keys().pushAll({Key::chr(key::Enter), Key::chr(key::Enter)});
  b.keys().type("ABC  ");
  b.keys().push(Key::chr(key::Enter));
  EXPECT_EQ(b.run([](ProgramContext& x) { return RunStartProgram(x, kNoPause); }), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{own.string()}));
  EXPECT_EQ(b.processes().commandInputs().back(), b.data("PLUPRU").string());
}

// A runner whose program loading fails, as when MENKLV is not installed.
class NoMenuRunner : public FakeProcessRunner {
 public:
  // The name is kept so that a test can tell a load that failed from one never tried.
  bool execProgram(const std::string& name) override {
    tried = name;
    return false;
  }
  std::string tried;
};

// Keys that let the test look at the screen as key n (from 1) is read.
class WatchedKeys : public ScriptedKeys {
 public:
  std::function<void(std::size_t)> watch;
  Key waitKey() override {
    // Called before the key is taken, so the test sees the screen as it stands during the wait;
    // consumed() + 1 is the number of the key about to be read. An empty function is skipped,
    // since calling it would throw.
    if (watch) watch(consumed() + 1);
    return ScriptedKeys::waitKey();
  }
};

// A context of the test's own runner and keys over the bench's directories.
struct OwnContext {
  // ctx is built from the members named here, which works because it is declared last: members are
  // built in the order of their declaration, whatever the order written in the constructor.
  explicit OwnContext(const Paths& paths) : ctx(paths, *video, keys, printer, clock, runner, log) {}
  std::unique_ptr<VideoMemory> video = VideoMemory::createPrivate();
  WatchedKeys keys;
  CapturePrinter printer;
  FixedClock clock{DateTime{2026, 3, 15, 0, 0, 0}};
  NoMenuRunner runner;
  std::ostringstream log;
  ProgramContext ctx;
  int run() { return runInContext(ctx, [](ProgramContext& c) { return RunStartProgram(c, kNoPause); }); }
};

TEST_F(StartProgramTest, TheFirstWrongPasswordStaysShownWhileTheSecondTryIsRead) {
  OwnContext own(bench.paths());
  own.keys.pushAll({Key::chr(key::Enter), Key::chr(key::Enter)});
  own.keys.type("ABCDEABC  ");
  own.keys.push(Key::chr(key::Enter));
  std::vector<std::string> shown;  // row 3, columns 62-77, as keys 3 to 13 are read
  int cursorRow = 0, cursorCol = 0;
  own.keys.watch = [&](std::size_t n) {
    // Keys 1 and 2 end the start screens. Keys 3 to 7 are the first try, 8 to 12 the second and 13
    // the Enter at the date, which gives 11 pictures: 0 to 4 without the message, 5 to 9 with it,
    // 10 cleared.
    if (n >= 3) shown.push_back(own.ctx.screen.text(3, 62, 16));
    if (n == 3) cursorRow = own.ctx.screen.row(), cursorCol = own.ctx.screen.col();
  };
  EXPECT_EQ(own.run(), 1);  // the menu is not installed
  ASSERT_EQ(shown.size(), 11u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(shown[i], std::string(16, ' ')) << i;
  for (std::size_t i = 5; i < 10; ++i) EXPECT_EQ(shown[i].substr(1, 14), cp("Clave inválida")) << i;
  EXPECT_EQ(shown[10], std::string(16, ' '));  // cleared before the date
  // The cursor waits beside the one blank cell of the field.
  EXPECT_EQ(cursorRow, 3);
  EXPECT_EQ(cursorCol, 22);
}

TEST_F(StartProgramTest, AMenuThatCannotBeLoadedIsReportedAndEndsNonZero) {
  OwnContext own(bench.paths());
  own.keys.pushAll({Key::chr(key::Enter), Key::chr(key::Enter)});
  own.keys.type("ABC  ");
  own.keys.push(Key::chr(key::Enter));
  // The right password and a good date do not help: a menu that cannot be loaded turns the status
  // into 1.
  EXPECT_EQ(own.run(), 1);
  EXPECT_EQ(own.runner.tried, "MENKLV");
  // Said once the screen is given back, not on the screen that is then closed.
  ASSERT_EQ(own.ctx.closingLines().size(), 1u);
  EXPECT_NE(own.ctx.closingLines()[0].find("MENKLV"), std::string::npos);
  EXPECT_EQ(own.ctx.closingLines()[0].find("ABC"), std::string::npos);
  EXPECT_EQ(own.log.str(), "");
  // The workday record was written before the load.
  EXPECT_EQ(workday().substr(42, 13), "15Mar26260315");
}

}  // namespace
}  // namespace klv
