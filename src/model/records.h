#pragma once

#include "model/project.h"

#include <variant>

namespace k26 {

// The records the insert commands place on a page. `index` is the new component's number on its
// page (the first Button is Cmd1, the first Label Label1).
ButtonRec defaultButton(int index);
// The Return button a new page receives: bottom-right corner, linking to page 0.
ButtonRec returnButton();
LabelRec defaultLabel(int index);
ValueRec defaultValue();
ClockRec defaultClock();
PictureRec defaultPicture();
BarRec defaultBar();

// A record of any kind; the alternatives follow the order of Kind.
using AnyRecord = std::variant<ButtonRec, LabelRec, ValueRec, ClockRec, PictureRec, BarRec>;
inline Kind kindOf(const AnyRecord &r) { return Kind(r.index()); }

// The insert command's record for a new component numbered `index`.
AnyRecord defaultRecord(Kind kind, int index);
// Record `slot` of a kind on a page, and storing one into its kind's table.
AnyRecord recordAt(const Page &page, Kind kind, int slot);
void setRecordAt(Page &page, int slot, const AnyRecord &rec);

} // namespace k26
