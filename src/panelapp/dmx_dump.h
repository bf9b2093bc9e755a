#pragma once

#include <QString>
#include <array>

namespace k26 {

// Writes `folder`/dmx.csv: one line "channel,level" for channels 1..512. The file is written
// beside and renamed into place, so a reader sees the previous frame or this one, never a
// mix. Returns false with `error` set when the folder or the file cannot be written.
bool writeDmxCsv(const std::array<quint8, 512> &levels, const QString &folder, QString *error);
// The same lines into the file `path`.
bool writeDmxCsvFile(const std::array<quint8, 512> &levels, const QString &path, QString *error);

} // namespace k26
