// The report engine's modules in their order, lowest first: the model (the
// tables and the data a report is made of), the views (what the model is
// shown and printed as), the flows (the dialogues that run a program, and the
// start-up that names them all). Every include inside the engine names a
// module below the one that includes it; a new module takes its place here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace klv::test {
namespace {

struct Module {
  const char* folder;
  const char* name;
};
constexpr Module kOrder[] = {
    {"model", "arrays"},     {"model", "daysource"}, {"model", "axes"},       {"model", "catalog"},
    {"model", "export"},     {"model", "workindex"}, {"model", "program"},    {"views", "summary"},
    {"views", "namespanel"}, {"views", "grid"},      {"views", "windows"},    {"views", "printout"},
    {"views", "views"},      {"flows", "lookups"},   {"flows", "flow"},       {"flows", "hours"},
    {"flows", "waiters"},    {"flows", "unattended"}, {"flows", "statistics"}, {"flows", "start"},
};

TEST(EngineLayers, EveryIncludeInsideTheEnginePointsDown) {
  std::map<std::string, int> rank;  // "model/catalog" -> its place
  for (int i = 0; const Module& m : kOrder) rank[std::string(m.folder) + "/" + m.name] = i++;

  const std::filesystem::path root = std::filesystem::path(KLV_SOURCE_DIR) / "src/reports/engine";
  const std::regex include(R"re(#include\s+"reports/engine/([^"]+)\.h")re");
  std::set<std::string> seen;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    const std::filesystem::path rel = std::filesystem::relative(e.path(), root);
    const std::string module = (rel.parent_path() / rel.stem()).generic_string();
    ASSERT_TRUE(rank.contains(module)) << rel << " is in no place of the engine's order";
    seen.insert(module);
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (std::sregex_iterator it(s.begin(), s.end(), include), end; it != end; ++it) {
      const std::string target = (*it)[1];
      ASSERT_TRUE(rank.contains(target)) << rel << " includes " << target << ", no module of the engine";
      if (target == module) continue;  // a source file's own header
      EXPECT_LT(rank[target], rank[module]) << rel << " includes " << target << ", a module above it";
    }
  }
  EXPECT_EQ(seen.size(), rank.size()) << "a module of the order has no file";
}

}  // namespace
}  // namespace klv::test
