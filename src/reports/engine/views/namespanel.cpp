/*
 * Paints the panel of eight names in two steps: one routine draws the frame and fills the names
 * from the export file, the other writes them numbered from the report's state. Loading comes
 * first, since it resets all eight names to blanks before it reads.
 */
#include "reports/engine/views/namespanel.h"

#include "platform/text.h"
#include "shared/frame.h"
#include "statsdb/posfiles.h"

namespace klv {

void LoadNamesPanel(ReportProgram& p) {
  Screen& s = p.screen();
  DrawRaisedBox(s, BoxFields{6, 66, 11, 12});
  DrawSunkenBox(s, BoxFields{8, 67, 8, 10});
  s.color(0, 7);
  s.printAt(7, 68, p.axis.panelCaption);

  auto& names = p.report.superCategoryNames;
  p.common.fileMissing = 0;
  names.fill(std::string(8, ' '));
  auto in = p.ctx.files.openLines(PluExportRecord::kFile);
  if (p.common.fileMissing || !in->isOpen()) {
    in->close();
    if (p.spec.namesFileMessage) p.ctx.runChild("MGPKLV");
    return;
  }
  // Only the super-category codes 1 to 8 name a super-category; a later line wins.
  PluExportEntry e;
  while (readPluExportRecord(*in, e)) {
    const double code = pluExportCodeValue(e.code);
    // The comparison with the truncated code rejects fractions: 3 fills names[2], while 3.5 is
    // skipped.
    if (code >= 1 && code <= 8 && code == static_cast<int>(code)) names[static_cast<std::size_t>(code) - 1] = e.shortName;
  }
  in->close();
}

void DrawNamesPanel(ReportProgram& p) {
  Screen& s = p.screen();
  s.color(15, 7);
  for (int n = 1; n <= 8; ++n)
    s.printAt(8 + n, 68, std::to_string(n) + " " + p.report.superCategoryNames[static_cast<std::size_t>(n - 1)]);
}

}  // namespace klv
