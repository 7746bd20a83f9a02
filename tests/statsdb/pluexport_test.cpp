// Every reader of ASC-B over the same exports: line ends of each kind, an
// end-of-file mark, and damaged lines among good ones. Each reader must find
// the same codes and names in all of them.
#include <gtest/gtest.h>

#include <functional>

#include "maintenance/fixture.h"
#include "maintenance/names.h"
#include "maintenance/picklists.h"
#include "plureports/plu_fixture.h"
#include "statsdb/posfiles.h"
#include "statsdb/posutils.h"

namespace klv {
namespace {

// Super-categories 1 and 2, each with a category, a sub-category and a PLU.
std::string exportLines(std::string_view from, std::string_view to) {
  // Returns the rows from one code to another, both included, in the order of the table. From 1 to
  // 11001 gives the four rows 1, 11, 111 and 11001.
  fixture::PluExportBuilder asc;
  const char* rows[][3] = {{"1", "ENTRADAS", "ENTRADA"}, {"11", "SOPAS", "SOPAS"},     {"111", "SOPAS FRIAS", "FRIAS"},
                           {"11001", "GAZPACHO", "GAZPACHO"}, {"2", "PLATOS FUERTES", "PLATOS"}, {"21", "CARNES", "CARNES"},
                           {"211", "RES", "RES"},         {"21001", "BISTEC A LA PLANCHA", "BISTEC"}};
  // Once the first code is met, in stays true for the rows that follow. The comparisons are by
  // text, not by pointer, since one side is a string_view.
  bool in = false;
  for (auto& r : rows) {
    in = in || r[0] == from;
    if (in) asc.add(r[0], r[1], r[2]);
    // The check comes after the add, so the last code is still written.
    if (r[0] == to) break;
  }
  return asc.text();
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
  // The search goes on behind the inserted text, so a replacement that contains the pattern is not
  // replaced again. The pattern must not be empty, or the loop would find it forever.
  for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
  return s;
}

struct Fixture {
  const char* what;
  std::string text;
};

std::vector<Fixture> fixtures() {
  const std::string crlf = exportLines("1", "21001");
  // Drops the final CR LF, two bytes.
  const std::string noEnd = crlf.substr(0, crlf.size() - 2);
  // The zero byte is added as a char, because a literal with it inside would be cut off there.
  std::string binary = std::string("1,\"P3\",\"NBIN") + '\0' + "ARIO\",\"SBIN\x01\"";
  // With these 24 zeros the line has its full 28 items, so only the control bytes make it invalid.
  for (int i = 5; i <= 28; ++i) binary += ",0";
  // The long line has 4 items and then 25 commas, which makes 29. The damaged lines stand between
  // the two super-categories: a reader that stops at them loses the second half, and one that
  // accepts them shows the extra codes 22, 23 or 3.
  const std::string damaged = exportLines("1", "11001") + "1,\"P22\",\"NCORTA\",\"SCORTA\"\r\n" +  // 4 items
                              "1,\"P23\",\"NLARGA\",\"SLARGA\"" + std::string(25, ',') + "0\r\n" +  // 29 items
                              binary + "\r\n" + exportLines("2", "21001");
  return {{"CR LF", crlf},
          {"LF", replaceAll(crlf, "\r\n", "\n")},
          {"no line end after the last line", noEnd},
          {"CR LF and Ctrl-Z", crlf + "\x1a"},
          {"Ctrl-Z right after the last item", noEnd + "\x1a"},
          {"a short, a long and a binary line in the middle", damaged}};
}

using test::TestBench;

// Gives the short name in the report's heading and the message on row 24, joined by a bar, so that
// one string shows both that the code was found and how the run went on.
std::string categoryReportName(const char* program, const char* code, const std::string& asc) {
  TestBench bench;
  bench.writeFile(PluExportRecord::kFile, asc);
  std::vector<Key> keys = test::typed(code);
  test::runPluReport(bench, program, {{.code = "11001"}}, keys, false, nullptr);
  return trimRight(bench.at(8, 47, 8)) + "|" + trimRight(bench.at(24, 2, 30));
}

using Reader = std::function<std::string(const std::string& asc)>;
// There is one expected text per reader, not per export; that is what makes the exports
// equivalent.
struct ReaderCase {
  const char* reader;
  Reader read;
  std::string found;
};

std::vector<ReaderCase> readers() {
  // Makes a reader for one pick list. The program name is captured by value, because the reader is
  // called long after this function has returned.
  auto pickList = [](const char* program) {
    return [program](const std::string& asc) {
      test::ShotBench b;
      b.tb.writeFile(PluExportRecord::kFile, asc);
      b.keys.push(Key::chr(key::Enter));
      b.run([program](ProgramContext& c) { return RunPickList(c, program); });
      // Three rows are read though two entries are expected; the third must be blank, so an entry
      // taken from a damaged line would show.
      return trimRight(test::shotText(b.keys.shots.at(0), 9, 66, 12)) + "|" +
             trimRight(test::shotText(b.keys.shots.at(0), 10, 66, 12)) + "|" +
             trimRight(test::shotText(b.keys.shots.at(0), 11, 66, 12));
    };
  };
  return {
      {"category report", [](const std::string& asc) { return categoryReportName("VC1KLV", "21", asc); },
       "CARNES| Nombre del archivo en excel."},
      {"sub-category report", [](const std::string& asc) { return categoryReportName("VB1KLV", "111", asc); },
       "FRIAS| Nombre del archivo en excel."},
      {"names panel",
       [](const std::string& asc) {
         TestBench bench;
         bench.writeFile(PluExportRecord::kFile, asc);
         test::runSuper(bench, "VS1KLV", {}, {}, false, nullptr);
         std::string panel;
         // The third line must hold its number alone. The binary line carries code 3 and would put
         // a name there if it were accepted.
         for (int n = 1; n <= 3; ++n) panel += trimRight(bench.at(8 + n, 68, 10)) + "|";
         return panel;
       },
       "1 ENTRADA|2 PLATOS|3|"},
      {"ECAKLV", pickList("ECAKLV"), " 11 SOPAS| 21 CARNES|"},
      {"ESBKLV", pickList("ESBKLV"), "111 FRIAS|211 RES|"},
      {"ANPKLV",
       [](const std::string& asc) {
         test::ShotBench b;
         test::writeWorkday(b.tb);
         fixture::writeRecord(b.tb.data(AccessPasswordRecord::kFile), 57, Record(AccessPasswordRecord::kLength, ' '));
         test::writeParameters(b.tb, 0, 2);
         // Both PLUs start with an old name, so a name that is not found in the export stays
         // visible as VIEJO.
         test::writePlus(b.tb, {{"11001", "VIEJO", "VIEJO"}, {"21001", "VIEJO", "VIEJO"}});
         b.tb.writeFile(PluExportRecord::kFile, asc);
         b.keys.push(Key::chr('1'));
         b.run(AnpklvMain);
         std::string names;
         // The names are read back from the PLU file and not from the screen, which shows that the
         // run stored them. The short name is left untrimmed, so its padding to eight characters
         // is checked as well.
         for (long r = 1; r <= 2; ++r) {
           const Record plu = fixture::readRecord(b.tb.data(PluStatsRecord::kFile), r, PluStatsRecord::kLength);
           names += trimRight(plu.get(PluStatsRecord::name)) + "/" + plu.get(PluStatsRecord::shortName) + "|";
         }
         return names;
       },
       "GAZPACHO/GAZPACHO|BISTEC A LA PLANCHA/BISTEC  |"},
      {"CATKLV",
       [](const std::string& asc) {
         TestBench bench;
         bench.writeFile(PluExportRecord::kFile, asc);
         bench.run(CatklvMain);
         // Row 3 must be blank: two super-categories and nothing from the damaged lines.
         return bench.at(1, 1, 12) + "|" + bench.at(2, 1, 12) + "|" + trimRight(bench.row(3));
       },
       " 1  ENTRADA | 2  PLATOS  |"},
      {"day close's PLU names",
       [](const std::string& asc) {
         TestBench bench;
         bench.writeFile(PluExportRecord::kFile, asc);
         int missing = 0;
         std::string found;
         // Code 211 is asked for last but stands before 21001 in the export, so a lookup must not
         // depend on the codes coming in file order.
         for (const char* code : {"11001", "21001", "211"}) {
           const PluNames n = LookUpPluName(bench.ctx().files, missing, code);
           found += trimRight(n.name) + "/" + n.shortName + "|";
         }
         return found;
       },
       "GAZPACHO/GAZPACHO|BISTEC A LA PLANCHA/BISTEC  |RES/RES     |"},
  };
}

// Lines of 28 items of every width from 1 to 40 characters after the first
// four: each is one record (a comma inside quotes is no separator); with a
// control byte anywhere in it, one item fewer or one more, it is none.
TEST(PluExportLines, ExactlyTwentyEightItemsAndNoControlByte) {
  // The entry is reused for all calls; its fields are checked only right after a line that was
  // accepted.
  PluExportEntry e;
  for (std::size_t width = 1; width <= 40; ++width) {
    std::string line = "1,\"P21\",\"NCARNES\",\"SCARNES\"";
    // Items 5 to 28, each a single digit repeated: item 5 at width 3 is 555. With the first four
    // items this makes 28.
    for (int i = 5; i <= 28; ++i) line += "," + std::string(width, static_cast<char>('0' + i % 10));
    ASSERT_TRUE(parsePluExportLine(line, e)) << width;
    EXPECT_EQ(e.code, "21");
    // The leading letter of each quoted item is dropped. The name is padded to 24 characters and
    // the short name to 8.
    EXPECT_EQ(e.name, "CARNES" + std::string(18, ' '));
    EXPECT_EQ(e.shortName, "CARNES  ");
    // Every position is tried, also quotes and separators. At width 40 the line has 27 + 24 * 41 =
    // 1011 characters, so 5055 damaged lines. Since CR is refused as well, a caller must take the
    // line end off before parsing.
    for (std::size_t at = 0; at < line.size(); ++at)
      for (char control : {'\0', '\x01', '\x1a', '\r', '\x7f'}) {
        std::string damaged = line;
        damaged[at] = control;
        EXPECT_FALSE(parsePluExportLine(damaged, e)) << width << " at " << at;
      }
    // Cutting at the last comma leaves 27 items; the line after it has 29.
    EXPECT_FALSE(parsePluExportLine(line.substr(0, line.rfind(',')), e)) << width;
    EXPECT_FALSE(parsePluExportLine(line + ",9", e)) << width;
    // Blanks, or a comma with nothing after it, end the line as INPUT # reads it.
    EXPECT_TRUE(parsePluExportLine(line + "\t ", e)) << width;
    // The extra comma is followed by a blank only, so it doesn't count as a 29th item. The tab in
    // the check above is a control character too, but it counts as a blank.
    EXPECT_TRUE(parsePluExportLine(line + ", ", e)) << width;
    std::string quoted = line;
    // The last item becomes a quoted text with a comma in it. Counting commas alone would find 29
    // items.
    quoted.replace(quoted.rfind(',') + 1, std::string::npos, "\"9,9\"");
    EXPECT_TRUE(parsePluExportLine(quoted, e)) << width;
  }
}

TEST(PluExportReaders, EveryReaderFindsTheSameCodesAndNamesInEveryExport) {
  // Eight readers over six exports give 48 comparisons; each failure names both the reader and the
  // export.
  for (const ReaderCase& r : readers())
    for (const Fixture& f : fixtures()) EXPECT_EQ(r.read(f.text), r.found) << r.reader << ", " << f.what;
}

}  // namespace
}  // namespace klv
