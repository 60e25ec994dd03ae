#pragma once

#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/types/MemIniFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every settings test runs with its own home folder (the folders the objects
// may create), an empty in-memory registry and the plain command line.
class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        FOldHome = qgetenv("HOME");
        qputenv("HOME", FHome.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", (FHome.path() + QStringLiteral("/share")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (FHome.path() + QStringLiteral("/config")).toLocal8Bit());
        ClearMemoryConfigRegistry();
        CmdLine::SetCommandLine({QStringLiteral("zarq")});
    }
    void TearDown() override
    {
        FreeConfig();
        ClearMemoryConfigRegistry();
        CmdLine::ResetCommandLine();
        qputenv("HOME", FOldHome);
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }

    static TMemIniFile Ini(const char* aText)
    {
        TMemIniFile ini;
        ini.LoadFromBytes(QByteArray(aText));
        return ini;
    }
    static QByteArray Save(TConfig& aConfig)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        aConfig.SaveToStream(buffer);
        return buffer.data();
    }
    static void Load(TConfig& aConfig, const QByteArray& aText)
    {
        QByteArray copy = aText;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        aConfig.LoadFromStream(&buffer);
    }

    QTemporaryDir FHome;
    QByteArray FOldHome;
};
