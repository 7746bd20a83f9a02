/*
 * Carries an annual report from entry to browse, with an entity axis and a day source supplying
 * what differs between reports. The prompts fill p.report.selection and the export name, the axis
 * turns the selection into the cells to read, and a DayReader adds the year into p.arrays. The
 * layout then decides the summary rows, which go with the days to the work index and the CSV
 * export; the annual lines follow, since they read that index. Drawing, titles and the
 * build-and-browse step are callable on their own, so another flow can put its own prompts before
 * BuildAndBrowse.
 */
#include "reports/engine/flows/flow.h"

#include "platform/basic.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "reports/engine/flows/lookups.h"
#include "reports/engine/views/grid.h"
#include "reports/engine/views/namespanel.h"
#include "reports/engine/views/summary.h"
#include "shared/dates.h"
#include "shared/fieldprompt.h"
#include "shared/frame.h"
#include "shared/messages.h"
#include "shared/picklist.h"
#include "shared/search.h"

namespace klv {

namespace {

void showNamesPanel(ReportProgram& p) {
  LoadNamesPanel(p);
  DrawNamesPanel(p);
}

// The older builds edit with the field editor that filters no kind.
EditorOptions editorOptions(const ReportProgram& p) {
  // Passed to both the entity and the export-name field, so one report never mixes the two editor
  // behaviours.
  return EditorOptions{p.spec.build == ProgramBuild::Older ? EditorBuild::Older : EditorBuild::Current};
}

// The chosen code goes into the export name as the axis says: its third
// character, a name shorter than that taking the default's characters first.
void markExportName(ReportProgram& p, const std::string& code) {
  std::string& name = p.report.exportName;
  const std::string def = p.spec.defaultExportName;
  switch (p.axis.exportMark) {
    case ExportMark::None: return;
    case ExportMark::ThirdCharacterOfLongName:
      // A name under three characters stays as the user typed it; a longer one goes on to have its
      // third character replaced below.
      if (name.size() < 3) return;
      break;
    case ExportMark::ThirdCharacter: break;
    case ExportMark::CodeAt: {
      // The position counts from 1 and the string from 0, so position 4 is index 3.
      const std::size_t at = static_cast<std::size_t>(ExportCodePosition(p) - 1);
      // A name that does not reach the code's position is replaced by the whole default, not just
      // filled up to it.
      if (name.size() <= at) name = def;
      // Overwrites and never lengthens: code "12" at position 4 turns "ABCDEF" into "ABC12F", and
      // digits that would fall past the end are dropped.
      for (std::size_t i = 0; i < code.size() && at + i < name.size(); ++i) name[at + i] = code[i];
      return;
    }
  }
  while (name.size() < 2) name += def[name.size()];
  // A name of two characters grows by the whole code, while a longer one has only its third
  // character replaced by the code's first.
  if (name.size() == 2) name += code;
  else name[2] = code[0];
}

// The entity prompt of the report's axis; false on Esc or Up. A refused
// code is asked again from the code the axis keeps then.
bool promptEntity(ReportProgram& p) {
  const EntityAxis& axis = p.axis;
  Selection& sel = p.report.selection;
  // With FieldRefusal::Return a refusal comes back to the loop below instead of being repeated
  // inside AskField, so the next question can start from the code that the selection holds by
  // then.
  FieldSpec f{.row = 8, .column = axis.fieldColumn, .length = axis.width, .kind = axis.fieldKind,
              .help = cp(axis.help), .editor = editorOptions(p), .echo = FieldEcho::Typed,
              .refusal = FieldRefusal::Return};
  // F8 is offered only where the axis has a pick list, which matches the test made on the exit key
  // in the callback.
  if (axis.pick) f.keys = {{axis.pickMarkColumn, "F8"}};
  for (;;) {
    // Remembers the code from before this question, as the one to go back to after a refusal.
    std::string kept = sel.code;
    const FieldAnswer a = AskField(p.ctx, p.editor, p.messages, f, sel.code, [&](const std::string& typed) {
      std::string code = typed;
      // F8: the pick list's code (blanks: nothing chosen) in place of the typed text.
      if (axis.pick && p.editor.exitKey == exitkey::F8) {
        const std::string picked = PickFromList(p.ctx, *axis.pick);
        // Leaving the list without a choice gives an empty code, which then passes through the
        // same acceptance test as a typed one.
        code = NothingChosen(picked) ? std::string() : trimRight(picked);
        if (axis.pickFirstCharacter) code = code.substr(0, 1);
        // A picked code also becomes the one to go back to, so if it is refused the next question
        // opens with it and not with the older code.
        kept = sel.code = code;
        ShowAt(p.screen(), f.row, f.column, padRight(code, static_cast<std::size_t>(f.length)));
      }
      if (!axis.accepts(code)) {
        // Axes that test before taking restore the kept code here; for the others the selection is
        // left as it stands.
        if (axis.testedBeforeTaken) sel.code = kept;
        return FieldCheck::refuse();
      }
      sel.code = code;
      markExportName(p, code);
      // A single code gives a range of one, first equal to last. Both are set before
      // LookUpSelection, which works on the selection and may still refuse a code of valid form
      // that is not found.
      sel.first = sel.last = static_cast<int>(val(code));
      if (!LookUpSelection(p)) return FieldCheck::refuse(ErrorMessage::Missing);
      return FieldCheck::accept(code);
    });
    // Only a refusal goes round again; an accepted code returns true and a left field false.
    if (a != FieldAnswer::Refused) return a == FieldAnswer::Accepted;
  }
}

// The export-name prompt, once: a refused name goes back to the caller.
FieldAnswer promptExportName(ReportProgram& p, int row) {
  std::string help = cp(p.spec.exportHelp);
  if (p.axis.prompted()) {
    // The help shows the name up to the last character of the code: a code of width 2 at position
    // 3 shows 3 + 2 - 1 = 4 characters. Other marks use the third character, so three are enough.
    const std::size_t prefix = p.axis.exportMark == ExportMark::CodeAt
                                   ? static_cast<std::size_t>(ExportCodePosition(p) + p.axis.width - 1)
                                   : 3;
    help = cp(" Nombre del archivo en excel.  ") + p.report.exportName.substr(0, prefix) + help;
  }
  const int width = p.spec.exportNameWidth;
  // The field ends right before the ".CSV" printed at column 41: a width of 6 starts at column 35,
  // a width of 8 at column 33.
  const FieldSpec f{.row = row, .column = 41 - width, .length = width, .kind = FieldKind::Text, .help = help,
                    .editor = editorOptions(p), .echo = FieldEcho::Typed, .refusal = FieldRefusal::Return};
  // The name stays in the data directory: DOS name characters only.
  const FieldAnswer a =
      AskField(p.ctx, p.editor, p.messages, f, p.report.exportName, [width](const std::string& name) {
        // The empty test comes first, so the first character is looked at only when there is one.
        // A leading blank is refused even though the rest may be valid.
        if (name.empty() || name[0] == ' ' || !isValidUserFileName(name, static_cast<std::size_t>(width)))
          return FieldCheck::refuse();
        return FieldCheck::accept(name);
      });
  // The entity prompt follows on the same screen, so the stored name is painted over the abandoned
  // text.
  if (a == FieldAnswer::Left && p.axis.prompted()) {
    ShowAt(p.screen(), row, f.column, padRight(p.report.exportName, static_cast<std::size_t>(width)));
  }
  return a;
}

ExportItem valueItem(const ReportProgram& p, double v) {
  // The start-up row decides the precision of the whole export; day rows and summary rows both
  // pass through here.
  return p.spec.start.singles ? ExportItem::numSingle(static_cast<float>(v)) : ExportItem::num(v);
}

// One text item and twelve empty texts ("ANUAL").
void writeAnnualHeading(ReportProgram& p) {
  std::vector<ExportItem> items{ExportItem::str("ANUAL")};
  // With the label this makes 13 items, as many as the heading line of "Dia" and twelve months.
  for (int i = 0; i < 12; ++i) items.push_back(ExportItem::str(""));
  p.exportFile.line(items);
}

// An annual line: label, an empty text, the value, ten empty texts.
void writeAnnualLine(ReportProgram& p, const char* label, double value) {
  std::vector<ExportItem> items{ExportItem::str(cp(label)), ExportItem::str(""), ExportItem::num(value)};
  // Completes the 13 items of a month row after label, blank and value, so that every line of the
  // table has the same number of columns.
  for (int i = 0; i < 10; ++i) items.push_back(ExportItem::str(""));
  p.exportFile.line(items);
}

void writeExportHeading(ReportProgram& p) {
  ExportFile& f = p.exportFile;
  WriteExportTitleLines(p, "ANALISIS ANUAL");
  const Selection& sel = p.report.selection;
  switch (p.axis.exportLine) {
    case EntityLine::None: break;
    case EntityLine::LocationCode: f.line({ExportItem::str("LOC"), ExportItem::str(sel.code)}); break;
    case EntityLine::CodeAndName: f.line({ExportItem::str(sel.code), ExportItem::str(sel.name)}); break;
    case EntityLine::HourRange: f.line({ExportItem::str(HourRangeText(sel))}); break;
    case EntityLine::WaiterOrGroup:
      // A first value of 0 means that no single waiter was chosen, and the line then names the
      // group instead of code and name.
      if (sel.first != 0) f.line({ExportItem::str(sel.code), ExportItem::str(sel.name)});
      else f.line({ExportItem::str("GRUPO "), ExportItem::str(sel.group)});
      break;
  }
  WriteExportMonthsLine(p);
}

// The file the report's day source reads: VTATOT.KLV or the family's extra
// file as the start-up opened them, else opened here.
RecordFile& dayFileOf(ReportProgram& p) {
  const DayFile f = p.spec.day.file;
  if (f == DayFile::Totals) return *p.totalsFile;
  // The extra file from the start-up is reused only when its name is the one the day source needs.
  // Otherwise the file is opened on the first call and held in p.dayFile, and later calls return
  // that one.
  if (p.extraFile && p.extraFile->name() == dayFileName(f)) return *p.extraFile;
  // Only read: a missing one reads as empty and is not created.
  if (!p.dayFile)
    p.dayFile = p.ctx.files.openRecordsToRead(dayFileName(f), dayFileRecordLength(f), RecordAccess::ReadOnlyMissingEmpty);
  return *p.dayFile;
}

// The 35-row summary of a singles report: each value rounded to a single as
// the matrix holds it.
void singlesSummary35(ReportArrays& a) {
  ComputeOneMeasureSummary35(a);
  // Rows 32 to 35 are the summary of this layout; the narrowing happens after they are computed
  // and before they are written anywhere.
  for (int r = 32; r <= 35; ++r)
    for (int m = 1; m <= 12; ++m) a.cell(r, m) = static_cast<float>(a.cell(r, m));
}

SummaryLayout layoutOf(const ReportProgram& p) { return p.spec.layout; }

void writeWorkIndexAndRows(ReportProgram& p) {
  ReportArrays& a = p.arrays;
  // Must precede the first write of the loop, which fills the index from record 1 upwards. Records
  // count from 1 and the arrays from 0, hence r - 1.
  p.workIndex.rebuild(p.ctx.files);
  const int rows = layoutRows(layoutOf(p));
  for (int r = 1; r <= rows; ++r) {
    p.workIndex.write(p.ctx.files, r, a.rowLabels[r - 1], a.annualMatrix[r - 1]);
    std::vector<ExportItem> items;
    // Up to row 31 the index and the export share the day label; from row 32 the export uses a
    // label made for it.
    items.push_back(ExportItem::str(r <= 31 ? a.rowLabels[r - 1] : SummaryExportLabel(layoutOf(p), r)));
    for (int m = 1; m <= 12; ++m) items.push_back(valueItem(p, a.cell(r, m)));
    p.exportFile.line(items);
  }
}

void writeAnnualLines(ReportProgram& p) {
  writeAnnualHeading(p);
  switch (layoutOf(p)) {
    case SummaryLayout::Rows41: {
      // Computed from the stored rows, so this function may run only after writeWorkIndexAndRows.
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
    case SummaryLayout::Rows34:
    case SummaryLayout::Rows34Rounded:
    case SummaryLayout::Rows34Cards: {
      double days = 0;
      // Row 33 holds the months' days in all three average layouts, which is why they can share
      // this case; its twelve values add up to the year's days.
      for (double v : p.workIndex.read(33).monthValues) days += v;
      writeAnnualLine(p, "DIAS/VENTA", days);
      writeAnnualLine(p, "PROMED/DIA", YearAverageOfAverages(p.arrays, YearAverageWithoutCount(p)));
      break;
    }
  }
}

}  // namespace

int ExportCodePosition(const ReportProgram& p) {
  // A report's own position takes precedence, and 0 means that it has none and the axis decides.
  // The result counts from 1.
  return p.spec.exportCodeAt != 0 ? p.spec.exportCodeAt : p.axis.exportMarkAt;
}

void DrawReportHeader(ReportProgram& p) {
  DrawBaseScreen(p.screen());
  // The titles are set before DrawScreenHeader, which receives them; the parameters choose between
  // the gross and net subtitle.
  p.titles.screenTitle = cp(p.spec.screenTitle);
  p.titles.screenSubtitle = cp(p.parameters.gross() ? p.spec.subtitleGross : p.spec.subtitleNet);
  DrawScreenHeader(p.screen(), p.workday, p.titles);
}

// Writes the four lines that open an export. The file must have been created and the report title
// set by StartReportFields before this.
void WriteExportTitleLines(ReportProgram& p, const char* title) {
  const WorkdayFields& w = p.workday;
  ExportFile& f = p.exportFile;
  f.line({ExportItem::str(WorkDateHeading(w))});
  f.line({ExportItem::str(title)});
  f.line({ExportItem::str(w.companyName)});
  f.line({ExportItem::str(p.report.reportTitle)});
}

void WriteExportMonthsLine(ReportProgram& p) {
  // The label and twelve months fix the table at 13 columns; the lines that follow are filled up
  // to the same number.
  std::vector<ExportItem> months{ExportItem::str("Dia")};
  for (int m = 1; m <= 12; ++m) months.push_back(ExportItem::str(MonthAbbrev(m)));
  p.exportFile.line(months);
}

void StartReportFields(ReportProgram& p) {
  p.report.pageNumber = 1;
  // The default name has to be in place before the prompts, since they offer it for editing and
  // the code is marked into it.
  p.report.exportName = p.spec.defaultExportName;
  p.report.reportTitle = cp(p.parameters.gross() ? p.spec.reportTitleGross : p.spec.reportTitleNet);
}

void DrawEntityBoxes(ReportProgram& p) {
  Screen& s = p.screen();
  const int width = p.spec.exportNameWidth;
  s.color(7, 0);
  DrawRaisedBox(s, BoxFields{6, 34, 3, 10});
  // The frame begins one row above and one column left of the field that promptEntity edits, so
  // both take their column from the axis.
  DrawSunkenBox(s, BoxFields{7, p.axis.fieldColumn - 1, 1, p.axis.width});
  // Four columns are added for ".CSV": a width of 6 gives a box at column 34 with 10 columns
  // inside, the name at 35 to 40 and the extension at 41 to 44.
  DrawSunkenBox(s, BoxFields{11, 40 - width, 1, width + 4});
  s.color(0, 7);
  s.printAt(8, 35, p.axis.caption);
  ShowAt(s, 12, 41, ".CSV");
}

void DrawEntryScreen(ReportProgram& p) {
  Screen& s = p.screen();
  DrawReportHeader(p);
  // The older builds show the names panel before the prompt's frame.
  const bool panelFirst = p.spec.build == ProgramBuild::Older && p.axis.namesPanel;
  if (panelFirst) {
    showNamesPanel(p);
    // Drawing the panel may leave another colour set, so the frame's colour is chosen again before
    // the boxes.
    s.color(7, 0);
  }
  if (p.axis.prompted()) {
    DrawEntityBoxes(p);
  } else {
    DrawSunkenBox(s, BoxFields{7, 34, 1, 10});
    ShowAt(s, 8, 41, ".CSV");
  }
  StartReportFields(p);
  // Starts with an empty selection, so no code, range or name from before reaches the prompts or
  // the export lines.
  p.report.selection = {};
  if (p.axis.namesPanel && !panelFirst) showNamesPanel(p);
}

bool RunEntryPrompts(ReportProgram& p) {
  if (!p.axis.prompted()) {
    for (;;) {
      const FieldAnswer a = promptExportName(p, 8);
      if (a == FieldAnswer::Left) return false;
      if (a == FieldAnswer::Accepted) break;
    }
  } else {
    // A refused or left export name goes back to the entity prompt, and only leaving that one ends
    // the entry with false.
    for (;;) {
      if (!promptEntity(p)) return false;
      if (promptExportName(p, 12) == FieldAnswer::Accepted) break;
    }
  }
  // Only the file name is folded to DOS form; p.report.exportName keeps what the user typed.
  p.report.exportFileName = foldDosName(p.report.exportName) + ".CSV";
  // An axis with an empty mark shows nothing in the header, even though a code was chosen.
  if (p.axis.prompted() && *p.axis.mark) {
    Screen& s = p.screen();
    ShowAt(s, 2, 18, p.axis.mark + p.report.selection.code);
  }
  return true;
}

void DrawBuildScreen(ReportProgram& p) {
  Screen& s = p.screen();
  DrawSunkenBox(s, BoxFields{7, 2, 14, 76});
  s.color(0, 7);
  s.printAt(6, 3, std::string(kGridHeading) + (p.spec.headingCoversPanel ? " " : ""));
  ShowAt(s, 24, 2, "Creando Indice, Favor de Esperar...  " + std::string(41, ' '));
  ParkCursor(s);
  s.present();  // seen while the analysis is made
}

void BuildAnnualAnalysis(ReportProgram& p) {
  p.exportFile.create(p.ctx.files, p.report.exportFileName);
  writeExportHeading(p);
  RecordFile& dayFile = dayFileOf(p);
  // The axis turns the selection into cells; the record count limits how many records of the day
  // file are walked for it. This needs the day file open, so dayFileOf comes first.
  const DayCells cells = p.axis.cells(p.report.selection, RecordsToWalk(p.parameters.recordCount, dayFile));
  DayReader(p.spec.day, cells, dayFile, p.ctx.errors).addYear(p.arrays);
  switch (layoutOf(p)) {
    case SummaryLayout::Rows41: ComputeAmountSummary41(p.arrays, p.parameters, p.spec.totalRowRoundedTest); break;
    case SummaryLayout::Rows35:
      // Reports summed in single precision need their summary narrowed as well, while the others
      // keep it in double precision and pass the options for the total row and the gross average.
      if (p.spec.day.sum == DaySum::Single) {
        singlesSummary35(p.arrays);
      } else {
        // A day source that adds the day's VAT and courtesies averages the gross.
        const bool gross = p.spec.day.extras == DayExtras::TaxAndCourtesy;
        ComputeOneMeasureSummary35(p.arrays, {p.spec.totalRowRoundedTest, gross ? &p.parameters : nullptr});
      }
      break;
    case SummaryLayout::Rows34:
    case SummaryLayout::Rows34Rounded:
    case SummaryLayout::Rows34Cards: ComputeAverageSummary34(p.arrays, layoutOf(p)); break;
  }
  const int rows = layoutRows(layoutOf(p));
  // The labels of rows 32 onwards depend on the layout and must be set before the next call writes
  // them to the index.
  for (int r = 32; r <= rows; ++r) p.arrays.rowLabels[r - 1] = SummaryRowLabel(layoutOf(p), r);
  writeWorkIndexAndRows(p);
  writeAnnualLines(p);
}

void EnterBrowse(ReportProgram& p) {
  // The export is complete: it replaces the previous file now, so that a
  // program ended in the browse (a signal, a closed terminal) leaves it.
  p.exportFile.close();
  ShowBrowseKeyLine(p.screen());
  p.arrays.rowCount = layoutRows(layoutOf(p));
  RunBrowse(p.ctx, p.workIndex, p.browse, p.arrays.rowCount, p.spec.grid, p.views);
  // Stays after RunBrowse, which still reads the work index; the program then ends with code 0.
  p.ctx.files.closeAll();
  p.ctx.end(0);
}

// Asks nothing, so the caller must already have set the selection, the report title and the export
// file name.
void BuildAndBrowse(ReportProgram& p) {
  DrawBuildScreen(p);
  BuildAnnualAnalysis(p);
  EnterBrowse(p);
}

void RunAnnualAnalysis(ReportProgram& p) {
  DrawEntryScreen(p);
  // Esc or Up at the first prompt returns here before the export is created or the work index
  // rebuilt.
  if (!RunEntryPrompts(p)) return;
  BuildAndBrowse(p);
}

}  // namespace klv
