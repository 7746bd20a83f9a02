/*
 * Drives MENKLVMain with scripted keys and checks the menu tree, the screens and the programs it
 * starts. A picture of the screen is kept at each key wait, so shots[n] is what stood there after
 * n keys. When the script runs out, the key source throws, and run() turns that into false, so the
 * last shot is the screen the menu came to rest on. Expected screens are composed by topScreen and
 * then popUp, from the outer level to the inner, because later boxes cover earlier ones. Records,
 * children and keys have to be in place before run().
 */
#include "shell/menu.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "daydata/posbuilder.h"
#include "platform/text.h"
#include "reports/engine/model/catalog.h"
#include "shared/programs.h"
#include "shared/records.h"
#include "testkit/bench.h"
#include "testkit/keyshots.h"

namespace klv {
namespace {

using Image = test::ScreenImage;

constexpr std::uint8_t kFace = makeAttr(15, 7);
// Boxes have their top and left lines in kFace and their right and bottom lines in kEdge, which
// differ only in the first colour.
constexpr std::uint8_t kEdge = makeAttr(0, 7);
// Both colours are the same, so nothing written in it would be visible, but the blanks of the
// panel still carry this attribute and are compared with it.
constexpr std::uint8_t kPanel = makeAttr(7, 7);
constexpr std::uint8_t kHighlight = makeAttr(15, 1);

// A key script that keeps the screen as it was at every key wait.
using SnapshotKeys = test::ShotKeys;

const Key kEnter = Key::chr(key::Enter), kEsc = Key::chr(key::Esc), kUp = Key::ext(key::Up),
          kDown = Key::ext(key::Down);
// Counts on F1 to F10 having consecutive codes: fkey(8) is key::F1 + 7.
Key fkey(int n) { return Key::ext(key::F1 + n - 1); }

void writeWorkday(const test::TestBench& tb, const std::string& company, const char* day, const char* month,
                  const char* year, const char* date) {
  // It is record 1 each time, so a second call replaces the workday. Children use that to show
  // whether the menu reads the record again.
  fixture::writeRecord(tb.data(WorkdayRecord::kFile), 1, fixture::workdayRecord(company, day, month, year, date));
}

// The menu over a data directory with the workday record of 15-Mar-26.
struct MenuBench {
  MenuBench() { writeWorkday(tb, "REST TEST", "15", "Mar", "26", "260315"); }
  // Has to come before keys and ctx, which are built from its devices.
  test::TestBench tb;
  SnapshotKeys keys{tb.video()};
  std::ostringstream log;
  ProgramContext ctx{tb.paths(), tb.video(), keys, tb.printer(), tb.clock(), tb.processes(), log};

  // Runs the menu until it ends (true) or waits for a key past the script (false).
  bool run() {
    // The exception leaves the menu in the middle of its wait. The bench keeps the screen, so a
    // test can still look at it and at the cursor afterwards.
    try {
      EXPECT_EQ(runInContext(ctx, MENKLVMain), 0);
      return true;
    } catch (const ScriptedKeys::Exhausted&) {
      return false;
    }
  }
  // A child that draws over the whole screen.
  void addChild(const std::string& name) {
    // The child keeps a pointer to this bench, so the bench must stay where it is until the run is
    // over.
    tb.processes().addProgram(name, [this] {
      ctx.screen.color(14, 4);
      // Wiping the whole screen makes the menu restore or redraw it all: a cell it forgot would
      // show up in the comparison.
      ctx.screen.cls();
      ctx.screen.printAt(12, 30, "PANTALLA DEL HIJO");
      return 0;
    });
  }
  const std::vector<std::string>& calls() { return tb.processes().calls(); }
  // Needs a run that waited for a key at least once.
  const Image& last() const { return keys.shots.back(); }
};

// The screen the menu should show, built from what each part draws.
struct ScreenModel {
  // Cells start as zero bytes in character and colour, so a test has to put the whole screen
  // before it compares.
  Image img{};
  void put(int r, int c, std::string_view utf8, std::uint8_t attr) {
    // cp() gives one byte for each screen column, whereas a line character takes three bytes in
    // UTF-8. Counting columns on the UTF-8 text would go wrong.
    for (unsigned char ch : cp(utf8)) {
      const int i = VideoMemory::index(r, c++);
      img[static_cast<std::size_t>(i)] = ch;
      // A cell is two bytes, the character and then its attribute.
      img[static_cast<std::size_t>(i) + 1] = attr;
    }
  }
  void attr(int r, int c, int len, std::uint8_t a) {
    // Recolours cells and leaves their characters, as a highlight bar needs.
    for (int k = 0; k < len; ++k) img[static_cast<std::size_t>(VideoMemory::index(r, c + k)) + 1] = a;
  }
};

// Repeats a whole string because a line character is several bytes in UTF-8, which the fill
// constructor of std::string cannot repeat.
std::string rep(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Background, header, function-key bar.
ScreenModel topScreen(const std::string& company, const std::string& date) {
  ScreenModel m;
  // The sides and blanks also go over rows 4 and 5, where the header box ends and the panel
  // begins. The horizontal lines below have to be put afterwards to replace them.
  for (int r = 2; r <= 20; ++r) {
    m.put(r, 1, "│", kFace);
    m.put(r, 2, std::string(78, ' '), kPanel);
    m.put(r, 80, "│", kEdge);
  }
  for (int r : {1, 5}) m.put(r, 1, "┌" + rep("─", 78) + "┐", kFace);
  for (int r : {4, 21}) {
    m.put(r, 1, "└", kFace);
    m.put(r, 2, rep("─", 78) + "┘", kEdge);
  }
  m.put(2, 3, date, kFace);
  m.put(2, 31, "ANALISIS DE VENTAS", kFace);
  m.put(2, 59, "Derechos Reservados", kFace);
  m.put(3, 3, "Menú Principal", kFace);
  // Centres the name by its byte count, so it has to be plain ASCII. "REST TEST" has 9 letters:
  // (79 - 9) / 2 + 1 = column 36.
  m.put(3, (79 - static_cast<int>(company.size())) / 2 + 1, company, kFace);
  m.put(3, 61, "Sistemas BRAVIO", kFace);
  m.put(22, 1, "┌──F1────┬───F2────┬───F3────┬───F4────┬───F5────┬───F6────┬───F7────┬───F8────┐", kFace);
  m.put(23, 1, "│ Ventas │  Ventas │  Ventas │  Ventas │Venta en │Clientes │ Paráme- │Salir del│", kFace);
  m.put(24, 1, "│Totales │ Localiz │   Plu   │  Mesero │Unidades │Atendidos│  tros   │ Sistema │", kFace);
  m.put(25, 1, "└" + rep("─", 78) + "┘", kFace);
  return m;
}

// A pop-up as the menu draws it (with the bar's edge it repaints).
void popUp(ScreenModel& m, MenuBox b, const std::vector<std::string>& items, int highlighted) {
  // Columns between the two sides: the top box {8, 10, 12, 29} has 29 - 10 - 1 = 18, and its three
  // items lie on rows 9 to 11.
  const int w = b.right - b.left - 1;
  m.put(b.top, b.left, "┌" + rep("─", w) + "┐", kFace);
  for (int r = b.top + 1; r < b.bottom; ++r) {
    m.put(r, b.left, "│", kFace);
    m.put(r, b.left + 1, std::string(static_cast<std::size_t>(w), ' '), kFace);
    m.put(r, b.right, "│", kEdge);
  }
  m.put(b.bottom, b.left, "└", kFace);
  m.put(b.bottom, b.left + 1, rep("─", w) + "┘", kEdge);
  for (std::size_t i = 0; i < items.size(); ++i) m.put(b.top + 1 + static_cast<int>(i), b.left + 2, items[i], kFace);
  // highlighted counts from 1, so item 1 is on the row below the top line. The bar spans the whole
  // inside of the box, not just the text.
  m.attr(b.top + highlighted, b.left + 1, w, kHighlight);
  m.put(23, 80, "│", kEdge);
  m.put(24, 80, "│", kEdge);
  // Columns 2 to 80 of the bottom line turn to kEdge. Its left corner and the bar's top line keep
  // kFace.
  m.attr(25, 2, 79, kEdge);
}

const std::vector<std::string> kTopItems = {"1) Ventas", "2) Cancelaciones", "3) Mantenimiento"};
const std::vector<std::string> kAxisItems = {"1) Totales",       "2) Por localización", "3) Por supercategoría",
                                             "4) Por categoría", "5) Por subcategoría", "6) Por plu",
                                             "7) Por mesero",    "8) Por hora"};
// The trailing blanks belong to the texts, which the tree test compares exactly.
const std::vector<std::string> kMaintenanceItems = {"1) Parámetros",
                                                    "2) Acumula días anteriores  ",
                                                    "3) Borra   días anteriores  ",
                                                    "4) Actualiza nombres PLUs   ",
                                                    "5) Actualiza nombres numeros",
                                                    "6) Modifica claves de acceso",
                                                    "7) Modifica tarjetas"};
const std::vector<std::string> kMeasureItems = {"1) Por importe",
                                                "2) En unidades",
                                                "3) Por número de cuentas",
                                                "4) Por número de notas",
                                                "5) Por clientes atendidos",
                                                "6) Consumo prom x cliente",
                                                "7) Consumo prom x cuenta"};
// From item 4 on the numbers part from kMeasureItems: 4 is the clients here and the notes there,
// so the same digit opens a different report.
const std::vector<std::string> kWaiterItems = {"1) Por importe",
                                               "2) En unidades",
                                               "3) Por número de cuentas",
                                               "4) Por clientes atendidos",
                                               "5) Consumo prom x cliente",
                                               "6) Consumo prom x cuenta",
                                               "7) Por productividad"};
const std::vector<std::string> kPluItems = {"1) Por importe", "2) En unidades", "3) Alto movimiento"};
const std::vector<std::string> kTwoItems = {"1) Por importe", "2) En unidades"};

// Cell by cell; the first difference is reported.
void expectScreen(const Image& got, const Image& want) {
  // A failed ASSERT returns from this helper only, and the calling test goes on. Stopping at the
  // first difference keeps one shifted line from flooding the log with up to two failures a cell.
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      const auto i = static_cast<std::size_t>(VideoMemory::index(r, c));
      ASSERT_EQ(toUtf8(std::string(1, static_cast<char>(got[i]))), toUtf8(std::string(1, static_cast<char>(want[i]))))
          << "character at " << r << "," << c;
      ASSERT_EQ(got[i + 1], want[i + 1]) << "colour at " << r << "," << c;
    }
}

std::vector<std::string> texts(const PopUpMenu& p) {
  std::vector<std::string> out;
  for (const MenuItem& i : p.items) out.emplace_back(i.text);
  return out;
}

TEST(MenuTree, PopUpsBoxesAndItems) {
  const auto tree = MenuTree();
  ASSERT_EQ(tree.size(), 20u);
  struct Expected {
    MenuBox box;
    const std::vector<std::string>* items;
  };
  // The height follows from the number of items: seven has 20 - 12 - 1 = 7 rows inside, two has 2
  // and axes has 8.
  const MenuBox seven{12, 37, 20, 65}, two{17, 37, 20, 54}, axes{10, 20, 19, 44};
  // In tree order: 0 is the top, 1 and 2 the axes of the two branches, 3 maintenance, 4 to 11 the
  // Ventas reports and 12 to 19 the Cancelaciones reports. The PLU list is the sixth axis, hence
  // index 4 + 5 = 9.
  const Expected expected[20] = {
      {{8, 10, 12, 29}, &kTopItems},
      {axes, &kAxisItems},
      {axes, &kAxisItems},
      {{10, 20, 18, 51}, &kMaintenanceItems},
      {seven, &kMeasureItems},
      {seven, &kMeasureItems},
      {two, &kTwoItems},
      {two, &kTwoItems},
      {two, &kTwoItems},
      {{16, 37, 20, 58}, &kPluItems},
      {seven, &kWaiterItems},
      {seven, &kMeasureItems},
      {two, &kTwoItems},
      {two, &kTwoItems},
      {two, &kTwoItems},
      {two, &kTwoItems},
      {two, &kTwoItems},
      {two, &kTwoItems},
      {two, &kTwoItems},
      {two, &kTwoItems},
  };
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    const PopUpMenu& p = tree[static_cast<std::size_t>(i)];
    EXPECT_EQ(p.box.top, expected[i].box.top);
    EXPECT_EQ(p.box.left, expected[i].box.left);
    EXPECT_EQ(p.box.bottom, expected[i].box.bottom);
    EXPECT_EQ(p.box.right, expected[i].box.right);
    EXPECT_EQ(texts(p), *expected[i].items);
    // The box holds exactly its items.
    EXPECT_EQ(p.box.bottom - p.box.top - 1, static_cast<int>(p.items.size()));
  }
  // The second level opens the axes of its branch, in item order.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tree[0].items[static_cast<std::size_t>(i)].subMenu, kVentasMenu + i);
  for (int a = 0; a < 8; ++a) {
    EXPECT_EQ(tree[kVentasMenu].items[static_cast<std::size_t>(a)].subMenu, kFirstVentasAxis + a);
    EXPECT_EQ(tree[kCancelacionesMenu].items[static_cast<std::size_t>(a)].subMenu, kFirstCancelacionesAxis + a);
  }
}

TEST(MenuTree, ProgramsAndOptionNumbersInTreeOrder) {
  const auto tree = MenuTree();
  // One letter for each entry of kAxisItems, in the same order. A program's name is branch, axis
  // letter, item number and KLV: Ventas, the eighth axis, item 3 gives VH3KLV.
  const std::string axes = "TLSCBPMH";
  std::vector<std::string> programs;
  std::vector<int> options;
  for (const char* branch : {"V", "C"}) {
    const int first = branch[0] == 'V' ? kFirstVentasAxis : kFirstCancelacionesAxis;
    for (int a = 0; a < 8; ++a) {
      const PopUpMenu& p = tree[static_cast<std::size_t>(first + a)];
      for (std::size_t j = 0; j < p.items.size(); ++j) {
        // An item that starts a program opens no pop-up, which is marked by -1.
        EXPECT_EQ(p.items[j].subMenu, -1);
        EXPECT_EQ(std::string(p.items[j].program),
                  branch + std::string(1, axes[static_cast<std::size_t>(a)]) + std::to_string(j + 1) + "KLV");
        programs.emplace_back(p.items[j].program);
        // programs and options grow together, so options[i] belongs to programs[i] in the checks
        // below.
        options.push_back(p.items[j].optionNumber);
      }
    }
  }
  // Maintenance comes last in the numbering: 37 Ventas reports and 16 Cancelaciones reports take 1
  // to 53, which leaves 54 to 60.
  const char* maintenance[] = {"PARKLV", "ADAKLV", "BDAKLV", "ANPKLV", "ANMKLV", "MCAKLV", "AEMKLV"};
  for (std::size_t j = 0; j < 7; ++j) {
    EXPECT_EQ(std::string(tree[kMantenimientoMenu].items[j].program), maintenance[j]);
    programs.emplace_back(tree[kMantenimientoMenu].items[j].program);
    options.push_back(tree[kMantenimientoMenu].items[j].optionNumber);
  }
  // Stops the test here on a wrong count, because the loop below indexes 60 entries.
  ASSERT_EQ(programs.size(), 60u);
  EXPECT_EQ(std::set<std::string>(programs.begin(), programs.end()).size(), 60u);
  // Numbers run from 1 to 60 without a gap, in the order in which the tree was walked.
  for (int n = 1; n <= 60; ++n) EXPECT_EQ(options[static_cast<std::size_t>(n - 1)], n) << programs[n - 1];
  // Spot checks named with the tree.
  EXPECT_EQ(std::string(tree[kFirstVentasAxis + 7].items[0].program), "VH1KLV");
  EXPECT_EQ(std::string(tree[kFirstVentasAxis + 5].items[2].program), "VP3KLV");
  EXPECT_EQ(std::string(tree[kFirstCancelacionesAxis + 5].items[1].program), "CP2KLV");
  // The report programs built so far check the same option numbers.
  std::size_t checked = 0;
  for (std::size_t i = 0; i < programs.size(); ++i)
    if (const ReportSpec* s = findReportSpec(programs[i])) {
      EXPECT_EQ(optionNumberOf(s->program), options[i]) << programs[i];
      ++checked;
    }
  // Programs with no report specification are skipped above, so without this the loop could pass
  // having compared nothing.
  EXPECT_GT(checked, 0u);
}

TEST(MenuTree, FunctionKeys) {
  const auto keys = FunctionKeys();
  ASSERT_EQ(keys.size(), 8u);
  // The comma parts the two lines of a label, which stand one above the other on rows 23 and 24 of
  // the bar.
  const char* labels[] = {"Ventas,Totales",    "Ventas,Localiz",     "Ventas,Plu",   "Ventas,Mesero",
                          "Venta en,Unidades", "Clientes,Atendidos", "Paráme-,tros", "Salir del,Sistema"};
  const char* programs[] = {"VT1KLV", "VL1KLV", "VP1KLV", "VM1KLV", "VT2KLV", "VT5KLV", "PARKLV"};
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(std::string(keys[i].label), labels[i]);
    if (i < 7) {
      EXPECT_EQ(std::string(keys[i].program), programs[i]);
    }
  }
  // F8 starts no program. Its null must not reach the std::string built in the loop, hence the
  // test for i < 7.
  EXPECT_EQ(keys[7].program, nullptr);
}

TEST(MainMenu, TopLevelScreenCellByCell) {
  MenuBench b;
  // With no keys at all the menu draws once and stops at its first wait.
  EXPECT_FALSE(b.run());
  // The record holds the year as "26", and the header shows it with the century.
  ScreenModel want = topScreen("REST TEST", "15-Mar-2026");
  popUp(want, {8, 10, 12, 29}, kTopItems, 1);
  ASSERT_EQ(b.keys.shots.size(), 1u);
  expectScreen(b.last(), want.img);
  EXPECT_TRUE(b.calls().empty());
  // The cursor stands at row 25, column 79 while the menu waits.
  EXPECT_EQ(b.ctx.screen.row(), 25);
  EXPECT_EQ(b.ctx.screen.col(), 79);
}

TEST(MainMenu, ThirdLevelPopUpScreenCellByCell) {
  MenuBench b;
  // "2" opens Cancelaciones at once; Down Down Enter opens Por supercategoría.
  b.keys.type("2");
  for (Key k : {kDown, kDown, kEnter}) b.keys.push(k);
  EXPECT_FALSE(b.run());
  ScreenModel want = topScreen("REST TEST", "15-Mar-2026");
  popUp(want, {8, 10, 12, 29}, kTopItems, 2);
  // This box covers the lower right corner of the first one and is itself partly covered by the
  // next, so the three calls have to stay in this order.
  popUp(want, {10, 20, 19, 44}, kAxisItems, 3);
  popUp(want, {17, 37, 20, 54}, kTwoItems, 1);
  expectScreen(b.last(), want.img);
}

TEST(MainMenu, MissingWorkdayRecordStillShowsTheMenu) {
  MenuBench b;
  // The bench's constructor has written the record, so it has to be taken away again before the
  // run.
  std::filesystem::remove(b.tb.data(WorkdayRecord::kFile));
  EXPECT_FALSE(b.run());
  EXPECT_EQ(toUtf8(b.ctx.screen.text(9, 11, 10)), " 1) Ventas");
  // Looking for the record must not leave a new file behind.
  EXPECT_FALSE(std::filesystem::exists(b.tb.data(WorkdayRecord::kFile)));
}

// A child started from a pop-up: the same pop-up comes back at the same item
// over the screen as it was, and Enter starts the same program again.
TEST(MainMenu, ChildFromPopUpComesBackToTheSamePopUpAndItem) {
  struct Case {
    const char* program;
    std::vector<Key> keys;  // up to the choice; one Enter more starts it again
    int highlightRow, highlightColumn;
  };
  // The highlighted row is the box's top plus the item's number: VH3KLV is item 3 of the box that
  // starts on row 12, so row 15. For CP2KLV, Up from item 1 wraps round to the last item, 2, on
  // row 17 + 2 = 19.
  const Case cases[] = {
      {"VH3KLV", {Key::chr('1'), Key::chr('8'), kDown, kDown, kEnter}, 15, 38},
      {"VH1KLV", {Key::chr('1'), Key::chr('8'), Key::chr('1')}, 13, 38},
      {"MCAKLV", {Key::chr('3'), Key::chr('6')}, 16, 21},
      {"CP2KLV", {Key::chr('2'), Key::chr('6'), kUp, kEnter}, 19, 38},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.program);
    MenuBench b;
    Image first{}, second{};
    int runs = 0;
    b.tb.processes().addProgram(k.program, [&] {
      // Keeps the screen as the child finds it, before the child draws, with the first start and
      // the second in separate images.
      b.tb.video().copyOut((runs++ == 0 ? first : second).data());
      b.ctx.screen.color(14, 4);
      b.ctx.screen.cls();
      b.ctx.screen.printAt(12, 30, "PANTALLA DEL HIJO");
      // The menu reads no workday record after a child of a pop-up.
      writeWorkday(b.tb, "OTRA EMPRESA", "16", "Abr", "27", "270416");
      return 0;
    });
    for (Key key : k.keys) b.keys.push(key);
    // No arrow or digit comes before this Enter, so a second start of the same program proves that
    // the choice was kept.
    b.keys.push(kEnter);
    EXPECT_FALSE(b.run());
    ASSERT_EQ(b.calls(), (std::vector<std::string>{k.program, k.program}));
    // Back: the screen the child was started over, the chosen item highlighted.
    expectScreen(b.last(), first);
    expectScreen(second, first);
    EXPECT_EQ(b.last()[static_cast<std::size_t>(VideoMemory::index(k.highlightRow, k.highlightColumn)) + 1],
              kHighlight);
    // The header still shows the old company although the child replaced the record.
    EXPECT_EQ(b.ctx.screen.text(3, 36, 9), "REST TEST");
  }
}

TEST(MainMenu, EscGoesUpOneLevelOverTheScreenAsItWas) {
  MenuBench b;
  b.keys.type("1");
  for (Key k : {kDown, kDown, kDown, kEnter, kEsc}) b.keys.push(k);  // Ventas > Por categoria, back
  b.keys.push(kEsc);                                                 // back to the top
  EXPECT_FALSE(b.run());
  // Seven keys and the last wait make eight shots: 0 is the top, 1 to 4 Ventas while the bar moves
  // down to item 4, 5 the third level, 6 and 7 the screens after each Esc.
  ASSERT_EQ(b.keys.shots.size(), 8u);
  // Back at Ventas: the screen before its item was chosen, item 4 highlighted.
  expectScreen(b.keys.shots[6], b.keys.shots[4]);
  // Back at the top: the first screen, "1) Ventas" highlighted.
  expectScreen(b.keys.shots[7], b.keys.shots[0]);
  EXPECT_TRUE(b.calls().empty());
}

// Going up and down again: every pop-up comes back at the item it was left on.
TEST(MainMenu, PopUpsKeepTheirItemsBetweenLevels) {
  MenuBench b;
  b.keys.type("28");  // Cancelaciones > Por hora
  // Down leaves Por hora at item 2, and two Escs lead to the top. Each Enter then opens the
  // remembered item: Cancelaciones at 8, then Por hora at 2.
  for (Key k : {kDown, kEsc, kEsc, kEnter, kEnter}) b.keys.push(k);
  EXPECT_FALSE(b.run());
  ASSERT_EQ(b.keys.shots.size(), 8u);
  ScreenModel top = topScreen("REST TEST", "15-Mar-2026");
  popUp(top, {8, 10, 12, 29}, kTopItems, 2);
  // Shot 5 is the wait after the second Esc. The model is then extended with the two lower boxes
  // for the last shot.
  expectScreen(b.keys.shots[5], top.img);
  popUp(top, {10, 20, 19, 44}, kAxisItems, 8);
  popUp(top, {17, 37, 20, 54}, kTwoItems, 2);
  expectScreen(b.last(), top.img);
  EXPECT_TRUE(b.calls().empty());
}

// F1 to F7 start their program from any pop-up; the menu then starts over at
// the top, with the workday record read again and every pop-up at item 1.
TEST(MainMenu, FunctionKeyChildRestartsAtTheTop) {
  MenuBench b;
  b.tb.processes().addProgram("VT1KLV", [&] {
    b.ctx.screen.color(14, 4);
    b.ctx.screen.cls();
    // Unlike a child started from a pop-up, this one makes its new workday show in the header,
    // because the menu starts over.
    writeWorkday(b.tb, "OTRA EMPRESA", "16", "Abr", "27", "270416");
    return 0;
  });
  // Ventas > Por hora at item 2, then F1.
  b.keys.type("18");
  b.keys.push(kDown);
  b.keys.push(fkey(1));
  EXPECT_FALSE(b.run());
  EXPECT_EQ(b.calls(), std::vector<std::string>{"VT1KLV"});
  ScreenModel want = topScreen("OTRA EMPRESA", "16-Abr-2027");
  popUp(want, {8, 10, 12, 29}, kTopItems, 1);
  expectScreen(b.last(), want.img);

  // The pop-ups remember item 1 again.
  MenuBench again;
  again.tb.processes().addProgram("VT1KLV", [] { return 0; });
  again.keys.type("18");
  again.keys.push(kDown);
  again.keys.push(fkey(1));
  again.keys.type("18");
  EXPECT_FALSE(again.run());
  ScreenModel wantAgain = topScreen("REST TEST", "15-Mar-2026");
  popUp(wantAgain, {8, 10, 12, 29}, kTopItems, 1);
  popUp(wantAgain, {10, 20, 19, 44}, kAxisItems, 8);
  popUp(wantAgain, {12, 37, 20, 65}, kMeasureItems, 1);
  expectScreen(again.last(), wantAgain.img);
}

TEST(MainMenu, EachFunctionKeyStartsItsProgram) {
  const char* programs[] = {"VT1KLV", "VL1KLV", "VP1KLV", "VM1KLV", "VT2KLV", "VT5KLV", "PARKLV"};
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    MenuBench b;
    b.addChild(programs[n - 1]);
    // The digit also moves the top pop-up to item 3, so finding it at item 1 afterwards shows that
    // the restart reset it.
    b.keys.type("3");  // from the Mantenimiento pop-up
    b.keys.push(fkey(n));
    EXPECT_FALSE(b.run());
    EXPECT_EQ(b.calls(), std::vector<std::string>{programs[n - 1]});
    ScreenModel want = topScreen("REST TEST", "15-Mar-2026");
    popUp(want, {8, 10, 12, 29}, kTopItems, 1);
    expectScreen(b.last(), want.img);
  }
}

// A program that cannot be started: "No existe..." on the message line, then
// the menu goes on as after the program's end.
TEST(MainMenu, MissingChildShowsNoExisteAndGoesOn) {
  MenuBench b;
  // No child is registered under VP3KLV, so the start fails, yet calls() still lists the attempt.
  b.keys.type("16");  // Ventas > Por plu
  for (Key k : {kDown, kDown, kEnter}) b.keys.push(k);
  b.keys.push(kEnter);  // answers the message
  EXPECT_FALSE(b.run());
  EXPECT_EQ(b.calls(), std::vector<std::string>{"VP3KLV"});
  ASSERT_EQ(b.keys.shots.size(), 7u);
  // Shot 5 follows the fifth key, the Enter that chose the item. The sixth answers the message,
  // and shot 6 has to equal shot 4, taken just before the choice.
  const Image& message = b.keys.shots[5];
  std::string row24;
  for (int c = 2; c <= 13; ++c)
    row24 += static_cast<char>(message[static_cast<std::size_t>(VideoMemory::index(24, c))]);
  EXPECT_EQ(row24, "No existe...");
  EXPECT_EQ(message[static_cast<std::size_t>(VideoMemory::index(24, 2)) + 1], makeAttr(16, 15));
  // The pop-up as it was before the choice, "3) Alto movimiento" highlighted.
  expectScreen(b.last(), b.keys.shots[4]);
  EXPECT_EQ(b.last()[static_cast<std::size_t>(VideoMemory::index(19, 38)) + 1], kHighlight);

  // By a function key: the message, then the restart.
  MenuBench f;
  f.keys.push(fkey(3));
  f.keys.push(kEnter);
  EXPECT_FALSE(f.run());
  EXPECT_EQ(f.calls(), std::vector<std::string>{"VP1KLV"});
  // The top, the message and the top again.
  ASSERT_EQ(f.keys.shots.size(), 3u);
  ScreenModel want = topScreen("REST TEST", "15-Mar-2026");
  popUp(want, {8, 10, 12, 29}, kTopItems, 1);
  expectScreen(f.last(), want.img);
}

TEST(MainMenu, EscAtTheTopAndF8AnywhereEndTheMenu) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    bool ends;
  };
  const Key one = Key::chr('1'), two = Key::chr('2'), three = Key::chr('3'), eight = Key::chr('8');
  const Case cases[] = {
      {"Esc at the top", {kEsc}, true},
      {"F8 at the top", {fkey(8)}, true},
      {"F8 at the second level", {one, fkey(8)}, true},
      {"F8 in Mantenimiento", {three, fkey(8)}, true},
      {"F8 at the third level", {two, eight, fkey(8)}, true},
      {"Esc twice from the second level", {one, kEsc, kEsc}, true},
      {"Esc three times from the third level", {two, eight, kEsc, kEsc, kEsc}, true},
      {"Esc at the second level goes up only", {one, kEsc}, false},
      {"Esc at the third level goes up only", {one, one, kEsc}, false},
      {"F9 and F10 do nothing", {fkey(9), fkey(10)}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    MenuBench b;
    for (Key key : k.keys) b.keys.push(key);
    EXPECT_EQ(b.run(), k.ends);
    // Nothing may be left over: a menu that ended at an earlier key than the last would leave some
    // unread.
    EXPECT_EQ(b.keys.remaining(), 0u);
    // A menu that ends has waited once for each key. One that goes on waits once more, past the
    // script.
    EXPECT_EQ(b.keys.shots.size(), k.keys.size() + (k.ends ? 0 : 1));
    EXPECT_TRUE(b.calls().empty());
  }
}

TEST(MainMenu, UnattendedRunEndsAtOnce) {
  test::TestBench tb;
  // A key source without a script: the menu has to return 0 by itself, where scripted keys that
  // ran out would throw.
  NoKeys none;
  std::ostringstream log;
  ProgramContext ctx{tb.paths(), tb.video(), none, tb.printer(), tb.clock(), tb.processes(), log};
  EXPECT_EQ(runInContext(ctx, MENKLVMain), 0);
  EXPECT_TRUE(tb.processes().calls().empty());
}

}  // namespace
}  // namespace klv
