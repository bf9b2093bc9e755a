#include "tst_dispatch.h"
#include "tst_edit_component.h"
#include "tst_pages.h"
#include "tst_placing.h"

#include <QApplication>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    {
        k26::test::TestDispatch t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        k26::test::TestPages t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        k26::test::TestPlacing t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        k26::test::TestEditComponent t;
        failed += QTest::qExec(&t, argc, argv);
    }
    return failed;
}
