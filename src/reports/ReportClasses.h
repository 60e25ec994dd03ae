#pragma once

#include "foundation/types/DateTime.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

// The small records the report subsystem talks through: catalogue entries,
// thumbnails, input-summary prompts and the values report hooks share.

// A report id as it stands now: stored archives, orders and settings may
// still name a report by the id it shipped under before it was renumbered.
int CurrentReportID(int aReportID);
QString CurrentReportID(const QString& aReportID);

enum class TZARQReportSource { trsReportCalculator, trsReportGroup, trsDBReport, trsFileReport, trsCalculatorReport };
enum class TReportOrientation { poPortrait = 0, poLandscape = 1 };
// A stored orientation: 1 landscape, anything else portrait.
inline TReportOrientation ReportOrientationOf(int aValue)
{
    return aValue == 1 ? TReportOrientation::poLandscape : TReportOrientation::poPortrait;
}

class TCalculatorReport
{
public:
    void SetValues(const QString& aReportID, const QString& aProperties, const QString& aCaption, const QString& aParams,
                   TDateTime aRevisedDate, bool aRequired, bool aPrintStandalone, const QString& aRadioGroup,
                   TZARQReportSource aReportSource, bool aVisible, bool aClearParentMargins, bool aIsParentReport,
                   const QString& aParentReportID, bool aFixedOrientation, TReportOrientation aOrientation,
                   bool aAllowTOC);
    void SetReportID(const QString& aReportID) { FReportID = aReportID; }
    void Assign(const TCalculatorReport& aReport) { *this = aReport; }

    const QString& ReportID() const { return FReportID; }
    const QString& Properties() const { return FProperties; }
    const QString& Caption() const { return FCaption; }
    const QString& Params() const { return FParams; }
    TDateTime RevisedDate() const { return FRevisedDate; }
    bool Required() const { return FRequired; }
    bool PrintStandalone() const { return FPrintStandalone; }
    const QString& RadioGroup() const { return FRadioGroup; }
    TZARQReportSource ReportSource() const { return FReportSource; }
    bool Visible() const { return FVisible; }
    bool ClearParentMargins() const { return FClearParentMargins; }
    bool AllowTOC() const { return FAllowTOC; }

    QString INIFileName;
    QString SectionName;
    QString ReportFileName;
    TReportOrientation Orientation = TReportOrientation::poPortrait;
    bool CustomPrinterCfg = false;
    QString CustomReportSettings;
    bool IsParentReport = false;
    QString ParentReportID;
    bool FixedOrientation = false;
    bool IncludeInTOC = true;

private:
    QString FRadioGroup;
    QString FCaption;
    TZARQReportSource FReportSource = TZARQReportSource::trsReportCalculator;
    QString FReportID;
    QString FProperties;
    bool FPrintStandalone = false;
    bool FVisible = false;
    QString FParams;
    bool FClearParentMargins = false;
    TDateTime FRevisedDate = 0;
    bool FAllowTOC = false;
    bool FRequired = false;
};

// A category's reports, in order; ids compare ignoring case.
class TZARQReports
{
public:
    TCalculatorReport& Add();
    TCalculatorReport& Insert(int aIndex);
    int Count() const { return int(FItems.size()); }
    TCalculatorReport& At(int aIndex) { return *FItems.at(aIndex); }
    const TCalculatorReport& At(int aIndex) const { return *FItems.at(aIndex); }
    int GetReportIdxByID(const QString& aID) const;
    TCalculatorReport* GetReportByID(const QString& aID);
    bool RemoveByID(const QString& aID);
    bool GetHasStandaloneReports() const;
    // Moves the named reports to the top in the order given; unknown ids are skipped.
    void SortReportList(const QStringList& aReportIDs);

private:
    QList<std::shared_ptr<TCalculatorReport>> FItems;
};

struct TZARQReportCategory
{
    QString Name;
    TZARQReports Reports;

    bool HasReports() const { return Reports.Count() > 0; }
    bool HasStandaloneReports() const { return Reports.GetHasStandaloneReports(); }
    // True for an empty category.
    bool OnlyRequiedReports() const;
    void GetRadioGroupNames(QStringList& aStrs) const;
    void SortReportList(const QStringList& aReportIDs) { Reports.SortReportList(aReportIDs); }
};

class TZARQReportCategories
{
public:
    // The category of that name; appended when missing.
    TZARQReportCategory& Add(const QString& aName);
    TZARQReportCategory& Insert(int aIndex, const QString& aName);
    TZARQReportCategory* ByName(const QString& aName);
    int IndexByName(const QString& aName) const;
    bool CategoryExists(const QString& aName) const { return IndexByName(aName) >= 0; }
    int Count() const { return int(FItems.size()); }
    TZARQReportCategory& At(int aIndex) { return *FItems.at(aIndex); }
    const TZARQReportCategory& At(int aIndex) const { return *FItems.at(aIndex); }
    void Clear() { FItems.clear(); }

private:
    QList<std::shared_ptr<TZARQReportCategory>> FItems;
};

// One calculator's catalogue. EnableReport stands for the calculator
// window's say on custom reports (true when unset).
class TZARQCalculatorReport
{
public:
    TZARQCalculatorReport(QString aReportType, QString aDescription)
        : ReportType(std::move(aReportType)), Description(std::move(aDescription)) {}
    QString ReportType;
    QString Description;
    TZARQReportCategories Categories;
    std::function<bool(const QString& aReportType, const QString& aCategory, QString& aReportName,
                       const QStringList& aProperties)> EnableReport;

    TCalculatorReport* GetReportByID(const QString& aReportID);
    bool RemoveReportByID(const QString& aReportID);
    int ReportCount() const;
    bool HasReports() const { return ReportCount() > 0; }
    int RadioGroupCount() const;
    // Landscape unless portrait reports are more.
    TReportOrientation PrimaryOrientation() const;
};

enum class TZARQReportIconSource { trisDB, trisFile };

struct TZARQReportIcon
{
    QString ReportID;
    QString ReportFileName;
    QString IconFileName;
    TZARQReportIconSource IconSource = TZARQReportIconSource::trisDB;
    QByteArray IconStream;
    TReportOrientation Orientation = TReportOrientation::poPortrait;
    bool HasIcon() const { return !IconStream.isEmpty(); }
};

// Thumbnails, always in ordinal order of their ids.
class TZARQReportIcons
{
public:
    TZARQReportIcon& Add(const QString& aID, const QByteArray* aStream, TReportOrientation aOrientation);
    TZARQReportIcon& Add2(const QString& aID, const QString& aReportFileName, const QString& aIconFileName,
                          const QByteArray* aStream, TReportOrientation aOrientation);
    TZARQReportIcon* GetByID(const QString& aID);
    int IndexByID(const QString& aID) const;
    bool GetHasReportID(const QString& aID) const { return IndexByID(aID) >= 0; }
    int Count() const { return int(FItems.size()); }
    const TZARQReportIcon& At(int aIndex) const { return FItems.at(aIndex); }

private:
    QList<TZARQReportIcon> FItems;
};

class TZARQReportPrompt
{
public:
    TZARQReportPrompt(bool aIsHeader, bool aBelongsToSection, const QString& aPrompt, const QString& aValue);
    int ID = 0;
    bool Italic = false;
    bool ShowBottomLine = true;
    const QString& Header() const { return FHeader; }
    const QString& Prompt() const { return FPrompt; }
    const QString& IndentedPrompt() const { return FIndentedPrompt; }
    const QString& Value() const { return FValue; }
    bool IsHeader() const { return FIsHeader; }
    bool IsSubPrompt() const { return FIsSubPrompt; }
    bool IsData() const { return FIsData; }
    bool IsNotation() const { return FIsNotation; }
    bool BelongsToSection() const { return FBelongsToSection; }

private:
    friend class TZARQReportPromptList;
    bool FBelongsToSection = false;
    QString FHeader;
    QString FPrompt;
    QString FIndentedPrompt;
    QString FValue;
    bool FIsData = false;
    bool FIsHeader = false;
    bool FIsSubPrompt = false;
    bool FIsNotation = false;
};

class TZARQReportPromptList
{
public:
    TZARQReportPrompt& Add(bool aBelongsToSection, const QString& aPrompt, const QString& aValue);
    TZARQReportPrompt& Add(int aID, bool aBelongsToSection, const QString& aPrompt, const QString& aValue);
    TZARQReportPrompt& AddHeader(const QString& aHeader);
    TZARQReportPrompt& AddHeader(int aHeaderID, const QString& aHeader);
    TZARQReportPrompt& AddNotation(bool aBelongsToSection, const QString& aNotation);
    int Count() const { return int(FItems.size()); }
    const TZARQReportPrompt& At(int aIndex) const { return *FItems.at(aIndex); }
    // How many lines go into the first of two columns; a section stays with
    // its header.
    int TwoClmRowCount() const;

private:
    QList<std::shared_ptr<TZARQReportPrompt>> FItems;
};

// Named values report hooks set and report data modules read.
class TZARQReportVariables
{
public:
    // Created with a null value when missing; names ignore letter case.
    QVariant& GetByName(const QString& aName);
    void Clear() { FNames.clear(), FValues.clear(); }
    int Count() const { return int(FNames.size()); }

private:
    QStringList FNames;
    QList<std::shared_ptr<QVariant>> FValues;
};
TZARQReportVariables& GetZARQReportVariables();
