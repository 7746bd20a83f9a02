#pragma once
// A data directory for the maintenance programs: the parameters record, waiter
// cards and PLU records by field, and a bench whose key waits keep the screen.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "daydata/posbuilder.h"
#include "platform/context.h"
#include "shared/records.h"
#include "statsdb/records.h"
#include "testkit/bench.h"
#include "testkit/keyshots.h"

namespace klv::test {

struct Card {
  std::string number, name, shortName;
  std::int16_t group = 0;
  std::uint8_t status = 0;
};
struct Plu {
  std::string code, name, shortName;
  std::uint8_t status = 0;
};

// A card with a recognisable year array (so a rewrite that loses it shows).
inline Record waiterCard(const Card& c) {
  namespace W = WaiterCardRecord;
  Record r(W::kLength, 0);
  r.setByte(W::status.offset, c.status);
  r.set(W::waiterNumber, c.number);
  r.set(W::name, c.name);
  r.set(W::shortName, c.shortName);
  r.setI16(W::waiterGroup, 0, c.group);
  for (std::uint32_t i = 0; i < 372; ++i) r.setSingle(W::salesAmount, i, static_cast<float>(i) + 0.5f);
  r.setI16(W::checks, 40, 7);
  return r;
}

inline Record pluRecord(const Plu& p) {
  namespace P = PluStatsRecord;
  Record r(P::kLength, 0);
  r.setByte(P::status.offset, p.status);
  r.set(P::pluCode, p.code);
  r.set(P::name, p.name);
  r.set(P::shortName, p.shortName);
  for (std::uint32_t i = 0; i < 372; ++i) r.setSingle(P::salesUnits, i, static_cast<float>(i));
  return r;
}

inline void writeParameters(const TestBench& b, float waiterCount, float pluCount) {
  fixture::writeRecord(b.data(ParametersRecord::kFile), 1,
                       fixture::parametersRecord("REST TEST", "CLAVE", 50, 500, waiterCount, pluCount));
}

inline void writeCards(const TestBench& b, const std::vector<Card>& cards) {
  long n = 0;
  for (const Card& c : cards) fixture::writeRecord(b.data(WaiterCardRecord::kFile), ++n, waiterCard(c));
}

inline void writePlus(const TestBench& b, const std::vector<Plu>& plus) {
  long n = 0;
  for (const Plu& p : plus) fixture::writeRecord(b.data(PluStatsRecord::kFile), ++n, pluRecord(p));
}

// The workday record every menu program reads first.
inline void writeWorkday(const TestBench& b) {
  fixture::writeRecord(b.data(WorkdayRecord::kFile), 1,
                       fixture::workdayRecord("REST TEST", "15", "Mar", "26", "260315"));
}

// A bench whose key waits keep the screen.
struct ShotBench {
  TestBench tb;
  ShotKeys keys{tb.video()};
  std::ostringstream log;
  ProgramContext ctx{tb.paths(), tb.video(), keys, tb.printer(), tb.clock(), tb.processes(), log};
  int run(const ProgramMain& main) { return runInContext(ctx, main); }
  // The text of the last shot at a place.
  std::string shot(int row, int col, int len, int back = 1) const {
    return shotText(keys.shots.at(keys.shots.size() - static_cast<std::size_t>(back)), row, col, len);
  }
};

}  // namespace klv::test
