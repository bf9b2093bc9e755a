/*
 * Describes where a field sits for messages, and converts the log key between its number and its
 * text. storedLogKey keeps the text a key was read from while it still parses to exactly the same
 * number, so reading and writing a file again keeps its spelling.
 */
#include "model/project_format.h"

#include <QLocale>
#include <cmath>

namespace k26 {

QString describePlace(const Place &where, const QString &pageName, const char *field)
{
    const QString f = QString::fromLatin1(field);
    switch (where.section) {
    case Place::Head:
        return f;
    case Place::Page:
        // Pages count from 0 and are shown from 1; component slots are shown as stored, from 1.
        return QStringLiteral("Page %1 (%2), %3").arg(where.page + 1).arg(pageName, f);
    case Place::Component:
        return QStringLiteral("Page %1 (%2), %3 %4, %5")
            .arg(where.page + 1)
            .arg(pageName, kindName(where.kind))
            .arg(where.index)
            .arg(f);
    case Place::Album:
        return QStringLiteral("Album %1").arg(where.index);
    case Place::Scene:
        return QStringLiteral("Scene %1, %2").arg(where.index).arg(f);
    case Place::Channel:
        return QStringLiteral("Channel %1 name").arg(where.index + 1);
    }
    // Reached only for a section value outside the enum.
    return f;
}

QString logKeyText(double v)
{
    // Negative zero compares equal too, so it is also written as "0".
    if (v == 0)
        return QStringLiteral("0");
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

bool parseLogKey(QStringView text, double *out)
{
    QString t = text.trimmed().toString();
    // A file written where the decimal separator is a comma holds "0,5".
    if (!t.contains(u'.'))
        t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

QString storedLogKey(const Project &p)
{
    double v = 0;
    // Exact equality, so a text that only rounds to the key is replaced by logKeyText().
    if (!p.LogKeyText.isEmpty() && parseLogKey(p.LogKeyText, &v) && v == p.LogKey)
        return p.LogKeyText;
    return logKeyText(p.LogKey);
}

} // namespace k26
