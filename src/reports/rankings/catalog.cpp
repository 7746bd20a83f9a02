/*
 * Looks up ranking programs in constant tables: a name selects a row, and the row points to the
 * form shared by the programs that rank the same entity. Rows and forms are constexpr with static
 * storage, so the pointers and references handed out stay valid for the whole run.
 */
#include "reports/rankings/catalog.h"

#include <stdexcept>
#include <string>

namespace klv {
namespace {

// Three rows below share this form, so a change here reaches each of them. The list files are told
// apart by position alone: day, month, year.
constexpr RankingEntityForm kHighMovers{.entity = RankedEntity::Plu,
                                        .rule = RankingRule::UnitsThenAmount,
                                        .exportMark = 'X',
                                        .reportTitle = "  ALTO MOVIMIENTO DE PLUs",
                                        .listFiles = {"D08IND.KLV", "M08IND.KLV", "A08IND.KLV"},
                                        .tableFile = "DMAIND.KLV"};
constexpr RankingEntityForm kProductivity{.entity = RankedEntity::Waiter,
                                          .rule = RankingRule::AmountThenUnits,
                                          .exportMark = 'M',
                                          .reportTitle = "        POR PRODUCTIVIDAD",
                                          .listFiles = {"D09IND.KLV", "M09IND.KLV", "A09IND.KLV"},
                                          .tableFile = "PROIND.KLV"};

using U = UnitsRounding;
using K = ClassChoice;

// The rows that are not interactive leave out both screen texts, which then default to "".
constexpr RankingSpec kSpecs[] = {
    {.program = "VP3KLV", .form = &kHighMovers, .units = U::Hundredths,
     .classChoice = K::Prompt, .interactive = true, .daysRounded = true,
     .screenSubtitle = "Alto movimiento PLUs", .namePromptTail = " Alto movimiento de PLUs."},
    {.program = "VP3KLVA", .form = &kHighMovers, .units = U::AsStored, .classChoice = K::Food,
     .interactive = false, .daysRounded = false},
    {.program = "VP3KLVB", .form = &kHighMovers, .units = U::AsStored, .classChoice = K::Drinks,
     .interactive = false, .daysRounded = false},
    {.program = "VM7KLV", .form = &kProductivity, .units = U::AsStored,
     .classChoice = K::None, .interactive = true, .daysRounded = false,
     .screenSubtitle = "Productividad", .namePromptTail = " por productividad."},
    {.program = "VM7KLVX", .form = &kProductivity, .units = U::AsStored,
     .classChoice = K::None, .interactive = false, .daysRounded = false},
};

}  // namespace

// Compares the whole name, case included: "VP3KLV" does not stop at the VP3KLVA row. The first
// match wins, so names must stay unique.
const RankingSpec* findRankingSpec(std::string_view program) {
  for (const RankingSpec& s : kSpecs)
    if (program == s.program) return &s;
  return nullptr;
}

// For names that must be in the table: a miss throws instead of giving the caller a null to test.
const RankingSpec& rankingSpec(std::string_view program) {
  const RankingSpec* s = findRankingSpec(program);
  if (!s) throw std::logic_error("no ranking program " + std::string(program));
  return *s;
}

// Any entity other than Plu gets the waiter layout, so a new one needs its own branch here.
const RankingEntryLayout& entryLayout(RankedEntity e) {
  return e == RankedEntity::Plu ? HighMoverEntryRecord::kLayout : ProductivityEntryRecord::kLayout;
}

// Blanks pad the shorter titles to nine characters; an unknown letter, lower case included, gives
// an empty string without padding.
const char* classTitleOf(char classLetter) {
  switch (classLetter) {
    case 'A': return "ALIMENTOS";
    case 'B': return "BEBIDAS  ";
    case 'T': return "A y B    ";
    default: return "";
  }
}

}  // namespace klv
