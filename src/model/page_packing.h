#pragma once

// A page in a compact form of bytes, for the pages of a project that nobody is looking at: the
// largest project holds 401 pages of 550 records each, which as records and texts take several
// times the memory of their packed form.

#include "model/page.h"

#include <QByteArray>

namespace k26 {

// Every field of the page and every record its tables hold (stale ones behind a count included),
// so that unpacking gives back an equal page. Empty when zlib could not be set up (no memory):
// a packed page is never empty, and the caller keeps the page as it is.
QByteArray packPage(const Page &page);
// The page packPage() made these bytes from. Bytes that are not such a page give an empty page.
Page unpackPage(const QByteArray &packed);

} // namespace k26
