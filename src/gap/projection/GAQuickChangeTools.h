#pragma once

// The quick-change tools of the Gap Analysis dock: a person's retirement and
// life-expectancy dates, the income need and inflation, and the tax-wise
// distribution threshold (the account tools are in GAQuickBaseCashAct.h).

#include "gap/projection/GAQuickBaseCashAct.h"
#include "gap/projection/GAQuickChangeBase.h"
#include "foundation/types/DateTime.h"

#include <QStringList>
#include <vector>

class QGroupBox;
class QLabel;
class TRetirePerson;

// ---- ages

enum TGQCPersonDataType { gqcpdtRetireAge, gqcpdtLifeExpect };

class TframeGAQuickChangeClient : public TframeGAQuickChangeBase
{
    Q_OBJECT
public:
    TframeGAQuickChangeClient(QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs, TClientSpouse aCS = csClient);
    static TframeGAQuickChangeBaseClass ClassInfo();
    static QString Header(TRetireCalcs& aCalcs, TClientSpouse aCS);

    void ApplyChanges() override;
    void Init() override;
    void UpdateControls() override;
    QString GetDisplayCaption() const override;
    bool PositionHint(QSlider* aBar, QString& aCaption, QString& aText) const override;
    TClientSpouse ClassCS() const { return FCS; }

    QSlider* RetireAgeBar() const { return FtrkbrRetireAge; }
    QSlider* LifeExpectBar() const { return FtrkbrLifeExpectValue; }
    QString RetireAgeCaption() const;
    QString LifeExpectCaption() const;
    TDateTime MinRetireDate() const { return FMinRetireDate; }
    TDateTime MinLifeExpectDate() const { return FMinLifeExpectDate; }
    // The dates the bars stand for at a position.
    TDateTime RetireDateAt(int aPosition) const;
    TDateTime LifeExpectDateAt(int aPosition) const;

private:
    TClientSpouse FCS;
    TRetirePerson* FPerson = nullptr;
    TDateTime FMinRetireDate = 0;
    TDateTime FMinLifeExpectDate = 0;
    bool FRetirePending = false;
    bool FLifePending = false;
    QSlider* FtrkbrRetireAge;
    QSlider* FtrkbrLifeExpectValue;
    QLabel* FliRetireAge;
    QLabel* FliLifeExpect;
};

class TframeGAQuickChangeSpouse : public TframeGAQuickChangeClient
{
    Q_OBJECT
public:
    TframeGAQuickChangeSpouse(QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs)
        : TframeGAQuickChangeClient(aOwner, aData, aCalcs, csSpouse) {}
    static TframeGAQuickChangeBaseClass ClassInfo();
};

// ---- incomes

class TframeGAQuickChangeIncomes : public TframeGAQuickChangeBase
{
    Q_OBJECT
public:
    TframeGAQuickChangeIncomes(QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs);
    static TframeGAQuickChangeBaseClass ClassInfo();

    void ApplyChanges() override;
    void UpdateControls() override;
    QString GetDisplayCaption() const override { return QStringLiteral("Retirement Income"); }
    bool PositionHint(QSlider* aBar, QString& aCaption, QString& aText) const override;

    QSlider* IncomePercentBar() const { return FtrkbrIncomePercent; }
    QSlider* RetireFirstBar() const { return FtrkbrRetireFirst; }
    QSlider* RetiredBothBar() const { return FtrkbrRetiredBoth; }
    QSlider* RetiredSurvivorBar() const { return FtrkbrRetiredSurvivor; }
    QSlider* PreRetireCOLABar() const { return FtrkbrCOLAPreRetire; }
    QSlider* RetireCOLABar() const { return FtrkbrCOLARetire; }
    bool PercentEditorsShown() const;
    bool IncomePercentShown() const;

private:
    enum TPending { pNone, pIncome, pFirst, pBoth, pSurvivor, pPreCOLA, pRetireCOLA };
    TPending FPending = pNone;
    QSlider* FtrkbrIncomePercent;
    QSlider* FtrkbrRetireFirst;
    QSlider* FtrkbrRetiredBoth;
    QSlider* FtrkbrRetiredSurvivor;
    QSlider* FtrkbrCOLAPreRetire;
    QSlider* FtrkbrCOLARetire;
    QWidget* FliIncomePercent;
    QWidget* FlgPercentModelEditors;
    QWidget* FliRetiredBoth;
    QWidget* FliRetiredSurvivor;
};

// ---- tax threshold

class TframeGAQuickChangeTaxThreshold : public TframeGAQuickChangeBase
{
    Q_OBJECT
public:
    TframeGAQuickChangeTaxThreshold(QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs);
    static TframeGAQuickChangeBaseClass ClassInfo();

    void ApplyChanges() override;
    void UpdateControls() override;
    bool PositionHint(QSlider* aBar, QString& aCaption, QString& aText) const override;

    QSlider* ThresholdBar() const { return FtrkbrThreshold; }
    const std::vector<double>& Tiers() const { return FTiers; }
    int OffsetIdx() const { return FOffsetIdx; }
    // "-" for a position outside the tiers.
    QString TickLabel(int aPosition) const;
    // The tiers a list of bracket rates gives: sorted, without repeats, a
    // leading 0 when the lowest rate is above 0.
    static std::vector<double> TiersOf(const std::vector<double>& aRates, int& aOffsetIdx);

private:
    std::vector<double> SourceRates() const;
    std::vector<double> FTiers;
    int FOffsetIdx = 0;
    QSlider* FtrkbrThreshold;
    QLabel* FTicks;
};

// Registers the tools in their dock order.
void RegisterGAQuickChangeTools();
