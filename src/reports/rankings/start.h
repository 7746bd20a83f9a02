#pragma once
// StartRankingProgram: the entry of the ranking programs. Interactive
// (VP3KLV, VM7KLV): option password, the date, class and export-name
// prompts, the build and the browse. Unattended (VP3KLVA, VP3KLVB, VM7KLVX,
// run by the day close): the sale date from the day file, the build and the
// printout, with no screen and no key.
#include <optional>
#include <string>
#include <string_view>

#include "platform/context.h"
#include "reports/rankings/catalog.h"
#include "reports/rankings/ranking.h"

namespace klv {

int StartRankingProgram(ProgramContext& ctx, std::string_view program);
int StartRankingProgram(ProgramContext& ctx, const RankingSpec& spec, const SortKitCall& kit = callSortKit);

// The sale date of ORDER1.QUE as yymmdd: the first check header (column 9
// "0") among records 50 to 500, its columns 10-15 (mmddyy) or, when those are
// not a date, its columns 41-46. None without such a header or date (a
// missing day file included; it is not created).
std::optional<std::string> ReadSaleDate(ProgramContext& ctx);

// The main flows.
void RunHighMoversReport(RankingProgram& p);      // VP3KLV and VM7KLV: prompts, build, browse
void RunUnattendedRanking(RankingProgram& p);     // VP3KLVA, VP3KLVB, VM7KLVX: build, printout

}  // namespace klv
