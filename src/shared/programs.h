#pragma once
// The registry of the suite's programs: for each, the option number it checks
// in PSWACC.KLV, the form of its run-time error handler and its place in the
// main menu. The start-up of every program, the error handler's table and the
// menu read this one table; a new program is one row here.
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string_view>

namespace klv {

enum class HandlerForm { Plain, MissingFile, None };
// The older builds of VC1KLV and VS1KLV carry other forms than the current ones.
enum class ProgramBuild { Current, Older };

// Where a program stands in the main menu: the pop-up (as MenuTree names it)
// and the item (from 1). An empty pop-up: not in the menu.
struct MenuPlace {
  std::string_view popUp;
  int item = 0;
};

struct ProgramEntry {
  std::string_view program;
  ProgramBuild build = ProgramBuild::Current;
  int optionNumber = 0;  // 0: the program asks no option password
  HandlerForm handlerForm = HandlerForm::Plain;
  MenuPlace menu = {};
};

namespace registry {
using enum HandlerForm;
inline constexpr std::string_view kSalesTotals = "Ventas > Totales";
inline constexpr std::string_view kSalesLocation = "Ventas > Por localización";
inline constexpr std::string_view kSalesSuper = "Ventas > Por supercategoría";
inline constexpr std::string_view kSalesCategory = "Ventas > Por categoría";
inline constexpr std::string_view kSalesSubCategory = "Ventas > Por subcategoría";
inline constexpr std::string_view kSalesPlu = "Ventas > Por plu";
inline constexpr std::string_view kSalesWaiter = "Ventas > Por mesero";
inline constexpr std::string_view kSalesHour = "Ventas > Por hora";
inline constexpr std::string_view kCancelTotals = "Cancelaciones > Totales";
inline constexpr std::string_view kCancelLocation = "Cancelaciones > Por localización";
inline constexpr std::string_view kCancelSuper = "Cancelaciones > Por supercategoría";
inline constexpr std::string_view kCancelCategory = "Cancelaciones > Por categoría";
inline constexpr std::string_view kCancelSubCategory = "Cancelaciones > Por subcategoría";
inline constexpr std::string_view kCancelPlu = "Cancelaciones > Por plu";
inline constexpr std::string_view kCancelWaiter = "Cancelaciones > Por mesero";
inline constexpr std::string_view kCancelHour = "Cancelaciones > Por hora";
inline constexpr std::string_view kMaintenance = "Mantenimiento";

inline constexpr ProgramEntry kPrograms[] = {
    // The menu's options 1 to 60, in tree order.
    {.program = "VT1KLV", .optionNumber = 1, .menu = {kSalesTotals, 1}},
    {.program = "VT2KLV", .optionNumber = 2, .menu = {kSalesTotals, 2}},
    {.program = "VT3KLV", .optionNumber = 3, .menu = {kSalesTotals, 3}},
    {.program = "VT4KLV", .optionNumber = 4, .menu = {kSalesTotals, 4}},
    {.program = "VT5KLV", .optionNumber = 5, .menu = {kSalesTotals, 5}},
    {.program = "VT6KLV", .optionNumber = 6, .menu = {kSalesTotals, 6}},
    {.program = "VT7KLV", .optionNumber = 7, .menu = {kSalesTotals, 7}},
    {.program = "VL1KLV", .optionNumber = 8, .menu = {kSalesLocation, 1}},
    {.program = "VL2KLV", .optionNumber = 9, .menu = {kSalesLocation, 2}},
    {.program = "VL3KLV", .optionNumber = 10, .menu = {kSalesLocation, 3}},
    {.program = "VL4KLV", .optionNumber = 11, .menu = {kSalesLocation, 4}},
    {.program = "VL5KLV", .optionNumber = 12, .menu = {kSalesLocation, 5}},
    {.program = "VL6KLV", .optionNumber = 13, .menu = {kSalesLocation, 6}},
    {.program = "VL7KLV", .optionNumber = 14, .menu = {kSalesLocation, 7}},
    {.program = "VS1KLV", .optionNumber = 15, .handlerForm = MissingFile, .menu = {kSalesSuper, 1}},
    {.program = "VS2KLV", .optionNumber = 16, .handlerForm = MissingFile, .menu = {kSalesSuper, 2}},
    {.program = "VC1KLV", .optionNumber = 17, .menu = {kSalesCategory, 1}},
    {.program = "VC2KLV", .optionNumber = 18, .menu = {kSalesCategory, 2}},
    {.program = "VB1KLV", .optionNumber = 19, .menu = {kSalesSubCategory, 1}},
    {.program = "VB2KLV", .optionNumber = 20, .menu = {kSalesSubCategory, 2}},
    {.program = "VP1KLV", .optionNumber = 21, .menu = {kSalesPlu, 1}},
    {.program = "VP2KLV", .optionNumber = 22, .menu = {kSalesPlu, 2}},
    {.program = "VP3KLV", .optionNumber = 23, .menu = {kSalesPlu, 3}},
    {.program = "VM1KLV", .optionNumber = 24, .menu = {kSalesWaiter, 1}},
    {.program = "VM2KLV", .optionNumber = 25, .menu = {kSalesWaiter, 2}},
    {.program = "VM3KLV", .optionNumber = 26, .menu = {kSalesWaiter, 3}},
    {.program = "VM4KLV", .optionNumber = 27, .menu = {kSalesWaiter, 4}},
    {.program = "VM5KLV", .optionNumber = 28, .menu = {kSalesWaiter, 5}},
    {.program = "VM6KLV", .optionNumber = 29, .menu = {kSalesWaiter, 6}},
    {.program = "VM7KLV", .optionNumber = 30, .menu = {kSalesWaiter, 7}},
    {.program = "VH1KLV", .optionNumber = 31, .menu = {kSalesHour, 1}},
    {.program = "VH2KLV", .optionNumber = 32, .menu = {kSalesHour, 2}},
    {.program = "VH3KLV", .optionNumber = 33, .menu = {kSalesHour, 3}},
    {.program = "VH4KLV", .optionNumber = 34, .menu = {kSalesHour, 4}},
    {.program = "VH5KLV", .optionNumber = 35, .menu = {kSalesHour, 5}},
    {.program = "VH6KLV", .optionNumber = 36, .menu = {kSalesHour, 6}},
    {.program = "VH7KLV", .optionNumber = 37, .menu = {kSalesHour, 7}},
    {.program = "CT1KLV", .optionNumber = 38, .menu = {kCancelTotals, 1}},
    {.program = "CT2KLV", .optionNumber = 39, .menu = {kCancelTotals, 2}},
    {.program = "CL1KLV", .optionNumber = 40, .menu = {kCancelLocation, 1}},
    {.program = "CL2KLV", .optionNumber = 41, .menu = {kCancelLocation, 2}},
    {.program = "CS1KLV", .optionNumber = 42, .handlerForm = MissingFile, .menu = {kCancelSuper, 1}},
    {.program = "CS2KLV", .optionNumber = 43, .handlerForm = MissingFile, .menu = {kCancelSuper, 2}},
    {.program = "CC1KLV", .optionNumber = 44, .menu = {kCancelCategory, 1}},
    {.program = "CC2KLV", .optionNumber = 45, .menu = {kCancelCategory, 2}},
    {.program = "CB1KLV", .optionNumber = 46, .menu = {kCancelSubCategory, 1}},
    {.program = "CB2KLV", .optionNumber = 47, .menu = {kCancelSubCategory, 2}},
    {.program = "CP1KLV", .optionNumber = 48, .menu = {kCancelPlu, 1}},
    {.program = "CP2KLV", .optionNumber = 49, .menu = {kCancelPlu, 2}},
    {.program = "CM1KLV", .optionNumber = 50, .menu = {kCancelWaiter, 1}},
    {.program = "CM2KLV", .optionNumber = 51, .menu = {kCancelWaiter, 2}},
    {.program = "CH1KLV", .optionNumber = 52, .menu = {kCancelHour, 1}},
    {.program = "CH2KLV", .optionNumber = 53, .menu = {kCancelHour, 2}},
    {.program = "PARKLV", .optionNumber = 54, .menu = {kMaintenance, 1}},
    {.program = "ADAKLV", .optionNumber = 55, .menu = {kMaintenance, 2}},
    {.program = "BDAKLV", .optionNumber = 56, .menu = {kMaintenance, 3}},
    {.program = "ANPKLV", .optionNumber = 57, .handlerForm = MissingFile, .menu = {kMaintenance, 4}},
    {.program = "ANMKLV", .optionNumber = 58, .handlerForm = MissingFile, .menu = {kMaintenance, 5}},
    {.program = "MCAKLV", .optionNumber = 59, .menu = {kMaintenance, 6}},
    {.program = "AEMKLV", .optionNumber = 60, .menu = {kMaintenance, 7}},
    // Programs outside the menu's options.
    {.program = "VS1KLV", .build = ProgramBuild::Older},
    {.program = "VC1KLV", .build = ProgramBuild::Older, .handlerForm = MissingFile},
    {.program = "E01KLV"},
    {.program = "VTAKLV"},
    {.program = "VT1KLVX"},
    {.program = "VM7KLVX"},
    {.program = "VP3KLVA"},
    {.program = "VP3KLVB"},
    {.program = "FECKLV"},
    {.program = "IN2KLV", .handlerForm = MissingFile},
    {.program = "INTKLV", .handlerForm = MissingFile},
    {.program = "BRVKLV2", .handlerForm = None},
    {.program = "MENKLV", .handlerForm = None},
    {.program = "IN3KLV", .handlerForm = None},
    {.program = "MPBKLV", .handlerForm = None},
    {.program = "MGPKLV", .handlerForm = None},
    {.program = "FO1KLV", .handlerForm = None},
    {.program = "CATKLV", .handlerForm = None},
    {.program = "GCVKLV", .handlerForm = None},
    // The pick lists, started by the reports and the card editor.
    {.program = "ECAKLV"},
    {.program = "ESBKLV"},
    {.program = "MROKLV"},
    {.program = "PLUKLV"},
    {.program = "YETKLV"},
    {.program = "YENKLV"},
    {.program = "YGPKLV"},
    // The access-password editor and the option list, started from outside the menu.
    {.program = "CVEKLV"},
    {.program = "CMNKLV"},
};
}  // namespace registry

// The whole registry.
constexpr std::span<const ProgramEntry> ProgramRegistry() { return registry::kPrograms; }

// The row of a program; nullptr when the registry does not list it.
constexpr const ProgramEntry* findProgram(std::string_view program, ProgramBuild build = ProgramBuild::Current) {
  for (const ProgramEntry& e : registry::kPrograms)
    if (e.program == program && e.build == build) return &e;
  return nullptr;
}

// The option number of a program (0 for one the registry does not list).
constexpr int optionNumberOf(std::string_view program, ProgramBuild build = ProgramBuild::Current) {
  const ProgramEntry* e = findProgram(program, build);
  return e ? e->optionNumber : 0;
}

// The program at a place of the menu; a place without one does not compile
// where it is evaluated at compile time, and throws otherwise.
constexpr const ProgramEntry& programAt(std::string_view popUp, int item) {
  for (const ProgramEntry& e : registry::kPrograms)
    if (e.menu.popUp == popUp && e.menu.item == item) return e;
  throw std::logic_error("no program at this menu place");
}

}  // namespace klv
