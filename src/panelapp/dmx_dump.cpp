#include "panelapp/dmx_dump.h"

#include <QDir>
#include <QSaveFile>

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
    QByteArray text;
    text.reserve(512 * 8);
    for (int c = 0; c < 512; ++c) {
        text += QByteArray::number(c + 1);
        text += ',';
        text += QByteArray::number(levels[c]);
        text += '\n';
    }
    const QString path = QDir(folder).filePath(QStringLiteral("dmx.csv"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return fail(path + QStringLiteral(": cannot be written"));
    return true;
}

} // namespace k26
