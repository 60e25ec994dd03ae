#include "foundation/routines/SystemInfoRoutines.h"

#include "../../TestPrinters.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(SystemInfo, BytesToDisplayText)
{
    const std::pair<QByteArray, const char*> cases[] = {
        {QByteArray("Abc"), "Abc"},
        {QByteArray("A\0B", 3), "A $00B"},
        {QByteArray("z{\x7f\xff"), " $7A $7B $7F $FF"},
        {QByteArray(" y"), " y"},
        {QByteArray(), ""},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(BytesToDisplayText(bytes), QString::fromLatin1(text)) << text;
}

TEST(SystemInfo, TheDescriptionHasItsLinesInOrder)
{
    SetScreenSizeFunction(nullptr);
    QString text = GetSystemInfoText();
    QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 7);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^CPU Speed: (\\d+MHz|Unavailable)$")).match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Processor: ")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Screen: Unavailable (")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Total Physical Memory: ")) && lines[3].endsWith(QStringLiteral(" MB")));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("Phys Memory Available: ")));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("OS: ")));
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("EXE Date: ")));
    EXPECT_TRUE(lines[7].startsWith(QStringLiteral("System:")));
    // Nothing that names the user goes into it.
    EXPECT_FALSE(text.contains(GetWindowsUserName()));

    SetScreenSizeFunction([] { return QSize(1920, 1080); });
    lines = GetSystemInfoText().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[2], QStringLiteral("Screen: 1920, 1080"));
    SetScreenSizeFunction(nullptr);
}

TEST(SystemInfo, ComputerAndUser)
{
    EXPECT_FALSE(GetComputerNameText().isEmpty());
    EXPECT_FALSE(GetWindowsUserName().isEmpty());
    EXPECT_FALSE(GetWindowsUserName().startsWith(QStringLiteral("Error: ")));
    const QString ip = GetLocalIPAddress();
    EXPECT_TRUE(ip.isEmpty() || QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(ip).hasMatch()) << ip.toStdString();
    EXPECT_EQ(GetTaskbarHeight(), 0);
}
