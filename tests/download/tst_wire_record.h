/*
 * Declares the one data-driven wire test together with its row table.
 */
#pragma once

#include <QObject>

class TestWireRecord : public QObject
{
    Q_OBJECT

private slots:
    void allSendsTheRecordedBytes_data();
    void allSendsTheRecordedBytes();
};
