#include "calculators/roth_conversion/RothOverviewReport.h"

#include "calculators/roth_conversion/RothConversionCalc.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

int R(double a) { return static_cast<int>(RoundHalfEven(a)); }


TRothFont MakeFont(int aSize, bool aBold, QColor aColor = Qt::black)
{
    QFont f(QStringLiteral("Segoe UI"));
    f.setPointSize(aSize);
    f.setBold(aBold);
    return {f, aColor};
}

const QColor Blue{106, 134, 168};

} // namespace

TRothFonts::TRothFonts()
    : BigArrowFont(MakeFont(16, true, Blue)), BigArrowDescriptionFont(MakeFont(10, false)),
      PigMoneyFont(MakeFont(14, true)), PigTextFont(MakeFont(13, false)),
      DistributionFont(MakeFont(10, false, QColor(188, 59, 58))), AfterTaxMoneyFont(MakeFont(12, true)),
      AfterTaxTextFont(MakeFont(12, false)), FinalValueFont(MakeFont(15, true)), FinalValueTextFont(MakeFont(13, false)),
      OptionalTextFont(MakeFont(14, false, Blue)), BigArrowFontSm(MakeFont(12, true, Blue))
{
}

TRothOverviewReport::TRothOverviewReport()
{
    Color = Qt::white;
    AntialiasingMode = amAll;
    TextAntialiasMode = taClearType;
    Font.setPointSize(25);
}

void TRothOverviewReport::DoRender(TGLCanvas& aCanvas, TGLTextRenderer& aText)
{
    FLayout = {};
    const int vw = aCanvas.ViewWidth();
    const int vh = aCanvas.ViewHeight();
    if (!Images.Complete()) {
        FLayout.MissingImages = true;
        QFont f = Font;
        f.setPointSize(25);
        aText.DrawTextToRect(QRect(0, 0, vw, vh), RothMissingImagesText, f, InvertColor(Color), Qt::AlignHCenter);
        return;
    }

    auto lineH = [&](const TRothFont& f, const QString& s = QStringLiteral("Rg")) {
        return aText.GetTextExtent(s, f.Font).height() + 1;
    };
    auto textW = [&](const TRothFont& f, const QString& s) { return aText.GetTextExtent(s, f.Font).width(); };
    auto line = [&](int x, int y, int w, const TRothFont& f, const QString& s, Qt::Alignment a) {
        aText.DrawTextToRect(QRect(x, y, w, lineH(f)), s, f.Font, f.Color, a);
    };

    // Frame and sizes.
    const QRect area(PaintMargins.Left, PaintMargins.Top, vw - PaintMargins.Left - PaintMargins.Right,
                     vh - PaintMargins.Top - PaintMargins.Bottom);
    const QRect frame = FitRect(QRect(0, 0, area.width(), R(area.width() / 1.5)), area);
    FLayout.Frame = frame;
    const int X0 = frame.left(), Y0 = frame.top(), W = frame.width(), H = frame.height();
    const double a = static_cast<double>(Images.IraPig.width()) / Images.IraPig.height();
    const double b = static_cast<double>(Images.MoneyBag.height()) / Images.MoneyBag.width();
    const int r = R(0.18 * H);
    const int pw = R(a * r);
    const int bw = R(pw / 2.0);
    const int bh = R(b * bw);
    const int RR = R(0.23 * H);
    const int PW = R(a * RR);
    const int BW = R(1.33 * bw);
    const int BH = R(1.33 * bh);
    const int T = R(0.75 * r);
    const int t = R(pw / 15.0);
    const int U = Y0 + R(H / 4.0);
    const int M = Y0 + R(H / 2.0);
    const int D = Y0 + R(3.0 * H / 4.0);
    int L = R(0.45 * W);
    if (2 * PW + L + bw > W)
        L = W - 2 * PW - bw;
    const int X1 = X0 + L;
    const bool savings = TaxesPaidByNonQualifiedAccount;

    // Left part: today.
    const int mx = R(X0 + 0.4 * pw);
    const int my = R(U + r / 2 - bh / 2.1);
    const int headW = R(1.75 * T / 2.0);
    aCanvas.FillColor = ColorToFloatColor(Colors.BigArrowTodayColor);
    aCanvas.FillArrow(X0, M - T / 2, L + T, T, headW, R(1.75 * T), ColorToFloatColor(Colors.BigArrowFutureColor),
                      aoLeftToRight);

    int ax;
    int ay;
    if (savings) {
        ax = mx + bw / 2 - t / 2;
        ay = my + bh / 2;
    } else {
        ax = X0 + textW(Fonts.BigArrowFont, QStringLiteral("  Today "));
        ay = my;
    }
    FLayout.ConversionArrowX = ax;
    aCanvas.FillColor = ColorToFloatColor(Colors.IraToRothArrowTopColor);
    aCanvas.FillArrow(ax, ay, (D - r / 2) - ay, t, R(1.5 * t), R(1.75 * t),
                      ColorToFloatColor(Colors.IraToRothArrowBottomColor), aoTopToBottom);

    aCanvas.StretchDraw(QRect(X0, U - r / 2, pw, r), Images.IraPig);
    aCanvas.StretchDraw(QRect(X0, D - r / 2, pw, r), Images.RothPig);
    if (savings) {
        aCanvas.StretchDraw(QRect(mx, my, bw, bh), Images.MoneyBag);
        FLayout.MoneyBagDrawn = true;
    }

    // Text on the big arrow.
    const QRect band(X0, M - T / 2, ax - X0, T);
    if (DataPoints.YearsToConvert > 1) {
        FLayout.ArrowText = QStringLiteral("Convert over %1 Years").arg(DataPoints.YearsToConvert);
        aText.DrawText(band, FLayout.ArrowText, Fonts.BigArrowFontSm.Font, Fonts.BigArrowFontSm.Color, true,
                       Qt::AlignHCenter);
    } else {
        FLayout.ArrowText = QStringLiteral("  Today");
        aText.DrawTextToRect(band, FLayout.ArrowText, Fonts.BigArrowFont.Font, Fonts.BigArrowFont.Color, Qt::AlignLeft);
    }

    // Conversion description.
    const TRothFont& df = Fonts.BigArrowDescriptionFont;
    if (savings)
        FLayout.Description = {QStringLiteral("Use %1 of ").arg(RothMoneyText(DataPoints.AfterTaxSavings)),
                               QStringLiteral("After-tax Savings for "), QStringLiteral("Roth Conversion")};
    else {
        FLayout.Description = {QStringLiteral("%1 in taxation paid").arg(RothMoneyText(DataPoints.AfterTaxSavings)),
                               QStringLiteral("from IRA distribution.")};
        if (!NoTaxDistPenalty)
            FLayout.Description << QStringLiteral("10% penalty applies.");
    }
    const int dx = R(ax + 1.5 * t);
    const int dEnd = X0 + L + T - headW;
    const int dh = lineH(df, QStringLiteral("Roth Conversion"));
    int dy = M - dh * static_cast<int>(FLayout.Description.size()) / 2;
    for (const QString& s : FLayout.Description) {
        line(dx, dy, std::max(dEnd - dx, textW(df, s)), df, s, Qt::AlignLeft);
        dy += dh;
    }

    // Years label: after the description, pushed up to the arrow head when it fits.
    const QString years = Format(QStringLiteral("%.0n Years  "), {DataPoints.Years.ToDouble()});
    const int yw = textW(Fonts.BigArrowFont, years);
    int yx = dx + textW(df, QStringLiteral("%1 in taxation paid ").arg(RothMoneyText(DataPoints.AfterTaxSavings)));
    if (yx + yw < dEnd)
        yx = dEnd - yw;
    yx = std::min(yx, X0 + L + T + 10 - yw);
    aText.DrawTextToRect(QRect(yx, M - T / 2, yw, T), years, Fonts.BigArrowFont.Font, Fonts.BigArrowFont.Color,
                         Qt::AlignLeft);

    // Savings labels beside the bag, stacked upwards.
    if (savings) {
        const int sx = mx + bw + 10;
        const int sw = std::max({mx + pw - sx, textW(Fonts.AfterTaxMoneyFont, RothMoneyText(DataPoints.AfterTaxSavings)),
                                 textW(Fonts.AfterTaxTextFont, QStringLiteral("After-tax"))});
        int sy = my + bh - 2 * lineH(Fonts.AfterTaxTextFont);
        line(sx, sy, sw, Fonts.AfterTaxTextFont, QStringLiteral("Savings"), Qt::AlignLeft);
        sy -= lineH(Fonts.AfterTaxTextFont);
        line(sx, sy, sw, Fonts.AfterTaxTextFont, QStringLiteral("After-tax"), Qt::AlignLeft);
        sy -= lineH(Fonts.AfterTaxMoneyFont);
        line(sx, sy, sw, Fonts.AfterTaxMoneyFont, RothMoneyText(DataPoints.AfterTaxSavings), Qt::AlignLeft);
    }

    // Rule P: the amount above the split line, the caption below it.
    auto pigLabel = [&](int x, int y, int w, int h, Currency amount, const QString& caption, bool wrap) {
        const int split = y + R(0.4 * h);
        const int bx = R(x + 0.25 * w);
        const int bwid = x + w - bx;
        const int mh = lineH(Fonts.PigMoneyFont);
        line(bx, split - mh, bwid, Fonts.PigMoneyFont, RothMoneyText(amount), Qt::AlignHCenter);
        if (wrap)
            aText.DrawText(QRect(bx, split, bwid, 100), caption, Fonts.PigTextFont.Font, Fonts.PigTextFont.Color, true,
                           Qt::AlignHCenter);
        else
            line(bx, split, bwid, Fonts.PigTextFont, caption, Qt::AlignHCenter);
    };
    pigLabel(X0, U - r / 2, pw, r, DataPoints.PretaxIRA, QStringLiteral("Pre-tax IRA"), false);
    FLayout.RothPigCaption =
        DataPoints.YearsToConvert >= 2 ? QStringLiteral("Roth After Conversion") : QStringLiteral("Roth Account");
    pigLabel(X0, D - r / 2, pw, r, DataPoints.RothAfterConversoin, FLayout.RothPigCaption,
             DataPoints.YearsToConvert >= 2);

    // Optional texts.
    const QRect optTop(X0 + pw + 20, U - r / 2, L - pw - 30, r);
    const QRect optBottom(X0 + pw + 20, D - r / 2, L - pw - 30, r);
    if (!OptionalTextTop.isEmpty())
        aText.DrawText(optTop, OptionalTextTop, Fonts.OptionalTextFont.Font, Fonts.OptionalTextFont.Color, true,
                       Qt::AlignHCenter);
    if (!OptionalTextBottom.isEmpty())
        aText.DrawText(optBottom, OptionalTextBottom, Fonts.OptionalTextFont.Font, Fonts.OptionalTextFont.Color, true,
                       Qt::AlignHCenter);

    // Right part: the future.
    const int Ut = U - RR / 2;
    const int Dt = D - RR / 2;
    aCanvas.FillColor = ColorToFloatColor(Colors.DistributionArrowColor);
    for (const int top : {Ut, Dt}) {
        aCanvas.PartialDisk(X1 + PW, top + RR / 2, RR / 2, RR / 2 + t, 135, 150);
        const double c45 = std::cos(DegToRad(45));
        aCanvas.Triangle(R(X1 + PW + (RR / 2 + t / 2.0) * c45), R(top + RR / 2 - (RR / 2 + t / 2.0) * c45), 2 * t,
                         2 * t, 315);
    }
    aCanvas.StretchDraw(QRect(X1, Ut, PW, RR), Images.IraPig);
    aCanvas.StretchDraw(QRect(X1, Dt, PW, RR), Images.RothPig);
    const int Bx = R(X1 + 2 * PW - bw / 1.5 - BW);
    if (savings)
        aCanvas.StretchDraw(QRect(R(X1 + 2.0 * PW - bw), Ut, bw, bh), Images.MoneyBag);
    aCanvas.StretchDraw(QRect(Bx, Ut, BW, BH), Images.MoneyBag);
    aCanvas.StretchDraw(QRect(Bx, Dt, BW, BH), Images.MoneyBag);

    // After-tax value rings and their texts.
    aCanvas.FillColor = ColorToFloatColor(Colors.AfterTaxValueCircleColor);
    const int cx = R(Bx + 1.6 * BW);
    const int cyTop = Ut + bh + BH / 2;
    const int cyBottom = Dt + BH / 2;
    aCanvas.Disk(cx, cyTop, BW / 2 + 4, BW / 2 + 8);
    aCanvas.Disk(cx, cyBottom, BW / 2 + 4, BW / 2 + 8);
    auto ring = [&](int cy, Currency amount) {
        const int x = R(Bx + 0.6 * BW);
        const int w = 2 * BW;
        int y = cy - lineH(Fonts.FinalValueFont);
        line(x, y, w, Fonts.FinalValueFont, RothMoneyText(amount), Qt::AlignHCenter);
        y += lineH(Fonts.FinalValueFont);
        line(x, y, w, Fonts.FinalValueTextFont, QStringLiteral("After-tax"), Qt::AlignHCenter);
        y += lineH(Fonts.FinalValueTextFont);
        line(x, y, w, Fonts.FinalValueTextFont, QStringLiteral("Value"), Qt::AlignHCenter);
    };
    ring(cyTop, DataPoints.AfterTaxValueIRA);
    ring(cyBottom, DataPoints.AfterTaxValueRoth);

    // Income labels under the big bags.
    {
        int y = Dt + BH;
        line(Bx, y, BW, Fonts.AfterTaxTextFont, QStringLiteral("After-tax"), Qt::AlignHCenter);
        line(Bx, y + lineH(Fonts.AfterTaxTextFont), BW, Fonts.AfterTaxTextFont, QStringLiteral("Income"),
             Qt::AlignHCenter);
        if (savings) {
            y = Ut + BH;
            line(Bx, y, BW, Fonts.AfterTaxMoneyFont, RothMoneyText(DataPoints.AfterTaxIncome), Qt::AlignHCenter);
            y += lineH(Fonts.AfterTaxMoneyFont);
            line(Bx, y, BW, Fonts.AfterTaxTextFont, QStringLiteral("After-tax"), Qt::AlignHCenter);
            line(Bx, y + lineH(Fonts.AfterTaxTextFont), BW, Fonts.AfterTaxTextFont, QStringLiteral("Income"),
                 Qt::AlignHCenter);
            // The savings grown to the future, beside the small bag.
            const int sx = R(X1 + 2.0 * PW - bw) + bw;
            int sy = Ut + bh - 2 * lineH(Fonts.AfterTaxTextFont);
            const int sw = std::max(pw, textW(Fonts.AfterTaxMoneyFont, RothMoneyText(DataPoints.AfterTaxSavingsFuture)));
            line(sx, sy, sw, Fonts.AfterTaxTextFont, QStringLiteral("Savings"), Qt::AlignLeft);
            sy -= lineH(Fonts.AfterTaxTextFont);
            line(sx, sy, sw, Fonts.AfterTaxTextFont, QStringLiteral("After-tax"), Qt::AlignLeft);
            sy -= lineH(Fonts.AfterTaxMoneyFont);
            line(sx, sy, sw, Fonts.AfterTaxMoneyFont, RothMoneyText(DataPoints.AfterTaxSavingsFuture), Qt::AlignLeft);
        }
    }

    // Distribution labels above each future row.
    {
        const int Ut0 = U - RR / 2;
        const int Dt0 = D - RR / 2;
        const int x = R(X1 + PW / 2.0 - bw / 2.0);
        const int w = Bx + BW - x;
        const int h = lineH(Fonts.DistributionFont);
        // Above the distribution arc, which rises over the row top.
        const int Ut = Ut0 - t;
        const int Dt = Dt0 - t;
        line(x, Ut - h, w, Fonts.DistributionFont, QStringLiteral("Distribution"), Qt::AlignHCenter);
        line(x, Ut - 2 * h, w, Fonts.DistributionFont, QStringLiteral("Taxation at"), Qt::AlignHCenter);
        line(x, Ut - 3 * h, w, Fonts.DistributionFont, RothMoneyText(DataPoints.TaxAtDistribution), Qt::AlignHCenter);
        line(x, Dt - h, w, Fonts.DistributionFont, QStringLiteral("Distribution"), Qt::AlignHCenter);
        line(x, Dt - 2 * h, w, Fonts.DistributionFont, QStringLiteral("No Taxation at"), Qt::AlignHCenter);
    }

    // Big pig labels.
    pigLabel(X1, Ut, PW, RR, DataPoints.PretaxIRAFuture, QStringLiteral("Pre-tax IRA"), false);
    pigLabel(X1, Dt, PW, RR, DataPoints.RothAccountFuture, QStringLiteral("Roth Account"), false);
}
