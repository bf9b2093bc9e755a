#pragma once

#include "model/prompter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>

namespace k26::test {

// A prompter that records every question and answers from queues the test fills. With a queue
// empty, messages answer the first button (Ok or Yes) and choosers cancel.
class ScriptedPrompter : public Prompter
{
public:
    struct Asked
    {
        QString kind;  // "message", "open", "save", "color", "font", "item"
        QString text;  // message text, or chooser title (for "item": its text)
        QString title; // message title, or chooser filter (for "item": its title)
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        QStringList items; // "item": the items offered
        int current = 0;   // "item": the item it opened on; "save": the filter it opened on
    };

    QList<Asked> asked;
    std::deque<Answer> answers;
    std::deque<std::optional<FileChoice>> files;
    std::deque<std::optional<quint32>> colors;
    std::deque<std::optional<FontChoice>> fonts;
    std::deque<std::optional<int>> items; // answers to chooseItem, by index
    // What the last colour and font chooser was opened with.
    quint32 colorInitial = 0;
    FontChoice fontInitial;

    Answer message(const QString &text, const QString &title, Icon icon, Buttons buttons) override
    {
        asked.append({QStringLiteral("message"), text, title, icon, buttons});
        if (!answers.empty()) {
            const Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ||
                       buttons == Buttons::YesNoDefaultNo
                   ? Answer::Yes
                   : Answer::Ok;
    }
    std::optional<FileChoice> openFile(const QString &title, const QString &filter,
                                       const QString &) override
    {
        asked.append({QStringLiteral("open"), title, filter});
        return next(files);
    }
    std::optional<FileChoice> saveFile(const QString &title, const QString &filter, const QString &,
                                       int selectedFilter) override
    {
        asked.append(
            {QStringLiteral("save"), title, filter, Icon::None, Buttons::Ok, {}, selectedFilter});
        return next(files);
    }
    std::optional<int> chooseItem(const QString &title, const QString &text,
                                  const QStringList &offered, int current) override
    {
        asked.append(
            {QStringLiteral("item"), text, title, Icon::None, Buttons::Ok, offered, current});
        return next(items);
    }
    std::optional<quint32> chooseColor(quint32 initial) override
    {
        asked.append({QStringLiteral("color")});
        colorInitial = initial;
        return next(colors);
    }
    std::optional<FontChoice> chooseFont(const FontChoice &initial) override
    {
        asked.append({QStringLiteral("font")});
        fontInitial = initial;
        return next(fonts);
    }

    // The texts of the messages shown so far.
    QStringList messages() const
    {
        QStringList out;
        for (const Asked &a : asked)
            if (a.kind == QLatin1String("message"))
                out << a.text;
        return out;
    }

private:
    template <typename T> static std::optional<T> next(std::deque<std::optional<T>> &q)
    {
        if (q.empty())
            return std::nullopt;
        auto v = q.front();
        q.pop_front();
        return v;
    }
};

} // namespace k26::test
