/*
 * Installs a data directory and checks it from three sides: the bytes of its files, the parameters
 * editor working over it, and the modes that the klvinstall tool gives. The first two tests call
 * InstallDataDirectory in this process with the same settings, and an empty string from it means
 * success. The tool test runs the built program through a shell and is skipped when it isn't
 * there. It compares the directory listing with a fixed set of names, so one file too many fails
 * just as one too few does.
 */
#include "statsdb/install.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "daydata/posbuilder.h"
#include "maintenance/parameters.h"
#include "platform/text.h"
#include "shared/records.h"
#include "statsdb/records.h"
#include "testkit/bench.h"
#include "testkit/keyshots.h"

namespace klv {
namespace {

namespace fs = std::filesystem;
namespace R = ParametersRecord;
namespace A = AccessPasswordRecord;

// Company, system password, 40 waiters, 300 PLUs and the date as year, month, day: 270105 is 5
// January 2027, which the editor shows as 05-Ene-2027.
const InstallSettings kPepe{"CASA PEPE", "AB12", 40, 300, "270105"};

// Every file of a fresh data directory, and nothing else.
const std::set<std::string> kInstalledFiles = {R::kFile,
                                               A::kFile,
                                               WorkdayRecord::kFile,
                                               DayTotalsRecord::kFile,
                                               WaiterCardRecord::kFile,
                                               PluStatsRecord::kFile,
                                               HourStatsRecord::kFile,
                                               HourDayRecord::kFile};

TEST(Install, AFreshDataDirectoryIsCompleteAndWrittenOnce) {
  test::TempDir d;
  EXPECT_EQ(InstallDataDirectory(d.path(), kPepe), "");
  // The parameters: every setting one the parameters editor takes as it stands.
  Record want = fixture::parametersRecord("CASA PEPE", "AB12", 40, 300);
  // These five fields are set by hand over the fixture's record. All others must equal what the
  // fixture gives, because the records are compared whole.
  want.set(R::batchReportFlags, "0000");
  want.set(R::optionFlags, " 0 0");
  want.set(R::classTable, "AAAAAAAA");
  want.setSingle(R::taxRate, 0, 0.0f);
  want.setI16(R::printLimit, 0, 0);
  const Record r = fixture::readRecord(d.path() / R::kFile, 1, R::kLength);
  EXPECT_EQ(r, want);
  // One record and no byte after it.
  EXPECT_EQ(fs::file_size(d.path() / R::kFile), R::kLength);
  // The workday record as the start program writes it, over blanks.
  EXPECT_EQ(fixture::readBytes(d.path() / WorkdayRecord::kFile),
            "CASA PEPE" + std::string(31, ' ') + std::string("\x09\x00", 2) + "05Ene27270105" + std::string(201, ' '));
  // Every option free, no statistics yet.
  const std::string pw = fixture::readBytes(d.path() / A::kFile);
  ASSERT_EQ(pw.size(), 1000u * A::kLength);
  // A free entry is the byte FF followed by blanks to the end of the record.
  const std::string free = "\xFF" + std::string(A::kLength - 1, ' ');
  // ASSERT stops at the first wrong entry instead of reporting up to a thousand; n + 1 names it by
  // its record number, counted from 1.
  for (std::size_t n = 0; n < 1000; ++n) ASSERT_EQ(pw.substr(n * A::kLength, A::kLength), free) << n + 1;
  for (const char* f : {DayTotalsRecord::kFile, WaiterCardRecord::kFile, PluStatsRecord::kFile,
                        HourStatsRecord::kFile, HourDayRecord::kFile})
    EXPECT_EQ(fs::file_size(d.path() / f), 0u) << f;

  // A second installation changes nothing.
  EXPECT_NE(InstallDataDirectory(d.path(), {"OTRA", "99999", 1, 1, "270106"}), "");
  // The second call had valid-looking but different settings, so an overwrite would show in the
  // company, the capacities or the date.
  EXPECT_EQ(fixture::readRecord(d.path() / R::kFile, 1, R::kLength), r);
  EXPECT_NE(fixture::readBytes(d.path() / WorkdayRecord::kFile).find("270105"), std::string::npos);
  // In turn: no company, a password of six characters, no waiters, and a negative number of PLUs.
  for (const InstallSettings& bad : {InstallSettings{"", "1", 1, 1, {}}, InstallSettings{"X", "123456", 1, 1, {}},
                                     InstallSettings{"X", "1", 0, 1, {}}, InstallSettings{"X", "1", 1, -5, {}}})
    EXPECT_NE(checkInstallSettings(bad), "");
}

// The parameters editor over a fresh data directory: its header carries the
// installation's date and company, and Enter through every field saves with
// no "Invalido..." and no byte changed.
TEST(Install, TheParametersEditorTakesAFreshDirectoryAsItStands) {
  test::TestBench tb;
  ASSERT_EQ(InstallDataDirectory(tb.paths().data, kPepe), "");
  const std::string before = tb.readFile(R::kFile);
  test::ShotKeys keys{tb.video()};
  // The nine Enters accept the fields as they stand and must come before the 1, which saves.
  keys.pushAll(std::vector<Key>(9, Key::chr(key::Enter)));
  keys.type("1");  // save
  std::ostringstream log;
  // The context is put together here, not taken from the bench, so that the editor reads from keys
  // and each shot is of the bench's own screen.
  ProgramContext ctx{tb.paths(), tb.video(), keys, tb.printer(), tb.clock(), tb.processes(), log};
  ASSERT_EQ(runInContext(ctx, ParklvMain), 0);
  ASSERT_FALSE(keys.shots.empty());
  // The first shot shows the header before any field has been accepted.
  EXPECT_EQ(toUtf8(test::shotText(keys.shots[0], 2, 3, 11)), "05-Ene-2027");
  EXPECT_NE(toUtf8(test::shotText(keys.shots[0], 3, 1, 80)).find("CASA PEPE"), std::string::npos);
  for (const auto& shot : keys.shots) EXPECT_EQ(toUtf8(test::shotText(shot, 24, 1, 80)).find("Invalido"), std::string::npos);
  // The editor has saved by now, so equal bytes mean that it writes back just what the
  // installation wrote.
  EXPECT_EQ(tb.readFile(R::kFile), before);
}

// The installation tool under any umask: the directory 0750, every file 0640.
TEST(Install, ToolGivesFixedModesWhateverTheUmask) {
  const fs::path bin = fs::path(KLV_BIN_DIR) / "klvinstall";
  if (!fs::exists(bin)) GTEST_SKIP() << "klvinstall not built";
  // The two masks fail in opposite ways. Under 077 a file created with 0640 ends up 0600 and a
  // directory with 0750 ends up 0700; under 000 any extra bits asked for at creation remain. Only
  // modes set explicitly pass both.
  for (const char* umask : {"000", "077"}) {
    SCOPED_TRACE(std::string("umask ") + umask);
    test::TempDir d;
    const fs::path data = d.path() / "datos";
    // The password arrives on standard input. The status of a pipeline is that of its last
    // command, so std::system reports on klvinstall and not on echo. The mask changes only in the
    // child shell.
    const std::string cmd = std::string("umask ") + umask + "; echo CLAVE | '" + bin.string() +
                            "' --company 'CASA PEPE' --waiters 5 --plus 9 '" + data.string() + "' >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(fs::status(data).permissions(), fs::perms(0750));
    std::set<std::string> seen;
    for (const auto& e : fs::directory_iterator(data)) {
      seen.insert(e.path().filename().string());
      // symlink_status doesn't follow links, so a link in place of a file would show its own mode.
      EXPECT_EQ(fs::symlink_status(e.path()).permissions(), fs::perms(0640)) << e.path().filename();
    }
    EXPECT_EQ(seen, kInstalledFiles);
    // The line end that echo adds must not become part of the password.
    EXPECT_EQ(fixture::readRecord(data / R::kFile, 1, R::kLength).get(R::systemPassword), "CLAVE");
  }
}

}  // namespace
}  // namespace klv
