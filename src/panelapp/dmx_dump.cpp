/*
 * Writes 512 levels as CSV lines "channel,level", with channels numbered from 1. The whole text is
 * built in memory and handed to replaceFile in one call. writeDmxCsv first makes sure the folder
 * exists.
 */
#include "panelapp/dmx_dump.h"

#include "model/file_checks.h"

#include <QDir>

namespace k26 {

bool writeDmxCsv(const std::array<quint8, 512> &levels, const QString &folder, QString *error)
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!QDir().mkpath(folder))
        return fail(folder + QStringLiteral(": cannot be created"));
    return writeDmxCsvFile(levels, QDir(folder).filePath(QStringLiteral("dmx.csv")), error);
}

bool writeDmxCsvFile(const std::array<quint8, 512> &levels, const QString &path, QString *error)
{
    QByteArray text;
    // At most 8 bytes a line, as in "512,255" plus the newline.
    text.reserve(512 * 8);
    for (int c = 0; c < 512; ++c) {
        text += QByteArray::number(c + 1);
        text += ',';
        text += QByteArray::number(levels[c]);
        text += '\n';
    }
    QString why;
    // replaceFile's reason goes to a local, so `error` is written only on failure and may be null.
    if (replaceFile(path, text, &why))
        return true;
    if (error)
        *error = why;
    return false;
}

} // namespace k26
