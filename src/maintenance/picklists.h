#pragma once
// The pick lists: ECAKLV (categories), ESBKLV (sub-categories), MROKLV
// (waiters) and PLUKLV (PLUs), which the reports start with F8 and which
// answer in a hand-over file, and the card editor's waiter lists YETKLV (by
// number), YENKLV (by name) and YGPKLV (by group), which answer in its pick
// record I55XME.KLV and can be cancelled. One program over a table of members:
// each names its source, its index on drive C:, its window and its answer.
#include <string_view>

#include "platform/context.h"

namespace klv {

// The main routine of every list program; `program` names its member.
int RunPickList(ProgramContext& ctx, std::string_view program);

}  // namespace klv
