// Whether CVEKLV trusts the installed manager password, asked of the real
// program run as another user (root would read and trust every file).
#include <crypt.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/settings.h"
#include "shell/managerpassword.h"
#include "testkit/bench.h"
#include "testkit/otheruser.h"

namespace klv {
namespace {

namespace fs = std::filesystem;
using test::kOtherGid;
using test::kOtherUid;

// A tree the other user owns: its data directory, its drive C: and the
// folder of its settings file.
struct TrustTree {
  TrustTree() {
    // 0755 lets the other user pass through the base to its own directories, which hang below it,
    // without letting it write there.
    fs::permissions(base.path(), fs::perms(0755));
    for (const fs::path& d : {data, driveC, conf}) {
      fs::create_directory(d);
      test::giveTo(d, kOtherUid, kOtherGid);
    }
    fs::permissions(driveC, fs::perms(0700));
    // The test process writes the file, so it becomes the other user's own only with the giveTo
    // that follows. The cases start from that state.
    EXPECT_EQ(InstallManagerPassword(settings, "GERENTE"), "");
    test::giveTo(settings, kOtherUid, kOtherGid);
  }
  // CVEKLV's standard error and status.
  test::RunResult run(const fs::path& settingsFile) const {
    return test::runAs({kOtherUid, kOtherGid, {}}, data,
                       {"KLV_SETTINGS=" + settingsFile.string(), "KLV_DRIVE_C=" + driveC.string()},
                       {(fs::path(KLV_BIN_DIR) / "CVEKLV").string()});
  }
  // Declared first because the paths below are built from base.path(), and settings from conf, in
  // the order of declaration.
  test::TempDir base;
  fs::path data = base.path() / "data", driveC = base.path() / "c", conf = base.path() / "conf";
  fs::path settings = conf / "klv-settings";
};

TEST(ManagerPasswordTrust, OnlyASafeFileOfACurrentMethodIsTrusted) {
  if (const std::string why = test::otherUserUnavailable(); !why.empty()) GTEST_SKIP() << why;
  if (!fs::exists(fs::path(KLV_BIN_DIR) / "CVEKLV")) GTEST_SKIP() << "CVEKLV not built";
  struct Case {
    const char* name;
    std::function<fs::path(TrustTree&)> arrange;  // the settings file to name
    const char* answer;                           // its line on standard error
  };
  // Trusted: the manager password is asked (and the unattended run ends there).
  const char* asked = " Clave gerencial para crear claves.";
  const char* unsafe = "Otros pueden modificar la clave gerencial...";
  const Case cases[] = {
      {"its own file", [](TrustTree& t) { return t.settings; }, asked},
      {"root's file that it may read",
       [](TrustTree& t) {
         // The program can read the file through the bits for others, and neither its user nor its
         // group may write it.
         test::giveTo(t.settings, 0, 0);
         fs::permissions(t.settings, fs::perms(0644));
         return t.settings;
       },
       asked},
      {"another user's file",
       [](TrustTree& t) {
         // The same 0644 mode as in the root case, so the owner alone makes the difference.
         test::giveTo(t.settings, test::kStrangerUid, kOtherGid);
         fs::permissions(t.settings, fs::perms(0644));
         return t.settings;
       },
       unsafe},
      {"group-writable",
       [](TrustTree& t) {
         // The owner can still read at 0620, so the refusal comes from the group's write bit and
         // not from a failed read.
         fs::permissions(t.settings, fs::perms(0620));
         return t.settings;
       },
       unsafe},
      {"in a directory others may write",
       [](TrustTree& t) {
         // The file itself stays as in the first case. Whoever may write in its directory could
         // put another file under its name.
         fs::permissions(t.conf, fs::perms(0757));
         return t.settings;
       },
       unsafe},
      {"a link into a directory others may write",
       [](TrustTree& t) {
         const fs::path open = t.base.path() / "open";
         fs::create_directory(open);
         fs::permissions(open, fs::perms(0777));
         // The name in conf has to be free before the link can take it. The link lies in the
         // closed directory and its target in the open one, so checking the named path's directory
         // alone would miss it.
         fs::rename(t.settings, open / "klv-settings");
         fs::create_symlink(open / "klv-settings", t.settings);
         return t.settings;
       },
       unsafe},
      {"a $1$ md5 hash",
       [](TrustTree& t) {
         // crypt_r needs a zeroed crypt_data, and its result points into cd, which therefore has
         // to outlive the write.
         crypt_data cd{};
         EXPECT_EQ(writeSetting(t.settings, kManagerPasswordSetting, crypt_r("GERENTE", "$1$abcdefgh$", &cd)), "");
         test::giveTo(t.settings, kOtherUid, kOtherGid);
         return t.settings;
       },
       "La clave gerencial instalada usa un método inseguro..."},
      {"unreadable",
       [](TrustTree& t) {
         // At 0200 even the owner, as whom the program runs, cannot read.
         fs::permissions(t.settings, fs::perms(0200));
         return t.settings;
       },
       "No se puede leer la clave gerencial instalada..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrustTree t;
    const fs::path file = c.arrange(t);
    const test::RunResult r = t.run(file);
    EXPECT_EQ(r.errors, std::string(c.answer) + "\n");
    // This compares pointers, not text: a case that expects status 0 has to use the variable asked
    // itself.
    EXPECT_EQ(r.status, c.answer == asked ? 0 : 1);
  }
}

}  // namespace
}  // namespace klv
