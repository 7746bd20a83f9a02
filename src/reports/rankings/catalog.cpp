#include "reports/rankings/catalog.h"

#include <stdexcept>
#include <string>

namespace klv {
namespace {

constexpr const char* kHighMoversTitle = "  ALTO MOVIMIENTO DE PLUs";
constexpr const char* kProductivityTitle = "        POR PRODUCTIVIDAD";
constexpr std::array<const char*, 3> kHighMoverLists{"D08IND.KLV", "M08IND.KLV", "A08IND.KLV"};
constexpr std::array<const char*, 3> kProductivityLists{"D09IND.KLV", "M09IND.KLV", "A09IND.KLV"};

constexpr RankingSpec kSpecs[] = {
    {.program = "VP3KLV",
     .optionNumber = 23,
     .entity = RankedEntity::Plu,
     .rule = RankingRule::UnitsThenAmount,
     .units = UnitsRounding::Hundredths,
     .classChoice = ClassChoice::Prompt,
     .interactive = true,
     .daysRounded = true,
     .exportMark = 'X',
     .reportTitle = kHighMoversTitle,
     .screenSubtitle = "Alto movimiento PLUs",
     .namePromptTail = " Alto movimiento de PLUs.",
     .listFiles = kHighMoverLists,
     .tableFile = "DMAIND.KLV"},
    {.program = "VP3KLVA",
     .optionNumber = 0,
     .entity = RankedEntity::Plu,
     .rule = RankingRule::UnitsThenAmount,
     .units = UnitsRounding::AsStored,
     .classChoice = ClassChoice::Food,
     .interactive = false,
     .daysRounded = false,
     .exportMark = 'X',
     .reportTitle = kHighMoversTitle,
     .screenSubtitle = "",
     .namePromptTail = "",
     .listFiles = kHighMoverLists,
     .tableFile = "DMAIND.KLV"},
    {.program = "VP3KLVB",
     .optionNumber = 0,
     .entity = RankedEntity::Plu,
     .rule = RankingRule::UnitsThenAmount,
     .units = UnitsRounding::AsStored,
     .classChoice = ClassChoice::Drinks,
     .interactive = false,
     .daysRounded = false,
     .exportMark = 'X',
     .reportTitle = kHighMoversTitle,
     .screenSubtitle = "",
     .namePromptTail = "",
     .listFiles = kHighMoverLists,
     .tableFile = "DMAIND.KLV"},
    {.program = "VM7KLV",
     .optionNumber = 30,
     .entity = RankedEntity::Waiter,
     .rule = RankingRule::AmountThenUnits,
     .units = UnitsRounding::AsStored,
     .classChoice = ClassChoice::None,
     .interactive = true,
     .daysRounded = false,
     .exportMark = 'M',
     .reportTitle = kProductivityTitle,
     .screenSubtitle = "Productividad",
     .namePromptTail = " por productividad.",
     .listFiles = kProductivityLists,
     .tableFile = "PROIND.KLV"},
    {.program = "VM7KLVX",
     .optionNumber = 0,
     .entity = RankedEntity::Waiter,
     .rule = RankingRule::AmountThenUnits,
     .units = UnitsRounding::AsStored,
     .classChoice = ClassChoice::None,
     .interactive = false,
     .daysRounded = false,
     .exportMark = 'M',
     .reportTitle = kProductivityTitle,
     .screenSubtitle = "",
     .namePromptTail = "",
     .listFiles = kProductivityLists,
     .tableFile = "PROIND.KLV"},
};

}  // namespace

const RankingSpec* findRankingSpec(std::string_view program) {
  for (const RankingSpec& s : kSpecs)
    if (program == s.program) return &s;
  return nullptr;
}

const RankingSpec& rankingSpec(std::string_view program) {
  const RankingSpec* s = findRankingSpec(program);
  if (!s) throw std::logic_error("no ranking program " + std::string(program));
  return *s;
}

const RankingEntryLayout& entryLayout(RankedEntity e) {
  return e == RankedEntity::Plu ? HighMoverEntryRecord::kLayout : ProductivityEntryRecord::kLayout;
}

const char* classTitleOf(char classLetter) {
  switch (classLetter) {
    case 'A': return "ALIMENTOS";
    case 'B': return "BEBIDAS  ";
    case 'T': return "A y B    ";
    default: return "";
  }
}

}  // namespace klv
