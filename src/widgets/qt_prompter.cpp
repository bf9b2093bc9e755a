/*
 * Carries the program's prompts to real Qt dialogs: each public method builds or calls a
 * QMessageBox, QFileDialog, QInputDialog, QColorDialog or QFontDialog parented to m_parent, runs
 * it modally and turns what comes back into the Prompter's own answers. The helpers in the unnamed
 * namespace translate the Prompter's icon and button sets into message-box values, and answerFor
 * maps the pressed button back. Filters arrive as "Desc|patterns" pairs and pass through
 * toQtFilter and defaultSuffix before a file dialog sees them. Colours cross as packed 0x00BBGGRR
 * numbers and fonts as a FontChoice.
 */
#include "widgets/qt_prompter.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>

namespace k26 {

namespace {

// Icon::None and any value outside the enum fall through to NoIcon.
QMessageBox::Icon boxIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Error:
        return QMessageBox::Critical;
    case Prompter::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// YesNo and YesNoDefaultNo give the same buttons; they differ only in what defaultButton picks.
QMessageBox::StandardButtons boxButtons(Prompter::Buttons b)
{
    switch (b) {
    case Prompter::Buttons::Ok:
        return QMessageBox::Ok;
    case Prompter::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompter::Buttons::YesNo:
    case Prompter::Buttons::YesNoDefaultNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Prompter::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// What Escape and the close box answer: Cancel where the box has it, else No, else Ok.
QMessageBox::StandardButton escapeButton(Prompter::Buttons b)
{
    switch (b) {
    case Prompter::Buttons::Ok:
        return QMessageBox::Ok;
    case Prompter::Buttons::OkCancel:
    case Prompter::Buttons::YesNoCancel:
        return QMessageBox::Cancel;
    case Prompter::Buttons::YesNo:
    case Prompter::Buttons::YesNoDefaultNo:
        return QMessageBox::No;
    }
    return QMessageBox::Cancel;
}

QMessageBox::StandardButton defaultButton(Prompter::Buttons b)
{
    switch (b) {
    case Prompter::Buttons::Ok:
    case Prompter::Buttons::OkCancel:
        return QMessageBox::Ok;
    case Prompter::Buttons::YesNo:
    case Prompter::Buttons::YesNoCancel:
        return QMessageBox::Yes;
    case Prompter::Buttons::YesNoDefaultNo:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// An empty path is how the file dialogs report a cancelled choice, so it becomes nullopt;
// otherwise the choice carries the full path and its bare file name, e.g. "dir/plan.txt" gives
// "plan.txt".
std::optional<Prompter::FileChoice> choice(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    return Prompter::FileChoice{path, QFileInfo(path).fileName()};
}

// Colours travel as 0x00BBGGRR.
QColor fromBgr(quint32 bgr)
{
    // Red sits in the low byte: 0x000000FF unpacks to (255, 0, 0), and 0x00FF0000 to (0, 0, 255).
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 toBgr(const QColor &c)
{
    // The reverse of fromBgr; alpha is dropped, so a round trip keeps only the three channels.
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

} // namespace

Prompter::Answer QtPrompter::message(const QString &text, const QString &title, Icon icon,
                                     Buttons buttons)
{
    QMessageBox box(boxIcon(icon), title, text, boxButtons(buttons), m_parent);
    // Return presses the first button (No where Yes cannot be taken back); Escape and the
    // close box give the box's way out.
    box.setDefaultButton(defaultButton(buttons));
    box.setEscapeButton(escapeButton(buttons));
    // exec() blocks until the box closes and returns the standard button that ended it, which
    // answerFor turns into an Answer.
    return answerFor(box.exec(), buttons);
}

Prompter::Answer QtPrompter::answerFor(int button, Buttons buttons)
{
    // The cast lets any int from exec() be compared with the standard buttons.
    switch (QMessageBox::StandardButton(button)) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // escapeButton only ever yields Ok, Cancel or No, all handled above, so the recursive call
    // returns at once.
    default:
        // No button of ours (the box was closed some other way): the box's way out.
        return answerFor(escapeButton(buttons), buttons);
    }
}

std::optional<Prompter::FileChoice>
QtPrompter::openFile(const QString &title, const QString &filter, const QString &initialName)
{
    // A cancelled dialog returns an empty string, which choice turns into nullopt.
    return choice(QFileDialog::getOpenFileName(m_parent, title, initialName, toQtFilter(filter)));
}

std::optional<Prompter::FileChoice> QtPrompter::saveFile(const QString &title,
                                                         const QString &filter,
                                                         const QString &initialName,
                                                         int selectedFilter)
{
    QFileDialog dialog(m_parent, title, initialName, toQtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the extension itself, so it also asks before replacing "name.ext".
    dialog.setDefaultSuffix(defaultSuffix(filter));
    // These are the converted filters in the caller's order, so an index here is the index of a
    // "Desc|patterns" pair.
    const QStringList filters = dialog.nameFilters();
    // Index 0 needs no selection because the dialog starts on its first filter; an index past the
    // end is ignored.
    if (selectedFilter > 0 && selectedFilter < filters.size())
        dialog.selectNameFilter(filters[selectedFilter]);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    auto picked = choice(dialog.selectedFiles().constFirst());
    if (picked)
        picked->filter = std::max(0, int(filters.indexOf(dialog.selectedNameFilter())));
    return picked;
}

std::optional<int> QtPrompter::chooseItem(const QString &title, const QString &text,
                                          const QStringList &items, int current)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(text);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    // items.value yields an empty string instead of failing when current is out of range.
    dialog.setTextValue(items.value(current));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The answer is found by text, so with duplicate entries the first match's index is returned;
    // text not in the list gives -1 and so nullopt.
    const qsizetype picked = items.indexOf(dialog.textValue());
    return picked < 0 ? std::nullopt : std::optional<int>(int(picked));
}

std::optional<quint32> QtPrompter::chooseColor(quint32 initial)
{
    // QColorDialog returns an invalid colour when the user cancels.
    const QColor c = QColorDialog::getColor(fromBgr(initial), m_parent);
    if (!c.isValid())
        return std::nullopt;
    return toBgr(c);
}

std::optional<Prompter::FontChoice> QtPrompter::chooseFont(const FontChoice &initial)
{
    QFont f(initial.name);
    // A size of zero or below falls back to 8.25 points.
    f.setPointSizeF(initial.size > 0 ? initial.size : 8.25);
    f.setBold(initial.bold);
    f.setItalic(initial.italic);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, f, m_parent);
    if (!ok)
        return std::nullopt;
    return FontChoice{chosen.family(), chosen.pointSizeF(), chosen.bold(), chosen.italic()};
}

QString QtPrompter::defaultSuffix(const QString &filter)
{
    // Takes the text between the first and second '|' and then its part before the first ';':
    // "Text|*.txt;*.csv" yields "*.txt", which the pattern turns into "txt". A wildcard such as
    // "*.*", or a filter with no '|', gives an empty suffix.
    const QString first = filter.section(QLatin1Char('|'), 1, 1).section(QLatin1Char(';'), 0, 0);
    static const QRegularExpression extension(QStringLiteral("^\\*\\.([A-Za-z0-9]+)$"));
    const QRegularExpressionMatch m = extension.match(first.trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

QString QtPrompter::toQtFilter(const QString &filter)
{
    // Matches a bracketed group at the end of a description, such as " (*.png)", so the patterns
    // are not shown twice.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Steps two parts at a time; a trailing description with no pattern part after it is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i];
        desc.remove(trailingPatterns);
        const QString patterns =
            parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        // Worked: "Images (*.png)|*.png;*.jpg" becomes "Images (*.png *.jpg)"; a blank description
        // shows the patterns in its place, so "|*.c" gives "*.c (*.c)".
        out << (desc.trimmed().isEmpty() ? QStringLiteral("%1 (%1)").arg(patterns)
                                         : QStringLiteral("%1 (%2)").arg(desc.trimmed(), patterns));
    }
    // Qt separates the filters of one dialog with ";;".
    return out.join(QStringLiteral(";;"));
}

} // namespace k26
