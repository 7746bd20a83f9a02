#pragma once
// Small pieces the maintenance programs and their lists share.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/context.h"
#include "shared/search.h"

namespace klv {

// A data file the program only reads or updates: never created. Null when it
// is missing or holds no whole record.
std::shared_ptr<RecordFile> OpenExistingRecords(ProgramContext& ctx, std::string_view dosName,
                                                std::size_t recordLength);


// A waiter group as two places: its decimal digits, a single digit with a "0"
// in front ("05", "12"); a value outside 0-99 is cut to its first two places.
std::string GroupText(std::int16_t group);

// The progress r x 100 / count with the picture "###.#%" at row 24, column 70
// in white on light grey; the cursor parked.
void ShowProgress(Screen& s, long r, float count);

}  // namespace klv
