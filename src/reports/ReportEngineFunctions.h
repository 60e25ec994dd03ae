#pragma once

#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportPipeline.h"

#include <QHash>
#include <QList>
#include <QPicture>
#include <QSize>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// The routines report hooks call: measuring texts, shortening labels with an
// ellipsis and recording the abbreviations, column layouts, money and percent
// texts, and chart pictures from the print window.

class TTruncatedName
{
public:
    TTruncatedName(QString aOriginalName, QString aNewName)
        : FOriginalName(std::move(aOriginalName)), FNewName(std::move(aNewName)) {}
    const QString& OriginalName() const { return FOriginalName; }
    const QString& NewName() const { return FNewName; }
    void SetNewName(const QString& aName) { FNewName = aName; }

private:
    QString FOriginalName;
    QString FNewName;
};

// Pairs of full texts and their abbreviations; names compare ignoring case.
class TTruncatedNames
{
public:
    // Appends unless a pair with both names equal exists.
    void Add(const QString& aOriginalName, const QString& aNewName);
    int IndexOfNames(const QString& aOriginalName, const QString& aNewName) const;
    TTruncatedName* FindByOriginalName(const QString& aOriginalName);
    void Delete(const TTruncatedName* aItem);
    bool AltTextExists(const QString& aAltText) const;
    int Count() const { return int(FItems.size()); }
    const TTruncatedName& At(int aIndex) const { return FItems.at(aIndex); }
    void Clear() { FItems.clear(); }

private:
    QList<TTruncatedName> FItems;
};

struct TNamedTruncatedNames
{
    QString Name;
    TTruncatedNames TruncatedNames;
};

class TNamedTruncatedNamesList
{
public:
    TNamedTruncatedNames* GetByName(const QString& aName);
    // The list of that name, appended when absent.
    TNamedTruncatedNames& Add(const QString& aName);
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }

private:
    QList<std::shared_ptr<TNamedTruncatedNames>> FItems;
};

// What the print window hands over to draw chart pictures by name.
class IDrawChartImage
{
public:
    virtual ~IDrawChartImage() = default;
    virtual std::shared_ptr<const QPicture> DrawChartImage(const QString& aName) = 0;
};

// One line of a circle text: where it prints, in pixels of the circle's
// box, and in which font.
struct TCircleTextLine
{
    QString Text;
    int X = 0;
    int Y = 0;
    TReportFont Font;
};

// The circle (from (1, 1) to (Diameter, Diameter)) and the lines inside it.
struct TCircleTextLayout
{
    int Diameter = 0;
    QList<TCircleTextLine> Lines;
};

class QPainter;

class TReportEngineFunctions
{
public:
    // ---- pipelines and components
    static int GetDBPipelineRecordCount(const TDataPipeline* aPipeline);
    static bool IsLastRecord(const TDataPipeline* aPipeline, int aRecord);
    static bool IsFirstRecord(const TDataPipeline* aPipeline, int aRecord);
    static TReportComponent* FindReportComponent(TReportDefinition& aReport, const QString& aName);
    static int GetClassCount(const TReportBand& aBand, TComponentKind aKind);
    static TReportComponent* GetObjectByClassAndIndex(TReportBand& aBand, TComponentKind aKind, int aIndex);
    static void ClearRichTextSelAttr(TReportComponent& aRichText);

    // ---- columns (inches; widths cut to four decimals)
    static void ConfigBPReportColumns(TReportDefinition& aReport, const QString& aSubReportName, int aColumnCount,
                                      double aWidth);
    static void ConfigRetireAccumBandClmHeader(TReportDefinition& aSubReport, double aWidth, int aBand2ClmCount,
                                               int aBand3ClmCount, int aBand4ClmCount);
    static void ConfigContribAnalysisBandClmHeader(TReportDefinition& aReport, TReportDefinition& aReportDescrip,
                                                   double aWidth, int aBand2ClmCount, int aBand3ClmCount,
                                                   int aBand4ClmCount);
    static void AssignReportColumns(TReportDefinition& aReport, double aColumnWidth, const QString& aColumnWidthCommaText);
    // 7.5 inches shared by the columns; no columns count as one.
    static double GetContribAnalysisColumnWidth(int aColumns);

    // ---- measuring
    // Screen pixels at 96 an inch.
    static int ppGetSpTextWidth(const TReportFont& aFont, const QString& aCaption);
    static double ppGetLabelWidth(const TReportComponent& aLabel);
    static double ppGetLabelHeight(const TReportComponent& aLabel);
    static void ConfigReportHeader(const TReportComponent& aHeader, TReportComponent& aLine, TReportComponent* aCustomer,
                                   TReportComponent& aDate);
    static int GetMemoLineCount(const TReportComponent& aMemo);
    static void AdjustFooterMemo(TReportComponent& aMemo);
    static void BGBalanceRichTexts(TReportComponent& aRichText1, TReportComponent& aRichText2,
                                   TReportComponent& aRichText3, TReportComponent& aRichText4,
                                   TReportComponent& aDivider1, TReportComponent& aDivider2,
                                   TReportComponent& aDivider3, double aHMargin);
    static int ppMMToScrrenPixels(int aMMValue, double aPixelsPerInch);
    // The words of aText that fit aWidth inches from its front; they leave
    // aText. A first word too long for the line is split.
    static QString FitLineInWidth(QString& aText, const TReportFont& aFont, double aWidth);

    // The bottom of the page body, above the page footer, in thousandths of a
    // millimetre from the page's top edge.
    static int GetPageBottom(const TReportDefinition& aReport);

    // ---- circle texts (pixels at 96 an inch in a box of aBoxSize)
    // A header and a body centred inside a circle, each in aFont at its size.
    static TCircleTextLayout PMaxMainCircleLayout(QSize aBoxSize, const TReportFont& aFont, int aHeaderFontSize,
                                                  int aBodyFontSize, const QString& aHeader, const QString& aBody);
    // A text in aFont centred inside a circle.
    static TCircleTextLayout PMaxCircleVCenterTextLayout(QSize aBoxSize, const TReportFont& aFont,
                                                         const QString& aBody);
    // Draw with the painter's pen and brush; the main circle with a pen two
    // pixels wide.
    static void PMaxDrawMainCircle(QPainter& aPainter, QSize aBoxSize, const TReportFont& aFont, int aHeaderFontSize,
                                   int aBodyFontSize, const QString& aHeader, const QString& aBody);
    static void PMaxCircleVCenterText(QPainter& aPainter, QSize aBoxSize, const TReportFont& aFont,
                                      const QString& aBody);

    // ---- ellipsis
    QString FormatTextWithEllipse(const TReportComponent& aLabel, const QString& aText);
    QString FormatNamedTextWithEllipse(const TReportComponent& aLabel, const QString& aName, const QString& aText);
    void ResetTruncatedLabels() { FTruncatedNames.Clear(); }
    TTruncatedNames& TruncatedNames() { return FTruncatedNames; }
    TNamedTruncatedNamesList& NamedTruncatedNames() { return FNamedTruncatedNames; }

    // ---- texts and values
    // aFormatStr goes through the program's formatter with aParam as its one
    // text argument; a bad format raises EReportError.
    static QString FormatSimple(const QString& aFormatStr, const QString& aParam);
    static double MaxFloat(double aValue1, double aValue2) { return aValue1 > aValue2 ? aValue1 : aValue2; }
    static QString FormatMoney(double aValue, bool aShowPennies);
    static QString TrimmedPercent(double aValue, int aMaxDecimals);
    QString GetValueInBook(const QString& aBookType, const QString& aKeyValue) const;
    void SetBookLookup(std::function<QString(const QString&, const QString&)> aLookup) { FBookLookup = std::move(aLookup); }
    // The shared report variables (GetZARQReportVariables).
    static void SetReportVariable(const QString& aName, const QVariant& aValue);
    static QVariant ReportVariable(const QString& aName);

    // ---- charts
    void SetDrawChartImage(IDrawChartImage* aDrawer) { FDrawer = aDrawer; }
    void ClearDrawChartImage() { FDrawer = nullptr; }
    // The drawer's picture; null without a drawer or when the drawer fails.
    std::shared_ptr<const QPicture> UpdateChartImage(const QString& aName) const;

private:
    QString Ellipsis(const TReportComponent& aLabel, const QString& aText, bool& aShortened) const;

    TTruncatedNames FTruncatedNames;
    TNamedTruncatedNamesList FNamedTruncatedNames;
    IDrawChartImage* FDrawer = nullptr;
    std::function<QString(const QString&, const QString&)> FBookLookup;
};
