/*
 * Checks the steps a menu program shares at its start: the error handler is installed, the workday
 * record read, the printer width set and the option's password asked. The helpers write the data
 * files, the keys are queued in advance, and b.run then runs a lambda as the program. When access
 * is refused, StartMenuProgram does not return to the lambda, yet the run still ends with status
 * 0.
 */
#include "shared/startup.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "shared/records.h"
#include "shared/workdayread.h"
#include "testkit/bench.h"

namespace klv {
namespace {

// The length is passed apart from the name, so a test can store one that does not fit the text.
void writeWorkday(test::TestBench& b, const std::string& company, int length) {
  namespace W = WorkdayRecord;
  auto f = b.ctx().files.openRecords(W::kFile, W::kLength);
  Record r(W::kLength, ' ');
  r.set(W::companyName, company);
  r.setI16(W::companyNameLength, 0, static_cast<std::int16_t>(length));
  r.set(W::workDay, "05");
  r.set(W::workMonthName, "Ene");
  r.set(W::workYear, "94");
  r.set(W::workDate, "940105");
  r.set(W::reserved, "Z");
  f->write(1, r);
  f->close();
}

// Option numbers are record numbers: records 1 to option are written, and only the last one gets
// the password.
void writePassword(test::TestBench& b, int option, const std::string& password) {
  auto f = b.ctx().files.openRecords(AccessPasswordRecord::kFile, AccessPasswordRecord::kLength);
  for (int n = 1; n <= option; ++n) {
    Record r(AccessPasswordRecord::kLength, ' ');
    // The record is filled with blanks, so without this the status byte would be 32 instead of 0.
    r.setByte(0, 0);
    if (n == option) r.set(AccessPasswordRecord::password, password);
    f->write(n, r);
  }
  f->close();
}

TEST(ReadSystemParameters, FieldsAndPrinterWidth) {
  test::TestBench b;
  // The stored length of 12 cuts off the blanks after the name.
  writeWorkday(b, "CAFE CENTRAL   ", 12);
  WorkdayFields wd;
  ReadSystemParameters(b.ctx(), wd);
  EXPECT_EQ(wd.companyName, "CAFE CENTRAL");
  EXPECT_EQ(wd.companyNameLength, 12);
  EXPECT_EQ(wd.workDay, "05");
  EXPECT_EQ(wd.workMonthName, "Ene");
  EXPECT_EQ(wd.workYear, "94");
  EXPECT_EQ(wd.workYearShort, "");
  EXPECT_EQ(wd.workDate, "940105");
  EXPECT_EQ(b.ctx().printer.width(), 150);
}

TEST(ReadSystemParameters, NameCutToItsLength) {
  // A length outside the 40-byte field is brought to its nearest end: -3 acts as 0, and 99 as 40,
  // which gives the 12 letters and 28 blanks.
  const struct {
    int length;
    std::string name;
  } cases[] = {{0, ""}, {4, "CAFE"}, {40, std::string("CAFE CENTRAL") + std::string(28, ' ')}, {-3, ""}, {99, std::string("CAFE CENTRAL") + std::string(28, ' ')}};
  for (const auto& c : cases) {
    test::TestBench b;
    writeWorkday(b, "CAFE CENTRAL", c.length);
    WorkdayFields wd;
    ReadSystemParameters(b.ctx(), wd);
    EXPECT_EQ(wd.companyName, c.name) << c.length;
  }
}

TEST(StartMenuProgram, AllowedProgramGoesOnWithItsState) {
  test::TestBench b;
  writeWorkday(b, "LA FONDA", 8);
  writePassword(b, 7, "K9   ");
  // Two characters and three Enters answer a five-byte password stored as K9 and three blanks.
  b.keys().type("K9");
  b.keys().push(Key::chr(key::Enter));
  b.keys().push(Key::chr(key::Enter));
  b.keys().push(Key::chr(key::Enter));
  // The expectations inside the lambda are skipped if StartMenuProgram leaves early; this flag
  // proves they ran.
  bool reached = false;
  int status = b.run([&](ProgramContext& ctx) {
    ProgramCommon common;
    StartMenuProgram(ctx, common, {"VT1KLV", 7});
    reached = true;
    EXPECT_EQ(common.workday.companyName, "LA FONDA");
    EXPECT_EQ(common.access.optionNumber, 7);
    EXPECT_EQ(common.access.accessRefused, 0);
    EXPECT_EQ(common.handlerForm, HandlerForm::Plain);
    EXPECT_EQ(ctx.printer.width(), 150);
    EXPECT_TRUE(ctx.errors.installed());
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reached);
}

TEST(StartMenuProgram, RefusedProgramEndsWithFilesClosed) {
  test::TestBench b;
  writeWorkday(b, "LA FONDA", 8);
  writePassword(b, 3, "K9   ");
  b.keys().push(Key::chr(key::Esc));
  bool reached = false;
  // Held outside the lambda so the file's state can still be asked once the program has ended.
  std::shared_ptr<RecordFile> open;
  int status = b.run([&](ProgramContext& ctx) {
    // Opened before the start, so that the refusal has an open file to close.
    open = ctx.files.openRecords("VTATOT.KLV", 2048);
    ProgramCommon common;
    StartMenuProgram(ctx, common, {"VS1KLV", 3});
    reached = true;
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(reached);
  EXPECT_FALSE(open->isOpen());
  EXPECT_EQ(b.beeps(), 0u);
}

TEST(StartMenuProgram, MissingFileFormIsInstalledFirst) {
  test::TestBench b;
  writeWorkday(b, "LA FONDA", 8);
  int status = b.run([&](ProgramContext& ctx) {
    ProgramCommon common;
    // Option 0 asks for no password: no password file is written here, and no key may be consumed.
    StartMenuProgram(ctx, common, {"ANPKLV", 0});
    EXPECT_EQ(common.handlerForm, HandlerForm::MissingFile);
    common.fileMissing = 0;
    // POS-B was not created. The handler has to note that in fileMissing and let the program go
    // on, or the next line would not be reached.
    auto in = ctx.files.openInput("POS-B");
    EXPECT_EQ(common.fileMissing, 1);
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(b.keys().consumed(), 0u);
}

TEST(StartMenuProgram, ProgramWithoutHandlerOrWorkday) {
  test::TestBench b;
  int status = b.run([&](ProgramContext& ctx) {
    ProgramCommon common;
    // The false leaves out the handler, so a missing workday record must not matter either.
    StartMenuProgram(ctx, common, {"MENKLV", 0, false});
    EXPECT_FALSE(ctx.errors.installed());
    EXPECT_EQ(common.handlerForm, HandlerForm::None);
    return 0;
  });
  EXPECT_EQ(status, 0);
  // openRecords creates the file it is given, as the helpers above rely on, so its absence shows
  // that the start never opened it.
  EXPECT_FALSE(b.ctx().files.exists(WorkdayRecord::kFile));
  EXPECT_FALSE(b.ctx().files.exists(AccessPasswordRecord::kFile));
}

}  // namespace
}  // namespace klv
