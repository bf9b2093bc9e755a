/*
 * Runs the page image, downloader, link fault and wire record tests as one executable.
 */
#include "run_tests.h"
#include "tst_downloader.h"
#include "tst_link_faults.h"
#include "tst_page_image.h"
#include "tst_wire_record.h"

int main(int argc, char **argv)
{
    using namespace k26::test;
    return runTests<TestPageImage, TestDownloader, TestLinkFaults, TestWireRecord>(argc, argv);
}
