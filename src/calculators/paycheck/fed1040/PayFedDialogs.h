#pragma once

// The drop-down dialogs of the 1040 input page (additional income,
// adjustments, Schedule A) and the income log of the results page.

#ifndef Q_MOC_RUN // the parser of Qt's meta-object compiler cannot read it
#include "foundation/types/Currency.h"
#endif
#include "ui/framework/ZARQBaseForm.h"

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class TPayIncomeEvents;
class TZARQNumberEdit;

// Amounts in rows with a total; closing after a change raises OnSaveData.
class TfrmPayFedDetailBase : public TZARQBaseForm
{
    Q_OBJECT
public:
    static constexpr double MaxAmount = 99999999900.0;

    int AmountCount() const { return static_cast<int>(FEditors.size()); }
    Currency Amount(int aIndex) const;
    void SetAmount(int aIndex, Currency aValue);
    TZARQNumberEdit* Editor(int aIndex) const { return FEditors[static_cast<std::size_t>(aIndex)]; }
    // The input page's money look: whole dollars.
    void SetDollarRepository(int aDecimals);
    void Prepare();
    bool DataChanged() const { return FChanged; }
    Currency Total() const;

    std::function<void(QObject* aSender)> OnSaveData;
    QLabel* lblTotal = nullptr;
    QPushButton* btnOK = nullptr;

protected:
    struct TRow
    {
        const char* Caption;
        bool Calculated = false; // the Schedule A state tax line: shown, not edited
    };
    TfrmPayFedDetailBase(QWidget* aOwner, const QString& aCaption, const std::vector<TRow>& aRows, int aCaptionWidth,
                         bool aLimited, bool aPreviewKeys);
    void showEvent(QShowEvent* aEvent) override;
    void done(int aResult) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void EditorLeft(int aIndex);
    void UpdateTotal();

    std::vector<TZARQNumberEdit*> FEditors;
    std::vector<std::optional<double>> FOnEnter;
    bool FChanged = false;
    bool FPreviewKeys;
};

class TfrmPayFedAddIncome : public TfrmPayFedDetailBase
{
    Q_OBJECT
public:
    enum TAmount { Interest, Dividend, Refunds, Alimony, BusinessIncome, CapitalGain, Distribution, IRADist,
                   PensionDist, Rents, Other, AmountsCount };
    explicit TfrmPayFedAddIncome(QWidget* aOwner = nullptr);
};

class TfrmPayFedAdjIncome : public TfrmPayFedDetailBase
{
    Q_OBJECT
public:
    enum TAmount { IRA, StudentLoan, MSA, MovingExpense, SelfEmployTax, SelfEmployeeIns, SelfEmployeeRetire,
                   WithdrawlPenalty, Alimony, TeacherJobExpenses, AmountsCount };
    explicit TfrmPayFedAdjIncome(QWidget* aOwner = nullptr);
};

class TfrmPayFedSchA : public TfrmPayFedDetailBase
{
    Q_OBJECT
public:
    enum TAmount { MedicalDental, RealEstateTaxes, OtherTaxes, MortgageInterest, OtherMortgageInterest, Points,
                   InvestmentInterest, OtherInterest, Charity, Theft, JobExpenses, OtherDeductions, AmountsCount };
    explicit TfrmPayFedSchA(QWidget* aOwner = nullptr);
};

class TfrmFedIncomeLog : public TZARQBaseForm
{
    Q_OBJECT
public:
    TfrmFedIncomeLog(QWidget* aOwner, const TPayIncomeEvents& aLog, const QString& aCaption);

    // Header, rows between 10 and 15 of them (30 pixels without rows), footer.
    static int GridHeight(int aHeaderHeight, int aFooterHeight, bool aFooterShown, int aRowHeight, int aEntries);

    QTreeWidget* grdLog;
    QLabel* lblFooter;
    QPushButton* btnClose;
};
