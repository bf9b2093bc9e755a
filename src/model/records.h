#pragma once

#include "model/project.h"

namespace k26 {

// Records of any kind, through the kinds' table (kinds.h): the defaults, AnyRecord and kindOf
// live there.

// The insert command's record for a new component numbered `index`.
AnyRecord defaultRecord(Kind kind, int index);
// Record `slot` of a kind on a page, and storing one into its kind's table.
AnyRecord recordAt(const Page &page, Kind kind, int slot);
void setRecordAt(Page &page, int slot, const AnyRecord &rec);

} // namespace k26
