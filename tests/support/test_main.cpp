#include "platform/imaging/ProcessMemory.h"
#include "platform/imaging/codec/heif/HeifModuleLoader.h"
#include "platform/preferences/AppIdentity.h"
#include "support/TestEnvironment.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    TestEnvironment::isolate();
    imaging::tuneProcessMemory();
    // Test programs live in a folder of their own, away from the module.
    imaging::heif::setModulePath(PELORIN_HEIF_MODULE);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    AppIdentity::apply();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
