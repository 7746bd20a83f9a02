#include "reports/engine/axes.h"

#include "platform/video.h"
#include "reports/engine/namespanel.h"
#include "reports/engine/program.h"

namespace klv {

namespace {

template <char Low, char High>
bool oneCharacterIn(const std::string& code) {
  return code.size() == 1 && code[0] >= Low && code[0] <= High;
}

DayCells allCells(const ReportProgram&) { return {}; }

DayCells oneLocation(const ReportProgram& p) {
  const int l = p.report.selection.first;
  return {.firstLocation = l, .lastLocation = l};
}

DayCells oneSuperCategory(const ReportProgram& p) {
  const int s = p.report.selection.first;
  return {.firstSuper = s, .lastSuper = s};
}

void namesPanel(ReportProgram& p) {
  LoadNamesPanel(p);
  DrawNamesPanel(p);
}

// A super-category that ASC-B does not name cannot be chosen.
bool superCategoryName(ReportProgram& p) {
  Selection& sel = p.report.selection;
  const std::string& name = p.report.superCategoryNames[static_cast<std::size_t>(sel.first - 1)];
  if (name.find_first_not_of(' ') == std::string::npos) return false;
  sel.name = name;
  p.screen().color(15, 7);
  p.screen().printAt(8, 47, name);
  return true;
}

const EntityAxis kAxes[] = {
    {.axis = Axis::Totals, .cells = allCells},
    {
        .axis = Axis::Location,
        .caption = "Local",
        .width = 1,
        .help = " Número de localización.  1 a 9.",
        .accepts = oneCharacterIn<'1', '9'>,
        .exportMark = ExportMark::ThirdCharacter,
        .exportLine = EntityLine::LocationCode,
        .mark = "L",
        .cells = oneLocation,
    },
    {
        .axis = Axis::SuperCategory,
        .caption = "Super",
        .width = 1,
        .help = " Número de supercategoría.  1 a 8.",
        .accepts = oneCharacterIn<'1', '8'>,
        .panel = namesPanel,
        .lookup = superCategoryName,
        .exportMark = ExportMark::ThirdCharacterOfLongName,
        .exportLine = EntityLine::CodeAndName,
        .mark = "Sup",
        .cells = oneSuperCategory,
    },
};

}  // namespace

const EntityAxis& entityAxis(Axis axis) {
  for (const EntityAxis& a : kAxes)
    if (a.axis == axis) return a;
  return kAxes[0];
}

}  // namespace klv
