#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace k26 {

// Everything modal the program asks or tells the user goes through this seam: the application
// installs one that shows real dialogs, tests install a scripted one.
class Prompter
{
public:
    enum class Icon { None, Information, Question, Warning, Error };
    // YesNoDefaultNo: Return answers No, for a Yes that cannot be taken back.
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
    enum class Answer { Ok, Cancel, Yes, No };

    struct FileChoice
    {
        QString path;   // full path
        QString title;  // the file name as the chooser reports it
        int filter = 0; // the filter the chooser was left on, counted from 0
    };

    struct FontChoice
    {
        QString name;
        double size = 8.25;
        bool bold = false;
        bool italic = false;
    };

    virtual ~Prompter() = default;

    virtual Answer message(const QString &text, const QString &title, Icon icon,
                           Buttons buttons = Buttons::Ok) = 0;
    // Filters are written "Description|pattern|Description|pattern" (patterns split by ';').
    // An empty result means the user cancelled.
    virtual std::optional<FileChoice> openFile(const QString &title, const QString &filter,
                                               const QString &initialName) = 0;
    // The chooser opens on filter number `selectedFilter` (counted from 0).
    virtual std::optional<FileChoice> saveFile(const QString &title, const QString &filter,
                                               const QString &initialName, int selectedFilter) = 0;
    // One of `items`, starting on item `current`: its index, or nothing when the user cancelled.
    virtual std::optional<int> chooseItem(const QString &title, const QString &text,
                                          const QStringList &items, int current) = 0;
    // Colours are 0x00BBGGRR.
    virtual std::optional<quint32> chooseColor(quint32 initial) = 0;
    virtual std::optional<FontChoice> chooseFont(const FontChoice &initial) = 0;
};

// A prompter for programs that run without anyone to ask: messages are taken as read (Ok),
// choosers as cancelled.
class QuietPrompter : public Prompter
{
public:
    Answer message(const QString &, const QString &, Icon, Buttons) override { return Answer::Ok; }
    std::optional<FileChoice> openFile(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    std::optional<FileChoice> saveFile(const QString &, const QString &, const QString &,
                                       int) override
    {
        return std::nullopt;
    }
    std::optional<int> chooseItem(const QString &, const QString &, const QStringList &,
                                  int) override
    {
        return std::nullopt;
    }
    std::optional<quint32> chooseColor(quint32) override { return std::nullopt; }
    std::optional<FontChoice> chooseFont(const FontChoice &) override { return std::nullopt; }
};

} // namespace k26
