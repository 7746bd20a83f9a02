/*
 * Runs RunPickList under seven program names and checks the list drawn and the answer left behind.
 * Four names list categories, sub-categories, waiters or PLUs and hand over the chosen code in a
 * small file; the other three list the waiter cards in different orders and answer in record 1 of
 * the pick file. In both groups the bar starts on the last entry, so Enter alone picks that one
 * and Up then Enter the one before it. A list without entries shows a message, takes a key and
 * hands back blanks.
 */
#include "maintenance/picklists.h"

#include <gtest/gtest.h>

#include "maintenance/fixture.h"
#include "maintenance/records.h"
#include "platform/text.h"
#include "shared/picklist.h"
#include "statsdb/posfiles.h"

namespace klv {
namespace {

using test::Card;
using test::Plu;
const Key kEnter = Key::chr(key::Enter), kEsc = Key::chr(key::Esc), kUp = Key::ext(key::Up);

// ProgramMain takes just the context, so the program name travels inside the lambda, captured by
// copy because the parameter is gone when the run starts.
ProgramMain listMain(std::string program) {
  return [program](ProgramContext& c) { return RunPickList(c, program); };
}

TEST(PickListCodes, CategoryAndSubCategoryRules) {
  struct Case {
    const char* code;
    bool category, subCategory;
  };
  // A category is two digits not followed by a third, a sub-category three digits not followed by
  // a fourth; what comes after the first non-digit is ignored, as in "19 5". A zero in one of
  // these places rules the code out (02, 10, 120), and so does a leading 9. The byte \xff checks
  // that a character above 127 counts as a non-digit.
  const Case cases[] = {
      {"12", true, false},   {"12 ", true, false},   {"12A", true, false},   {"1", false, false},
      {"123", false, true},  {"12345", false, false}, {"123 ", false, true},  {"1234", false, false},
      {"92", false, false},  {"02", false, false},   {"10", false, false},   {"120", false, false},
      {"81", true, false},   {"89", true, false},    {"19 5", true, false},  {"", false, false},
      {"12\xff", true, false}, {"1 2", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsCategoryCode(c.code), c.category) << c.code;
    EXPECT_EQ(IsSubCategoryCode(c.code), c.subCategory) << c.code;
  }
}

// ASC-B with categories, sub-categories, PLUs and damaged lines.
std::string ascB() {
  fixture::PluExportBuilder asc;
  asc.add("3", "POSTRES", "POSTRES").add("31", "REPOSTERIA", "REPOSTER").add("12", "ENSALADAS", "ENSALADA");
  asc.add("123", "VERDES", "VERDES").add("12345", "LECHUGA", "LECHUGA").add("11", "SOPAS", "SOPAS");
  std::string text = asc.text();
  text += "1,\"P21\",\"NCORTA\"\r\n";                 // a short line
  text += "1,\"P22\",\"NLARGA\",\"SLARGA\"" + std::string(30, ',') + "0\r\n";  // an overlong one
  // This line gets fields 5 to 28, the same total as the line in the empty-list test, so the
  // control byte in the name is what damages it. CARNES is added after the bad lines to show that
  // reading goes on past them.
  std::string binary = "1,\"P23\",\"NBIN\x01\",\"SBIN\"";
  for (int i = 5; i <= 28; ++i) binary += ",0";
  text += binary + "\r\n";
  fixture::PluExportBuilder after;
  after.add("21", "CARNES", "CARNES");
  return text + after.text();
}

TEST(PickLists, CategoriesSortedAndChosen) {
  test::ShotBench b;
  b.tb.writeFile("ASC-B", ascB());
  b.keys.push(kUp);
  b.keys.push(kEnter);
  ASSERT_EQ(b.run(listMain("ECAKLV")), 0);
  // 11, 12, 21, 31: the damaged lines added nothing; Up from 31 chooses 21.
  EXPECT_EQ(b.tb.readFile("058KLV.KLV"), "21");
  const auto& shot = b.keys.shots.at(0);
  EXPECT_EQ(test::shotText(shot, 7, 66, 12), "Cat  Nombre ");
  EXPECT_EQ(test::shotText(shot, 9, 66, 12), " 11 SOPAS   ");
  EXPECT_EQ(test::shotText(shot, 10, 66, 12), " 12 ENSALADA");
  EXPECT_EQ(test::shotText(shot, 11, 66, 12), " 21 CARNES  ");
  EXPECT_EQ(test::shotText(shot, 12, 66, 12), " 31 REPOSTER");
  EXPECT_EQ(test::shotAttr(shot, 12, 66), makeAttr(15, 1));
  // The index: 12-byte entries, keep mark 1.
  std::string index = b.tb.readDriveC("024KLV.KLV");
  ASSERT_EQ(index.size(), 4u * 12);
  // Two characters of code, eight of name and a two-byte mark, low byte first, make the 12. The
  // length is passed because the text ends in a zero byte, which would otherwise be dropped.
  EXPECT_EQ(index.substr(0, 12), std::string("11SOPAS   \x01\x00", 12));
}

TEST(PickLists, SubCategoriesAndThePluList) {
  {
    test::ShotBench b;
    b.tb.writeFile("ASC-B", ascB());
    b.keys.push(kEnter);
    ASSERT_EQ(b.run(listMain("ESBKLV")), 0);
    EXPECT_EQ(b.tb.readFile("059KLV.KLV"), "123");
    EXPECT_EQ(b.shot(9, 66, 12), "123 VERDES  ");
  }
  {
    test::ShotBench b;
    test::writeParameters(b.tb, 0, 4);
    // Two of the five PLUs remain: 00000 is skipped, 21001 has status 255 and 99999 is fifth with
    // a count of 4. An index entry takes 15 bytes here, three more than for a category, because
    // the code is five characters long.
    test::writePlus(b.tb, {{"31002", "FLAN", "FLAN"},
                           {"00000", "CERO", "CERO"},
                           {"11001", "CALDO", "CALDO"},
                           {"21001", "BISTEC", "BISTEC", 255},
                           {"99999", "FUERA", "FUERA"}});  // past pluCount
    b.keys.push(kEnter);
    ASSERT_EQ(b.run(listMain("PLUKLV")), 0);
    EXPECT_EQ(b.tb.readFile("057KLV.KLV"), "31002");
    EXPECT_EQ(b.shot(7, 64, 14), " Plu   Nombre ");
    EXPECT_EQ(b.shot(9, 64, 14), "11001 CALDO   ");
    EXPECT_EQ(b.shot(10, 64, 14), "31002 FLAN    ");
    EXPECT_EQ(b.shot(11, 64, 14), std::string(14, ' '));
    EXPECT_EQ(b.tb.readDriveC("026KLV.KLV").size(), 2u * 15);
  }
}

TEST(PickLists, WaiterListShowsSixCharactersOfTheShortName) {
  test::ShotBench b;
  test::writeParameters(b.tb, 3, 0);
  // 0003 drops out for its status 255. ANALOPEZ is cut to ANALOP in the window, while the file
  // receives the number alone.
  test::writeCards(b.tb, {{"0007", "ANA LOPEZ", "ANALOPEZ"}, {"0003", "LUIS", "LUISITO", 0, 255}, {"0002", "EVA", "EVA"}});
  b.keys.push(kEsc);  // ignored
  b.keys.push(kEnter);
  ASSERT_EQ(b.run(listMain("MROKLV")), 0);
  EXPECT_EQ(b.tb.readFile("056KLV.KLV"), "0007");
  EXPECT_EQ(b.shot(7, 67, 11), "Num  Nombre");
  EXPECT_EQ(b.shot(9, 67, 11), "0002 EVA   ");
  EXPECT_EQ(b.shot(10, 67, 11), "0007 ANALOP");
  EXPECT_EQ(b.shot(11, 67, 11), std::string(11, ' '));
}

TEST(PickLists, EmptyListsShowTheirMessageAndHandBackBlanks) {
  struct Case {
    const char* program;
    const char* handOver;
    const char* message;
  };
  const Case cases[] = {
      {"ECAKLV", "058KLV.KLV", " No encontró la categoría..."},
      {"ESBKLV", "059KLV.KLV", " No encontró la categoría..."},
      {"MROKLV", "056KLV.KLV", " No encontró el mesero..."},
      {"PLUKLV", "057KLV.KLV", " No encontró el plu..."},
  };
  for (const Case& c : cases) {
    test::ShotBench b;
    // The sources exist but hold one entry each that does not qualify, so the list is empty by
    // filtering and not for lack of a file.
    b.tb.writeFile("ASC-B", "1,\"P1\",\"NX\",\"SX\"" + std::string(24, ',') + "\r\n");
    test::writeParameters(b.tb, 1, 1);
    test::writeCards(b.tb, {{"0001", "X", "X", 0, 255}});
    test::writePlus(b.tb, {{"00000", "X", "X"}});
    // The old answer of nines has to be overwritten, or it would pass for a choice. The
    // string_view makes this a comparison of text; two plain char pointers would compare
    // addresses.
    b.tb.writeFile(c.handOver, std::string(std::string_view(c.handOver) == "058KLV.KLV" ? 2 : 3, '9'));
    b.keys.push(Key::chr('x'));
    ASSERT_EQ(b.run(listMain(c.program)), 0) << c.program;
    EXPECT_EQ(b.shot(24, 2, 78), padRight(cp(c.message), 78)) << c.program;
    std::string answer = b.tb.readFile(c.handOver);
    EXPECT_TRUE(NothingChosen(answer)) << c.program << " [" << answer << "]";
    EXPECT_GE(answer.size(), 2u);
    EXPECT_EQ(b.keys.remaining(), 0u);
  }
}

TEST(PickLists, MissingAscBEndsWithoutAnswering) {
  test::ShotBench b;
  b.tb.writeFile("058KLV.KLV", "  ");
  b.keys.push(kEnter);  // the error line's key
  // Unlike an empty list, a missing export is an error: the run returns non-zero and the hand-over
  // file keeps the content it had.
  EXPECT_NE(b.run(listMain("ECAKLV")), 0);
  EXPECT_EQ(b.shot(24, 1, 30), "Error en los datos  53  Linea ");
  EXPECT_EQ(b.tb.readFile("058KLV.KLV"), "  ");
}

TEST(PickLists, ReportListsCreateNoStatisticsFile) {
  test::ShotBench b;
  b.keys.push(kEnter);
  ASSERT_EQ(b.run(listMain("PLUKLV")), 0);
  // Looking up the count and the records must not create their files. The answer is five blanks,
  // the length of a PLU code.
  EXPECT_FALSE(b.tb.ctx().files.exists(PluStatsRecord::kFile));
  EXPECT_FALSE(b.tb.ctx().files.exists(ParametersRecord::kFile));
  EXPECT_EQ(b.tb.readFile("057KLV.KLV"), "     ");
}

// The card editor's lists.
Record pickRecord(std::int16_t row, std::int16_t col, std::string_view number, std::int16_t result) {
  namespace P = WaiterPickRecord;
  Record r(P::kLength, ' ');
  r.setI16(P::listRow, 0, row);
  r.setI16(P::listColumn, 0, col);
  r.set(P::waiterNumber, number);
  r.setI16(P::pickResult, 0, result);
  return r;
}

// Number, name and group each give a different order, so a list sorted by the wrong key fails.
// 0030 has status 255 and appears in none.
std::vector<Card> groupCards() {
  return {{"0012", "ZOILA", "ZOI", 12},  {"0004", "BETO", "BET", 5},   {"0009", "ANA", "ANA", 5},
          {"0001", "CARLA", "CAR", 12},  {"0030", "LIBRE", "LIB", 5, 255}, {"0002", "DORA", "DOR", 0}};
}

TEST(WaiterLists, OrdersAndTheChosenCard) {
  struct Case {
    const char* program;
    std::vector<std::string> numbers;  // in list order
  };
  const Case cases[] = {
      {"YETKLV", {"0001", "0002", "0004", "0009", "0012"}},
      {"YENKLV", {"0009", "0004", "0001", "0002", "0012"}},
      // Group 00, then 05 and 12; within a group by number.
      {"YGPKLV", {"0002", "0004", "0009", "0001", "0012"}},
  };
  for (const Case& c : cases) {
    test::ShotBench b;
    test::writeParameters(b.tb, 6, 0);
    test::writeCards(b.tb, groupCards());
    fixture::writeRecord(b.tb.data(WaiterPickRecord::kFile), 1, pickRecord(10, 20, "", 0));
    // Up moves from the fifth entry to the fourth, hence numbers[3] below. The row 10 and column
    // 20 already in the record must come back unchanged beside the result 1.
    b.keys.push(kUp);
    b.keys.push(kEnter);
    ASSERT_EQ(b.run(listMain(c.program)), 0) << c.program;
    const auto& shot = b.keys.shots.at(0);
    for (std::size_t i = 0; i < c.numbers.size(); ++i)
      EXPECT_EQ(test::shotText(shot, 9 + static_cast<int>(i), 36, 4), c.numbers[i]) << c.program << " " << i;
    EXPECT_EQ(fixture::readRecord(b.tb.data(WaiterPickRecord::kFile), 1, 10), pickRecord(10, 20, c.numbers[3], 1))
        << c.program;
  }
}

TEST(WaiterLists, EqualKeysKeepTheCardsOrder) {
  test::ShotBench b;
  test::writeParameters(b.tb, 3, 0);
  // Both 0002 cards have group 1, so their keys are equal and file order decides. A tie broken by
  // name would put PRIMERO first and fail.
  test::writeCards(b.tb, {{"0002", "SEGUNDO", "S", 1}, {"0001", "UNO", "U", 1}, {"0002", "PRIMERO", "P", 1}});
  b.keys.push(kEnter);
  ASSERT_EQ(b.run(listMain("YGPKLV")), 0);
  EXPECT_EQ(b.shot(9, 41, 7), "UNO    ");
  EXPECT_EQ(b.shot(10, 41, 7), "SEGUNDO");
  EXPECT_EQ(b.shot(11, 41, 7), "PRIMERO");
}

TEST(WaiterLists, WindowProgressAndEntryLine) {
  test::ShotBench b;
  test::writeParameters(b.tb, 10, 0);
  // Ten cards start with status 255 and three are then replaced, at records 2, 5 and 9, so the
  // list must pass over the gaps. Group 123 appears as 12, since the column shows two digits.
  std::vector<Card> cards(10, Card{"0099", "X", "X", 0, 255});
  cards[1] = {"0005", "PEDRO PEREZ", "PEDRITO", 5};
  cards[4] = {"0003", "JUANA", "JUANITA", 12};
  cards[8] = {"0001", "LUISA", "LU", 123};
  test::writeCards(b.tb, cards);
  b.keys.push(Key::chr('c'));
  ASSERT_EQ(b.run(listMain("YETKLV")), 0);
  EXPECT_EQ(b.shot(7, 36, 41), "Nume      Nombre completo      Apodo   Gp");
  EXPECT_EQ(b.shot(9, 36, 41), "0001 LUISA                    LU       12");
  EXPECT_EQ(b.shot(11, 36, 41), "0005 PEDRO PEREZ              PEDRITO  05");
  EXPECT_EQ(test::shotAttr(b.keys.shots.back(), 11, 36), makeAttr(15, 1));
  EXPECT_EQ(b.shot(24, 2, 62), cp(" ↑ ↓ PgDn PgUp=desplazarse    Enter=insertar    END C=cancelar"));
  EXPECT_EQ(b.shot(12, 36, 4), std::string(4, ' '));
}

TEST(WaiterLists, CancelKeysAndNoCardInUse) {
  for (Key k : {Key::ext(key::End), Key::chr('C'), Key::chr('c')}) {
    test::ShotBench b;
    test::writeParameters(b.tb, 2, 0);
    test::writeCards(b.tb, {{"0001", "A", "A"}, {"0002", "B", "B"}});
    // The record starts with an earlier choice, 0002 and result 1. Cancelling must clear both but
    // keep the row and column; the Esc queued first is ignored.
    fixture::writeRecord(b.tb.data(WaiterPickRecord::kFile), 1, pickRecord(10, 20, "0002", 1));
    b.keys.push(kEsc);
    b.keys.push(k);
    ASSERT_EQ(b.run(listMain("YENKLV")), 0);
    EXPECT_EQ(fixture::readRecord(b.tb.data(WaiterPickRecord::kFile), 1, 10), pickRecord(10, 20, "", 0));
  }
  test::ShotBench b;
  // No pick record is written beforehand here, so the one the run leaves has 0 for row and column.
  test::writeParameters(b.tb, 1, 0);
  test::writeCards(b.tb, {{"0001", "A", "A", 0, 255}});
  b.keys.push(Key::chr('x'));
  ASSERT_EQ(b.run(listMain("YGPKLV")), 0);
  EXPECT_EQ(b.shot(24, 2, 27), cp(" No encontró el empleado..."));
  EXPECT_EQ(fixture::readRecord(b.tb.data(WaiterPickRecord::kFile), 1, 10), pickRecord(0, 0, "", 0));
}

}  // namespace
}  // namespace klv
