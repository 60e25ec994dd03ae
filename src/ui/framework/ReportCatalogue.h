#pragma once

// The report catalogue a printable window hands to the print window: per
// window its categories, per category its reports. The records themselves
// are the report subsystem's; this adds the windows they come from.

#include "reports/ReportClasses.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class TfrmZARQPrintable;

// The catalogues of every printable window taking part in one print job.
class TZARQCalculatorReports
{
public:
    TZARQCalculatorReport& Add(TfrmZARQPrintable* aCalculator, const QString& aReportType, const QString& aDescription);
    int Count() const { return static_cast<int>(FItems.size()); }
    TZARQCalculatorReport& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)).Report; }
    // The window a catalogue came from.
    TfrmZARQPrintable* Calculator(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)).Calculator; }
    void Clear() { FItems.clear(); }
    TCalculatorReport* FindReportByID(const QString& aReportID) const;
    TZARQCalculatorReport* GetCalculatorByID(const QString& aReportID) const;
    TZARQReportCategory* GetRptCategoryByID(const QString& aReportID) const;
    bool HasRadioGroups() const;

private:
    struct TEntry
    {
        TfrmZARQPrintable* Calculator;
        std::unique_ptr<TZARQCalculatorReport> Report;
    };
    std::vector<TEntry> FItems;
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

// The report rows a selection change concerns, in the order added.
class TSelectedReports
{
public:
    TSelectedReport& Add(const QVariant& aReportID, bool aSelected)
    {
        FItems.emplace_back(aReportID, aSelected);
        return FItems.back();
    }
    int Count() const { return static_cast<int>(FItems.size()); }
    TSelectedReport& Items(int aIndex) { return FItems.at(static_cast<std::size_t>(aIndex)); }
    const TSelectedReport& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TSelectedReport> FItems;
};
