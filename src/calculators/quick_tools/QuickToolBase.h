#pragma once

// The base of the quick tools: a small stay-on-top window of inputs over one
// result line, with Clear, Print and Close. A tool holds no client data.

#include "ui/framework/ZARQBaseForm.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QFormLayout;
class QLabel;
class QPushButton;
class QWidget;

struct TQuickToolPrompt
{
    TQuickToolPrompt(const QString& aCaption, const QString& aValue) : Caption(aCaption), Value(aValue) {}
    QString Caption;
    QString Value;
    bool Bold = false;
};

class TQuickToolPrompts
{
public:
    TQuickToolPrompt& Add(const QString& aCaption, const QString& aValue);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TQuickToolPrompt& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TQuickToolPrompt>> FItems;
};

// The payment timing choices of every money tool, in list order, with the
// time-value routines' timing value (1 = at the start of each period).
struct TPaymentTiming
{
    const char* Caption;
    int Value;
};
inline constexpr TPaymentTiming PaymentTimingList[] = {{"Beginning of Period", 1}, {"End of Period", 0}};

class TQuickToolBase : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TQuickToolBase(QWidget* aOwner);

    // The tool's name as the registry and the report title give it.
    virtual QString ClassToolName() const = 0;
    virtual void ClearValues() = 0;
    virtual void FillLists() {}
    virtual void Calculate() = 0;
    virtual bool AllowClear() const { return true; }
    virtual bool AllowPrint() const { return true; }

    // The printed rows: every input with its caption and shown text, then each
    // result pair in bold.
    const TQuickToolPrompts& GatherPrompts();
    QString ReportTitle() const;
    QString CalcedValueText() const;
    QString CalcedValueCaption() const;
    // Shows the quick report in a preview that can save it as PDF.
    void Print();
    std::function<void(QWidget* aPreview)> OnCreatePreviewForm;
    std::function<void(QWidget* aPreview)> OnClosePreviewForm;

protected:
    // Runs once the derived tool has built its inputs: captions read "Payment"
    // for "Deposit", then the lists are filled, the values cleared and the
    // result calculated.
    void FinishCreate();
    void AddInput(const QString& aCaption, QWidget* aEditor);
    // A further result pair (the probability tools show two).
    void AddResultPair(QLabel*& aCaption, QLabel*& aValue);
    void SetCalcedValue(const QString& aCaption, const QString& aValue);
    QLabel* FCalcedValueCaption = nullptr;
    QLabel* FCalcedValue = nullptr;

private:
    QFormLayout* FMain = nullptr;
    QFormLayout* FResultLayout = nullptr;
    QPushButton* FClear = nullptr;
    QPushButton* FPrint = nullptr;
    std::vector<std::pair<QLabel*, QLabel*>> FResults;
    TQuickToolPrompts FReportValues;
};

class TPageArchive;

// The quick report of a tool's last gathered prompts, laid out in pages.
TPageArchive QuickToolReport(TQuickToolBase& aTool);
