/*
 * Qt Test slots for the faulty-link download and stray-answer checks.
 */
#pragma once

#include <QObject>

class TestLinkFaults : public QObject
{
    Q_OBJECT

private slots:
    void download_data();
    void download();
    void strayAnswers_data();
    void strayAnswers();
};
