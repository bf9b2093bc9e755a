#include <QApplication>

namespace k26::test {
int runMainWindowTests(int argc, char **argv);
int runLanguageTests(int argc, char **argv);
int runWizardTests(int argc, char **argv);
int runTrapTests(int argc, char **argv);
int runDownloadTests(int argc, char **argv);
int runSceneTests(int argc, char **argv);
int runReportExportTests(int argc, char **argv);
} // namespace k26::test

// One application for every test class of the area; the exit code adds up their failures.
int main(int argc, char **argv)
{
    using namespace k26::test;
    QApplication app(argc, argv);
    int failed = 0;
    failed += runMainWindowTests(argc, argv);
    failed += runLanguageTests(argc, argv);
    failed += runWizardTests(argc, argv);
    failed += runTrapTests(argc, argv);
    failed += runDownloadTests(argc, argv);
    failed += runSceneTests(argc, argv);
    failed += runReportExportTests(argc, argv);
    return failed;
}
