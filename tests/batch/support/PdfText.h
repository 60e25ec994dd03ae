#pragma once

// The text of a written PDF file, laid out as printed (pdftotext).

#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

inline QString PdfText(const QString& aFile)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), aFile, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}
