#include "tst_dialog_parts.h"

#include <QApplication>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    {
        k26::test::TestDialogParts t;
        failed += QTest::qExec(&t, argc, argv);
    }
    return failed;
}
