// The reports of one category, sub-category or PLU over VTAPLU.KLV, sales and
// cancellations: which year array and which PLUs each adds, the rounding and
// day-counting rules of each, the code prompts, lookups and pick lists, the
// default export names, and their texts on screen, in the export file and on
// paper.
#include <gtest/gtest.h>

#include <cmath>

#include "plureports/plu_fixture.h"
#include "reports/engine/views/grid.h"
#include "shared/search.h"

namespace klv::test {
namespace {

namespace P = PluStatsRecord;

// Each year array of the chosen PLU carries its own value on its own day; a
// PLU of another category carries other values on the same fields.
const std::vector<PluDays> kSignature = {
    {.code = "12301", .shortName = "SOPA",
     .values = {{P::salesAmount, 1, 5, 1.25f}, {P::salesUnits, 2, 6, 3}, {P::cancelledAmount, 3, 7, 4.5f},
                {P::cancelledUnits, 4, 8, 6}}},
    {.code = "45601", .shortName = "JUGO",
     .values = {{P::salesAmount, 1, 5, 100}, {P::salesUnits, 2, 6, 200}, {P::cancelledAmount, 3, 7, 300},
                {P::cancelledUnits, 4, 8, 400}}},
};

struct Signature {
  const char* program;
  const char* code;
  const char* file;       // export file with the default name
  const char* title;      // net mode
  const char* entity;     // export line 5: code and name
  const char* name;
  int month, day;
  const char* value;      // the marker as exported
  const char* measure;    // export line 43
  const char* subtitle;
  const char* f9;         // at (18, f9Column)
  int f9Column;
  const char* f10;        // at (7, 25)
  const char* yearLine;   // first annual line of the printout
};

constexpr const char* kAmountTitle = "VENTAS NETAS POR IMPORTE ";
constexpr const char* kUnitsTitle = "        VENTA EN UNIDADES";
constexpr const char* kCancelTitle = "CANCEL NETAS POR IMPORTE ";
constexpr const char* kCancelUnitsTitle = "CANCELACIONES EN UNIDADES";
constexpr const char* kAmountF10 = "Mes  VtaNeta Dia   Promed  Vmes";
constexpr const char* kUnitsF10 = "Mes Unidades Dia   Promed  Vmes";
constexpr const char* kCancelF10 = "Mes Cancelac Dia   Promed  Vmes";
constexpr const char* kAmountYear = "VENTA NETA                 1.25";
constexpr const char* kSalesUnitsYear = "UNIDADES                      3";
constexpr const char* kCancelYear = "CANCELACIONES              4.50";
constexpr const char* kCancelUnitsYear = "UNIDADES                      6";

const Signature kSignatures[] = {
    {"VC1KLV", "12", "CA1201.CSV", kAmountTitle, "12", "ENTRADAS", 1, 5, "1.25", "IMPORTE", "Vtas netas importe",
     "VENTA ANUAL  Tot", 29, kAmountF10, kAmountYear},
    {"VC2KLV", "12", "CA1202.CSV", kUnitsTitle, "12", "ENTRADAS", 2, 6, "3", "UNIDADES", "Venta en unidades",
     "UNIDADES ANUAL  Tot", 26, kUnitsF10, kSalesUnitsYear},
    {"VB1KLV", "123", "SB1231.CSV", kAmountTitle, "123", "SOPAS", 1, 5, "1.25", "IMPORTE", "Vtas netas importe",
     "VENTA ANUAL  Tot", 29, kAmountF10, kAmountYear},
    {"VB2KLV", "123", "SB1232.CSV", kUnitsTitle, "123", "SOPAS", 2, 6, "3", "UNIDADES", "Venta en unidades",
     "UNIDADES ANUAL  Tot", 26, kUnitsF10, kSalesUnitsYear},
    {"CC1KLV", "12", "CC1201.CSV", kCancelTitle, "12", "ENTRADAS", 3, 7, "4.5", "CANCELACIONES",
     "Canc netas importe", "CANCELAC ANUAL  Tot", 26, kCancelF10, kCancelYear},
    {"CC2KLV", "12", "CC1202.CSV", kCancelUnitsTitle, "12", "ENTRADAS", 4, 8, "6", "UNIDADES", "Cancel en unidades",
     "UNIDADES ANUAL  Tot", 26, kUnitsF10, kCancelUnitsYear},
    {"CB1KLV", "123", "CB1231.CSV", kCancelTitle, "123", "SOPAS", 3, 7, "4.5", "CANCELACIONES",
     "Canc netas importe", "CANCELAC ANUAL  Tot", 26, kCancelF10, kCancelYear},
    {"CB2KLV", "123", "CB1232.CSV", kCancelUnitsTitle, "123", "SOPAS", 4, 8, "6", "UNIDADES", "Cancel en unidades",
     "UNIDADES ANUAL  Tot", 26, kUnitsF10, kCancelUnitsYear},
    {"VP1KLV", "12301", "123011.CSV", kAmountTitle, "12301", "SOPA    ", 1, 5, "1.25", "IMPORTE",
     "Vtas netas importe", "VENTA ANUAL  Tot", 29, kAmountF10, kAmountYear},
    {"VP2KLV", "12301", "123012.CSV", kUnitsTitle, "12301", "SOPA    ", 2, 6, "3", "UNIDADES", "Venta en unidades",
     "UNIDADES ANUAL  Tot", 26, kUnitsF10, kSalesUnitsYear},
    {"CP1KLV", "12301", "C123011.CSV", kCancelTitle, "12301", "SOPA    ", 3, 7, "4.5", "IMPORTE",
     "Canc netas importe", "CANCELAC ANUAL  Tot", 26, kCancelF10, kCancelYear},
    {"CP2KLV", "12301", "C123012.CSV", kCancelUnitsTitle, "12301", "SOPA    ", 4, 8, "6", "UNIDADES",
     "Cancel en unidades", "UNIDADES ANUAL  Tot", 26, kUnitsF10, kCancelUnitsYear},
};

TEST(PluFileReports, EachReadsItsYearArrayOfItsPlusWithItsTexts) {
  for (const Signature& s : kSignatures) {
    SCOPED_TRACE(s.program);
    TestBench bench;
    std::vector<Key> keys = typed(s.code);  // a full field ends the code prompt
    for (Key k : {enter(), ext(key::F1), ext(key::F10), ext(key::F9), ext(key::End)}) keys.push_back(k);
    EXPECT_EQ(runPluReport(bench, s.program, kSignature, keys), 0);

    const std::string name = std::string(s.name) + std::string(8 - std::string(s.name).size(), ' ');
    EXPECT_EQ(bench.readFile(s.file),
              expectedSuperExport(s.title, s.entity, name.c_str(),
                                  {{{s.day, s.month}, s.value}, {{32, s.month}, s.value}, {{33, s.month}, "1"},
                                   {{34, s.month}, s.value}},
                                  {{s.measure, s.value}, {"DIAS/VENTA", "1"}, {"PROMED/DIA", s.value}}));
    EXPECT_EQ(bench.readDriveC("E01IND.KLV").size(), 35u * 99u);

    EXPECT_EQ(trimRight(bench.at(3, 3, 30)), s.subtitle);
    EXPECT_EQ(bench.at(2, 18, 8), (std::string(s.program[1] == 'P' ? "Plu" : std::strlen(s.code) == 2 ? "Cat" : "Sub") +
                                   s.code + "        ").substr(0, 8));
    EXPECT_EQ(bench.at(7, 25, 31), s.f10);
    EXPECT_EQ(bench.at(18, s.f9Column, static_cast<int>(std::strlen(s.f9))), s.f9);

    const std::vector<std::string> lines = printedLines(bench.printer().bytes());
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(trimRight(lines[4]),
              trimRight(placed({{6, "SISTEMA KALVO"}, {34, std::string(s.entity) + " " + name}, {53, s.title}})));
    EXPECT_EQ(lines[46], s.yearLine);
  }
}

// Two PLUs of 0.004 on one day add nothing, two of 0.006 add 0.02, and 0.10,
// 0.20 and -0.30 add up to a remainder below a hundredth: a day only for the
// sales amounts, which count every day whose sum is not 0.
struct DayRule {
  const char* program;
  Field field;
  const char* code;
  const char* file;
  bool remainderIsADay;
};

TEST(PluFileReports, CategoryDayValuesAreRoundedPerPluAndCountedByTheirRule) {
  const DayRule kRules[] = {
      {"VC1KLV", P::salesAmount, "12", "CA1201.CSV", true},
      {"VB1KLV", P::salesAmount, "123", "SB1231.CSV", true},
      {"VC2KLV", P::salesUnits, "12", "CA1202.CSV", false},
      {"VB2KLV", P::salesUnits, "123", "SB1232.CSV", false},
      {"CC1KLV", P::cancelledAmount, "12", "CC1201.CSV", false},
      {"CB1KLV", P::cancelledAmount, "123", "CB1231.CSV", false},
      {"CC2KLV", P::cancelledUnits, "12", "CC1202.CSV", false},
      {"CB2KLV", P::cancelledUnits, "123", "CB1232.CSV", false},
  };
  for (const DayRule& r : kRules) {
    SCOPED_TRACE(r.program);
    auto plu = [&](const char* code, float jan, float feb, float mar) {
      return PluDays{.code = code, .values = {{r.field, 1, 1, jan}, {r.field, 2, 1, feb}, {r.field, 3, 1, mar}}};
    };
    TestBench bench;
    std::vector<Key> keys = typed(r.code);
    keys.push_back(enter());
    keys.push_back(ext(key::End));
    EXPECT_EQ(runPluReport(bench, r.program,
                           {plu("12301", 0.004f, 0.006f, 0.10f), plu("12302", 0.004f, 0.006f, 0.20f),
                            plu("12303", 0, 0, -0.30f)},
                           keys),
              0);
    const std::string file = bench.readFile(r.file);
    ASSERT_FALSE(file.empty());
    // Day 1 of January, February and March (export line 7), TOT (38), DIA (39).
    EXPECT_EQ(exportItem(file, 7, 1), "0");
    EXPECT_EQ(exportItem(file, 7, 2), "0.02");
    EXPECT_EQ(exportItem(file, 7, 3), "0.00000000000000005551115123125783");
    EXPECT_EQ(exportItem(file, 38, 2), "0.02");
    EXPECT_EQ(exportItem(file, 39, 1), "0");
    EXPECT_EQ(exportItem(file, 39, 2), "1");
    EXPECT_EQ(exportItem(file, 39, 3), r.remainderIsADay ? "1" : "0");
    EXPECT_EQ(exportItem(file, 38, 3), r.remainderIsADay ? "0.00000000000000005551115123125783" : "0");
  }
}

// One PLU: each day rounded; 0.10, 0.20 and -0.30 on three days are three
// days whose month total rounds to 0, a TOT of 0 in all but the amount report.
TEST(PluFileReports, PluDayValuesAreRoundedAndTheUnitsLeaveARoundedZeroTotalOut) {
  const struct {
    const char* program;
    Field field;
    const char* file;
    bool remainderInTotal;
  } kRules[] = {{"VP1KLV", P::salesAmount, "123011.CSV", true},
                {"VP2KLV", P::salesUnits, "123012.CSV", false},
                {"CP1KLV", P::cancelledAmount, "C123011.CSV", false},
                {"CP2KLV", P::cancelledUnits, "C123012.CSV", false}};
  for (const auto& r : kRules) {
    SCOPED_TRACE(r.program);
    TestBench bench;
    const PluDays plu{.code = "12301",
                      .values = {{r.field, 1, 1, 0.004f}, {r.field, 1, 2, 0.004f}, {r.field, 2, 1, 0.006f},
                                 {r.field, 2, 2, 0.006f}, {r.field, 3, 1, 0.10f}, {r.field, 3, 2, 0.20f},
                                 {r.field, 3, 3, -0.30f}}};
    std::vector<Key> keys = typed("12301");
    keys.push_back(enter());
    keys.push_back(ext(key::End));
    EXPECT_EQ(runPluReport(bench, r.program, {plu}, keys), 0);
    const std::string file = bench.readFile(r.file);
    EXPECT_EQ(exportItem(file, 7, 1), "0");
    EXPECT_EQ(exportItem(file, 7, 2), "0.01");
    EXPECT_EQ(exportItem(file, 9, 3), "-0.3");
    EXPECT_EQ(exportItem(file, 38, 1), "0");
    EXPECT_EQ(exportItem(file, 38, 2), "0.02");
    EXPECT_EQ(exportItem(file, 39, 2), "2");
    EXPECT_EQ(exportItem(file, 39, 3), "3");
    EXPECT_EQ(exportItem(file, 38, 3), r.remainderInTotal ? "0.00000000000000005551115123125783" : "0");
  }
}

// The units reports' grid leaves a value that rounds to 0 blank; the amount
// reports show it as 0.
TEST(PluFileReports, GridFormsOfARemainderBelowAHundredth) {
  for (auto [program, field, shown] : {std::tuple{"VB1KLV", P::salesAmount, "     0"},
                                       std::tuple{"VB2KLV", P::salesUnits, "      "},
                                       std::tuple{"CB2KLV", P::cancelledUnits, "     0"}}) {
    SCOPED_TRACE(program);
    TestBench bench;
    std::vector<Key> keys = typed("123");
    keys.push_back(enter());
    EXPECT_EQ(runPluReport(bench, program,
                           {{.code = "12301", .values = {{field, 1, 1, 0.10f}}},
                            {.code = "12302", .values = {{field, 1, 1, 0.20f}}},
                            {.code = "12303", .values = {{field, 1, 1, -0.30f}}}},
                           keys),
              0);
    EXPECT_EQ(bench.at(8, 7, 6), shown);
  }
}

// The code prompts: what is refused, what ASC-B or the PLU records name.
TEST(PluFileReports, CodesAndTheirLookups) {
  const struct {
    const char* program;
    const char* typed;  // Enter follows when the field is not full
    const char* name;   // at (8, 47); nullptr: the message on row 24
    const char* message;
  } kCases[] = {
      {"VC1KLV", "12", "ENTRADAS", nullptr},
      {"VC1KLV", "00", nullptr, "Invalido..."},
      {"VC1KLV", "1", nullptr, "No existe..."},   // fewer characters than a category has
      {"VC1KLV", "30", nullptr, "No existe..."},  // a 0 never makes a code
      {"VC1KLV", "77", nullptr, "No existe..."},
      {"VB1KLV", "123", "SOPAS", nullptr},
      {"VB1KLV", "102", nullptr, "No existe..."},
      {"VB1KLV", "12", nullptr, "No existe..."},
      {"CB1KLV", "456", "JUGOS", nullptr},
      {"VP1KLV", "12301", "SOPA", nullptr},
      {"VP1KLV", "1230", nullptr, "No existe..."},
      {"VP1KLV", "12399", nullptr, "No existe..."},  // status not 0: not in use
      {"CP2KLV", "0", nullptr, "Invalido..."},
  };
  const Names names = {{"12", "ENTRADAS"}, {"12", "OTRO"}, {"30", "TREINTA"}, {"102", "CIENTO2"},
                       {"123", "SOPAS"},   {"456", "JUGOS"}, {"1", "UNO"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.typed);
    TestBench bench;
    std::vector<Key> keys = typed(c.typed);
    if (std::strlen(c.typed) < static_cast<std::size_t>(reportSpec(c.program).axis == Axis::Plu   ? 5
                                                        : reportSpec(c.program).axis == Axis::Category ? 2
                                                                                                      : 3))
      keys.push_back(enter());
    runPluReport(bench, c.program,
                 {{.code = "12301", .shortName = "SOPA"}, {.code = "12399", .shortName = "BAJA", .status = 1}}, keys,
                 false, &names);
    if (c.name) {
      EXPECT_EQ(trimRight(bench.at(8, 47, 8)), c.name);
      EXPECT_NE(bench.row(24).find("Nombre del archivo"), std::string::npos);
    } else {
      EXPECT_NE(bench.row(24).find(c.message), std::string::npos) << bench.row(24);
    }
  }
}

// Without ASC-B the lookup ends the program with the data-error line, and the
// report creates nothing in the data directory.
TEST(PluFileReports, MissingAscBEndsAtTheLookup) {
  TestBench bench;
  writeStartFiles(bench, "VC1KLV");
  writePlus(bench, kSignature);
  const auto before = std::distance(std::filesystem::directory_iterator(bench.paths().data), {});
  bench.keys().pushAll({Key::chr('1'), Key::chr('2'), enter()});
  const int status = bench.run([](ProgramContext& ctx) { return StartReportProgram(ctx, "VC1KLV"); });
  EXPECT_NE(status, 0);
  EXPECT_EQ(bench.at(24, 1, 22), "Error en los datos  53") << bench.screenText();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(bench.paths().data), {}), before);
}

// F8 blanks the hand-over file, runs the list and takes what it leaves; a
// list left without a choice gives blanks, refused.
TEST(PluFileReports, PickListsAtTheCodePrompt) {
  const struct {
    const char* program;
    const HandOverFile* handOver;
    const char* picked;
    const char* file;  // nullptr: refused
  } kCases[] = {
      {"VC2KLV", &kCategoryHandOver, "12", "CA1202.CSV"},
      {"CB1KLV", &kSubCategoryHandOver, "123", "CB1231.CSV"},
      {"CP1KLV", &kPluHandOver, "12301", "C123011.CSV"},
      {"VP2KLV", &kPluHandOver, "", nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.program);
    TestBench bench;
    std::string seen;
    bench.processes().addProgram(std::string(c.handOver->list), [&] {
      seen = ReadHandOver(bench.ctx(), *c.handOver);
      HandBack(bench.ctx(), *c.handOver, c.picked);
      return 0;
    });
    if (c.file) runPluReport(bench, c.program, kSignature, {ext(key::F8), enter(), ext(key::End)});
    else runPluReport(bench, c.program, kSignature, {ext(key::F8)});
    EXPECT_EQ(seen, std::string(static_cast<std::size_t>(c.handOver->width), ' '));
    if (c.file) EXPECT_FALSE(bench.readFile(c.file).empty());
    else EXPECT_NE(bench.row(24).find("Invalido..."), std::string::npos);
  }
}

// The default name takes the code at its place; a name kept from a refusal
// takes it within its length, and one too short for the place is rebuilt from
// the default first.
TEST(PluFileReports, DefaultExportNamesFollowTheCode) {
  const struct {
    const char* program;
    std::vector<Key> keys;  // up to the export-name prompt
    const char* help;       // its help line
  } kCases[] = {
      {"VC1KLV", typed("45"), " Nombre del archivo en excel.  CA4501=Venta categoría por importe."},
      {"CC2KLV", typed("45"), " Nombre del archivo en excel.  CC4502=Cancelaciones categoría en unidades."},
      {"VB2KLV", typed("456"), " Nombre del archivo en excel.  SB4562=Venta subcategoría en unidades."},
      {"CB2KLV", typed("456"), " Nombre del archivo en excel.  CB4562=Cancelaciones subcategoría en unidades."},
      {"VP1KLV", typed("12301"), " Nombre del archivo en excel.  123011=Venta Plu por importe."},
      {"CP2KLV", typed("12301"), " Nombre del archivo en excel.  C123012=Cancelaciones Plu en unidades."},
      // " AB" refused, then 45601: within the three characters (the help
      // line shows what there is of the first five).
      {"VP1KLV", [] {
         auto k = typed("12301");
         for (Key x : typed(" AB")) k.push_back(x);
         k.push_back(enter());
         k.push_back(enter());  // the message
         for (Key x : typed("45601")) k.push_back(x);
         return k;
       }(),
       " Nombre del archivo en excel.  4561=Venta Plu por importe."},
      // " A" refused: too short for the category's place, rebuilt.
      {"CC1KLV", [] {
         auto k = typed("12");
         for (Key x : typed(" A")) k.push_back(x);
         k.push_back(enter());
         k.push_back(enter());
         for (Key x : typed("45")) k.push_back(x);
         return k;
       }(),
       " Nombre del archivo en excel.  CC4501=Cancelaciones categoría por importe."},
  };
  const Names names = {{"12", "ENTRADAS"}, {"45", "BEBIDAS"}, {"456", "JUGOS"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.program);
    TestBench bench;
    runPluReport(bench, c.program, {{.code = "12301"}, {.code = "45601"}}, c.keys, false, &names);
    EXPECT_EQ(trimRight(bench.at(24, 2, 79)), cp(c.help));
  }
}

// After a refusal the field starts again from what the report keeps: the
// category, sub-category and PLU prompts and the older builds test the code
// before they take it (the code accepted before); the current super-category
// and the hours take it first (the refused text, "24" as "00"), except an
// hour of value 0, refused before it is taken.
TEST(PluFileReports, RefusedCodesStartAgainFromWhatTheReportKeeps) {
  const Key ack = Key::chr(' '), esc = Key::chr(key::Esc), del = ext(key::Del);
  auto seq = [](std::initializer_list<std::vector<Key>> parts) {
    std::vector<Key> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const struct {
    const char* program;
    ProgramBuild build;
    std::vector<Key> keys;  // up to the acknowledged refusal
    int column, width;      // the field on row 8
    const char* field;      // its text as the edit starts again
  } kCases[] = {
      {"VS1KLV", ProgramBuild::Older, seq({typed("2"), {esc}, typed("9"), {ack}}), 43, 1, "2"},
      {"VC1KLV", ProgramBuild::Older, seq({typed("3"), {esc}, typed("9"), {ack}}), 43, 1, "3"},
      {"VS1KLV", ProgramBuild::Current, seq({typed("3"), {esc}, typed("9"), {ack}}), 43, 1, "9"},
      {"VC1KLV", ProgramBuild::Current, seq({typed("12"), {esc, del, del}, typed("0"), {enter(), ack}}), 42, 2, "12"},
      {"CB2KLV", ProgramBuild::Current, seq({typed("123"), {esc}, typed("000"), {ack}}), 41, 3, "123"},
      {"VP1KLV", ProgramBuild::Current, seq({typed("00000"), {ack}}), 39, 5, "     "},
      {"VP1KLV", ProgramBuild::Current, seq({typed("12301"), {esc}, typed("0"), {enter(), ack}}), 39, 5, "12301"},
      // A code that names nothing is taken: it stays.
      {"VC1KLV", ProgramBuild::Current, seq({typed("77"), {ack}}), 42, 2, "77"},
      {"VH1KLV", ProgramBuild::Current, seq({typed("25"), {ack}}), 42, 2, "25"},
      {"VH1KLV", ProgramBuild::Current, seq({typed("07"), typed("0"), {enter(), ack}}), 46, 2, "07"},
      {"VH1KLV", ProgramBuild::Current, seq({typed("13"), typed("09"), {ack}}), 46, 2, "09"},
      {"VH6KLV", ProgramBuild::Current, seq({typed("13"), typed("24"), {esc}, typed("25"), {ack}}), 46, 2, "25"},
      {"CH1KLV", ProgramBuild::Current, seq({typed("0"), {enter(), ack}}), 42, 2, "  "},
  };
  const Names names = {{"2", "PLATOS"}, {"3", "POSTRES"}, {"12", "ENTRADAS"}, {"123", "SOPAS"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.program) + (c.build == ProgramBuild::Older ? " older" : ""));
    TestBench bench;
    runPluReport(bench, reportSpec(c.program, c.build), {{.code = "12301", .shortName = "SOPA"}}, c.keys, false,
                 &names);
    EXPECT_EQ(bench.at(8, c.column, c.width), c.field) << bench.screenText();
    EXPECT_EQ(bench.beeps(), 1u);
  }
}

// A damaged PLU count walks the records VTAPLU.KLV holds and no further; one
// that is not a count at all walks none.
TEST(PluFileReports, ScansGoNoFurtherThanTheFile) {
  // Two records: 12301 and, last in the file, 12302.
  const std::vector<PluDays> plus = {
      {.code = "12301", .values = {{P::salesAmount, 1, 1, 5}, {P::cancelledAmount, 1, 1, 1}}},
      {.code = "12302", .values = {{P::salesAmount, 1, 2, 7}, {P::cancelledAmount, 1, 2, 2}}}};
  TestBench files;
  writePlus(files, plus);
  auto stats = files.ctx().files.openRecords(P::kFile, P::kLength);
  const std::pair<double, long> walks[] = {{1e9, 2}, {2147483648.0, 2}, {1, 1}, {1.9, 1}, {0.5, 0},
                                           {-3, 0},  {std::nan(""), 0}, {INFINITY, 2}};
  for (const auto& [count, records] : walks) EXPECT_EQ(RecordsToWalk(count, *stats), records) << count;
  stats->close();

  const struct {
    const char* program;
    ProgramBuild build;
    std::vector<Key> keys;  // to the export file written
    const char* csv;
    const char* total;  // the annual line's value
  } kCases[] = {
      {"VC1KLV", ProgramBuild::Current, {Key::chr('1'), Key::chr('2'), enter(), enter()}, "CA1201.CSV", "12"},
      {"VB2KLV", ProgramBuild::Current, {Key::chr('1'), Key::chr('2'), Key::chr('3'), enter()}, "SB1232.CSV", "0"},
      {"CB1KLV", ProgramBuild::Current, {Key::chr('1'), Key::chr('2'), Key::chr('3'), enter()}, "CB1231.CSV", "3"},
      {"VS1KLV", ProgramBuild::Older, {Key::chr('1'), enter()}, "VSUP11.CSV", "12"},
      {"VP1KLV", ProgramBuild::Current, typed("12302"), "123021.CSV", "7"},
  };
  for (float count : {1e9f, 2147483648.0f}) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(c.program) + " " + std::to_string(count));
      TestBench bench;
      writePlus(bench, plus);
      Record params = fixture::readRecord(bench.data(ParametersRecord::kFile), 1, ParametersRecord::kLength);
      params.setSingle(ParametersRecord::pluCount, 0, count);
      fixture::writeRecord(bench.data(ParametersRecord::kFile), 1, params);
      writeNames(bench, {{"1", "UNO"}, {"12", "ENTRADAS"}, {"123", "SOPAS"}});
      std::vector<Key> keys = c.keys;
      if (c.program == std::string("VP1KLV")) keys.push_back(enter());
      keys.push_back(ext(key::End));
      runPluFlow(bench, reportSpec(c.program, c.build), keys);
      const std::string csv = bench.readFile(c.csv);
      EXPECT_NE(csv.find(std::string("\",\"\",") + c.total + ","), std::string::npos) << csv;
    }
  }
}

}  // namespace
}  // namespace klv::test
