#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace k26 {

// A component's saved property set: named values in the order written. An entry equal to its
// default is not written; reading a missing entry gives the default.
class PropertyBag
{
public:
    void write(const QString &name, const QVariant &value, const QVariant &defaultValue)
    {
        if (value == defaultValue)
            return;
        remove(name);
        m_entries.append({name, value});
    }
    // Writes without comparing against a default.
    void writeAlways(const QString &name, const QVariant &value)
    {
        remove(name);
        m_entries.append({name, value});
    }
    QVariant read(const QString &name, const QVariant &defaultValue) const
    {
        for (const auto &e : m_entries)
            if (e.first == name)
                return e.second;
        return defaultValue;
    }
    bool contains(const QString &name) const
    {
        for (const auto &e : m_entries)
            if (e.first == name)
                return true;
        return false;
    }
    void remove(const QString &name)
    {
        m_entries.removeIf([&](const auto &e) { return e.first == name; });
    }
    QStringList names() const
    {
        QStringList out;
        for (const auto &e : m_entries)
            out << e.first;
        return out;
    }
    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    QList<std::pair<QString, QVariant>> m_entries;
};

} // namespace k26
