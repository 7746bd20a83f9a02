/*
 * Feeds ParklvMain a queue of keys and checks record 1 of the parameters file afterwards. The
 * editor asks nine fields in a fixed order (four flags, print limit, PLU filter, VAT included,
 * percentage, class vector) and then opens a save window. Enter accepts a valid field as it
 * stands, so the tests walk to a field with Enters and read the shot of that wait: shot 0 is field
 * 1, and a pass without corrections reaches the window at shot 9. The file is expected to change
 * only when the window is answered with F1 or 1.
 */
#include "maintenance/parameters.h"

#include <gtest/gtest.h>

#include "maintenance/fixture.h"
#include "platform/text.h"

namespace klv {
namespace {

namespace R = ParametersRecord;
const Key kEnter = Key::chr(key::Enter), kEsc = Key::chr(key::Esc), kUp = Key::ext(key::Up);
const Key kF1 = Key::ext(key::F1), kF2 = Key::ext(key::F2);

// A record with something in every byte PARKLV must not touch.
Record storedParameters() {
  // The fillers r, x, y and z sit beside the edited bytes, so a write one position off shows up in
  // a whole-record comparison.
  Record r = fixture::parametersRecord("LA FONDA", "CLAVE", 50, 500, 7, 120);
  r.set(R::batchReportFlags, "0101" + std::string(90, 'r') + "fin100");
  r.set(R::optionFlags, "x0y1" + std::string(16, 'z'));
  r.setSingle(R::taxRate, 0, 16.0f);
  r.set(R::classTable, "AAAABBBB");
  r.setI16(R::printLimit, 0, 40);
  r.set(R::reserved1, "reservado1");
  r.set(R::reserved2, "res.2");
  r.set(R::archiveDirectory, "ARCHIV");
  return r;
}

// The stored record is a parameter so that a test can start from damaged values.
struct ParametersBench : test::ShotBench {
  explicit ParametersBench(const Record& stored = storedParameters()) {
    test::writeWorkday(tb);
    fixture::writeRecord(tb.data(AccessPasswordRecord::kFile), 54, Record(AccessPasswordRecord::kLength, ' '));
    fixture::writeRecord(tb.data(R::kFile), 1, stored);
  }
  Record stored() const { return fixture::readRecord(tb.data(R::kFile), 1, R::kLength); }
  // True when some key wait showed the message on row 24.
  bool showed(const std::string& message) const {
    for (const auto& s : keys.shots)
      if (test::shotText(s, 24, 2, static_cast<int>(message.size())) == message) return true;
    return false;
  }
};

std::vector<Key> enters(int n) { return std::vector<Key>(static_cast<std::size_t>(n), kEnter); }

TEST(Parklv, FullPassChangesOnlyTheEditedBytes) {
  ParametersBench b;
  b.keys.type("1010");  // the four flags (each field ends when full)
  // 250 leaves one of the four positions free and so needs Enter; a four-digit limit ends the
  // field by itself. The same goes for 8.5 in the five-position percentage.
  b.keys.type("250");
  b.keys.push(kEnter);
  b.keys.type("10");  // PLU filter, VAT included
  b.keys.type("8.5");
  b.keys.push(kEnter);
  b.keys.type("BBBBAAAA");
  b.keys.type("1");  // save
  ASSERT_EQ(b.run(ParklvMain), 0);
  Record want = storedParameters();
  want.set(text(1, 4), "1010");
  // The screen asks for the PLU filter first, but its byte lies after the VAT one: the typed 10
  // puts 1 at offset + 3 and 0 at offset + 1. The y between them must survive.
  want.setByte(R::optionFlags.offset + 1, '0');
  want.setByte(R::optionFlags.offset + 3, '1');
  want.setSingle(R::taxRate, 0, 8.5f);
  want.set(R::classTable, "BBBBAAAA");
  want.setI16(R::printLimit, 0, 250);
  EXPECT_EQ(b.stored(), want);
  // A longer file would mean that the save appended a record instead of rewriting the first.
  EXPECT_EQ(b.tb.readFile(R::kFile).size(), R::kLength);
}

TEST(Parklv, ScreenAndHelpLines) {
  ParametersBench b;
  // Eight Enters lead from field 1 to the class vector at shot 8, and the Esc there returns to the
  // percentage at shot 9. The remaining Escs walk back past field 1, which ends the run unsaved.
  b.keys.pushAll(enters(8));
  b.keys.push(kEsc);  // at the class vector: back to the percentage
  b.keys.pushAll(std::vector<Key>(9, kEsc));
  ASSERT_EQ(b.run(ParklvMain), 0);
  const auto& first = b.keys.shots.at(0);
  EXPECT_EQ(test::shotText(first, 3, 3, 10), cp("Parámetros"));
  EXPECT_EQ(test::shotText(first, 8, 3, 7), "Empresa");
  EXPECT_EQ(test::shotText(first, 8, 12, 8), "LA FONDA");
  EXPECT_EQ(test::shotText(first, 14, 4, 1), "0");
  EXPECT_EQ(test::shotText(first, 17, 4, 1), "1");
  EXPECT_EQ(test::shotText(first, 14, 22, 4), "  40");
  EXPECT_EQ(test::shotText(first, 15, 25, 1), "1");
  EXPECT_EQ(test::shotText(first, 14, 39, 1), "0");
  EXPECT_EQ(test::shotText(first, 15, 39, 6), "16.00%");
  EXPECT_EQ(test::shotText(first, 16, 39, 8), "AAAABBBB");
  EXPECT_EQ(test::shotText(first, 16, 49, 3), "AyB");
  EXPECT_EQ(test::shotText(first, 24, 2, 67), " Imprime reporte de ventas anuales por importe      .  1=SI,  0=NO.");
  EXPECT_EQ(test::shotAttr(first, 24, 57), makeAttr(16, 15));  // the "1" of "1=SI"
  EXPECT_EQ(test::shotAttr(first, 24, 58), makeAttr(15, 7));
  EXPECT_EQ(test::shotAttr(first, 14, 4), makeAttr(15, 1));  // the field being edited
  const auto& vector = b.keys.shots.at(8);
  EXPECT_EQ(test::shotText(vector, 24, 2, 39), " Vector de alimentos y bebidas.  A y B.");
  // Columns 35 and 39 hold the A and the B of "A y B", highlighted like the 1 in the flag's help
  // line.
  EXPECT_EQ(test::shotAttr(vector, 24, 35), makeAttr(16, 15));
  EXPECT_EQ(test::shotAttr(vector, 24, 39), makeAttr(16, 15));
  EXPECT_EQ(test::shotText(b.keys.shots.at(9), 15, 39, 5), "16.00");  // back one step
  EXPECT_EQ(b.stored(), storedParameters());
}

TEST(Parklv, EscAtTheFirstFieldWritesNothing) {
  // Both keys mean one step back, and before field 1 there is none, so either ends the program.
  for (Key k : {kEsc, kUp}) {
    ParametersBench b;
    std::string before = b.tb.readFile(R::kFile);
    b.keys.push(k);
    ASSERT_EQ(b.run(ParklvMain), 0);
    EXPECT_EQ(b.tb.readFile(R::kFile), before);
  }
}

TEST(Parklv, SaveChoiceWindowKeys) {
  struct Case {
    const char* name;
    std::vector<Key> window;  // keys from the window on
    bool saved, invalidShown;
  };
  // After c the pass starts again at step 1: nine Enters accept the fields and F1 saves. Flag 1
  // must then be the typed 1; had c reloaded the record, it would be 0 again.
  std::vector<Key> keptThenSaved{Key::chr('c')};
  for (Key k : enters(9)) keptThenSaved.push_back(k);  // step 1 starts with the typed "1"
  keptThenSaved.push_back(kF1);
  // Cases that expect no save finish with Esc at step 1, the way out without writing. The Esc and
  // Up cases need an Enter to accept the vector again before F1; in the refused ones the key after
  // the bad answer only clears the message.
  const Case cases[] = {
      {"F1 saves", {kF1}, true, false},
      {"1 saves", {Key::chr('1')}, true, false},
      {"F2 then Esc at step 1", {kF2, kEsc}, false, false},
      {"C goes back to step 1", {Key::chr('C'), kEsc}, false, false},
      {"c keeps the typed values", keptThenSaved, true, false},
      {"Esc goes back to step 9", {kEsc, kEnter, kF1}, true, false},
      {"Up goes back to step 9", {kUp, kEnter, kF1}, true, false},
      {"another answer is refused", {Key::chr('x'), kEnter, kF1}, true, true},
      {"Enter on an empty answer is refused", {kEnter, kEnter, kF1}, true, true},
  };
  for (const Case& c : cases) {
    ParametersBench b;
    b.keys.type("1");  // flag 1: "0" becomes "1"
    b.keys.pushAll(enters(8));
    b.keys.pushAll(c.window);
    ASSERT_EQ(b.run(ParklvMain), 0) << c.name;
    EXPECT_EQ(b.keys.remaining(), 0u) << c.name;
    EXPECT_EQ(b.stored().get(text(1, 1)), c.saved ? "1" : "0") << c.name;
    EXPECT_EQ(b.showed("Invalido..."), c.invalidShown) << c.name;
  }
}

TEST(Parklv, SaveWindowDrawing) {
  ParametersBench b;
  // Nine Enters use shots 0 to 8, so shot 9 is the window. One Esc returns to the vector, and nine
  // more go back through field 1 and out.
  b.keys.pushAll(enters(9));
  b.keys.push(kEsc);
  b.keys.pushAll(std::vector<Key>(9, kEsc));
  ASSERT_EQ(b.run(ParklvMain), 0);
  const auto& w = b.keys.shots.at(9);
  EXPECT_EQ(test::shotText(w, 24, 2, 22), cp(" Seleccione la opción."));
  EXPECT_EQ(test::shotText(w, 19, 68, 9), "F1=grabar");
  EXPECT_EQ(test::shotText(w, 20, 68, 11), "F2=cancelar");
  EXPECT_EQ(test::shotText(w, 21, 68, 11), "\x18 =regresar");
  EXPECT_EQ(test::shotAttr(w, 19, 68), makeAttr(1, 7));
  EXPECT_EQ(test::shotAttr(w, 19, 70), makeAttr(15, 7));
  EXPECT_EQ(test::shotAttr(w, 20, 65), makeAttr(15, 1));
  // The window is gone at the next field.
  EXPECT_EQ(test::shotText(b.keys.shots.at(10), 19, 68, 9), std::string(9, ' '));
}

// Each case types `input` at step `step` (1-9), Enters through the rest and saves.
TEST(Parklv, ValidationOfEachField) {
  struct Case {
    const char* name;
    int step;
    std::vector<Key> input;
    bool refused;
    Field field;
    std::string expected;  // the field's bytes after the save
  };
  // Pass enter as false when the text fills its field: the field then ends by itself, and an extra
  // Enter would be taken by the next one.
  auto typed = [](std::string s, bool enter = true) {
    std::vector<Key> k;
    for (unsigned char c : s) k.push_back(Key::chr(c));
    if (enter) k.push_back(kEnter);
    return k;
  };
  // Gives the four bytes a record stores for this value, since the result is compared as raw field
  // bytes and not as a number.
  auto single = [](float f) {
    Record r(4);
    r.setSingle(0, f);
    return r.str(0, 4);
  };
  auto int16 = [](std::int16_t v) {
    Record r(2);
    r.setI16(0, v);
    return r.str(0, 2);
  };
  const Field flag1 = text(1, 1), pluFilter = text(104, 1);
  const Key del = Key::ext(key::Del);
  // A refused entry expects the stored value, because the field is offered again as it started and
  // a plain Enter accepts it. The percentage runs from 0 to below 100: 99.99 passes, -1 and 100 do
  // not. 1.5.3 fills the five positions and is read up to its second point. Empty is allowed for
  // the numbers, where it gives 0, but not for the flags.
  const Case cases[] = {
      {"empty flag", 1, {del, kEnter}, true, flag1, "0"},
      {"flag 2", 1, typed("2", false), true, flag1, "0"},
      {"empty PLU filter", 6, {del, kEnter}, true, pluFilter, "1"},
      {"empty VAT included", 7, {del, kEnter}, true, text(102, 1), "0"},
      {"empty print limit is 0", 5, {del, del, kEnter}, false, R::printLimit, int16(0)},
      {"print limit 9999", 5, typed("9999", false), false, R::printLimit, int16(9999)},
      {"percentage 1.5.3 is 1.5", 8, typed("1.5.3", false), false, R::taxRate, single(1.5f)},
      {"percentage 99.99", 8, typed("99.99", false), false, R::taxRate, single(99.99f)},
      {"percentage -1", 8, typed("-1"), true, R::taxRate, single(16.0f)},
      {"percentage 100", 8, typed("100"), true, R::taxRate, single(16.0f)},
      {"empty percentage is 0", 8, {del, del, del, del, del, kEnter}, false, R::taxRate, single(0.0f)},
      {"vector of 7", 9, typed("AABBAAB"), true, R::classTable, "AAAABBBB"},
      {"lower-case vector", 9, typed("aaaabbbb", false), true, R::classTable, "AAAABBBB"},
      {"vector with a typed last blank", 9, typed("AB AB A ", false), false, R::classTable, "AB AB A "},
      {"vector with a leading blank", 9, typed(" BBBAAAA", false), false, R::classTable, " BBBAAAA"},
      {"vector of blanks", 9, typed("        ", false), false, R::classTable, "        "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParametersBench b;
    // For step 5 this queues four Enters, the input, four more Enters for steps 6 to 9 and F1. A
    // refusal adds two keys, one for the message and one for the field asked again.
    b.keys.pushAll(enters(c.step - 1));
    b.keys.pushAll(c.input);
    if (c.refused) b.keys.push(Key::chr('x'));  // the message's key; then the field again
    if (c.refused) b.keys.push(kEnter);
    b.keys.pushAll(enters(9 - c.step));
    b.keys.push(kF1);
    ASSERT_EQ(b.run(ParklvMain), 0) << c.name;
    EXPECT_EQ(b.keys.remaining(), 0u) << c.name;
    EXPECT_EQ(b.showed("Invalido..."), c.refused) << c.name;
    EXPECT_EQ(b.stored().get(c.field), c.expected) << c.name;
  }
}

TEST(Parklv, DamagedStoredValues) {
  struct Case {
    const char* name;
    float percent;
    std::int16_t limit;
    const char* shownPercent;
    std::string keys;  // at the print limit, then at the percentage
    bool refused;
    float savedPercent;
    std::int16_t savedLimit;
  };
  // The screen shows what the record holds, but the edit may start from something else: 150 and -3
  // start empty and become 0, and -5 loses its sign and becomes 5. 12345 has one digit too many
  // for the four positions and is refused until 77 replaces it.
  const Case cases[] = {
      {"percentage 150 starts empty, Enter stores 0", 150.0f, 40, "%150.00%", "", false, 0.0f, 40},
      {"negative percentage", -3.0f, 40, "-3.00%", "", false, 0.0f, 40},
      {"print limit out of range is refused", 16.0f, 12345, "16.00%", "", true, 16.0f, 77},
      {"negative print limit is its digits", 16.0f, -5, "16.00%", "", false, 16.0f, 5},
  };
  for (const Case& c : cases) {
    Record stored = storedParameters();
    stored.setSingle(R::taxRate, 0, c.percent);
    stored.setI16(R::printLimit, 0, c.limit);
    ParametersBench b(stored);
    b.keys.pushAll(enters(4));
    b.keys.push(kEnter);  // print limit as it starts
    if (c.refused) {
      b.keys.push(Key::chr('x'));
      b.keys.type("77");
      b.keys.push(kEnter);
    }
    b.keys.pushAll(enters(2));
    b.keys.push(kEnter);  // percentage as it starts
    b.keys.push(kEnter);
    b.keys.push(kF1);
    ASSERT_EQ(b.run(ParklvMain), 0) << c.name;
    EXPECT_EQ(test::shotText(b.keys.shots.at(0), 15, 39, static_cast<int>(std::string(c.shownPercent).size())),
              c.shownPercent)
        << c.name;
    EXPECT_EQ(b.showed("Invalido..."), c.refused) << c.name;
    EXPECT_EQ(b.stored().single(R::taxRate), c.savedPercent) << c.name;
    EXPECT_EQ(b.stored().i16(R::printLimit), c.savedLimit) << c.name;
  }
}

TEST(Parklv, DayCloseChangeMadeWhileEditingIsKept) {
  ParametersBench b;
  b.keys.type("1");
  b.keys.pushAll(enters(8));
  // While the window waits, the day close appends a waiter card.
  b.keys.onWait = [&](std::size_t n) {
    // Wait 9 is the save window: the typed 1 takes wait 0 and the eight Enters waits 1 to 8. The
    // count goes from 7 to 8 after the fields were edited, so a save that wrote an earlier copy
    // back whole would return it to 7.
    if (n != 9) return;
    Record r = b.stored();
    r.setSingle(R::waiterCount, 0, 8.0f);
    fixture::writeRecord(b.tb.data(R::kFile), 1, r);
  };
  b.keys.push(kF1);
  ASSERT_EQ(b.run(ParklvMain), 0);
  EXPECT_EQ(b.stored().single(R::waiterCount), 8.0f);
  EXPECT_EQ(b.stored().get(text(1, 1)), "1");
}

TEST(Parklv, MissingOrEmptyParametersFile) {
  for (bool empty : {false, true}) {
    // ShotBench is used directly because ParametersBench would write the very record whose absence
    // is tested.
    test::ShotBench b;
    test::writeWorkday(b.tb);
    fixture::writeRecord(b.tb.data(AccessPasswordRecord::kFile), 54, Record(AccessPasswordRecord::kLength, ' '));
    if (empty) b.tb.writeFile(R::kFile, std::string(100, ' '));
    b.keys.push(kEnter);
    ASSERT_EQ(b.run(ParklvMain), 0);
    EXPECT_EQ(b.shot(24, 2, 12), "No existe...");
    // The message must leave things as found: a missing file is not created, and the one of 100
    // blanks, shorter than a record, is not extended.
    EXPECT_EQ(b.tb.ctx().files.exists(R::kFile), empty);
    if (empty) {
      EXPECT_EQ(b.tb.readFile(R::kFile).size(), 100u);
    }
  }
}

}  // namespace
}  // namespace klv
