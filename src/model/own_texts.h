#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>
#include <span>

namespace k26 {

// The texts the designer shows beyond the language file's fixed caption lines: the editor's group
// headings, its list and link captions, the link status, the zoom and status line, the album's
// buttons and the download windows. Each has a key and its English. A key is the object name of
// the widget that shows the text, "window/name" for one inside another window (where names such
// as "cmdCancel" recur), "name#N" for entry N of a list or column N of a table, "name@tip" for
// its tooltip; or a name
// starting with "txt" for a text that code builds (with %1, %2 ... for what it fills in).
struct OwnTextEntry
{
    const char *key;
    const char *english;
};

// Every own text, in the order the language file lists them.
std::span<const OwnTextEntry> ownTextTable();

// The English of `key`; empty for a key that is not in the table.
QString ownTextEnglish(QStringView key);

// One language's own texts: those its section of the language file gives, English for the
// rest, so a file written before a text existed still shows every text.
class OwnTexts
{
public:
    OwnTexts() = default; // English throughout
    explicit OwnTexts(QHash<QString, QString> given) : m_given(std::move(given)) {}

    // Empty for a key that is not in the table.
    QString text(QStringView key) const;

private:
    QHash<QString, QString> m_given;
};

// Hands the own texts of the language applied last to code that builds its texts while the
// program runs (the status line, the link indicator), through the application's translators.
// Installing it tells every widget that the language changed.
class OwnTextTranslator : public QTranslator
{
    Q_OBJECT
public:
    static constexpr const char *Context = "k26-own";

    using QTranslator::QTranslator;
    void setTexts(OwnTexts texts) { m_texts = std::move(texts); }
    const OwnTexts &texts() const { return m_texts; }

    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override;

private:
    OwnTexts m_texts;
};

// The text of `key` in the language applied last; English where no language has been applied
// (the command line, a test without a main window) or the language file lacks the text.
QString ownText(QStringView key);

} // namespace k26
