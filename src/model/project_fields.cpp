/*
 * Turns a project into named text fields for a person to read or compare. pageFields walks one
 * page with a FieldCollector, which ignores the layout calls and turns each value call into a
 * NamedField. Fields go to the page until place() opens a component, and to that component after
 * that. numberField tells key-function numbers in words, texts and paths pass through quotedText,
 * and picture paths under the project folder lose that prefix. The scene, album and channel
 * helpers build their fields straight from the records, without a walk.
 */
#include "model/project_fields.h"

#include "model/key_functions.h"
#include "model/project_format.h"

#include <cstring>

namespace k26 {

namespace {

// An entry of a list by its code, quoted; the bare code when the list has no such entry (a file
// from elsewhere may hold one).
QString entryOf(const QStringList &entries, int code)
{
    // Any code outside 0..size-1, negative ones included, falls back to its plain number, so a
    // list of 4 entries shows code 7 as 7.
    return code >= 0 && code < entries.size() ? quotedText(entries[code]) : QString::number(code);
}

// A page link's target as a person reads it: none, Page 3, or one of the panel's own pages.
NamedField linkField(qint16 code)
{
    NamedField f{QStringLiteral("Link"), {}};
    const QStringList special = specialPageEntries(SpecialPageList::Button);
    // Zero means no link, and codes from SpecialPageFirst that are within the special list pick
    // one of its entries. Every other code, a negative one included, reads as a page counted from
    // 1.
    if (code == 0) {
        f.value = QStringLiteral("none");
    } else if (code >= SpecialPageFirst && code < SpecialPageFirst + special.size()) {
        f.value = quotedText(special[code - SpecialPageFirst]);
    } else {
        f.value = QStringLiteral("Page %1").arg(code);
        // linkTo counts from 0, so code 3 ("Page 3") opens project page 2; nothing checks that the
        // project has that page.
        f.linkTo = code - 1;
    }
    return f;
}

// The numbers of a key's function, told in words; the other numbers keep the file's names.
NamedField numberField(qint16 v, const char *name)
{
    // Names are compared by content, because the walk's string literals need not share addresses
    // with the ones here.
    const auto is = [name](const char *n) { return std::strcmp(name, n) == 0; };
    if (is("KeyFunction"))
        return {QStringLiteral("Function"), entryOf(keyFunctionEntries(), v)};
    if (is("LinkPage"))
        return linkField(v);
    // Zone and DMX channel are stored from 0 and shown from 1: SceneZone 0 reads Zone 1.
    if (is("SceneZone"))
        return {QStringLiteral("Zone"), QString::number(v + 1)};
    if (is("SceneNumber"))
        return {QStringLiteral("Scene"), entryOf(sceneEntries(), v)};
    if (is("DmxChannel"))
        return {QStringLiteral("Channel"), QString::number(v + 1)};
    // Any nonzero value reads as Down.
    if (is("UpDown"))
        return {QStringLiteral("Direction"), v ? QStringLiteral("Down") : QStringLiteral("Up")};
    if (is("Level"))
        return {QStringLiteral("Level"), QStringLiteral("%1 (%2 %)").arg(v).arg(levelToPercent(v))};
    if (is("FadeTime"))
        return {QStringLiteral("Fade"), entryOf(fadeEntries(), v)};
    if (is("IRCode"))
        return {QStringLiteral("Remote key"), entryOf(irEntries(), v)};
    // Every other name, the box and reserved fields among them, keeps the file's name and its
    // plain number.
    return {QString::fromLatin1(name), QString::number(v)};
}

// True for a text that toLongLong accepts, unless it starts with a plus or a space, so "12" or
// "-3" is shown bare and "+5" is shown quoted.
bool wholeNumber(const QString &text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok && !text.startsWith(u'+') && !text.startsWith(u' ');
}

// Collects the fields the file walk hands over, a component at a time.
class FieldCollector
{
public:
    explicit FieldCollector(const QString &folder) : m_folder(folder) {}

    PageFields page;

    // Always true, so walkSlots visits every slot of every kind.
    bool ok() const { return true; }
    // The page's own place() call opens nothing, so the page's name, picture and counts stay in
    // page.fields. Kind and slot are kept for title().
    void place(const Place &where)
    {
        if (where.section != Place::Component)
            return;
        ComponentFields c;
        c.kind = where.kind;
        c.slot = where.index;
        page.components.push_back(std::move(c));
    }
    void version() {}
    void blank() {}
    void label(const char *) {}
    void label(const char *, int, const char *) {}
    void repeat(const qint16 &) {}
    void count(const qint16 &, int, const char *) {}
    void int16(const qint16 &v, const char *name) { add(numberField(v, name)); }
    void boolean(const bool &v, const char *name)
    {
        add({QString::fromLatin1(name), v ? QStringLiteral("True") : QStringLiteral("False")});
    }
    void text(const QString &v, const char *name)
    {
        // The caption is also kept apart for title(). The check on the list keeps back() from
        // being called before any component exists.
        if (!page.components.empty() && std::strcmp(name, "Caption") == 0)
            page.components.back().caption = v;
        add({QString::fromLatin1(name), quotedText(v)});
    }
    void path(const QString &v, const char *name)
    {
        add({QString::fromLatin1(name), shownPath(v, m_folder)});
    }
    void slot(const ValueSlot &v, const char *name)
    {
        // Colours are numbers, font names texts; a text that is a number reads as one.
        const QString text = v.toText();
        add({QString::fromLatin1(name), wholeNumber(text) ? text : quotedText(text)});
    }

    // Strips the folder only when the path starts with it and goes on past it. With folder
    // "C:/p/", the path "C:/p/a.bmp" shows as "a.bmp", while the folder itself, or any path when
    // the folder is empty, is shown whole.
    static QString shownPath(const QString &path, const QString &folder)
    {
        if (!folder.isEmpty() && path.startsWith(folder) && path.size() > folder.size())
            return quotedText(path.mid(folder.size()));
        return quotedText(path);
    }

private:
    // The field goes to the last component once there is one, so all the page's own fields must
    // come before its first component, as walkPage orders them.
    void add(NamedField f)
    {
        (page.components.empty() ? page.fields : page.components.back().fields)
            .push_back(std::move(f));
    }

    QString m_folder;
};

} // namespace

// Only quote, backslash, CR and LF are escaped; tabs and other control characters are copied as
// they are. The text a"b becomes "a\"b", quotes included.
QString quotedText(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        default:
            out += c;
        }
    }
    out += u'"';
    return out;
}

QString ComponentFields::title() const
{
    const QString head = QStringLiteral("%1 %2").arg(kindName(kind)).arg(slot);
    // Only buttons, labels and pictures carry a caption, so only their titles add it, quoted even
    // when it is empty.
    return kind == Kind::Button || kind == Kind::Label || kind == Kind::Picture
               ? head + u' ' + quotedText(caption)
               : head;
}

PageFields pageFields(const Page &page, const QString &folder)
{
    FieldCollector c(folder);
    // Index 0 only feeds the Place records, from which the collector takes kind and slot, so the
    // fields do not depend on the page's position.
    walkPage(page, 0, c);
    return std::move(c.page);
}

QString pageTitle(int index, const QString &name)
{
    return QStringLiteral("Page %1 %2").arg(index + 1).arg(quotedText(name));
}

FieldList headFields(const Project &p)
{
    // MaxPageIndex is the last page's index, so the count is one more. The log key is the text the
    // writer would store.
    return {{QStringLiteral("Country"), QString::number(p.CountryIndex)},
            {QStringLiteral("City"), QString::number(p.CityIndex)},
            {QStringLiteral("Log key"), storedLogKey(p)},
            {QStringLiteral("Pages"), QString::number(p.MaxPageIndex + 1)}};
}

bool sceneInUse(const SceneRec &scene)
{
    const auto nonZero = [](const std::array<qint16, ChannelSlots> &a) {
        return std::any_of(a.begin(), a.end(), [](qint16 v) { return v != 0; });
    };
    // A name or any nonzero entry in any of the three arrays makes the scene count as in use.
    return !scene.Name.isEmpty() || nonZero(scene.Used) || nonZero(scene.Level) ||
           nonZero(scene.Ramp);
}

QString sceneTitle(int index, const QString &name)
{
    QString title = QStringLiteral("Scene %1").arg(index);
    // Only indexes below SceneZones * ScenesPerZone belong to a zone: the zone is index /
    // ScenesPerZone + 1, and the entry is index % ScenesPerZone looked up in sceneEntries.
    if (index < SceneZones * ScenesPerZone)
        title += QStringLiteral(" (zone %1, %2)")
                     .arg(index / ScenesPerZone + 1)
                     .arg(sceneEntries()[index % ScenesPerZone]);
    return title + u' ' + quotedText(name);
}

FieldList sceneChannelFields(const SceneRec &scene, int entry)
{
    const QString channel = QStringLiteral("Channel %1 ").arg(entry + 1);
    // entry counts from 0 and indexes the arrays unchecked, so it must stay below ChannelSlots.
    const auto at = size_t(entry);
    return {{channel + QStringLiteral("used"),
             scene.Used[at] ? QStringLiteral("yes") : QStringLiteral("no")},
            {channel + QStringLiteral("level"),
             QStringLiteral("%1 (%2 %)").arg(scene.Level[at]).arg(levelToPercent(scene.Level[at]))},
            {channel + QStringLiteral("ramp"), QString::number(scene.Ramp[at])}};
}

FieldList sceneFields(const SceneRec &scene)
{
    FieldList out{{QStringLiteral("Name"), quotedText(scene.Name)}};
    for (int i = 0; i < ChannelSlots; ++i) {
        const auto at = size_t(i);
        // A channel whose three values are all zero is left out; every other channel adds its
        // three fields.
        if (scene.Used[at] || scene.Level[at] || scene.Ramp[at]) {
            FieldList channel = sceneChannelFields(scene, i);
            std::move(channel.begin(), channel.end(), std::back_inserter(out));
        }
    }
    return out;
}

NamedField albumField(const Project &p, int slot, const QString &folder)
{
    // The same folder rule as for page pictures applies, so a moved project compares equal.
    return {QStringLiteral("Album slot %1").arg(slot),
            FieldCollector::shownPath(p.Album[size_t(slot)], folder)};
}

NamedField channelNameField(const Project &p, int entry)
{
    return {QStringLiteral("Channel %1 name").arg(entry + 1),
            quotedText(p.ChannelNames[size_t(entry)])};
}

} // namespace k26
