#pragma once
// Waiter cards for the waiter reports: a few cards in two groups, written to
// VTAXME.KLV with the parameters record that counts them, and a report run
// through its main flow with a fake waiter pick list.
#include <string>
#include <vector>

#include "shared/picklist.h"
#include "supercategory/super_fixture.h"

namespace klv::test {

namespace W = WaiterCardRecord;

struct CardBuilder {
  Record rec = newWaiterCard();
  CardBuilder(const char* number, const char* shortName, std::int16_t group, std::uint8_t status = 0) {
    rec.set(W::waiterNumber, number);
    rec.set(W::shortName, shortName);
    rec.setI16(W::waiterGroup, 0, group);
    rec.setByte(W::status.offset, status);
  }
  CardBuilder& single(const Field& f, int month, int day, float v) {
    rec.setSingle(f, static_cast<std::uint32_t>(DaySlot::of(month, day).value - 1), v);
    return *this;
  }
  CardBuilder& count(const Field& f, int month, int day, std::int16_t v) {
    rec.setI16(f, static_cast<std::uint32_t>(DaySlot::of(month, day).value - 1), v);
    return *this;
  }
};

// Group 01: ANA (0012) and LUIS (0007), whose amounts cancel on 3 and 4
// January, and a free card (0020) that the group scan still takes; group 02:
// OTRO (0030) with a day at each side of the printout's separators; a damaged
// card of group -7 and PEPE (0050) of group 07.
inline std::vector<CardBuilder> sampleCards() {
  std::vector<CardBuilder> cards;
  cards.emplace_back("0012", "ANA     ", 1);
  cards.back()
      .single(W::salesAmount, 1, 1, 100.004f)
      .single(W::salesAmount, 1, 2, 0.004f)
      .single(W::salesAmount, 1, 3, 10)
      .single(W::salesAmount, 1, 4, 10)
      .single(W::salesAmount, 2, 1, 40)
      .single(W::salesUnits, 1, 1, 3)
      .count(W::checks, 1, 1, 2)
      .count(W::customers, 1, 1, 5)
      .single(W::cancelledAmount, 1, 5, 7.5f)
      .single(W::cancelledAmount, 1, 6, 0.004f)
      .single(W::cancelledUnits, 1, 5, 2);
  cards.emplace_back("0007", "LUIS    ", 1);
  cards.back().single(W::salesAmount, 1, 3, -10).single(W::salesAmount, 1, 4, -10).count(W::checks, 1, 1, 1);
  cards.emplace_back("0020", "LIBRE   ", 1, 1);
  cards.back().single(W::salesAmount, 1, 3, 5);
  cards.emplace_back("0030", "OTRO    ", 2);
  cards.back().single(W::salesAmount, 2, 1, 9999999).single(W::salesAmount, 2, 2, 10000000);
  cards.emplace_back("0040", "ROTA    ", -7);
  cards.back().single(W::salesAmount, 3, 1, 1000);
  cards.emplace_back("0050", "PEPE    ", 7);
  cards.back().single(W::salesAmount, 3, 1, 3);
  return cards;
}

inline void writeCards(TestBench& bench, const std::vector<CardBuilder>& cards, bool gross = false) {
  for (std::size_t i = 0; i < cards.size(); ++i)
    fixture::writeRecord(bench.data(W::kFile), static_cast<long>(i + 1), cards[i].rec);
  Parameters p = parametersFrom(Record(ParametersRecord::kLength, ' '));
  p.optionFlags = gross ? " 1" : " 0";
  p.taxRate = 16.0f;
  p.waiterCount = static_cast<float>(cards.size());
  fixture::writeRecord(bench.data(ParametersRecord::kFile), 1, parametersRecord(p));
}

// Runs the flow until it ends or the keys are used up; MROKLV hands back
// `picked` (blanks: nothing chosen).
inline void runWaiter(TestBench& bench, const char* program, const std::vector<Key>& keys,
                      const std::string& picked = "    ", bool gross = false) {
  writeCards(bench, sampleCards(), gross);
  bench.processes().addProgram("MROKLV", [&bench, picked] {
    HandBack(bench.ctx(), kWaiterHandOver, picked);
    return 0;
  });
  runFlowWithKeys(bench, program, keys);
}

}  // namespace klv::test
