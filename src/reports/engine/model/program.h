#pragma once
// The state of one annual-analysis report program: the groups that its
// start-up, main flow, browse and views share, owned by one object.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/context.h"
#include "reports/engine/model/arrays.h"
#include "reports/engine/model/catalog.h"
#include "reports/engine/model/export.h"
#include "reports/engine/model/workindex.h"
#include "shared/editor.h"
#include "shared/frame.h"
#include "shared/messages.h"
#include "shared/startup.h"
#include "shared/workday.h"

namespace klv {

struct ReportParameters {
  std::string grossNetFlag = " ";  // character 2 of optionFlags; "1" = prices include VAT
  float taxRate = 0;               // percent
  float recordCount = 0;           // waiterCount or pluCount by family
  bool gross() const { return grossNetFlag == "1"; }
};

struct BrowseFields {
  int firstGridRow = 1;       // work-index row on screen row 8
  int lastGridRow = 1;        // last row shown
  int cursorScreenRow = 8;    // 8 to 21
  int cursorRow = 1;          // work-index row under the highlight
  int gridHeaderPending = 0;  // 1: draw the frame and heading before the next paint
};

// The report's own values that the main flow sets and the views read.
struct ReportFields {
  std::string reportTitle;     // code page 437
  std::string exportName;      // 1 to 6 characters
  std::string exportFileName;  // exportName + ".CSV"
  Selection selection;         // the entity chosen on the report's axis
  std::array<std::string, 8> superCategoryNames;  // the names panel: 8 characters each, blank = none
  int pageNumber = 0;
};

// The browse keys F1, F9 and F10; an empty hook does nothing.
struct BrowseViews {
  std::function<void()> printout;        // F1
  std::function<void()> annualTotals;    // F9
  std::function<void()> monthlySummary;  // F10 (sets gridHeaderPending)
};

class ReportProgram {
 public:
  ReportProgram(ProgramContext& ctx, const ReportSpec& spec)
      : ctx(ctx), spec(spec), axis(entityAxis(spec.axis)), workIndex(spec.workIndex) {}
  ReportProgram(const ReportProgram&) = delete;

  ProgramContext& ctx;
  const ReportSpec& spec;
  const EntityAxis& axis;

  // What every menu program shares with the library (handler, workday,
  // password check, editor, message line), and short names for its groups.
  ProgramCommon common;
  WorkdayFields& workday = common.workday;
  AccessCheckFields& access = common.access;
  EditorCommon& editor = common.editor;
  MessageFields& messages = common.messages;

  ReportParameters parameters;
  ReportArrays arrays;
  BrowseFields browse;
  ReportFields report;
  ScreenTitleFields titles;
  BoxFields box;

  std::shared_ptr<RecordFile> totalsFile;      // VTATOT.KLV
  std::shared_ptr<RecordFile> parametersFile;  // TEMPLU.KLV
  std::shared_ptr<RecordFile> extraFile;       // VTAXME.KLV or VTAPLU.KLV by family
  std::shared_ptr<RecordFile> dayFile;         // the day source's file, when it is none of these
  WorkIndex workIndex;
  ExportFile exportFile;
  BrowseViews views;

  Screen& screen() { return ctx.screen; }
};

// Steps of the start-up (flows/start.h), for the main flows and tests.
// Clears the arrays for the family's rows.
void ClearReportArrays(ReportProgram& p);
// Opens VTATOT.KLV, TEMPLU.KLV and the family's extra file, reads the
// parameters record and takes what the family takes from it.
void OpenReportFiles(ReportProgram& p);

}  // namespace klv
