/*
 * Runs one day file through a DayAccumulator in a single function, sharing ReadSaleDate and the
 * opening steps with the IN2KLV run but keeping its state in locals.
 */
#include "statsdb/in3klv.h"

#include "shared/records.h"
#include "statsdb/accumulate.h"
#include "statsdb/dayjournal.h"
#include "statsdb/in2klv.h"
#include "statsdb/statslock.h"

namespace klv {

int In3klvMain(ProgramContext& ctx) {
  int fileMissing = 0;
  // Declared ahead of the files and the accumulator, the hold is destroyed after them.
  DirectoryLock hold = HoldStatisticsDatabase(ctx, "IN3KLV");
  auto dayFile = ctx.files.openRecordsToRead(PosDayFile::kFile, PosDayFile::kLength, RecordAccess::ReadOnlyMissingEmpty);
  auto date = ReadSaleDate(dayFile->read(1));
  // A day without a valid date ends with status 0, where IN2KLV returns 1.
  if (!date) {
    ctx.files.closeAll();
    return 0;
  }
  auto parameters = ctx.files.openRecords(ParametersRecord::kFile, ParametersRecord::kLength);
  StatsFiles stats = StatsFiles::open(ctx.files);
  CompleteInterruptedAdditions(ctx.files, stats, *parameters, ctx.errors);
  StatsCounts counts = StatsCounts::from(parameters->read(1));
  InterfaceFiles files{dayFile, parameters, stats};
  BoundCountsOrFail(counts, files.stats, ctx.errors);
  AccumulateConfig config;
  config.progressRow = kLoopOnlyProgressRow;
  config.progressCol = kLoopOnlyProgressCol;
  DayAccumulator acc(ctx, files, date->slot(), counts, fileMissing, config);
  acc.AccumulateDayFile();
  ctx.files.closeAll();
  return 0;
}

}  // namespace klv
