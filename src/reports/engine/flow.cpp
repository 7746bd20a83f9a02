/*
 * Runs one annual report from its prompts to the browse, with the ReportSpec choosing texts,
 * measure, rounding and layout. RunAnnualAnalysis draws the entry screen, asks for the entity and
 * export name, then sums the daily records into a matrix of days by months held in p.arrays.
 * Summary rows are computed below day 31, and every row goes both to the work index and to the CSV
 * export. The annual lines come last because they read the work index back. EnterBrowse then shows
 * the index and ends the program, so control passes through these steps once, in this order.
 */
#include "reports/engine/flow.h"

#include <cstdio>

#include "platform/basic.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "reports/engine/grid.h"
#include "reports/engine/namespanel.h"
#include "reports/engine/summary.h"
#include "shared/editor.h"
#include "shared/frame.h"
#include "shared/messages.h"
#include "statsdb/dayslot.h"
#include "statsdb/records.h"

namespace klv {

namespace {

constexpr int kMissingMessage = 4;  // "No existe..."
constexpr int kInvalidMessage = 8;  // "Invalido..."
constexpr const char* kMonthNames[12] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                         "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};

// The entity prompts: caption, help line, accepted range, mark at (2, 18).
struct EntityForm {
  // The bounds low and high are characters, not numbers: promptEntity compares them with the first
  // character of the typed code, so each entity has at most nine one-digit choices.
  const char* caption;
  const char* help;
  char low, high;
  const char* mark;
};
// A null result means that the report asks for no entity; DrawEntryScreen and RunEntryPrompts
// choose their layout and prompt loop by that. The forms are static, so the pointer stays valid
// after the call.
const EntityForm* entityForm(EntityPrompt e) {
  static const EntityForm location{"Local", " Número de localización.  1 a 9.", '1', '9', "L"};
  static const EntityForm superCategory{"Super", " Número de supercategoría.  1 a 8.", '1', '8', "Sup"};
  switch (e) {
    case EntityPrompt::None: return nullptr;
    case EntityPrompt::Location: return &location;
    case EntityPrompt::SuperCategory: return &superCategory;
  }
  return nullptr;
}

// Both keys mean one step back: from the export name to the entity prompt when there is one,
// otherwise out of the report.
bool leaves(int key) { return key == exitkey::Esc || key == exitkey::Up; }

// The entity code's digit goes into the third character of the export name; a
// name shorter than that takes the default's characters first (a
// super-category report leaves it as it is).
void markExportName(ReportProgram& p, const std::string& code) {
  // Edits the stored name in place. With the default "ABCDE" and code "4", the name "X" becomes
  // "XB4", "AB" becomes "AB4" and "ABCDE" becomes "AB4DE". The code must not be empty, which
  // promptEntity checks before it calls this.
  std::string& name = p.report.exportName;
  if (name.size() < 3 && p.spec.entity == EntityPrompt::SuperCategory) return;
  const std::string def = p.spec.defaultExportName;
  while (name.size() < 2) name += def[name.size()];
  if (name.size() == 2) name += code;
  else name[2] = code[0];
}

// The entity prompt; false on Esc or Up.
bool promptEntity(ReportProgram& p, const EntityForm& form) {
  Screen& s = p.screen();
  for (;;) {
    ShowPromptHelp(p, cp(form.help));
    // The field opens with the code kept from the previous round, so coming back from the export
    // name shows the last entry for correction.
    const std::string start = p.spec.entity == EntityPrompt::Location ? p.report.locationCode : p.report.entityCode;
    const int k = EditPromptField(p, 8, 43, 1, 1, start);
    if (leaves(k)) return false;
    const std::string code = p.editor.editText;
    // Stored before it is tested: after a refusal the loop reads it again as the start text, and
    // the user corrects the code instead of retyping it.
    if (p.spec.entity == EntityPrompt::Location) p.report.locationCode = code;
    else p.report.entityCode = code;
    s.color(15, 7);
    s.printAt(8, 43, padRight(code, 1));
    // Exactly one character within the form's bounds passes. For a location "7" is accepted, while
    // "0", "A" and an empty field are refused and asked again.
    if (code.empty() || code[0] < form.low || code[0] > form.high || code.size() > 1) {
      ShowErrorMessage(p.ctx, p.messages, kInvalidMessage);
      continue;
    }
    markExportName(p, code);
    // The accumulators take their location bounds from this number, not from the code text, so it
    // must be set before the build starts.
    if (p.spec.entity == EntityPrompt::Location) p.report.locationNumber = static_cast<int>(val(code));
    if (p.spec.entity == EntityPrompt::SuperCategory) {
      // A super-category that ASC-B does not name cannot be chosen.
      const std::string& name = p.report.superCategoryNames[static_cast<std::size_t>(code[0] - '1')];
      // The range test above keeps the index between 0 and 7: code "1" reads entry 0 and code "8"
      // entry 7. A name of blanks only counts as missing.
      if (trimRight(name).empty()) {
        ShowErrorMessage(p.ctx, p.messages, kMissingMessage);
        continue;
      }
      p.report.entityName = name;
      s.color(15, 7);
      s.printAt(8, 47, name);
    }
    return true;
  }
}

enum class NameAnswer { Accepted, Refused, Left };

// Asks once and leaves any repetition to the caller, because a refused name leads to different
// places with and without an entity prompt.
NameAnswer promptExportName(ReportProgram& p, int row) {
  Screen& s = p.screen();
  std::string help = cp(p.spec.exportHelp);
  // By now markExportName has put the entity digit into the name, so its first three characters
  // show the user which prefix belongs to the chosen entity. The name is joined after the
  // conversion to code page 437, not converted itself.
  if (p.spec.entity != EntityPrompt::None)
    help = cp(" Nombre del archivo en excel.  ") + p.report.exportName.substr(0, 3) + help;
  ShowPromptHelp(p, help);
  const std::string start = trimRight(p.report.exportName);
  const int k = EditPromptField(p, row, 35, 6, 3, start);
  if (leaves(k)) {
    // Leaving discards the typed text. The stored name is painted over it because the entity
    // prompt comes next on the same screen; without an entity the report is left and nothing needs
    // repainting.
    if (p.spec.entity != EntityPrompt::None) {
      s.color(15, 7);
      s.printAt(row, 35, padRight(p.report.exportName, 6));
    }
    return NameAnswer::Left;
  }
  // Also kept when the test below refuses it, so the next prompt starts from the refused text.
  p.report.exportName = p.editor.editText;
  s.color(15, 7);
  s.printAt(row, 35, padRight(p.report.exportName, 6));
  // The name stays in the data directory: 1 to 6 DOS name characters only.
  const std::string& name = p.report.exportName;
  if (name.empty() || name[0] == ' ' || !isValidUserFileName(name, 6)) {
    ShowErrorMessage(p.ctx, p.messages, kInvalidMessage);
    return NameAnswer::Refused;
  }
  return NameAnswer::Accepted;
}

// Programs with a single-precision matrix export their values as singles, so the text is formed
// from the narrowed number and not from the double that carries it.
ExportItem valueItem(const ReportProgram& p, double v) {
  return p.start.singles ? ExportItem::numSingle(static_cast<float>(v)) : ExportItem::num(v);
}

// One text item and twelve empty texts ("ANUAL").
void writeAnnualHeading(ReportProgram& p) {
  std::vector<ExportItem> items{ExportItem::str("ANUAL")};
  for (int i = 0; i < 12; ++i) items.push_back(ExportItem::str(""));
  p.exportFile.line(items);
}

// An annual line: label, an empty text, the value, ten empty texts.
void writeAnnualLine(ReportProgram& p, const char* label, double value) {
  std::vector<ExportItem> items{ExportItem::str(cp(label)), ExportItem::str(""), ExportItem::num(value)};
  // Label, blank, value and these ten blanks make 13 items, the same width as a month row with its
  // label and twelve months. The annual value therefore stands in the second month's column.
  for (int i = 0; i < 10; ++i) items.push_back(ExportItem::str(""));
  p.exportFile.line(items);
}

void writeExportHeading(ReportProgram& p) {
  const WorkdayFields& w = p.workday;
  ExportFile& f = p.exportFile;
  f.line({ExportItem::str("FECHA: " + w.workDay + "-" + w.workMonthName + "-" + w.workYear)});
  f.line({ExportItem::str("ANALISIS ANUAL")});
  f.line({ExportItem::str(w.companyName)});
  f.line({ExportItem::str(p.report.reportTitle)});
  // The entity line appears only in reports that asked for an entity: a location is written with
  // the fixed word LOC, a super-category with its code and name.
  if (p.spec.entity == EntityPrompt::Location)
    f.line({ExportItem::str("LOC"), ExportItem::str(p.report.locationCode)});
  else if (p.spec.entity != EntityPrompt::None)
    f.line({ExportItem::str(p.report.entityCode), ExportItem::str(p.report.entityName)});
  std::vector<ExportItem> months{ExportItem::str("Dia")};
  for (const char* m : kMonthNames) months.push_back(ExportItem::str(m));
  f.line(months);
}

// Day values of the sales amount, with the day's VAT and courtesies.
void accumulateSalesAmount(ReportProgram& p) {
  namespace R = DayTotalsRecord;
  ReportArrays& a = p.arrays;
  int firstLocation = 1, lastLocation = 9;
  // One location narrows both bounds to the same number, so the loops below need no separate case
  // for it.
  if (p.spec.entity == EntityPrompt::Location) firstLocation = lastLocation = p.report.locationNumber;
  for (int d = 1; d <= 31; ++d) {
    a.rowLabels[d - 1] = DayRowLabel(d);
    for (int m = 1; m <= 12; ++m) {
      // Every month is walked with 31 days, so slots for dates such as 31 February are read as
      // well and count like the others if they hold a value.
      const Record rec = p.totalsFile->read(DaySlot::of(m, d).value);
      double value = 0, tax = 0, courtesy = 0;
      for (int l = firstLocation; l <= lastLocation; ++l) {
        double locationSum = 0;
        for (int sc = 1; sc <= 8; ++sc) {
          // The grid is stored location by location with eight super-categories each, counted from
          // 0: location 2, super-category 3 is cell (2 - 1) * 8 + 2 = 10.
          const double c = rec.dbl(R::salesAmount, static_cast<std::uint32_t>((l - 1) * 8 + (sc - 1)));
          switch (p.spec.dayRounding) {
            // The place of the rounding changes the result: two cells of 0.004 add up to 0.00 when
            // each is rounded first, but to 0.01 when their sum 0.008 is rounded once.
            case DayRounding::EachCell: value += RoundHundredths(c); break;
            case DayRounding::None: value += c; break;
            case DayRounding::DaySum: locationSum += c; break;
          }
        }
        if (p.spec.dayRounding == DayRounding::DaySum) value += RoundHundredths(locationSum);
        tax += rec.dbl(R::taxAmount, static_cast<std::uint32_t>(l - 1));
        courtesy += rec.dbl(R::courtesyAmount, static_cast<std::uint32_t>(l - 1));
      }
      // A zero day leaves its matrix cell untouched and is not counted as a day with a sale. A
      // negative day is counted, because the test is for a value other than 0.
      if (value != 0) {
        a.monthDaysWithSale[m - 1] += 1;
        a.cell(d, m) = value;
      }
      // These sums stand outside the test above: a day without sales can still carry tax or
      // courtesies, and they belong to the month.
      a.monthTotal[m - 1] += value;
      a.monthTax[m - 1] += tax;
      a.monthCourtesy[m - 1] += courtesy;
    }
  }
}

// The cells a report adds: all nine locations, or the chosen one; all eight
// super-categories, or the chosen one.
struct LocationRange {
  // Both bounds are inclusive. The defaults cover the whole restaurant.
  int first = 1, last = 9;
  int firstSuper = 1, lastSuper = 8;
};
LocationRange locationsOf(const ReportProgram& p) {
  // Only the location bounds are given, so the super-category bounds keep their defaults of 1 to
  // 8.
  if (p.spec.entity == EntityPrompt::Location) return {p.report.locationNumber, p.report.locationNumber};
  if (p.spec.entity == EntityPrompt::SuperCategory) {
    // Turns the digit character into its number, '3' into 3. This relies on promptEntity having
    // accepted a code from '1' to '8'.
    const int s = p.report.entityCode[0] - '0';
    return {1, 9, s, s};
  }
  return {};
}

// Day values of one measure in single precision: every sum is rounded to a
// single; a day whose value is not 0 is a day with a sale.
template <class DayValue>
void accumulateOneMeasure(ReportProgram& p, DayValue dayValue) {
  // The caller supplies dayValue, which reduces one day's record and the chosen range to a single;
  // the walk, the day count and the month totals are common to units and counts.
  ReportArrays& a = p.arrays;
  const LocationRange range = locationsOf(p);
  for (int d = 1; d <= 31; ++d) {
    a.rowLabels[d - 1] = DayRowLabel(d);
    for (int m = 1; m <= 12; ++m) {
      const Record rec = p.totalsFile->read(DaySlot::of(m, d).value);
      const float value = dayValue(rec, range);
      if (value != 0) {
        a.monthDaysWithSale[m - 1] += 1;
        a.cell(d, m) = value;
      }
      // The running total is narrowed before each addition so that it grows as a single would.
      // Adding in double precision could give other last digits in large months.
      a.monthTotal[m - 1] = static_cast<float>(a.monthTotal[m - 1]) + value;
    }
  }
}

// The day's units: the cells of the locations, location by location, added in
// single precision.
float dayUnits(const Record& rec, const Field& grid, LocationRange range) {
  // The order of the loops is part of the result: additions in single precision round at each
  // step, so another order of the cells can change the last digits.
  float sum = 0;
  for (int l = range.first; l <= range.last; ++l)
    for (int sc = range.firstSuper; sc <= range.lastSuper; ++sc) sum += rec.single(grid, gridCell(l, sc));
  return sum;
}

// Day values of one amount grid (sold or cancelled): the cells added in double
// precision, the day's sum rounded once to hundredths unless the report keeps
// it as it is.
void accumulateAmountCells(ReportProgram& p, const Field& grid) {
  ReportArrays& a = p.arrays;
  const LocationRange range = locationsOf(p);
  for (int d = 1; d <= 31; ++d) {
    a.rowLabels[d - 1] = DayRowLabel(d);
    for (int m = 1; m <= 12; ++m) {
      const Record rec = p.totalsFile->read(DaySlot::of(m, d).value);
      double value = 0;
      for (int l = range.first; l <= range.last; ++l)
        for (int sc = range.firstSuper; sc <= range.lastSuper; ++sc)
          value += rec.dbl(grid, gridCell(l, sc));
      // EachCell and DaySum have the same effect here, one rounding of the finished sum. It comes
      // before the zero test, so a day adding up to 0.004 becomes 0 and is not a day with a sale.
      if (p.spec.dayRounding != DayRounding::None) value = RoundHundredths(value);
      if (value != 0) {
        a.monthDaysWithSale[m - 1] += 1;
        a.cell(d, m) = value;
      }
      a.monthTotal[m - 1] += value;
    }
  }
}

// The day's count of a location vector, added in single precision.
float dayCount(const Record& rec, const Field& vector, LocationRange range) {
  // Nine 16-bit counts reach at most 9 * 32767 = 294903 in size, well within the whole numbers a
  // single holds exactly, so this sum loses nothing.
  float sum = 0;
  for (int l = range.first; l <= range.last; ++l) sum += rec.i16(vector, static_cast<std::uint32_t>(l - 1));
  return sum;
}

// The day's amount (its cells summed, rounded once to hundredths) per count.
void accumulateAmountPerCount(ReportProgram& p, const Field& divisor) {
  namespace R = DayTotalsRecord;
  ReportArrays& a = p.arrays;
  const LocationRange range = locationsOf(p);
  for (int d = 1; d <= 31; ++d) {
    a.rowLabels[d - 1] = DayRowLabel(d);
    for (int m = 1; m <= 12; ++m) {
      const Record rec = p.totalsFile->read(DaySlot::of(m, d).value);
      double amount = 0;
      for (int l = range.first; l <= range.last; ++l)
        for (int sc = 1; sc <= 8; ++sc) amount += rec.dbl(R::salesAmount, gridCell(l, sc));
      amount = RoundHundredths(amount);
      const float count = dayCount(rec, divisor, range);
      if (amount != 0) {
        a.monthDaysWithSale[m - 1] += 1;
        // With 500.00 and 4 checks the cell holds 125.00. A day with an amount but no count keeps
        // the amount itself, which avoids a division by zero.
        a.cell(d, m) = count != 0 ? amount / count : amount;
      }
      // Amount and count are summed apart, also for days whose amount is 0, because an average
      // over a longer period must divide the sums and not average the daily quotients.
      a.monthAmount[m - 1] += amount;
      a.monthCount[m - 1] += count;
    }
  }
}

// The 35-row summary of a singles report: each value rounded to a single as
// the matrix holds it.
void singlesSummary35(ReportArrays& a) {
  ComputeOneMeasureSummary35(a);
  // Only the summary rows need narrowing, since accumulateOneMeasure already stored the day rows
  // from singles.
  for (int r = 32; r <= 35; ++r)
    for (int m = 1; m <= 12; ++m) a.cell(r, m) = static_cast<float>(a.cell(r, m));
}

SummaryLayout layoutOf(const ReportProgram& p) { return p.spec.layout; }

// The number includes the 31 day rows, so the layouts have 10, 4 and 3 summary rows. It bounds the
// label loop, the index, the export and the browse alike.
int layoutRows(SummaryLayout l) { return l == SummaryLayout::Rows41 ? 41 : l == SummaryLayout::Rows35 ? 35 : 34; }

void writeWorkIndexAndRows(ReportProgram& p) {
  ReportArrays& a = p.arrays;
  // The index is rebuilt before its first write, and then receives rows 1 to the layout's last in
  // order.
  p.workIndex.rebuild(p.ctx.files);
  const int rows = layoutRows(layoutOf(p));
  for (int r = 1; r <= rows; ++r) {
    p.workIndex.write(p.ctx.files, r, a.rowLabels[r - 1], a.annualMatrix[r - 1]);
    std::vector<ExportItem> items;
    // Summary rows carry a label of their own in the export, while the work index above keeps the
    // one from rowLabels.
    items.push_back(ExportItem::str(r <= 31 ? a.rowLabels[r - 1] : SummaryExportLabel(layoutOf(p), r)));
    for (int m = 1; m <= 12; ++m) items.push_back(valueItem(p, a.cell(r, m)));
    p.exportFile.line(items);
  }
}

void writeAnnualLines(ReportProgram& p) {
  writeAnnualHeading(p);
  switch (layoutOf(p)) {
    case SummaryLayout::Rows41: {
      // The figures are computed from the work index and not from the matrix, so every row must
      // have been written before this point.
      const AnnualAmount41 y = ComputeAnnualAmount41(p.workIndex);
      writeAnnualLine(p, "VENTA NETA", y.net);
      writeAnnualLine(p, "IVA", y.tax);
      writeAnnualLine(p, "NETA C/IVA", y.netWithTax);
      writeAnnualLine(p, "CORTESIAS", y.courtesy);
      writeAnnualLine(p, "VENTA BRUTA", y.gross);
      writeAnnualLine(p, "DIAS/VENTA", y.days);
      writeAnnualLine(p, "PROMED/DIA", y.average);
      writeAnnualLine(p, "%CORTESIAS", y.courtesyShare);
      break;
    }
    case SummaryLayout::Rows35: {
      const AnnualOneMeasure y = ComputeAnnualOneMeasure(p.workIndex);
      writeAnnualLine(p, p.spec.measureWord, y.total);
      writeAnnualLine(p, "DIAS/VENTA", y.days);
      writeAnnualLine(p, "PROMED/DIA", y.average);
      break;
    }
    case SummaryLayout::Rows34: {
      double amount = 0, count = 0, days = 0;
      for (int m = 0; m < 12; ++m) {
        amount += p.arrays.monthAmount[m];
        count += p.arrays.monthCount[m];
      }
      // The days come from row 33 of the index, added over the twelve months; amount and count
      // come from the arrays, as the index has no row for them here.
      for (double v : p.workIndex.read(33).monthValues) days += v;
      writeAnnualLine(p, "DIAS/VENTA", days);
      // The year's average is weighted: amounts of 100 and 100 with counts of 1 and 4 give 200 / 5
      // = 40, not the mean of 100 and 25. A year without any count gives 0.
      writeAnnualLine(p, "PROMED/DIA", count != 0 ? amount / count : 0);
      break;
    }
  }
}

}  // namespace

void ShowPromptHelp(ReportProgram& p, const std::string& cp437) {
  // Expects text already in code page 437; callers convert the UTF-8 literals with cp first.
  p.messages.lineText = cp437;
  ShowMessageLine(p.ctx, p.messages);
}

int EditPromptField(ReportProgram& p, int row, int column, int length, int kind, const std::string& start,
                    const EditorOptions& options) {
  // All fields of the shared editor record are set on each call, so nothing remains from the
  // previous prompt. The typed text is left in p.editor.editText, and the return value is the key
  // that ended the edit.
  p.editor.editColumn = column;
  p.editor.editRow = row;
  p.editor.editLength = length;
  p.editor.fieldKind = kind;
  p.editor.editText = start;
  p.screen().color(15, 1);
  return EDLGRL(p.ctx, p.editor, options);
}

std::string DayRowLabel(int day) {
  char buf[8];
  // Right-aligned in three characters, so day 7 gives "  7" and day 31 gives " 31", and the labels
  // line up in the grid.
  std::snprintf(buf, sizeof buf, "%3d", day);
  return buf;
}

void DrawEntryScreen(ReportProgram& p) {
  Screen& s = p.screen();
  DrawBaseScreen(s);
  p.titles.screenTitle = cp(p.spec.screenTitle);
  p.titles.screenSubtitle = cp(p.parameters.gross() ? p.spec.subtitleGross : p.spec.subtitleNet);
  DrawScreenHeader(s, p.workday, p.titles);
  // With an entity the code field takes row 8 and the export name moves down to row 12; without
  // one the name itself stands in row 8. RunEntryPrompts uses the same rows.
  if (const EntityForm* e = entityForm(p.spec.entity)) {
    s.color(7, 0);
    DrawRaisedBox(s, BoxFields{6, 34, 3, 10});
    DrawSunkenBox(s, BoxFields{7, 42, 1, 1});
    DrawSunkenBox(s, BoxFields{11, 34, 1, 10});
    s.color(0, 7);
    s.printAt(8, 35, e->caption);
    s.color(15, 7);
    s.printAt(12, 41, ".CSV");
  } else {
    DrawSunkenBox(s, BoxFields{7, 34, 1, 10});
    s.color(15, 7);
    s.printAt(8, 41, ".CSV");
  }
  p.report.pageNumber = 1;
  // The prompts depend on these starting values: the default name is what the user edits and what
  // markExportName changes, and the cleared codes make the entity field open empty.
  p.report.exportName = p.spec.defaultExportName;
  p.report.reportTitle = cp(p.parameters.gross() ? p.spec.reportTitleGross : p.spec.reportTitleNet);
  p.report.locationCode.clear();
  p.report.entityCode.clear();
  p.report.entityName.clear();
  if (p.spec.entity == EntityPrompt::SuperCategory) {
    LoadNamesPanel(p);
    DrawNamesPanel(p);
  }
}

bool RunEntryPrompts(ReportProgram& p) {
  const EntityForm* e = entityForm(p.spec.entity);
  if (!e) {
    for (;;) {
      const NameAnswer a = promptExportName(p, 8);
      if (a == NameAnswer::Left) return false;
      if (a == NameAnswer::Accepted) break;
    }
  } else {
    // Any answer but an accepted name returns to the entity prompt, so the report can be left only
    // from there. The code is then asked again and marked into the name anew.
    for (;;) {
      if (!promptEntity(p, *e)) return false;
      if (promptExportName(p, 12) == NameAnswer::Accepted) break;
    }
  }
  p.report.exportFileName = p.report.exportName + ".CSV";
  if (e) {
    Screen& s = p.screen();
    s.color(15, 7);
    const std::string& code = p.spec.entity == EntityPrompt::Location ? p.report.locationCode : p.report.entityCode;
    // The chosen entity stays visible in the header as mark and code, for example "L3" or "Sup2".
    s.printAt(2, 18, e->mark + code);
  }
  return true;
}

void DrawBuildScreen(ReportProgram& p) {
  Screen& s = p.screen();
  DrawSunkenBox(s, BoxFields{7, 2, 14, 76});
  s.color(0, 7);
  s.printAt(6, 3, std::string(kGridHeading) + (p.spec.headingCoversPanel ? " " : ""));
  s.color(15, 7);
  // The text has 37 characters, and the 41 blanks bring it to 78, which overwrites columns 2 to 79
  // of the line.
  s.printAt(24, 2, "Creando Indice, Favor de Esperar...  " + std::string(41, ' '));
  ParkCursor(s);
}

void BuildAnnualAnalysis(ReportProgram& p) {
  // The export is created and headed first, then the matrix is filled. Each case below pairs an
  // accumulator with the summary that reads the month sums it leaves, so the two must be changed
  // together.
  p.exportFile.create(p.ctx.files, p.report.exportFileName);
  writeExportHeading(p);
  switch (p.spec.measure) {
    case Measure::SalesAmount41:
      accumulateSalesAmount(p);
      ComputeAmountSummary41(p.arrays, p.parameters, p.spec.totalRowRoundedTest);
      break;
    case Measure::SalesAmount35:
    case Measure::CancelledAmount:
      accumulateAmountCells(p, p.spec.measure == Measure::SalesAmount35 ? DayTotalsRecord::salesAmount
                                                                        : DayTotalsRecord::cancelledAmount);
      ComputeOneMeasureSummary35(p.arrays);
      break;
    case Measure::SalesUnits:
    case Measure::CancelledUnits: {
      const Field& f = p.spec.measure == Measure::SalesUnits ? DayTotalsRecord::salesUnits : DayTotalsRecord::cancelledUnits;
      // The reference to the field is captured only for the duration of this call;
      // accumulateOneMeasure does not keep the lambda.
      accumulateOneMeasure(p, [&f](const Record& r, LocationRange l) { return dayUnits(r, f, l); });
      singlesSummary35(p.arrays);
      break;
    }
    case Measure::Checks:
    case Measure::Notes:
    case Measure::Customers: {
      const Field& f = p.spec.measure == Measure::Checks  ? DayTotalsRecord::checks
                       : p.spec.measure == Measure::Notes ? DayTotalsRecord::notes
                                                          : DayTotalsRecord::customers;
      accumulateOneMeasure(p, [&f](const Record& r, LocationRange l) { return dayCount(r, f, l); });
      singlesSummary35(p.arrays);
      break;
    }
    case Measure::AmountPerCustomer:
    case Measure::AmountPerCheck:
      accumulateAmountPerCount(
          p, p.spec.measure == Measure::AmountPerCustomer ? DayTotalsRecord::customers : DayTotalsRecord::checks);
      ComputeAverageSummary34(p.arrays);
      break;
  }
  const int rows = layoutRows(layoutOf(p));
  // The accumulators label rows 1 to 31; the summary labels must be in place before the next call
  // writes them to the index.
  for (int r = 32; r <= rows; ++r) p.arrays.rowLabels[r - 1] = SummaryRowLabel(layoutOf(p), r);
  writeWorkIndexAndRows(p);
  writeAnnualLines(p);
}

void EnterBrowse(ReportProgram& p) {
  ShowBrowseKeyLine(p.screen());
  p.arrays.rowCount = layoutRows(layoutOf(p));
  RunBrowse(p.ctx, p.workIndex, p.browse, p.arrays.rowCount, p.spec.grid, p.views);
  // The browse reads the work index, so the files are closed only after it returns and just before
  // the program ends with code 0.
  p.ctx.files.closeAll();
  p.ctx.end(0);
}

void RunAnnualAnalysis(ReportProgram& p) {
  DrawEntryScreen(p);
  // Leaving at the prompts returns before the build, so neither the export nor the work index has
  // been touched.
  if (!RunEntryPrompts(p)) return;
  DrawBuildScreen(p);
  BuildAnnualAnalysis(p);
  EnterBrowse(p);
}

}  // namespace klv
