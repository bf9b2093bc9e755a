#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace k26 {

class MduSaveData;
struct Project;
class Prompter;
class Settings;

// The project wizard `frmStart`, shown at every start: begin from a theme (a project used as
// a template), an existing project, a recent one, or a blank project. Finish and Cancel are the
// only ways out.
class frmStart : public QDialog
{
    Q_OBJECT
public:
    enum Option { Theme = 0, Existing = 1, Recent = 2, Blank = 3 };

    // What Finish needs from the main window.
    struct Hooks
    {
        std::function<void(const QString &)> setCaption; // the main window's caption
        std::function<void()> clearHistory;              // the editor's Mundo_Clear
    };

    frmStart(Project &project, MduSaveData &saveData, Settings &settings, Prompter &prompter,
             Hooks hooks, QWidget *parent = nullptr);

    Option option() const;
    void chooseOption(Option option);
    QLineEdit *pathBox(Option row) const { return m_paths.at(row); }
    QComboBox *recentList() const { return m_recent; }
    QToolButton *browseButton(Option row) const { return m_browse.at(row); }
    QLabel *rowLabel(Option row) const { return m_labels.at(row); }

    void browse(Option row);
    void finish();

private:
    void buildControls();
    void optionChosen(Option option);

    Project &m_project;
    MduSaveData &m_saveData;
    Settings &m_settings;
    Prompter &m_prompter;
    Hooks m_hooks;
    std::array<QRadioButton *, 4> m_options{};
    std::array<QLabel *, 3> m_labels{};
    std::array<QLineEdit *, 2> m_paths{};
    std::array<QToolButton *, 2> m_browse{};
    QComboBox *m_recent = nullptr;
};

} // namespace k26
