#pragma once

// A small 2D drawing layer for pictures that must look the same on screen
// and in print: filled and framed shapes, gradient arrows, disks, images
// blended by their alpha and antialiased text, drawn through QPainter onto a
// bitmap of any size or a vector picture for reports.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPicture>
#include <QRect>
#include <QString>

class QPainter;
class QPaintDevice;

enum TArrowOrientation { aoLeftToRight, aoRightToLeft, aoTopToBottom, aoBottomToTop };
enum TTextAntialiasMode { taNone, taClearType, taSuperSample4, taSuperSample9, taSuperSample16 };
enum TAntialiasingMode { amNone, amLines, amAll };

struct TFloatColor
{
    float R = 0, G = 0, B = 0, A = 1;
    QColor ToQColor() const { return QColor::fromRgbF(R, G, B, A); }
};

// The smallest power of two at or above aValue (aValue >= 1).
int NextPowerOfTwo(int aValue);
double DegToRad(double aDegrees);
// The largest rectangle of aSource's aspect ratio inside aDest, centred.
QRect FitRect(const QRect& aSource, const QRect& aDest);
TFloatColor FloatColor(float aR, float aG, float aB);
TFloatColor ColorToFloatColor(const QColor& aColor);
TFloatColor BlendFloatColor(const TFloatColor& a, const TFloatColor& b, float t);
double ArrowAngle(TArrowOrientation aOrientation);
QColor InvertColor(const QColor& aColor);

class TGLCanvas
{
public:
    explicit TGLCanvas(QPainter& aPainter, int aWidth, int aHeight);

    int ViewWidth() const { return FViewWidth; }
    int ViewHeight() const { return FViewHeight; }
    TFloatColor PenColor;
    TFloatColor FillColor;
    QPainter& Painter() { return FPainter; }

    void Clear();
    void SetAntialiasing(TAntialiasingMode aMode);
    // Source-over blending: images carry their own alpha.
    void ResetBlendMode();
    void EnableScissor(int aX, int aY, int aWidth, int aHeight);
    void DisableScissor();

    // Nothing unless both sizes are at least 1.
    void FillRect(int aX, int aY, int aWidth, int aHeight);
    void FrameRect(int aX, int aY, int aWidth, int aHeight, int aFrameWidth);
    void Line(double aX1, double aY1, double aX2, double aY2, double aLineWidth);
    // A shaft shaded from the fill colour into aHeadColor at the tip.
    void FillArrow(int aX, int aY, int aWidth, int aHeight, int aHeadWidth, int aHeadHeight,
                   const TFloatColor& aHeadColor, TArrowOrientation aOrientation);
    // Angles in degrees from +y towards +x, y pointing down.
    void PartialDisk(double aCenterX, double aCenterY, double aRadiusInner, double aRadiusOuter,
                     double aAngleStart, double aAngleSweep);
    void Disk(double aCenterX, double aCenterY, double aRadiusInner, double aRadiusOuter)
    {
        PartialDisk(aCenterX, aCenterY, aRadiusInner, aRadiusOuter, 0, 360);
    }
    void Triangle(double aCenterX, double aCenterY, double aBase, double aHeight, double aRotation);
    void StretchDraw(const QRect& aRect, const QImage& aImage);

private:
    QPainter& FPainter;
    int FViewWidth;
    int FViewHeight;
};

// Text measured and drawn in the font in use, so layouts follow the
// desktop's fonts.
class TGLTextRenderer
{
public:
    explicit TGLTextRenderer(TGLCanvas& aCanvas) : FCanvas(aCanvas) {}
    TTextAntialiasMode TextAntialiasing = taClearType;

    QRect GetTextRect(const QRect& aRect, const QString& aText, const QFont& aFont, bool aWordWrap) const;
    QSize GetTextExtent(const QString& aText, const QFont& aFont) const;
    void DrawText(const QRect& aDestRect, const QString& aText, const QFont& aFont, const QColor& aColor,
                  bool aWordWrap, Qt::Alignment aAlign);
    // One line placed in aDestRect horizontally by aAlign, centred vertically, clipped to it.
    void DrawTextToRect(const QRect& aDestRect, const QString& aText, const QFont& aFont, const QColor& aColor,
                        Qt::Alignment aAlign);

private:
    TGLCanvas& FCanvas;
};

// Something drawn off-screen at any size: into a bitmap for the screen or a
// vector picture for printing.
class TGL2DTarget
{
public:
    virtual ~TGL2DTarget() = default;

    QColor Color = QColor(128, 128, 128);
    TAntialiasingMode AntialiasingMode = amAll;
    TTextAntialiasMode TextAntialiasMode = taClearType;

    QImage CaptureToBitmap(int aWidth, int aHeight);
    QPicture CaptureToPicture(int aWidth, int aHeight);
    void RenderTo(QPaintDevice& aDevice, int aWidth, int aHeight);

protected:
    virtual void DoRender(TGLCanvas& aCanvas, TGLTextRenderer& aText) = 0;
};
