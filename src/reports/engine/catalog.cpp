/*
 * Two constant tables describe the annual report programs: one tells how a program starts, the
 * other how its report is measured, shown and printed. Callers reach a row by program name through
 * a linear search and receive a pointer or reference into static storage, which they must not
 * free. The views and printout builders ahead of the second table are shared between its rows, so
 * a change to one of them reaches each report that names it. The tables do not match one to one: a
 * program can have a start row and no specification, and then the lookup chosen decides whether
 * the caller gets a null pointer or an exception.
 */
#include "reports/engine/catalog.h"

#include <stdexcept>
#include <string>

#include "reports/engine/flow.h"
#include "reports/engine/unattended.h"

namespace klv {

namespace {

using F = StartFamily;
using P = ParameterUse;

// Every annual-analysis report program: option number, start-up family, rows.
constexpr ProgramStart kStarts[] = {
    // Amount reports.
    {"VT1KLV", 1, F::Amount, 41, false, P::GrossNetAndTax},
    {"VL1KLV", 8, F::Amount, 41, false, P::GrossNetAndTax},
    {"VS1KLV", 15, F::Amount, 41, false, P::GrossNetAndTax},
    {"CS1KLV", 42, F::Amount, 41, false, P::GrossNetAndTax},
    {"CT1KLV", 38, F::Amount, 35, false, P::GrossNetAndTax},
    {"CL1KLV", 40, F::Amount, 35, false, P::GrossNetAndTax},
    // Waiter reports.
    {"VM1KLV", 24, F::Waiter, 41, false, P::GrossNetTaxAndWaiterCount},
    {"VM2KLV", 25, F::Waiter, 41, false, P::GrossNetTaxAndWaiterCount},
    {"VM3KLV", 26, F::Waiter, 41, false, P::GrossNetTaxAndWaiterCount},
    {"VM4KLV", 27, F::Waiter, 41, false, P::GrossNetTaxAndWaiterCount},
    {"CM1KLV", 50, F::Waiter, 41, false, P::GrossNetTaxAndWaiterCount},
    {"CM2KLV", 51, F::Waiter, 41, false, P::GrossNetTaxAndWaiterCount},
    // PLU reports.
    {"VP1KLV", 21, F::Plu, 41, false, P::GrossNetTaxAndPluCount},
    {"VP2KLV", 22, F::Plu, 41, false, P::GrossNetTaxAndPluCount},
    {"CP1KLV", 48, F::Plu, 41, false, P::GrossNetTaxAndPluCount},
    {"CP2KLV", 49, F::Plu, 41, false, P::GrossNetTaxAndPluCount},
    // Averages reports.
    {"VT6KLV", 6, F::Averages, 34, false, P::Nothing},
    {"VT7KLV", 7, F::Averages, 34, false, P::Nothing},
    {"VL6KLV", 13, F::Averages, 34, false, P::Nothing},
    {"VL7KLV", 14, F::Averages, 34, false, P::Nothing},
    // Units and counts reports.
    {"VT2KLV", 2, F::UnitsCounts, 35, true, P::Nothing},
    {"VT3KLV", 3, F::UnitsCounts, 35, true, P::Nothing},
    {"VT4KLV", 4, F::UnitsCounts, 35, true, P::Nothing},
    {"VT5KLV", 5, F::UnitsCounts, 35, true, P::Nothing},
    {"VL2KLV", 9, F::UnitsCounts, 35, true, P::Nothing},
    {"VL3KLV", 10, F::UnitsCounts, 35, true, P::Nothing},
    {"VL4KLV", 11, F::UnitsCounts, 35, true, P::Nothing},
    {"VL5KLV", 12, F::UnitsCounts, 35, true, P::Nothing},
    {"VS2KLV", 16, F::UnitsCounts, 35, true, P::Nothing},
    {"CS2KLV", 43, F::UnitsCounts, 35, true, P::Nothing},
    {"CT2KLV", 39, F::UnitsCounts, 35, true, P::Nothing},
    {"CL2KLV", 41, F::UnitsCounts, 35, true, P::Nothing},
    // Programs without an option.
    {"E01KLV", 0, F::NoOption, 41, false, P::TaxOnly},
    {"VT1KLVX", 0, F::NoOption, 41, false, P::GrossNetAndTax},
};

// Views of the 41-row amount reports.
constexpr AnnualTotalsView kAmountTotals{AnnualTotalsForm::Totals, "VENTA ANUAL  Tot", 29};
// Used by VT1KLV and VL1KLV. VS1KLV is an amount report too but has 35 rows, so it spells out its
// own summary with the GrossOrNet form and the mark "***". VT1KLVX has no browse and leaves both
// views value-initialised.
constexpr MonthlySummaryView kAmountSummary41{MonthlySummaryForm::Rows41, "", " **"};

// Views of the units and counts reports: the F9 caption and its column, the
// F10 form and heading, and the printout's first year line (values as stored).
struct CountViews {
  // In the four sets below, the column and the length of the caption add up to 45, so the captions
  // end at the same screen column: "UNIDADES ANUAL  Tot" has 19 characters and starts at 26,
  // "CUENTAS ANUAL  Tot" has 18 and starts at 27. A caption of another length needs its column
  // moved to keep this.
  AnnualTotalsView totals;
  // The form follows the kind of value: Rounded for units, which are kept in single precision, and
  // Integers for checks, notes and customers.
  MonthlySummaryView summary;
  // Points to a string literal, so copying the pointer into a printout view is enough and nothing
  // has to be released. The printout builders below pass it twice, once for the gross and once for
  // the net line.
  const char* yearLine;
};
// Sold and cancelled units share this set. VT2KLV, VL2KLV and VS2KLV take all of it; CT2KLV,
// CL2KLV and CS2KLV take the totals and the year line but replace the summary with
// kCancelledUnitsSummary. A new caption or year line here therefore shows in the cancellation
// reports as well.
constexpr CountViews kUnitsViews{{AnnualTotalsForm::Totals, "UNIDADES ANUAL  Tot", 26},
                                 {MonthlySummaryForm::Rounded, "Mes Unidades Dia   Promed  Vmes", " **"},
                                 "UNIDADES             ##,###,###"};
// Serves VT3KLV and VL3KLV. The heading keeps its word flush right: "Mes  Cuentas" and "Mes
// Unidades" are both 12 characters long, so the columns after them start at the same place in each
// of these reports.
constexpr CountViews kChecksViews{{AnnualTotalsForm::Totals, "CUENTAS ANUAL  Tot", 27},
                                  {MonthlySummaryForm::Integers, "Mes  Cuentas Dia   Promed  Vmes", " **"},
                                  "CUENTAS              ##,###,###"};
// Serves VT4KLV and VL4KLV. The two leading spaces are part of the caption: they bring it to 18
// characters, which goes with column 27. Trimming them would shift the text to the left of where
// the other captions end.
constexpr CountViews kNotesViews{{AnnualTotalsForm::Totals, "  NOTAS ANUAL  Tot", 27},
                                 {MonthlySummaryForm::Integers, "Mes    Notas Dia   Promed  Vmes", " **"},
                                 "NOTAS                ##,###,###"};
// Serves VT5KLV and VL5KLV. CLIENTES is as long as UNIDADES, so the caption column, the heading
// and the padding of the year line have the same measures as in kUnitsViews.
constexpr CountViews kCustomersViews{{AnnualTotalsForm::Totals, "CLIENTES ANUAL  Tot", 26},
                                     {MonthlySummaryForm::Integers, "Mes Clientes Dia   Promed  Vmes", " **"},
                                     "CLIENTES             ##,###,###"};
// Builds the printout of a units or counts report from its set of views, so the totals and the
// location form of a report differ only in the heading passed in. VT3KLV, for example, passes
// Totals and VL3KLV passes Location, both with kChecksViews.
constexpr PrintoutView countPrintout(PrintHeading heading, const CountViews& v) {
  // The two text places hold the gross and the net year line, as the VS1KLV row shows with VENTA
  // BRUTA and VENTA NETA. These reports have no such distinction, so the same text fills both and
  // the printed line does not depend on the mode.
  return {PrintoutForm::UnitsCounts, heading, 57, v.yearLine, v.yearLine, 36, true};
}

// The super-category reports print the code and short name at column 36 and
// the title at column 53.
constexpr PrintoutView superCategoryPrintout(const CountViews& v) {
  // Differs from countPrintout in two values: the heading is fixed to Entity and the title starts
  // at 53 instead of 57. VS2KLV and CS2KLV use it, both with kUnitsViews.
  return {PrintoutForm::UnitsCounts, PrintHeading::Entity, 53, v.yearLine, v.yearLine, 36, true};
}

// Views of the cancellation reports: F10 as stored; the amount printout as
// stored, its first year line the same in gross and net mode.
constexpr AnnualTotalsView kCancelledTotals{AnnualTotalsForm::Totals, "CANCELAC ANUAL  Tot", 26};
// Shared by CT1KLV and CL1KLV. CS1KLV has the same form and heading but ends in "***", so it
// writes its own summary in its row; a change to the heading has to be made in both places.
constexpr MonthlySummaryView kCancelledSummary{MonthlySummaryForm::Unrounded, "Mes Cancelac Dia   Promed  Vmes", " **"};
// Has the heading of kUnitsViews.summary but the Unrounded form in place of Rounded. This is the
// one view in which the cancelled units reports depart from the set used for sold units.
constexpr MonthlySummaryView kCancelledUnitsSummary{MonthlySummaryForm::Unrounded, "Mes Unidades Dia   Promed  Vmes",
                                                    " **"};
// The form is a parameter because the three users differ: CT1KLV and CL1KLV print with
// HourCancellations, CS1KLV with Amount35. The title column, the texts and the remaining values
// are common to them.
constexpr PrintoutView cancelledAmountPrintout(PrintoutForm form, PrintHeading heading) {
  // With both texts equal, switching between gross and net changes the amounts and titles but not
  // the label of this line. The mask has two decimals, where the masks of the units and counts
  // reports have none.
  return {form, heading, 53, "CANCELACIONES     ##,###,###.##", "CANCELACIONES     ##,###,###.##", 36, true};
}

// Views of the averages reports.
constexpr AnnualTotalsView kPerCustomerTotals{AnnualTotalsForm::Averages, "CONS/CLI ANUAL  Prm", 26};
// Used by VT7KLV and VL7KLV, with kPerCustomerTotals as its counterpart for VT6KLV and VL6KLV. The
// caption closes with Prm instead of Tot and keeps the shared end column: 19 characters from
// column 26.
constexpr AnnualTotalsView kPerCheckTotals{AnnualTotalsForm::Averages, "CONS/CTA ANUAL  Prm", 26};
// The averages heading has no Promed column, unlike the headings of the units and counts reports,
// so it belongs with the Averages form and cannot be exchanged for one of theirs.
constexpr MonthlySummaryView kPerCustomerSummary{MonthlySummaryForm::Averages, "Mes Cons/Cli Dia  Vmes", " **"};
constexpr MonthlySummaryView kPerCheckSummary{MonthlySummaryForm::Averages, "Mes Cons/Cta Dia  Vmes", " **"};
// Shared by the four averages reports, which pass only Totals or Location. The title column is 57,
// as in countPrintout, but the last value is false where the units, counts and cancellation
// printouts have true.
constexpr PrintoutView averagesPrintout(PrintHeading heading) {
  return {PrintoutForm::Averages, heading, 57, "", "", 36, false};
}

// The rows are positional, so a value must stand exactly where ReportSpec declares its member; two
// neighbouring texts or flags swapped by mistake would still compile. Members left out at the end
// take their defaults, which is why only the super-category rows carry closing flags. Reports
// without a gross and net form repeat the same text in both places, as VT2KLV does with "Venta en
// unidades". The order of the rows has no effect as long as each program name occurs once, because
// a search stops at the first match.
const ReportSpec kSpecs[] = {
    {
        "VT1KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Vtas brutas importe", "Vtas netas importe",
        "VENTAS BRUTAS POR IMPORTE", "VENTAS NETAS POR IMPORTE ",
        "VT0001", " Nombre del archivo en excel.  VT0001=Venta Total por importe.",
        EntityPrompt::None, Measure::SalesAmount41, DayRounding::EachCell, true,
        kE01Index, SummaryLayout::Rows41, GridForm::Doubles41, "",
        kAmountTotals, kAmountSummary41,
        {PrintoutForm::Amount41, PrintHeading::Totals, 53, "", ""},
    },
    {
        "VL1KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Vtas brutas importe", "Vtas netas importe",
        "VENTAS BRUTAS POR IMPORTE", "VENTAS NETAS POR IMPORTE ",
        "VL0001", "001=Venta Localización por importe.",
        EntityPrompt::Location, Measure::SalesAmount41, DayRounding::DaySum, false,
        kE01Index, SummaryLayout::Rows41, GridForm::Doubles41, "",
        kAmountTotals, kAmountSummary41,
        {PrintoutForm::Amount41, PrintHeading::Location, 53, "", ""},
    },
    {
        // The day close's unattended VT1KLV: day values and TOT unrounded,
        // printed as stored; no browse.
        "VT1KLVX", RunUnattendedTotalAnalysis,
        "ANALISIS DE VENTAS", "Vtas brutas importe", "Vtas netas importe",
        "VENTAS BRUTAS POR IMPORTE", "VENTAS NETAS POR IMPORTE ",
        "VT0001", "",
        EntityPrompt::None, Measure::SalesAmount41, DayRounding::None, false,
        kE01Index, SummaryLayout::Rows41, GridForm::Doubles41, "",
        {}, {},
        {PrintoutForm::Amount41, PrintHeading::Totals, 53, "", "", 36, true},
    },
    // Units and counts: 35 rows in single precision, no gross or net form.
    {
        "VT2KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Venta en unidades", "Venta en unidades",
        "    VENTA EN UNIDADES", "    VENTA EN UNIDADES",
        "VT0002", " Nombre del archivo en excel.  VT0002=Venta Total en unidades.",
        EntityPrompt::None, Measure::SalesUnits, DayRounding::None, false,
        kE02Index, SummaryLayout::Rows35, GridForm::Singles, "UNIDADES",
        kUnitsViews.totals, kUnitsViews.summary, countPrintout(PrintHeading::Totals, kUnitsViews),
    },
    {
        "VL2KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Venta en unidades", "Venta en unidades",
        "    VENTA EN UNIDADES", "    VENTA EN UNIDADES",
        "VL0002", "002=Venta Localización en unidades.",
        EntityPrompt::Location, Measure::SalesUnits, DayRounding::None, false,
        kE02Index, SummaryLayout::Rows35, GridForm::Singles, "UNIDADES",
        kUnitsViews.totals, kUnitsViews.summary, countPrintout(PrintHeading::Location, kUnitsViews),
    },
    {
        "VT3KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Cuentas", "Cuentas",
        "    CUENTAS ATENDIDAS", "    CUENTAS ATENDIDAS",
        "VT0003", " Nombre del archivo en excel.  VT0003=Venta Total cuentas atendidas.",
        EntityPrompt::None, Measure::Checks, DayRounding::None, false,
        kE03WholeIndex, SummaryLayout::Rows35, GridForm::Integers, "CUENTAS",
        kChecksViews.totals, kChecksViews.summary, countPrintout(PrintHeading::Totals, kChecksViews),
    },
    {
        "VL3KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Cuentas", "Cuentas",
        "    CUENTAS ATENDIDAS", "    CUENTAS ATENDIDAS",
        "VL0003", "003=Venta Localización cuentas atendidas.",
        EntityPrompt::Location, Measure::Checks, DayRounding::None, false,
        kE03WholeIndex, SummaryLayout::Rows35, GridForm::Integers, "CUENTAS",
        kChecksViews.totals, kChecksViews.summary, countPrintout(PrintHeading::Location, kChecksViews),
    },
    {
        "VT4KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Notas", "Notas",
        "      NOTAS ATENDIDAS", "      NOTAS ATENDIDAS",
        "VT0004", " Nombre del archivo en excel.  VT0004=Venta Total notas atendidas.",
        EntityPrompt::None, Measure::Notes, DayRounding::None, false,
        kE04WholeIndex, SummaryLayout::Rows35, GridForm::Integers, "NOTAS",
        kNotesViews.totals, kNotesViews.summary, countPrintout(PrintHeading::Totals, kNotesViews),
    },
    {
        "VL4KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Notas", "Notas",
        "      NOTAS ATENDIDAS", "      NOTAS ATENDIDAS",
        "VL0004", "004=Venta Localización notas atendidas.",
        EntityPrompt::Location, Measure::Notes, DayRounding::None, false,
        kE04WholeIndex, SummaryLayout::Rows35, GridForm::Integers, "NOTAS",
        kNotesViews.totals, kNotesViews.summary, countPrintout(PrintHeading::Location, kNotesViews),
    },
    {
        "VT5KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Clientes atendidos", "Clientes atendidos",
        "   CLIENTES ATENDIDOS", "   CLIENTES ATENDIDOS",
        "VT0005", " Nombre del archivo en excel.  VT0005=Venta Total clientes atendidos.",
        EntityPrompt::None, Measure::Customers, DayRounding::None, false,
        kE05WholeIndex, SummaryLayout::Rows35, GridForm::Integers, "CLIENTES",
        kCustomersViews.totals, kCustomersViews.summary, countPrintout(PrintHeading::Totals, kCustomersViews),
    },
    {
        "VL5KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Clientes atendidos", "Clientes atendidos",
        "   CLIENTES ATENDIDOS", "   CLIENTES ATENDIDOS",
        "VL0005", "005=Venta Localización clientes atendidos.",
        EntityPrompt::Location, Measure::Customers, DayRounding::None, false,
        kE05WholeIndex, SummaryLayout::Rows35, GridForm::Integers, "CLIENTES",
        kCustomersViews.totals, kCustomersViews.summary, countPrintout(PrintHeading::Location, kCustomersViews),
    },
    // One super-category, chosen beside the names panel: its cells of the
    // nine locations, 35 rows.
    {
        "VS1KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Vtas brutas importe", "Vtas netas importe",
        "VENTAS BRUTAS POR IMPORTE", " VENTAS NETAS POR IMPORTE",
        "SPs001", "001=Venta Supercategoría por importe.",
        EntityPrompt::SuperCategory, Measure::SalesAmount35, DayRounding::DaySum, false,
        kE01Index, SummaryLayout::Rows35, GridForm::Doubles35, "IMPORTE",
        kAmountTotals, {MonthlySummaryForm::GrossOrNet, "", "***"},
        {PrintoutForm::Amount35, PrintHeading::Entity, 53, "VENTA BRUTA       ##,###,###.##",
         "VENTA NETA        ##,###,###.##", 36, false},
        true, true,
    },
    {
        "VS2KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Venta en unidades", "Venta en unidades",
        "        VENTA EN UNIDADES", "        VENTA EN UNIDADES",
        "SPs002", "002=Venta Supercategoría en unidades.",
        EntityPrompt::SuperCategory, Measure::SalesUnits, DayRounding::None, false,
        kE02Index, SummaryLayout::Rows35, GridForm::Singles, "UNIDADES",
        kUnitsViews.totals, kUnitsViews.summary, superCategoryPrintout(kUnitsViews),
        false, true,
    },
    {
        "CS2KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Cancel en unidades", "Cancel en unidades",
        "CANCELACIONES EN UNIDADES", "CANCELACIONES EN UNIDADES",
        "CSs002", "002=Cancelaciones Supercategoría en unidades.",
        EntityPrompt::SuperCategory, Measure::CancelledUnits, DayRounding::None, false,
        kE02Index, SummaryLayout::Rows35, GridForm::Singles, "UNIDADES",
        kUnitsViews.totals, kCancelledUnitsSummary, superCategoryPrintout(kUnitsViews),
        false, true,
    },
    // Cancellations of the totals, a location and a super-category: the
    // cancelled amount as stored in double precision, 35 rows; the cancelled
    // units as the units reports count the sold ones.
    {
        "CT1KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Canc brutas importe", "Canc netas importe",
        "CANCEL BRUTAS POR IMPORTE", "CANCEL NETAS POR IMPORTE ",
        "CT0001", " Nombre del archivo en excel.  CT0001=Cancelaciones Total por importe.",
        EntityPrompt::None, Measure::CancelledAmount, DayRounding::None, false,
        kE01Index, SummaryLayout::Rows35, GridForm::Doubles35, "CANCELACIONES",
        kCancelledTotals, kCancelledSummary,
        cancelledAmountPrintout(PrintoutForm::HourCancellations, PrintHeading::Totals),
    },
    {
        "CL1KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Canc brutas importe", "Canc netas importe",
        "CANCEL BRUTAS POR IMPORTE", "CANCEL NETAS POR IMPORTE ",
        "CL0001", "001=Cancelaciones Localización por importe.",
        EntityPrompt::Location, Measure::CancelledAmount, DayRounding::None, false,
        kE01Index, SummaryLayout::Rows35, GridForm::Doubles35, "CANCELACIONES",
        kCancelledTotals, kCancelledSummary,
        cancelledAmountPrintout(PrintoutForm::HourCancellations, PrintHeading::Location),
    },
    {
        "CS1KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Canc brutas importe", "Canc netas importe",
        "CANCEL BRUTAS POR IMPORTE", " CANCEL NETAS POR IMPORTE",
        "CSs001", "001=Cancelaciones Supercategoría por importe.",
        EntityPrompt::SuperCategory, Measure::CancelledAmount, DayRounding::None, false,
        kE01Index, SummaryLayout::Rows35, GridForm::Doubles35, "IMPORTE",
        kCancelledTotals, {MonthlySummaryForm::Unrounded, "Mes Cancelac Dia   Promed  Vmes", "***"},
        cancelledAmountPrintout(PrintoutForm::Amount35, PrintHeading::Entity),
        true,
    },
    {
        "CT2KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Cancel en unidades", "Cancel en unidades",
        " CANCELAC EN UNIDADES", " CANCELAC EN UNIDADES",
        "CT0002", " Nombre del archivo en excel.  CT0002=Cancelaciones Total en unidades.",
        EntityPrompt::None, Measure::CancelledUnits, DayRounding::None, false,
        kE02Index, SummaryLayout::Rows35, GridForm::Singles, "UNIDADES",
        kUnitsViews.totals, kCancelledUnitsSummary, countPrintout(PrintHeading::Totals, kUnitsViews),
    },
    {
        "CL2KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Cancel en unidades", "Cancel en unidades",
        " CANCELAC EN UNIDADES", " CANCELAC EN UNIDADES",
        "CL0002", "002=Cancelaciones Localización en unidades.",
        EntityPrompt::Location, Measure::CancelledUnits, DayRounding::None, false,
        kE02Index, SummaryLayout::Rows35, GridForm::Singles, "UNIDADES",
        kUnitsViews.totals, kCancelledUnitsSummary, countPrintout(PrintHeading::Location, kUnitsViews),
    },
    // Averages: 34 rows in double precision; the day's amount is rounded once.
    {
        "VT6KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Consumo x cliente", "Consumo x cliente",
        "  CONSUMO POR CLIENTE", "  CONSUMO POR CLIENTE",
        "VT0006", " Nombre del archivo en excel.  VT0006=Venta Total consumo promedio x cliente.",
        EntityPrompt::None, Measure::AmountPerCustomer, DayRounding::DaySum, false,
        kE06Index, SummaryLayout::Rows34, GridForm::Averages, "",
        kPerCustomerTotals, kPerCustomerSummary, averagesPrintout(PrintHeading::Totals),
    },
    {
        "VT7KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Consumo x cuenta", "Consumo x cuenta",
        "   CONSUMO POR CUENTA", "   CONSUMO POR CUENTA",
        "VT0007", " Nombre del archivo en excel.  VT0007=Venta Total consumo promedio x cuenta.",
        EntityPrompt::None, Measure::AmountPerCheck, DayRounding::DaySum, false,
        kE07Index, SummaryLayout::Rows34, GridForm::Averages, "",
        kPerCheckTotals, kPerCheckSummary, averagesPrintout(PrintHeading::Totals),
    },
    {
        "VL6KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Consumo x cliente", "Consumo x cliente",
        "  CONSUMO POR CLIENTE", "  CONSUMO POR CLIENTE",
        "VL0006", "006=Venta Localización consumo x cliente.",
        EntityPrompt::Location, Measure::AmountPerCustomer, DayRounding::DaySum, false,
        kE06Index, SummaryLayout::Rows34, GridForm::Averages, "",
        kPerCustomerTotals, kPerCustomerSummary, averagesPrintout(PrintHeading::Location),
    },
    {
        "VL7KLV", RunAnnualAnalysis,
        "ANALISIS DE VENTAS", "Consumo x cuenta", "Consumo x cuenta",
        "   CONSUMO POR CUENTA", "   CONSUMO POR CUENTA",
        "VL0007", "007=Venta Localización consumo x cuenta.",
        EntityPrompt::Location, Measure::AmountPerCheck, DayRounding::DaySum, false,
        kE07Index, SummaryLayout::Rows34, GridForm::Averages, "",
        kPerCheckTotals, kPerCheckSummary, averagesPrintout(PrintHeading::Location),
    },
};

}  // namespace

// Gives the start row of a program, or nullptr for a name that is not in the table. Having a start
// row does not promise a specification: VM1KLV and VP1KLV are found here, while findReportSpec
// returns nullptr for them.
const ProgramStart* findProgramStart(std::string_view program) {
  // The whole name is compared, and upper and lower case count as different. "VT1KLV" therefore
  // does not stop at the row of VT1KLVX, nor the other way round, although one name begins with
  // the other.
  for (const auto& s : kStarts)
    if (program == s.program) return &s;
  return nullptr;
}

// Gives the whole start table for callers that walk it. The result points to the first row and
// count receives the number of rows, so valid indexes run from 0 to count - 1. A walk that
// searches by option number must allow for 0, which E01KLV and VT1KLVX share as programs without
// an option.
const ProgramStart* programStarts(std::size_t& count) {
  // Taken from the array itself, so a row added to or removed from the table needs no change here.
  count = std::size(kStarts);
  return kStarts;
}

// The lookup for callers that can go on without a specification: an unknown name gives nullptr,
// which has to be tested before use. reportSpec is built on it and turns the same case into an
// exception.
const ReportSpec* findReportSpec(std::string_view program) {
  for (const auto& s : kSpecs)
    if (program == s.program) return &s;
  return nullptr;
}

// For callers that cannot work without a specification. The returned reference needs no test, but
// the call throws std::logic_error for a name without a row, which includes programs that
// findProgramStart does know, such as E01KLV.
const ReportSpec& reportSpec(std::string_view program) {
  const ReportSpec* s = findReportSpec(program);
  // The name is put into the message so that the failure tells which program was asked for. It is
  // copied into a std::string first, because a string_view cannot be appended to a literal with +.
  if (!s) throw std::logic_error("no report specification for " + std::string(program));
  return *s;
}

}  // namespace klv
