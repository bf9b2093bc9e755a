#pragma once

#include "model/prompter.h"

class QWidget;

namespace k26 {

// The prompter of the running program: real message boxes, file choosers, colour and font pickers.
class QtPrompter : public Prompter
{
public:
    explicit QtPrompter(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    Answer message(const QString &text, const QString &title, Icon icon,
                   Buttons buttons = Buttons::Ok) override;
    std::optional<FileChoice> openFile(const QString &title, const QString &filter,
                                       const QString &initialName) override;
    std::optional<FileChoice> saveFile(const QString &title, const QString &filter,
                                       const QString &initialName, int selectedFilter) override;
    std::optional<int> chooseItem(const QString &title, const QString &text,
                                  const QStringList &items, int current) override;
    std::optional<quint32> chooseColor(quint32 initial) override;
    std::optional<FontChoice> chooseFont(const FontChoice &initial) override;

    // The answer for what a message box's exec() returned (a standard button, or anything else
    // for a box closed without one).
    static Answer answerFor(int button, Buttons buttons);

    // "Desc|*.a;*.b|Desc2|*.c" as Qt writes it: "Desc (*.a *.b);;Desc2 (*.c)". A description
    // that already ends in a pattern list in brackets keeps its text without it.
    static QString toQtFilter(const QString &filter);
    // The extension of the filter's first pattern when it is "*.ext", else empty.
    static QString defaultSuffix(const QString &filter);

private:
    QWidget *m_parent;
};

} // namespace k26
