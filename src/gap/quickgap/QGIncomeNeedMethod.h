#pragma once

// The drop-down under the Quick Gap's income need editor: whether the need is
// given as percents of pay or as today's dollars, and with a spouse the
// three stage values (first retirement, both retired, survivor). It reads
// and writes them in the client's PensionInfo row.

#include "foundation/model/PensionTypes.h"
#include "ui/framework/ZARQBaseForm.h"

#include <functional>
#include <optional>

class QGroupBox;
class QRadioButton;
class TFBDataSet;
class TFBField;
class TZARQNumberEdit;

class TfrmQGIncomeNeedMethod : public TZARQBaseForm
{
    Q_OBJECT
public:
    using TNotify = std::function<void(QObject* aSender)>;

    TfrmQGIncomeNeedMethod(QWidget* aOwner, TFBDataSet& aData);

    void Load(TFBDataSet& aDataset);
    void Save(TFBDataSet& aDataset);
    QString GetDisplayText(bool aIncludeSpouse) const;
    void UpdateControls();

    TRetireIncomeTaxNeutralMethod NeedMethod() const { return FNeedMethod; }
    void SetNeedMethod(TRetireIncomeTaxNeutralMethod aValue);
    double PercentFirst() const;
    double PercentBoth() const;
    double PercentSurvivor() const;
    double DollarFirst() const;
    double DollarBoth() const;
    double DollarSurvivor() const;
    void SetPercentFirst(double aValue);
    void SetPercentBoth(double aValue);
    void SetPercentSurvivor(double aValue);
    void SetDollarFirst(double aValue);
    void SetDollarBoth(double aValue);
    void SetDollarSurvivor(double aValue);
    bool ShowIncomeNeedsEditors() const { return FShowIncomeNeedsEditors; }
    void SetShowIncomeNeedsEditors(bool aValue);

    TNotify OnNeedMethodChanged;
    TNotify OnNeedChanged;
    TNotify OnDisplayTextChanged;
    TNotify OnRequestClose;

    QRadioButton* PercentButton() const { return rbtnPercentOfIncome; }
    QRadioButton* DollarButton() const { return rbtnDollarValue; }
    QGroupBox* PercentGroup() const { return lgPercentOfIncome; }
    QGroupBox* DollarGroup() const { return lgDollarIncome; }
    TZARQNumberEdit* PercentEditor(int aStage) const { return FPercent[aStage]; }
    TZARQNumberEdit* DollarEditor(int aStage) const { return FDollar[aStage]; }

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    void changeEvent(QEvent* aEvent) override;

private:
    void MethodClicked(TRetireIncomeTaxNeutralMethod aMethod);
    void EditorLeft(bool& aModified);
    void RequestClose();
    static void Fire(const TNotify& aEvent, QObject* aSender);

    QRadioButton* rbtnPercentOfIncome;
    QRadioButton* rbtnDollarValue;
    QGroupBox* lgPercentOfIncome;
    QGroupBox* lgDollarIncome;
    TZARQNumberEdit* FPercent[3];
    TZARQNumberEdit* FDollar[3];
    bool FModified[6] = {};
    // Budget has no button here; a stored budget method is kept until the adviser picks another.
    TRetireIncomeTaxNeutralMethod FNeedMethod = ritnmPercent;
    bool FShowIncomeNeedsEditors = false;
    int FLockUpdate = 0;
    // What the row held at the load: an unchanged value is not written back, so
    // an empty column stays empty.
    std::optional<int> FLoadedMethod;
    std::optional<double> FLoadedPercent[3];
    std::optional<double> FLoadedDollar[3];
    TFBField* FfldIncomeMethod;
    TFBField* FfldPercent[3];
    TFBField* FfldDollar[3];
};
