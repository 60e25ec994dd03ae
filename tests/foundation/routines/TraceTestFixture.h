#pragma once

#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/routines/TraceMasking.h"
#include "foundation/routines/TraceRoutines.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// Runs the program's trace start-up with a TLogger installed and a home folder
// of its own: tracing creates its log folder, which must stay out of the real home.
template <class TLogger>
class TraceTestFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        FOldHome = qgetenv("HOME");
        FOldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", FHome.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (FHome.path() + QStringLiteral("/.config")).toLocal8Bit());
        auto logger = std::make_unique<TLogger>();
        FLogger = logger.get();
        InstallTraceLogger(std::move(logger));
    }
    void TearDown() override
    {
        Trace::StopTraceLogging();
        InstallTraceLogger(nullptr);
        CmdLine::ResetCommandLine();
        TraceMasking::ClearRegisteredSecrets();
        qputenv("HOME", FOldHome);
        qputenv("XDG_CONFIG_HOME", FOldConfig);
    }

    void Start(const QStringList& aSwitches)
    {
        CmdLine::SetCommandLine(QStringList{QStringLiteral("/opt/zarq/zarq")} + aSwitches);
        Trace::StartTraceLogging();
    }

    QTemporaryDir FHome;
    QByteArray FOldHome, FOldConfig;
    TLogger* FLogger = nullptr;
};
