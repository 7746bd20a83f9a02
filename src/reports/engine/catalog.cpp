#include "reports/engine/catalog.h"

#include <stdexcept>
#include <string>

#include "reports/engine/flow.h"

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
constexpr MonthlySummaryView kAmountSummary41{MonthlySummaryForm::Rows41, "", " **"};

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
};

}  // namespace

const ProgramStart* findProgramStart(std::string_view program) {
  for (const auto& s : kStarts)
    if (program == s.program) return &s;
  return nullptr;
}

const ProgramStart* programStarts(std::size_t& count) {
  count = std::size(kStarts);
  return kStarts;
}

const ReportSpec* findReportSpec(std::string_view program) {
  for (const auto& s : kSpecs)
    if (program == s.program) return &s;
  return nullptr;
}

const ReportSpec& reportSpec(std::string_view program) {
  const ReportSpec* s = findReportSpec(program);
  if (!s) throw std::logic_error("no report specification for " + std::string(program));
  return *s;
}

}  // namespace klv
