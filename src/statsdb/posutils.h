#pragma once
// Small programs around the POS files: the two missing-file message boxes
// started by other programs (MPBKLV for POS-B, MGPKLV for the PLU file ASC-B),
// and three run by hand in the data directory: FECKLV (creation and closing
// date and time of ORDER1.QUE), FO1KLV (its sale date as yymmdd) and CATKLV
// (the super-categories of ASC-B).
#include <string>

#include "platform/context.h"
#include "platform/record.h"

namespace klv {

int MpbklvMain(ProgramContext& ctx);
int MgpklvMain(ProgramContext& ctx);
int FecklvMain(ProgramContext& ctx);
int Fo1klvMain(ProgramContext& ctx);
int CatklvMain(ProgramContext& ctx);

// A header date (mmddyy) as FECKLV shows it: day "-" month abbreviation "-"
// four-digit year (pivot 80). A month of 0 or below has no abbreviation: error
// 5 through the error hook; above 12 the abbreviation is empty.
std::string HeaderDateText(ProgramContext& ctx, const std::string& mmddyy);

// FO1KLV's date: columns 10-15 of the first check header among records 50 to
// 500 of the day file (else record 500), else columns 41-46 of that record,
// reordered to yymmdd; empty when neither passes the date check.
std::string DayFileDateYYMMDD(RecordFile& dayFile);

}  // namespace klv
