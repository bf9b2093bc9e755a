/*
 * Runs the TestFrmSetIp, TestFrmDeviceSet and TestFrmSendPanels dialog tests in one executable.
 */
#include "run_tests.h"
#include "tst_frm_device_set.h"
#include "tst_frm_send_panels.h"
#include "tst_frm_set_ip.h"

int main(int argc, char **argv)
{
    using namespace k26::test;
    return runTests<TestFrmSetIp, TestFrmDeviceSet, TestFrmSendPanels>(argc, argv);
}
