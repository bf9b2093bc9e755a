#include "tst_address_dialogs.h"
#include "tst_label_dialog.h"

#include <QApplication>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    {
        k26::test::TestLabelDialog t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        k26::test::TestAddressDialogs t;
        failed += QTest::qExec(&t, argc, argv);
    }
    return failed;
}
