#pragma once
// CMNKLV, the option list: every option record in use of PSWACC.KLV, sorted by
// menu path, in a pick list over the caller's screen (F8 at the number prompts
// of CVEKLV and MCAKLV); Enter hands the option number back in 060KLV.KLV, F1
// prints the whole list. The list never holds a password, only its mask.
#include "platform/context.h"
#include "platform/record.h"

namespace klv {

// A record of the index C:061KLV.KLV, rebuilt at every start.
namespace OptionListIndexRecord {
inline constexpr std::size_t kLength = 54;
inline constexpr Field listNumber = text(1, 4);  // the option number, zero-padded
inline constexpr Field menuPath = text(5, 7);
inline constexpr Field description = text(12, 30);
inline constexpr Field password = text(42, 5);  // masked: one "*" per character
inline constexpr Field programName = text(47, 6);
inline constexpr Field keepMark = int16At(53);  // always 1
}  // namespace OptionListIndexRecord

// The index entry of option record `number` (in use).
Record optionListEntry(long number, const Record& option);

// The program CMNKLV.
int CmnklvMain(ProgramContext& ctx);

}  // namespace klv
