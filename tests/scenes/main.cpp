/*
 * Runs the scene levels, scene editor and scene list test classes as one test program.
 */
#include "run_tests.h"
#include "tst_frm_edit_sc.h"
#include "tst_frm_sc_strat.h"
#include "tst_scene_levels.h"

int main(int argc, char **argv)
{
    using namespace k26::test;
    return runTests<TestSceneLevels, TestSceneEditor, TestSceneList>(argc, argv);
}
