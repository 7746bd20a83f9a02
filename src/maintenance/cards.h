#pragma once
// AEMKLV: the waiter card editor. One card at a time, found by its number
// (typed, or chosen from the waiter lists YETKLV, YENKLV, YGPKLV with F8, F9,
// F10): its full name, short name and waiter group.
#include <string>

#include "platform/context.h"

namespace klv {

int AemklvMain(ProgramContext& ctx);

// The card editor's side of a waiter list: writes the pick record (row 10,
// column 20, nothing chosen), runs the list and returns the chosen number, or
// "" when none was chosen.
std::string PickWaiterCard(ProgramContext& ctx, const std::string& listProgram);

}  // namespace klv
