/*
 * Drives the two name updates end to end, AnpklvMain over the PLU records and AnmklvMain over the
 * waiter cards, and compares the record files before and after. A test writes the parameters with
 * the record counts, the records and the source of new names, queues its keys and only then runs
 * the program, since the run takes its keys from that queue. Expected records are built by the
 * same builders as the stored ones, so comparing them whole also covers the year arrays. Where
 * something must happen in the middle of a run, the key wait hook does it while the program waits
 * for its confirmation.
 */
#include "maintenance/names.h"

#include <gtest/gtest.h>

#include <optional>

#include "maintenance/fixture.h"
#include "platform/text.h"
#include "statsdb/posfiles.h"

namespace klv {
namespace {

using test::Card;
using test::Plu;
namespace P = PluStatsRecord;
namespace W = WaiterCardRecord;
const Key kEsc = Key::chr(key::Esc), kF1 = Key::ext(key::F1), kF2 = Key::ext(key::F2), kEnter = Key::chr(key::Enter);

// Base state for both programs: the workday record and two password records of spaces only. The
// tests queue no password keys, and the first shot of a run is already the confirmation window.
struct NamesBench : test::ShotBench {
  NamesBench() {
    test::writeWorkday(tb);
    for (int option : {57, 58})
      fixture::writeRecord(tb.data(AccessPasswordRecord::kFile), option, Record(AccessPasswordRecord::kLength, ' '));
  }
  Record plu(long n) const { return fixture::readRecord(tb.data(P::kFile), n, P::kLength); }
  Record card(long n) const { return fixture::readRecord(tb.data(W::kFile), n, W::kLength); }
  // Looks through the screens of all key waits, because a message can be gone from the final
  // screen. Only as many characters as the message has are compared, so longer text starting with
  // it matches too.
  bool showed(const std::string& message) const {
    for (const auto& s : keys.shots)
      if (test::shotText(s, 24, 2, static_cast<int>(message.size())) == message) return true;
    return false;
  }
};

// Position in the list is the record number. Status 255 marks record 3 as not in use, and 31001 is
// the code the export lacks.
std::vector<Plu> somePlus() {
  return {{"11001", "VIEJO", "VIEJO"},     {"11002", "VIEJO 2", "VIEJO2"}, {"21001", "BAJA", "BAJA", 255},
          {"31001", "SIN LINEA", "SINLIN"}, {"11003", "CORTO", "CORTO"}};
}

// 21001 and 11003 are in the export on purpose: records 3 and 5 can then stay unchanged only
// because of their status and the count, not because no name was found.
void writeAscB(const test::TestBench& b) {
  fixture::PluExportBuilder asc;
  asc.add("11001", "SOPA DE LIMA", "SOPALIMA").add("11002", "", "ENSALADA").add("21001", "NUEVO", "NUEVO");
  asc.add("11001", "SEGUNDA LINEA", "SEGUNDA").add("11003", "CALDO", "CALDO");
  asc.write(b.data(PluExportRecord::kFile));
}

TEST(Anpklv, NamesFromTheExport) {
  NamesBench b;
  test::writeParameters(b.tb, 0, 4);  // the fifth record is past pluCount
  test::writePlus(b.tb, somePlus());
  writeAscB(b.tb);
  b.keys.push(Key::chr('1'));
  // Taken before the run so that only the beeps of the program itself are counted.
  auto beeps = b.tb.beeps();
  ASSERT_EQ(b.run(AnpklvMain), 0);
  EXPECT_EQ(b.tb.beeps(), beeps + 1);
  // Found (the first line wins), a blank long name filled from the short name.
  Record first = test::pluRecord(somePlus()[0]);
  // Only the two names are replaced in a freshly built record, so a rewrite that lost status, code
  // or sales would fail the comparison.
  first.set(P::name, "SOPA DE LIMA");
  first.set(P::shortName, "SOPALIMA");
  EXPECT_EQ(b.plu(1), first);
  Record second = test::pluRecord(somePlus()[1]);
  second.set(P::name, "ENSALADA");
  second.set(P::shortName, "ENSALADA");
  EXPECT_EQ(b.plu(2), second);
  // Not in use, absent from the export, past the count: as they were.
  for (long r : {3, 4, 5}) EXPECT_EQ(b.plu(r), test::pluRecord(somePlus()[static_cast<std::size_t>(r - 1)])) << r;
  const auto& ask = b.keys.shots.at(0);
  EXPECT_EQ(test::shotText(ask, 3, 3, 15), "Nombres de PLUs");
  EXPECT_EQ(test::shotText(ask, 8, 21, 34), cp("El sistema actualizará el nombre  "));
  EXPECT_EQ(test::shotText(ask, 11, 21, 34), cp("grabará el nombre corto.          "));
  EXPECT_EQ(b.tb.at(24, 57, 12), "Actualizando");
  EXPECT_EQ(b.tb.at(24, 70, 6), "100.0%");
}

TEST(Anpklv, MissingExportIsReportedBeforeAsking) {
  NamesBench b;
  test::writeParameters(b.tb, 0, 2);
  test::writePlus(b.tb, somePlus());
  // The employee file is present, which leaves the export as the only missing source; the program
  // then calls MGPKLV and still returns 0.
  fixture::PosMasterBuilder().employee(1, "0001", "X").write(b.tb.data(PosEmployeeRecord::kFile));
  std::string before = b.tb.readFile(P::kFile);
  ASSERT_EQ(b.run(AnpklvMain), 0);  // asks nothing: no key
  EXPECT_EQ(b.tb.processes().calls(), std::vector<std::string>{"MGPKLV"});
  EXPECT_EQ(b.tb.readFile(P::kFile), before);
}

TEST(Anpklv, NoPosMasterFileNeeded) {
  NamesBench b;
  test::writeParameters(b.tb, 0, 1);
  test::writePlus(b.tb, somePlus());
  writeAscB(b.tb);
  b.keys.push(kF1);
  ASSERT_EQ(b.run(AnpklvMain), 0);
  EXPECT_TRUE(b.tb.processes().calls().empty());
  EXPECT_EQ(b.plu(1).get(P::shortName), "SOPALIMA");
}

// Position is again the record number. The cards cover the combinations of blank names, one not in
// use, and "101 " against "0101" for the exact comparison of numbers.
std::vector<Card> someCards() {
  return {{"0101", "VIEJO", "VIEJO", 1}, {"0102", "", "CORTO", 2},         {"0103", "LARGO SOLO", "", 3},
          {"0104", "BAJA", "BAJA", 4, 255}, {"0105", "", "", 5},           {"0106", "PAR", "PAR", 6},
          {"101 ", "CON BLANCO", "BLANCO", 7}};
}

// Numbers sit at odd records except 0106, which must stay unfound. 0104 has a new name here, so
// card 4 keeps its old one because of its status alone.
void writePosB(const test::TestBench& b) {
  fixture::PosMasterBuilder()
      .employee(1, "0101", "MARIA GONZALEZ", "MARIA")
      .employee(2, "0106", "EN PAR", "ENPAR")  // an even record is never read
      .employee(3, "0105", "LUIS RAMIREZ", "")
      .employee(5, "0101", "OTRA MARIA", "OTRA")
      .employee(7, "0104", "NUEVO", "NUEVO")
      .write(b.data(PosEmployeeRecord::kFile));
}

TEST(Anmklv, NamesFromThePosMasterFile) {
  NamesBench b;
  test::writeParameters(b.tb, 7, 0);
  test::writeCards(b.tb, someCards());
  writePosB(b.tb);
  b.keys.push(Key::chr('1'));
  ASSERT_EQ(b.run(AnmklvMain), 0);
  struct Want {
    long record;
    const char* name;
    const char* shortName;
  };
  // Short names hold 8 characters: "LARGO SOLO" is cut to "LARGO SO" and "LUIS RAMIREZ" to "LUIS
  // RAM" when they fill a blank one.
  const Want wants[] = {
      {1, "MARIA GONZALEZ", "MARIA"},  // found: the first employee record wins
      {2, "CORTO", "CORTO"},           // absent: blank name from the short name
      {3, "LARGO SOLO", "LARGO SO"},   // absent: blank short name from the name
      {4, "BAJA", "BAJA"},             // not in use
      {5, "LUIS RAMIREZ", "LUIS RAM"}, // found with a blank short name
      {6, "PAR", "PAR"},               // only at an even record: absent
      {7, "CON BLANCO", "BLANCO"},     // "101 " is not "0101"
  };
  for (const Want& w : wants) {
    // Both names are set even where nothing changes, so one comparison serves updated and
    // untouched cards alike.
    Record want = test::waiterCard(someCards()[static_cast<std::size_t>(w.record - 1)]);
    want.set(W::name, w.name);
    want.set(W::shortName, w.shortName);
    EXPECT_EQ(b.card(w.record), want) << w.record;
  }
  EXPECT_EQ(test::shotText(b.keys.shots.at(0), 3, 3, 18), cp("Nombres de números"));
}

TEST(Anmklv, MissingPosMasterFileEndsBeforeAsking) {
  NamesBench b;
  test::writeParameters(b.tb, 7, 0);
  test::writeCards(b.tb, someCards());
  std::string before = b.tb.readFile(W::kFile);
  ASSERT_EQ(b.run(AnmklvMain), 0);
  EXPECT_EQ(b.tb.processes().calls(), std::vector<std::string>{"MPBKLV"});
  EXPECT_EQ(b.tb.readFile(W::kFile), before);
}

TEST(NameUpdates, ConfirmationKeys) {
  // The key x after a refused key acknowledges the message; the key after it answers the question
  // again.
  struct Case {
    const char* name;
    std::vector<Key> keys;
    bool updated, invalid;
  };
  const Case cases[] = {
      {"1 starts at once", {Key::chr('1')}, true, false},
      {"F1", {kF1}, true, false},
      {"C ends", {Key::chr('C')}, false, false},
      {"c ends", {Key::chr('c')}, false, false},
      {"F2 ends", {kF2}, false, false},
      {"Esc ends", {kEsc}, false, false},
      {"2 is refused", {Key::chr('2'), Key::chr('x'), kEsc}, false, true},
      {"a blank is refused", {Key::chr(' '), Key::chr('x'), Key::chr('1')}, true, true},
      {"Enter on nothing is refused", {kEnter, Key::chr('x'), kF1}, true, true},
  };
  for (const Case& c : cases) {
    NamesBench b;
    test::writeParameters(b.tb, 1, 0);
    test::writeCards(b.tb, someCards());
    writePosB(b.tb);
    b.keys.pushAll(c.keys);
    ASSERT_EQ(b.run(AnmklvMain), 0) << c.name;
    // An empty queue proves that 1 acts without Enter and that no answer ended the program before
    // its keys were used up.
    EXPECT_EQ(b.keys.remaining(), 0u) << c.name;
    EXPECT_EQ(b.card(1).get(W::shortName) == "MARIA   ", c.updated) << c.name;
    EXPECT_EQ(b.showed("Invalido..."), c.invalid) << c.name;
  }
}

TEST(NameUpdates, CountZeroBeepsAndEnds) {
  // Both sources are written and F1 confirms, so the zero count alone keeps the files unchanged.
  // Both files are compared for both programs, which also catches a write into the wrong one.
  for (auto main : {AnpklvMain, AnmklvMain}) {
    NamesBench b;
    test::writeParameters(b.tb, 0, 0);
    test::writeCards(b.tb, someCards());
    test::writePlus(b.tb, somePlus());
    writePosB(b.tb);
    writeAscB(b.tb);
    std::string cards = b.tb.readFile(W::kFile), plus = b.tb.readFile(P::kFile);
    b.keys.push(kF1);
    auto beeps = b.tb.beeps();
    ASSERT_EQ(b.run(main), 0);
    EXPECT_EQ(b.tb.beeps(), beeps + 1);
    EXPECT_EQ(b.tb.readFile(W::kFile), cards);
    EXPECT_EQ(b.tb.readFile(P::kFile), plus);
  }
}

TEST(NameUpdates, YearArrayChangedMeanwhileIsKept) {
  NamesBench b;
  test::writeParameters(b.tb, 2, 0);
  test::writeCards(b.tb, someCards());
  writePosB(b.tb);
  // The day close accumulates into card 2 while the window waits.
  b.keys.onWait = [&](std::size_t) {
    // Card 2 is absent from the master file but has a blank name, so the update does rewrite it.
    // Had the program kept a copy read before the window, the 1234 would be lost in that rewrite.
    Record r = b.card(2);
    r.setSingle(W::salesAmount, 10, 1234.0f);
    fixture::writeRecord(b.tb.data(W::kFile), 2, r);
  };
  b.keys.push(kF1);
  ASSERT_EQ(b.run(AnmklvMain), 0);
  EXPECT_EQ(b.card(2).single(W::salesAmount, 10), 1234.0f);
  // Shows that the update really ran; without it an untouched file would pass as well.
  EXPECT_EQ(b.card(1).get(W::name), padRight("MARIA GONZALEZ", 24));
}

}  // namespace
}  // namespace klv

namespace klv {
namespace {

// A day close accumulating into a record of the block while the update waits
// for it: the update reads the block under its hold, so the new sales stay.
TEST(NameUpdates, KeepWhatAnotherProgramWroteIntoTheBlockMeanwhile) {
  // What differs between the two programs, so that one body tests both: file, record length, the
  // sales field written by the other side and the name field.
  struct Case {
    ProgramMain main;
    const char* file;
    std::size_t length;
    Field units, name;
  };
  const Case cases[] = {{AnpklvMain, P::kFile, P::kLength, P::salesUnits, P::name},
                        {AnmklvMain, W::kFile, W::kLength, W::salesUnits, W::name}};
  for (const Case& c : cases) {
    NamesBench b;
    std::vector<Plu> plus;
    std::vector<Card> cards;
    for (int i = 1; i <= 300; ++i) {
      plus.push_back({std::to_string(11000 + i), "VIEJO", "VIEJO"});
      cards.push_back({std::to_string(1000 + i), "VIEJO", "VIEJO"});
    }
    test::writeParameters(b.tb, 300, 300);
    test::writePlus(b.tb, plus);
    test::writeCards(b.tb, cards);
    fixture::PluExportBuilder asc;
    fixture::PosMasterBuilder master;
    for (int i = 1; i <= 300; ++i) {
      asc.add(std::to_string(11000 + i), "NUEVO", "NUEVO");
      // Employees go to odd records only, as even ones are not read: card 250 finds its name at
      // record 499.
      master.employee(2 * i - 1, std::to_string(1000 + i), "NUEVO", "NUEVO");
    }
    asc.write(b.tb.data(PluExportRecord::kFile));
    master.write(b.tb.data(PosEmployeeRecord::kFile));
    // The other program holds record 250 when the update starts its pass.
    ErrorHook otherHook;
    // A second set of files over the same directory with its own error hook plays the other
    // program, so its errors stay apart from those of the update.
    Files other(b.tb.paths(), otherHook);
    auto day = other.openRecords(c.file, c.length);
    // Lives outside the hook, so the hold outlasts the key wait and the error handler can release
    // it later.
    std::optional<RecordFile::Lock> held;
    int refused = 0;
    b.keys.onWait = [&](std::size_t wait) {
      // The lock is taken at the first wait only, before the confirmation key is delivered and
      // thus before the pass starts.
      if (wait != 0) return;
      held.emplace(day->lock(250));
      b.ctx.errors.install([&](const DosError& e) {
        EXPECT_EQ(e.code, 70);
        // On the first refusal the sale is written while the record is still held, and only then
        // released. Retry lets the update try again, now with the sale on file; releasing first
        // would leave the order of the two open.
        if (++refused == 1) {
          Record r = day->read(250);
          r.setSingle(c.units, 40, 12.5f);
          day->write(250, r);
          held.reset();
        }
        return ErrorAction::Retry;
      });
    };
    b.keys.push(Key::chr('1'));
    ASSERT_EQ(b.run(c.main), 0);
    // Exactly one refusal: the update did meet the lock, and its next attempt went through.
    EXPECT_EQ(refused, 1);
    const Record r = fixture::readRecord(b.tb.data(c.file), 250, c.length);
    // 12.5 differs from what the fixtures store in cell 40, which is 40 for a PLU and 0 for a
    // card, so a stale copy written back would show.
    EXPECT_EQ(r.single(c.units, 40), 12.5f) << c.file;
    EXPECT_EQ(trimRight(r.get(c.name)), "NUEVO") << c.file;
    EXPECT_EQ(trimRight(fixture::readRecord(b.tb.data(c.file), 1, c.length).get(c.name)), "NUEVO") << c.file;
  }
}

}  // namespace
}  // namespace klv
