/*
 * Wraps a test function in a program start and stop.
 */
#include "support/program_test.h"

#include "support/running_program.h"

#include <QTest>

void ProgramTest::init()
{
    StartProgram();
    QVERIFY(m_dir.isValid());
}

void ProgramTest::cleanup()
{
    StopProgram();
}
