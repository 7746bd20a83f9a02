#include "reports/engine/flows/hours.h"

#include "platform/basic.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "reports/engine/flows/flow.h"
#include "shared/fieldprompt.h"
#include "shared/frame.h"

namespace klv {

namespace {

// One hour prompt: accepts an hour from `lowest` to 24 into `shown` ("00"
// for 24) and `number`; Accepted or Left. The field starts from `shown`, or
// from `unset` while nothing is shown. A field of value 0 is refused before
// the hour is taken, so it is asked again from the hour kept; any other
// refused hour is taken and shown first, and asked again from there.
FieldAnswer askHour(ReportProgram& p, const FieldSpec& f, const std::string& unset, int lowest, std::string& shown,
                    int& number) {
  for (;;) {
    std::string value = shown.empty() ? unset : shown;
    const FieldAnswer a = AskField(p.ctx, p.editor, p.messages, f, value, [&](const std::string& typed) {
      const std::string text = typed.size() >= 2 ? typed : std::string(2 - typed.size(), '0') + typed;
      const int h = std::stoi(text);
      if (h == 0) return FieldCheck::refuse();
      shown = h == 24 ? "00" : text;
      ShowAt(p.screen(), f.row, f.column, shown);
      if (h > 24 || h < lowest) return FieldCheck::refuse();
      number = h;
      return FieldCheck::accept(shown);
    });
    if (a != FieldAnswer::Refused) return a;
  }
}

FieldAnswer askFirstHour(ReportProgram& p) {
  Selection& sel = p.report.selection;
  const FieldSpec f{.row = 8, .column = 42, .length = 2, .kind = FieldKind::Digits,
                    .help = " Hora inicial.  01 a 24.  24=00.", .keys = {{18, "01"}, {23, "24"}},
                    .echo = FieldEcho::None, .refusal = FieldRefusal::Return};
  return askHour(p, f, "", 1, sel.code, sel.first);
}

FieldAnswer askLastHour(ReportProgram& p) {
  Selection& sel = p.report.selection;
  const FieldSpec f{.row = 8, .column = 46, .length = 2, .kind = FieldKind::Digits,
                    .help = " Hora final.  01 a 24.  24=00.", .keys = {{16, "01"}, {21, "24"}},
                    .echo = FieldEcho::None, .refusal = FieldRefusal::Return};
  // A last hour before the first one is refused: hour 24 comes after 23.
  const FieldAnswer a = askHour(p, f, sel.code, sel.first, sel.lastCode, sel.last);
  if (a == FieldAnswer::Left) ShowAt(p.screen(), 8, 46, padRight(sel.lastCode, 2));
  return a;
}

FieldAnswer askOneHour(ReportProgram& p) {
  Selection& sel = p.report.selection;
  const FieldSpec f{.row = 8, .column = 42, .length = 2, .kind = FieldKind::Digits,
                    .help = " Hora.  01 a 24.  24=00.", .echo = FieldEcho::None, .refusal = FieldRefusal::Return};
  const FieldAnswer a = askHour(p, f, "", 1, sel.code, sel.first);
  sel.last = sel.first;
  return a;
}

// The export-name prompt with the first hour in the name. A range report asks
// again from the proposal after a refused name; a one-hour report returns the
// refusal, the refused text kept as the next proposal.
FieldAnswer askExportName(ReportProgram& p, bool range) {
  ReportFields& r = p.report;
  r.exportName = HourExportName(r.exportName, p.spec.defaultExportName, r.selection.code);
  const std::string saved = r.exportName;
  for (;;) {
    const FieldSpec f{.row = 12, .column = 35, .length = 6, .kind = FieldKind::Text,
                      .help = cp(" Nombre del archivo en excel.  ") + r.exportName.substr(0, 4) + cp(p.spec.exportHelp),
                      .echo = FieldEcho::Typed, .refusal = FieldRefusal::Return};
    // The name stays in the data directory: 1 to 6 DOS name characters only.
    const FieldAnswer a = AskField(p.ctx, p.editor, p.messages, f, r.exportName, [](const std::string& name) {
      if (name.empty() || name[0] == ' ' || !isValidUserFileName(name, 6)) return FieldCheck::refuse();
      return FieldCheck::accept(name);
    });
    if (a == FieldAnswer::Left) ShowAt(p.screen(), 12, 35, padRight(r.exportName, 6));
    if (a != FieldAnswer::Refused) return a;
    if (!range) {
      r.exportName = p.editor.editText;
      return a;
    }
    r.exportName = saved;
  }
}

}  // namespace

int HourNumber(const std::string& typed) {
  if (typed.empty() || typed.size() > 2 || typed.find_first_not_of("0123456789") != std::string::npos) return 0;
  const int h = std::stoi(typed);
  return h >= 1 && h <= 24 ? h : 0;
}

std::string HourText(int hour) {
  const int shown = hour == 24 ? 0 : hour;
  return std::string{static_cast<char>('0' + shown / 10), static_cast<char>('0' + shown % 10)};
}

std::string HourExportName(const std::string& name, const std::string& defaultName, const std::string& hourFrom) {
  std::string n = name.size() >= 4 ? name : defaultName;
  n.replace(2, 2, hourFrom);
  return n;
}

void DrawHourEntryScreen(ReportProgram& p, bool range) {
  Screen& s = p.screen();
  DrawReportHeader(p);
  s.color(7, 0);
  DrawRaisedBox(s, BoxFields{6, 34, 3, range ? 14 : 10});
  DrawSunkenBox(s, BoxFields{7, 41, 1, 2});
  if (range) DrawSunkenBox(s, BoxFields{7, 45, 1, 2});
  DrawSunkenBox(s, BoxFields{11, 34, 1, 10});
  s.color(0, 7);
  s.printAt(8, 35, "Hora");
  ShowAt(s, 12, 41, ".CSV");
  StartReportFields(p);
  p.report.selection = {};
}

bool RunHourPrompts(ReportProgram& p) {
  enum class Step { FirstHour, LastHour, ExportName } step = Step::FirstHour;
  for (;;) {
    switch (step) {
      case Step::FirstHour:
        if (askFirstHour(p) == FieldAnswer::Left) return false;
        step = Step::LastHour;
        break;
      case Step::LastHour:
        step = askLastHour(p) == FieldAnswer::Left ? Step::FirstHour : Step::ExportName;
        break;
      case Step::ExportName:
        if (askExportName(p, true) == FieldAnswer::Left) {
          step = Step::LastHour;
          break;
        }
        p.report.exportFileName = foldDosName(p.report.exportName) + ".CSV";
        return true;
    }
  }
}

bool RunOneHourPrompts(ReportProgram& p) {
  for (;;) {
    if (askOneHour(p) == FieldAnswer::Left) return false;
    if (askExportName(p, false) == FieldAnswer::Accepted) break;
  }
  p.report.exportFileName = foldDosName(p.report.exportName) + ".CSV";
  return true;
}

void RunHourRangeAnalysis(ReportProgram& p) {
  DrawHourEntryScreen(p, true);
  if (!RunHourPrompts(p)) return;
  const Selection& sel = p.report.selection;
  ShowAt(p.screen(), 2, 16, "H" + sel.code + "-" + sel.lastCode);
  BuildAndBrowse(p);
}

void RunHourAnalysis(ReportProgram& p) {
  DrawHourEntryScreen(p, false);
  if (!RunOneHourPrompts(p)) return;
  ShowAt(p.screen(), 2, 18, "H" + p.report.selection.code);
  BuildAndBrowse(p);
}

}  // namespace klv
