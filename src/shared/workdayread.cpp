#include "shared/workdayread.h"

#include <algorithm>

#include "shared/records.h"

namespace klv {

void ReadSystemParameters(ProgramContext& ctx, WorkdayFields& wd) {
  namespace W = WorkdayRecord;
  // The start program always writes the record; when it is missing the
  // fields stay empty (and no empty file is left behind). Only read: a user
  // who may read the data files but not write them runs the reports.
  if (ctx.files.exists(W::kFile)) {
    auto f = ctx.files.openRecordsToRead(W::kFile, W::kLength);
    Record r = f->read(1);
    f->close();
    wd.companyNameLength = r.i16(W::companyNameLength);
    int cut = std::clamp(wd.companyNameLength, 0, static_cast<int>(W::companyName.width));
    wd.companyName = r.get(W::companyName).substr(0, static_cast<std::size_t>(cut));
    wd.workDay = r.get(W::workDay);
    wd.workMonthName = r.get(W::workMonthName);
    wd.workYear = r.get(W::workYear);
    wd.workDate = r.get(W::workDate);
  }
  ctx.printer.setWidth(kPrinterLineWidth);
}

}  // namespace klv
