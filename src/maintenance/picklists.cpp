/*
 * Runs the pick lists: a window of categories, sub-categories, waiters or PLUs from which the user
 * takes one code. A table describes each list program, and PickListRun carries one through: it
 * opens the source, copies the wanted records into an index file, has that sorted, shows it and
 * returns the code of the chosen entry. The window drives building, sorting and line drawing
 * through callbacks that share index_. The answer goes back through a hand-over file or, for the
 * card editor's three waiter lists, through the pick record.
 */
#include "maintenance/picklists.h"

#include <array>

#include "maintenance/common.h"
#include "maintenance/records.h"
#include "platform/basic.h"
#include "platform/files.h"
#include "platform/text.h"
#include "shared/errorhandler.h"
#include "shared/indexsort.h"
#include "shared/picklist.h"
#include "shared/records.h"
#include "shared/search.h"
#include "statsdb/posfiles.h"
#include "statsdb/records.h"

namespace klv {

namespace {

// Decides which file is read, how an index entry is laid out and how its line looks. The first two
// come from the PLU export, the others from the statistics files.
enum class PickSource { Categories, SubCategories, WaiterCards, PluRecords, WaiterList };

// The table below fills this with designated initializers, which must follow the order of the
// fields here.
struct PickListMember {
  std::string_view program;
  PickSource source;
  const HandOverFile* handOver;  // null: the card editor's pick record
  PickWindowLayout layout;
  std::string_view linePrefix = {};  // report lists: before the code
  int shortNameShown = 8;       // report lists: characters of the short name shown
};

const HandOverFile* const kNoHandOver = nullptr;

// Shared by the three waiter lists, whose order comes from the index sort found by program name. A
// line is 4 + 1 + 24 + 1 + 8 + 1 + 2 = 41 characters, the inner width of the sunken box, so a
// wider field needs a wider window.
PickWindowLayout waiterListLayout() {
  return {.raised = {6, 34, 15, 43},
          .sunken = {8, 35, 12, 41},
          .headingColumn = 36,
          .heading = "Nume      Nombre completo      Apodo   Gp",
          .lineColumn = 36,
          .helpTail = "    END C=cancelar",
          .helpMarks = {{50, "END"}, {54, "C"}},
          .notFound = cp(" No encontró el empleado...")};
}

const std::array<PickListMember, 7>& members() {
  // Built on the first call and kept until the program ends, so the pointers and references to its
  // members stay valid.
  static const std::array<PickListMember, 7> kMembers{{
      {.program = "ECAKLV",
       .source = PickSource::Categories,
       .handOver = &kCategoryHandOver,
       .layout = {.raised = {6, 64, 15, 14},
                  .sunken = {8, 65, 12, 12},
                  .headingColumn = 66,
                  .heading = "Cat  Nombre ",
                  .lineColumn = 66,
                  .notFound = cp(" No encontró la categoría...")},
       .linePrefix = " "},
      {.program = "ESBKLV",
       .source = PickSource::SubCategories,
       .handOver = &kSubCategoryHandOver,
       .layout = {.raised = {6, 64, 15, 14},
                  .sunken = {8, 65, 12, 12},
                  .headingColumn = 66,
                  .heading = "Cat  Nombre ",
                  .lineColumn = 66,
                  .notFound = cp(" No encontró la categoría...")}},
      {.program = "MROKLV",
       .source = PickSource::WaiterCards,
       .handOver = &kWaiterHandOver,
       .layout = {.raised = {6, 65, 15, 13},
                  .sunken = {8, 66, 12, 11},
                  .headingColumn = 67,
                  .heading = "Num  Nombre",
                  .lineColumn = 67,
                  .notFound = cp(" No encontró el mesero...")},
       .shortNameShown = 6},
      {.program = "PLUKLV",
       .source = PickSource::PluRecords,
       .handOver = &kPluHandOver,
       .layout = {.raised = {6, 62, 15, 16},
                  .sunken = {8, 63, 12, 14},
                  .headingColumn = 64,
                  .heading = " Plu   Nombre ",
                  .lineColumn = 64,
                  .notFound = cp(" No encontró el plu...")}},
      {.program = "YETKLV", .source = PickSource::WaiterList, .handOver = kNoHandOver, .layout = waiterListLayout()},
      {.program = "YENKLV", .source = PickSource::WaiterList, .handOver = kNoHandOver, .layout = waiterListLayout()},
      {.program = "YGPKLV", .source = PickSource::WaiterList, .handOver = kNoHandOver, .layout = waiterListLayout()},
  }};
  return kMembers;
}

const PickListMember* memberOf(std::string_view program) {
  for (const auto& m : members())
    if (m.program == program) return &m;
  return nullptr;
}

// One run of a list: its files, its index and the entries found.
class PickListRun {
 public:
  // Every program in the table needs an index sort member of the same name, since the pointer is
  // dereferenced here.
  PickListRun(ProgramContext& ctx, const PickListMember& m)
      : ctx_(ctx), m_(m), sort_(*indexSortMemberOf(m.program)), indexName_(indexSortFileName(sort_)) {}

  int run() {
    // Installed before any file is opened; the handler is given the addresses of this object's
    // fields, so the object must outlast the file work.
    InstallRunTimeErrorHandler(ctx_, handlerFormOf(m_.program), ErrorHandlerFields{&messages_, &fileMissing_});
    Record pick(WaiterPickRecord::kLength, 0);
    if (m_.handOver) {
      ReadHandOver(ctx_, *m_.handOver);  // read and not used
    } else {
      auto f = ctx_.files.openRecords(WaiterPickRecord::kFile, WaiterPickRecord::kLength);
      // Kept whole until the end, so the row and column the card editor wrote go back unchanged
      // with the answer.
      pick = f->read(1);
      f->close();
    }
    openSource();
    // The callbacks look up index_ when they are called, so after the sort has reopened the file
    // through openIndex they read the new one.
    PickListSteps steps{.buildIndex = [this] { buildIndex(); },
                        .sortIndex = [this] { return SortIndexFile(ctx_, sort_, *index_, [this] { openIndex(); }); },
                        .entryLine = [this](long e) { return lineOf(index_->read(e)); }};
    // Only the waiter lists, whose help line offers END and C, get the extra cancel keys.
    PickKeyHook keys = m_.handOver ? PickKeyHook{} : PickKeyHook{CancelOnEndOrC};
    long chosen = RunPickWindow(ctx_, m_.layout, steps, keys);
    // Entries count from 1 and 0 means cancelled, which gives an empty code.
    std::string code = chosen ? codeOf(index_->read(chosen)) : std::string();
    if (m_.handOver) {
      HandBack(ctx_, *m_.handOver, code);
    } else {
      auto f = ctx_.files.openRecords(WaiterPickRecord::kFile, WaiterPickRecord::kLength);
      pick.set(WaiterPickRecord::waiterNumber, code);
      // PickWaiterCard accepts the number only when this is 1.
      pick.setI16(WaiterPickRecord::pickResult, 0, chosen ? 1 : 0);
      f->write(1, pick);
    }
    // Also closes the pick file left open above, before the calling program reads it.
    ctx_.files.closeAll();
    return 0;
  }

 private:
  bool fromAscB() const { return m_.source == PickSource::Categories || m_.source == PickSource::SubCategories; }
  // The part of the index record before its other 10 bytes: a record of 14 has a code of 4.
  // Writing and reading both build their layout from this width, so they must keep using the same
  // one.
  int codeWidth() const { return sort_.recordLength - 10; }

  // The parameters record and the statistics file of the members that read
  // one; a missing file gives an empty list, never a created file.
  void openSource() {
    if (fromAscB()) return;
    bool waiters = m_.source != PickSource::PluRecords;
    auto parameters = OpenExistingRecords(ctx_, ParametersRecord::kFile, ParametersRecord::kLength);
    // source_ stays null and count_ 0, and buildIndex then leaves an empty index.
    if (!parameters) return;
    Parameters p = readParameters(*parameters);
    source_ = waiters ? OpenExistingRecords(ctx_, WaiterCardRecord::kFile, WaiterCardRecord::kLength)
                      : OpenExistingRecords(ctx_, PluStatsRecord::kFile, PluStatsRecord::kLength);
    count_ = waiters ? p.waiterCount : p.pluCount;
  }

  void openIndex() { index_ = ctx_.files.openRecords(indexName_, static_cast<std::size_t>(sort_.recordLength)); }

  // Raises the count first, so the first entry is record 1.
  void add(const Record& r) { index_->write(++entries_, r); }

  void addCode(std::string_view code, std::string_view shortName) {
    PickIndexLayout l = pickIndexLayout(static_cast<std::uint32_t>(codeWidth()));
    Record r(l.length, ' ');
    r.set(l.code, code);
    r.set(l.shortName, shortName);
    r.setI16(l.keepMark, 0, 1);
    add(r);
  }

  void buildIndex() {
    // The index must start empty, or entries of an earlier, longer list would remain after the new
    // ones. It is closed before it is removed, and opened again so that index_ is usable even when
    // nothing is added.
    openIndex();
    index_->close();
    ctx_.files.removeIfExists(indexName_);
    openIndex();
    if (fromAscB()) return buildFromAscB();
    if (!source_) return;
    long n = RecordsToWalk(count_, *source_);
    for (long r = 1; r <= n; ++r) {
      if (m_.source == PickSource::WaiterList) ShowProgress(ctx_.screen, r, count_);
      Record rec = source_->read(r);
      // Status 0 marks a record in use. The card's offset serves for PLU records too, so both
      // layouts must keep the status in the same place.
      if (rec.byte(WaiterCardRecord::status.offset) != 0) continue;
      switch (m_.source) {
        case PickSource::WaiterCards:
          addCode(rec.get(WaiterCardRecord::waiterNumber), rec.get(WaiterCardRecord::shortName));
          break;
        case PickSource::PluRecords:
          // A code with the value 0, such as all zeros, is left out of the list.
          if (val(rec.get(PluStatsRecord::pluCode)) != 0)
            addCode(rec.get(PluStatsRecord::pluCode), rec.get(PluStatsRecord::shortName));
          break;
        default:
          // Only the waiter lists arrive here, as the two export lists have returned above.
          add(waiterListEntry(rec));
      }
    }
  }

  // Carries the full name and the group as well, because the line is drawn from the index alone
  // and the card is not read again.
  static Record waiterListEntry(const Record& card) {
    namespace L = WaiterListIndexRecord;
    Record e(L::kLength, ' ');
    e.set(L::waiterNumber, card.get(WaiterCardRecord::waiterNumber));
    e.set(L::name, card.get(WaiterCardRecord::name));
    e.set(L::shortName, card.get(WaiterCardRecord::shortName));
    e.set(L::groupText, GroupText(card.i16(WaiterCardRecord::waiterGroup)));
    e.setI16(L::keepMark, 0, 1);
    return e;
  }

  void buildFromAscB() {
    auto in = ctx_.files.openLines(PluExportRecord::kFile);
    // Without the export the index stays empty.
    if (!in->isOpen()) return;
    // The rule picks the export lines whose code belongs to this list; the code is then cut to the
    // width of the index field.
    auto rule = m_.source == PickSource::Categories ? IsCategoryCode : IsSubCategoryCode;
    PluExportEntry e;
    while (readPluExportRecord(*in, e))
      if (rule(e.code))
        addCode(e.code.substr(0, codeWidth()), e.shortName);
    in->close();
  }

  std::string codeOf(const Record& entry) const {
    if (m_.source == PickSource::WaiterList) return entry.get(WaiterListIndexRecord::waiterNumber);
    return entry.get(pickIndexLayout(static_cast<std::uint32_t>(codeWidth())).code);
  }

  std::string lineOf(const Record& entry) const {
    if (m_.source == PickSource::WaiterList) {
      namespace L = WaiterListIndexRecord;
      // The order and single blanks must match the heading in waiterListLayout.
      return entry.get(L::waiterNumber) + " " + entry.get(L::name) + " " + entry.get(L::shortName) + " " +
             entry.get(L::groupText);
    }
    PickIndexLayout l = pickIndexLayout(static_cast<std::uint32_t>(codeWidth()));
    // For MROKLV this is 4 + 1 + 6 = 11 characters, the width of its box, which is why its short
    // name is cut to 6.
    return std::string(m_.linePrefix) + entry.get(l.code) + " " +
           entry.get(l.shortName).substr(0, static_cast<std::size_t>(m_.shortNameShown));
  }

  ProgramContext& ctx_;
  const PickListMember& m_;
  // Must stay declared before indexName_, which the constructor derives from it; members are
  // initialized in the order of declaration.
  const IndexSortMember& sort_;
  std::string indexName_;
  MessageFields messages_;
  int fileMissing_ = 0;
  std::shared_ptr<RecordFile> source_, index_;
  float count_ = 0;
  // Starts at 0 with the object and is not reset by buildIndex, so one object builds its index
  // once.
  long entries_ = 0;
};

}  // namespace

int RunPickList(ProgramContext& ctx, std::string_view program) {
  const PickListMember* m = memberOf(program);
  // An unknown program name ends with code 2 before any file is touched.
  if (!m) return 2;
  return PickListRun(ctx, *m).run();
}

}  // namespace klv
