#include "calculators/roth_conversion/GL2DCanvas.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

int NextPowerOfTwo(int aValue)
{
    int p = 1;
    while (p < aValue)
        p <<= 1;
    return p;
}

double DegToRad(double aDegrees) { return aDegrees * std::numbers::pi / 180.0; }

QRect FitRect(const QRect& aSource, const QRect& aDest)
{
    const qint64 sw = aSource.width(), sh = aSource.height();
    const qint64 dw = aDest.width(), dh = aDest.height();
    if (sw <= 0 || sh <= 0)
        return {aDest.left(), aDest.top(), 0, 0};
    qint64 w = dw, h = dh;
    if (sw * dh > sh * dw)
        h = sh * dw / sw;
    else
        w = sw * dh / sh;
    return {aDest.left() + static_cast<int>((dw - w) / 2), aDest.top() + static_cast<int>((dh - h) / 2),
            static_cast<int>(w), static_cast<int>(h)};
}

TFloatColor FloatColor(float aR, float aG, float aB) { return {aR, aG, aB, 1}; }

TFloatColor ColorToFloatColor(const QColor& aColor)
{
    return {static_cast<float>(aColor.redF()), static_cast<float>(aColor.greenF()), static_cast<float>(aColor.blueF()),
            static_cast<float>(aColor.alphaF())};
}

TFloatColor BlendFloatColor(const TFloatColor& a, const TFloatColor& b, float t)
{
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

double ArrowAngle(TArrowOrientation aOrientation)
{
    switch (aOrientation) {
    case aoLeftToRight: return 0;
    case aoRightToLeft: return 180;
    case aoTopToBottom: return 90;
    case aoBottomToTop: return -90;
    }
    return 0;
}

QColor InvertColor(const QColor& aColor)
{
    return QColor(255 - aColor.red(), 255 - aColor.green(), 255 - aColor.blue(), aColor.alpha());
}

// ---------------------------------------------------------------------------

TGLCanvas::TGLCanvas(QPainter& aPainter, int aWidth, int aHeight)
    : FPainter(aPainter), FViewWidth(aWidth), FViewHeight(aHeight)
{
    ResetBlendMode();
}

void TGLCanvas::Clear()
{
    TFloatColor c = FillColor;
    c.A = 1;
    FPainter.fillRect(QRect(0, 0, FViewWidth, FViewHeight), c.ToQColor());
}

void TGLCanvas::SetAntialiasing(TAntialiasingMode aMode)
{
    FPainter.setRenderHint(QPainter::Antialiasing, aMode != amNone);
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform, aMode != amNone);
}

void TGLCanvas::ResetBlendMode() { FPainter.setCompositionMode(QPainter::CompositionMode_SourceOver); }

void TGLCanvas::EnableScissor(int aX, int aY, int aWidth, int aHeight)
{
    FPainter.setClipRect(QRect(aX, aY, aWidth, aHeight));
}

void TGLCanvas::DisableScissor() { FPainter.setClipping(false); }

void TGLCanvas::FillRect(int aX, int aY, int aWidth, int aHeight)
{
    if (aWidth < 1 || aHeight < 1)
        return;
    FPainter.fillRect(QRect(aX, aY, aWidth, aHeight), FillColor.ToQColor());
}

void TGLCanvas::FrameRect(int aX, int aY, int aWidth, int aHeight, int aFrameWidth)
{
    if (aWidth < 1 || aHeight < 1)
        return;
    // Inset by half the pen so the frame stays inside the rectangle.
    const double h = aFrameWidth / 2.0;
    FPainter.save();
    FPainter.setPen(QPen(PenColor.ToQColor(), aFrameWidth));
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawRect(QRectF(aX + h, aY + h, aWidth - aFrameWidth, aHeight - aFrameWidth));
    FPainter.restore();
}

void TGLCanvas::Line(double aX1, double aY1, double aX2, double aY2, double aLineWidth)
{
    FPainter.save();
    FPainter.setPen(QPen(PenColor.ToQColor(), aLineWidth));
    FPainter.drawLine(QPointF(aX1, aY1), QPointF(aX2, aY2));
    FPainter.restore();
}

void TGLCanvas::FillArrow(int aX, int aY, int aWidth, int aHeight, int aHeadWidth, int aHeadHeight,
                          const TFloatColor& aHeadColor, TArrowOrientation aOrientation)
{
    if (aWidth < 1 || aHeight < 1)
        return;
    const double l = aWidth - aHeadWidth;
    QPointF anchor(aX, aY);
    switch (aOrientation) {
    case aoLeftToRight: break;
    case aoRightToLeft: anchor = QPointF(aX + 1, aY + aHeight); break;
    case aoTopToBottom: anchor = QPointF(aX + aHeight, aY); break;
    case aoBottomToTop: anchor = QPointF(aX, aY + 1); break;
    }
    FPainter.save();
    FPainter.translate(anchor);
    FPainter.rotate(ArrowAngle(aOrientation));
    const TFloatColor mid = BlendFloatColor(FillColor, aHeadColor, static_cast<float>(l / aWidth));
    QLinearGradient shaft(0, 0, l, 0);
    shaft.setColorAt(0, FillColor.ToQColor());
    shaft.setColorAt(1, mid.ToQColor());
    FPainter.setPen(Qt::NoPen);
    FPainter.fillRect(QRectF(0, 0, l, aHeight), shaft);
    const double top = (aHeight - aHeadHeight) / 2.0;
    QLinearGradient head(l, 0, aWidth, 0);
    head.setColorAt(0, mid.ToQColor());
    head.setColorAt(1, aHeadColor.ToQColor());
    QPolygonF tri;
    tri << QPointF(l, top) << QPointF(aWidth, aHeight / 2.0) << QPointF(l, top + aHeadHeight);
    FPainter.setBrush(head);
    FPainter.drawPolygon(tri);
    FPainter.restore();
}

void TGLCanvas::PartialDisk(double aCenterX, double aCenterY, double aRadiusInner, double aRadiusOuter,
                            double aAngleStart, double aAngleSweep)
{
    // Our angles start at +y (down) and turn towards +x; QPainter's at +x and
    // turn counter-clockwise on screen.
    const double start = 270 + aAngleStart;
    QPainterPath path;
    const QRectF outer(aCenterX - aRadiusOuter, aCenterY - aRadiusOuter, 2 * aRadiusOuter, 2 * aRadiusOuter);
    const QRectF inner(aCenterX - aRadiusInner, aCenterY - aRadiusInner, 2 * aRadiusInner, 2 * aRadiusInner);
    if (aAngleSweep >= 360) {
        path.addEllipse(outer);
        path.addEllipse(inner);
    } else {
        path.arcMoveTo(outer, start);
        path.arcTo(outer, start, aAngleSweep);
        path.arcTo(inner, start + aAngleSweep, -aAngleSweep);
        path.closeSubpath();
    }
    path.setFillRule(Qt::OddEvenFill);
    FPainter.fillPath(path, FillColor.ToQColor());
}

void TGLCanvas::Triangle(double aCenterX, double aCenterY, double aBase, double aHeight, double aRotation)
{
    FPainter.save();
    FPainter.translate(aCenterX, aCenterY);
    FPainter.rotate(aRotation);
    QPolygonF tri;
    tri << QPointF(0, aHeight) << QPointF(-aBase / 2, 0) << QPointF(aBase / 2, 0);
    FPainter.setPen(Qt::NoPen);
    FPainter.setBrush(FillColor.ToQColor());
    FPainter.drawPolygon(tri);
    FPainter.restore();
}

void TGLCanvas::StretchDraw(const QRect& aRect, const QImage& aImage)
{
    if (aRect.width() < 1 || aRect.height() < 1 || aImage.isNull())
        return;
    FPainter.drawImage(aRect, aImage);
}

// ---------------------------------------------------------------------------

namespace {
int TextFlags(bool aWordWrap, Qt::Alignment aAlign)
{
    int f = aWordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    f |= static_cast<int>(aAlign & Qt::AlignHorizontal_Mask);
    return f;
}
} // namespace

QRect TGLTextRenderer::GetTextRect(const QRect& aRect, const QString& aText, const QFont& aFont, bool aWordWrap) const
{
    const QFontMetrics fm(aFont, FCanvas.Painter().device());
    const QRect r = fm.boundingRect(aRect, TextFlags(aWordWrap, Qt::AlignLeft), aText);
    return {aRect.left(), aRect.top(), r.width(), r.height()};
}

QSize TGLTextRenderer::GetTextExtent(const QString& aText, const QFont& aFont) const
{
    return GetTextRect(QRect(0, 0, 2000, 2000), aText, aFont, false).size();
}

void TGLTextRenderer::DrawText(const QRect& aDestRect, const QString& aText, const QFont& aFont, const QColor& aColor,
                               bool aWordWrap, Qt::Alignment aAlign)
{
    QPainter& p = FCanvas.Painter();
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing, TextAntialiasing != taNone);
    p.setFont(aFont);
    p.setPen(aColor);
    QRect box(aDestRect.left(), aDestRect.top(), aDestRect.width() + 1, aDestRect.height());
    if (aWordWrap) {
        // Shorter text is centred vertically in the box.
        const QRect need = GetTextRect(box, aText, aFont, true);
        if (need.height() < box.height())
            box.moveTop(box.top() + (box.height() - need.height()) / 2);
    }
    p.drawText(box, TextFlags(aWordWrap, aAlign) | Qt::AlignTop, aText);
    p.restore();
}

void TGLTextRenderer::DrawTextToRect(const QRect& aDestRect, const QString& aText, const QFont& aFont,
                                     const QColor& aColor, Qt::Alignment aAlign)
{
    const QSize s = GetTextExtent(aFont.italic() ? aText + QLatin1Char(' ') : aText, aFont);
    int x = aDestRect.left();
    if (aAlign & Qt::AlignRight)
        x = aDestRect.right() + 1 - s.width();
    else if (aAlign & Qt::AlignHCenter)
        x = aDestRect.left() + (aDestRect.width() - s.width()) / 2;
    const int y = aDestRect.top() + (aDestRect.height() - s.height()) / 2;
    FCanvas.EnableScissor(aDestRect.left(), aDestRect.top(), aDestRect.width(), aDestRect.height());
    DrawText(QRect(x, y, s.width(), s.height()), aText, aFont, aColor, false, Qt::AlignHCenter);
    FCanvas.DisableScissor();
}

// ---------------------------------------------------------------------------

void TGL2DTarget::RenderTo(QPaintDevice& aDevice, int aWidth, int aHeight)
{
    QPainter p(&aDevice);
    TGLCanvas canvas(p, aWidth, aHeight);
    canvas.SetAntialiasing(AntialiasingMode);
    canvas.FillColor = ColorToFloatColor(Color);
    canvas.Clear();
    TGLTextRenderer text(canvas);
    text.TextAntialiasing = TextAntialiasMode;
    DoRender(canvas, text);
}

QImage TGL2DTarget::CaptureToBitmap(int aWidth, int aHeight)
{
    QImage image(std::max(aWidth, 1), std::max(aHeight, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Color);
    RenderTo(image, image.width(), image.height());
    return image;
}

QPicture TGL2DTarget::CaptureToPicture(int aWidth, int aHeight)
{
    QPicture picture;
    RenderTo(picture, aWidth, aHeight);
    picture.setBoundingRect(QRect(0, 0, aWidth, aHeight));
    return picture;
}
