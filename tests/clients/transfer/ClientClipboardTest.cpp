#include "clients/transfer/ClientClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

TEST(ClientClipboard, ReadsOnlyOurFormat)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        GTEST_SKIP() << "needs the GUI application";
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("ZARQCLNT as plain text"));
    EXPECT_FALSE(ClientClipboard::ClipboardHasClientData());
    QByteArray stream("kept");
    ClientClipboard::CopyStreamFromClipboard(stream);
    EXPECT_EQ(stream, QByteArray("kept"));

    auto* data = new QMimeData;
    data->setData(ClientClipboard::ClientClipboardFormat(), QByteArray("ZARQCLNT\x01\x00", 10));
    clipboard->setMimeData(data);
    EXPECT_TRUE(ClientClipboard::ClipboardHasClientData());
    stream.clear();
    ClientClipboard::CopyStreamFromClipboard(stream);
    EXPECT_EQ(stream, QByteArray("ZARQCLNT\x01\x00", 10));
    clipboard->clear();
}
