#include <QApplication>

namespace k26::test {
int runAlbumWindowTests(int argc, char **argv);
int runAlbumInDesignerTests(int argc, char **argv);
} // namespace k26::test

// One application for both test classes; the exit code adds up their failures.
int main(int argc, char **argv)
{
    using namespace k26::test;
    QApplication app(argc, argv);
    int failed = 0;
    failed += runAlbumWindowTests(argc, argv);
    failed += runAlbumInDesignerTests(argc, argv);
    return failed;
}
