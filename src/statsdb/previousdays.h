#pragma once
// The previous-days programs of the maintenance menu: ADAKLV accumulates a
// range of archived day files again (each through IN2KLV), BDAKLV deletes a
// range of days from the five statistics files. Both share one dialog (two
// "mmdd" dates and a confirmation window), configured by a table.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/context.h"
#include "statsdb/dayslot.h"
#include "statsdb/statsfiles.h"

namespace klv {

// Archive directory used when the parameters record holds six blanks.
inline constexpr const char* kDefaultArchiveDirectory = "ORDERS";
inline constexpr std::size_t kArchiveDirectoryLength = 6;

// A typed date: four digits, month "01"-"12", day "01"-"31" (the month's own
// length is not tested: 0230 is slot 61).
bool IsValidMmdd(std::string_view mmdd);
// The archive directory as typed: exactly six DOS name characters making one
// directory name (no blank, separator, drive, "..", wildcard, device name).
bool IsValidArchiveDirectory(std::string_view dir);
// "ORDE" + mm + dd of a day slot (slot 62: ORDE0231).
std::string ArchiveName(DaySlot slot);

// Records 1 to a count of the parameters record (a single): its whole part;
// nothing for a count below 1 or not a number.
long RecordsOf(float count);

// What ADAKLV says, once, when the unpacker cannot be run; the run then stops.
inline constexpr const char* kNoUnpacker = " No se puede ejecutar unzip: no se acumula ningún día.";
inline constexpr int kNoUnpackerExitStatus = 1;
// A day whose interface did not end well ends the range there: one line at
// the end names the day (and the days not accumulated), status 1.
inline constexpr int kRangeStoppedExitStatus = 1;

// The deletion of one day slot, as the day deletion writes it, record by
// record: VTATOT.KLV record s (status 255, zeros, blanks), the day's cells of
// VTAXME.KLV 1..waiters, VTAPLU.KLV 1..plus and VTAHOR.KLV 1..24, and the 24
// hour-day records of the slot; every record read and written back at once.
void DeleteDaySlot(StatsFiles& files, DaySlot slot, long waiters, long plus);

// The same result for every slot from first to last, in one pass: each record
// read once, the cells of all the range's slots cleared, written once. The
// files come out byte for byte as after DeleteDaySlot for each slot in turn.
// progress is called with the slot the work has reached (first slot first,
// last slot last), each time it changes.
void DeleteDayRange(StatsFiles& files, DaySlot first, DaySlot last, long waiters, long plus,
                    const std::function<void(DaySlot)>& progress = {});

// Puts the archived day file of a slot in the data directory as ORDER1.QUE:
// ORDER1.QUE is deleted first; the archive "ORDEmmdd" (or "ORDEmmdd.ZIP",
// names without regard to case) of the archive directory under the root is
// unpacked with unzip (argument vector, no shell), its member ORDEmmdd.QUE
// copied to ORDER1.QUE and deleted. Missing when there is no archive or no
// member: ORDER1.QUE is then absent; NoUnpacker when unzip cannot be run.
// `beforeStep` is called before each of the four commands (1 delete,
// 2 unpack, 3 copy, 4 delete).
enum class FetchResult { Fetched, Missing, NoUnpacker };
FetchResult FetchArchivedDay(ProgramContext& ctx, const std::string& directory, DaySlot slot,
                      const std::function<void(int command)>& beforeStep = {});

// The programs.
int AdaklvMain(ProgramContext& ctx);
int BdaklvMain(ProgramContext& ctx);

}  // namespace klv
