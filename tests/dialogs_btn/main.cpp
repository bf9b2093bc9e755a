/*
 * Runs the four dialog test classes one after another inside a single QApplication, which their
 * widgets need, and exits with the summed count of failed tests.
 */
#include "tst_button_parts.h"
#include "tst_dialog_parts.h"
#include "tst_frm_set_btn.h"
#include "tst_frm_set_pic.h"

#include <QApplication>
#include <QTest>

namespace {

template <typename T> int run(int argc, char **argv)
{
    T t;
    return QTest::qExec(&t, argc, argv);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += run<k26::test::TestDialogParts>(argc, argv);
    failed += run<k26::test::TestButtonParts>(argc, argv);
    failed += run<k26::test::TestFrmSetBtn>(argc, argv);
    failed += run<k26::test::TestFrmSetPic>(argc, argv);
    // A zero exit therefore means that every class passed.
    return failed;
}
