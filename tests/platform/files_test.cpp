#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/files.h"
#include "platform/text.h"
#include "testkit/bench.h"

namespace klv {
namespace {

using test::TestBench;

TEST(Record, LittleEndianFieldsAtTheirOffsets) {
  Record r(16);
  r.setI16(0, -2);
  r.setSingle(2, 1.5f);
  r.setDouble(6, -0.25);
  r.setStr(14, 2, "A");
  EXPECT_EQ(r.bytes(), (std::vector<std::uint8_t>{0xFE, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 0, 0, 0, 0, 0, 0, 0xD0,
                                                  0xBF, 'A', ' '}));
  EXPECT_EQ(r.i16(0), -2);
  EXPECT_EQ(r.single(2), 1.5f);
  EXPECT_EQ(r.dbl(6), -0.25);
  EXPECT_EQ(r.str(14, 2), "A ");
  EXPECT_THROW(r.i16(15), std::out_of_range);
}

// An element of a field past its count never reads the field after it.
TEST(Record, FieldElementsStayInsideTheirField) {
  constexpr Field counts = int16At(1, 3), amounts = doubleAt(7, 2);
  Record r(22);
  r.setI16(counts, 2, 7);
  r.setDouble(amounts, 0, 1.5);
  EXPECT_EQ(counts.count(), 3u);
  EXPECT_EQ(r.i16(counts, 2), 7);
  EXPECT_EQ(r.dbl(amounts, 0), 1.5);
  EXPECT_THROW(r.i16(counts, 3), std::out_of_range);
  EXPECT_THROW(r.setI16(counts, 3, 1), std::out_of_range);
  EXPECT_THROW(r.dbl(amounts, 2), std::out_of_range);
  static_assert(amounts.at(1) == 14);
}

TEST(RecordFile, CreatedEmptyOnOpenAndZeroPastTheEnd) {
  TestBench b;
  auto f = b.ctx().files.openRecords("NEW.KLV", 8);
  EXPECT_TRUE(std::filesystem::exists(b.data("NEW.KLV")));
  EXPECT_EQ(f->recordCount(), 0);
  EXPECT_EQ(f->read(3), Record(8));
  Record r(8, 'x');
  f->write(2, r);
  EXPECT_EQ(f->recordCount(), 2);
  EXPECT_EQ(f->read(1), Record(8));  // the gap reads as zeros
  EXPECT_EQ(f->read(2), r);
  EXPECT_EQ(b.readFile("NEW.KLV"), std::string(8, '\0') + std::string(8, 'x'));
  // A short last record: the missing bytes read as zeros.
  b.writeFile("SHORT.KLV", "abc");
  auto s = b.ctx().files.openRecords("SHORT.KLV", 5);
  EXPECT_EQ(s->read(1).str(0, 5), std::string("abc\0\0", 5));
}

// A block of records reads and writes as the records one by one would, past
// the end and across more buffers than one system call takes.
TEST(RecordFile, BlocksOfRecordsAsOneByOne) {
  TestBench b;
  std::string bytes;
  for (int i = 0; i < 1500; ++i) bytes += std::string(3, static_cast<char>('a' + i % 26));
  b.writeFile("BLOCK.KLV", bytes + "xy");  // a short last record
  auto f = b.ctx().files.openRecords("BLOCK.KLV", 3);
  std::vector<Record> block(1505, Record(3, 0xFF));  // what a reused buffer held before
  f->readBlock(1, block);
  for (long n = 1; n <= 1505; ++n) ASSERT_EQ(block[static_cast<std::size_t>(n - 1)], f->read(n)) << n;
  EXPECT_EQ(block[1500].str(0, 3), std::string("xy\0", 3));

  for (long n = 1; n <= 1505; ++n) block[static_cast<std::size_t>(n - 1)].setStr(0, 3, std::to_string(n % 1000));
  f->writeBlock(2, std::span(block).subspan(1));  // records 2 to 1505
  EXPECT_EQ(f->recordCount(), 1505);
  EXPECT_EQ(b.readFile("BLOCK.KLV").substr(0, 9), "aaa2  3  ");
  EXPECT_EQ(f->read(1505).str(0, 3), "505");

  // Records long enough to go to the kernel as a list of buffers, more of
  // them than one call takes.
  std::string large;
  for (int i = 0; i < 1100; ++i) large += std::string(1100, static_cast<char>('a' + i % 26));
  b.writeFile("LARGE.KLV", large + "xy");
  auto g = b.ctx().files.openRecords("LARGE.KLV", 1100);
  std::vector<Record> records(1101, Record(1100, 0xFF));
  g->readBlock(1, records);
  for (long n = 1; n <= 1101; ++n) ASSERT_EQ(records[static_cast<std::size_t>(n - 1)], g->read(n)) << n;
  for (Record& r : records) r.setByte(0, '.');
  g->writeBlock(1, records);
  const std::string back = b.readFile("LARGE.KLV");
  ASSERT_EQ(back.size(), 1101u * 1100);
  EXPECT_EQ(back.substr(1099 * 1100, 3), ".hh");
  EXPECT_EQ(back.substr(1100 * 1100, 3), std::string(".y\0", 3));

  std::array<std::uint8_t, 4> lead{};
  f->readLeading(3, lead);  // no further than the record's length
  EXPECT_EQ(lead, (std::array<std::uint8_t, 4>{'3', ' ', ' ', 0}));
  f->readLeading(1506, std::span(lead).first(2));
  EXPECT_EQ(lead[0], 0);
}

// The leading bytes of a long run of records, read side by side, are those
// readLeading() gives one by one: from a record inside the file, through a
// short last record, to records past its end (zeros), and never more of a
// record than its length.
TEST(RecordFile, TheLeadingBytesOfManyRecordsAreThoseReadOneByOne) {
  TestBench b;
  constexpr std::size_t kLength = 5;
  std::string bytes;
  for (int n = 1; n <= 9000; ++n) {
    char rec[kLength + 1];
    std::snprintf(rec, sizeof rec, "%05d", n);
    bytes.append(rec, kLength);
  }
  b.writeFile("MANY.KLV", bytes + "ab");  // record 9001 is two bytes long
  auto f = b.ctx().files.openRecords("MANY.KLV", kLength);
  struct Case {
    long first, records;
    std::size_t lead;
  } cases[] = {{1, 9010, 3}, {7, 8995, 8}, {9000, 1, 4}, {1, 0, 3}};
  for (const Case& c : cases) {
    std::vector<std::uint8_t> got(static_cast<std::size_t>(c.records) * c.lead, 0xEE);
    EXPECT_EQ(f->readLeadings(c.first, c.lead, got), c.records);
    for (long i = 0; i < c.records; ++i) {
      std::vector<std::uint8_t> one(c.lead, 0xEE);
      f->readLeading(c.first + i, one);
      ASSERT_TRUE(std::equal(one.begin(), one.end(), got.begin() + i * static_cast<long>(c.lead)))
          << "record " << c.first + i << " lead " << c.lead;
    }
  }
}

// A pass in blocks of 4 records over 10 records and a short eleventh, and one
// to record 13 past the end, holding its blocks as records and as bytes:
// every record met once, in order, as read() gives it (zeros past the end,
// whatever the block held before); what is written back lands where it was
// read from.
TEST(RecordFile, APassInBlocksMeetsEveryRecordOnce) {
  for (const auto layout : {RecordBlocks::Layout::Records, RecordBlocks::Layout::Bytes}) {
    for (long last : {11L, 13L}) {
      SCOPED_TRACE(testing::Message() << (layout == RecordBlocks::Layout::Bytes ? "bytes" : "records") << ", to " << last);
      TestBench b;
      std::string bytes;
      for (int i = 0; i < 10; ++i) bytes += std::string(3, static_cast<char>('a' + i));
      b.writeFile("BLOCK.KLV", bytes + "kk");
      auto f = b.ctx().files.openRecords("BLOCK.KLV", 3);
      std::vector<Record> expected;
      for (long n = 1; n <= last; ++n) expected.push_back(f->read(n));
      std::vector<long> firsts;
      std::vector<Record> met;
      RecordBlocks blocks(*f, 1, last, RecordBlocks::Hold::None, 4 * 3, layout);
      while (blocks.next()) {
        firsts.push_back(blocks.first());
        if (layout == RecordBlocks::Layout::Records) {
          for (Record& r : blocks.records()) {
            met.push_back(r);
            r.setByte(1, '.');
          }
        } else {
          const std::span<std::uint8_t> block = blocks.bytes();
          for (std::size_t at = 0; at < block.size(); at += 3) {
            met.emplace_back(std::vector<std::uint8_t>(block.begin() + static_cast<long>(at),
                                                       block.begin() + static_cast<long>(at + 3)));
            block[at + 1] = '.';
          }
        }
        blocks.write();
      }
      EXPECT_EQ(firsts, last == 13 ? (std::vector<long>{1, 5, 9, 13}) : (std::vector<long>{1, 5, 9}));
      EXPECT_EQ(met, expected);
      std::string written = b.readFile("BLOCK.KLV");
      ASSERT_EQ(written.size(), static_cast<std::size_t>(3 * last));
      EXPECT_EQ(written.substr(0, 6), "a.ab.b");
      EXPECT_EQ(written.substr(30, 3), std::string("k.\0", 3));
    }
  }
}

// The same records in runs side by side, blocks of 2 records: each run sees
// its own records in order, a run whose visit stops is left at the record
// it did not take, and the records past the end read as zeros.
TEST(RecordFile, APassSideBySideMeetsEveryRecordOnceInItsRun) {
  TestBench b;
  std::string bytes;
  for (int i = 0; i < 10; ++i) bytes += std::string(3, static_cast<char>('a' + i));
  b.writeFile("BLOCK.KLV", bytes + "kk");
  auto f = b.ctx().files.openRecords("BLOCK.KLV", 3);
  std::vector<RecordFile::PassRun> runs = f->sideBySideRuns(1, 13, 12);
  if (std::thread::hardware_concurrency() < 3) GTEST_SKIP() << "fewer than three cores";
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ((std::vector<long>{runs[0].first, runs[0].end, runs[1].first, runs[1].end, runs[2].first, runs[2].end}),
            (std::vector<long>{1, 6, 6, 11, 11, 14}));
  std::vector<std::vector<Record>> met(runs.size());
  f->passSideBySide(runs, 2 * 3, [&](std::size_t run, long first, std::span<const std::uint8_t> block) {
    long taken = 0;
    for (std::size_t at = 0; at < block.size(); at += 3, ++taken) {
      if (first + taken == 8) break;  // the second run stops at record 8
      met[run].emplace_back(std::vector<std::uint8_t>(block.begin() + static_cast<long>(at),
                                                      block.begin() + static_cast<long>(at + 3)));
    }
    return taken;
  });
  std::vector<Record> expected;
  for (long n = 1; n <= 13; ++n) expected.push_back(f->read(n));
  EXPECT_EQ(met[0], std::vector<Record>(expected.begin(), expected.begin() + 5));
  EXPECT_EQ(met[1], std::vector<Record>(expected.begin() + 5, expected.begin() + 7));
  EXPECT_EQ(met[2], std::vector<Record>(expected.begin() + 10, expected.end()));
  EXPECT_EQ((std::vector<long>{runs[0].stopped, runs[1].stopped, runs[2].stopped}), (std::vector<long>{6, 8, 14}));
  // A small file is one run.
  EXPECT_EQ(f->sideBySideRuns(1, 13).size(), 1u);
}

TEST(RecordFile, TwoProcessesShareOneFile) {
  TestBench b;
  auto f = b.ctx().files.openRecords("SHARED.KLV", 4);
  f->write(1, Record(std::vector<std::uint8_t>{'a', 'b', 'c', 'd'}));
  pid_t pid = fork();
  if (pid == 0) {
    // Another program opens the same file while the first keeps it open.
    TestBench other;
    ErrorHook hook;
    Files files(b.paths(), hook);
    auto g = files.openRecords("SHARED.KLV", 4);
    bool ok = g->read(1).str(0, 4) == "abcd";
    g->write(2, Record(std::vector<std::uint8_t>{'w', 'x', 'y', 'z'}));
    _exit(ok ? 0 : 1);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 0);
  EXPECT_EQ(f->read(2).str(0, 4), "wxyz");
}

TEST(RecordFile, ALockHeldElsewhereIsError70UntilReleased) {
  TestBench b;
  auto f = b.ctx().files.openRecords("LOCK.KLV", 4);
  auto g = b.ctx().files.openRecords("LOCK.KLV", 4);
  int seen70 = 0;
  std::optional<RecordFile::Lock> held(f->lock(1));
  b.ctx().errors.install([&](const DosError& e) {
    EXPECT_EQ(e.code, 70);
    if (++seen70 == 3) held.reset();  // the other program releases the record
    return ErrorAction::Retry;
  });
  auto mine = g->lock(1);
  EXPECT_EQ(seen70, 3);
  // A closed file has no records to lock or read: error 52, not a silent nothing.
  f->close();
  std::vector<int> codes;
  b.ctx().errors.install([&](const DosError& e) {
    codes.push_back(e.code);
    return ErrorAction::Resume;
  });
  f->lock(2);
  f->readAll();
  EXPECT_EQ(codes, (std::vector<int>{52, 52}));
}

TEST(Errors, ALockHeldElsewhereIsRetriedAndARefusalIsAnAccessError) {
  struct Case {
    int err;
    int code;
  };
  // 70 is only a lock held by another program (retried); what the user may
  // not do never becomes allowed by waiting (75, the program ends).
  for (auto [err, code] : {Case{EAGAIN, 70}, Case{EACCES, 75}, Case{EPERM, 75}, Case{EROFS, 75}, Case{ETXTBSY, 75},
                           Case{EBUSY, 75}, Case{EISDIR, 75}, Case{ELOOP, 75}, Case{ENOENT, 53}, Case{ENOTDIR, 76},
                           Case{ENOSPC, 61}, Case{EIO, 57}})
    EXPECT_EQ(dosErrorFromErrno(err), code) << std::strerror(err);
}

TEST(RecordFile, OnlyARegularFileIsADataFile) {
  TestBench b;
  std::filesystem::create_symlink("/dev/null", b.data("NULL.KLV"));
  std::filesystem::create_symlink("/dev/zero", b.data("ZERO.KLV"));
  ASSERT_EQ(mkfifo(b.data("FIFO.KLV").c_str(), 0600), 0);
  std::filesystem::create_directory(b.data("DIR.KLV"));
  std::vector<int> codes;
  b.ctx().errors.install([&](const DosError& e) {
    codes.push_back(e.code);
    return ErrorAction::Resume;
  });
  Files& files = b.ctx().files;
  for (auto name : {"NULL.KLV", "ZERO.KLV", "FIFO.KLV", "DIR.KLV"}) {
    // None of them blocks, reads without end or throws past the handler.
    codes.clear();
    EXPECT_FALSE(files.openRecords(name, 8)->isOpen()) << name;
    EXPECT_FALSE(files.openRecordsToRead(name, 8)->isOpen()) << name;
    EXPECT_FALSE(files.openRecordsToRead(name, 8, RecordAccess::ReadOnlyMissingEmpty)->isOpen()) << name;
    EXPECT_FALSE(files.openInput(name)->isOpen()) << name;
    EXPECT_FALSE(files.openAppend(name)->isOpen()) << name;
    EXPECT_EQ(codes, (std::vector<int>{75, 75, 75, 75, 75})) << name;
    EXPECT_FALSE(files.isRegularFile(name)) << name;
  }
  b.writeFile("REAL.KLV", "abc");
  EXPECT_TRUE(files.isRegularFile("REAL.KLV"));
  // The size comes from the open descriptor.
  EXPECT_EQ(files.openRecordsToRead("REAL.KLV", 2)->fileSize(), 3u);
  EXPECT_EQ(files.openRecordsToRead("REAL.KLV", 2)->recordCount(), 1);
}

TEST(RecordFile, AReaderNeverCreatesTheFile) {
  TestBench b;
  Files& files = b.ctx().files;
  // Missing and read as empty: zeros, no records, no writes, no file left.
  auto empty = files.openRecordsToRead("VTATOT.KLV", 4, RecordAccess::ReadOnlyMissingEmpty);
  EXPECT_TRUE(empty->isOpen());
  EXPECT_EQ(empty->recordCount(), 0);
  EXPECT_EQ(empty->read(7), Record(4));
  EXPECT_TRUE(empty->readAll().empty());
  std::vector<int> codes;
  b.ctx().errors.install([&](const DosError& e) {
    codes.push_back(e.code);
    return ErrorAction::Resume;
  });
  empty->write(1, Record(4));
  // Missing and required: error 53; resumed, a closed file.
  auto required = files.openRecordsToRead("PSWACC.KLV", 4);
  EXPECT_FALSE(required->isOpen());
  EXPECT_EQ(codes, (std::vector<int>{54, 53}));
  EXPECT_FALSE(std::filesystem::exists(b.data("VTATOT.KLV")));
  EXPECT_FALSE(std::filesystem::exists(b.data("PSWACC.KLV")));
  // An existing one is read as it is and never written.
  b.writeFile("PSWACC.KLV", "wxyz");
  auto present = files.openRecordsToRead("PSWACC.KLV", 4, RecordAccess::ReadOnlyMissingEmpty);
  EXPECT_EQ(present->read(1).str(0, 4), "wxyz");
  codes.clear();
  present->write(1, Record(4));
  EXPECT_EQ(codes, (std::vector<int>{54}));
  EXPECT_EQ(b.readFile("PSWACC.KLV"), "wxyz");
}

TEST(RecordFile, AWholeFileReadIsBounded) {
  TestBench b;
  {
    // A sparse file larger than any data file: refused before any read.
    std::ofstream(b.data("HUGE.KLV"));
    std::filesystem::resize_file(b.data("HUGE.KLV"), kWholeFileReadLimit + 4096);
  }
  std::vector<int> codes;
  b.ctx().errors.install([&](const DosError& e) {
    codes.push_back(e.code);
    return ErrorAction::Resume;
  });
  EXPECT_TRUE(b.ctx().files.openRecordsToRead("HUGE.KLV", 8)->readAll().empty());
  EXPECT_FALSE(b.ctx().files.openInput("HUGE.KLV")->isOpen());
  EXPECT_EQ(codes, (std::vector<int>{7, 7}));
}

TEST(RecordFile, FilesOnDriveCAreNeverReachedThroughALink) {
  TestBench b;
  b.writeFile("TARGET", "keep");
  for (auto name : {"E01IND.KLV", "PRN", "WORK.TXT"})
    std::filesystem::create_symlink(b.data("TARGET"), b.driveC(name));
  std::vector<int> codes;
  b.ctx().errors.install([&](const DosError& e) {
    codes.push_back(e.code);
    return ErrorAction::Resume;
  });
  Files& files = b.ctx().files;
  files.openRecords("C:E01IND.KLV", 4)->write(1, Record(4, 'x'));
  files.openAppend("C:PRN")->write("planted");
  files.openOutput("C:WORK.TXT")->write("planted");
  EXPECT_EQ(codes, (std::vector<int>{75, 52, 75, 52, 75, 52}));
  EXPECT_EQ(b.readFile("TARGET"), "keep");
  // In the data directory a link is followed, as before.
  std::filesystem::create_symlink(b.data("TARGET"), b.data("LINKED.KLV"));
  EXPECT_EQ(files.openRecordsToRead("LINKED.KLV", 4)->read(1).str(0, 4), "keep");
}

// A work file removed aside: its name is gone at once and a file of the
// name can be made again; a missing one is fine, and a link planted on drive
// C: goes itself, never what it points to. A program that has the file open
// still reads it.
TEST(RecordFile, ARemovalAsideTakesTheNameAtOnce) {
  TestBench b;
  Files& files = b.ctx().files;
  files.openRecords("C:D08IND.KLV", 4)->write(1, Record(4, 'x'));
  auto reader = files.openRecordsToRead("C:D08IND.KLV", 4);
  files.removeAside("C:D08IND.KLV");
  EXPECT_FALSE(std::filesystem::exists(b.driveC("D08IND.KLV")));
  EXPECT_EQ(reader->read(1).str(0, 4), "xxxx");
  auto fresh = files.openRecords("C:D08IND.KLV", 4);
  EXPECT_EQ(fresh->recordCount(), 0);
  fresh->writeRecords(1, {});  // no records: nothing written
  EXPECT_EQ(fresh->recordCount(), 0);
  files.removeAside("C:MISSING.KLV");
  b.writeFile("TARGET", "keep");
  std::filesystem::create_symlink(b.data("TARGET"), b.driveC("DMAIND.KLV"));
  files.removeAside("C:DMAIND.KLV");
  EXPECT_FALSE(std::filesystem::is_symlink(b.driveC("DMAIND.KLV")));
  EXPECT_EQ(b.readFile("TARGET"), "keep");
}

TEST(TextFiles, LinesEndWithCrLfAndItemsReadAsInput) {
  TestBench b;
  auto out = b.ctx().files.openOutput("OUT.CSV");
  out->writeLine("\"A\",1");
  out->writeLine("B");
  out->close();
  EXPECT_EQ(b.readFile("OUT.CSV"), "\"A\",1\r\nB\r\n");

  b.writeFile("IN.TXT", "\"1\",\"abc  \", 12 ,x y \r\nnext\n\x1a");
  auto in = b.ctx().files.openInput("IN.TXT");
  std::string item;
  std::vector<std::string> items;
  for (int i = 0; i < 5 && in->readItem(item); ++i) items.push_back(item);
  EXPECT_EQ(items, (std::vector<std::string>{"1", "abc  ", "12", "x y", "next"}));
  EXPECT_TRUE(in->eof());

  auto lines = b.ctx().files.openInput("IN.TXT");
  std::string line;
  ASSERT_TRUE(lines->readLine(line));
  EXPECT_EQ(line, "\"1\",\"abc  \", 12 ,x y ");
}

// Line by line through the fixed buffer: line ends, the end-of-file mark
// (a Ctrl-Z elsewhere is a byte of its line), lines across many refills of
// the buffer, a line too long to take whole, a mark behind a long run of
// line ends.
TEST(LineFiles, LinesAsTheFileHoldsThemUpToItsEndMark) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string text;
    Lines lines;
  };
  Lines many, blanks{"a"};
  std::string manyText, blankRun = "a\r\n";
  for (int i = 0; i < 20000; ++i) {
    many.push_back(std::string(static_cast<std::size_t>(i % 301), static_cast<char>('a' + i % 26)));
    manyText += many.back() + (i % 2 ? "\n" : "\r\n");
  }
  for (int i = 0; i < 5000; ++i) {
    blanks.push_back("");
    blankRun += "\r\n";
  }
  const Case cases[] = {
      {"a\r\nb\nc", {"a", "b", "c"}},
      {"a\r\n", {"a"}},
      {"", {}},
      {"\r\n", {""}},
      {"a\r\n\x1a", {"a"}},
      {"a\x1a", {"a"}},
      {"a\x1a\r\n", {"a"}},
      {"a\r\n\r\n\x1a\x1a\n", {"a", ""}},
      {"\x1a", {}},
      {"a\x1a" "b\r\nc", {"a\x1a" "b", "c"}},
      {"a\rb\r\n", {"a\rb"}},
      {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
      {manyText, many},
      {blankRun + "\x1a", blanks},
  };
  for (const Case& c : cases) {
    TestBench b;
    b.writeFile("IN.TXT", c.text);
    auto in = b.ctx().files.openLines("IN.TXT");
    Lines got;
    std::string_view line;
    while (in->readLine(line)) {
      EXPECT_FALSE(in->lineCut());
      got.emplace_back(line);
    }
    EXPECT_TRUE(got == c.lines) << c.text.substr(0, 40) << " gave " << got.size() << " lines";
  }
  TestBench b;
  // Too long to take whole: a line the buffer holds with its end, and one
  // longer than the whole buffer.
  for (std::size_t length : {LineInput::kMaxLine + 1, 5 * LineInput::kMaxLine}) {
    const std::string longLine(length, 'x');
    b.writeFile("IN.TXT", "a\r\n" + longLine + "\r\nb\r\n");
    auto in = b.ctx().files.openLines("IN.TXT");
    std::string_view line;
    ASSERT_TRUE(in->readLine(line));
    EXPECT_EQ(line, "a");
    ASSERT_TRUE(in->readLine(line));
    EXPECT_TRUE(in->lineCut());
    EXPECT_TRUE(line == std::string_view(longLine).substr(0, LineInput::kMaxLine)) << line.size();
    ASSERT_TRUE(in->readLine(line));
    EXPECT_FALSE(in->lineCut());
    EXPECT_EQ(line, "b");
    EXPECT_FALSE(in->readLine(line));
  }
}

TEST(TextFiles, MissingInputIsError53AndTheHandlerDecides) {
  TestBench b;
  EXPECT_THROW(b.ctx().files.openInput("NONE.TXT"), DosError);
  EXPECT_THROW(b.ctx().files.openLines("NONE.TXT"), DosError);
  int code = 0;
  b.ctx().errors.install([&](const DosError& e) {
    code = e.code;
    return ErrorAction::Resume;
  });
  auto in = b.ctx().files.openInput("NONE.TXT");
  EXPECT_EQ(code, 53);
  EXPECT_FALSE(in->isOpen());
  // The same line by line, and the file is not created.
  code = 0;
  auto lines = b.ctx().files.openLines("NONE.TXT");
  EXPECT_EQ(code, 53);
  EXPECT_FALSE(lines->isOpen());
  std::string_view line;
  EXPECT_FALSE(lines->readLine(line));
  EXPECT_FALSE(std::filesystem::exists(b.data("NONE.TXT")));
  // A name that is no readable file is an error too, not an empty file.
  std::filesystem::create_directory(b.data("ADIR"));
  code = 0;
  EXPECT_FALSE(b.ctx().files.openInput("ADIR")->isOpen());
  EXPECT_EQ(code, 75);
  code = 0;
  EXPECT_FALSE(b.ctx().files.openLines("ADIR")->isOpen());
  EXPECT_EQ(code, 75);
}

TEST(TextFiles, AtomicOutputReplacesOnlyWhenClosed) {
  TestBench b;
  b.writeFile("EXP.CSV", "old\r\n");
  {
    auto out = b.ctx().files.openOutput("EXP.CSV", true);
    out->writeLine("new");
    EXPECT_EQ(b.readFile("EXP.CSV"), "old\r\n");
    b.ctx().files.abandonAll();  // the run failed
  }
  EXPECT_EQ(b.readFile("EXP.CSV"), "old\r\n");
  auto out = b.ctx().files.openOutput("EXP.CSV", true);
  out->writeLine("new");
  b.ctx().files.closeAll();
  EXPECT_EQ(b.readFile("EXP.CSV"), "new\r\n");
  int others = 0;
  for (auto& e : std::filesystem::directory_iterator(b.paths().data)) others += e.path().filename() != "EXP.CSV";
  EXPECT_EQ(others, 0);
}

// A program stopped between an export's write and its rename leaves its
// temporary: the next output of that file removes those of programs no
// longer running, and leaves every other file.
TEST(TextFiles, AtomicOutputRemovesTheTemporariesOfProgramsNoLongerRunning) {
  TestBench b;
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  int st = 0;
  waitpid(ended, &st, 0);
  const std::string dead = std::to_string(ended), alive = std::to_string(getppid());
  const std::vector<std::pair<std::string, bool>> files = {
      {"EXP.CSV.tmp" + dead + "-123456", false},  // removed
      {"EXP.CSV.tmp" + dead + "-7", false},
      {"EXP.CSV.tmp" + alive + "-42", true},  // still being written
      {"OTHER.CSV.tmp" + dead + "-1", true},  // another file's
      {"EXP.CSV.tmp" + dead, true},           // not a temporary's name
      {"EXP.CSV.tmpx" + dead + "-1", true},
      {"EXP.CSV.tmp" + dead + "-1a", true},
      {"EXP.CSVX.tmp" + dead + "-1", true},
  };
  for (const auto& [name, kept] : files) b.writeFile(name, "x");
  auto out = b.ctx().files.openOutput("EXP.CSV", true);
  out->writeLine("new");
  b.ctx().files.closeAll();
  EXPECT_EQ(b.readFile("EXP.CSV"), "new\r\n");
  for (const auto& [name, kept] : files) EXPECT_EQ(std::filesystem::exists(b.data(name)), kept) << name;
}

TEST(TextFiles, AFailedOpeningOrReplacementIsReportedNeverACrash) {
  TestBench b;
  std::vector<int> codes;
  b.ctx().errors.install([&](const DosError& e) {
    codes.push_back(e.code);
    return ErrorAction::Resume;
  });
  // Resumed after the opening failed: a closed file, writes are error 52.
  auto out = b.ctx().files.openOutput("\\NODIR\\X.CSV");
  ASSERT_NE(out, nullptr);
  EXPECT_FALSE(out->isOpen());
  out->writeLine("lost");
  auto app = b.ctx().files.openAppend("\\NODIR\\Y.CSV");
  ASSERT_NE(app, nullptr);
  EXPECT_FALSE(app->isOpen());
  EXPECT_EQ(codes, (std::vector<int>{53, 52, 53}));
  // An atomic output that cannot take its place goes to the handler, and its
  // temporary goes away.
  std::filesystem::create_directory(b.data("EXP.CSV"));
  codes.clear();
  auto exp = b.ctx().files.openOutput("EXP.CSV", true);
  exp->writeLine("new");
  exp->close();
  EXPECT_EQ(codes.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(b.data("EXP.CSV")));
  int others = 0;
  for (auto& e : std::filesystem::directory_iterator(b.paths().data)) others += e.path().filename() != "EXP.CSV";
  EXPECT_EQ(others, 0);
}

TEST(TextFiles, AProgramWhoseOutputCannotBePlacedDoesNotEndWell) {
  TestBench b;
  std::filesystem::create_directory(b.data("EXP.CSV"));
  std::shared_ptr<TextOutput> out;
  int status = b.run([&](ProgramContext& ctx) -> int {
    out = ctx.files.openOutput("EXP.CSV", true);
    out->writeLine("new");
    ctx.end(0);
  });
  EXPECT_NE(status, 0);
  EXPECT_NE(b.log().find("EXP.CSV"), std::string::npos);
}

TEST(Paths, DosNamesLeadToTheirDirectories) {
  TestBench b;
  const auto& p = b.paths();
  EXPECT_EQ(p.resolve("VTATOT.KLV"), p.data / "VTATOT.KLV");
  EXPECT_EQ(p.resolve("C:E01IND.KLV"), p.driveC / "E01IND.KLV");
  EXPECT_EQ(p.resolve("\\BRVKLV2\\IN2KLV"), p.programs / "IN2KLV");
  EXPECT_EQ(p.resolve("\\ORDERS\\ORDE0101"), p.root / "ORDERS" / "ORDE0101");
  // Existing files are found without regard to case.
  b.writeFile("Pos-b", "x");
  EXPECT_EQ(p.resolve("POS-B"), p.data / "Pos-b");
  // No component climbs out.
  EXPECT_EQ(p.resolve("..\\..\\etc\\passwd"), p.data / "etc" / "passwd");
}

TEST(Paths, TheDefaultDriveCIsAlwaysThisUsersOwnDirectory) {
  test::TempDir tmp;
  const auto name = "klv-c-" + std::to_string(getuid());
  const auto elsewhere = tmp.path() / "elsewhere";
  std::filesystem::create_directory(elsewhere);
  auto driveCWith = [&](auto&& squat) {
    // In a child: the environment is the child's own.
    int pipeFds[2];
    EXPECT_EQ(pipe(pipeFds), 0);
    pid_t pid = fork();
    if (pid == 0) {
      setenv("TMPDIR", tmp.path().c_str(), 1);
      unsetenv("XDG_RUNTIME_DIR");
      unsetenv("KLV_DRIVE_C");
      squat(tmp.path() / name);
      auto c = Paths::fromEnvironment().driveC;
      struct stat st {};
      bool ok = lstat(c.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 0777) == 0700 &&
                std::getenv("KLV_DRIVE_C") == c.string();
      std::string out = (ok ? "ok " : "bad ") + c.string();
      if (write(pipeFds[1], out.data(), out.size()) < 0) _exit(2);
      _exit(0);
    }
    close(pipeFds[1]);
    char buf[512];
    ssize_t n = read(pipeFds[0], buf, sizeof buf);
    close(pipeFds[0]);
    waitpid(pid, nullptr, 0);
    return std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  };
  EXPECT_EQ(driveCWith([](const std::filesystem::path&) {}), "ok " + (tmp.path() / name).string());
  std::filesystem::remove(tmp.path() / name);
  // A link put there by someone else leads nowhere of theirs.
  auto viaLink = driveCWith([&](const std::filesystem::path& p) { std::filesystem::create_directory_symlink(elsewhere, p); });
  EXPECT_EQ(viaLink.rfind("ok ", 0), 0u) << viaLink;
  EXPECT_NE(viaLink, "ok " + (tmp.path() / name).string());
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

TEST(Paths, TypedNamesNeverLeaveTheirDirectory) {
  for (auto ok : {"VT0001", "A", "MY_EXP", "X-1", "ÑANDU", "AÑO26", "A^B", "año", "{}()&%", "$#!@`~", "'αß"})
    EXPECT_TRUE(isValidUserFileName(cp(ok), 6)) << ok;
  for (auto bad : {"", "..", "../x", "a/b", "a\\b", "C:X", "PRN", "con", "TOOLONG", "a b", "x.y", "*", "A?B",
                   "A|B", "A<B", "A>B", "A+B", "A=B", "A,B", "A;B", "A[B]", "A\"B", "£5", "░", "CLOCK$", "lpt1"})
    EXPECT_FALSE(isValidUserFileName(cp(bad), 6)) << bad;
  // Folded as DOS folded names; a directory of the same letters in another case is found.
  EXPECT_EQ(foldDosName(cp("año26 éçü äâ")), cp("AÑO26 ÉÇÜ ÄA"));
  test::TempDir tmp;
  Paths p = Paths::under(tmp.path());
  std::filesystem::create_directory(p.root / "AÑO26");
  EXPECT_EQ(p.resolve(cp("\\año26\\ORDE0101")), p.root / "AÑO26" / "ORDE0101");
  EXPECT_EQ(p.resolve(cp("ÑANDU.CSV")), p.data / "ÑANDU.CSV");
}

}  // namespace
}  // namespace klv
