#pragma once

#include "foundation/routines/CmdLineRoutines.h"
#include "platform/registry/INIFileConfig.h"
#include "platform/registry/ProtectedText.h"
#include "platform/registry/RegRoutines.h"
#include "platform/registry/Registry.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// A temporary configuration folder (registry files and the key file) and a
// temporary home for the folders the settings name.
class RegistrySettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        TRegistry::SetStorageFolder(FDir.filePath(QStringLiteral("config")));
        qputenv("HOME", FDir.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", FDir.filePath(QStringLiteral("share")).toLocal8Bit());
        CmdLine::SetCommandLine({QStringLiteral("zarq")});
    }
    void TearDown() override
    {
        FreeINIFileConfig();
        TRegistry::SetStorageFolder(QString());
        CmdLine::ResetCommandLine();
    }

    static QString DatabaseKey() { return QString::fromLatin1(ProgramRegKey) + QStringLiteral("\\Database"); }
    // The machine root is read only for the program; tests fill its file directly.
    static void WriteMachine(const QString& aGroupPath, const QString& aName, const QString& aValue)
    {
        QSettings machine(TRegistry::StorageFileName(TRegRootKey::HKEY_LOCAL_MACHINE), QSettings::IniFormat);
        machine.setValue(aGroupPath + u'/' + aName, aValue);
        machine.sync();
    }
    static void Write(const QString& aKey, const std::function<void(TRegistry&)>& aWrite)
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(aKey, true));
        aWrite(reg);
    }
    static QString Read(const QString& aKey, const QString& aName)
    {
        TRegistry reg(TRegRootKey::HKEY_CURRENT_USER, true);
        return reg.OpenKeyReadOnly(aKey) ? reg.ReadString(aName) : QStringLiteral("<no key>");
    }
    static bool Exists(const QString& aKey, const QString& aName = QString())
    {
        TRegistry reg(TRegRootKey::HKEY_CURRENT_USER, true);
        if (!reg.OpenKeyReadOnly(aKey))
            return false;
        return aName.isEmpty() || reg.ValueExists(aName);
    }
    static QByteArray UserFileBytes()
    {
        QFile f(TRegistry::StorageFileName(TRegRootKey::HKEY_CURRENT_USER));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir FDir;
};
