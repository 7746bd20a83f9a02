/*
 * Holds the constant table of report specifications and finds its rows by program name and build.
 * What the reports of a measure share sits in MeasureForm constants, what one program adds sits in
 * a ProgramForm, and entry() merges the two into a ReportSpec. Small constexpr helpers fill in the
 * parts that the count, cancellation, PLU, hour and waiter families have in common, so a table row
 * mostly names a measure and its differences. Lookups scan the table: findReportSpec answers a
 * miss with a null pointer, reportSpec throws, and reportSpecs hands out all rows. No report value
 * is computed here; the rows select forms, texts and columns.
 */
#include "reports/engine/model/catalog.h"

#include <stdexcept>
#include <string>


namespace klv {

namespace {

// Views of the 41-row amount reports.
constexpr AnnualTotalsView kAmountTotals{AnnualTotalsForm::Totals, "VENTA ANUAL  Tot", 29};
// The heading is empty here, as it is with the GrossOrNet and Older forms further down; the
// summaries of units, counts, cancellations and averages carry a fixed heading text instead.
constexpr MonthlySummaryView kAmountSummary41{MonthlySummaryForm::Rows41, "", " **"};

// Views of the units and counts reports: the F9 caption and its column, the
// F10 form and heading, and the printout's first year line (values as stored).
struct CountViews {
  // Caption length and column add up to 45 in these views, so the captions end at the same place:
  // the 16 characters of "VENTA ANUAL  Tot" start at 29, the 18 of "CUENTAS ANUAL  Tot" at 27 and
  // the 19 of "UNIDADES ANUAL  Tot" at 26. Change wording and column together.
  AnnualTotalsView totals;
  // The count headings are 31 characters long, with the measure word right-aligned in the eight
  // places after "Mes ". A shorter word needs leading blanks, as "Notas" has three, or the columns
  // to its right shift.
  MonthlySummaryView summary;
  // Word and number picture together fill 31 characters. The ten-character count picture therefore
  // starts three places later than the thirteen-character pictures of the amounts, and both end in
  // the same column.
  const char* yearLine;
};
// Units take the Rounded summary where checks, notes and customers take Integers, in step with the
// Singles and Integers grids of their measures. The cancelled-units reports borrow the totals view
// and the year line from here, so a change of wording reaches them too.
constexpr CountViews kUnitsViews{{AnnualTotalsForm::Totals, "UNIDADES ANUAL  Tot", 26},
                                 {MonthlySummaryForm::Rounded, "Mes Unidades Dia   Promed  Vmes", " **"},
                                 "UNIDADES             ##,###,###"};
constexpr CountViews kChecksViews{{AnnualTotalsForm::Totals, "CUENTAS ANUAL  Tot", 27},
                                  {MonthlySummaryForm::Integers, "Mes  Cuentas Dia   Promed  Vmes", " **"},
                                  "CUENTAS              ##,###,###"};
// The two leading blanks belong to the caption: they bring it to 18 characters, which is why it
// shares column 27 with the CUENTAS caption.
constexpr CountViews kNotesViews{{AnnualTotalsForm::Totals, "  NOTAS ANUAL  Tot", 27},
                                 {MonthlySummaryForm::Integers, "Mes    Notas Dia   Promed  Vmes", " **"},
                                 "NOTAS                ##,###,###"};
constexpr CountViews kCustomersViews{{AnnualTotalsForm::Totals, "CLIENTES ANUAL  Tot", 26},
                                     {MonthlySummaryForm::Integers, "Mes Clientes Dia   Promed  Vmes", " **"},
                                     "CLIENTES             ##,###,###"};
// Gross and net get the same year line because a count has no such split. Title column 57 goes
// with the 21-character titles of the measures printed this way: 57 + 21 = 78, where the
// 25-character titles at column 53 end as well. The closing true prints the values as stored.
constexpr PrintoutView countPrintout(PrintHeading heading, const CountViews& v) {
  return {PrintoutForm::UnitsCounts, heading, 57, v.yearLine, v.yearLine, 36, true};
}

// The super-category reports print the code and short name at column 36 and
// the title at column 53.
constexpr PrintoutView superCategoryPrintout(const CountViews& v) {
  // Column 53 relies on the 25-character titles of the super-category measures. Combined with
  // kUnitsMeasure, whose title has 21 characters, the title would end four columns short.
  return {PrintoutForm::UnitsCounts, PrintHeading::Entity, 53, v.yearLine, v.yearLine, 36, true};
}

// Views of the cancellation reports: F10 as stored; the amount printout as
// stored, its first year line the same in gross and net mode.
constexpr AnnualTotalsView kCancelledTotals{AnnualTotalsForm::Totals, "CANCELAC ANUAL  Tot", 26};
// Unrounded is what separates this from kPluCancelledSummary, which has the same heading but
// rounds first. The two are not interchangeable even though the screens read alike.
constexpr MonthlySummaryView kCancelledSummary{MonthlySummaryForm::Unrounded, "Mes Cancelac Dia   Promed  Vmes", " **"};
// Sold and cancelled units share the heading but not the form: sold units are summarised with
// Rounded, cancelled ones with Unrounded. The total, location and super-category reports of
// cancelled units use this view.
constexpr MonthlySummaryView kCancelledUnitsSummary{MonthlySummaryForm::Unrounded, "Mes Unidades Dia   Promed  Vmes",
                                                    " **"};
// The form is a parameter because the total and location reports print as HourCancellations while
// the super-category one prints as Amount35; columns, year line and the as-stored flag are the
// same for all three.
constexpr PrintoutView cancelledAmountPrintout(PrintoutForm form, PrintHeading heading) {
  return {form, heading, 53, "CANCELACIONES     ##,###,###.##", "CANCELACIONES     ##,###,###.##", 36, true};
}

// Views of the averages reports.
constexpr AnnualTotalsView kPerCustomerTotals{AnnualTotalsForm::Averages, "CONS/CLI ANUAL  Prm", 26};
// Averages captions end in Prm instead of Tot and go with the Averages form. At 19 characters they
// start at column 26, by the same sum of 45 as the totals captions.
constexpr AnnualTotalsView kPerCheckTotals{AnnualTotalsForm::Averages, "CONS/CTA ANUAL  Prm", 26};
constexpr MonthlySummaryView kPerCustomerSummary{MonthlySummaryForm::Averages, "Mes Cons/Cli Dia  Vmes", " **"};
// The averages headings have no Promed column, which makes them 22 characters long against the 31
// of the count headings.
constexpr MonthlySummaryView kPerCheckSummary{MonthlySummaryForm::Averages, "Mes Cons/Cta Dia  Vmes", " **"};
// The year lines are empty in the averages printouts. Column 57 again goes with 21-character
// titles; the hour and waiter averages pad theirs to 25 and print at 53, so they do not use this
// helper.
constexpr PrintoutView averagesPrintout(PrintHeading heading) {
  return {PrintoutForm::Averages, heading, 57, "", "", 36, false};
}

// What the reports of one measure share on every axis: start-up form, texts,
// work index, layout, grid and windows.
struct MeasureForm {
  // Fixed by the measure, with no override in ProgramForm. A program that needs another start-up
  // form needs its own measure, as the older category report has, or a ReportSpec written out in
  // full, as VT1KLVX has.
  ReportStart start;
  // Gross and net texts are separate members with no fallback between them, so a measure without
  // that split repeats the same text in both.
  const char* subtitleGross;
  const char* subtitleNet;
  // Padded with blanks to a fixed width that must suit the title column of the printout the
  // program chooses: 25 characters for column 53, 21 for column 57. The measure holds the text and
  // the program holds the column, so nothing ties the two together but this rule.
  const char* reportTitleGross;
  const char* reportTitleNet;
  WorkIndexForm workIndex;
  // Layout and grid are chosen as a pair: Rows41 with Doubles41, Rows35 with Doubles35, Rounded35,
  // Singles or Integers, and the Rows34 forms with Averages. Change one and check that the other
  // still stands for the same number of rows.
  SummaryLayout layout;
  GridForm grid;
  // Empty in the 41-row amount measure and in the averages; the 35-row measures name their
  // quantity here.
  const char* measureWord;
  AnnualTotalsView annualTotals;
  MonthlySummaryView monthlySummary;
};

// What a program of a measure says for itself.
struct ProgramForm {
  // Half of the lookup key, compared exactly, and the one member without a default, so a row must
  // give it. Rows use designated initializers, which C++ accepts only in declaration order: moving
  // a member of this struct breaks rows that name it.
  const char* program;
  // The other half of the lookup key. Two rows set it to Older, for VS1KLV and VC1KLV, whose
  // current builds are in the table under the same names.
  ProgramBuild build = ProgramBuild::Current;
  ReportFlow flow = ReportFlow::Annual;
  const char* defaultExportName = "";
  // Six fits default names such as VT0001. The cancellation reports of one PLU have a prefix
  // letter before the five places of the code, as in Cppppp1, and ask for 7.
  int exportNameWidth = 6;
  // Left at 0 except for Cppppp1 and Cppppp2, which set 2, the place where the run of p begins
  // when counted from 1.
  int exportCodeAt = 0;
  // Empty for the waiter reports, which carry their legends in the waiter member because a card
  // and a group need different ones.
  const char* exportHelp = "";
  // Reports over the whole restaurant rely on this default and do not name an axis; the other rows
  // must.
  Axis axis = Axis::Totals;
  // Leaving it out still compiles and gives a value-initialised source, so a new row has to be
  // checked for it by eye.
  DaySource day = {};
  // When true, a month's TOT stays 0 if the sum rounds to 0: a sum of 0.004 becomes 0.00 and
  // counts as nothing. It is set per program, since two programs of one measure can differ, as
  // VT1KLV (true) and VL1KLV (false) do.
  bool totalRowRoundedTest = false;
  GridForm grid = GridForm::Doubles41;  // Doubles41: the measure's
  MonthlySummaryView monthlySummary = {};  // form None: the measure's
  // The test is for a null pointer, not for an empty text: "" would replace the measure's word
  // with nothing. CP1KLV uses this to show IMPORTE where its measure says CANCELACIONES.
  const char* measureWord = nullptr;       // nullptr: the measure's
  PrintoutView printout = {};
  // This flag and the next belong to single programs, not to an axis. Among the current
  // super-category reports VS1KLV sets both, CS1KLV this one alone, and VS2KLV and CS2KLV just the
  // next, so do not move them into a measure.
  bool namesFileMessage = false;
  bool headingCoversPanel = false;
  // Filled in by the rows whose flow is ReportFlow::Waiter; other rows leave it empty.
  WaiterDialogue waiter = {};
};

// Copies member by member, so a member added to MeasureForm or ProgramForm has no effect until it
// is also listed here. Grid, monthly summary and measure word come from the program if it names
// one, otherwise from the measure. Because Doubles41 and None mean "not named", a program cannot
// choose those two over its measure's values; that takes a measure of its own.
constexpr ReportSpec entry(const MeasureForm& m, const ProgramForm& p) {
  // For example, CC1KLV names no word and gets CANCELACIONES from kPluCancelledAmountMeasure,
  // while CP1KLV, on the same measure, gets its own IMPORTE. The screen title is not set, so it
  // keeps the default of ReportSpec.
  return {
      .program = p.program,
      .build = p.build,
      .flow = p.flow,
      .start = m.start,
      .subtitleGross = m.subtitleGross,
      .subtitleNet = m.subtitleNet,
      .reportTitleGross = m.reportTitleGross,
      .reportTitleNet = m.reportTitleNet,
      .defaultExportName = p.defaultExportName,
      .exportNameWidth = p.exportNameWidth,
      .exportCodeAt = p.exportCodeAt,
      .exportHelp = p.exportHelp,
      .axis = p.axis,
      .day = p.day,
      .totalRowRoundedTest = p.totalRowRoundedTest,
      .workIndex = m.workIndex,
      .layout = m.layout,
      .grid = p.grid != GridForm::Doubles41 ? p.grid : m.grid,
      .measureWord = p.measureWord ? p.measureWord : m.measureWord,
      .annualTotals = m.annualTotals,
      .monthlySummary = p.monthlySummary.form != MonthlySummaryForm::None ? p.monthlySummary : m.monthlySummary,
      .printout = p.printout,
      .namesFileMessage = p.namesFileMessage,
      .headingCoversPanel = p.headingCoversPanel,
      .waiter = p.waiter,
  };
}

using namespace daysource;
using enum Axis;

// The net title is one letter shorter than the gross one, and its trailing blank keeps both at 25
// characters. VT1KLVX reads its four texts from this constant without going through entry(), so
// rewording them changes the unattended report as well.
constexpr MeasureForm kAmountMeasure{start::kAmount,     "Vtas brutas importe",       "Vtas netas importe",
                                   "VENTAS BRUTAS POR IMPORTE", "VENTAS NETAS POR IMPORTE ", kE01Index,
                                   SummaryLayout::Rows41, GridForm::Doubles41, "", kAmountTotals, kAmountSummary41};
// Units and counts: 35 rows in single precision, no gross or net form.
constexpr MeasureForm kUnitsMeasure{start::kUnitsCounts, "Venta en unidades",     "Venta en unidades",
                                  "    VENTA EN UNIDADES", "    VENTA EN UNIDADES", kE02Index,
                                  SummaryLayout::Rows35, GridForm::Singles,     "UNIDADES",
                                  kUnitsViews.totals,   kUnitsViews.summary};
// Checks, notes and customers combine the Integers grid with a Whole index form of their own,
// where units combine Singles with kE02Index. Keep grid and index form in step when changing
// either.
constexpr MeasureForm kChecksMeasure{start::kUnitsCounts, "Cuentas",          "Cuentas",           "    CUENTAS ATENDIDAS",
                              "    CUENTAS ATENDIDAS", kE03WholeIndex, SummaryLayout::Rows35, GridForm::Integers,
                              "CUENTAS",          kChecksViews.totals, kChecksViews.summary};
// Six leading blanks right-align the 15-character title within the 21 places that countPrintout's
// column 57 expects.
constexpr MeasureForm kNotesMeasure{start::kUnitsCounts, "Notas",          "Notas",           "      NOTAS ATENDIDAS",
                             "      NOTAS ATENDIDAS", kE04WholeIndex, SummaryLayout::Rows35, GridForm::Integers,
                             "NOTAS",          kNotesViews.totals, kNotesViews.summary};
constexpr MeasureForm kCustomersMeasure{start::kUnitsCounts, "Clientes atendidos", "Clientes atendidos",
                                 "   CLIENTES ATENDIDOS", "   CLIENTES ATENDIDOS", kE05WholeIndex,
                                 SummaryLayout::Rows35, GridForm::Integers, "CLIENTES",
                                 kCustomersViews.totals, kCustomersViews.summary};
// Averages: 34 rows in double precision; the day's amount is rounded once.
constexpr MeasureForm kPerCustomerMeasure{start::kAverages, "Consumo x cliente",    "Consumo x cliente",
                                   "  CONSUMO POR CLIENTE", "  CONSUMO POR CLIENTE", kE06Index,
                                   SummaryLayout::Rows34, GridForm::Averages, "",
                                   kPerCustomerTotals,    kPerCustomerSummary};
// Differs from the per-customer measure in its texts and its index. These total and location
// averages keep separate index forms, whereas the hour and waiter averages use kE06Index for both
// quotients.
constexpr MeasureForm kPerCheckMeasure{start::kAverages, "Consumo x cuenta",    "Consumo x cuenta",
                                "   CONSUMO POR CUENTA", "   CONSUMO POR CUENTA", kE07Index,
                                SummaryLayout::Rows34, GridForm::Averages, "",
                                kPerCheckTotals,      kPerCheckSummary};
// Cancellations: the cancelled amount as stored in double precision, 35 rows;
// the cancelled units as the units reports count the sold ones.
constexpr MeasureForm kCancelledAmountMeasure{start::kAmount, "Canc brutas importe", "Canc netas importe",
                                       "CANCEL BRUTAS POR IMPORTE", "CANCEL NETAS POR IMPORTE ", kE01Index,
                                       SummaryLayout::Rows35, GridForm::Doubles35, "CANCELACIONES",
                                       kCancelledTotals, kCancelledSummary};
// Shares index form, grid, layout and F9 view with kUnitsMeasure; what sets it apart are the texts
// and the unrounded F10 summary. The shortened CANCELAC keeps the title within 21 characters.
constexpr MeasureForm kCancelledUnitsMeasure{start::kUnitsCounts, "Cancel en unidades", "Cancel en unidades",
                                          " CANCELAC EN UNIDADES", " CANCELAC EN UNIDADES", kE02Index,
                                          SummaryLayout::Rows35, GridForm::Singles, "UNIDADES",
                                          kUnitsViews.totals, kCancelledUnitsSummary};
// One super-category, chosen beside the names panel: its cells of the nine
// locations, 35 rows, its own titles.
constexpr MeasureForm kSuperAmountMeasure{start::kAmount, "Vtas brutas importe", "Vtas netas importe",
                                   "VENTAS BRUTAS POR IMPORTE", " VENTAS NETAS POR IMPORTE", kE01Index,
                                   SummaryLayout::Rows35, GridForm::Doubles35, "IMPORTE",
                                   kAmountTotals, {MonthlySummaryForm::GrossOrNet, "", "***"}};
// Equal to kUnitsMeasure except for the titles, which have eight leading blanks instead of four:
// 25 characters for title column 53 of superCategoryPrintout.
constexpr MeasureForm kSuperUnitsMeasure{start::kUnitsCounts, "Venta en unidades", "Venta en unidades",
                                  "        VENTA EN UNIDADES", "        VENTA EN UNIDADES", kE02Index,
                                  SummaryLayout::Rows35, GridForm::Singles, "UNIDADES",
                                  kUnitsViews.totals, kUnitsViews.summary};
// The 25-character title has room for the whole word CANCELACIONES, which the 21-character title
// of kCancelledUnitsMeasure has not.
constexpr MeasureForm kSuperCancelledUnitsMeasure{start::kUnitsCounts, "Cancel en unidades", "Cancel en unidades",
                                           "CANCELACIONES EN UNIDADES", "CANCELACIONES EN UNIDADES", kE02Index,
                                           SummaryLayout::Rows35, GridForm::Singles, "UNIDADES",
                                           kUnitsViews.totals, kCancelledUnitsSummary};
// The net title has its padding blank in front, so it ends flush with the gross title, while
// kCancelledAmountMeasure has the blank behind. The measure word is IMPORTE here, not
// CANCELACIONES.
constexpr MeasureForm kSuperCancelledAmountMeasure{
    start::kAmount, "Canc brutas importe", "Canc netas importe", "CANCEL BRUTAS POR IMPORTE",
    " CANCEL NETAS POR IMPORTE", kE01Index, SummaryLayout::Rows35, GridForm::Doubles35, "IMPORTE",
    kCancelledTotals, {MonthlySummaryForm::Unrounded, "Mes Cancelac Dia   Promed  Vmes", "***"}};

// The reports over the PLU statistics (a category, a sub-category, one PLU):
// 35 rows of doubles in E01IND.KLV, the code and short name printed at
// column 34, every printed value rounded to hundredths.
constexpr PrintoutView pluFilePrintout(const char* gross, const char* net) {
  // The closing false turns off printing as stored. The name column is 34, two to the left of the
  // 36 used by the super-category printouts, so the two families cannot share one view.
  return {PrintoutForm::Amount35, PrintHeading::Entity, 53, gross, net, 34, false};
}
constexpr PrintoutView kPluAmountPrintout =
    pluFilePrintout("VENTA BRUTA       ##,###,###.##", "VENTA NETA        ##,###,###.##");
// Ten digit places against the eight in the units line of kUnitsViews, still 31 characters in all.
// The reports of cancelled PLU units print with this view too.
constexpr PrintoutView kPluUnitsPrintout =
    pluFilePrintout("UNIDADES          #,###,###,###", "UNIDADES          #,###,###,###");
constexpr PrintoutView kPluCancelledPrintout =
    pluFilePrintout("CANCELACIONES     ##,###,###.##", "CANCELACIONES     ##,###,###.##");
// Their monthly summaries: every value rounded to hundredths first.
constexpr MonthlySummaryView kPluAmountSummary{MonthlySummaryForm::GrossOrNet, "", "***"};
// Serves sold and cancelled units alike: both PLU units measures point here, so a change reaches
// both.
constexpr MonthlySummaryView kPluUnitsSummary{MonthlySummaryForm::Rounded, "Mes Unidades Dia   Promed  Vmes", "***"};
// Also used by CM1KLV, the waiter report of cancelled amounts, so its form and heading are not a
// matter for the PLU reports alone.
constexpr MonthlySummaryView kPluCancelledSummary{MonthlySummaryForm::Rounded, "Mes Cancelac Dia   Promed  Vmes",
                                                  "***"};

// One measure serves the category, sub-category and single-PLU reports (VC1KLV, VB1KLV, VP1KLV);
// axis, export name and legend come from the rows.
constexpr MeasureForm kPluAmountMeasure{start::kPlu, "Vtas brutas importe", "Vtas netas importe",
                                        "VENTAS BRUTAS POR IMPORTE", "VENTAS NETAS POR IMPORTE ", kE01Index,
                                        SummaryLayout::Rows35, GridForm::Doubles35, "IMPORTE",
                                        kAmountTotals, kPluAmountSummary};
// Units of the PLU statistics use kE01Index and a 35-row grid of doubles, not the kE02Index and
// Singles of the other units reports. The rounding grid form is peculiar to this measure among the
// PLU ones.
constexpr MeasureForm kPluUnitsMeasure{start::kPlu, "Venta en unidades", "Venta en unidades",
                                       "        VENTA EN UNIDADES", "        VENTA EN UNIDADES", kE01Index,
                                       SummaryLayout::Rows35, GridForm::Rounded35, "UNIDADES",
                                       kUnitsViews.totals, kPluUnitsSummary};
// Its measure word holds for the category and sub-category reports; the row for a single PLU
// overrides it.
constexpr MeasureForm kPluCancelledAmountMeasure{start::kPlu, "Canc brutas importe", "Canc netas importe",
                                                 "CANCEL BRUTAS POR IMPORTE", "CANCEL NETAS POR IMPORTE ", kE01Index,
                                                 SummaryLayout::Rows35, GridForm::Doubles35, "CANCELACIONES",
                                                 kCancelledTotals, kPluCancelledSummary};
// Takes totals and summary from the sold units, but its grid is Doubles35 where kPluUnitsMeasure
// has Rounded35.
constexpr MeasureForm kPluCancelledUnitsMeasure{start::kPlu, "Cancel en unidades", "Cancel en unidades",
                                                "CANCELACIONES EN UNIDADES", "CANCELACIONES EN UNIDADES", kE01Index,
                                                SummaryLayout::Rows35, GridForm::Doubles35, "UNIDADES",
                                                kUnitsViews.totals, kPluUnitsSummary};

// The older builds: no option password, values shown and printed as stored.
constexpr MonthlySummaryView kOlderSummary{MonthlySummaryForm::Older, "", "***"};
// Differs from kPluAmountMeasure in the monthly summary alone: Older in place of GrossOrNet.
constexpr MeasureForm kOlderSuperMeasure{start::kPlu, "Vtas brutas importe", "Vtas netas importe",
                                         "VENTAS BRUTAS POR IMPORTE", "VENTAS NETAS POR IMPORTE ", kE01Index,
                                         SummaryLayout::Rows35, GridForm::Doubles35, "IMPORTE",
                                         kAmountTotals, kOlderSummary};
// Identical to kOlderSuperMeasure except for the start-up form. A separate constant is needed
// because a program cannot override the start-up form of its measure.
constexpr MeasureForm kOlderCategoryMeasure{start::kNoOption, "Vtas brutas importe", "Vtas netas importe",
                                            "VENTAS BRUTAS POR IMPORTE", "VENTAS NETAS POR IMPORTE ", kE01Index,
                                            SummaryLayout::Rows35, GridForm::Doubles35, "IMPORTE",
                                            kAmountTotals, kOlderSummary};
// Names neither a file nor a rounding, so the defaults of DaySource apply, unlike waiterDays,
// which sets both. The older VC1KLV is the one row that uses it.
constexpr DaySource kOlderCategoryDays{.value = DayTotalsRecord::salesAmount, .extras = DayExtras::TaxAndCourtesy};

// The hour reports: 35 rows of doubles over a range of hour records, the
// hour cells rounded to hundredths; TOT left 0 when it rounds to 0; printed
// rounded with the hour range in the heading.
constexpr MeasureForm hourMeasure(const char* subtitleGross, const char* subtitleNet, const char* titleGross,
                                  const char* titleNet, const char* measureWord, AnnualTotalsView totals,
                                  MonthlySummaryView summary) {
  // Start-up form, index, layout and grid are fixed here, and callers supply texts and views. The
  // hour averages need another index, layout and grid, which is why they have hourAverageMeasure.
  return {start::kHours, subtitleGross, subtitleNet, titleGross, titleNet, kE01Index, SummaryLayout::Rows35,
          GridForm::Doubles35, measureWord, totals, summary};
}
// Passes one subtitle and one title to both the gross and the net slots. The caption column is 26
// whatever caption is given, and titles must be 25 characters wide because hourPrintout puts them
// at column 53.
constexpr MeasureForm hourCountMeasure(const char* subtitle, const char* title, const char* measureWord,
                                       const char* totalsCaption, const char* summaryHeading) {
  return hourMeasure(subtitle, subtitle, title, title, measureWord, {AnnualTotalsForm::Totals, totalsCaption, 26},
                     {MonthlySummaryForm::Rounded, summaryHeading, "***"});
}
// The two defaults are those of the hour-range reports: column 34 and rounded values. The one-hour
// cancellations pass 36 and true to print values as stored.
constexpr PrintoutView hourPrintout(PrintoutForm form, const char* yearLineGross, const char* yearLineNet,
                                   int hourColumn = 34, bool asStored = false) {
  return {form, PrintHeading::HourRange, 53, yearLineGross, yearLineNet, hourColumn, asStored};
}
// Sets flow and axis together and turns the rounded TOT test on for every report built through it,
// averages included. Program, export name and help text are all const char*, so swapping two of
// them still compiles; mind the order.
constexpr ReportSpec hourEntry(const MeasureForm& m, const char* program, const char* defaultExportName,
                               const char* exportHelp, const DaySource& day, PrintoutView printout) {
  return entry(m, {.program = program, .flow = ReportFlow::HourRange, .defaultExportName = defaultExportName,
                   .exportHelp = exportHelp, .axis = Axis::Hours, .day = day, .totalRowRoundedTest = true,
                   .printout = printout});
}

// The waiter reports: one card or a group's cards from VTAXME.KLV, each
// card's day value rounded to hundredths, 35 rows in double precision.
constexpr AnnualTotalsView waiterTotals(const char* caption) {
  // Picks the column from the caption's length: the 16 characters of "VENTA ANUAL  Tot" give 29,
  // and any other length gives 26, which suits the 19 characters of "UNIDADES ANUAL  Tot". Both
  // add up to 45. A caption of a third length would need a case of its own to end there.
  return {AnnualTotalsForm::Totals, caption, std::string_view(caption).size() == 16 ? 29 : 26};
}
constexpr MonthlySummaryView kWaiterAmountSummary{MonthlySummaryForm::GrossOrNet, "", "***"};
// The form is fixed at Rounded, also for checks and customers, whose total and location reports
// use Integers; the waiter reports hold their counts in a grid of doubles.
constexpr MonthlySummaryView waiterCountSummary(const char* heading) {
  return {MonthlySummaryForm::Rounded, heading, "***"};
}
// Column 35 lies between the 34 of the PLU and hour-range printouts and the 36 of the as-stored
// ones. Titles go to column 53 and so must be 25 characters wide.
constexpr PrintoutView waiterPrintout(PrintoutForm form, const char* gross, const char* net) {
  return {form, PrintHeading::Waiter, 53, gross, net, 35, false};
}
// The grid defaults to Doubles35; VM1KLV is the one row that passes Rounded35. The averages bypass
// this helper because their index, layout and grid all differ.
constexpr MeasureForm waiterMeasure(const char* subtitleGross, const char* subtitleNet, const char* titleGross,
                                    const char* titleNet, const char* word, AnnualTotalsView totals,
                                    MonthlySummaryView summary, GridForm grid = GridForm::Doubles35) {
  return {start::kWaiter, subtitleGross, subtitleNet, titleGross, titleNet, kE01Index, SummaryLayout::Rows35,
          grid, word, totals, summary};
}
namespace W = WaiterCardRecord;
// Rounding comes before adding, which shows when a group is summed: two cards of 1.004 give 1.00 +
// 1.00 = 2.00, whereas rounding their sum of 2.008 would give 2.01. Changing the rounding here
// changes the totals of groups.
constexpr DaySource waiterDays(const Field& f) {
  return {.file = DayFile::Waiters, .value = f, .rounding = DayRounding::EachCell};
}
// The legend of a single card comes before that of a group. All four values go on by position and
// three of them are const char*, so an exchange of texts would not be noticed by the compiler.
constexpr WaiterDialogue waiterDialogue(WaiterGroups groups, const char* groupName, const char* waiterLegend,
                                        const char* groupLegend) {
  return {groups, groupName, waiterLegend, groupLegend};
}
// Cancellations are reported for a card and not for a group, so the group's name and legend stay
// empty and the choice is None.
constexpr WaiterDialogue cancellationDialogue(const char* legend) { return {WaiterGroups::None, "", legend, ""}; }
// The hour cancellations: one hour, values as stored everywhere; F10 the
// cancellation summary as stored.
constexpr ReportSpec hourCancellationEntry(const MeasureForm& m, const char* program, const char* defaultExportName,
                                           const char* exportHelp, const DaySource& day, PrintoutForm printout,
                                           const char* yearLine) {
  // Unlike hourEntry, this leaves the rounded TOT test at its default of false, in keeping with
  // values shown as stored. The one year line passed in serves gross and net.
  return entry(m, {.program = program, .flow = ReportFlow::OneHour, .defaultExportName = defaultExportName,
                   .exportHelp = exportHelp, .axis = Axis::Hours, .day = day,
                   .printout = hourPrintout(printout, yearLine, yearLine, 36, true)});
}
// The hour averages: 34 rows, the month's TOT rounded, E06IND.KLV for both.
constexpr MeasureForm hourAverageMeasure(const char* subtitle, const char* title, AnnualTotalsView totals,
                                         MonthlySummaryView summary) {
  // Subtitle and title serve both modes. Its rows go through hourEntry, so the averages run over a
  // range of hours, while the hour cancellations take a single hour.
  return {start::kHours, subtitle, subtitle, title, title, kE06Index, SummaryLayout::Rows34Rounded,
          GridForm::Averages, "", totals, summary};
}
// Their averages: each card's divisor counted where its rounded amount is not
// 0; 34 rows in E06IND.KLV for both, TOT the month's ratio unrounded and the
// year's amount itself without any count.
constexpr DaySource waiterPerCount(const Field& divisor) {
  // For a group with one card of 300.00 and 10 customers and another of 0.004 and 2 customers, the
  // second amount rounds to 0, so its customers are not counted: the average is 300.00 / 10 =
  // 30.00 and not 300.00 / 12 = 25.00.
  return {.file = DayFile::Waiters, .value = W::salesAmount, .rounding = DayRounding::EachCell,
          .extras = DayExtras::PerCountWhereSold, .divisor = divisor};
}
// Rows34Cards sets this apart from the hour averages, which use Rows34Rounded; the two layouts
// treat TOT differently and must not be exchanged. F9 and F10 views are those of the total and
// location averages.
constexpr MeasureForm kWaiterPerCustomerMeasure{
    start::kWaiter,        "Consumo x cliente",   "Consumo x cliente", "      CONSUMO POR CLIENTE",
    "      CONSUMO POR CLIENTE", kE06Index, SummaryLayout::Rows34Cards, GridForm::Averages, "",
    kPerCustomerTotals,    kPerCustomerSummary};
// The title has seven leading blanks to the six of the per-customer one, so both are 25 characters
// wide for column 53 of the shared printout.
constexpr MeasureForm kWaiterPerCheckMeasure{
    start::kWaiter,       "Consumo x cuenta",   "Consumo x cuenta", "       CONSUMO POR CUENTA",
    "       CONSUMO POR CUENTA", kE06Index, SummaryLayout::Rows34Cards, GridForm::Averages, "",
    kPerCheckTotals,      kPerCheckSummary};
// Needs no year lines, like the other averages, but prints a waiter heading at column 35, so
// averagesPrintout with its title column of 57 does not fit.
constexpr PrintoutView kWaiterAveragesPrintout{PrintoutForm::Averages, PrintHeading::Waiter, 53, "", "", 35, false};

// The annual sales statistics of the whole restaurant (E01KLV, and VTAKLV
// printing one report kind after another): no access password, taxRate only;
// the day value is the unrounded sum of the day's sales amounts.
constexpr ReportSpec statisticsEntry(const char* program, ReportFlow flow, const char* exportHelp) {
  // Built without entry(): layout, grid, F9 and F10 views and printout are not set and keep the
  // defaults of ReportSpec. Gross and net texts are equal, and this is the one place in the
  // table's helpers that sets a screen title. Both programs propose the same export name, VTI001.
  return {
      .program = program,
      .flow = flow,
      .start = start::kNoOptionTaxOnly,
      .screenTitle = "ESTADISTICA DE VENTAS",
      .subtitleGross = "Ventas totales",
      .subtitleNet = "Ventas totales",
      .reportTitleGross = "VENTAS POR IMPORTE    ",
      .reportTitleNet = "VENTAS POR IMPORTE    ",
      .defaultExportName = "VTI001",
      .exportHelp = exportHelp,
      .day = daysource::kSalesAmountAsStored,
      .workIndex = kE01Index,
  };
}

// Program and build together must be unique. VS1KLV and VC1KLV appear twice, once per build; with
// a repeated pair the later row would never be found, and nothing here checks for it. Row order
// matters to users of reportSpecs, not to lookups by key. A new row needs a measure whose title
// width suits its printout column, such as the 25 characters of kAmountMeasure with column 53.
// VT1KLVX is written out in full because it has no browse and thus sets no layout, grid or F9 and
// F10 views.
const ReportSpec kSpecs[] = {
    entry(kAmountMeasure, {.program = "VT1KLV", .defaultExportName = "VT0001",
                         .exportHelp = " Nombre del archivo en excel.  VT0001=Venta Total por importe.",
                         .day = kSalesAmountEachCell, .totalRowRoundedTest = true,
                         .printout = {PrintoutForm::Amount41, PrintHeading::Totals, 53, "", ""}}),
    entry(kAmountMeasure, {.program = "VL1KLV", .defaultExportName = "VL0001",
                         .exportHelp = "001=Venta Localización por importe.", .axis = Location,
                         .day = kSalesAmountDaySum,
                         .printout = {PrintoutForm::Amount41, PrintHeading::Location, 53, "", ""}}),
    // The day close's unattended VT1KLV: day values and TOT unrounded,
    // printed as stored; no browse.
    {
        .program = "VT1KLVX",
        .flow = ReportFlow::UnattendedTotals,
        .start = start::kNoOption,
        .subtitleGross = kAmountMeasure.subtitleGross,
        .subtitleNet = kAmountMeasure.subtitleNet,
        .reportTitleGross = kAmountMeasure.reportTitleGross,
        .reportTitleNet = kAmountMeasure.reportTitleNet,
        .defaultExportName = "VT0001",
        .day = kSalesAmountAsStored,
        .workIndex = kE01Index,
        .printout = {PrintoutForm::Amount41, PrintHeading::Totals, 53, "", "", 36, true},
    },
    statisticsEntry("E01KLV", ReportFlow::SalesStatistics, " Nombre del archivo en excel."),
    statisticsEntry("VTAKLV", ReportFlow::StatisticsPrintout, " Nombre de archivo en excel."),
    entry(kUnitsMeasure, {.program = "VT2KLV", .defaultExportName = "VT0002",
                        .exportHelp = " Nombre del archivo en excel.  VT0002=Venta Total en unidades.",
                        .day = kSalesUnits, .printout = countPrintout(PrintHeading::Totals, kUnitsViews)}),
    entry(kUnitsMeasure, {.program = "VL2KLV", .defaultExportName = "VL0002",
                        .exportHelp = "002=Venta Localización en unidades.", .axis = Location, .day = kSalesUnits,
                        .printout = countPrintout(PrintHeading::Location, kUnitsViews)}),
    entry(kChecksMeasure, {.program = "VT3KLV", .defaultExportName = "VT0003",
                    .exportHelp = " Nombre del archivo en excel.  VT0003=Venta Total cuentas atendidas.",
                    .day = kChecks, .printout = countPrintout(PrintHeading::Totals, kChecksViews)}),
    entry(kChecksMeasure, {.program = "VL3KLV", .defaultExportName = "VL0003",
                    .exportHelp = "003=Venta Localización cuentas atendidas.", .axis = Location, .day = kChecks,
                    .printout = countPrintout(PrintHeading::Location, kChecksViews)}),
    entry(kNotesMeasure, {.program = "VT4KLV", .defaultExportName = "VT0004",
                   .exportHelp = " Nombre del archivo en excel.  VT0004=Venta Total notas atendidas.",
                   .day = kNotes, .printout = countPrintout(PrintHeading::Totals, kNotesViews)}),
    entry(kNotesMeasure, {.program = "VL4KLV", .defaultExportName = "VL0004",
                   .exportHelp = "004=Venta Localización notas atendidas.", .axis = Location, .day = kNotes,
                   .printout = countPrintout(PrintHeading::Location, kNotesViews)}),
    entry(kCustomersMeasure, {.program = "VT5KLV", .defaultExportName = "VT0005",
                       .exportHelp = " Nombre del archivo en excel.  VT0005=Venta Total clientes atendidos.",
                       .day = kCustomers, .printout = countPrintout(PrintHeading::Totals, kCustomersViews)}),
    entry(kCustomersMeasure, {.program = "VL5KLV", .defaultExportName = "VL0005",
                       .exportHelp = "005=Venta Localización clientes atendidos.", .axis = Location,
                       .day = kCustomers, .printout = countPrintout(PrintHeading::Location, kCustomersViews)}),
    entry(kSuperAmountMeasure,
          {.program = "VS1KLV", .defaultExportName = "SPs001", .exportHelp = "001=Venta Supercategoría por importe.",
           .axis = SuperCategory, .day = kSalesAmountCells,
           .printout = {PrintoutForm::Amount35, PrintHeading::Entity, 53, "VENTA BRUTA       ##,###,###.##",
                        "VENTA NETA        ##,###,###.##", 36, false},
           .namesFileMessage = true, .headingCoversPanel = true}),
    entry(kSuperUnitsMeasure,
          {.program = "VS2KLV", .defaultExportName = "SPs002", .exportHelp = "002=Venta Supercategoría en unidades.",
           .axis = SuperCategory, .day = kSalesUnits, .printout = superCategoryPrintout(kUnitsViews),
           .headingCoversPanel = true}),
    entry(kSuperCancelledUnitsMeasure,
          {.program = "CS2KLV", .defaultExportName = "CSs002",
           .exportHelp = "002=Cancelaciones Supercategoría en unidades.", .axis = SuperCategory,
           .day = kCancelledUnits, .printout = superCategoryPrintout(kUnitsViews), .headingCoversPanel = true}),
    entry(kCancelledAmountMeasure,
          {.program = "CT1KLV", .defaultExportName = "CT0001",
           .exportHelp = " Nombre del archivo en excel.  CT0001=Cancelaciones Total por importe.",
           .day = kCancelledAmountCells,
           .printout = cancelledAmountPrintout(PrintoutForm::HourCancellations, PrintHeading::Totals)}),
    entry(kCancelledAmountMeasure,
          {.program = "CL1KLV", .defaultExportName = "CL0001",
           .exportHelp = "001=Cancelaciones Localización por importe.", .axis = Location,
           .day = kCancelledAmountCells,
           .printout = cancelledAmountPrintout(PrintoutForm::HourCancellations, PrintHeading::Location)}),
    entry(kSuperCancelledAmountMeasure,
          {.program = "CS1KLV", .defaultExportName = "CSs001",
           .exportHelp = "001=Cancelaciones Supercategoría por importe.", .axis = SuperCategory,
           .day = kCancelledAmountCells,
           .printout = cancelledAmountPrintout(PrintoutForm::Amount35, PrintHeading::Entity),
           .namesFileMessage = true}),
    entry(kCancelledUnitsMeasure,
          {.program = "CT2KLV", .defaultExportName = "CT0002",
           .exportHelp = " Nombre del archivo en excel.  CT0002=Cancelaciones Total en unidades.",
           .day = kCancelledUnits, .printout = countPrintout(PrintHeading::Totals, kUnitsViews)}),
    entry(kCancelledUnitsMeasure, {.program = "CL2KLV", .defaultExportName = "CL0002",
                                .exportHelp = "002=Cancelaciones Localización en unidades.", .axis = Location,
                                .day = kCancelledUnits, .printout = countPrintout(PrintHeading::Location, kUnitsViews)}),
    entry(kPerCustomerMeasure,
          {.program = "VT6KLV", .defaultExportName = "VT0006",
           .exportHelp = " Nombre del archivo en excel.  VT0006=Venta Total consumo promedio x cliente.",
           .day = kAmountPerCustomer, .printout = averagesPrintout(PrintHeading::Totals)}),
    entry(kPerCheckMeasure,
          {.program = "VT7KLV", .defaultExportName = "VT0007",
           .exportHelp = " Nombre del archivo en excel.  VT0007=Venta Total consumo promedio x cuenta.",
           .day = kAmountPerCheck, .printout = averagesPrintout(PrintHeading::Totals)}),
    entry(kPerCustomerMeasure, {.program = "VL6KLV", .defaultExportName = "VL0006",
                         .exportHelp = "006=Venta Localización consumo x cliente.", .axis = Location,
                         .day = kAmountPerCustomer, .printout = averagesPrintout(PrintHeading::Location)}),
    entry(kPerCheckMeasure, {.program = "VL7KLV", .defaultExportName = "VL0007",
                      .exportHelp = "007=Venta Localización consumo x cuenta.", .axis = Location,
                      .day = kAmountPerCheck, .printout = averagesPrintout(PrintHeading::Location)}),
    // One category or sub-category of PLUs.
    entry(kPluAmountMeasure, {.program = "VC1KLV", .defaultExportName = "CAcc01",
                              .exportHelp = "01=Venta categoría por importe.", .axis = Category,
                              .day = kPluSalesAmount, .printout = kPluAmountPrintout}),
    entry(kPluUnitsMeasure, {.program = "VC2KLV", .defaultExportName = "CAcc02",
                             .exportHelp = "02=Venta categoría en unidades.", .axis = Category,
                             .day = kPluSalesUnitsRoundedDays, .printout = kPluUnitsPrintout}),
    entry(kPluAmountMeasure, {.program = "VB1KLV", .defaultExportName = "SBsss1",
                              .exportHelp = "1=Venta subcategoría por importe.", .axis = SubCategory,
                              .day = kPluSalesAmount, .printout = kPluAmountPrintout}),
    entry(kPluUnitsMeasure, {.program = "VB2KLV", .defaultExportName = "SBsss2",
                             .exportHelp = "2=Venta subcategoría en unidades.", .axis = SubCategory,
                             .day = kPluSalesUnitsRoundedDays, .printout = kPluUnitsPrintout}),
    entry(kPluCancelledAmountMeasure, {.program = "CC1KLV", .defaultExportName = "CCcc01",
                                       .exportHelp = "01=Cancelaciones categoría por importe.", .axis = Category,
                                       .day = kPluCancelledAmountRoundedDays, .printout = kPluCancelledPrintout}),
    entry(kPluCancelledUnitsMeasure, {.program = "CC2KLV", .defaultExportName = "CCcc02",
                                      .exportHelp = "02=Cancelaciones categoría en unidades.", .axis = Category,
                                      .day = kPluCancelledUnitsRoundedDays, .printout = kPluUnitsPrintout}),
    entry(kPluCancelledAmountMeasure, {.program = "CB1KLV", .defaultExportName = "CBsss1",
                                       .exportHelp = "1=Cancelaciones subcategoría por importe.",
                                       .axis = SubCategory, .day = kPluCancelledAmountRoundedDays,
                                       .printout = kPluCancelledPrintout}),
    // Its own default name and legend, so that it never overwrites VB2KLV's export.
    entry(kPluCancelledUnitsMeasure, {.program = "CB2KLV", .defaultExportName = "CBsss2",
                                      .exportHelp = "2=Cancelaciones subcategoría en unidades.",
                                      .axis = SubCategory, .day = kPluCancelledUnitsRoundedDays,
                                      .printout = kPluUnitsPrintout}),
    // One PLU: its day values rounded; the units and cancellations leave a
    // month's TOT at 0 when it rounds to 0.
    entry(kPluAmountMeasure, {.program = "VP1KLV", .defaultExportName = "ppppp1",
                              .exportHelp = "1=Venta Plu por importe.", .axis = Plu, .day = kPluSalesAmount,
                              .printout = kPluAmountPrintout}),
    entry(kPluUnitsMeasure, {.program = "VP2KLV", .defaultExportName = "ppppp2",
                             .exportHelp = "2=Venta Plu en unidades.", .axis = Plu, .day = kPluSalesUnits,
                             .totalRowRoundedTest = true, .printout = kPluUnitsPrintout}),
    entry(kPluCancelledAmountMeasure, {.program = "CP1KLV", .defaultExportName = "Cppppp1", .exportNameWidth = 7,
                                       .exportCodeAt = 2, .exportHelp = "1=Cancelaciones Plu por importe.",
                                       .axis = Plu, .day = kPluCancelledAmount, .totalRowRoundedTest = true,
                                       .measureWord = "IMPORTE", .printout = kPluCancelledPrintout}),
    entry(kPluCancelledUnitsMeasure, {.program = "CP2KLV", .defaultExportName = "Cppppp2", .exportNameWidth = 7,
                                      .exportCodeAt = 2, .exportHelp = "2=Cancelaciones Plu en unidades.",
                                      .axis = Plu, .day = kPluCancelledUnits, .totalRowRoundedTest = true,
                                      .printout = kPluUnitsPrintout}),
    hourEntry(hourMeasure("Vtas brutas importe", "Vtas netas importe", "VENTAS BRUTAS POR IMPORTE",
                          "VENTAS NETAS POR IMPORTE ", "IMPORTE", kAmountTotals,
                          {MonthlySummaryForm::GrossOrNet, "", "***"}),
              "VH1KLV", "VHhh01", "01=Venta Hora por importe.", kHourSalesAmount,
              hourPrintout(PrintoutForm::Amount35, "VENTA BRUTA       ##,###,###.##",
                           "VENTA NETA        ##,###,###.##")),
    hourEntry(hourCountMeasure("Venta en unidades", "        VENTA EN UNIDADES", "UNIDADES", "UNIDADES ANUAL  Tot",
                               "Mes Unidades Dia   Promed  Vmes"),
              "VH2KLV", "VHhh02", "02=Venta Hora por unidades.", kHourSalesUnits,
              hourPrintout(PrintoutForm::HourCounts, "UNIDADES          #,###,###,###",
                           "UNIDADES          #,###,###,###")),
    hourEntry(hourCountMeasure("Cuentas", "        CUENTAS ATENDIDAS", "CUENTAS", "CUENTAS ANUAL  Tot",
                               "Mes  Cuentas Dia   Promed  Vmes"),
              "VH3KLV", "VHhh03", "03=Venta Hora por cuentas atendidas.", kHourChecks,
              hourPrintout(PrintoutForm::HourCounts, "CUENTAS           #,###,###,###",
                           "CUENTAS           #,###,###,###")),
    hourEntry(hourCountMeasure("Notas", "          NOTAS ATENDIDAS", "NOTAS", "  NOTAS ANUAL  Tot",
                               "Mes    Notas Dia   Promed  Vmes"),
              "VH4KLV", "VHhh04", "04=Venta Hora por notas atendidas.", kHourNotes,
              hourPrintout(PrintoutForm::HourCounts, "NOTAS             #,###,###,###",
                           "NOTAS             #,###,###,###")),
    hourEntry(hourCountMeasure("Clientes atendidos", "       CLIENTES ATENDIDOS", "CLIENTES", "CLIENTES ANUAL  Tot",
                               "Mes Clientes Dia   Promed  Vmes"),
              "VH5KLV", "VHhh05", "05=Venta Hora por clientes atendidos.", kHourCustomers,
              hourPrintout(PrintoutForm::HourCounts, "CLIENTES          #,###,###,###",
                           "CLIENTES          #,###,###,###")),
    // The older builds, installed in place of the current VS1KLV and VC1KLV:
    // one super-category of PLUs as stored (F8 picks a PLU), and a category
    // 1 to 8 of the totals file whose net average adds the whole day's VAT
    // and courtesies.
    entry(kOlderSuperMeasure,
          {.program = "VS1KLV", .build = ProgramBuild::Older, .defaultExportName = "VSUPs1",
           .exportHelp = "1=Venta Supercategoría por importe.", .axis = OlderSuperCategory,
           .day = kPluSalesAmountAsStored,
           .printout = {PrintoutForm::Amount35, PrintHeading::Entity, 53, "VENTA BRUTA       ##,###,###.##",
                        "VENTA NETA        ##,###,###.##", 34, true}}),
    entry(kOlderCategoryMeasure,
          {.program = "VC1KLV", .build = ProgramBuild::Older, .defaultExportName = "VC0001",
           .exportHelp = "001=Venta Categoría por importe.", .axis = OlderCategory, .day = kOlderCategoryDays,
           .printout = {PrintoutForm::Amount35, PrintHeading::Entity, 53, "VENTA BRUTA       ##,###,###.##",
                        "VENTA NETA        ##,###,###.##", 36, true},
           .namesFileMessage = true}),
    entry(waiterMeasure("Vtas brutas importe", "Vtas netas importe", "VENTAS BRUTAS POR IMPORTE",
                        "VENTAS NETAS POR IMPORTE ", "IMPORTE", waiterTotals("VENTA ANUAL  Tot"),
                        kWaiterAmountSummary, GridForm::Rounded35),
          {.program = "VM1KLV", .flow = ReportFlow::Waiter, .defaultExportName = "Mmmmm1", .axis = Waiter,
           .day = waiterDays(W::salesAmount), .totalRowRoundedTest = true,
           .printout = waiterPrintout(PrintoutForm::Amount35, "VENTA BRUTA       ##,###,###.##",
                                      "VENTA NETA        ##,###,###.##"),
           .waiter = waiterDialogue(WaiterGroups::OfferGroup00, "GPOXX1", "1=Venta Mesero por importe.",
                                    "1=Venta Grupo por importe.")}),
    entry(waiterMeasure("Venta en unidades", "Venta en unidades", "        VENTA EN UNIDADES",
                        "        VENTA EN UNIDADES", "UNIDADES", waiterTotals("UNIDADES ANUAL  Tot"),
                        waiterCountSummary("Mes Unidades Dia   Promed  Vmes")),
          {.program = "VM2KLV", .flow = ReportFlow::Waiter, .defaultExportName = "Mmmmm2", .axis = Waiter,
           .day = waiterDays(W::salesUnits), .totalRowRoundedTest = true,
           .printout = waiterPrintout(PrintoutForm::HourCounts, "UNIDADES          #,###,###,###",
                                      "UNIDADES          #,###,###,###"),
           .waiter = waiterDialogue(WaiterGroups::OfferGroup00, "GPOXX2", "2=Venta Mesero en unidades.",
                                    "2=Venta Grupo en unidades.")}),
    entry(waiterMeasure("Cuentas", "Cuentas", "        CUENTAS ATENDIDAS", "        CUENTAS ATENDIDAS", "CUENTAS",
                        waiterTotals("CUENTAS ANUAL  Tot"), waiterCountSummary("Mes  Cuentas Dia   Promed  Vmes")),
          {.program = "VM3KLV", .flow = ReportFlow::Waiter, .defaultExportName = "Mmmmm3", .axis = Waiter,
           .day = waiterDays(W::checks), .totalRowRoundedTest = true,
           .printout = waiterPrintout(PrintoutForm::HourCounts, "CUENTAS           #,###,###,###",
                                      "CUENTAS           #,###,###,###"),
           .waiter = waiterDialogue(WaiterGroups::OfferLastGroup, "GPOXX3", "3=Venta Mesero por cuentas atendidas.",
                                    "3=Venta Grupo por cuentas atendidas.")}),
    entry(waiterMeasure("Clientes atendidos", "Clientes atendidos", "       CLIENTES ATENDIDOS",
                        "       CLIENTES ATENDIDOS", "CLIENTES", waiterTotals("CLIENTES ANUAL  Tot"),
                        waiterCountSummary("Mes Clientes Dia   Promed  Vmes")),
          {.program = "VM4KLV", .flow = ReportFlow::Waiter, .defaultExportName = "Mmmmm4", .axis = Waiter,
           .day = waiterDays(W::customers), .totalRowRoundedTest = true,
           .printout = waiterPrintout(PrintoutForm::HourCounts, "CLIENTES          #,###,###,###",
                                      "CLIENTES          #,###,###,###"),
           .waiter = waiterDialogue(WaiterGroups::OfferLastGroup, "GPOXX4",
                                    "4=Venta Mesero por clientes atendidos.", "4=Venta Grupo por clientes atendidos.")}),
    entry(waiterMeasure("Canc brutas importe", "Canc netas importe", "CANCEL BRUTAS POR IMPORTE",
                        "CANCEL NETAS POR IMPORTE ", "IMPORTE", kCancelledTotals, kPluCancelledSummary),
          {.program = "CM1KLV", .flow = ReportFlow::Waiter, .defaultExportName = "Cmmmm1", .axis = Waiter,
           .day = waiterDays(W::cancelledAmount), .totalRowRoundedTest = true,
           .printout = waiterPrintout(PrintoutForm::Amount35, "CANCELACIONES     ##,###,###.##",
                                      "CANCELACIONES     ##,###,###.##"),
           .waiter = cancellationDialogue("1=Cancelaciones Mesero por importe.")}),
    entry(waiterMeasure("Cancel en unidades", "Cancel en unidades", "CANCELACIONES EN UNIDADES",
                        "CANCELACIONES EN UNIDADES", "UNIDADES", waiterTotals("UNIDADES ANUAL  Tot"),
                        waiterCountSummary("Mes Unidades Dia   Promed  Vmes")),
          {.program = "CM2KLV", .flow = ReportFlow::Waiter, .defaultExportName = "Cmmmm2", .axis = Waiter,
           .day = waiterDays(W::cancelledUnits), .totalRowRoundedTest = true,
           .printout = waiterPrintout(PrintoutForm::HourCounts, "UNIDADES          #,###,###,###",
                                      "UNIDADES          #,###,###,###"),
           .waiter = cancellationDialogue("2=Cancelaciones Mesero por unidades.")}),
    hourEntry(hourAverageMeasure("Consumo x cliente", "      CONSUMO POR CLIENTE", kPerCustomerTotals,
                                 kPerCustomerSummary),
              "VH6KLV", "VHhh06", "06=Venta Hora consumo por cliente.", kHourAmountPerCustomer,
              hourPrintout(PrintoutForm::Averages, "", "")),
    hourEntry(hourAverageMeasure("Consumo x cuenta", "       CONSUMO POR CUENTA", kPerCheckTotals, kPerCheckSummary),
              "VH7KLV", "VHhh07", "07=Venta Hora consumo por cuenta.", kHourAmountPerCheck,
              hourPrintout(PrintoutForm::Averages, "", "")),
    hourCancellationEntry(hourMeasure("Canc brutas importe", "Canc netas importe", "CANCEL BRUTAS POR IMPORTE",
                                      "CANCEL NETAS POR IMPORTE ", "IMPORTE", kCancelledTotals,
                                      {MonthlySummaryForm::Unrounded, "Mes Cancelac Dia   Promed  Vmes", "***"}),
                          "CH1KLV", "CHhh01", "01=Cancelaciones Hora por importe.", kHourCancelledAmount,
                          PrintoutForm::Amount35, "CANCELACIONES     ##,###,###.##"),
    hourCancellationEntry(hourMeasure("Cancel en unidades", "Cancel en unidades", "CANCELACIONES EN UNIDADES",
                                      "CANCELACIONES EN UNIDADES", "UNIDADES", kUnitsViews.totals,
                                      {MonthlySummaryForm::Unrounded, "Mes Unidades Dia   Promed  Vmes", "***"}),
                          "CH2KLV", "CHhh02", "02=Cancelaciones Hora por unidades.", kHourCancelledUnits,
                          PrintoutForm::HourCounts, "UNIDADES          #,###,###,###"),
    // The waiter averages: the amount per customer or per check of a card or a group.
    entry(kWaiterPerCustomerMeasure,
          {.program = "VM5KLV", .flow = ReportFlow::Waiter, .defaultExportName = "Mmmmm5", .axis = Waiter,
           .day = waiterPerCount(W::customers), .printout = kWaiterAveragesPrintout,
           .waiter = waiterDialogue(WaiterGroups::OfferLastGroup, "GPOXX5", "5=Venta Mesero consumo por cliente.",
                                    "5=Venta Grupo consumo por cliente.")}),
    entry(kWaiterPerCheckMeasure,
          {.program = "VM6KLV", .flow = ReportFlow::Waiter, .defaultExportName = "Mmmmm6", .axis = Waiter,
           .day = waiterPerCount(W::checks), .printout = kWaiterAveragesPrintout,
           .waiter = waiterDialogue(WaiterGroups::OfferLastGroup, "GPOXX6", "6=Venta Mesero consumo por cuenta.",
                                    "6=Venta Grupo consumo por cuenta.")}),
};

}  // namespace

// Matches the whole name, case included, so VT1KLV does not find VT1KLVX. The pointer refers to a
// row of the static table: it stays valid while the program runs and must not be deleted.
const ReportSpec* findReportSpec(std::string_view program, ProgramBuild build) {
  // A plain scan that stops at the first match; the table is short and needs no sorting for it.
  for (const auto& s : kSpecs)
    if (program == s.program && build == s.build) return &s;
  // Reached for an unknown name and also for a known name with the wrong build: VT2KLV asked for
  // as Older ends here. Callers must test for null.
  return nullptr;
}

// For callers that take the report's presence for granted: a miss counts as a programming error
// and throws, so the returned reference always denotes a table row. Use findReportSpec where a
// miss is a normal outcome.
const ReportSpec& reportSpec(std::string_view program, ProgramBuild build) {
  const ReportSpec* s = findReportSpec(program, build);
  // The view is turned into a std::string because a string_view cannot be joined to a literal with
  // +. The message gives the program but not the build, so when a listed program is reported here,
  // look at the build that was asked for.
  if (!s) throw std::logic_error("no report specification for " + std::string(program));
  return *s;
}

// Gives a view of the table without copying it, in the order written and with both builds
// included, so the program name alone is not a unique key for those who walk through it.
std::span<const ReportSpec> reportSpecs() { return kSpecs; }

}  // namespace klv
