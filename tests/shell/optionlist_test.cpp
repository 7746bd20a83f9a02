/*
 * Runs the option list, CmnklvMain, over password records and checks what it shows, prints and
 * hands back. ListBench writes the workday record and lets GcvklvMain lay down the free option
 * records; a test then fills options, queues keys and calls run(). The program sorts the options
 * in use by menu path into an index on drive C:, with masks in place of passwords, and browses
 * that index. F1 prints it, and Enter leaves the chosen number in 060KLV.KLV for the caller. Shots
 * are numbered by the keys taken before them.
 */
#include "shell/optionlist.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "daydata/posbuilder.h"
#include "platform/text.h"
#include "shared/picklist.h"
#include "shared/records.h"
#include "shell/passwordfile.h"
#include "testkit/bench.h"
#include "testkit/keyshots.h"

namespace klv {
namespace {

namespace A = AccessPasswordRecord;
namespace L = OptionListIndexRecord;

const Key kEnter = Key::chr(key::Enter), kEsc = Key::chr(key::Esc), kF1 = Key::ext(key::F1),
          kDown = Key::ext(key::Down), kUp = Key::ext(key::Up);

using fixture::optionRecord;

TEST(OptionListIndexRecordTest, LayoutAndByteImage) {
  const Field fields[] = {L::listNumber, L::menuPath, L::description, L::password, L::programName, L::keepMark};
  std::uint32_t at = 0;
  for (const Field& f : fields) {
    // Each field has to start where the one before it ends, and the last has to end at kLength, so
    // the record has neither gaps nor overlaps.
    EXPECT_EQ(f.offset, at);
    at = f.end();
  }
  EXPECT_EQ(at, L::kLength);
  // In the password "AB C " the inner blank counts and the trailing one does not, so the mask is
  // four stars in a field of five.
  const Record e = optionListEntry(7, optionRecord("1.2.3", "VTA TOT", "AB C ", "VT1KLV"));
  EXPECT_EQ(std::string(e.bytes().begin(), e.bytes().end()),
            "00071.2.3  VTA TOT" + std::string(23, ' ') + "**** VT1KLV" + std::string("\x01\x00", 2));
}

// The list over a data directory with the workday record and the free option
// records; the screen at every key wait kept.
struct ListBench {
  ListBench() {
    fixture::writeRecord(tb.data(WorkdayRecord::kFile), 1,
                         fixture::workdayRecord("REST TEST", "15", "Mar", "26", "260315"));
    // Comes after the workday record is written and before a test calls option(), which then
    // replaces single free records.
    tb.run(GcvklvMain);
  }
  // The record number is also the option's number in the list, on paper and in the handed-back
  // file.
  void option(long n, const Record& r) { fixture::writeRecord(tb.data(A::kFile), n, r); }
  int run() {
    // Beeps are counted as a difference, so bells holds those of this run only and not those from
    // setting up.
    const std::uint32_t before = tb.beeps();
    const int status = runInContext(ctx, CmnklvMain);
    bells = tb.beeps() - before;
    return status;
  }
  std::string handedBack() const { return tb.readFile("060KLV.KLV"); }
  // at() throws for a shot that was not taken, so a run that stopped early fails the test instead
  // of reading past the end.
  std::string line(std::size_t shot, int row) const { return toUtf8(test::shotText(keys.shots.at(shot), row, 22, 56)); }

  test::TestBench tb;
  test::ShotKeys keys{tb.video()};
  std::ostringstream log;
  ProgramContext ctx{tb.paths(), tb.video(), keys, tb.printer(), tb.clock(), tb.processes(), log};
  std::uint32_t bells = 0;
};

TEST(OptionListTest, ListsTheOptionsInUseByMenuPathMaskedAndHandsOneBack) {
  ListBench b;
  // The blank fourth path stands for option 4, which is not written and so stays free. Nine
  // options are left.
  const char* paths[] = {"3.1", "1.2", "2.7", "", "1.10", "2.1", "1.1", "3.6", "2.2", "1.3"};
  for (long n = 1; n <= 10; ++n)
    if (n != 4) b.option(n, optionRecord(paths[n - 1], "OPCION " + std::to_string(n), n == 7 ? "ABC" : "", "VT1KLV"));
  // Filled beforehand, so the check further down shows that the program replaces what was there.
  b.tb.writeFile("060KLV.KLV", "0000");
  const std::string screenBefore = b.tb.screenDump();
  // Esc is ignored; the first page highlights its last entry (the ninth).
  b.keys.pushAll({kEsc, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kDown, kDown, kEnter});
  EXPECT_EQ(b.run(), 0);

  // The order is that of text, not of numbers: 1.10 comes before 1.2.
  const char* expected[] = {"0007 1.1     OPCION 7                       ***   VT1KLV",
                            "0005 1.10    OPCION 5                             VT1KLV",
                            "0002 1.2     OPCION 2                             VT1KLV",
                            "0010 1.3     OPCION 10                            VT1KLV",
                            "0006 2.1     OPCION 6                             VT1KLV",
                            "0009 2.2     OPCION 9                             VT1KLV",
                            "0003 2.7     OPCION 3                             VT1KLV",
                            "0001 3.1     OPCION 1                             VT1KLV",
                            "0008 3.6     OPCION 8                             VT1KLV"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(b.line(0, 9 + i), expected[i]);
  // The attribute byte of row 17, column 22: nine entries from row 9 on end at row 17, and a cell
  // is two bytes with the colour second.
  EXPECT_EQ(b.keys.shots[0][((17 - 1) * kCols + 21) * 2 + 1], makeAttr(15, 1));  // the last entry highlighted
  const std::string heading = cp("Num  Menú            Descripción           Clave Progrm");
  EXPECT_EQ(test::shotText(b.keys.shots[0], 7, 23, static_cast<int>(heading.size())), heading);
  EXPECT_EQ(toUtf8(test::shotText(b.keys.shots[0], 24, 2, 61)),
            " ↑ ↓ PgDn PgUp=desplazarse    Enter=insertar    F1=imprimir. ");
  // Up seven times from the ninth goes to the second, Down twice to the fourth.
  EXPECT_EQ(b.handedBack(), "0010");
  EXPECT_EQ(b.tb.screenDump(), screenBefore);  // the caller's screen back
  // The index holds the masks, never a password.
  const std::string index = b.tb.readDriveC("061KLV.KLV");
  // Nine records exactly: the free option leaves no entry in the index.
  EXPECT_EQ(index.size(), 9u * L::kLength);
  EXPECT_EQ(index.find("ABC"), std::string::npos);
  EXPECT_NE(index.find("0007" + padRight("1.1", 7)), std::string::npos);
}

TEST(OptionListTest, NoOptionInUseHandsBackBlanks) {
  enum { AllFree, NoFile, ZeroRecords };
  for (int c : {AllFree, NoFile, ZeroRecords}) {
    SCOPED_TRACE(c == AllFree ? "all options free" : c == NoFile ? "no password file" : "records of zero bytes");
    ListBench b;
    const bool fileThere = c != NoFile;
    if (!fileThere) std::filesystem::remove(b.tb.data(A::kFile));
    // A gap left by an earlier write past the end is no option in use.
    if (c == ZeroRecords) b.tb.writeFile(A::kFile, std::string(4 * A::kLength, '\0'));
    b.keys.push(kEsc);  // the key that acknowledges the message
    EXPECT_EQ(b.run(), 0);
    ASSERT_EQ(b.keys.shots.size(), 1u);
    EXPECT_EQ(toUtf8(test::shotText(b.keys.shots[0], 24, 2, 27)), " No encontró el registro...");
    EXPECT_EQ(b.bells, 1u);
    // Blanks as wide as an option number, so the caller reads the same four characters in either
    // case.
    EXPECT_EQ(b.handedBack(), "    ");
    // A password file that was missing must still be missing: looking for options does not create
    // it.
    EXPECT_EQ(std::filesystem::exists(b.tb.data(A::kFile)), fileThere);
  }
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(OptionListTest, PrintsThreeOptionsByteForByteAgainAtASecondF1) {
  ListBench b;
  b.option(2, optionRecord("2.1", "CANCELACIONES TOTALES", "XYZ", "CT1KLV"));
  b.option(5, optionRecord("1.1", "VENTAS TOTALES", "", "VT1KLV"));
  b.option(9, optionRecord("3.6", "MODIFICA CLAVES", "AB", "MCAKLV"));
  b.keys.pushAll({kF1, kF1, kEnter});
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.handedBack(), "0009");

  // The length 3 keeps the zero byte, which would otherwise cut the string short. ESC ! followed
  // by a byte selects the print mode on ESC/P printers.
  const std::string esc0("\x1b!\x00", 3), crlf = "\r\n";
  const std::string heading = "\x1b!\x08 " + crlf + repeat(cp("═"), 59) + esc0 + " " + crlf + " FECHA: 15-Mar-2026" +
                              std::string(31, ' ') + "HOJA:   1" + crlf + "\x1b!\x28" + std::string(14, ' ') +
                              "MENUS" + crlf + esc0 + std::string(25, ' ') + "REST TEST" + crlf +
                              " SISTEMA KALVO" + std::string(27, ' ') + "ANALISIS DE VENTAS" + esc0 + " " + crlf +
                              cp("╒════╤═══════╤═══════════════════════════════╤═════╤══════╕") + crlf +
                              cp("│ NUM│ MENU  │     D E S C R I P C I O N     │CLAVE│PROGRM│") + crlf +
                              cp("└────┴───────┴───────────────────────────────┴─────┴──────┘") + crlf;
  // Each field is padded to a fixed width, so an empty mask still leaves the program name in its
  // column.
  auto row = [&](const char* n, const char* path, const char* description, const char* mask, const char* program) {
    return esc0 + "  " + n + " " + padRight(path, 7) + " " + padRight(description, 30) + "  " + padRight(mask, 5) +
           " " + program + crlf;
  };
  // Rows come by menu path, so option 5 is printed before option 2. Nine heading lines, three
  // rows, the empty line, the total and 52 empty lines make 66.
  const std::string printout = heading + row("0005", "1.1", "VENTAS TOTALES", "", "VT1KLV") +
                               row("0002", "2.1", "CANCELACIONES TOTALES", "***", "CT1KLV") +
                               row("0009", "3.6", "MODIFICA CLAVES", "**", "MCAKLV") + crlf + "TOTAL:    3" + crlf +
                               repeat(crlf, 52);
  // Both printouts are equal byte for byte, so the page number and the total start afresh with
  // each F1.
  EXPECT_EQ(b.tb.printer().bytes(), printout + printout);
  EXPECT_EQ(b.tb.printer().jobs(), 2);  // each F1 its own job, handed on when it ends
  EXPECT_EQ(b.bells, 2u);
  EXPECT_EQ(toUtf8(test::shotText(b.keys.shots[1], 24, 70, 6)), "100.0%");
}

TEST(OptionListTest, PrintsAHundredAndTwentyOptionsOnThreePages) {
  ListBench b;
  for (long n = 1; n <= 120; ++n) {
    char path[8];
    // Leading zeros make the order of the text agree with that of the numbers, so option 120 is on
    // the last page.
    std::snprintf(path, sizeof path, "%03ld", n);
    b.option(n, optionRecord(path, "OPCION", "SECRETO", "VT1KLV"));
  }
  b.keys.pushAll({kF1, kEnter});
  EXPECT_EQ(b.run(), 0);
  const std::string out = b.tb.printer().bytes();
  // The password has seven letters and the column is five wide, so its first five are searched
  // for: a cut password would be found too.
  EXPECT_EQ(out.find("SECRE"), std::string::npos);
  // Pages split by the form feed: 50, 50 and 20 rows under their headings.
  std::vector<std::string> pages;
  for (std::size_t start = 0;;) {
    const std::size_t ff = out.find("\f\r\n", start);
    pages.push_back(out.substr(start, ff == std::string::npos ? std::string::npos : ff - start));
    if (ff == std::string::npos) break;
    // Skips the three bytes of the separator, the form feed and the line end after it.
    start = ff + 3;
  }
  ASSERT_EQ(pages.size(), 3u);
  const int rows[] = {50, 50, 20};
  for (int p = 0; p < 3; ++p) {
    // The mode bytes, two blanks and the first digit of the number. Numbers up to 120 on four
    // digits begin with 0, and no heading line begins this way.
    const std::string rowStart("\x1b!\x00  0", 6);
    int count = 0;
    for (std::size_t at = pages[p].find(rowStart); at != std::string::npos; at = pages[p].find(rowStart, at + 1))
      ++count;
    EXPECT_EQ(count, rows[p]) << "page " << p + 1;
    EXPECT_NE(pages[p].find("HOJA:   " + std::to_string(p + 1)), std::string::npos);
  }
  EXPECT_NE(pages[0].find("  0001 001 "), std::string::npos);
  EXPECT_NE(pages[2].find("  0120 120 "), std::string::npos);
  // The end: an empty line, the total, 56 - (20 + 2) empty lines.
  const std::string tail = "\r\nTOTAL:  120\r\n" + repeat("\r\n", 34);
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
  // The eight bytes before the tail are the end of the last row, so nothing stands between it and
  // the closing lines.
  EXPECT_EQ(out.substr(out.size() - tail.size() - 8, 8), "VT1KLV\r\n");
}

// A printer that is off: Esc at "Verifique el impresor..." gives the printout
// up and the list goes on (no abort) with its key line back; the choice is
// handed back and the caller's screen is whole again.
TEST(OptionListTest, APrintoutGivenUpAtThePrinterMessageLeavesTheListWorking) {
  ListBench b;
  b.option(3, optionRecord("1.1", "VENTAS TOTALES", "", "VT1KLV"));
  // Far more failures than the script gives tries, so the printout cannot succeed and Esc is what
  // ends it.
  b.tb.printer().failNext(1000, dos::DeviceFault);
  const std::string screenBefore = b.tb.screenDump();
  b.keys.pushAll({kF1, kEsc, kEnter});
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.keys.remaining(), 0u);
  EXPECT_EQ(toUtf8(test::shotText(b.keys.shots.at(1), 24, 2, 24)), "Verifique el impresor...");
  // The whole of row 24 is compared, so neither the message nor a progress figure may be left on
  // it.
  EXPECT_EQ(test::shotText(b.keys.shots.at(2), 24, 1, kCols), test::shotText(b.keys.shots.at(0), 24, 1, kCols));
  EXPECT_EQ(b.tb.printer().bytes(), "");
  EXPECT_EQ(b.tb.printer().abandoned(), 1);
  // A printout that was given up counts as abandoned and not as a job handed on.
  EXPECT_EQ(b.tb.printer().jobs(), 0);
  EXPECT_EQ(b.handedBack(), "0003");
  EXPECT_EQ(b.tb.screenDump(), screenBefore);
}

// A key at the printer message retries: the whole list is printed, and the
// browse goes on with its key line and the printout's progress.
TEST(OptionListTest, APrintoutRetriedAtThePrinterMessageBringsTheKeyLineBack) {
  ListBench b;
  b.option(3, optionRecord("1.1", "VENTAS TOTALES", "", "VT1KLV"));
  // A single failure, so the try after the message goes through.
  b.tb.printer().failNext(1, dos::DeviceFault);
  b.keys.pushAll({kF1, Key::chr(' '), kEnter});
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.keys.remaining(), 0u);
  // The failed try and the repeated one make one job together.
  EXPECT_EQ(b.tb.printer().jobs(), 1);
  EXPECT_NE(b.tb.printer().bytes().find("TOTAL:    1"), std::string::npos);
  // Columns 2 to 69 only, because the progress figure that follows from column 70 differs between
  // the two shots.
  std::string line = toUtf8(test::shotText(b.keys.shots.at(0), 24, 2, 68));
  EXPECT_EQ(toUtf8(test::shotText(b.keys.shots.at(2), 24, 2, 68)), line);
  EXPECT_EQ(toUtf8(test::shotText(b.keys.shots.at(2), 24, 70, 6)), "100.0%");
}

}  // namespace
}  // namespace klv
