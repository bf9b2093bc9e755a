#include "tst_frm_device_set.h"
#include "tst_frm_set_ip.h"

#include <QApplication>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    {
        k26::test::TestFrmSetIp t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        k26::test::TestFrmDeviceSet t;
        failed += QTest::qExec(&t, argc, argv);
    }
    return failed;
}
