#include "maintenance/names.h"

#include <array>
#include <filesystem>
#include <unordered_map>

#include "maintenance/common.h"
#include "platform/basic.h"
#include "platform/files.h"
#include "platform/text.h"
#include "shared/frame.h"
#include "shared/records.h"
#include "shared/savechoice.h"
#include "shared/startup.h"
#include "statsdb/posfiles.h"
#include "statsdb/records.h"

namespace klv {

namespace {

struct Names {
  std::string name;       // 24
  std::string shortName;  // 8
};
using NameTable = std::unordered_map<std::string, Names>;

enum class Update { Plus, Waiters };

// What the two programs differ in.
struct NameUpdate {
  std::string_view program;
  const char* subtitle;                     // UTF-8
  std::array<const char*, 4> explanation;   // rows 8 to 11, 34 characters each (UTF-8)
  const char* statsFile;
  std::size_t recordLength;
  Update kind;
};

constexpr NameUpdate kPluNames{
    .program = "ANPKLV",
    .subtitle = "Nombres de PLUs",
    .explanation = {"El sistema actualizará el nombre  ", "largo de todos los PLUs vendidos. ",
                    "Si el PLU no tiene nombre largo,  ", "grabará el nombre corto.          "},
    .statsFile = PluStatsRecord::kFile,
    .recordLength = PluStatsRecord::kLength,
    .kind = Update::Plus,
};
constexpr NameUpdate kWaiterNames{
    .program = "ANMKLV",
    .subtitle = "Nombres de números",
    .explanation = {" El sistema actualizará el nombre ", " largo de todos los números que   ",
                    " han vendido.  Si no tiene nombre ", " largo, grabará el nombre corto.  "},
    .statsFile = WaiterCardRecord::kFile,
    .recordLength = WaiterCardRecord::kLength,
    .kind = Update::Waiters,
};

bool blank(std::string_view s) { return trimRight(s).empty(); }

// ASC-B read once: each code with the names of its first line.
NameTable LoadPluExport(ProgramContext& ctx) {
  NameTable t;
  auto in = ctx.files.openLines(PluExportRecord::kFile);
  PluExportEntry e;
  while (readPluExportRecord(*in, e)) t.try_emplace(e.code, Names{e.name, e.shortName});
  in->close();
  return t;
}

// POS-B read once: the employee records among records 1, 3, 5, ... (the sales
// interface reads the file so), the first of each number.
NameTable LoadPosEmployees(ProgramContext& ctx) {
  namespace E = PosEmployeeRecord;
  NameTable t;
  auto f = ctx.files.openRecords(E::kFile, E::kLength);
  long n = f->recordCount();
  if (std::filesystem::file_size(f->path()) % E::kLength != 0) ++n;  // a short last record is read too
  for (long r = 1; r <= n; r += 2) {
    Record rec = f->read(r);
    if (val(rec.get(E::recordType)) == E::kEmployee)
      t.try_emplace(rec.get(E::employeeNumber), Names{rec.get(E::name), rec.get(E::shortName)});
  }
  f->close();
  return t;
}

// The new names of a record in use; false when the record stays as it is.
bool Renamed(const NameUpdate& u, const NameTable& source, Record& rec) {
  if (u.kind == Update::Plus) {
    namespace P = PluStatsRecord;
    auto it = source.find(rec.get(P::pluCode));
    if (it == source.end()) return false;
    const Names& n = it->second;
    rec.set(P::name, blank(n.name) ? n.shortName + std::string(16, ' ') : n.name);
    rec.set(P::shortName, n.shortName);
    return true;
  }
  namespace W = WaiterCardRecord;
  if (auto it = source.find(rec.get(W::waiterNumber)); it != source.end()) {
    rec.set(W::name, it->second.name);
    rec.set(W::shortName, it->second.shortName);
  }
  if (blank(rec.get(W::name))) rec.set(W::name, rec.get(W::shortName) + std::string(16, ' '));
  if (blank(rec.get(W::shortName))) rec.set(W::shortName, rec.get(W::name).substr(0, 8));
  return true;  // every card in use is written back
}

int RunNameUpdate(ProgramContext& ctx, const NameUpdate& u) {
  ProgramCommon common;
  StartMenuProgram(ctx, common, {.program = u.program, .optionNumber = optionNumberOf(u.program)});
  Screen& s = ctx.screen;
  auto parameters = OpenExistingRecords(ctx, ParametersRecord::kFile, ParametersRecord::kLength);
  auto stats = OpenExistingRecords(ctx, u.statsFile, u.recordLength);
  DrawBaseScreen(s);
  DrawScreenHeader(s, common.workday, {"ANALISIS DE VENTAS", cp(u.subtitle)});
  // The file the update reads must be there before the user is asked.
  const char* source = u.kind == Update::Plus ? PluExportRecord::kFile : PosEmployeeRecord::kFile;
  if (!ctx.files.exists(source)) {
    ctx.runChild(u.kind == Update::Plus ? "MGPKLV" : "MPBKLV");
    ctx.files.closeAll();
    return 0;
  }
  if (!parameters) {
    ShowErrorMessage(ctx, common.messages, msg::NotFound);
    ctx.files.closeAll();
    return 0;
  }
  Parameters p = readParameters(*parameters);
  const float count = u.kind == Update::Plus ? p.pluCount : p.waiterCount;

  DrawSunkenBox(s, {7, 20, 4, 34});
  s.color(15, 7);
  for (int i = 0; i < 4; ++i) s.printAt(8 + i, 21, cp(u.explanation[static_cast<std::size_t>(i)]));
  if (AskSaveChoice(ctx, common) != SaveDecision::Save) {
    ctx.files.closeAll();
    return 0;
  }
  s.color(15, 7);
  s.fill(24, 1, kCols);
  s.printAt(24, 57, "Actualizando");
  s.present();  // seen while the names are read

  const NameTable names = u.kind == Update::Plus ? LoadPluExport(ctx) : LoadPosEmployees(ctx);
  if (stats) {
    // A block at a time, held while it is rewritten and read under the hold:
    // a day close that accumulates into one of its records meanwhile waits,
    // and loses nothing.
    RecordBlocks blocks(*stats, 1, RecordsToWalk(count, *stats), RecordBlocks::Hold::EachBlock);
    while (blocks.next()) {
      bool renamed = false;
      long r = blocks.first();
      for (Record& rec : blocks.records()) {
        ShowProgress(s, r++, count);
        if (rec.byte(0) == 0 && Renamed(u, names, rec)) renamed = true;
      }
      if (renamed) blocks.write();
    }
  }
  s.beep();
  ctx.files.closeAll();
  return 0;
}

}  // namespace

int AnpklvMain(ProgramContext& ctx) { return RunNameUpdate(ctx, kPluNames); }
int AnmklvMain(ProgramContext& ctx) { return RunNameUpdate(ctx, kWaiterNames); }

}  // namespace klv
