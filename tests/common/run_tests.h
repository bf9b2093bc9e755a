#pragma once

#include <QApplication>
#include <QTest>

namespace k26::test {

template <typename Test> int runTestClass(int argc, char **argv)
{
    Test test;
    return QTest::qExec(&test, argc, argv);
}

// main() of a test executable that holds several test classes: one application for all, the
// classes run in the order given, each object gone before the next starts. The exit code adds
// up the failures of every class, so one failing class fails the executable.
template <typename... Tests> int runTests(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    ((failed += runTestClass<Tests>(argc, argv)), ...);
    return failed;
}

} // namespace k26::test
