#include "shell/menutree.h"

namespace klv {

namespace {

constexpr MenuItem kTop[] = {
    {"1) Ventas", kVentasMenu, nullptr, 0},
    {"2) Cancelaciones", kCancelacionesMenu, nullptr, 0},
    {"3) Mantenimiento", kMantenimientoMenu, nullptr, 0},
};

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

constexpr MenuItem kMantenimiento[] = {
    {"1) Parámetros", -1, "PARKLV", 54},
    {"2) Acumula días anteriores  ", -1, "ADAKLV", 55},
    {"3) Borra   días anteriores  ", -1, "BDAKLV", 56},
    {"4) Actualiza nombres PLUs   ", -1, "ANPKLV", 57},
    {"5) Actualiza nombres numeros", -1, "ANMKLV", 58},
    {"6) Modifica claves de acceso", -1, "MCAKLV", 59},
    {"7) Modifica tarjetas", -1, "AEMKLV", 60},
};

// Ventas, third level.
constexpr MenuItem kVentasTotales[] = {
    {"1) Por importe", -1, "VT1KLV", 1},
    {"2) En unidades", -1, "VT2KLV", 2},
    {"3) Por número de cuentas", -1, "VT3KLV", 3},
    {"4) Por número de notas", -1, "VT4KLV", 4},
    {"5) Por clientes atendidos", -1, "VT5KLV", 5},
    {"6) Consumo prom x cliente", -1, "VT6KLV", 6},
    {"7) Consumo prom x cuenta", -1, "VT7KLV", 7},
};
constexpr MenuItem kVentasLocalizacion[] = {
    {"1) Por importe", -1, "VL1KLV", 8},
    {"2) En unidades", -1, "VL2KLV", 9},
    {"3) Por número de cuentas", -1, "VL3KLV", 10},
    {"4) Por número de notas", -1, "VL4KLV", 11},
    {"5) Por clientes atendidos", -1, "VL5KLV", 12},
    {"6) Consumo prom x cliente", -1, "VL6KLV", 13},
    {"7) Consumo prom x cuenta", -1, "VL7KLV", 14},
};
constexpr MenuItem kVentasSupercategoria[] = {
    {"1) Por importe", -1, "VS1KLV", 15},
    {"2) En unidades", -1, "VS2KLV", 16},
};
constexpr MenuItem kVentasCategoria[] = {
    {"1) Por importe", -1, "VC1KLV", 17},
    {"2) En unidades", -1, "VC2KLV", 18},
};
constexpr MenuItem kVentasSubcategoria[] = {
    {"1) Por importe", -1, "VB1KLV", 19},
    {"2) En unidades", -1, "VB2KLV", 20},
};
constexpr MenuItem kVentasPlu[] = {
    {"1) Por importe", -1, "VP1KLV", 21},
    {"2) En unidades", -1, "VP2KLV", 22},
    {"3) Alto movimiento", -1, "VP3KLV", 23},
};
constexpr MenuItem kVentasMesero[] = {
    {"1) Por importe", -1, "VM1KLV", 24},
    {"2) En unidades", -1, "VM2KLV", 25},
    {"3) Por número de cuentas", -1, "VM3KLV", 26},
    {"4) Por clientes atendidos", -1, "VM4KLV", 27},
    {"5) Consumo prom x cliente", -1, "VM5KLV", 28},
    {"6) Consumo prom x cuenta", -1, "VM6KLV", 29},
    {"7) Por productividad", -1, "VM7KLV", 30},
};
constexpr MenuItem kVentasHora[] = {
    {"1) Por importe", -1, "VH1KLV", 31},
    {"2) En unidades", -1, "VH2KLV", 32},
    {"3) Por número de cuentas", -1, "VH3KLV", 33},
    {"4) Por número de notas", -1, "VH4KLV", 34},
    {"5) Por clientes atendidos", -1, "VH5KLV", 35},
    {"6) Consumo prom x cliente", -1, "VH6KLV", 36},
    {"7) Consumo prom x cuenta", -1, "VH7KLV", 37},
};

// Cancelaciones, third level: amount and units of each axis.
constexpr MenuItem kCancTotales[] = {{"1) Por importe", -1, "CT1KLV", 38}, {"2) En unidades", -1, "CT2KLV", 39}};
constexpr MenuItem kCancLocalizacion[] = {{"1) Por importe", -1, "CL1KLV", 40}, {"2) En unidades", -1, "CL2KLV", 41}};
constexpr MenuItem kCancSupercategoria[] = {{"1) Por importe", -1, "CS1KLV", 42}, {"2) En unidades", -1, "CS2KLV", 43}};
constexpr MenuItem kCancCategoria[] = {{"1) Por importe", -1, "CC1KLV", 44}, {"2) En unidades", -1, "CC2KLV", 45}};
constexpr MenuItem kCancSubcategoria[] = {{"1) Por importe", -1, "CB1KLV", 46}, {"2) En unidades", -1, "CB2KLV", 47}};
constexpr MenuItem kCancPlu[] = {{"1) Por importe", -1, "CP1KLV", 48}, {"2) En unidades", -1, "CP2KLV", 49}};
constexpr MenuItem kCancMesero[] = {{"1) Por importe", -1, "CM1KLV", 50}, {"2) En unidades", -1, "CM2KLV", 51}};
constexpr MenuItem kCancHora[] = {{"1) Por importe", -1, "CH1KLV", 52}, {"2) En unidades", -1, "CH2KLV", 53}};

constexpr MenuBox kTopBox{8, 10, 12, 29};
constexpr MenuBox kAxesBox{10, 20, 19, 44};
constexpr MenuBox kMaintenanceBox{10, 20, 18, 51};
constexpr MenuBox kSevenBox{12, 37, 20, 65};
constexpr MenuBox kThreeBox{16, 37, 20, 58};
constexpr MenuBox kTwoBox{17, 37, 20, 54};

constexpr PopUpMenu kTree[kPopUpCount] = {
    {"", kTopBox, kTop},
    {"Ventas", kAxesBox, kVentas},
    {"Cancelaciones", kAxesBox, kCancelaciones},
    {"Mantenimiento", kMaintenanceBox, kMantenimiento},
    {"Ventas > Totales", kSevenBox, kVentasTotales},
    {"Ventas > Por localización", kSevenBox, kVentasLocalizacion},
    {"Ventas > Por supercategoría", kTwoBox, kVentasSupercategoria},
    {"Ventas > Por categoría", kTwoBox, kVentasCategoria},
    {"Ventas > Por subcategoría", kTwoBox, kVentasSubcategoria},
    {"Ventas > Por plu", kThreeBox, kVentasPlu},
    {"Ventas > Por mesero", kSevenBox, kVentasMesero},
    {"Ventas > Por hora", kSevenBox, kVentasHora},
    {"Cancelaciones > Totales", kTwoBox, kCancTotales},
    {"Cancelaciones > Por localización", kTwoBox, kCancLocalizacion},
    {"Cancelaciones > Por supercategoría", kTwoBox, kCancSupercategoria},
    {"Cancelaciones > Por categoría", kTwoBox, kCancCategoria},
    {"Cancelaciones > Por subcategoría", kTwoBox, kCancSubcategoria},
    {"Cancelaciones > Por plu", kTwoBox, kCancPlu},
    {"Cancelaciones > Por mesero", kTwoBox, kCancMesero},
    {"Cancelaciones > Por hora", kTwoBox, kCancHora},
};

constexpr FunctionKeyAction kKeys[kFunctionKeyCount] = {
    {"Ventas,Totales", "VT1KLV"}, {"Ventas,Localiz", "VL1KLV"},    {"Ventas,Plu", "VP1KLV"},
    {"Ventas,Mesero", "VM1KLV"},  {"Venta en,Unidades", "VT2KLV"}, {"Clientes,Atendidos", "VT5KLV"},
    {"Paráme-,tros", "PARKLV"},   {"Salir del,Sistema", nullptr},
};

}  // namespace

std::span<const PopUpMenu> MenuTree() { return kTree; }
std::span<const FunctionKeyAction> FunctionKeys() { return kKeys; }

}  // namespace klv
