#pragma once

#include "model/own_texts.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace k26 {

struct Project;

// What the report says about the project beyond its tables.
struct ReportSource
{
    QString file;   // the project file, as named on the cover
    QString sha256; // of its bytes, in hex
    QDateTime date; // the date on the cover
    // The findings of the project check, one a line; nullopt where the check could not run.
    std::optional<QStringList> findings;
    OwnTexts texts; // the language
};

// The report of a project as a PDF (A4 landscape): a cover; every page drawn twice the panel's
// size with a numbered marker on each key and beside it what each key does; the map of page
// links; the zones and scenes in use with their channel levels; the album as thumbnails; the
// findings. Page images are stored losslessly, pixel for pixel as `k26 render --editor --zoom 2`
// draws them; the markers are drawn over them, not into them. The same project and source give
// the same text and images.
QByteArray projectReportPdf(const Project &project, const ReportSource &source);

// The date a report carries: SOURCE_DATE_EPOCH (seconds) when it is set, so a build or a test
// can make the same report twice; otherwise now.
QDateTime reportDate();

} // namespace k26
