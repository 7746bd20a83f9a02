#pragma once
// PARKLV: the editor of the parameters record's fields 1 to 5 (the unattended
// reports after the day close, the print limit of the rankings, the PLU
// filter, VAT included and its percentage, the food/drink class of each
// super-category).
#include "platform/context.h"

namespace klv {

int ParklvMain(ProgramContext& ctx);

}  // namespace klv
