/*
 * Runs the manager-password install, the CVEKLV option editor and the MCAKLV password change from
 * scripted keys over a temporary data directory, then compares the record files byte by byte with
 * their earlier contents. A test prepares records and queues its whole key script first, because
 * the programs read from that queue while they run. The run keeps a screen for each key wait and
 * counts the beeps, and the helpers search those screens afterwards. Many checks therefore look at
 * what was on display at some moment of the dialogue, including that passwords never appeared
 * there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "daydata/posbuilder.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "shared/picklist.h"
#include "shared/records.h"
#include "shell/cveklv.h"
#include "shell/managerpassword.h"
#include "shell/mcaklv.h"
#include "shell/passwordfile.h"
#include "testkit/bench.h"
#include "testkit/keyshots.h"

namespace klv {
namespace {

namespace A = AccessPasswordRecord;
namespace P = ParametersRecord;

const Key kEnter = Key::chr(key::Enter), kEsc = Key::chr(key::Esc), kUp = Key::ext(key::Up),
          kF1 = Key::ext(key::F1), kF8 = Key::ext(key::F8);
// Seven capital letters, the form InstallManagerPassword accepts. Scripts type it without Enter,
// since the seventh letter ends the field.
constexpr const char* kManager = "GERENTE";

using fixture::optionRecord;

// CVEKLV without its pause after a wrong manager password.
int QuickEditor(ProgramContext& c) { return RunPasswordEditor(c, CveklvOptions{std::chrono::milliseconds(0)}); }

// Keys that keep the screen at every wait, and can act on the files while
// the program waits for key n (from 0).
struct ActingKeys : test::ShotKeys {
  using ShotKeys::ShotKeys;
  // Left empty, it does nothing. It is called before the wait adds its own screen, so the number
  // passed is how many waits came earlier: 0 for the first key.
  std::function<void(std::size_t)> beforeKey;
  Key waitKey() override {
    if (beforeKey) beforeKey(shots.size());
    return ShotKeys::waitKey();
  }
};

// A data directory with the workday record, the 1000 free option records,
// the manager password installed, and every screen seen at a key wait kept.
struct PasswordBench {
  // The steps depend on their order: the workday record is on disk before GcvklvMain runs, and the
  // password is installed last, so a test that damages the settings file starts from a working
  // one.
  PasswordBench() {
    fixture::writeRecord(tb.data(WorkdayRecord::kFile), 1,
                         fixture::workdayRecord("REST TEST", "15", "Mar", "26", "260315"));
    tb.run(GcvklvMain);
    EXPECT_EQ(InstallManagerPassword(tb.paths().settings, kManager), "");
  }
  void option(long n, const Record& r) { fixture::writeRecord(tb.data(A::kFile), n, r); }
  Record option(long n) const { return fixture::readRecord(tb.data(A::kFile), n, A::kLength); }
  std::string passwordFile() const { return tb.readFile(A::kFile); }
  void type(const std::string& s) { keys.type(s); }
  void push(std::initializer_list<Key> ks) {
    for (Key k : ks) keys.push(k);
  }
  int run(const ProgramMain& main) {
    // Beeps are counted as a difference, so those of the set-up run on the same bench don't enter
    // into bells.
    const std::uint32_t before = tb.beeps();
    const int status = runInContext(ctx, main);
    bells = tb.beeps() - before;
    // The screens are turned into text only after the program ends. Until then everShown, shows
    // and firstSeen have no key-wait screens to search.
    for (const test::ScreenImage& shot : keys.shots) screens.push_back(screenOf(shot));
    return status;
  }
  // A screen as code page 437 rows, each ended by a line feed.
  static std::string screenOf(const test::ScreenImage& img) {
    std::string out;
    for (int r = 1; r <= kRows; ++r) out += test::shotText(img, r, 1, kCols) + "\n";
    return out;
  }
  std::string screen() const {
    std::string out;
    for (int r = 1; r <= kRows; ++r) out += tb.at(r, 1, kCols) + "\n";
    return out;
  }
  // Whether any screen seen at a key wait, or the last one, shows the text.
  bool everShown(const std::string& text) const {
    for (const std::string& s : screens)
      if (s.find(cp(text)) != std::string::npos) return true;
    // The last screen is searched as well, because text drawn after the final key wait is in no
    // kept screen. The search text goes through cp since the screens are code page 437.
    return screen().find(cp(text)) != std::string::npos;
  }
  // The text at a place of the last screen (UTF-8).
  std::string at(int row, int column, std::size_t length) const { return rowOf(screen(), row, column, length); }
  bool shows(std::size_t i, const std::string& text) const {
    // An index past the end gives false. This also covers callers that pass screens.size() - 1 or
    // - 2 with too few screens: the unsigned subtraction wraps to a huge number and the check
    // fails without reading out of bounds.
    return i < screens.size() && screens[i].find(cp(text)) != std::string::npos;
  }
  // The first screen seen at a key wait that shows the text ("" when none).
  std::string firstSeen(const std::string& text) const {
    for (const std::string& s : screens)
      if (s.find(cp(text)) != std::string::npos) return s;
    return {};
  }
  static std::string rowOf(const std::string& screen, int row, int column, std::size_t length) {
    std::size_t start = 0;
    // Steps over one line feed per row, so row 12 starts after the eleventh. The screen must be a
    // full one: on the empty text that firstSeen may return, substr throws for a column beyond 1.
    for (int r = 1; r < row; ++r) start = screen.find('\n', start) + 1;
    // Cut first, converted afterwards: in code page 437 a column is one byte, while in UTF-8 an
    // accented letter or a box line takes several and would shift the columns.
    return toUtf8(screen.substr(start + static_cast<std::size_t>(column - 1), length));
  }

  // The order of these members matters, since they are initialised as declared: keys needs the
  // video of tb, and ctx takes parts of tb as well as keys and log.
  test::TestBench tb;
  ActingKeys keys{tb.video()};
  std::ostringstream log;
  ProgramContext ctx{tb.paths(), tb.video(), keys, tb.printer(), tb.clock(), tb.processes(), log};
  std::vector<std::string> screens;  // at every key wait, once the program has run
  std::uint32_t bells = 0;
};

// ---- CVEKLV ----

TEST(ManagerPasswordTest, InstallsOnlySevenCapitalsAndKeepsNoText) {
  test::TempDir dir;
  const auto file = dir.path() / "klv-settings";
  // Six letters, eight letters, lower case, a digit, a blank, and an accented capital. The last is
  // seven bytes long after cp, so it is refused for its letter and not for its length.
  for (const char* bad : {"GERENT", "GERENTES", "gerente", "GERENT1", "GEREN E", "GERENTÉ"})
    EXPECT_NE(InstallManagerPassword(file, cp(bad)), "") << bad;
  // A refused password must not leave even an empty settings file behind.
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_EQ(InstallManagerPassword(file, "ABCDEFG"), "");
  ASSERT_EQ(InstallManagerPassword(file, "GERENTE"), "");  // replaces the first
  EXPECT_EQ(test::readHostFile(file).find("GERENTE"), std::string::npos);
  const ManagerPassword m = ReadManagerPassword(file);
  EXPECT_EQ(m.state, ManagerPasswordState::Ready);
  EXPECT_TRUE(m.matches("GERENTE"));
  EXPECT_FALSE(m.matches("ABCDEFG"));
}

struct ManagerCase {
  const char* name;
  std::vector<Key> keys;
  bool granted;
};

// One key per byte, with a carriage return passed on as character 13. Going through unsigned char
// keeps bytes above 127 from turning negative.
std::vector<Key> typed(const std::string& s) {
  std::vector<Key> out;
  for (unsigned char c : s) out.push_back(Key::chr(c));
  return out;
}
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(AccessPasswordEditorTest, ManagerPasswordOneTryNeverShown) {
  // In the step-back case G and X fill positions 1 and 2, Esc at position 3 returns to 2, and
  // ERENTE then fills 2 to 7, giving GERENTE. Enter in the seventh position leaves GERENT and a
  // blank, which doesn't match.
  const ManagerCase cases[] = {
      {"right", typed(kManager), true},
      {"wrong", typed("GERENTX"), false},
      {"lower case", typed("gerente"), false},
      {"Esc at the first position", {kEsc}, false},
      {"Up at the first position", {kUp}, false},
      // Position 3 steps back: position 2 is asked again and typed anew.
      {"Esc at position 3", typed("GX") + std::vector<Key>{kEsc} + typed("ERENTE"), true},
      {"Enter leaves a blank", typed("GERENT") + std::vector<Key>{kEnter}, false},
  };
  for (const ManagerCase& c : cases) {
    SCOPED_TRACE(c.name);
    PasswordBench b;
    b.keys.pushAll(c.keys);
    // A right password leads on to the number prompt, which needs a key of its own to leave. The
    // refused cases get no further key, as the program must end after the single try.
    if (c.granted) b.push({kEsc});  // at the number prompt: the end
    // A wrong password costs its guesser about two seconds.
    const bool paused = std::string(c.name) == "wrong";
    const auto start = std::chrono::steady_clock::now();
    // Just the case named "wrong" runs the real entry point with its pause; the others use
    // QuickEditor to keep the test short. The limit below is 1900 ms, a little under the two
    // seconds.
    const int status = b.run(paused ? ProgramMain(CveklvMain) : ProgramMain(QuickEditor));
    if (paused) {
      EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(b.keys.remaining(), 0u);
    // The manager-password field shows only blanks and stars, at every key.
    for (const std::string& s : b.screens) {
      const std::string field = PasswordBench::rowOf(s, 7, 3, 7);
      EXPECT_EQ(field.find_first_not_of(" *"), std::string::npos) << field;
    }
    EXPECT_FALSE(b.everShown("GERE"));
    EXPECT_FALSE(b.everShown("gerente"));
    // A script of one key is Esc or Up at the first position. That counts as leaving, not as a
    // failed try, so neither a beep nor a message is expected.
    const bool esc = c.keys.size() == 1;
    if (c.granted) {
      EXPECT_EQ(b.at(12, 11, 4), "    ");
      EXPECT_TRUE(b.shows(b.screens.size() - 1, "Número de menú.  F1=autoasignado.  F8=consulta."));
      // Nine columns, 2 to 10: the seven positions of the field at 3 to 9 and the box's edge on
      // either side.
      EXPECT_EQ(b.at(7, 2, 9), std::string(9, ' '));  // the field's box erased
    } else if (esc) {
      EXPECT_EQ(b.bells, 0u);
      EXPECT_EQ(b.tb.row(7).find("No autorizado"), std::string::npos);
    } else {
      EXPECT_EQ(b.at(7, 12, 33), "Clave Inválida...No autorizado...");
      EXPECT_EQ(b.bells, 1u);
    }
  }
}

TEST(AccessPasswordEditorTest, RefusesWithoutAUsableTrustedSetting) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
    const char* message;
  };
  // Each entry spoils the settings file after the bench has installed a good password. The third
  // stores plain text where a hash belongs; the last leaves the contents intact and changes just
  // the permissions, which is enough for a refusal.
  const Case cases[] = {
      {"no settings file", [](const auto& f) { std::filesystem::remove(f); }, "No hay clave gerencial instalada..."},
      {"no manager password",
       [](const auto& f) {
         std::filesystem::remove(f);
         writeSetting(f, "other", "1");
       },
       "No hay clave gerencial instalada..."},
      {"a damaged hash", [](const auto& f) { writeSetting(f, kManagerPasswordSetting, "GERENTE"); },
       "La clave gerencial instalada está dañada..."},
      {"a file others may write", [](const auto& f) { ::chmod(f.c_str(), 0666); },
       "Otros pueden modificar la clave gerencial..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PasswordBench b;
    c.damage(b.tb.paths().settings);
    const std::string before = b.passwordFile();
    // Status 1 tells an unusable setting apart from a mistyped password, which ends with 0.
    EXPECT_EQ(b.run(QuickEditor), 1);
    EXPECT_TRUE(b.keys.shots.empty());  // nothing asked
    // The length is taken after cp because at counts columns: the ñ of "dañada" is two bytes in
    // UTF-8 but one column.
    EXPECT_EQ(b.at(7, 12, cp(c.message).size()), c.message);
    EXPECT_EQ(b.bells, 1u);
    EXPECT_EQ(b.passwordFile(), before);
  }
}

// The editor past the manager password, over options 1 to 6 in use.
struct EditorBench : PasswordBench {
  // The manager password is queued here, so a test's own keys begin at the number prompt. With
  // options 1 to 6 in use, the first free record is 7.
  EditorBench() {
    for (long n = 1; n <= 6; ++n) option(n, optionRecord("1.1." + std::to_string(n), "VTA TOT OPCION", "ABC", "VT1KLV"));
    type(kManager);
  }
  int run() { return PasswordBench::run(QuickEditor); }
};

TEST(AccessPasswordEditorTest, F1TakesTheFirstFreeRecordAndCreatesIt) {
  EditorBench b;
  b.push({kF1});
  b.type("1.1.7\r");
  b.type("VTA LOC NUEVA OPCION\r");
  b.type("XYZ\r");
  b.type("VL1KLV");  // a full field ends the edit
  b.push({kEsc});
  const std::string before = b.passwordFile();
  EXPECT_EQ(b.run(), 0);
  // At the menu-path field the number shows 0007.
  const std::string atMenuPath = b.firstSeen("Opción de menú. 9.9.9.9");
  EXPECT_EQ(PasswordBench::rowOf(atMenuPath, 12, 11, 4), "0007") << atMenuPath;
  const std::string after = b.passwordFile();
  // Records are 49 bytes and record n starts at (n - 1) * 49, so record 7 covers bytes 294 to 342.
  // The records before and after it must be unchanged.
  EXPECT_EQ(after.substr(0, 6 * 49), before.substr(0, 6 * 49));
  EXPECT_EQ(b.option(7).bytes(), optionRecord("1.1.7", "VTA LOC NUEVA OPCION", "XYZ", "VL1KLV").bytes());
  EXPECT_EQ(after.substr(7 * 49), before.substr(7 * 49));
  EXPECT_FALSE(b.everShown("XYZ"));
  EXPECT_GE(b.bells, 1u);
}

TEST(AccessPasswordEditorTest, ARecordInUseIsModifiedOrDeleted) {
  {
    SCOPED_TRACE("modify: shown masked, the fields step back, the password cleared");
    EditorBench b;
    b.type("5\r");
    b.push({kEnter});               // at "1=baja": modify
    b.type("2.3.4\r");              // menu path
    b.push({kEsc});                 // back from the description to the menu path
    b.type("2.3.5\r");              // menu path again
    b.push({kEnter});               // description kept
    b.push({Key::ext(key::Del), Key::ext(key::Del), Key::ext(key::Del), kEnter});  // password cleared
    b.push({kEnter, kEsc});         // program name kept; end
    EXPECT_EQ(b.run(), 0);
    const std::string atBaja = b.firstSeen("1=borrar registro.  Enter=modificar.  Esc=regresar");
    // The 60 columns are fields of 4, 7, 30, 5 and 6 characters with two box lines between
    // neighbours. The password ABC appears as three stars, padded to five places.
    EXPECT_EQ(PasswordBench::rowOf(atBaja, 12, 11, 60),
              "0005││1.1.5  ││VTA TOT OPCION                ││***  ││VT1KLV");
    EXPECT_EQ(PasswordBench::rowOf(atBaja, 8, 21, 6), "1=baja");
    // firstSeen returns the earlier of the two visits to the description, before Esc stepped back,
    // so the menu path there is still 2.3.4 although 2.3.5 is what gets stored.
    const std::string atDescription = b.firstSeen("Descripción.  SSS MMM");
    EXPECT_EQ(PasswordBench::rowOf(atDescription, 12, 17, 7), "2.3.4  ");
    EXPECT_EQ(b.option(5).bytes(), optionRecord("2.3.5", "VTA TOT OPCION", "", "VT1KLV").bytes());
    EXPECT_FALSE(b.everShown("ABC"));
  }
  {
    SCOPED_TRACE("delete: the record freed, the others as they were");
    EditorBench b;
    const std::string before = b.passwordFile();
    // The 1 at "1=baja" acts at once, without Enter.
    b.type("5\r1");
    b.push({kEsc});
    EXPECT_EQ(b.run(), 0);
    const std::string after = b.passwordFile();
    ASSERT_EQ(after.size(), before.size());
    // Record 5 starts at byte 196. A freed record is a 0xFF byte followed by 48 blanks, and the
    // file keeps its length.
    EXPECT_EQ(after.substr(4 * 49, 49), "\xFF" + std::string(48, ' '));
    EXPECT_EQ(after.substr(0, 4 * 49) + after.substr(5 * 49), before.substr(0, 4 * 49) + before.substr(5 * 49));
    EXPECT_EQ(b.bells, 1u);
  }
  {
    SCOPED_TRACE("Esc at 1=baja, Esc at the menu path: nothing written");
    EditorBench b;
    const std::string before = b.passwordFile();
    b.type("5\r");
    b.push({kEsc});
    b.type("6\r");
    b.push({kEnter});
    b.type("9.9.9");
    // The first Esc drops the half-typed path 9.9.9 and returns to the number prompt; the second
    // ends the program.
    b.push({kEsc, kEsc});
    EXPECT_EQ(b.run(), 0);
    EXPECT_EQ(b.passwordFile(), before);
    EXPECT_EQ(b.bells, 0u);
    EXPECT_EQ(b.keys.remaining(), 0u);
  }
}

TEST(AccessPasswordEditorTest, RefusedNumbersAndAFullFile) {
  // One number below the range, one above the 1000 records, and a blank field. 1001 has no Enter
  // because its fourth digit already ends the field; an Enter there would be taken as the
  // message's key.
  for (const char* number : {"0\r", "1001", "\r"}) {  // four digits end the field
    SCOPED_TRACE(number);
    EditorBench b;
    const std::string before = b.passwordFile();
    b.type(number);
    b.push({kEnter, kEsc});  // the message's key, then the end
    EXPECT_EQ(b.run(), 0);
    EXPECT_TRUE(b.shows(b.screens.size() - 1, "Número de menú."));
    // The last wait is the number prompt again, so the message is on the screen one wait earlier.
    EXPECT_TRUE(b.shows(b.screens.size() - 2, "Invalido..."));
    EXPECT_EQ(b.passwordFile(), before);
  }
  EditorBench b;
  // Fills every remaining record, so F1 finds none free. A record with a path but no description,
  // password or program still counts as in use.
  for (long n = 7; n <= kOptionRecordCount; ++n) b.option(n, optionRecord("9", "", "", ""));
  b.push({kF1, kEnter, kEsc});
  EXPECT_EQ(b.run(), 0);
  EXPECT_TRUE(b.shows(b.screens.size() - 2, "No hay espacio"));
}

// The password file is never left short of records or with a gap of zero
// bytes that the option check would take as a password no key gives.
TEST(AccessPasswordEditorTest, ThePasswordFileIsAlwaysWhole) {
  const std::string free = "\xFF" + std::string(A::kLength - 1, ' ');
  {
    SCOPED_TRACE("a missing file is made as the installation makes it, whatever the umask");
    PasswordBench b;
    std::filesystem::remove(b.tb.data(A::kFile));
    b.type(kManager);
    b.push({kEsc});
    // This mask would strip the group's read permission from a newly created file, so the 0640
    // below shows that the mode doesn't depend on it. The mask belongs to the whole process and is
    // put back before the ASSERT lines, which may leave the test early.
    const mode_t mask = ::umask(077);
    EXPECT_EQ(b.run(QuickEditor), 0);
    ::umask(mask);
    const std::string file = b.passwordFile();
    ASSERT_EQ(file.size(), kOptionRecordCount * A::kLength);
    for (long r = 0; r < kOptionRecordCount; ++r) ASSERT_EQ(file.substr(r * A::kLength, A::kLength), free) << r + 1;
    EXPECT_EQ(std::filesystem::status(b.tb.data(A::kFile)).permissions(), std::filesystem::perms(0640));
  }
  {
    SCOPED_TRACE("option 5 written on a one-record file: records 2 to 4 free");
    PasswordBench b;
    const Record first = optionRecord("1.1", "PRIMERA", "", "VT1KLV");
    b.tb.writeFile(A::kFile, std::string(first.bytes().begin(), first.bytes().end()));
    b.type(kManager);
    b.type("5\r1.1.5\rQUINTA\rXY\rVT5KLV");
    b.push({kEsc});
    EXPECT_EQ(b.run(QuickEditor), 0);
    const Record fifth = optionRecord("1.1.5", "QUINTA", "XY", "VT5KLV");
    // The file grows from 49 to 245 bytes: the first record untouched, three free records filling
    // the gap, then the fifth.
    EXPECT_EQ(b.passwordFile(), std::string(first.bytes().begin(), first.bytes().end()) + free + free + free +
                                    std::string(fifth.bytes().begin(), fifth.bytes().end()));
  }
}

TEST(AccessPasswordEditorTest, F8TakesTheOptionListsAnswer) {
  EditorBench b;
  std::string blankSeen;
  // Registered under the name the editor calls on F8. It reads the hand-over before replacing it,
  // which shows that the editor passes four blanks; the 0003 handed back then opens record 3 as if
  // typed.
  b.tb.processes().addProgram("CMNKLV", [&] {
    blankSeen = ReadHandOver(b.tb.ctx(), kOptionHandOver);
    HandBack(b.tb.ctx(), kOptionHandOver, "0003");
    return 0;
  });
  b.push({kF8, kEsc, kEsc});  // record 3 opened: Esc at 1=baja, Esc at the number
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(blankSeen, "    ");
  EXPECT_EQ(b.tb.processes().calls(), std::vector<std::string>{"CMNKLV"});
  EXPECT_EQ(PasswordBench::rowOf(b.firstSeen("1=baja"), 12, 11, 11), "0003││1.1.3");
}

// ---- MCAKLV ----

struct ChangeBench : PasswordBench {
  ChangeBench() {
    Record p(P::kLength, 0);
    // Gives neighbouring bytes different values, for instance 188 at byte 100 (700 modulo 256), so
    // that damage around the password shows in a comparison. The password is set afterwards, or
    // this loop would overwrite it.
    for (std::size_t i = 0; i < P::kLength; ++i) p.setByte(static_cast<std::uint32_t>(i), static_cast<std::uint8_t>(i * 7));
    p.set(P::systemPassword, "QWXYZ");
    fixture::writeRecord(tb.data(P::kFile), 1, p);
    option(12, optionRecord("1.2.1", "VTA PLU UNIDADES", "JKLMN", "VP2KLV"));
    option(59, optionRecord("3.6", "MODIFICA CLAVES", "", "MCAKLV"));
  }
  int run() { return PasswordBench::run(McaklvMain); }
  std::string parameters() const { return tb.readFile(P::kFile); }
};

TEST(PasswordChangeTest, ChangesOnlyThePasswordsBytes) {
  struct Case {
    const char* number;
    std::size_t offset;  // of the password's bytes in its file
    bool reminder;
  };
  // The password lies 38 bytes into an option record, after one leading byte, 7 of menu path and
  // 30 of description. That puts it at byte 577 for option 12 and 2880 for option 59. Number 0
  // stands for the system password in the parameters file.
  const Case cases[] = {{"0", 174, true}, {"12", 11 * 49 + 38, false}, {"59", 58 * 49 + 38, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    ChangeBench b;
    const bool system = std::string(c.number) == "0";
    const std::string before = system ? b.parameters() : b.passwordFile();
    b.type(std::string(c.number) + "\r");
    b.type("NUE\r");
    // The reminder box waits for a key of its own. The check that no keys remain would fail if the
    // box didn't take it.
    if (c.reminder) b.push({kEnter});
    b.push({kEsc});
    EXPECT_EQ(b.run(), 0);
    EXPECT_EQ(b.keys.remaining(), 0u);
    const std::string after = system ? b.parameters() : b.passwordFile();
    ASSERT_EQ(after.size(), before.size());
    // A shorter password is padded with blanks to its five bytes, so nothing of the old one is
    // left behind.
    EXPECT_EQ(after.substr(c.offset, 5), "NUE  ");
    EXPECT_EQ(after.substr(0, c.offset) + after.substr(c.offset + 5),
              before.substr(0, c.offset) + before.substr(c.offset + 5));
    EXPECT_EQ(b.bells, 1u);
    const std::string box = b.firstSeen("Guarde en un");
    EXPECT_EQ(!box.empty(), c.reminder);
    if (c.reminder) {
      EXPECT_EQ(PasswordBench::rowOf(box, 16, 60, 12), " IMPORTANTE ");
      EXPECT_EQ(PasswordBench::rowOf(box, 20, 60, 12), "   NUE      ");
    }
    // The stored passwords never reach the screen.
    EXPECT_FALSE(b.everShown("QWXYZ"));
    EXPECT_FALSE(b.everShown("JKLMN"));
  }
}

TEST(PasswordChangeTest, EscOrAnUntouchedFieldWritesNothingAndShowsNothing) {
  // Typed and left with Esc; Enter on the field as it came; a cursor key, then Enter.
  const std::vector<std::vector<Key>> edits = {
      {Key::chr('A'), Key::chr('B'), kEsc}, {kEnter}, {Key::ext(key::Right), Key::ext(key::Home), kEnter}};
  for (const char* number : {"0", "12", "59"}) {
    for (const std::vector<Key>& edit : edits) {
      SCOPED_TRACE(std::string(number) + " after " + std::to_string(edit.size()) + " keys");
      ChangeBench b;
      const std::string params = b.parameters(), passwords = b.passwordFile();
      b.type(std::string(number) + "\r");
      for (const Key& k : edit) b.push({k});
      b.push({kEsc});
      EXPECT_EQ(b.run(), 0);
      EXPECT_EQ(b.keys.remaining(), 0u);
      EXPECT_EQ(b.parameters(), params);
      EXPECT_EQ(b.passwordFile(), passwords);
      EXPECT_EQ(b.bells, 0u);
      EXPECT_TRUE(b.firstSeen("Guarde en un").empty());
      EXPECT_FALSE(b.everShown("QWXYZ"));
      EXPECT_FALSE(b.everShown("JKLMN"));
    }
  }
}

TEST(PasswordChangeTest, RefusedNumbers) {
  struct Case {
    std::vector<Key> keys;
    const char* message;
  };
  // Option 13 is free because the bench fills just 12 and 59. In each case the Enter pushed
  // afterwards answers the message and Esc leaves the number prompt.
  const Case cases[] = {
      {typed("13\r"), "No existe..."},   // a free record
      {typed("\r"), "Invalido..."},      // a blank number
      {{kF8}, "Invalido..."},            // nothing chosen in the list
      {typed("1001"), "Invalido..."},
  };
  for (const Case& c : cases) {
    ChangeBench b;
    const std::string params = b.parameters(), passwords = b.passwordFile();
    b.keys.pushAll(c.keys);
    b.push({kEnter, kEsc});
    EXPECT_EQ(b.run(), 0);
    EXPECT_TRUE(b.shows(b.screens.size() - 2, c.message)) << c.message;
    EXPECT_EQ(b.parameters(), params);
    EXPECT_EQ(b.passwordFile(), passwords);
  }
}

TEST(PasswordChangeTest, NoParametersRecordNoSystemPassword) {
  // The text is merely a switch: empty stands for a parameters file of zero bytes, anything else
  // for no file.
  for (const std::string& params : {std::string("missing"), std::string()}) {
    SCOPED_TRACE(params.empty() ? "an empty file" : "no file");
    ChangeBench b;
    if (params.empty())
      b.tb.writeFile(P::kFile, "");
    else
      std::filesystem::remove(b.tb.data(P::kFile));
    b.type("0\r");
    b.push({kEnter, kEsc});
    EXPECT_EQ(b.run(), 0);
    EXPECT_TRUE(b.shows(b.screens.size() - 2, "No existe..."));
    // A refused change must not create the missing file as a side effect.
    EXPECT_EQ(std::filesystem::exists(b.tb.data(P::kFile)), params.empty());
    if (params.empty()) {
      EXPECT_EQ(b.parameters(), "");
    }
  }
}

TEST(PasswordChangeTest, AnOptionFreedMeanwhileIsNotWritten) {
  ChangeBench b;
  b.type("12\r");
  b.keys.beforeKey = [&](std::size_t n) {
    // While the password is typed, the editor frees the record.
    if (n == 4) b.option(12, FreeOptionRecord());
  };
  b.type("NUE\r");
  b.push({kEnter, kEsc});
  EXPECT_EQ(b.run(), 0);
  // The whole record is compared, so even the password's five bytes written into the freed record
  // would be noticed.
  EXPECT_EQ(b.option(12).bytes(), FreeOptionRecord().bytes());
}

}  // namespace
}  // namespace klv
