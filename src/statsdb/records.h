#pragma once
// The five statistics files: one calendar year of sales, one value per day
// slot (see dayslot.h). Positions are byte positions from 1 within the record;
// int = 16-bit signed, single = 4-byte IEEE, double = 8-byte IEEE, all
// little-endian; text is blank-padded.
//
// Year arrays: element DaySlot - 1 (Field::at). Grids: location-major, element
// gridCell(l, s). Location vectors: element l - 1.
#include <cstddef>
#include <cstdint>

#include "platform/record.h"
#include "shared/search.h"

namespace klv {

inline constexpr int kLocations = 9;
inline constexpr int kSuperCategories = 8;
inline constexpr int kHours = 24;

// Element of a location x super-category grid (l 1-9, s 1-8).
constexpr std::uint32_t gridCell(int location, int superCategory) {
  return static_cast<std::uint32_t>((location - 1) * kSuperCategories + (superCategory - 1));
}

// VTATOT.KLV: record number = DaySlot (1-372).
namespace DayTotalsRecord {
inline constexpr std::size_t kLength = 2048;
inline constexpr const char* kFile = "VTATOT.KLV";
inline constexpr std::uint8_t kStatusWritten = 0;
inline constexpr std::uint8_t kStatusDeleted = 255;
inline constexpr Field status = byteAt(1);
inline constexpr Field salesAmount = doubleAt(2, 72);        // grid
inline constexpr Field salesUnits = singleAt(578, 72);       // grid
inline constexpr Field courtesyAmount = doubleAt(866, 9);    // by location
inline constexpr Field taxAmount = doubleAt(938, 9);         // by location
inline constexpr Field cancelledAmount = doubleAt(1010, 72); // grid
inline constexpr Field cancelledUnits = singleAt(1586, 72);  // grid
inline constexpr Field checks = int16At(1874, 9);            // by location
inline constexpr Field notes = int16At(1892, 9);             // by location
inline constexpr Field customers = int16At(1910, 9);         // by location
inline constexpr Field filler = text(1928, 121);
}  // namespace DayTotalsRecord

// VTAXME.KLV: one record per waiter card, 1 to waiterCount.
namespace WaiterCardRecord {
// The leading fields, as the record searches of the shared library read them.
using WaiterCardLead::kLength, WaiterCardLead::kFile, WaiterCardLead::status, WaiterCardLead::waiterNumber,
    WaiterCardLead::name, WaiterCardLead::shortName;
inline constexpr Field checkCode = text(38, 1);
inline constexpr Field salesAmount = singleAt(39, 372);
inline constexpr Field salesUnits = singleAt(1527, 372);
inline constexpr Field customers = int16At(3015, 372);
inline constexpr Field checks = int16At(3759, 372);
inline constexpr Field waiterGroup = int16At(4503);
inline constexpr Field cancelledAmount = singleAt(4505, 372);
inline constexpr Field cancelledUnits = singleAt(5993, 372);
inline constexpr Field filler = text(7481, 72);
}  // namespace WaiterCardRecord

// VTAPLU.KLV: one record per PLU, 1 to pluCount.
namespace PluStatsRecord {
using PluStatsLead::kLength, PluStatsLead::kFile, PluStatsLead::status, PluStatsLead::pluCode, PluStatsLead::name,
    PluStatsLead::shortName;
inline constexpr Field salesAmount = singleAt(39, 372);
inline constexpr Field salesUnits = singleAt(1527, 372);
inline constexpr Field reserved = byteAt(3015, 2);
inline constexpr Field cancelledAmount = singleAt(3017, 372);
inline constexpr Field cancelledUnits = singleAt(4505, 372);
inline constexpr Field filler = text(5993, 24);
}  // namespace PluStatsRecord

// VTAHOR.KLV: record number = hour 1-24 (the day file's hour 0 is 24).
namespace HourStatsRecord {
inline constexpr std::size_t kLength = 8192;
inline constexpr const char* kFile = "VTAHOR.KLV";
inline constexpr Field reserved = byteAt(1);
inline constexpr Field salesAmount = singleAt(2, 372);
inline constexpr Field salesUnits = singleAt(1490, 372);
inline constexpr Field cancelledAmount = singleAt(2978, 372);
inline constexpr Field cancelledUnits = singleAt(4466, 372);
inline constexpr Field customers = int16At(5954, 372);
inline constexpr Field checks = int16At(6698, 372);
inline constexpr Field notes = int16At(7442, 372);
inline constexpr Field filler = text(8186, 7);
}  // namespace HourStatsRecord

// VTAHO2.KLV: record number = (hour - 1) x 372 + DaySlot (1-8928).
namespace HourDayRecord {
inline constexpr std::size_t kLength = 128;
inline constexpr const char* kFile = "VTAHO2.KLV";
inline constexpr Field amountByLocation = singleAt(1, 9);
inline constexpr Field unitsByLocation = int16At(37, 9);
inline constexpr Field amountBySuperCategory = singleAt(55, 8);
inline constexpr Field unitsBySuperCategory = int16At(87, 8);
inline constexpr Field filler = text(103, 26);
}  // namespace HourDayRecord

// VALANO.KLV record 1: the year a day file must carry to be accumulated by
// IN2KLV ("00"-"99"); two blanks: any year.
namespace YearFilterRecord {
inline constexpr std::size_t kLength = 2;
inline constexpr const char* kFile = "VALANO.KLV";
inline constexpr Field filterYear = text(1, 2);
}  // namespace YearFilterRecord

// A record that was never written, as the accumulation expects it: numbers
// zero, text fields blank (status 0).
Record newWaiterCard();
Record newPluRecord();
// A cleared hour-day record: zeros and 26 blanks.
Record clearedHourDayRecord();

}  // namespace klv
