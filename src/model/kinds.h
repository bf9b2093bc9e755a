#pragma once

// The six component kinds in one table: everything the model knows about a kind is a column of
// its row, and code that works on "a kind" picks the row with withKind() instead of switching.

#include "model/page.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <tuple>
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

// One kind: its record type, and its table and count on a page.
template <class Rec, int Max> struct KindRow
{
    using Record = Rec;
    using Table = SlotTable<Rec, Max>;
    static constexpr int max = Max;

    Kind kind;
    const char *name;       // "Button", in messages and summaries
    const char *insertWord; // the editor's command word that inserts one
    qint16 Page::*count;
    Table Page::*records;
    Rec (*make)(int index); // the insert command's record for component number `index`
};

template <class Rec, int Max>
constexpr KindRow<Rec, Max> kindRow(Kind kind, const char *name, const char *insertWord,
                                    qint16 Page::*count, SlotTable<Rec, Max> Page::*records,
                                    Rec (*make)(int))
{
    return {kind, name, insertWord, count, records, make};
}

// In the order of Kind.
inline constexpr auto KindTable = std::make_tuple(
    kindRow(Kind::Button, "Button", "Button", &Page::ButtonNum, &Page::Buttons, &defaultButton),
    kindRow(Kind::Label, "Label", "Label", &Page::LabelNum, &Page::Labels, &defaultLabel),
    kindRow(
        Kind::Value, "Value", "Value", &Page::ValueNum, &Page::Values,
        +[](int) { return defaultValue(); }),
    kindRow(
        Kind::Clock, "Clock", "clock", &Page::ClockNum, &Page::Clocks,
        +[](int) { return defaultClock(); }),
    kindRow(
        Kind::Picture, "Picture", "Picture", &Page::PictureNum, &Page::Pictures,
        +[](int) { return defaultPicture(); }),
    kindRow(
        Kind::Bar, "Bar", "Bar", &Page::BarNum, &Page::Bars, +[](int) { return defaultBar(); }));

inline constexpr std::size_t KindCount =
    std::tuple_size_v<std::remove_cvref_t<decltype(KindTable)>>;
static_assert(KindCount == AllKinds.size());

// Calls f with the row of kind k and returns what it returns (the same type for every row).
template <std::size_t I = 0, class F> constexpr decltype(auto) withKind(Kind k, F &&f)
{
    static_assert(std::get<I>(KindTable).kind == AllKinds[I], "rows follow the order of Kind");
    if constexpr (I + 1 < KindCount) {
        if (std::size_t(k) != I)
            return withKind<I + 1>(k, std::forward<F>(f));
    }
    return f(std::get<I>(KindTable));
}

// Calls f with every row in turn.
template <class F> constexpr void forEachKind(F &&f)
{
    std::apply([&](const auto &...row) { (f(row), ...); }, KindTable);
}

// Calls f with the kind's record table of the page (a SlotTable of the kind's record type).
template <class F> decltype(auto) withRecords(Page &page, Kind k, F &&f)
{
    return withKind(k, [&](const auto &row) -> decltype(auto) { return f(page.*row.records); });
}
template <class F> decltype(auto) withRecords(const Page &page, Kind k, F &&f)
{
    return withKind(k, [&](const auto &row) -> decltype(auto) { return f(page.*row.records); });
}

inline constexpr int maxOf(Kind k)
{
    return withKind(k, [](const auto &row) { return row.max; });
}
QString kindName(Kind k); // "Button", "Label", "Value", "Clock", "Picture", "Bar"
// The kind an insert command word places ("Button", "Label", "Value", "clock", "Picture", "Bar").
std::optional<Kind> kindOfInsertWord(QStringView word);

namespace detail {
template <class Rows> struct RecordVariant;
template <class... Rows> struct RecordVariant<std::tuple<Rows...>>
{
    using type = std::variant<typename Rows::Record...>;
};
} // namespace detail

// A record of any kind; the alternatives follow the order of Kind.
using AnyRecord = detail::RecordVariant<std::remove_cvref_t<decltype(KindTable)>>::type;
inline Kind kindOf(const AnyRecord &r)
{
    return Kind(r.index());
}

} // namespace k26
