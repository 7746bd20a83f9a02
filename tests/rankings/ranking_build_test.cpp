// The ranking lists, their order, the ranking table and the export file of
// the high movers and the waiter productivity.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>

#include "rankings/ranking_fixture.h"

namespace klv::test {
namespace {

namespace T = RankingTableRecord;

// The keys are queued before the program starts, since nothing can type while it runs. A script
// that is too short ends in ScriptedKeys::Exhausted, so each test must supply the key that leaves
// the browse. The result is the program's exit code.
int runProgram(TestBench& b, const std::string& program, const std::vector<Key>& keys = {}) {
  b.keys().pushAll(keys);
  return b.run([&](ProgramContext& ctx) { return StartRankingProgram(ctx, program); });
}

// The codes of a ranking list on drive C:, in record order.
std::vector<std::string> listCodes(const TestBench& b, const char* file, std::size_t width = 5) {
  // List records are 53 bytes with the code in front: five characters for a PLU, four for a
  // waiter. The loop stops before an incomplete record at the end, so tests that care about the
  // length check it separately.
  const std::string bytes = b.readDriveC(file);
  std::vector<std::string> codes;
  for (std::size_t at = 0; at + 53 <= bytes.size(); at += 53) codes.push_back(bytes.substr(at, width));
  return codes;
}

TEST(RankingRecords, LayoutsTileTheirRecordsWithTheirByteImage) {
  for (const RankingEntryLayout* l : {&HighMoverEntryRecord::kLayout, &ProductivityEntryRecord::kLayout}) {
    // Each field must start where the one before it ends, so a gap or an overlap shows up at the
    // first field that is out of place.
    std::uint32_t at = 0;
    for (const Field& f : {l->code, l->shortName, l->name, l->checkCode, l->periodUnits, l->periodAmount, l->saleDays}) {
      EXPECT_EQ(f.offset, at);
      at = f.end();
    }
    // The fields fill 51 bytes: 37 of text, 4 of units, 8 of amount and 2 of days. The two-byte
    // keep mark follows and makes 53.
    EXPECT_EQ(at, 51u);
    EXPECT_EQ(HighMoverEntryRecord::keepMark.offset, 51u);
  }
  // 1.5 and -2.0 are exact in binary, so their bytes can be written out below without any
  // rounding.
  RankingEntry e{.code = "0012", .shortName = "ANA", .name = "", .checkCode = "B", .units = 1.5f, .amount = -2.0,
                 .saleDays = 3};
  const Record list = rankingListRecord(ProductivityEntryRecord::kLayout, e);
  ASSERT_EQ(list.size(), 53u);
  const std::string image(list.bytes().begin(), list.bytes().end());
  // Numbers are little-endian: 1.5f is 00 00 c0 3f, and the last four bytes are 3 sale days and a
  // keep mark of 1. The strings with zero bytes need their explicit lengths, as a literal would
  // otherwise end at the first zero.
  EXPECT_EQ(image, "0012ANA     " + std::string(24, ' ') + "B" + std::string("\x00\x00\xc0\x3f", 4) +
                       std::string("\x00\x00\x00\x00\x00\x00\x00\xc0", 8) + std::string("\x03\x00\x01\x00", 4));
  // The entries go in as day, month, year; the empty one stands in the middle so that a shift into
  // a neighbouring entry would be noticed.
  const Record table = rankingTableRecord(ProductivityEntryRecord::kLayout, 7, e, emptyRankingEntry(ProductivityEntryRecord::kLayout), e);
  ASSERT_EQ(table.size(), T::kLength);
  EXPECT_EQ(table.i16(T::position), 7);
  // A blank name shows the short name and 16 blanks; the empty entry is blanks and zeros.
  EXPECT_EQ(table.str(T::dayEntry.offset, 37), "0012ANA     ANA     " + std::string(16, ' ') + "B");
  EXPECT_EQ(table.str(T::monthEntry.offset, 37), std::string(37, ' '));
  // The 14 bytes after the text are units, amount and days (4 + 8 + 2), zero and not blank in an
  // empty entry.
  EXPECT_EQ(table.str(T::monthEntry.offset + 37, 14), std::string(14, '\0'));
  EXPECT_EQ(table.str(T::yearEntry.offset, 51), table.str(T::dayEntry.offset, 51));
}

// Which day of a PLU or a waiter card enters the day list.
TEST(RankingLists, InclusionTable) {
  struct Case {
    const char* program;
    float units, amount;
    const char* filter;
    bool listed;
  } cases[] = {
      {"VP3KLV", 2, 10, "0", true},      {"VP3KLV", 0.004f, 10, "0", false},  // rounds to 0.00
      {"VP3KLVA", 0.004f, 10, "0", true},  // as stored
      {"VP3KLV", -1, -5, "0", true},     // a return
      {"VP3KLV", 2, 0, "0", true},       {"VP3KLV", 2, 0, "1", false},  {"VP3KLVA", 2, 0, "1", false},
      {"VP3KLV", 0, 10, "1", false},     {"VM7KLVX", 0, 10, "0", true},  // amount without units
      {"VM7KLVX", 3, 0, "0", false},     {"VM7KLVX", 3, 0, "1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " units " + std::to_string(c.units) + " amount " +
                 std::to_string(c.amount) + " filter " + c.filter);
    TestBench b;
    RankingData d;
    d.amountFilter = c.filter;
    // The single sale is on 15 March, the workday of the bench, so the day list holds either this
    // one code or nothing.
    const Entity e{"11001", "SOPA", "SOPA", {{3, 15, c.units, c.amount}}};
    (std::string(c.program) == "VM7KLVX" ? d.waiters : d.plus).push_back(e);
    d.write(b);
    // Programs run without keys get no typed date; the check header at record 50 carries it as
    // mmddyy.
    writeDayFile(b, 60, 50, "031526");
    const bool waiter = std::string(c.program) == "VM7KLVX";
    std::vector<Key> keys;
    // Of the three programs in the table this one alone is interactive: date, class A and Enter
    // lead to the browse, and End leaves it.
    if (c.program == std::string("VP3KLV")) {
      keys = entryKeys("260315", "A");
      keys.push_back(Key::ext(key::End));
    }
    ASSERT_EQ(runProgram(b, c.program, keys), 0) << b.log();
    const char* dayList = waiter ? "D09IND.KLV" : "D08IND.KLV";
    EXPECT_EQ(listCodes(b, dayList, waiter ? 4 : 5).size(), c.listed ? 1u : 0u);
  }
}

// The first digit picks a letter of the class table by position: in "AB A    " a 4 takes the
// fourth letter, A, and a 3 takes a blank. A 9 or an X has no position among the eight, so those
// codes appear under T alone.
TEST(RankingLists, ClassTableTakesTheFirstDigitOfTheCode) {
  struct Case {
    const char* program;
    const char* classLetter;
    std::vector<std::string> codes;
  } cases[] = {
      {"VP3KLV", "A", {"11001", "41001"}},
      {"VP3KLV", "B", {"21001"}},
      {"VP3KLV", "T", {"11001", "21001", "31001", "41001", "91001", "X1001"}},
      {"VP3KLVA", "", {"11001", "41001"}},
      {"VP3KLVB", "", {"21001"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.classLetter);
    TestBench b;
    RankingData d;  // "AB A    ": 1 and 4 food, 2 drinks, 3 and 5-8 none
    // Units fall from 10 to 5 along the codes, so the ranking order is the order in which they are
    // written here.
    float units = 10;
    for (const char* code : {"11001", "21001", "31001", "41001", "91001", "X1001"})
      d.plus.push_back({code, "", code, {{3, 15, units--, 1}}});
    d.write(b);
    writeDayFile(b, 60, 50, "031526");
    std::vector<Key> keys;
    // An empty class letter marks the unattended programs, which are given no keys.
    if (*c.classLetter) {
      keys = entryKeys("260315", c.classLetter);
      keys.push_back(Key::chr('c'));
    }
    ASSERT_EQ(runProgram(b, c.program, keys), 0);
    EXPECT_EQ(listCodes(b, "D08IND.KLV"), c.codes);
    // The only sale day lies in every period, so this list must match the day list.
    EXPECT_EQ(listCodes(b, "A08IND.KLV"), c.codes);
  }
  {
    SCOPED_TRACE("a lower-case class is refused");
    TestBench b;
    RankingData{}.write(b);
    std::vector<Key> keys = entryKeys("260315", "a");
    // Without the closing Enter the script ends at the class letter, which leaves the message on
    // the screen to be checked.
    keys.pop_back();
    // The script ends while the message waits for its key.
    EXPECT_THROW(runProgram(b, "VP3KLV", keys), ScriptedKeys::Exhausted);
    EXPECT_EQ(b.row(24).substr(1, 11), "Invalido...");
    // The refusal comes before the build, so no export may exist yet.
    EXPECT_FALSE(std::filesystem::exists(b.data("A260315.CSV")));
  }
}

TEST(RankingLists, SortByBothKeys) {
  TestBench b;
  RankingData d;
  d.plus = {{"11001", "", "A", {{3, 15, 5, 10}}}, {"11002", "", "B", {{3, 15, 5, 20}}},
            {"11003", "", "C", {{3, 15, 7, 1}}},  {"11004", "", "D", {{3, 15, -2, 5}}},
            {"11006", "", "F", {{3, 15, 5, 20}}}};
  d.waiters = {{"0001", "", "A", {{3, 15, 1, 50}}}, {"0002", "", "B", {{3, 15, 3, 50}}},
               {"0003", "", "C", {{3, 15, 9, -5}}}, {"0005", "", "E", {{3, 15, 2, 70}}}};
  d.write(b);
  writeDayFile(b, 60, 50, "031526");
  ASSERT_EQ(runProgram(b, "VP3KLVA"), 0);
  // Units descending, then amount descending; equal in both: as they came.
  EXPECT_EQ(listCodes(b, "D08IND.KLV"), (std::vector<std::string>{"11003", "11002", "11006", "11001", "11004"}));
  ASSERT_EQ(runProgram(b, "VM7KLVX"), 0);
  EXPECT_EQ(listCodes(b, "D09IND.KLV", 4), (std::vector<std::string>{"0005", "0002", "0001", "0003"}));
}

// Four PLUs, 15 March: a food PLU with earlier days, one without a long name,
// a return that cancels out in the month, a drink; and a PLU of 0.004 units.
RankingData fourPlus() {
  RankingData d;
  d.plus = {
      {"11001", "SOPA DE TORTILLA", "SOPA", {{3, 15, 3, 30}, {3, 1, 2, 20}, {1, 10, 5, 50}}},
      {"12001", "", "ENSALADA", {{3, 15, 2.01f, 20.5f}, {2, 1, 1, 10}}},
      {"13001", "DEVOLUCION", "DEVOL", {{3, 1, 2, 20}, {3, 15, -2, -20}}},
      {"21001", "CERVEZA", "CERVEZA", {{3, 15, 9, 90}}},
      {"14001", "PAN", "PAN", {{3, 15, 0.004f, 1}}},
  };
  // The slots are 10 January, 1 February, 1 March and 15 March, the days on which the PLUs above
  // have sales.
  d.salesDays = {{10, 50}, {32, 10}, {63, 0.004}, {77, 100}};
  return d;
}

TEST(HighMoversExport, FourPlusLineByLineWithTheTablePastTheYearList) {
  TestBench b;
  fourPlus().write(b);
  std::vector<Key> keys = entryKeys("260315", "A");
  keys.push_back(Key::ext(key::End));
  ASSERT_EQ(runProgram(b, "VP3KLV", keys), 0);
  // Names are padded to 24 characters within the quotes. SOPA adds up to 3 + 2 = 5 units in the
  // month and 10 in the year.
  const std::string sopa = "\"11001\",\"SOPA DE TORTILLA        \"";
  const std::string ensalada = "\"12001\",\"ENSALADA                \"";
  // Stands for an entry past the end of its list: code, name, units, amount and days.
  const std::string blank5 = "\" \",\" \",\" \",\" \",\" \"";
  std::vector<std::string> expected = exportHeading("  ALTO MOVIMIENTO DE PLUs");
  // PAN is absent because 0.004 rounds to zero units, and CERVEZA because it is a drink. List
  // records keep units as singles, hence single(3.01f) for the year's 2.01 + 1, while the totals
  // are added at double precision.
  expected.insert(expected.end(), {
      "\"A\",\"ALIMENTOS\"",
      "\"Posi\",\"Plu\",\"Nombre del plu\",\"Unid\",\"$/Dia\",\"Plu\",\"Nombre dle plu\",\"Unid\",\"$/Mes\",\"Dias\","
      "\"Plu\",\"Nombre del plu\",\"Unid\",\"$/Anual\",\"Dias\"",
      "1," + sopa + ",3,30," + sopa + ",5,50,2," + sopa + ",10,100,3",
      "2," + ensalada + ",2.009999990463257,20.5," + ensalada + ",2.009999990463257,20.5,1," + ensalada + "," +
          single(3.01f) + ",30.5,2",
      // The return is in the day list alone: the table goes on past the year list.
      "3,\"13001\",\"DEVOLUCION              \",-2,-20," + blank5 + "," + blank5,
      annualLine(),
      "\" \",\" \",3," + exportNumber(3 + static_cast<double>(2.01f) - 2) + ",30.5,\" \",2," +
          exportNumber(5 + static_cast<double>(2.01f)) + ",70.5,\" \",\" \",2," +
          exportNumber(10 + static_cast<double>(3.01f)) + ",130.5,\" \"",
  });
  EXPECT_EQ(csvLines(b.readFile("A260315.CSV")), expected);
  // The table holds the three positions; its year entry past the list is empty.
  const std::string table = b.readDriveC("DMAIND.KLV");
  ASSERT_EQ(table.size(), 3 * T::kLength);
  const Record third(std::vector<std::uint8_t>(table.begin() + 2 * T::kLength, table.end()));
  EXPECT_EQ(third.i16(T::position), 3);
  EXPECT_EQ(third.str(T::dayEntry.offset, 5), "13001");
  EXPECT_EQ(third.str(T::yearEntry.offset, 37), std::string(37, ' '));
}

TEST(HighMoversExport, UnattendedFoodRankingTakesUnitsAsStored) {
  TestBench b;
  fourPlus().write(b);
  writeDayFile(b, 60, 55, "031526");
  ASSERT_EQ(runProgram(b, "VP3KLVA"), 0);
  const std::vector<std::string> csv = csvLines(b.readFile("A260315.CSV"));
  // Seven lines come before the rows, then four rows, the ANUAL line and the totals: 13.
  ASSERT_EQ(csv.size(), 13u);
  EXPECT_EQ(csv[5], "\"A\",\"ALIMENTOS\"");
  const std::string pan = "\"14001\",\"PAN                     \"," + single(0.004f) + ",1";
  // Unrounded, the 0.004 units of PAN count as a sale and rank above the -2 of the return, which
  // moves to position 4.
  EXPECT_EQ(csv[9], "3," + pan + "," + pan + ",1," + pan + ",1");
  EXPECT_EQ(csv[10].substr(0, 10), "4,\"13001\",");
  // 13001 sold 2 and took back 2 within March, so its month is zero and it is not listed.
  EXPECT_EQ(listCodes(b, "M08IND.KLV"), (std::vector<std::string>{"11001", "12001", "14001"}));
  // Nothing on the screen.
  EXPECT_EQ(b.row(24), std::string(80, ' '));
}

// A cell that is not a number in a PLU's year is a damaged file: the run
// stops on the run-time error (shown until a key), and no export takes the
// place of the last one.
TEST(HighMoversExport, ADamagedYearIsARunTimeError) {
  TestBench b;
  RankingData d = fourPlus();
  d.plus[1].days.push_back({2, 3, 1, std::numeric_limits<float>::quiet_NaN()});
  d.write(b);
  writeDayFile(b, 60, 55, "031526");
  EXPECT_NE(runProgram(b, "VP3KLVA", {Key::chr(key::Enter)}), 0);
  EXPECT_EQ(b.keys().remaining(), 0u);
  EXPECT_FALSE(std::filesystem::exists(b.data("A260315.CSV")));
}

// A long ranking: its pass in runs side by side, its table and export over
// several blocks. Each export row is the table record of its position, in
// order, with the lists' entries at that place; the totals are the lists'
// own, added in order; the productivity's last row repeats the lists' last
// entries.
TEST(RankingExport, ALongRankingIsItsListsPlaceByPlace) {
  for (const bool waiter : {false, true}) {
    SCOPED_TRACE(waiter ? "VM7KLVX" : "VP3KLVA");
    TestBench b;
    RankingData d;
    std::vector<Entity>& entities = waiter ? d.waiters : d.plus;
    constexpr int kEntities = 4200;
    for (int i = 1; i <= kEntities; ++i) {
      char code[8];
      std::snprintf(code, sizeof code, waiter ? "%04d" : "1%04d", i);
      Entity e{code, "E " + std::to_string(i), "S", {{1, 5, static_cast<float>(i % 97 + 1), static_cast<float>(i % 89 + 1)}}};
      if (i % 2 == 0) e.days.push_back({3, 2, 2, 3});
      if (i % 3 == 0) e.days.push_back({3, 15, static_cast<float>(i % 7 + 1), static_cast<float>(i % 5 + 1)});
      entities.push_back(e);
    }
    d.write(b);
    writeDayFile(b, 60, 55, "031526");
    ASSERT_EQ(runProgram(b, waiter ? "VM7KLVX" : "VP3KLVA"), 0);
    const std::size_t width = waiter ? 4 : 5;
    const char* names[3][3] = {{"D08IND.KLV", "M08IND.KLV", "A08IND.KLV"}, {"D09IND.KLV", "M09IND.KLV", "A09IND.KLV"}};
    std::vector<std::string> lists[3];
    std::string listBytes[3];
    for (int n = 0; n < 3; ++n) {
      lists[n] = listCodes(b, names[waiter][n], width);
      listBytes[n] = b.readDriveC(names[waiter][n]);
    }
    ASSERT_EQ(lists[0].size(), kEntities / 3u);
    ASSERT_EQ(lists[2].size(), static_cast<std::size_t>(kEntities));
    const std::string table = b.readDriveC(waiter ? "PROIND.KLV" : "DMAIND.KLV");
    ASSERT_EQ(table.size(), kEntities * T::kLength);
    const std::vector<std::string> csv = csvLines(b.readFile(waiter ? "M260315.CSV" : "A260315.CSV"));
    const std::size_t heading = waiter ? 6 : 7;
    ASSERT_EQ(csv.size(), heading + kEntities + (waiter ? 3 : 2));
    auto items = [](const std::string& line) {
      std::vector<std::string> out;
      for (std::size_t at = 0;;) {
        const std::size_t comma = line.find(',', at);
        out.push_back(line.substr(at, comma - at));
        if (comma == std::string::npos) return out;
        at = comma + 1;
      }
    };
    const std::size_t groupStart[3] = {1, 5, 10};
    for (std::size_t p = 1; p <= kEntities; ++p) {
      const Record row(std::vector<std::uint8_t>(table.begin() + static_cast<long>((p - 1) * T::kLength),
                                                 table.begin() + static_cast<long>(p * T::kLength)));
      ASSERT_EQ(row.i16(T::position), static_cast<std::int16_t>(p));
      const std::vector<std::string> got = items(csv[heading + p - 1]);
      ASSERT_EQ(got[0], std::to_string(p));
      const std::uint32_t entry[3] = {T::dayEntry.offset, T::monthEntry.offset, T::yearEntry.offset};
      for (int n = 0; n < 3; ++n) {
        const bool listed = p <= lists[n].size();
        ASSERT_EQ(row.str(entry[n], width), listed ? lists[n][p - 1] : std::string(width, ' ')) << p;
        ASSERT_EQ(got[groupStart[n]], listed ? "\"" + lists[n][p - 1] + "\"" : "\" \"") << p;
      }
    }
    // The totals row: counts, then the units and amounts of each list added in its order.
    const std::vector<std::string> totals = items(csv.back());
    const std::size_t countAt[3] = {2, 6, 11};
    for (int n = 0; n < 3; ++n) {
      double units = 0, amount = 0;
      for (std::size_t at = 0; at < listBytes[n].size(); at += 53) {
        float u;
        double a;
        std::memcpy(&u, listBytes[n].data() + at + 37, 4);
        std::memcpy(&a, listBytes[n].data() + at + 41, 8);
        units += u;
        amount += a;
      }
      EXPECT_EQ(totals[countAt[n]], std::to_string(lists[n].size()));
      EXPECT_EQ(totals[countAt[n] + 1], exportNumber(units));
      EXPECT_EQ(totals[countAt[n] + 2], exportNumber(amount));
    }
    if (waiter) {
      const std::vector<std::string> lastRow = items(csv[csv.size() - 2]);
      EXPECT_EQ(lastRow[0], std::to_string(kEntities + 1));
      for (int n = 0; n < 3; ++n) EXPECT_EQ(lastRow[groupStart[n]], "\"" + lists[n].back() + "\"");
    }
  }
}

// ANA and BETO tie at 100 for the day, so units decide. CARLOS has units without an amount on the
// 15th, which does not count as a sale day. DORA would lead with 500, but her record has status
// 255 and the export leaves her out.
RankingData fourWaiters() {
  RankingData d;
  d.waiters = {
      {"0001", "ANA", "ANA", {{3, 15, 10, 100}, {3, 1, 5, 50}}, "A"},
      {"0002", "", "BETO", {{3, 15, 12, 100}, {1, 5, 1, 10}}, "B"},
      {"0003", "CARLOS", "CARLOS", {{3, 15, 3, 0}, {3, 2, 4, 30}}, "C"},
      {"0004", "DORA", "DORA", {{3, 15, 50, 500}}, "D", 255},
  };
  return d;
}

// "C" clears the message of a refused class; the build that follows runs whole.
TEST(HighMoversExport, KeyCThatClearedAMessageDoesNotEndTheBuild) {
  TestBench b;
  fourPlus().write(b);
  std::vector<Key> keys = entryKeys("260315", "x");
  // The C takes the place of the Enter that entryKeys adds, and answers the message about class x.
  // A valid class, Enter and the End for the browse follow.
  keys.back() = Key::chr('C');
  for (Key k : {Key::chr('A'), Key::chr(key::Enter), Key::ext(key::End)}) keys.push_back(k);
  ASSERT_EQ(runProgram(b, "VP3KLV", keys), 0);
  // No key may be left over: had the earlier C ended the build, the End would still be waiting.
  EXPECT_EQ(b.keys().remaining(), 0u);
  EXPECT_EQ(csvLines(b.readFile("A260315.CSV")).size(), 7u + 3 + 2);
}

TEST(ProductivityExport, FourWaitersLineByLineWithTheRepeatedLastRow) {
  TestBench b;
  fourWaiters().write(b);
  // No class letter is passed, since the productivity ranking does not ask for one.
  std::vector<Key> keys = entryKeys("260315", "");
  keys.push_back(Key::chr('C'));
  ASSERT_EQ(runProgram(b, "VM7KLV", keys), 0);
  const std::string ana = "\"0001\",\"A\",\"ANA                     \"";
  const std::string beto = "\"0002\",\"B\",\"BETO                    \"";
  const std::string carlos = "\"0003\",\"C\",\"CARLOS                  \"";
  std::vector<std::string> expected = exportHeading("        POR PRODUCTIVIDAD");
  // After ANUAL comes a row numbered one past the table that repeats the last record of each list:
  // ANA for the day, CARLOS for month and year. The totals do not include it: the month's units
  // are 15 + 12 + 4 = 31.
  expected.insert(expected.end(), {
      "\"POS\",\"NUME\",\"C\",\"NOMBRE DEL MESERO\",\"$ VTA/DIA\",\"NUME\",\"C\",\"NOMBRE DEL MESERO\",\"$ VTA/MES\","
      "\"DT\",\"NUME\",\"C\",\"NOMBRE DEL MESERO\",\"$ VTA/AÑO\",\"DT\"",
      // Equal amounts: the more units first.
      "1," + beto + ",100," + ana + ",150,2," + ana + ",150,2",
      "2," + ana + ",100," + beto + ",100,1," + beto + ",110,2",
      "3,\" \",\" \",\" \",\" \"," + carlos + ",30,1," + carlos + ",30,1",
      annualLine(),
      "4," + ana + ",100," + carlos + ",30,1," + carlos + ",30,1",
      "\" \",\" \",2,22,200,\" \",3,31,280,\" \",\" \",3,32,290,\" \"",
  });
  EXPECT_EQ(csvLines(b.readFile("M260315.CSV")), expected);
  // The repeated row exists in the export alone; the table keeps three positions.
  EXPECT_EQ(b.readDriveC("PROIND.KLV").size(), 3 * T::kLength);
}

TEST(ProductivityExport, EmptyRankingHasARowOfEmptyTextsAndNoPrintout) {
  TestBench b;
  RankingData{}.write(b);
  writeDayFile(b, 60, 50, "031526");
  ASSERT_EQ(runProgram(b, "VM7KLVX"), 0);
  const std::vector<std::string> csv = csvLines(b.readFile("M260315.CSV"));
  // Five heading lines, the column titles, ANUAL, the extra row and the totals make nine. With no
  // ranked rows the extra row gets position 1 and has no record to repeat, so its texts are empty
  // and its numbers zero.
  ASSERT_EQ(csv.size(), 9u);
  EXPECT_EQ(csv[7], "1,\"\",\"\",\"\",0,\"\",\"\",\"\",0,0,\"\",\"\",\"\",0,0");
  EXPECT_EQ(csv[8], "\" \",\" \",0,0,0,\" \",0,0,0,\" \",\" \",0,0,0,\" \"");
  EXPECT_EQ(b.printer().bytes(), "");
  // The statistics files it only reads are not created.
  for (const char* f : {WaiterCardRecord::kFile, DayTotalsRecord::kFile}) EXPECT_FALSE(std::filesystem::exists(b.data(f)));
}

}  // namespace
}  // namespace klv::test
