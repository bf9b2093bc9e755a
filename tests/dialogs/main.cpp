/*
 * Runs the Label and address dialog test classes through runTests and returns its exit status.
 */
#include "run_tests.h"
#include "tst_address_dialogs.h"
#include "tst_label_dialog.h"

int main(int argc, char **argv)
{
    using namespace k26::test;
    return runTests<TestLabelDialog, TestAddressDialogs>(argc, argv);
}
