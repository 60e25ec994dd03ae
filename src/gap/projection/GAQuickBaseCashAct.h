#pragma once

// The account tools of the quick-change dock: one frame of bars for a
// cash-carrying account (contribution, accumulation rate, annuity rate,
// payout rate and payout percent) over a set of answers the account gives,
// and the tools built on it: the default rates of the calculation settings,
// a person's retirement plan (pre-tax and Roth sides, or a defined-benefit
// plan's option) and the analysis' retirement investment accounts.

#include "gap/projection/GAQuickChangeBase.h"
#include "foundation/model/PensionPlanTypes.h"
#include "foundation/model/PensionTypes.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class TDBAccount;
class TRetirePerson;
class TSavingsAct;

enum TGQSavingsActDataType { qcsadtContrib, qcsadtAccumROR, qcsadtAnnuityRate, qcsadtRetireROR, qcsadtPayoutPercent };

// The contribution bar of an account: its range, step and position.
struct TQuickContribBar
{
    double MaxValue = 0;   // percent of pay or dollars per contribution
    double Step = 0;
    int Maximum = 0;
    int Position = 0;
    bool Visible = false;
};
// aType: 0 percent of pay, 1 dollars per contribution, else unknown.
TQuickContribBar QuickContribBar(int aType, double aLimit, double aAnnualIncome, int aContribsPerYear, double aCurrent);
double QuickContribValue(const TQuickContribBar& aBar, int aPosition);

// What the bars ask of an account. Rates in percent units, money in dollars.
class TQuickCashActAnswers
{
public:
    virtual ~TQuickCashActAnswers() = default;
    virtual bool HasContrib() const { return true; }
    virtual TRetireActDepMethod ContribType() const = 0;
    virtual double ContribLimit() const = 0;
    virtual int ContribsPerYear() const = 0;
    virtual double AnnualIncome() const = 0;
    virtual TRetirePayoutMethod PayoutMethod() const = 0;
    virtual double GetContribPercent() const { return 0; }
    virtual void SetContribPercent(double) {}
    virtual double GetContribDollar() const { return 0; }
    virtual void SetContribDollar(double) {}
    virtual bool HasAccumROR() const = 0;
    virtual double GetAccumROR() const { return 0; }
    virtual void SetAccumROR(double) {}
    virtual bool HasAnnuityRate() const = 0;
    virtual double GetAnnuityRate() const { return 0; }
    virtual void SetAnnuityRate(double) {}
    virtual bool HasPayoutROR() const = 0;
    virtual double GetPayoutROR() const { return 0; }
    virtual void SetPayoutROR(double) {}
    virtual bool HasPayoutPercent() const = 0;
    virtual double GetPayoutPercent() const { return 0; }
    virtual void SetPayoutPercent(double) {}
};

class TframeGAQuickChangeBaseCashAct : public TframeGAQuickChangeBase
{
    Q_OBJECT
public:
    TframeGAQuickChangeBaseCashAct(QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs, bool aAccumFirst);

    void ApplyChanges() override;
    void UpdateControls() override;
    bool PositionHint(QSlider* aBar, QString& aCaption, QString& aText) const override;
    virtual bool ShowPositionHints() const { return true; }
    virtual int ActIndex() const { return 0; }
    virtual TGapQuickChangeData DataKindFor(TGQSavingsActDataType aType) = 0;

    QSlider* ContribBar() const { return FMain.Bars[qcsadtContrib]; }
    QSlider* AccumRORBar() const { return FMain.Bars[qcsadtAccumROR]; }
    QSlider* AnnuityRateBar() const { return FMain.Bars[qcsadtAnnuityRate]; }
    QSlider* PayoutRORBar() const { return FMain.Bars[qcsadtRetireROR]; }
    QSlider* PayoutPercentBar() const { return FMain.Bars[qcsadtPayoutPercent]; }
    // The bar and every group holding it are shown.
    bool BarShown(QSlider* aBar) const;
    QString Caption(QSlider* aBar) const;
    // The contribution bar's range as last loaded.
    const TQuickContribBar& ContribRange() const { return FMain.Contrib; }
    QGroupBox* CashActGroup() const { return FMain.Group; }

protected:
    // One set of bars over one account.
    struct TCashActBars
    {
        QGroupBox* Group = nullptr;
        QGroupBox* PayoutGroup = nullptr;
        QSlider* Bars[5] = {};
        QWidget* Items[5] = {};
        QLabel* Captions[5] = {};
        TQuickContribBar Contrib;
        int Pending = -1;   // the TGQSavingsActDataType of the bar last moved
    };
    // The answers of the main bars; null shows nothing.
    virtual TQuickCashActAnswers* Answers() = 0;
    void BuildBars(TCashActBars& aSide, QGroupBox* aGroup, bool aAccumFirst, const QString& aPayoutCaption);
    void LoadBars(TCashActBars& aSide, const TQuickCashActAnswers& aAnswers);
    // Writes the pending bar of aSide when its value differs; the kind changed.
    TGapQuickChangeDataSet ApplyBars(TCashActBars& aSide, TQuickCashActAnswers& aAnswers);
    bool HintFor(const TCashActBars& aSide, const TQuickCashActAnswers& aAnswers, QSlider* aBar, QString& aCaption,
                 QString& aText) const;
    static bool Shown(const QWidget* aWidget, const QWidget* aTop);
    static int KindOf(const TCashActBars& aSide, const QSlider* aBar);

    TCashActBars FMain;
    QWidget* FRow;   // the tool's horizontal row of groups
};

// ---- account defaults

class TframeGAQuickChangeDefaultValues : public TframeGAQuickChangeBaseCashAct
{
    Q_OBJECT
public:
    TframeGAQuickChangeDefaultValues(QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs);
    ~TframeGAQuickChangeDefaultValues() override;
    static TframeGAQuickChangeBaseClass ClassInfo();
    TGapQuickChangeData DataKindFor(TGQSavingsActDataType aType) override;

protected:
    TQuickCashActAnswers* Answers() override { return FAnswers.get(); }

private:
    std::unique_ptr<TQuickCashActAnswers> FAnswers;
};

// ---- a person's retirement plan

class TframeGAQuickChangeClientRetireAct : public TframeGAQuickChangeBaseCashAct
{
    Q_OBJECT
public:
    TframeGAQuickChangeClientRetireAct(QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs,
                                       TClientSpouse aCS = csClient);
    ~TframeGAQuickChangeClientRetireAct() override;
    static TframeGAQuickChangeBaseClass ClassInfo();
    static bool PlanToolVisible(TRetireCalcs& aCalcs, TClientSpouse aCS);

    void Init() override;
    void ApplyChanges() override;
    void UpdateControls() override;
    bool PositionHint(QSlider* aBar, QString& aCaption, QString& aText) const override;
    TGapQuickChangeData DataKindFor(TGQSavingsActDataType aType) override;
    TClientSpouse ClassCS() const { return FCS; }

    QComboBox* DBOptionCombo() const { return FicbDBOption; }
    bool DBOptionShown() const;
    bool RothShown() const;
    QGroupBox* RothGroup() const { return FRoth.Group; }
    QSlider* RothBar(TGQSavingsActDataType aType) const { return FRoth.Bars[aType]; }
    const TQuickContribBar& RothContribRange() const { return FRoth.Contrib; }

protected:
    TQuickCashActAnswers* Answers() override { return FPreTax.get(); }

private:
    // The person's plan account was made anew (another plan chosen) since Init.
    bool PlanReplaced() const;

    TClientSpouse FCS;
    TRetirePerson* FPerson = nullptr;
    const void* FPlanAct = nullptr;
    TDBAccount* FDBAct = nullptr;
    TPensionPlanType FActType = pptNone;
    bool FDBOptionChanged = false;
    bool FIsFedAct = false;
    bool FHasRothAct = false;
    std::unique_ptr<TQuickCashActAnswers> FPreTax;
    std::unique_ptr<TQuickCashActAnswers> FRothAnswers;
    QWidget* FliDBOption;
    QComboBox* FicbDBOption;
    TCashActBars FRoth;
};

class TframeGAQuickChangeSpouseRetireAct : public TframeGAQuickChangeClientRetireAct
{
    Q_OBJECT
public:
    TframeGAQuickChangeSpouseRetireAct(QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs)
        : TframeGAQuickChangeClientRetireAct(aOwner, aData, aCalcs, csSpouse) {}
    static TframeGAQuickChangeBaseClass ClassInfo();
};

// ---- retirement investments

class TframeGAQuickChangeSavingsAct : public TframeGAQuickChangeBaseCashAct
{
    Q_OBJECT
public:
    TframeGAQuickChangeSavingsAct(QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs);
    ~TframeGAQuickChangeSavingsAct() override;
    static TframeGAQuickChangeBaseClass ClassInfo();

    void Init() override;
    void ApplyChanges() override;
    void UpdateControls() override;
    int ActIndex() const override;
    TGapQuickChangeData DataKindFor(TGQSavingsActDataType aType) override;

    QComboBox* AccountCombo() const { return FicbSavingsAct; }
    bool AccountListShown() const;
    // The name shown when the analysis has one account; empty otherwise.
    QString SingleAccountName() const;
    TSavingsAct* Account() const { return FAct; }

protected:
    TQuickCashActAnswers* Answers() override { return FAnswers.get(); }

private:
    void SelectAccount();
    TSavingsAct* FAct = nullptr;
    int FActsUpdating = 0;
    std::unique_ptr<TQuickCashActAnswers> FAnswers;
    QWidget* FlgSingleAct;
    QLabel* FSingleActName;
    QWidget* FliSavingsActs;
    QComboBox* FicbSavingsAct;
};
