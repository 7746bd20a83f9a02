/*
 * Builds an index of the option records in use, has it sorted, lets the user browse it, and hands
 * the chosen option number back through kOptionHandOver. Run() gives the pick window the steps
 * that build the index, sort it and format an entry; F1 prints from the same index. The browse and
 * the printout share index_ and entries_, so both rely on the sort having run. Passwords are
 * masked when an entry is made, so lines and pages only ever get the mask.
 */
#include "shell/optionlist.h"

#include <cstdio>
#include <memory>

#include "platform/text.h"
#include "shared/frame.h"
#include "shared/indexsort.h"
#include "shared/picklist.h"
#include "shared/printcount.h"
#include "shared/records.h"
#include "shared/startup.h"
#include "shared/using.h"
#include "shell/optionpanel.h"
#include "shell/passwordfile.h"

namespace klv {

namespace L = OptionListIndexRecord;
namespace A = AccessPasswordRecord;

// Number 7 is stored as "0007", so the text has the field's four characters and hands back in the
// form the number prompts use. The record starts as blanks, and the password goes in through
// MaskedPassword: "AB" becomes two stars and three blanks.
Record optionListEntry(long number, const Record& option) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04ld", number);
  Record e(L::kLength, ' ');
  e.set(L::listNumber, digits);
  e.set(L::menuPath, option.get(A::menuPath));
  e.set(L::description, option.get(A::description));
  e.set(L::password, MaskedPassword(option.get(A::password)));
  e.set(L::programName, option.get(A::programName));
  e.setI16(L::keepMark, 0, 1);
  return e;
}

namespace {

constexpr const char* kProgram = "CMNKLV";
constexpr char kDouble[] = "═";

// The sunken box is 56 columns wide inside, which is exactly one line of LineOf: fields of 4, 7,
// 30, 5 and 6 characters make 52, plus four separating spaces. Changing a field width means
// changing the box and the heading too.
PickWindowLayout optionListLayout() {
  return {.raised = {6, 20, 15, 58},
          .sunken = {8, 21, 12, 56},
          .headingColumn = 23,
          .heading = cp("Num  Menú            Descripción           Clave Progrm"),
          .lineColumn = 22,
          .helpTail = "    F1=imprimir.",
          .helpMarks = {{50, "F1"}},
          .notFound = cp(" No encontró el registro...")};
}

class OptionList {
 public:
  explicit OptionList(ProgramContext& ctx)
      : ctx_(ctx), sort_(*indexSortMemberOf(kProgram)), indexName_(indexSortFileName(sort_)) {}
  // The handler works on this program's fields: it goes when they go.
  ~OptionList() { ctx_.errors.uninstall(); }

  int Run() {
    StartMenuProgram(ctx_, common_, {kProgram, optionNumberOf(kProgram)});
    WidenWorkYear(common_.workday);
    ReadHandOver(ctx_, kOptionHandOver);  // read at the start, not used
    // The list only reads the password file: a missing one is an empty list.
    if (ctx_.files.exists(A::kFile)) options_ = ctx_.files.openRecords(A::kFile, A::kLength);
    // The sort gets OpenIndex as a callback so that index_ can be opened again by the same code
    // that the build uses. The count it returns is kept in entries_, which the progress figure and
    // the printed total need.
    const PickListSteps steps{
        .buildIndex = [this] { BuildOptionIndex(); },
        .sortIndex = [this] { return entries_ = SortIndexFile(ctx_, sort_, *index_, [this] { OpenIndex(); }); },
        .entryLine = [this](long e) { return LineOf(index_->read(e)); }};
    // F1 prints as a side effect and still answers Ignore, so a printout does not count as a
    // choice.
    const long chosen = RunPickWindow(ctx_, layout_, steps, [this](const Key& k) {
      if (k.isExt(key::F1)) PrintOptionList();
      return PickKeyAnswer::Ignore;
    });
    // A result of 0 means nothing was chosen and hands back an empty text. The entry has to be
    // read before closeAll() closes the index.
    HandBack(ctx_, kOptionHandOver, chosen ? index_->read(chosen).get(L::listNumber) : std::string());
    ctx_.files.closeAll();
    return 0;
  }

 private:
  void OpenIndex() { index_ = ctx_.files.openRecords(indexName_, L::kLength); }

  // Removing the file and opening it again drops the entries of an earlier run; without a password
  // file the index then stays empty. Entries are numbered without gaps: if only options 3 and 7
  // are in use, they become entries 1 and 2. The option number is therefore stored in the entry,
  // since its position says nothing about it.
  void BuildOptionIndex() {
    OpenIndex();
    index_->close();
    ctx_.files.removeIfExists(indexName_);
    OpenIndex();
    if (!options_) return;
    long entries = 0;
    for (long r = 1; r <= kOptionRecordCount; ++r) {
      const Record option = options_->read(r);
      if (isOptionInUse(*options_, r, option)) index_->write(++entries, optionListEntry(r, option));
    }
  }

  static std::string LineOf(const Record& e) {
    return e.get(L::listNumber) + " " + e.get(L::menuPath) + " " + e.get(L::description) + " " +
           e.get(L::password) + " " + e.get(L::programName);
  }

  void PrintOptionPageHeading() {
    Printer& pr = ctx_.printer;
    const WorkdayFields& w = common_.workday;
    pr.control(PrintMode(8));
    pr.printLine(" ");
    // The character takes three bytes in UTF-8, so the rule is put together from strings and
    // converted to the code page as a whole.
    std::string rule;
    for (int i = 0; i < 59; ++i) rule += kDouble;
    pr.print(cp(rule));
    pr.control(PrintMode(0));
    pr.printLine(" ");
    pr.printAt(2, WorkDateHeading(w));
    pr.printAt(51, FormatUsing("HOJA: ###", printout_.pageNumber));
    pr.printLine();
    pr.control(PrintMode(40));
    pr.printAt(15, "MENUS");
    pr.printLine();
    pr.control(PrintMode(0));
    CentreFields centre{w.companyName, 59, 0};
    ComputeCentreColumn(centre);
    pr.printAt(centre.centreColumn, w.companyName);
    pr.printLine();
    pr.printAt(2, "SISTEMA KALVO");
    pr.printAt(42, "ANALISIS DE VENTAS");
    pr.control(PrintMode(0));
    pr.printLine(" ");
    pr.printLine(cp("╒════╤═══════╤═══════════════════════════════╤═════╤══════╕"));
    pr.printLine(cp("│ NUM│ MENU  │     D E S C R I P C I O N     │CLAVE│PROGRM│"));
    pr.printLine(cp("└────┴───────┴───────────────────────────────┴─────┴──────┘"));
  }

  // One job through the printer's printout: given up at the printer message,
  // the list stays on the screen and the browse goes on. The message, when
  // there was one, took row 24: the help line comes back, with the progress
  // of a printout that was completed.
  void PrintOptionList() {
    const bool printed = ctx_.printer.printout([this] { PrintOptionRows(); });
    ShowPickHelpLine(ctx_.screen, layout_);
    if (printed) ShowProgress(entries_);
  }

  // The division is done in double to keep the decimal: entry 1 of 3 shows 33.3%, and e equal to
  // entries_ shows 100.0%.
  void ShowProgress(long e) {
    Screen& s = ctx_.screen;
    s.color(15, 7);
    s.printAt(24, 70, FormatUsing("###.#%", static_cast<double>(e) * 100.0 / static_cast<double>(entries_)));
    ParkCursor(s);
  }

  void PrintOptionRows() {
    Printer& pr = ctx_.printer;
    Screen& s = ctx_.screen;
    BeginPrintout(printout_, printoutRestartOf(kProgram));
    for (long e = 1; e <= entries_; ++e) {
      ShowProgress(e);
      // Called before the row is printed, so that a page heading that falls due comes above the
      // row and not below it.
      CountPrintLine(pr, printout_, [this] { PrintOptionPageHeading(); });
      const Record entry = index_->read(e);
      pr.control(PrintMode(0));
      pr.printAt(3, entry.get(L::listNumber));
      pr.printAt(8, entry.get(L::menuPath));
      pr.printAt(16, entry.get(L::description));
      pr.printAt(48, entry.get(L::password));
      pr.printAt(54, entry.get(L::programName));
      pr.printLine();
    }
    pr.printLine();
    pr.printLine(FormatUsing("TOTAL: ####", entries_));
    // The 2 stands for the blank line and the total just printed, which CountPrintLine did not
    // count. With a count of 20 on a single page, 22 lines are used and 57 - 22 = 35 are left to
    // fill; on a longer printout the same count gives 34.
    const int lastPageLines = printout_.printLineCount + 2;
    const int fill = (printout_.printoutPages == 1 ? 57 : 56) - lastPageLines;
    PrintPageFill(pr, fill);
    s.beep();
  }

  ProgramContext& ctx_;
  const PickWindowLayout layout_ = optionListLayout();
  // Must stay declared above indexName_: members are initialised in declaration order, and the
  // file name is computed from sort_.
  const IndexSortMember& sort_;
  std::string indexName_;
  ProgramCommon common_;
  PrintoutState printout_;
  std::shared_ptr<RecordFile> options_, index_;
  long entries_ = 0;
};

}  // namespace

int CmnklvMain(ProgramContext& ctx) { return OptionList(ctx).Run(); }

}  // namespace klv
