#pragma once

#include <QString>
#include <variant>

namespace k26 {

// A record field that holds either a number (colours) or a text (font names). After a project
// is read every slot holds the text of its line; users of a slot convert when they need a number.
class ValueSlot
{
public:
    ValueSlot() = default;
    ValueSlot(qint64 number) : m_value(number) {}
    ValueSlot(int number) : m_value(qint64(number)) {}
    ValueSlot(const QString &text) : m_value(text) {}
    ValueSlot(const char *text) : m_value(QString::fromUtf8(text)) {}

    bool isNumber() const { return std::holds_alternative<qint64>(m_value); }
    bool isEmpty() const { return !isNumber() && std::get<QString>(m_value).isEmpty(); }
    // The text held, or nullptr when the slot holds a number (no copy, for the file writer).
    const QString *text() const { return std::get_if<QString>(&m_value); }
    // The number held, or nullptr when the slot holds a text.
    const qint64 *number() const { return std::get_if<qint64>(&m_value); }

    // The number held, or the leading decimal number of the text (0 when there is none).
    qint64 toNumber() const;
    // The text held, or the number in decimal.
    QString toText() const;

    // Slots compare by their written form: the number 5 equals the text "5".
    bool operator==(const ValueSlot &o) const { return toText() == o.toText(); }

private:
    std::variant<QString, qint64> m_value;
};

} // namespace k26
