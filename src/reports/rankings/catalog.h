#pragma once
// The ranking programs as data: VP3KLV, VP3KLVA, VP3KLVB (high movers: PLUs by
// units) and VM7KLV, VM7KLVX (waiter productivity: cards by amount), each a
// row naming its entity, how a day enters a period, the rounding of units, its
// class, whether someone is at the screen, and its files on drive C:.
#include <array>
#include <string_view>

#include "reports/rankings/records.h"

namespace klv {

enum class RankedEntity { Plu, Waiter };

// What ranks the entries and what makes a day count for a period.
enum class RankingRule {
  // Units first, then amount; a day counts when its units are not 0 (and,
  // with the PLU amount filter, its amount is not 0).
  UnitsThenAmount,
  // Amount first, then units; a day counts when its amount is not 0.
  AmountThenUnits,
};

enum class UnitsRounding { Hundredths, AsStored };

// The class of the high movers: asked at a prompt, or fixed by the program.
enum class ClassChoice { None, Prompt, Food, Drinks };

// What the rankings of one entity share: how they rank, their files on drive
// C: and their export file's title.
struct RankingEntityForm {
  RankedEntity entity;
  RankingRule rule;
  char exportMark;          // first character of the default export name
  const char* reportTitle;  // line 5 of the export file, title of the printout
  std::array<const char*, 3> listFiles;  // day, month to date, year to date
  const char* tableFile;
};

struct RankingSpec {
  const char* program;  // its option number is the program registry's
  const RankingEntityForm* form;
  UnitsRounding units;
  ClassChoice classChoice;
  bool interactive;            // prompts and browse; else built and printed at once
  bool daysRounded;            // days with sales: the day's amount rounded to hundredths first
  const char* screenSubtitle = "";
  const char* namePromptTail = "";  // after the name in the export-name help line
};

// The row of a program; nullptr for another name.
const RankingSpec* findRankingSpec(std::string_view program);
const RankingSpec& rankingSpec(std::string_view program);

// The entry layout of an entity's lists and table.
const RankingEntryLayout& entryLayout(RankedEntity e);

// The class letter and the 9-character class title ("" for no class).
const char* classTitleOf(char classLetter);

}  // namespace klv
