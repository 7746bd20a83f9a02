// The texts of the twelve units, counts and averages reports as each run
// shows, writes and prints them: subtitle, help line of the export-name
// prompt, default export name, title, F9 caption, F10 heading and the first
// annual line of the printout.
#include <gtest/gtest.h>

#include "units/units_fixture.h"

namespace klv::test {
namespace {

struct Entry {
  const char* program;
  bool location;           // location 3 is chosen
  const char* subtitle;
  const char* help;        // whole line as shown
  const char* exportFile;
  const char* title;
  const char* caption;     // F9, at (18, captionColumn)
  int captionColumn;
  const char* heading;     // F10, at row 7
  const char* yearLabel;   // first annual line of the printout; nullptr: the averages form
};

const Entry kEntries[] = {
    {"VT2KLV", false, "Venta en unidades", " Nombre del archivo en excel.  VT0002=Venta Total en unidades.",
     "VT0002.CSV", "    VENTA EN UNIDADES", "UNIDADES ANUAL  Tot", 26, "Mes Unidades Dia   Promed  Vmes", "UNIDADES"},
    {"VL2KLV", true, "Venta en unidades", " Nombre del archivo en excel.  VL3002=Venta Localización en unidades.",
     "VL3002.CSV", "    VENTA EN UNIDADES", "UNIDADES ANUAL  Tot", 26, "Mes Unidades Dia   Promed  Vmes", "UNIDADES"},
    {"VT3KLV", false, "Cuentas", " Nombre del archivo en excel.  VT0003=Venta Total cuentas atendidas.",
     "VT0003.CSV", "    CUENTAS ATENDIDAS", "CUENTAS ANUAL  Tot", 27, "Mes  Cuentas Dia   Promed  Vmes", "CUENTAS"},
    {"VL3KLV", true, "Cuentas", " Nombre del archivo en excel.  VL3003=Venta Localización cuentas atendidas.",
     "VL3003.CSV", "    CUENTAS ATENDIDAS", "CUENTAS ANUAL  Tot", 27, "Mes  Cuentas Dia   Promed  Vmes", "CUENTAS"},
    {"VT4KLV", false, "Notas", " Nombre del archivo en excel.  VT0004=Venta Total notas atendidas.",
     "VT0004.CSV", "      NOTAS ATENDIDAS", "  NOTAS ANUAL  Tot", 27, "Mes    Notas Dia   Promed  Vmes", "NOTAS"},
    {"VL4KLV", true, "Notas", " Nombre del archivo en excel.  VL3004=Venta Localización notas atendidas.",
     "VL3004.CSV", "      NOTAS ATENDIDAS", "  NOTAS ANUAL  Tot", 27, "Mes    Notas Dia   Promed  Vmes", "NOTAS"},
    {"VT5KLV", false, "Clientes atendidos", " Nombre del archivo en excel.  VT0005=Venta Total clientes atendidos.",
     "VT0005.CSV", "   CLIENTES ATENDIDOS", "CLIENTES ANUAL  Tot", 26, "Mes Clientes Dia   Promed  Vmes", "CLIENTES"},
    {"VL5KLV", true, "Clientes atendidos",
     " Nombre del archivo en excel.  VL3005=Venta Localización clientes atendidos.", "VL3005.CSV",
     "   CLIENTES ATENDIDOS", "CLIENTES ANUAL  Tot", 26, "Mes Clientes Dia   Promed  Vmes", "CLIENTES"},
    {"VT6KLV", false, "Consumo x cliente",
     " Nombre del archivo en excel.  VT0006=Venta Total consumo promedio x cliente.", "VT0006.CSV",
     "  CONSUMO POR CLIENTE", "CONS/CLI ANUAL  Prm", 26, "Mes Cons/Cli Dia  Vmes", nullptr},
    {"VT7KLV", false, "Consumo x cuenta",
     " Nombre del archivo en excel.  VT0007=Venta Total consumo promedio x cuenta.", "VT0007.CSV",
     "   CONSUMO POR CUENTA", "CONS/CTA ANUAL  Prm", 26, "Mes Cons/Cta Dia  Vmes", nullptr},
    {"VL6KLV", true, "Consumo x cliente", " Nombre del archivo en excel.  VL3006=Venta Localización consumo x cliente.",
     "VL3006.CSV", "  CONSUMO POR CLIENTE", "CONS/CLI ANUAL  Prm", 26, "Mes Cons/Cli Dia  Vmes", nullptr},
    {"VL7KLV", true, "Consumo x cuenta", " Nombre del archivo en excel.  VL3007=Venta Localización consumo x cuenta.",
     "VL3007.CSV", "   CONSUMO POR CUENTA", "CONS/CTA ANUAL  Prm", 26, "Mes Cons/Cta Dia  Vmes", nullptr},
};

std::vector<Key> withLocation(bool location, std::vector<Key> keys) {
  if (location) keys.insert(keys.begin(), Key::chr('3'));  // a full one-digit field ends the location prompt
  return keys;
}

TEST(ReportEntries, TextsOnScreenInTheExportFileAndOnPaper) {
  for (const Entry& e : kEntries) {
    SCOPED_TRACE(e.program);
    {
      // The help line of the export-name prompt, read while the prompt waits.
      TestBench bench;
      EXPECT_THROW(runReport(bench, e.program, {}, withLocation(e.location, {})), ScriptedKeys::Exhausted);
      EXPECT_EQ(trimRight(bench.at(24, 2, 79)), cp(e.help));
    }
    TestBench bench;
    // F10, then F9 inside it: the F10 heading on row 7 stays above the F9 box.
    EXPECT_EQ(runReport(bench, e.program, {},
                        withLocation(e.location, {enter(), ext(key::F1), ext(key::F10), ext(key::F9), ext(key::End)})),
              0);
    EXPECT_EQ(bench.at(3, 3, static_cast<int>(std::string(e.subtitle).size())), e.subtitle);
    const std::string file = bench.readFile(e.exportFile);
    EXPECT_EQ(file.substr(0, file.find("\"ANALISIS")), "\"FECHA: 15-Mar-2026\"\r\n");
    EXPECT_NE(file.find("\"REST TEST\"\r\n\"" + std::string(e.title) + "\"\r\n"), std::string::npos);
    const std::string heading = e.heading;
    EXPECT_EQ(bench.at(7, e.yearLabel ? 25 : 29, static_cast<int>(heading.size())), heading);
    EXPECT_EQ(bench.at(18, e.captionColumn, static_cast<int>(std::string(e.caption).size())), e.caption);

    const std::vector<std::string> lines = printedLines(bench.printer().bytes());
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(trimRight(lines[4]), e.location ? placed({{6, "SISTEMA KALVO"}, {38, "LOC 3"}, {57, e.title}})
                                              : placed({{6, "SISTEMA KALVO"}, {57, e.title}}));
    if (e.yearLabel) {
      std::string want = e.yearLabel;
      want.resize(21, ' ');
      EXPECT_EQ(lines[46], want + "         0");
    }
  }
}

}  // namespace
}  // namespace klv::test
