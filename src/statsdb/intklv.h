#pragma once
// The day-close run INTKLV: the day file accumulated as by the sales interface
// (no year filter, its own progress box), then the unattended reports that the
// parameters record selects, each as a child program while the interface keeps
// the day file, the parameters record and the statistics files open.
#include <array>
#include <string>
#include <string_view>

#include "platform/context.h"

namespace klv {

// Characters 1 to 4 of batchReportFlags: "1" starts the program, in this order.
struct BatchReport {
  int flag;             // character of batchReportFlags (from 1)
  const char* program;  // child program of the programs directory
};
inline constexpr std::array<BatchReport, 4> kBatchReports{{
    {1, "VT1KLVX"},  // totals report by amount
    {2, "VM7KLVX"},  // waiter productivity ranking
    {3, "VP3KLVA"},  // high movers, food (class "A")
    {4, "VP3KLVB"},  // high movers, drinks (class "B")
}};

// Runs the selected programs one after the other, waiting for each; one that
// cannot start or that fails does not stop the others. The result names each
// such program ("; no se pudo iniciar NAME", "; NAME terminó con estado N"),
// empty when every one ran well.
std::string RunBatchReports(ProgramContext& ctx, std::string_view batchReportFlags);

// Exit status of a day close whose reports did not all run well.
inline constexpr int kReportFailedExitStatus = 1;

// The program INTKLV (RunDayCloseInterface).
int IntklvMain(ProgramContext& ctx);

}  // namespace klv
