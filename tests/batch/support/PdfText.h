#pragma once

// A written PDF file read back: its text laid out as printed (pdftotext) and
// its pages as images (pdftoppm).

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include <cstdlib>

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

// The pixels of every page of a written PDF file within aTolerance of aColour
// in each channel (pages drawn at 50 dots an inch).
inline int PdfPixelsOfColour(const QString& aFile, const QColor& aColour, int aTolerance = 2)
{
    int count = 0;
    for (int p = 1; p <= 50; ++p) {
        const QImage page = PdfPageImage(aFile, p);
        if (page.isNull())
            break;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                count += std::abs(c.red() - aColour.red()) <= aTolerance && std::abs(c.green() - aColour.green()) <= aTolerance &&
                         std::abs(c.blue() - aColour.blue()) <= aTolerance;
            }
    }
    return count;
}
