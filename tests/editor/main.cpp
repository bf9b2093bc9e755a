/*
 * Builds one test executable that passes all eleven editor test classes, as template arguments, to
 * runTests along with the command-line arguments.
 */
#include "run_tests.h"
#include "tst_align_commands.h"
#include "tst_clipboard.h"
#include "tst_dispatch.h"
#include "tst_edit_component.h"
#include "tst_edit_model.h"
#include "tst_move_resize.h"
#include "tst_pages.h"
#include "tst_placing.h"
#include "tst_selection.h"
#include "tst_undo.h"
#include "tst_zoom.h"

int main(int argc, char **argv)
{
    using namespace k26::test;
    return runTests<TestDispatch, TestPages, TestPlacing, TestEditComponent, TestSelection,
                    TestMoveResize, TestUndo, TestAlignCommands, TestClipboard, TestEditModel,
                    TestZoom>(argc, argv);
}
