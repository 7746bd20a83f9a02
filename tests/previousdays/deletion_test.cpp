// The day slots of a range, and the deletion of days (BDAKLV).
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "daydata/posbuilder.h"
#include "platform/text.h"
#include "previousdays/fixture.h"
#include "shared/records.h"
#include "shared/using.h"
#include "statsdb/previousdays.h"

namespace klv {
namespace {

using test::enter;
using test::esc;
using test::f1;
using test::f2;
using test::up;

// Slots give each month 31 places, so slot = (month - 1) * 31 + day: 0230 is 31 + 30 = 61 and 1201
// is 11 * 31 + 1 = 342. Days that no calendar has still own a slot, such as 62 for 0231, which
// keeps the arithmetic free of month lengths.
TEST(PreviousDays, SlotsGiveMonthDayAndArchiveName) {
  const struct {
    int slot;
    const char* name;
  } cases[] = {{1, "ORDE0101"},  {5, "ORDE0105"},  {30, "ORDE0130"},  {31, "ORDE0131"}, {32, "ORDE0201"},
               {61, "ORDE0230"}, {62, "ORDE0231"}, {63, "ORDE0301"},  {341, "ORDE1131"}, {342, "ORDE1201"},
               {372, "ORDE1231"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ArchiveName(DaySlot{c.slot}), c.name) << c.slot;
    // The way back: skipping the four letters of the name leaves the mmdd text, which must give
    // the same slot.
    EXPECT_EQ(DaySlot::fromMmdd(std::string(c.name + 4)).value, c.slot) << c.name;
  }
}

// These checks stand between what is typed and the slot numbers and paths built from it.
TEST(PreviousDays, TypedDatesAndDirectories) {
  // The day is checked against 31 whatever the month, so 0230 and 0431 pass, in line with the
  // slots.
  for (const char* ok : {"0101", "1231", "0230", "0431", "1201"}) EXPECT_TRUE(IsValidMmdd(ok)) << ok;
  for (const char* bad : {"", "mmdd", "1301", "0001", "0132", "0100", "123", "01011", "1a01"})
    EXPECT_FALSE(IsValidMmdd(bad)) << bad;
  // A directory name has exactly six characters: ORDER and ORDERS1 fail on length alone, while
  // names of the right length such as "A/BCDE" or "CLOCK$" fail on a character.
  for (const char* ok : {"ORDERS", "orders", "ORD_01", "VENTAS"}) EXPECT_TRUE(IsValidArchiveDirectory(ok)) << ok;
  for (const char* bad : {"..", "......", "..\\ORD", "../ORD", "A/B", "A/BCDE", "C:", "C:ORDE", "CLOCK$", "ORD ER",
                          "ORDER", "ORDERS1", "OR|DER", "ORD<ER", "ORD*ER", ""})
    EXPECT_FALSE(IsValidArchiveDirectory(bad)) << bad;
  // Counts are stored as floats. Zero, negative and NaN counts all become 0 records, so a loop up
  // to the result does nothing. The 2.5 case shows that a fraction does not add a record.
  EXPECT_EQ(RecordsOf(0), 0);
  EXPECT_EQ(RecordsOf(-3), 0);
  EXPECT_EQ(RecordsOf(2.5f), 2);
  EXPECT_EQ(RecordsOf(std::numeric_limits<float>::quiet_NaN()), 0);
}

// Five statistics files of random bytes in a directory of their own; the
// waiter and PLU files hold fewer records than their counts.
struct StatsDb {
  // The order of these members matters: paths is built from dir, and files from paths and hook,
  // and C++ initializes members in the order they are declared.
  test::TempDir dir;
  Paths paths = Paths::under(dir.path());
  ErrorHook hook;
  Files files{paths, hook};

  // The same seed and record counts give the same bytes, because one generator runs through the
  // five files in a fixed order. Tests rely on this to start two databases from equal contents.
  void fill(unsigned seed, long waiterRecords, long pluRecords) {
    std::mt19937 rng(seed);
    auto write = [&](const char* name, std::size_t length, long records) {
      std::string bytes(length * static_cast<std::size_t>(records), '\0');
      for (auto& c : bytes) c = static_cast<char>(rng());
      // The stream is a temporary, so it is flushed and closed at the end of this statement and
      // the file can be read at once.
      std::ofstream(paths.data / name, std::ios::binary) << bytes;
    };
    write(DayTotalsRecord::kFile, DayTotalsRecord::kLength, kDaySlots);
    write(WaiterCardRecord::kFile, WaiterCardRecord::kLength, waiterRecords);
    write(PluStatsRecord::kFile, PluStatsRecord::kLength, pluRecords);
    write(HourStatsRecord::kFile, HourStatsRecord::kLength, kHours);
    // Left 100 records short on purpose of the full 24 * 372 = 8928: the file stops at record
    // 8828, which is slot 272 of the last hour, so later slots of that hour lie past its end.
    write(HourDayRecord::kFile, HourDayRecord::kLength, kHours * kDaySlots - 100);
  }
  std::string bytes(const char* name) const { return test::readHostFile(paths.data / name); }
};

constexpr const char* kStatsFiles[] = {DayTotalsRecord::kFile, WaiterCardRecord::kFile, PluStatsRecord::kFile,
                                       HourStatsRecord::kFile, HourDayRecord::kFile};

// DeleteDaySlot serves as the reference for the range version. The counts passed, 5 and 6, exceed
// the 3 waiter and 4 PLU records on file, so records past the end are covered too.
TEST(DeleteDayRange, SameBytesAsDeletingDayByDay) {
  const struct {
    int first, last;
  } ranges[] = {{1, 372}, {30, 33}, {61, 61}, {342, 372}, {1, 1}, {372, 372}};
  for (const auto& r : ranges) {
    StatsDb onePass, dayByDay;
    onePass.fill(7, 3, 4);
    dayByDay.fill(7, 3, 4);
    {
      // The block ends the life of f before the files are read back and compared below.
      StatsFiles f = StatsFiles::open(onePass.files);
      DeleteDayRange(f, DaySlot{r.first}, DaySlot{r.last}, 5, 6);
    }
    {
      StatsFiles f = StatsFiles::open(dayByDay.files);
      for (int s = r.first; s <= r.last; ++s) DeleteDaySlot(f, DaySlot{s}, 5, 6);
    }
    for (const char* name : kStatsFiles)
      EXPECT_TRUE(onePass.bytes(name) == dayByDay.bytes(name)) << name << " " << r.first << "-" << r.last;
  }
}

// The percentage shown is slot * 100 / last, not the share of the range that is done. A range late
// in the year therefore starts high: 342 of 372 is already 91.9%, and a single day shows 100.0% at
// once.
TEST(DeleteDayRange, ProgressRunsFromTheFirstSlotToTheLast) {
  const struct {
    int first, last;
    const char* firstShown;
  } cases[] = {{1, 372, "  0.3%"}, {342, 372, " 91.9%"}, {61, 61, "100.0%"}};
  for (const auto& c : cases) {
    StatsDb db;
    StatsFiles f = StatsFiles::open(db.files);
    std::vector<int> shown;
    DeleteDayRange(f, DaySlot{c.first}, DaySlot{c.last}, 2, 2, [&](DaySlot s) { shown.push_back(s.value); });
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), c.first);
    EXPECT_EQ(shown.back(), c.last);
    // Only the order and the two ends are fixed here; a slot may be reported twice or left out
    // without failing.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(FormatUsing("###.#%", static_cast<float>(shown.front()) * 100.0f / static_cast<float>(c.last)),
              c.firstShown);
  }
}

// Cell bytes of a year array within a record, for slots first..last.
bool inCells(std::size_t offset, const Field& f, int first, int last) {
  // Cells count from 0 and slots from 1, so the range starts at cell first - 1 and ends just
  // before cell last. For slots 30 to 33 that is cells 29 to 32, with the start of cell 33 as the
  // excluded end.
  return offset >= f.at(static_cast<std::uint32_t>(first - 1)) && offset < f.at(static_cast<std::uint32_t>(last));
}

// The two arguments are the record counts that a run goes by when it clears the waiter and PLU
// cards.
Record blankPasswordParameters(float waiters, float plus) {
  return fixture::parametersRecord("LA FONDA", "     ", 50, 50, waiters, plus);
}

// BDAKLV over a database whose files live in the bench's data directory.
struct DeletionRun {
  test::TestBench b;
  // The files are made in a database of their own and copied over as bytes, so the bench does not
  // depend on db after this returns.
  void fill(unsigned seed, long waiters, long plus) {
    StatsDb db;
    db.fill(seed, waiters, plus);
    for (const char* name : kStatsFiles) b.writeFile(name, db.bytes(name));
  }
};

TEST(Bdaklv, RangeOverAMonthEndClearsOnlyItsDays) {
  DeletionRun run;
  run.fill(11, 4, 3);
  test::prepareMenuProgram(run.b, blankPasswordParameters(4, 3));
  // Taken after the bench is prepared and before the run, so a difference found later comes from
  // the run itself.
  std::map<std::string, std::string> before;
  for (const char* name : kStatsFiles) before[name] = run.b.readFile(name);

  // The fourth digit completes a date, so no Enter is queued between the two dates or before the
  // F1 that confirms.
  run.b.keys().type("0130");
  run.b.keys().type("0202");
  run.b.keys().push(f1());
  EXPECT_EQ(run.b.run(BdaklvMain), 0);
  EXPECT_EQ(run.b.at(24, 70, 6), "100.0%");
  EXPECT_EQ(run.b.attrAt(24, 70), makeAttr(15, 7));
  EXPECT_EQ(run.b.beeps(), 1u);

  // 0130 and 0202 as slots: 30, and 31 + 2 = 33. Between them lie only 0131 and 0201.
  const int first = 30, last = 33;
  // VTATOT.KLV: the range's records deleted whole, the others untouched.
  const std::string totals = run.b.readFile(DayTotalsRecord::kFile);
  // Fatal on purpose: the substr calls below throw if the file is shorter than expected.
  ASSERT_EQ(totals.size(), before[DayTotalsRecord::kFile].size());
  for (int s = 1; s <= kDaySlots; ++s) {
    std::string rec = totals.substr(static_cast<std::size_t>(s - 1) * 2048, 2048);
    std::string old = before[DayTotalsRecord::kFile].substr(static_cast<std::size_t>(s - 1) * 2048, 2048);
    if (s >= first && s <= last) {
      const Record expected = deletedDayTotals();
      EXPECT_EQ(rec, std::string(expected.bytes().begin(), expected.bytes().end())) << s;
      EXPECT_EQ(static_cast<unsigned char>(rec[0]), 255);
      // The blanks fill the record to its end: 1927 + 121 = 2048.
      EXPECT_EQ(rec.substr(1927), std::string(121, ' '));
    } else {
      EXPECT_TRUE(rec == old) << s;
    }
  }
  // The cards: the range's cells zero, every other byte as it was; records
  // beyond the end of the file are written out to the count.
  namespace W = WaiterCardRecord;
  const std::string cards = run.b.readFile(W::kFile);
  ASSERT_EQ(cards.size(), 4 * W::kLength);
  const Field cells[] = {W::salesAmount, W::salesUnits, W::customers, W::checks, W::cancelledAmount, W::cancelledUnits};
  // The file is compared byte by byte, with the offset inside the record deciding which rule
  // applies. Indexing the old contents with i is in range because the file was filled with 4
  // waiter records, the same as the count; with fewer it would read past the end.
  for (std::size_t i = 0; i < cards.size(); ++i) {
    std::size_t off = i % W::kLength;
    bool cleared = std::any_of(std::begin(cells), std::end(cells), [&](const Field& f) { return inCells(off, f, first, last); });
    if (cleared)
      ASSERT_EQ(cards[i], '\0') << i;
    else
      ASSERT_EQ(cards[i], before[W::kFile][i]) << i;
  }
  // VTAHO2.KLV: the 24 records of each slot cleared, the others untouched.
  const std::string hourDays = run.b.readFile(HourDayRecord::kFile);
  const Record cleared = clearedHourDayRecord();
  for (long n = 1; n <= kHours * kDaySlots; ++n) {
    // Records run hour by hour with 372 slots in each. Record 402, for example, gives 401 % 372 +
    // 1 = 30, the slot of 0130 in the second hour.
    const int slot = static_cast<int>((n - 1) % kDaySlots) + 1;
    // Records past the end of the file read as zeros.
    auto recordOf = [n](const std::string& file) {
      // The size test comes first because substr throws when it starts beyond the end, and this
      // file is 100 records short.
      const std::size_t at = static_cast<std::size_t>(n - 1) * 128;
      std::string r = at < file.size() ? file.substr(at, 128) : std::string();
      r.resize(128, '\0');
      return r;
    };
    const std::string rec = recordOf(hourDays), old = recordOf(before[HourDayRecord::kFile]);
    if (slot >= first && slot <= last)
      EXPECT_EQ(rec, std::string(cleared.bytes().begin(), cleared.bytes().end())) << n;
    else
      EXPECT_TRUE(rec == old) << n;
  }
}

// Starting without statistics files, the sizes show how far each one is written. 0230 is slot 61,
// so the totals end at record 61 and the hour-day file at slot 61 of the 24th hour, record 23 *
// 372 + 61 = 8617. The hour file gets its 24 records, all zeros.
TEST(Bdaklv, OneDayWithoutCardsWritesTheDayRecordsOnly) {
  test::TestBench b;
  test::prepareMenuProgram(b, blankPasswordParameters(0, 0));
  b.keys().type("0230");
  b.keys().type("0230");
  b.keys().push(f1());
  EXPECT_EQ(b.run(BdaklvMain), 0);
  EXPECT_EQ(b.readFile(DayTotalsRecord::kFile).size(), 61 * DayTotalsRecord::kLength);
  EXPECT_EQ(b.readFile(WaiterCardRecord::kFile).size(), 0u);
  EXPECT_EQ(b.readFile(PluStatsRecord::kFile).size(), 0u);
  EXPECT_EQ(b.readFile(HourStatsRecord::kFile), std::string(24 * HourStatsRecord::kLength, '\0'));
  EXPECT_EQ(b.readFile(HourDayRecord::kFile).size(), (23 * 372 + 61) * HourDayRecord::kLength);
  EXPECT_EQ(b.at(24, 70, 6), "100.0%");
}

// Which slots a BDAKLV run deleted (VTATOT.KLV records of status 255).
std::vector<int> deletedSlots(const test::TestBench& b) {
  std::vector<int> out;
  const std::string t = b.readFile(DayTotalsRecord::kFile);
  for (std::size_t n = 0; n * 2048 < t.size(); ++n)
    if (static_cast<unsigned char>(t[n * 2048]) == 255) out.push_back(static_cast<int>(n) + 1);
  return out;
}

std::vector<int> slots(int first, int last) {
  std::vector<int> v;
  for (int s = first; s <= last; ++s) v.push_back(s);
  return v;
}

// A damaged count clears no more records than the file holds; one that is
// not a number is the data-error line, and nothing is deleted.
TEST(Bdaklv, DamagedCountsAreBoundedOrRefused) {
  for (float count : {1e9f, std::numeric_limits<float>::quiet_NaN(), -1.0f}) {
    SCOPED_TRACE(count);
    DeletionRun run;
    run.fill(5, 4, 3);
    Record p = fixture::parametersRecord("LA FONDA", "     ", 1e9f, 50, count, 3);
    test::prepareMenuProgram(run.b, p);
    const std::string cards = run.b.readFile(WaiterCardRecord::kFile);
    const std::string totals = run.b.readFile(DayTotalsRecord::kFile);
    run.b.keys().type("0101");
    run.b.keys().type("0102");
    run.b.keys().push(f1());
    // Written as a negation so that NaN, for which every comparison is false, is refused along
    // with -1. RecordsOf would turn both into 0, but the run has to end with status 1 instead of
    // going on without cards.
    const bool refused = !(count >= 0);
    // The error line waits for a key, which the script has to supply.
    if (refused) run.b.keys().push(enter());
    EXPECT_EQ(run.b.run(BdaklvMain), refused ? 1 : 0);
    // With a count of 1e9 the card file must keep its 4 records and not grow towards the count.
    EXPECT_EQ(run.b.readFile(WaiterCardRecord::kFile).size(), cards.size());
    if (refused) {
      EXPECT_EQ(run.b.row(24).rfind("Error en los datos  6 ", 0), 0u) << run.b.row(24);
      EXPECT_TRUE(run.b.readFile(DayTotalsRecord::kFile) == totals);
    } else {
      const std::string after = run.b.readFile(DayTotalsRecord::kFile);
      EXPECT_EQ(static_cast<unsigned char>(after[0]), 255);
      EXPECT_EQ(static_cast<unsigned char>(after[DayTotalsRecord::kLength]), 255);
      // 0101 and 0102 are the first two records, so everything from the third on must be as
      // before.
      EXPECT_TRUE(after.substr(2 * DayTotalsRecord::kLength) == totals.substr(2 * DayTotalsRecord::kLength));
    }
  }
}

// Enter on an untouched date takes 0101 for the first and 1231 for the last. A wrong date is
// refused at its fourth digit, and the acknowledging key returns to that same field. In the
// confirmation, 1 answers like F1 and C like F2.
TEST(Bdaklv, DialogRefusalsAndBackMoves) {
  const Key ack = enter();  // acknowledges "Invalido..."
  const struct {
    const char* what;
    std::vector<Key> keys;
    // An empty list also demands that the totals file was never created.
    std::vector<int> deleted;
  } cases[] = {
      {"Enter on both dates: the whole year", {enter(), enter(), f1()}, slots(1, 372)},
      {"month 13, day 32, day 00 refused",
       {Key::chr('1'), Key::chr('3'), Key::chr('0'), Key::chr('1'), ack,
        Key::chr('0'), Key::chr('1'), Key::chr('3'), Key::chr('2'), ack,
        Key::chr('0'), Key::chr('1'), Key::chr('0'), Key::chr('0'), ack,
        Key::chr('0'), Key::chr('2'), Key::chr('3'), Key::chr('0'), enter(), f1()},
       slots(61, 372)},
      {"an emptied field is refused",
       {Key::ext(key::Del), Key::ext(key::Del), Key::ext(key::Del), Key::ext(key::Del), enter(), ack, Key::chr('0'),
        Key::chr('1'), Key::chr('0'), Key::chr('1'), enter(), f1()},
       slots(1, 372)},
      {"last date before the first refused, equal dates one slot",
       {Key::chr('0'), Key::chr('3'), Key::chr('0'), Key::chr('1'), Key::chr('0'), Key::chr('2'), Key::chr('0'),
        Key::chr('1'), ack, Key::chr('0'), Key::chr('3'), Key::chr('0'), Key::chr('1'), f1()},
       {63}},
      {"Up on the last date starts over",
       {Key::chr('0'), Key::chr('3'), Key::chr('0'), Key::chr('1'), up(), Key::chr('1'), Key::chr('2'),
        Key::chr('0'), Key::chr('1'), enter(), f1()},
       slots(342, 372)},
      {"F2 cancels and starts over, C too",
       {enter(), enter(), f2(), Key::chr('1'), Key::chr('2'), Key::chr('3'), Key::chr('1'), enter(), Key::chr('c'),
        Key::chr('1'), Key::chr('2'), Key::chr('3'), Key::chr('0'), enter(), f1()},
       slots(371, 372)},
      {"another answer is refused, Esc goes back to the last date",
       {enter(), enter(), Key::chr('x'), ack, enter(), ack, esc(), Key::chr('0'), Key::chr('1'), Key::chr('0'),
        Key::chr('2'), Key::chr('1')},
       slots(1, 2)},
      {"Esc on the first date ends and writes nothing", {esc()}, {}},
  };
  for (const auto& c : cases) {
    // A new bench for each case keeps one case's deletions out of the next.
    test::TestBench b;
    test::prepareMenuProgram(b, blankPasswordParameters(0, 0));
    b.keys().pushAll(c.keys);
    EXPECT_EQ(b.run(BdaklvMain), 0) << c.what;
    // A key left over would mean the dialog ended earlier than the case describes.
    EXPECT_EQ(b.keys().remaining(), 0u) << c.what;
    EXPECT_EQ(deletedSlots(b), c.deleted) << c.what;
    if (c.deleted.empty()) {
      EXPECT_FALSE(std::filesystem::exists(b.data(DayTotalsRecord::kFile))) << c.what;
    }
  }
}

TEST(Bdaklv, Screen) {
  test::TestBench b;
  test::prepareMenuProgram(b, blankPasswordParameters(0, 0));
  // Esc on the first date ends the run at once, leaving the dialog as first drawn on the screen.
  // This is why the last date still shows its mmdd placeholder.
  b.keys().push(esc());
  b.run(BdaklvMain);
  // cp turns the UTF-8 literal into the screen's single-byte characters, so the length given
  // counts columns, with an accented letter as one.
  EXPECT_EQ(b.at(3, 3, 21), cp("Borra días anteriores"));
  EXPECT_EQ(b.at(8, 3, 8), "Fecha de");
  EXPECT_EQ(b.at(9, 3, 7), "Fecha a");
  EXPECT_EQ(b.attrAt(8, 3), makeAttr(0, 7));
  EXPECT_EQ(b.at(8, 21, 34), cp("El sistema borrará la información "));
  EXPECT_EQ(b.at(11, 21, 34), cp("ventas, de la base de datos KLV.  "));
  EXPECT_EQ(b.attrAt(11, 21), makeAttr(15, 7));
  // Column 49 is the K of KLV, 28 places after the text starts at column 21; the name has a color
  // of its own within the line.
  EXPECT_EQ(b.attrAt(11, 49), makeAttr(4, 7));
  EXPECT_EQ(b.at(9, 13, 4), "mmdd");
  EXPECT_EQ(b.attrAt(9, 13), makeAttr(15, 7));
  EXPECT_EQ(b.at(24, 2, 64), " Borra desde fecha.  mm=mes, dd=dia.  Enter=0101.  ESC=terminar.");
}

// The confirmation window while it waits for the answer, over the dialog.
TEST(Bdaklv, ConfirmationWindow) {
  test::TestBench b;
  test::prepareMenuProgram(b, blankPasswordParameters(0, 0));
  b.keys().push(enter());
  b.keys().push(enter());
  // The script stops after the two dates, so the run throws when it asks for the answer, and the
  // screen stays as it was at that moment.
  EXPECT_THROW(b.run(BdaklvMain), ScriptedKeys::Exhausted);
  const std::string up(1, '\x18');
  const struct {
    int row, col;
    std::string text;  // UTF-8
    int fg, bg;
  } spots[] = {
      {24, 2, " Seleccione la opción.", 15, 7},
      {24, 24, std::string(56, ' '), 15, 7},
      {19, 68, "F1", 1, 7},
      {19, 70, "=grabar", 15, 7},
      {20, 68, "F2", 1, 7},
      {20, 70, "=cancelar", 15, 7},
      {21, 68, up + " ", 1, 7},
      {21, 70, "=regresar", 15, 7},
      {20, 65, " ", 15, 1},
      {18, 63, "┌", 15, 7},
      {19, 64, "┌─┐", 0, 7},
      {8, 13, "0101", 15, 7},
      {9, 13, "1231", 15, 7},
  };
  for (const auto& s : spots) {
    // The size is taken after conversion: a box-drawing character is three bytes in UTF-8 but one
    // cell on the screen.
    const std::string t = cp(s.text);
    SCOPED_TRACE(s.text + " at " + std::to_string(s.row) + "," + std::to_string(s.col));
    EXPECT_EQ(b.at(s.row, s.col, static_cast<int>(t.size())), t);
    for (int i = 0; i < static_cast<int>(t.size()); ++i)
      EXPECT_EQ(b.attrAt(s.row, s.col + i), makeAttr(s.fg, s.bg)) << "column " << s.col + i;
  }
  // The cursor waits in the answer cell, the blank with the 15 on 1 colors checked above.
  EXPECT_EQ(b.ctx().screen.row(), 20);
  EXPECT_EQ(b.ctx().screen.col(), 65);
}

}  // namespace
}  // namespace klv
