/*
 * Drives the waiter card editor AemklvMain with scripted keys against card records written to a
 * test bench, then checks the screens it showed and the bytes it left on disk. A case builds a
 * CardsBench, queues its keys, runs the program once and only then looks at the results. The bench
 * keeps a screen shot for each key waited for, so a position in the shots corresponds to a
 * position in the key script, and adding or dropping a key shifts the indexes used in the checks.
 * Scripts end with Esc at the number prompt, which ends the program.
 */
#include "maintenance/cards.h"

#include <gtest/gtest.h>

#include "maintenance/fixture.h"
#include "maintenance/records.h"
#include "platform/text.h"

namespace klv {
namespace {

using test::Card;
namespace W = WaiterCardRecord;
const Key kEnter = Key::chr(key::Enter), kEsc = Key::chr(key::Esc), kUp = Key::ext(key::Up);
const Key kF1 = Key::ext(key::F1), kF2 = Key::ext(key::F2);

// The order matters: the first entry becomes record 1, and the tests address cards by that
// position. 0007 occurs twice, so a search has to settle on record 2 and not 4; 0009 carries 255
// and counts as not in use; 0000 answers an empty number; group 123 does not fit the two places of
// its field.
std::vector<Card> someCards() {
  return {{"0003", "PEDRO", "PEDRITO", 1},        {"0007", "ANA MARIA LOPEZ", "ANITA", 12},
          {"0009", "BAJA", "BAJA", 3, 255},       {"0007", "OTRA ANA", "OTRA", 2},
          {"0000", "SIN NUMERO", "CERO", 4},      {"0005", "GRUPO RARO", "RARO", 123}};
}

struct CardsBench : test::ShotBench {
  // The default count of 6 matches the six entries of someCards(), so a test that passes its own
  // list has to pass a count with it.
  explicit CardsBench(const std::vector<Card>& cards = someCards(), float count = 6) {
    test::writeWorkday(tb);
    fixture::writeRecord(tb.data(AccessPasswordRecord::kFile), 60, Record(AccessPasswordRecord::kLength, ' '));
    test::writeParameters(tb, count, 0);
    test::writeCards(tb, cards);
  }
  Record card(long n) const { return fixture::readRecord(tb.data(W::kFile), n, W::kLength); }
  std::string cards() const { return tb.readFile(W::kFile); }
  // Looks through every shot because a message is gone again once its key is taken; only as many
  // columns as the message is long are compared, from row 24, column 2.
  bool showed(const std::string& message) const {
    for (const auto& s : keys.shots)
      if (test::shotText(s, 24, 2, static_cast<int>(message.size())) == message) return true;
    return false;
  }
};

// Pass enter as false when the text fills its field, such as four digits of a number or two of a
// group: the field then ends by itself, and an added Enter would answer the next prompt.
std::vector<Key> typed(const std::string& s, bool enter = true) {
  std::vector<Key> k;
  for (unsigned char c : s) k.push_back(Key::chr(c));
  if (enter) k.push_back(kEnter);
  return k;
}

TEST(Aemklv, CardFoundByTypedNumberEditedAndSaved) {
  CardsBench b;
  b.keys.pushAll(typed("7"));
  b.keys.pushAll(typed("ANA LOPEZ"));
  b.keys.pushAll(typed("ANA", true));
  b.keys.pushAll(typed("5", true));
  b.keys.push(kF1);
  b.keys.push(kEsc);  // the next card's number: end
  ASSERT_EQ(b.run(AemklvMain), 0);
  // The first card in use with number 0007 (record 2), only its named bytes.
  Record want = test::waiterCard(someCards()[1]);
  // Starting from the original record makes the comparison cover the whole card, so a save that
  // touched any byte outside these three fields would fail it.
  want.set(W::name, "ANA LOPEZ");
  want.set(W::shortName, "ANA");
  // The 5 was typed over a field showing 12, and the result is 5, not 52.
  want.setI16(W::waiterGroup, 0, 5);
  EXPECT_EQ(b.card(2), want);
  // Record 4 has the same number 0007 and must stay as it was written.
  EXPECT_EQ(b.card(4), test::waiterCard(someCards()[3]));
  // The card shown before editing, and the group as two places afterwards.
  const auto& name = b.keys.shots.at(2);
  // The keys 7 and Enter used shots 0 and 1, so shot 2 is the screen waiting for the first letter
  // of the name.
  EXPECT_EQ(test::shotText(name, 7, 20, 4), "0007");
  EXPECT_EQ(test::shotText(name, 11, 20, 24), "ANITA" + std::string(19, ' '));
  EXPECT_EQ(test::shotText(name, 14, 20, 2), "12");
  EXPECT_EQ(test::shotText(name, 24, 2, 18), " Nombre completo. ");
  EXPECT_EQ(test::shotText(b.keys.shots.back(), 7, 20, 4), "    ");  // the next pass blanks the fields
}

TEST(Aemklv, NumberPromptAndSearch) {
  struct Case {
    const char* name;
    std::vector<Key> number;
    bool found;
    const char* shownName;
  };
  const Case cases[] = {
      {"empty answer looks up 0000", {kEnter}, true, "SIN NUMERO"},
      {"3 is 0003", typed("3"), true, "PEDRO"},
      {"four digits end the field", typed("0003", false), true, "PEDRO"},
      {"a card not in use is never found", typed("9"), false, ""},
      {"no such card", typed("42"), false, ""},
  };
  for (const Case& c : cases) {
    CardsBench b;
    b.keys.pushAll(c.number);
    if (c.found) {
      b.keys.push(kEsc);  // abandon the card at its full name
    } else {
      b.keys.push(Key::chr('x'));  // the message's key
    }
    b.keys.push(kEsc);
    std::string before = b.cards();
    ASSERT_EQ(b.run(AemklvMain), 0) << c.name;
    // No key left over shows that the program passed through exactly the prompts the script was
    // written for.
    EXPECT_EQ(b.keys.remaining(), 0u) << c.name;
    EXPECT_EQ(b.showed("No existe..."), !c.found) << c.name;
    if (c.found) {
      // The last shot is the number prompt that takes the final Esc; the one before it is the card
      // at its full name.
      EXPECT_EQ(test::shotText(b.keys.shots.at(b.keys.shots.size() - 2), 10, 20, 10),
                padRight(c.shownName, 10))
          << c.name;
    }
    EXPECT_EQ(b.cards(), before) << c.name;
  }
}

TEST(Aemklv, GroupAnswers) {
  struct Case {
    const char* name;
    const char* number;
    std::vector<Key> group;
    std::int16_t stored;
    const char* shown;
  };
  // Deleting twice empties the two places of group 01. In the last case x only acknowledges the
  // message, after which 77 fills the field and needs no Enter.
  const Case cases[] = {
      {"empty group is 00", "3", {Key::ext(key::Del), Key::ext(key::Del), kEnter}, 0, "00"},
      {"one digit gets a 0", "3", typed("5"), 5, "05"},
      {"two digits", "3", typed("42", false), 42, "42"},
      // 123 shows as "12" and Enter on it is refused; 77 is then typed.
      {"stored 123 refused unchanged", "5", {kEnter, Key::chr('x'), Key::chr('7'), Key::chr('7')}, 77, "77"},
  };
  for (const Case& c : cases) {
    CardsBench b;
    b.keys.pushAll(typed(c.number));
    b.keys.pushAll({kEnter, kEnter});  // names as they are
    b.keys.pushAll(c.group);
    b.keys.push(kF1);
    b.keys.push(kEsc);
    ASSERT_EQ(b.run(AemklvMain), 0) << c.name;
    EXPECT_EQ(b.keys.remaining(), 0u) << c.name;
    // Number 0003 is record 1 and 0005 is record 6; a case with another number needs its record
    // added here.
    long rec = std::string(c.number) == "3" ? 1 : 6;
    EXPECT_EQ(b.card(rec).i16(W::waiterGroup), c.stored) << c.name;
    // The shot before the last is the save window waiting for F1, where the group is already shown
    // as accepted.
    const auto& window = b.keys.shots.at(b.keys.shots.size() - 2);
    EXPECT_EQ(test::shotText(window, 14, 20, 2), c.shown) << c.name;
    // The expected message hangs on the word "refused" in the case name, so renaming a case can
    // change what is checked.
    EXPECT_EQ(b.showed("Invalido..."), std::string(c.name).find("refused") != std::string::npos) << c.name;
  }
}

TEST(Aemklv, BackStepsAndTheSaveWindow) {
  struct Case {
    const char* name;
    std::vector<Key> keys;  // after the number 3
    bool saved;
  };
  // A save is recognised by changed bytes, so each case expected to save also alters a field: the
  // group to 9, the name to X, the short name to Z. The 1 in the Up case answers the save window
  // as F1 does; the 7 in the last case is refused there, and the Enter after it takes the message
  // away.
  const Case cases[] = {
      {"F2 writes nothing", {kEnter, kEnter, kEnter, kF2, kEsc}, false},
      {"C writes nothing", {kEnter, kEnter, kEnter, Key::chr('C'), kEsc}, false},
      {"Esc in the window goes back to the group", {kEnter, kEnter, kEnter, kEsc, Key::chr('9'), kEnter, kF1, kEsc}, true},
      {"Up at the short name goes back to the name",
       {kEnter, kUp, Key::chr('X'), kEnter, kEnter, kEnter, Key::chr('1'), kEsc},
       true},
      {"Esc at the name abandons the card", {kEsc, kEsc}, false},
      {"another answer is refused", {kEnter, Key::chr('Z'), kEnter, kEnter, Key::chr('7'), kEnter, kF1, kEsc}, true},
  };
  for (const Case& c : cases) {
    CardsBench b;
    b.keys.pushAll(typed("3"));
    b.keys.pushAll(c.keys);
    std::string before = b.cards();
    ASSERT_EQ(b.run(AemklvMain), 0) << c.name;
    EXPECT_EQ(b.keys.remaining(), 0u) << c.name;
    EXPECT_EQ(b.cards() != before, c.saved) << c.name;
  }
  // After F2 the next pass shows four blank fields.
  CardsBench b;
  b.keys.pushAll(typed("3"));
  b.keys.pushAll({kEnter, kEnter, kEnter, kF2, kEsc});
  ASSERT_EQ(b.run(AemklvMain), 0);
  const auto& last = b.keys.shots.back();
  EXPECT_EQ(test::shotText(last, 10, 20, 24), std::string(24, ' '));
  EXPECT_EQ(test::shotText(last, 14, 20, 2), "  ");
}

TEST(Aemklv, WaiterListsThroughThePickRecord) {
  struct Case {
    Key key;
    const char* list;
    bool chosen;
  };
  const Case cases[] = {{Key::ext(key::F8), "YETKLV", true},
                        {Key::ext(key::F9), "YENKLV", false},
                        {Key::ext(key::F10), "YGPKLV", true}};
  for (const Case& c : cases) {
    CardsBench b;
    Record seen;
    b.tb.processes().addProgram(c.list, [&] {
      namespace P = WaiterPickRecord;
      seen = fixture::readRecord(b.tb.data(P::kFile), 1, P::kLength);
      Record r = seen;
      if (c.chosen) {
        r.set(P::waiterNumber, "0007");
        r.setI16(P::pickResult, 0, 1);
      } else {
        r.set(P::waiterNumber, "0007");  // a number without a choice is not taken
      }
      fixture::writeRecord(b.tb.data(P::kFile), 1, r);
      return 0;
    });
    b.keys.push(c.key);
    if (c.chosen) b.keys.push(kEsc);  // at the card's full name
    b.keys.push(kEsc);                // at the number prompt
    ASSERT_EQ(b.run(AemklvMain), 0) << c.list;
    EXPECT_EQ(b.tb.processes().calls(), std::vector<std::string>{c.list});
    EXPECT_EQ(seen.i16(WaiterPickRecord::listRow), 10);
    EXPECT_EQ(seen.i16(WaiterPickRecord::listColumn), 20);
    // The editor hands the record over with 0, so a 1 read afterwards comes from the list.
    EXPECT_EQ(seen.i16(WaiterPickRecord::pickResult), 0);
    // Shot 1 is the first screen after the list returns: the full name of record 2 after a choice,
    // otherwise the number prompt again.
    const auto& after = b.keys.shots.at(1);
    if (c.chosen) {
      EXPECT_EQ(test::shotText(after, 24, 2, 18), " Nombre completo. ") << c.list;
      EXPECT_EQ(test::shotText(after, 10, 20, 15), "ANA MARIA LOPEZ") << c.list;
    } else {
      EXPECT_EQ(test::shotText(after, 24, 2, 9), " Tarjeta.") << c.list;
    }
  }
}

TEST(Aemklv, DayCloseAccumulationMadeWhileEditingIsKept) {
  CardsBench b;
  b.keys.pushAll(typed("3"));
  b.keys.pushAll(typed("PEDRO PEREZ"));
  b.keys.pushAll({kEnter, kEnter});
  // Changes the stored card while the program is running, as another program would. Writing back
  // the whole record as read at the start would lose the 999; the save has to bring only the
  // edited fields into the record as it now stands.
  b.keys.onWait = [&](std::size_t n) {
    if (n != 4) return;  // the save window
    Record r = b.card(1);
    r.setSingle(W::salesAmount, 100, 999.0f);
    fixture::writeRecord(b.tb.data(W::kFile), 1, r);
  };
  b.keys.push(kF1);
  b.keys.push(kEsc);
  ASSERT_EQ(b.run(AemklvMain), 0);
  EXPECT_EQ(b.card(1).single(W::salesAmount, 100), 999.0f);
  EXPECT_EQ(b.card(1).get(W::name), padRight("PEDRO PEREZ", 24));
}

TEST(Aemklv, ScreenAndHelpLine) {
  CardsBench b;
  b.keys.push(kEsc);
  ASSERT_EQ(b.run(AemklvMain), 0);
  const auto& s = b.keys.shots.at(0);
  EXPECT_EQ(test::shotText(s, 3, 3, 8), "Tarjetas");
  // cp() gives one byte per column, so the accented letter counts once and the text is 14 long.
  EXPECT_EQ(test::shotText(s, 7, 3, 14), cp("Número tarjeta"));
  EXPECT_EQ(test::shotText(s, 14, 3, 13), "Grupo meseros");
  EXPECT_EQ(test::shotText(s, 24, 2, 72),
            cp(" Tarjeta.  F8=por número.  F9=por nombre.  F10=por grupo.  ESC=terminar."));
  // These are the columns where F8, F9, F10 and ESC begin: the text starts at column 2 with a
  // blank, "Tarjeta." fills 3 to 10, and two blanks put F8 at 13. Column 12, just before it, has
  // the plain colour of the line.
  for (int col : {13, 29, 45, 61}) EXPECT_EQ(test::shotAttr(s, 24, col), makeAttr(16, 15)) << col;
  EXPECT_EQ(test::shotAttr(s, 24, 12), makeAttr(15, 7));
  EXPECT_EQ(test::shotAttr(s, 7, 20), makeAttr(15, 1));
}

}  // namespace
}  // namespace klv
