#pragma once

// The text of a written PDF file, laid out as printed (pdftotext).

#include <QImage>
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

// A page of a written PDF file as an image (pdftoppm), from 1; null when it cannot be drawn.
inline QImage PdfPageImage(const QString& aFile, int aPage, int aDpi = 50)
{
    QProcess p;
    const QString page = QString::number(aPage);
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(aDpi),
                                         QStringLiteral("-f"), page, QStringLiteral("-l"), page, aFile});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QImage::fromData(p.readAllStandardOutput(), "PNG");
}
