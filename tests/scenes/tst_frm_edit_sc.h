/*
 * Declares the scene editor's Qt Test slots. Each slot ending in _data fills a table of rows, and
 * QtTest then runs the slot of the same name once for each of those rows.
 */
#pragma once

#include <QObject>

namespace k26::test {

// The scene editor: the scene's table, levels and ramps, channel names, preview.
class TestSceneEditor : public QObject
{
    Q_OBJECT
private slots:
    void tableNumbersRowsInChannelOrder();
    void levels_data();
    void levels();
    void allThenNoneKeepsLevels();
    void multiSelection();
    void clickingARowShowsItWithoutWriting();
    void renameChannel();
    void okAndCancel_data();
    void okAndCancel();
    void previewFollowsBoxAndLink();
    void previewBoxKeptBetweenOpenings();
    void returnCommitsAndKeepsEditorOpen_data();
    void returnCommitsAndKeepsEditorOpen();
    void previewFollowsEveryKey();
    void closingLeavesPanelOnKeptScene_data();
    void closingLeavesPanelOnKeptScene();
};

} // namespace k26::test
