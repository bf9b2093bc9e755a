#pragma once

#include "model/project.h"

namespace k26 {

// Page-table operations behind New Page, Delete Page and the default page.

// The name New Page proposes: "Page" and the number the new page will have (Page2 with one page).
QString proposedPageName(const Project &p);

// Appends an empty page. False when the table already holds every page it can.
bool appendPage(Project &p);

// Removes page d. Links from Buttons and Pictures to pages behind it move down by one, links to
// the removed page become "Unused"; pages' own link fields stay. The only page is emptied and
// named "Page1" instead.
void removePage(Project &p, int d);

// Exchanges page k with page 0. Links held in components are not rewritten.
void makeDefaultPage(Project &p, int k);

} // namespace k26
