#pragma once

// One set of payout editors of the retirement plan page: how the DB plan's
// cash-balance accounts, the pre-tax DC account or the Roth account is drawn
// down (method, rate, survivor reduction, share or amount paid, start, tax
// brackets and, for the pre-tax account, the end-of-year transfer). Which
// editors apply is worked out from plain inputs (PlanPayoutRules), so the
// page's checks and values read the rules, never a widget's visibility.

#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QObject>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QSpinBox;
class QWidget;
class TCashValueAccount;
class TFBDataSet;
class TFieldLinks;
class TRetireAccount;
class TRetireCalcSettings;

enum TPlanPayoutSetKind { ppskDBCash = 1, ppskPreTax, ppskRoth };

// What the rules read.
struct TPlanPayoutInputs
{
    TPlanPayoutSetKind Kind = ppskPreTax;
    TRetirePayoutMethod Method = rpmAnnuitize;
    // DB cash set: "Use Cash Balance for Retirement Income".
    bool UseCashBalance = true;
    bool DefaultMethod = false; // the settings impose their payout method
    bool DefaultRate = false;   // ... and their payout rate
    double DefaultPayoutROR = 0;
    bool GlidePath = false;        // a glide path governs the DC accounts
    bool GlidePathRetireROR = false; // that glide path exists and carries a retirement rate
    double GlidePathRate = 0;
    bool HasSpouse = false;
    bool TaxTiers = false; // tax-wise distributions by account bracket
    int Inclusion = 0;
    int StartMethod = 0;
    int ReduceMethod = 0;
    bool TransferTicked = false;
    int TransferMethod = 0;
};

// What the set shows.
struct TPlanPayoutShown
{
    bool Method = false, MethodReadOnly = false;
    bool Rate = false, RateReadOnly = false;
    QString RateReadOnlyText;
    bool AnnuityRate = false; // the rate is the annuity payout (dollars per 1,000 of balance a month)
    double RateMax = 12;
    QString RateCaption;
    bool ReduceMethod = false, ReduceValue = false;
    QString ReduceCaption;
    bool AssetAlloc = false;
    bool Percent = false;
    QString PercentCaption;
    double PercentMax = 100;
    bool Dollar = false;
    bool StartDate = false, StartValue = false;
    QString StartValueCaption;
    bool Inclusion = false, TierCount = false, TierValue = false, Priority = false;
    bool Transfer = false, TransferEnabled = false, TransferOn = false, TransferValue = false, TransferBracket = false;
    QString TransferCaption;
};

TPlanPayoutShown PlanPayoutRules(const TPlanPayoutInputs& aIn);

// The highest initial payout percent of a market-responsive payout: the
// single time horizon and asset allocation there are allow none.
double MarketResponsiveMaxPercent(TRetirePayoutTimeHorizons aHorizon, TRetirePayoutAssetAlloc aAlloc);

// Accounts that can take an end-of-year transfer of another account.
bool AcceptsTaxTransfer(const TRetireAccount& aAct);

class TPlanPayoutEditors : public QObject
{
    Q_OBJECT
public:
    using TRowGetter = std::function<TFBDataSet*()>;
    // Builds the set's editors into aGroup; their columns go into aLinks.
    TPlanPayoutEditors(TPlanPayoutSetKind aKind, QGroupBox* aGroup, TFieldLinks& aLinks, TRowGetter aRow);

    TPlanPayoutSetKind Kind() const { return FKind; }
    QGroupBox* Group() const { return FGroup; }
    // The methods the settings offer.
    void FillMethods(TRetirePayoutMethodSet aOffered);
    // The start date and the transfer target, whose columns the links do not hold.
    void Load();
    // The inputs the editors give; the caller adds the settings and the analysis.
    void ReadInputs(TPlanPayoutInputs& aIn) const;
    // Shows what aShown says; the start date accepts aMinStart to aMaxStart.
    void Apply(const TPlanPayoutShown& aShown, TDateTime aMinStart, TDateTime aMaxStart);
    // A rate or percent lowered by a method change goes into its column (at a user's save).
    void StoreLoweredValues();
    // Rebuilds the transfer targets from aTargets (display name, internal name).
    void FillTargets(const QList<std::pair<QString, QString>>& aTargets);
    // The set's values into the paying account, its tax-bracket settings into
    // aTaxAct (the DC account for its payout part); aMethod is the method the page settled on.
    void AssignTo(TCashValueAccount& aAct, TRetireAccount& aTaxAct, TRetirePayoutMethod aMethod,
                  const TRetireCalcSettings& aSettings, bool aTaxWise) const;
    // The end-of-year transfer into the pre-tax account (only when the transfer is on).
    void AssignTransfer(TRetireAccount& aAct) const;

    int MethodValue() const;
    QComboBox* MethodBox() const { return FMethod; }
    QLabel* MethodReadOnly() const { return FMethodRO; }
    QDoubleSpinBox* RateEditor() const { return FRate; }
    QLabel* RateReadOnly() const { return FRateRO; }
    QComboBox* ReduceMethodBox() const { return FReduceMethod; }
    QDoubleSpinBox* ReduceValueEditor() const { return FReduceValue; }
    QDoubleSpinBox* PercentEditor() const { return FPercent; }
    QDoubleSpinBox* DollarEditor() const { return FDollar; }
    QComboBox* StartMethodBox() const { return FStartMethod; }
    QDoubleSpinBox* StartValueEditor() const { return FStartValue; }
    QDateEdit* StartDateEditor() const { return FStartDate; }
    QComboBox* InclusionBox() const { return FInclusion; }
    QSpinBox* TierCountEditor() const { return FTierCount; }
    QDoubleSpinBox* TierValueEditor() const { return FTierValue; }
    QComboBox* PriorityBox() const { return FPriority; }
    QCheckBox* UseCashBox() const { return FUseCash; }
    QGroupBox* TransferGroup() const { return FTransferGroup; }
    QCheckBox* TransferBox() const { return FTransfer; }
    QComboBox* TransferMethodBox() const { return FTransferMethod; }
    QDoubleSpinBox* TransferValueEditor() const { return FTransferValue; }
    QDoubleSpinBox* TransferBracketEditor() const { return FTransferBracket; }
    QComboBox* TargetBox() const { return FTarget; }
    const TPlanPayoutShown& Shown() const { return FShown; }
    // The caption the form shows beside aField.
    QString Caption(QWidget* aField) const;

    // A user's edit of an editor whose column the set writes itself.
    std::function<void(QWidget* aEditor)> OnUserEdit;

private:
    QString Column(const char* aPreTax, const char* aRoth) const;
    void SetCaption(QFormLayout* aForm, QWidget* aField, const QString& aText);
    void StoreStartDate();
    void StoreTarget();

    TPlanPayoutSetKind FKind;
    QGroupBox* FGroup;
    TRowGetter FRow;
    TPlanPayoutShown FShown;
    bool FMethodEdited = false;
    int FLoading = 0;

    QFormLayout* FForm = nullptr;
    QCheckBox* FUseCash = nullptr;
    QComboBox* FMethod = nullptr;
    QLabel* FMethodRO = nullptr;
    QDoubleSpinBox* FRate = nullptr;
    QLabel* FRateRO = nullptr;
    QComboBox* FReduceMethod = nullptr;
    QDoubleSpinBox* FReduceValue = nullptr;
    QComboBox* FAssetAlloc = nullptr;
    QComboBox* FTimeHorizon = nullptr;
    QDoubleSpinBox* FPercent = nullptr;
    QDoubleSpinBox* FDollar = nullptr;
    QComboBox* FStartMethod = nullptr;
    QDoubleSpinBox* FStartValue = nullptr;
    QDateEdit* FStartDate = nullptr;
    QComboBox* FInclusion = nullptr;
    QSpinBox* FTierCount = nullptr;
    QDoubleSpinBox* FTierValue = nullptr;
    QComboBox* FPriority = nullptr;
    QGroupBox* FTransferGroup = nullptr;
    QFormLayout* FTransferForm = nullptr;
    QCheckBox* FTransfer = nullptr;
    QSpinBox* FTransferStartAge = nullptr;
    QSpinBox* FTransferYears = nullptr;
    QComboBox* FTransferMethod = nullptr;
    QDoubleSpinBox* FTransferBracket = nullptr;
    QDoubleSpinBox* FTransferValue = nullptr;
    QComboBox* FTarget = nullptr;
    QDoubleSpinBox* FTransferBefore = nullptr;
    QDoubleSpinBox* FTransferDuring = nullptr;
};
