#include "shared/fieldprompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/text.h"
#include "testkit/bench.h"

namespace klv {
namespace {

using test::TestBench;

constexpr int kRow = 8, kCol = 40;
constexpr std::uint8_t kShown = 0x7F;  // 15 on 7

std::vector<Key> keys(const std::string& s) {
  std::vector<Key> v;
  for (unsigned char c : s) v.push_back(c == '\r' ? Key::chr(key::Enter) : c == 27 ? Key::chr(key::Esc) : Key::chr(c));
  return v;
}

// The check of every case: "42" and the empty text are taken, "9" is refused
// with a beep, anything else with "Invalido...". An acknowledged message takes
// one key (a blank in the scripts below).
FieldCheck check(const std::string& t) {
  if (t == "42" || t.empty()) return FieldCheck::accept(t);
  if (t == "9") return FieldCheck::beep();
  return FieldCheck::refuse();
}

TEST(FieldPrompt, KeyTable) {
  struct Case {
    const char* name;
    FieldEcho echo;
    FieldRefusal refusal;
    std::string value;   // before the prompt
    std::string script;  // \r Enter, \x1b Esc
    FieldAnswer answer;
    std::string after;                // value after the prompt
    std::vector<std::string> checked;  // the texts the check saw
    bool shown;                       // the field in 15 on 7 at the end
    int beeps;
  } cases[] = {
      {"taken at once", FieldEcho::Accepted, FieldRefusal::EditAgain, "", "42\r", FieldAnswer::Accepted, "42", {"42"}, true, 0},
      {"blank start edits empty", FieldEcho::Accepted, FieldRefusal::EditAgain, "  ", "\r", FieldAnswer::Accepted, "", {""}, true, 0},
      {"refused, edited again from the typed text", FieldEcho::Accepted, FieldRefusal::EditAgain, "old", "7\r \r \x1b",
       FieldAnswer::Left, "old", {"7", "7"}, false, 2},
      {"refused, edited again empty", FieldEcho::Accepted, FieldRefusal::EditAgainEmpty, "", "7\r \r",
       FieldAnswer::Accepted, "", {"7", ""}, true, 1},
      {"refused back to the caller", FieldEcho::Typed, FieldRefusal::Return, "", "7\r ", FieldAnswer::Refused, "7", {"7"},
       true, 1},
      {"typed text shown before the check", FieldEcho::Typed, FieldRefusal::EditAgain, "", "7\r \x1b",
       FieldAnswer::Left, "7", {"7"}, false, 1},
      {"beep alone, no message", FieldEcho::Accepted, FieldRefusal::EditAgainEmpty, "", "9\r42\r",
       FieldAnswer::Accepted, "42", {"9", "42"}, true, 1},
      {"not shown", FieldEcho::None, FieldRefusal::EditAgain, "", "42\r", FieldAnswer::Accepted, "42", {"42"}, false, 0},
      {"left at once", FieldEcho::Typed, FieldRefusal::EditAgain, "5", "\x1b", FieldAnswer::Left, "5", {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBench bench;
    bench.keys().pushAll(keys(c.script));
    const FieldSpec f{.row = kRow, .column = kCol, .length = 4, .kind = FieldKind::Any,
                      .help = cp(" Número.  Enter=sigue."), .keys = {{12, "Enter"}}, .echo = c.echo,
                      .refusal = c.refusal};
    std::string value = c.value;
    std::vector<std::string> checked;
    FieldAnswer answer{};
    bench.run([&](ProgramContext& ctx) {
      EditorCommon ed;
      MessageFields mf;
      answer = AskField(ctx, ed, mf, f, value, [&](const std::string& t) {
        checked.push_back(t);
        return check(t);
      });
      return 0;
    });
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(value, c.after);
    EXPECT_EQ(checked, c.checked);
    EXPECT_EQ(bench.attrAt(kRow, kCol) == kShown, c.shown) << bench.screenDump();
    if (c.shown) {
      EXPECT_EQ(bench.at(kRow, kCol, 4), padRight(c.after, 4));
    }
    EXPECT_EQ(static_cast<int>(bench.beeps()), c.beeps);  // each message beeps too
    // The help line of the last edit, its key in 16 on 15 (a refusal's message blanks it).
    if (c.answer != FieldAnswer::Refused) {
      EXPECT_EQ(bench.at(24, 2, 22), cp(" Número.  Enter=sigue.")) << bench.screenDump();
      EXPECT_EQ(bench.attrAt(24, 12), 0xF0);
      EXPECT_EQ(bench.attrAt(24, 17), kShown);
    }
  }
}

}  // namespace
}  // namespace klv
