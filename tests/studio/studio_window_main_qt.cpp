// The window's tests on Qt's offscreen platform: a QApplication for the whole run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "tests/studio/pump_messages.h"

void PumpMessagesFor(int milliseconds) { QTest::qWait(milliseconds); }

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
