#pragma once
// The journal of the cards and PLU records a day close adds. An added record
// starts from the record as it stood (its day cells are where the day's sums
// begin), so a run stopped between writing added records and storing the
// counts must not leave them for the next run to add again on top of what
// was written. Before the first write of a pass that adds records, the
// journal names each added record as the addition leaves it (the record as
// read, status 0, its code and, for a PLU, its name) with the counts that
// include it; it is written whole under a temporary name, written out and
// renamed into place. Once the records and the counts are written and
// written out, it is removed. The next run that holds the statistics database
// finds a journal left behind and completes the additions it names: each
// record written as the addition left it (whatever a stopped write left in
// it), the counts stored, then the journal removed. Running the day again
// then clears and refills those records like any other, to the bytes of one
// clean run.
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "statsdb/statsfiles.h"

namespace klv {

// The journal's name in the data directory, and that of its temporary.
inline constexpr std::string_view kDayJournalFile = "VTADIA.JNL";
inline constexpr std::string_view kDayJournalTemp = "VTADIA.JNT";

struct AddedRecords {
  StatsCounts counts;  // including the records below
  std::vector<std::pair<long, Record>> waiters, plus;  // record number, the record as added
};

// Writes the journal of the additions about to be written.
void WriteDayJournal(Files& files, const AddedRecords& added);
// The records and counts are written: writes them out (the two open-ended
// files and the parameters record) and removes the journal.
void CloseDayJournal(Files& files, StatsFiles& stats, RecordFile& parameters);
// Completes the additions of a journal left behind, if any (a temporary left
// behind is removed). A journal that cannot be read is error 6 (the data-error
// line): nothing is written.
void CompleteInterruptedAdditions(Files& files, StatsFiles& stats, RecordFile& parameters, ErrorHook& errors);

}  // namespace klv
