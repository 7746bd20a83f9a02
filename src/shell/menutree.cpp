/*
 * Holds the main menu as constant tables: the items, the boxes, the pop-ups that join them, and
 * the function keys. An item names a deeper pop-up by its row in kTree, so the order of those rows
 * is part of the data. The digit that starts an item's text must equal its place in the table,
 * because a typed digit is taken as a position. Program items get their program and option number
 * from the registry through run(), keyed by the pop-up's name and the item's number. Callers
 * receive views of these tables, which last as long as the process.
 */
#include "shell/menutree.h"

#include "shared/programs.h"

namespace klv {

namespace {

using namespace registry;

// An item that starts the program at its place in the program registry, with
// that program's option number.
constexpr MenuItem run(std::string_view popUp, int item, const char* text) {
  // The lookup runs while compiling, since its results fill constexpr tables. Only the pointer to
  // the name is kept, not its length, so the registry's text must end in a zero byte to be read as
  // a C string.
  const ProgramEntry& e = programAt(popUp, item);
  return {text, -1, e.program.data(), e.optionNumber};
}

constexpr MenuItem kTop[] = {
    {"1) Ventas", kVentasMenu, nullptr, 0},
    {"2) Cancelaciones", kCancelacionesMenu, nullptr, 0},
    {"3) Mantenimiento", kMantenimientoMenu, nullptr, 0},
};

// Item n opens row n + 3 of kTree: item 6, by plu, opens row 9, which holds kVentasPlu.
constexpr MenuItem kVentas[] = {
    {"1) Totales", 4, nullptr, 0},
    {"2) Por localización", 5, nullptr, 0},
    {"3) Por supercategoría", 6, nullptr, 0},
    {"4) Por categoría", 7, nullptr, 0},
    {"5) Por subcategoría", 8, nullptr, 0},
    {"6) Por plu", 9, nullptr, 0},
    {"7) Por mesero", 10, nullptr, 0},
    {"8) Por hora", 11, nullptr, 0},
};

// The same axes in the same order as in kVentas, eight rows further on: item n opens row n + 11,
// so item 1 opens row 12 and item 8 row 19.
constexpr MenuItem kCancelaciones[] = {
    {"1) Totales", 12, nullptr, 0},
    {"2) Por localización", 13, nullptr, 0},
    {"3) Por supercategoría", 14, nullptr, 0},
    {"4) Por categoría", 15, nullptr, 0},
    {"5) Por subcategoría", 16, nullptr, 0},
    {"6) Por plu", 17, nullptr, 0},
    {"7) Por mesero", 18, nullptr, 0},
    {"8) Por hora", 19, nullptr, 0},
};

// These items start programs straight from the second level; secondLevel() sees the program name
// and opens no third pop-up.
constexpr MenuItem kMantenimiento[] = {
    run(kMaintenance, 1, "1) Parámetros"),
    run(kMaintenance, 2, "2) Acumula días anteriores  "),
    run(kMaintenance, 3, "3) Borra   días anteriores  "),
    run(kMaintenance, 4, "4) Actualiza nombres PLUs   "),
    run(kMaintenance, 5, "5) Actualiza nombres numeros"),
    run(kMaintenance, 6, "6) Modifica claves de acceso"),
    run(kMaintenance, 7, "7) Modifica tarjetas"),
};

// Ventas, third level.
constexpr MenuItem kVentasTotales[] = {
    run(kSalesTotals, 1, "1) Por importe"),
    run(kSalesTotals, 2, "2) En unidades"),
    run(kSalesTotals, 3, "3) Por número de cuentas"),
    run(kSalesTotals, 4, "4) Por número de notas"),
    run(kSalesTotals, 5, "5) Por clientes atendidos"),
    run(kSalesTotals, 6, "6) Consumo prom x cliente"),
    run(kSalesTotals, 7, "7) Consumo prom x cuenta"),
};
constexpr MenuItem kVentasLocalizacion[] = {
    run(kSalesLocation, 1, "1) Por importe"),
    run(kSalesLocation, 2, "2) En unidades"),
    run(kSalesLocation, 3, "3) Por número de cuentas"),
    run(kSalesLocation, 4, "4) Por número de notas"),
    run(kSalesLocation, 5, "5) Por clientes atendidos"),
    run(kSalesLocation, 6, "6) Consumo prom x cliente"),
    run(kSalesLocation, 7, "7) Consumo prom x cuenta"),
};
constexpr MenuItem kVentasSupercategoria[] = {
    run(kSalesSuper, 1, "1) Por importe"),
    run(kSalesSuper, 2, "2) En unidades"),
};
constexpr MenuItem kVentasCategoria[] = {
    run(kSalesCategory, 1, "1) Por importe"),
    run(kSalesCategory, 2, "2) En unidades"),
};
constexpr MenuItem kVentasSubcategoria[] = {
    run(kSalesSubCategory, 1, "1) Por importe"),
    run(kSalesSubCategory, 2, "2) En unidades"),
};
// The one pop-up with three items on the third level, hence its own box size.
constexpr MenuItem kVentasPlu[] = {
    run(kSalesPlu, 1, "1) Por importe"),
    run(kSalesPlu, 2, "2) En unidades"),
    run(kSalesPlu, 3, "3) Alto movimiento"),
};
// The numbers do not mean the same as under Totales: item 4 is customers served here but the
// number of notas there. The text and the registry place of a line have to be changed together.
constexpr MenuItem kVentasMesero[] = {
    run(kSalesWaiter, 1, "1) Por importe"),
    run(kSalesWaiter, 2, "2) En unidades"),
    run(kSalesWaiter, 3, "3) Por número de cuentas"),
    run(kSalesWaiter, 4, "4) Por clientes atendidos"),
    run(kSalesWaiter, 5, "5) Consumo prom x cliente"),
    run(kSalesWaiter, 6, "6) Consumo prom x cuenta"),
    run(kSalesWaiter, 7, "7) Por productividad"),
};
constexpr MenuItem kVentasHora[] = {
    run(kSalesHour, 1, "1) Por importe"),
    run(kSalesHour, 2, "2) En unidades"),
    run(kSalesHour, 3, "3) Por número de cuentas"),
    run(kSalesHour, 4, "4) Por número de notas"),
    run(kSalesHour, 5, "5) Por clientes atendidos"),
    run(kSalesHour, 6, "6) Consumo prom x cliente"),
    run(kSalesHour, 7, "7) Consumo prom x cuenta"),
};

// Cancelaciones, third level: amount and units of each axis.
constexpr MenuItem kCancTotales[] = {run(kCancelTotals, 1, "1) Por importe"), run(kCancelTotals, 2, "2) En unidades")};
// Like the other cancellation pop-ups, this has two items, so that kTwoBox fits them all.
constexpr MenuItem kCancLocalizacion[] = {run(kCancelLocation, 1, "1) Por importe"), run(kCancelLocation, 2, "2) En unidades")};
constexpr MenuItem kCancSupercategoria[] = {run(kCancelSuper, 1, "1) Por importe"), run(kCancelSuper, 2, "2) En unidades")};
constexpr MenuItem kCancCategoria[] = {run(kCancelCategory, 1, "1) Por importe"), run(kCancelCategory, 2, "2) En unidades")};
constexpr MenuItem kCancSubcategoria[] = {run(kCancelSubCategory, 1, "1) Por importe"), run(kCancelSubCategory, 2, "2) En unidades")};
constexpr MenuItem kCancPlu[] = {run(kCancelPlu, 1, "1) Por importe"), run(kCancelPlu, 2, "2) En unidades")};
constexpr MenuItem kCancMesero[] = {run(kCancelWaiter, 1, "1) Por importe"), run(kCancelWaiter, 2, "2) En unidades")};
constexpr MenuItem kCancHora[] = {run(kCancelHour, 1, "1) Por importe"), run(kCancelHour, 2, "2) En unidades")};

// A box has bottom - top - 1 rows for items and right - left - 1 columns for text, and a text
// takes one column more for its leading blank. Here that is 12 - 8 - 1 = 3 rows and 29 - 10 - 1 =
// 18 columns; "3) Mantenimiento" needs 16 + 1 = 17.
constexpr MenuBox kTopBox{8, 10, 12, 29};
constexpr MenuBox kAxesBox{10, 20, 19, 44};
constexpr MenuBox kMaintenanceBox{10, 20, 18, 51};
// The third-level boxes share left column 37 and bottom row 20, and the top row follows from the
// item count: 20 - 7 - 1 = 12 here, 16 for three items and 17 for two. They overlap the
// second-level box, so the screen under them has to be saved.
constexpr MenuBox kSevenBox{12, 37, 20, 65};
constexpr MenuBox kThreeBox{16, 37, 20, 58};
constexpr MenuBox kTwoBox{17, 37, 20, 54};

// The row number is the pop-up's index, used by the subMenu numbers above and the constants in the
// header, so a row put in the middle shifts all that follow. A row too few still compiles: C++
// fills the rest of the array with empty pop-ups.
constexpr PopUpMenu kTree[kPopUpCount] = {
    {"", kTopBox, kTop},
    {"Ventas", kAxesBox, kVentas},
    {"Cancelaciones", kAxesBox, kCancelaciones},
    {kMaintenance.data(), kMaintenanceBox, kMantenimiento},
    {kSalesTotals.data(), kSevenBox, kVentasTotales},
    {kSalesLocation.data(), kSevenBox, kVentasLocalizacion},
    {kSalesSuper.data(), kTwoBox, kVentasSupercategoria},
    {kSalesCategory.data(), kTwoBox, kVentasCategoria},
    {kSalesSubCategory.data(), kTwoBox, kVentasSubcategoria},
    {kSalesPlu.data(), kThreeBox, kVentasPlu},
    {kSalesWaiter.data(), kSevenBox, kVentasMesero},
    {kSalesHour.data(), kSevenBox, kVentasHora},
    {kCancelTotals.data(), kTwoBox, kCancTotales},
    {kCancelLocation.data(), kTwoBox, kCancLocalizacion},
    {kCancelSuper.data(), kTwoBox, kCancSupercategoria},
    {kCancelCategory.data(), kTwoBox, kCancCategoria},
    {kCancelSubCategory.data(), kTwoBox, kCancSubcategoria},
    {kCancelPlu.data(), kTwoBox, kCancPlu},
    {kCancelWaiter.data(), kTwoBox, kCancMesero},
    {kCancelHour.data(), kTwoBox, kCancHora},
};

// Row 0 is F1 and row 7 is F8. The comma parts the two lines of a key, which is nine columns wide;
// "Atendidos" and "Salir del" fill it exactly.
constexpr FunctionKeyAction kKeys[kFunctionKeyCount] = {
    {"Ventas,Totales", "VT1KLV"}, {"Ventas,Localiz", "VL1KLV"},    {"Ventas,Plu", "VP1KLV"},
    {"Ventas,Mesero", "VM1KLV"},  {"Venta en,Unidades", "VT2KLV"}, {"Clientes,Atendidos", "VT5KLV"},
    {"Paráme-,tros", "PARKLV"},   {"Salir del,Sistema", nullptr},
};

}  // namespace

std::span<const PopUpMenu> MenuTree() { return kTree; }
std::span<const FunctionKeyAction> FunctionKeys() { return kKeys; }

}  // namespace klv
