/*
 * Turns "mmdd" digits into a day slot: "0315" gives 62 + 15 = 77.
 */
#include "statsdb/dayslot.h"

#include "platform/basic.h"

namespace klv {

DaySlot DaySlot::fromMmdd(std::string_view mmdd) {
  int m = static_cast<int>(val(mmdd.substr(0, 2)));
  int d = static_cast<int>(val(mmdd.substr(2, 2)));
  return of(m, d);
}

}  // namespace klv
