// Creates a demo data directory: parameters, POS-B, ASC-B and a year of sample
// days (every fourth day of 2026) accumulated through the sales interface.
//   klvdemo DIR   (the system password of the demo on standard input)
// The data are the same on every run.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <sstream>

#include <fstream>

#include "daydata/posbuilder.h"
#include "daydata/zipbuilder.h"
#include "platform/context.h"
#include "platform/text.h"
#include "shared/records.h"
#include "statsdb/in2klv.h"
#include "statsdb/intklv.h"
#include "statsdb/install.h"
#include "statsdb/records.h"

namespace {
using namespace klv;

// One menu item, used twice: demoDay draws sales from it, and main writes it to the ASC-B export.
// The price includes VAT, which is why demoDay takes the tax out of a check's total instead of
// adding it on top.
struct Plu {
  const char* code;
  const char* name;
  const char* shortName;
  double price;
};
// The leading digits of a code name its groups in main's table: 11201 belongs to 1, 11 and 112. A
// new item needs its prefixes there too. Adding, removing or reordering rows changes the generated
// sales, since items are drawn by index.
constexpr Plu kPlus[] = {
    {"11101", "SOPA DE TORTILLA", "SOPA TOR", 45},   {"11201", "CREMA DE ELOTE", "CREMA EL", 42},
    {"12101", "ENSALADA CESAR", "ENS CESA", 65},     {"21101", "FILETE A LA PARRILLA", "FILETE", 180},
    {"21201", "POLLO EN MOLE", "POLLO MO", 120},     {"22101", "PESCADO EMPAPELADO", "PESCADO", 150},
    {"31101", "PASTEL DE CHOCOLATE", "PASTEL", 55},  {"31201", "FLAN NAPOLITANO", "FLAN", 40},
    {"51101", "REFRESCO", "REFRESCO", 20},           {"51102", "AGUA MINERAL", "AGUA MIN", 18},
    {"61101", "CERVEZA NACIONAL", "CERVEZA", 35},    {"62101", "VINO TINTO COPA", "VINO TIN", 70},
    {"71101", "CAFE AMERICANO", "CAFE", 22},         {"81101", "TEQUILA", "TEQUILA", 60},
};
// Code, full name, short name. demoDay draws the row with a literal 5, so the number of rows and
// that literal must change together.
const char* kWaiters[][3] = {{"0101", "MARIA GONZALEZ", "MARIA"}, {"0102", "JOSE HERNANDEZ", "JOSE"},
                             {"0103", "ANA MARTINEZ", "ANA"},     {"0104", "LUIS RAMIREZ", "LUIS"},
                             {"0105", "CARMEN TORRES", "CARMEN"}};

std::string two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

// Builds one day's checks. The seed is the caller's and is left advanced, so a day's content
// depends on the days built before it, and adding or moving a call to next changes everything that
// follows.
fixture::DayFileBuilder demoDay(int month, int day, std::uint32_t& seed) {
  auto next = [&](std::uint32_t m) {
    // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on every platform. The
    // low bits of such a generator repeat quickly, hence the shift before the remainder.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % m;
  };
  // Month, day, year: 5 January gives "010526".
  std::string date = two(month) + two(day) + "26";
  fixture::DayFileBuilder d(date, date);
  int checks = 12 + static_cast<int>(next(10));
  for (int c = 0; c < checks; ++c) {
    const auto* w = kWaiters[next(5)];
    int h = 13 + static_cast<int>(next(12));  // 13 to 24; the POS writes 24 as "00"
    std::string hour = two(h == 24 ? 0 : h);
    // Drawn once per check, so the items and their check carry the same location.
    std::string location = std::to_string(1 + next(3));
    int items = 2 + static_cast<int>(next(5));
    double total = 0;
    for (int i = 0; i < items; ++i) {
      const Plu& p = kPlus[next(sizeof kPlus / sizeof kPlus[0])];
      int q = 1 + static_cast<int>(next(3));
      bool voided = next(25) == 0;
      char amount[16];
      std::snprintf(amount, sizeof amount, "%.2f", p.price * q);
      // A voided item is still written below with its amount and the mark V, but stays out of the
      // check's total.
      if (!voided) total += p.price * q;
      d.item({.hour = hour, .waiter = w[0], .plu = p.code, .itemText = p.shortName, .quantity = std::to_string(q),
              .amount = amount, .voidMark = voided ? "V" : " ", .shortNameMark = "1", .location = location});
    }
    char value[16], tax[16];
    std::snprintf(value, sizeof value, "%.2f", total);
    // Tax contained in a gross total at 16 percent: 180.00 gives 24.83. The rate must agree with
    // the one main stores in the parameters.
    std::snprintf(tax, sizeof tax, "%.2f", total * 0.16 / 1.16);
    d.check({.hour = hour, .waiter = w[0], .shortName = w[2], .customers = std::to_string(1 + next(4)),
             .notes = "1", .checkValue = value, .taxAmount = tax, .checkCode = "A", .location = location,
             .saleDate = date});
  }
  return d;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: klvdemo DIR   (the demo's system password on standard input)\n";
    return 2;
  }
  fs::path dir = fs::absolute(argv[1]);
  std::string pw;
  std::getline(std::cin, pw);
  if (!pw.empty() && pw.back() == '\r') pw.pop_back();
  // Has to come first, because the steps below read and rewrite records in files already in the
  // directory. An empty string means success.
  std::string err = InstallDataDirectory(dir, {cp("RESTAURANTE DEMOSTRACION"), cp(pw), 50, 500, "261231"});
  if (!err.empty()) {
    std::cerr << "klvdemo: " << err << '\n';
    return 1;
  }
  {  // tax rate, prices with VAT, food and drink classes of the super-categories
    namespace R = ParametersRecord;
    // Read, change and write back, so the fields not set here keep their installed values.
    Record r = fixture::readRecord(dir / R::kFile, 1, R::kLength);
    r.set(R::optionFlags, "01");
    r.setSingle(R::taxRate, 0, 16.0f);
    r.set(R::classTable, "AAAABBBB");
    fixture::writeRecord(dir / R::kFile, 1, r);
  }
  fixture::PosMasterBuilder master;
  long rec = 1;
  for (auto& w : kWaiters) {
    master.employee(rec, w[0], w[1], w[2]);
    // The five waiters go in under 1, 3, 5, 7 and 9.
    rec += 2;
  }
  master.write(dir / PosEmployeeRecord::kFile);
  fixture::PluExportBuilder asc;
  const char* groups[][2] = {{"1", "ENTRADAS"}, {"2", "PLATOS FUERTES"}, {"3", "POSTRES"}, {"5", "REFRESCOS"},
                             {"6", "CERVEZAS Y VINOS"}, {"7", "CAFES"}, {"8", "LICORES"}, {"11", "SOPAS"},
                             {"12", "ENSALADAS"}, {"21", "CARNES"}, {"22", "PESCADOS"}, {"31", "REPOSTERIA"},
                             {"111", "CALDOS"}, {"112", "CREMAS"}, {"121", "VERDES"}, {"211", "RES"},
                             {"212", "AVES"}, {"221", "MARISCOS"}, {"311", "PASTELES"}, {"312", "FLANES"},
                             {"51", "BEBIDAS"}, {"511", "REFRESCOS"}, {"61", "CERVEZAS"}, {"611", "NACIONAL"},
                             {"62", "VINOS"}, {"621", "TINTOS"}, {"71", "CAFETERIA"}, {"711", "CAFES"}};
  // The short name is the first eight characters: "PLATOS FUERTES" becomes "PLATOS F", while "RES"
  // stays whole.
  for (auto& g : groups) asc.add(g[0], g[1], std::string(g[1]).substr(0, 8));
  // demoDay still sells 81101, so the sample days contain a code with no entry in the export.
  for (const Plu& p : kPlus)
    if (std::string(p.code) != "81101") asc.add(p.code, p.name, p.shortName);  // one PLU the export lacks
  asc.write(dir / PluExportRecord::kFile);

  Paths paths = Paths::fromEnvironment();
  // Only the data directory is replaced; the other paths, including the one for the printer file,
  // still come from the environment.
  paths.data = dir;
  auto video = VideoMemory::createPrivate();
  NoKeys keys;
  auto printer = makeFilePrinter((paths.driveC / "PRN").string());
  SystemClock clock;
  FakeProcessRunner processes;
  // Declared outside the loop so that the sequence runs on from day to day instead of repeating
  // the same day.
  std::uint32_t seed = 2026;
  int days = 0;
  for (int slot = 1; slot <= kDaySlots; slot += 4) {
    DaySlot s{slot};
    // Slots exist for dates the calendar lacks, such as 30 February. They are skipped before
    // demoDay runs, so they draw no numbers.
    if ((s.month() == 2 && s.day() > 28) || (s.day() == 31 && (s.month() == 4 || s.month() == 6 ||
                                                                s.month() == 9 || s.month() == 11)))
      continue;
    // Every day is written to the same file name, so each must be accumulated before the next one
    // replaces it.
    demoDay(s.month(), s.day(), seed).write(dir / PosDayFile::kFile);
    std::ostringstream log;  // each day's summary line: shown only when the day fails
    ProgramContext ctx(paths, *video, keys, *printer, clock, processes, log);
    // December's days come in through the day close, the others as archived days.
    if (runInContext(ctx, s.month() == 12 ? IntklvMain : In2klvMain) != 0) {
      std::cerr << log.str() << "klvdemo: the day " << two(s.month()) << two(s.day()) << " was not accumulated\n";
      return 1;
    }
    ++days;
  }
  {  // Waiter groups (the card editor's work): the cards in two groups.
    namespace C = WaiterCardRecord;
    long cards = static_cast<long>(fs::file_size(dir / C::kFile) / C::kLength);
    for (long r = 1; r <= cards; ++r) {
      Record card = fixture::readRecord(dir / C::kFile, r, C::kLength);
      // Odd records go to group 1, even ones to group 2.
      card.setI16(C::waiterGroup, 0, static_cast<std::int16_t>(r % 2 ? 1 : 2));
      fixture::writeRecord(dir / C::kFile, r, card);
    }
  }
  {  // The archive directory: a few days of January not yet accumulated, zipped
     // as the POS archives them, for the accumulation of previous days.
    fs::create_directories(dir / "ORDERS");
    // A seed of its own keeps the archived days independent of how many numbers the year's loop
    // has drawn.
    std::uint32_t archiveSeed = 1999;
    // The loop above takes every fourth slot, starting with 1 and 5, so these dates fall between
    // accumulated days.
    for (int day : {2, 3, 4}) {
      // 2 January becomes ORDE0102.ZIP, holding ORDE0102.QUE.
      std::string name = "ORDE01" + two(day);
      std::ofstream(dir / "ORDERS" / (name + ".ZIP"), std::ios::binary)
          << fixture::storedZip(name + ".QUE", demoDay(1, day, archiveSeed).bytes());
    }
  }
  std::cout << "demo data directory " << dir.string() << ": " << days << " days of 2026\n";
  return 0;
}
