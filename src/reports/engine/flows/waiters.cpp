/*
 * Asks which waiter or group of waiters a report covers and under what export name, then hands
 * over to the build and browse. RunWaiterAnalysis blanks the selection, and runWaiterDialogue
 * moves between the number, group and export-name prompts until a name is accepted or the number
 * prompt is left. The prompts share p.report.selection and p.report.exportName: each accepted code
 * is written into the export name, which the last prompt then offers for editing. The build starts
 * only after that, when the selection and name agree.
 */
#include "reports/engine/flows/waiters.h"

#include <algorithm>

#include "platform/basic.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "reports/engine/flows/flow.h"
#include "shared/fieldprompt.h"
#include "shared/frame.h"
#include "shared/picklist.h"
#include "shared/screencopy.h"
#include "shared/search.h"

namespace klv {

namespace {

bool hasGroups(const ReportProgram& p) { return p.spec.waiter.groups != WaiterGroups::None; }
// Record 0 stands for a group. A number without a card also leaves 0 here, so the test means
// something only once the number prompt has been passed.
bool groupMode(const ReportProgram& p) { return p.report.selection.first == 0; }

void drawWaiterScreen(ReportProgram& p) {
  DrawReportHeader(p);
  DrawEntityBoxes(p);
}

// The start of the dialogue; the reports with groups that offer 00 set it
// again each time.
void startDialogue(ReportProgram& p) {
  StartReportFields(p);
  if (p.spec.waiter.groups == WaiterGroups::OfferGroup00) p.report.selection.group = "00";
}

void restartDialogue(ReportProgram& p) {
  ClearWaiterHeader(p);
  startDialogue(p);
}

enum class NumberAnswer { Found, Group, Left };

// The waiter-number prompt until a card is found, F1 asks for a group or the
// user leaves.
NumberAnswer askWaiterNumber(ReportProgram& p) {
  Selection& sel = p.report.selection;
  FieldSpec f{.row = 8, .column = 40, .length = 4, .kind = FieldKind::Digits, .echo = FieldEcho::None,
              .refusal = FieldRefusal::Return};
  if (hasGroups(p)) {
    f.help = cp(" Número de mesero.  F1=por grupo.  F8=insertar.");
    // The columns follow the wording of the help line: F1 is its 21st character and is marked at
    // 22, F8 its 36th and marked at 37. Rewording the text moves them.
    f.keys = {{22, "F1"}, {37, "F8"}};
  } else {
    f.help = cp(" Número de mesero.  F8=insertar.");
    f.keys = {{22, "F8"}};
  }
  bool group = false;
  for (;;) {
  std::string text = sel.code;
  const FieldAnswer a = AskField(p.ctx, p.editor, p.messages, f, text, [&](const std::string& typed) {
    const int key = p.editor.exitKey;
    if (key == exitkey::F1 && hasGroups(p)) {
      // F1 accepts the text as it stands, without padding or lookup, so that it also works on an
      // empty field. The flag tells this acceptance from that of a found card.
      group = true;
      return FieldCheck::accept(typed);
    }
    std::string code = typed;
    if (key == exitkey::F8) {
      const std::string picked = PickFromList(p.ctx, kWaiterHandOver);
      // Leaving the pick list without a choice gives an empty code, which becomes "0000" and is
      // refused below as zero, with the kept number painted again.
      code = NothingChosen(picked) ? std::string() : picked;
    }
    code = WaiterNumber(code);
    if (val(code) == 0) {
      ShowAt(p.screen(), 8, 40, padRight(sel.code, 4));
      return FieldCheck::refuse();
    }
    // The number is kept before the lookup. After a refused zero the prompt returns with the
    // earlier number, but after a missing card, say 99, it returns with "0099".
    sel.code = code;
    ShowAt(p.screen(), 8, 40, code);
    MarkExportName(p.report.exportName, p.spec.defaultExportName, 1, code);
    RecordSearchFields search;
    search.searchCode = code;
    search.recordCount = RecordsToWalk(p.parameters.recordCount, *p.extraFile);
    FindWaiterRecord(*p.extraFile, search);
    sel.first = sel.last = static_cast<int>(search.foundRecord);
    if (search.foundRecord == 0) return FieldCheck::refuse(ErrorMessage::Missing);
    sel.name = search.foundShortName;
    ShowAt(p.screen(), 8, 47, sel.name);
    return FieldCheck::accept(code);
  });
  if (a == FieldAnswer::Left) return NumberAnswer::Left;
  // A refused number: the prompt again from the number kept.
  if (a == FieldAnswer::Accepted) return group ? NumberAnswer::Group : NumberAnswer::Found;
  }
}

// The group prompt over the saved screen; false on Esc or Up.
bool askGroup(ReportProgram& p) {
  Screen& s = p.screen();
  ScreenBufferFields saved;
  SaveScreenToBuffer(s, saved);
  s.color(7, 0);
  DrawRaisedBox(s, BoxFields{6, 60, 3, 10});
  DrawSunkenBox(s, BoxFields{7, 67, 1, 2});
  s.color(0, 7);
  s.printAt(8, 61, "Grupo");
  const FieldSpec f{.row = 8, .column = 68, .length = 2, .kind = FieldKind::Digits,
                    .help = " Grupo de meseros.  00 a 99.  Enter=00.", .keys = {{22, "00"}, {27, "99"}, {32, "Enter"}},
                    .echo = FieldEcho::None};
  Selection& sel = p.report.selection;
  std::string text = sel.group == "  " ? "00" : sel.group;
  const FieldAnswer a = AskField(p.ctx, p.editor, p.messages, f, text, [](const std::string& typed) {
    std::string g = trimRight(typed);
    // "7" becomes "07", because cards are matched with the group as two-digit text; an empty field
    // counts as group "00".
    if (g.size() == 1) g = "0" + g;
    if (g.empty()) g = "00";
    return FieldCheck::accept(g);
  });
  if (a == FieldAnswer::Accepted) {
    sel.group = text;
    ShowAt(p.screen(), 8, 68, text);
    p.report.exportName = p.spec.waiter.groupExportName;
    MarkExportName(p.report.exportName, p.spec.waiter.groupExportName, 3, text);
  }
  // The saved screen comes back on both outcomes, which removes the box; the accepted group lives
  // on in sel.group and in the export name.
  RestoreScreenFromBuffer(s, saved);
  return a == FieldAnswer::Accepted;
}

// The export-name prompt once: a refused name goes back to the number prompt.
FieldAnswer askExportName(ReportProgram& p) {
  std::string& name = p.report.exportName;
  const char* legend = groupMode(p) ? p.spec.waiter.groupLegend : p.spec.waiter.waiterLegend;
  const FieldSpec f{.row = 12, .column = 35, .length = 6, .kind = FieldKind::Text,
                    .help = cp(" Nombre del archivo en excel.  ") + name.substr(0, 5) + cp(legend),
                    .echo = FieldEcho::Typed, .refusal = FieldRefusal::Return};
  // The name stays in the data directory: 1 to 6 DOS name characters only.
  return AskField(p.ctx, p.editor, p.messages, f, name, [](const std::string& typed) {
    if (typed.empty() || typed[0] == ' ' || !isValidUserFileName(typed, 6)) return FieldCheck::refuse();
    return FieldCheck::accept(typed);
  });
}

// The dialogue until a selection and an export name are taken; false when
// the user left the number prompt.
bool runWaiterDialogue(ReportProgram& p) {
  // Number leads to Group or Name, Group to Name or back to Number, and Name ends the dialogue or
  // returns to Number.
  enum class Step { Number, Group, Name } step = Step::Number;
  for (;;) {
    switch (step) {
      case Step::Number:
        switch (askWaiterNumber(p)) {
          case NumberAnswer::Left: return false;
          case NumberAnswer::Group:
            // A card found on an earlier pass may still be in sel.first. Clearing it to 0 is what
            // puts the report in group mode; otherwise that card would be reported instead of the
            // group.
            ClearWaiterHeader(p);
            step = Step::Group;
            break;
          case NumberAnswer::Found: step = Step::Name; break;
        }
        break;
      case Step::Group:
        if (askGroup(p)) {
          step = Step::Name;
        } else {
          restartDialogue(p);
          step = Step::Number;
        }
        break;
      case Step::Name:
        switch (askExportName(p)) {
          case FieldAnswer::Accepted: return true;
          case FieldAnswer::Refused:
            // The next code goes into the default name, not into the refused one.
            p.report.exportName = p.spec.defaultExportName;
            step = Step::Number;
            break;
          case FieldAnswer::Left:
            // The cancellation reports keep every value; the others start over.
            if (hasGroups(p)) restartDialogue(p);
            else ShowAt(p.screen(), 12, 35, padRight(p.report.exportName, 6));
            step = Step::Number;
            break;
        }
        break;
    }
  }
}

}  // namespace

std::string WaiterNumber(const std::string& typed) {
  std::string t = typed;
  // Blanks inside the number go too, so "1 2" also gives "0012". Empty input gives "0000", and a
  // text of four or more characters is not padded or cut.
  t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
  return t.size() < 4 ? std::string(4 - t.size(), '0') + t : t;
}

void MarkExportName(std::string& name, const std::string& defaultName, std::size_t from, const std::string& code) {
  if (name.size() < from + code.size() || name[0] == ' ') name = defaultName;
  // Even the default can be too short, and replace throws when it starts beyond the end. Default
  // "AB" with "07" from 3 is padded to five characters and becomes "AB 07". A name long enough
  // keeps its other characters: "ABCDEF" with "0012" from 1 becomes "A0012F".
  if (name.size() < from + code.size()) name.resize(from + code.size(), ' ');
  name.replace(from, code.size(), code);
}

void ClearWaiterHeader(ReportProgram& p) {
  Selection& sel = p.report.selection;
  sel.code = std::string(4, ' ');
  // The leading blank makes MarkExportName start from the default name if nothing else fills the
  // name first.
  p.report.exportName = std::string(6, ' ');
  sel.name = std::string(8, ' ');
  ShowAt(p.screen(), 8, 40, sel.code);
  ShowAt(p.screen(), 12, 35, p.report.exportName);
  ShowAt(p.screen(), 8, 47, sel.name);
  sel.first = sel.last = 0;
}

void RunWaiterAnalysis(ReportProgram& p) {
  drawWaiterScreen(p);
  Selection& sel = p.report.selection;
  sel = {};
  if (hasGroups(p)) {
    ClearWaiterHeader(p);
  } else {
    sel.code = std::string(4, ' ');
    sel.name = std::string(8, ' ');
  }
  // This follows the clearing above, which would otherwise blank the export name again after the
  // start values are set.
  startDialogue(p);
  if (!runWaiterDialogue(p)) return;
  // Only the file name is folded; exportName keeps the spelling the user typed.
  p.report.exportFileName = foldDosName(p.report.exportName) + ".CSV";
  // The header mark shows "GPO07" for group 07, or the axis mark and the number for one waiter,
  // such as "M0012".
  ShowAt(p.screen(), 2, 18, groupMode(p) ? "GPO" + sel.group : p.axis.mark + sel.code);
  BuildAndBrowse(p);
}

}  // namespace klv
