#pragma once

// The "Side Fund" page of the Quick Gap's Other Accounts: how the additional
// savings earn (fixed rates before and during retirement, or a glide path),
// whether the monthly savings grow with the client's raises, and what becomes
// of income beyond the need. Its editors write the client's pension row; the
// host copies the values into the analysis and back.

#include "gap/accounts/OtherActsSideFund.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QRadioButton;
class TFBDataSet;
class TGlidePaths;
class TdmFedPenData;

// What the frame shows, worked out by UpdateControls.
struct TSideFundShown
{
    bool UsesGlidePath = false;
    bool GlidePath = false;
    bool PreRetireROR = true;
    bool RetireROR = true;
};

class TframeQGSideFund : public TOtherActsSideFund
{
    Q_OBJECT
public:
    TframeQGSideFund(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData& aData);
    // The factory the Quick Gap sets for its Other Accounts page.
    static TSideFundFactory Factory(TdmFedPenData& aData);

    void LoadData() override;
    void UpdateControls() override;
    void AssignFromEditors() override;
    void UpdateGlidePaths() override;
    void BeginUpdate() override { ++FLoading; }
    void EndUpdate() override { FLoading = FLoading > 0 ? FLoading - 1 : 0; }
    void AssignToEditors(bool aAssignAll, quint64 aDataTypes, const QString& aActUniqueName);

    const TSideFundShown& Shown() const { return FShown; }
    QString Description() const;
    QCheckBox* UsesGlidePathBox() const { return FUsesGlidePath; }
    QComboBox* GlidePathBox() const { return FGlidePath; }
    QDoubleSpinBox* PreRetireROREditor() const { return FPreRetireROR; }
    QDoubleSpinBox* RetireROREditor() const { return FRetireROR; }
    QCheckBox* SavingsRaisesBox() const { return FSavingsRaises; }
    QRadioButton* ExcessIncomeButton(int aValue) const;

protected:
    void AfterCreate() override;

private:
    TFBDataSet& Row() const;
    void WriteColumn(const char* aColumn, const QVariant& aValue);
    void DoDataChanged();
    void EditSetup();
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

    TRetireCalcs& FRetireCalcs;
    TdmFedPenData& FdmData;
    int FLoading = 0;
    TSideFundShown FShown;
    QFormLayout* FForm;
    QLabel* FDescrip;
    QCheckBox* FUsesGlidePath;
    QWidget* FGlidePathRow;
    QComboBox* FGlidePath;
    QDoubleSpinBox* FPreRetireROR;
    QDoubleSpinBox* FRetireROR;
    QCheckBox* FSavingsRaises;
    QButtonGroup* FExcessIncome;
};
