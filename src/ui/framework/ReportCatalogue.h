#pragma once

// The report catalogue a printable window hands to the print window: per
// window its categories, per category its reports. A plain data contract:
// the report engine fills the report rows from its templates.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class TfrmZARQPrintable;

enum class TReportOrientation { Portrait, Landscape };

// One report row of the catalogue.
struct TCalculatorReport
{
    QString ReportID;
    QString Name;
    QString RadioGroup;
    TReportOrientation Orientation = TReportOrientation::Landscape;
    bool Required = false;
    bool PrintStandalone = false;
    bool Selected = false;
};

class TZARQReports
{
public:
    TCalculatorReport& Add();
    void Add(const TCalculatorReport& aReport) { FItems.push_back(std::make_unique<TCalculatorReport>(aReport)); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TCalculatorReport& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    // Ids ignore letter case; -1 / null when missing.
    int GetReportIdxByID(const QString& aID) const;
    TCalculatorReport* GetReportByID(const QString& aID) const;
    bool RemoveByID(const QString& aID);
    bool GetHasStandaloneReports() const;
    // Moves the named reports to the top in the order given.
    void SortReportList(const QStringList& aReportIDs);

private:
    std::vector<std::unique_ptr<TCalculatorReport>> FItems;
};

class TZARQReportCategory
{
public:
    explicit TZARQReportCategory(QString aName) : FName(std::move(aName)) {}
    const QString& Name() const { return FName; }
    TZARQReports& Reports() { return FReports; }
    const TZARQReports& Reports() const { return FReports; }
    bool HasReports() const { return FReports.Count() > 0; }
    bool HasStandaloneReports() const { return FReports.GetHasStandaloneReports(); }
    // True for an empty category.
    bool OnlyRequiedReports() const;
    void GetRadioGroupNames(QStringList& aStrs) const;
    void SortReportList(const QStringList& aReportIDs) { FReports.SortReportList(aReportIDs); }

private:
    QString FName;
    TZARQReports FReports;
};

class TZARQReportCategories
{
public:
    // The category of that name (any letter case), added when missing.
    TZARQReportCategory& Add(const QString& aName);
    TZARQReportCategory& Insert(int aIdx, const QString& aName);
    TZARQReportCategory* ByName(const QString& aName) const;
    int IndexByName(const QString& aName) const;
    bool CategoryExists(const QString& aName) const { return IndexByName(aName) >= 0; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TZARQReportCategory& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TZARQReportCategory>> FItems;
};

class TZARQCalculatorReport
{
public:
    TZARQCalculatorReport(TfrmZARQPrintable* aCalculator, QString aDescription, QString aReportType)
        : FCalculator(aCalculator), FReportType(std::move(aReportType)), FDescription(std::move(aDescription))
    {
    }
    TfrmZARQPrintable* Calculator() const { return FCalculator; }
    const QString& ReportType() const { return FReportType; }
    const QString& Description() const { return FDescription; }
    TZARQReportCategories& Categories() { return FCategories; }
    const TZARQReportCategories& Categories() const { return FCategories; }

    TCalculatorReport* GetReportByID(const QString& aReportID) const;
    bool RemoveReportByID(const QString& aReportID);
    bool HasReports() const;
    int ReportCount() const;
    int RadioGroupCount() const;
    // Landscape unless portrait reports are more.
    TReportOrientation PrimaryOrientation() const;

private:
    TfrmZARQPrintable* FCalculator;
    QString FReportType;
    QString FDescription;
    TZARQReportCategories FCategories;
};

class TZARQCalculatorReports
{
public:
    TZARQCalculatorReport& Add(TfrmZARQPrintable* aCalculator, const QString& aReportType, const QString& aDescription);
    int Count() const { return static_cast<int>(FItems.size()); }
    TZARQCalculatorReport& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }
    TCalculatorReport* FindReportByID(const QString& aReportID) const;
    TZARQCalculatorReport* GetCalculatorByID(const QString& aReportID) const;
    TZARQReportCategory* GetRptCategoryByID(const QString& aReportID) const;
    bool HasRadioGroups() const;

private:
    std::vector<std::unique_ptr<TZARQCalculatorReport>> FItems;
};

// A report row chosen (or not) in the print window.
class TSelectedReport
{
public:
    TSelectedReport(QVariant aReportID, bool aSelected) : Selected(aSelected), FReportID(std::move(aReportID)) {}
    const QVariant& ReportID() const { return FReportID; }
    // Null matches only null; otherwise the ids compare as texts, any letter case.
    bool SameReportID(const QVariant& aReportID) const;
    bool Selected;

private:
    QVariant FReportID;
};
