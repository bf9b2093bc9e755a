/*
 * Declares the Qt Test slots for the send-to-panels window. initTestCase runs once before the
 * others, and the _data slot feeds rows to its namesake.
 */
#pragma once

#include <QObject>

namespace k26::test {

class TestFrmSendPanels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void eachPanelKeepsItsOutcomeAndRetryGoesToTheFailedOnly();
    void addressesAreCheckedAndListedOnce_data();
    void addressesAreCheckedAndListedOnce();
    void startNeedsACheckedPanel();
    void searchAnswersOpenTheWindow();
    void closeWhileSendingAsksThenCancels();
    void anotherDownloadRunning();
};

} // namespace k26::test
