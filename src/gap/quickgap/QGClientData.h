#pragma once

// The Quick Gap's data-entry panel: the household's inputs (inflation, the
// income needed in retirement, the average tax rate, the glide path of cash
// balance accounts, whether the spouse is included) kept in the client's
// PensionInfo row and pushed into the window's analysis. One change event
// tells the window to recalculate.

#include "foundation/model/PensionTypes.h"
#include "ui/framework/ZARQBaseFrame.h"

#include <functional>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class TFBDataSet;
class TRetireCalcs;
class TZARQNumberEdit;
class TdmFedPenData;
class TdmMaster;
class TfrmQGIncomeNeedMethod;
class TQGPersonDataFields;

// Whether the open client has a spouse's PersonInfo row, and adding it.
struct TQGSpouseRows
{
    std::function<bool()> HasSpouse;
    std::function<void()> AddSpouse;
    // The rows of the shell's client data module.
    static TQGSpouseRows Of(TdmMaster& aMaster);
};

class TframeQGClientData : public TZARQBaseFrame
{
    Q_OBJECT
public:
    using TDataChangedEvent = std::function<void(QObject* aSender, bool aUpdateCSPrompts)>;
    using TEditSetupEvent = std::function<void(QObject* aSender, const QString& aSetupName, const QString& aInitDetails)>;

    TframeQGClientData(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData& aData, TQGSpouseRows aSpouseRows);
    ~TframeQGClientData() override;

    void LoadData();
    void AfterLoaded();
    void AssignFromEditors();
    void AssignToEditors(bool aAssignAll, TRetireSavingsSolutionSet aDataTypes);
    void UpdateControls(bool aUpdateCS);
    void SaveData();
    void GlidePathsChanged();
    // The person columns over the client's and the spouse's PersonInfo rows
    // (the spouse's may be empty until the save adds it); once, before LoadData.
    void CreatePersonColumns(TFBDataSet& aClientDS, TFBDataSet& aSpouseDS,
                             const std::vector<std::pair<int, QString>>& aPlans);
    // The plan list of both columns, anew; each keeps the plan chosen.
    void SetPlans(const std::vector<std::pair<int, QString>>& aPlans);
    TQGPersonDataFields* PersonColumn(TClientSpouse aCS) const { return FColumns[aCS == csSpouse ? 1 : 0]; }
    // The data-entry errors of the client and, when included, the spouse; true when any.
    bool GetDataErrors(QStringList* aMsgs) const;
    // After the result pages redrew: the columns follow the new figures.
    void AfterCalcUpdateControls();
    // The custom plans changed: each person on a custom plan reads it anew; true when any does.
    bool ResetCustomPlan();
    // The payout method settings changed: a person whose method is gone falls back, and that is a change.
    void UpdatePayoutMethods();

    bool HasSpouse() const;
    bool SingleInflation() const { return FUseSingleInflation; }
    void SetSingleInflation(bool aValue);
    bool RequestUpdateControls() const { return FRequestUpdateControls; }
    TClientSpouse ClientSpouseShowing() const;
    // The display scale the design widths follow (the program's resolution setting included).
    double ScaleFactor() const;
    // Opens the need drop-down under aEditor.
    void ShowNeedMethod(QWidget* aEditor);

    TDataChangedEvent OnDataChanged;
    std::function<void(QObject* aSender)> OnClientSpouseFocusChanged;
    TEditSetupEvent OnEditSetup1;
    // Ctrl+Enter on a custom plan: its editor, by plan id.
    std::function<void(QObject* aSender, int aActID)> OnEditCustomRetirePlan;
    std::function<void(QObject* aSender)> OnRetirePlanChanged;

    // The editors, for the window's layout and the tests.
    QCheckBox* UseFlatTaxBox() const { return lcbUseFlatTax; }
    TZARQNumberEdit* FlatTaxEditor() const { return curFlatTax; }
    TZARQNumberEdit* InflationPreRetireEditor() const { return curInflationPreRetire; }
    TZARQNumberEdit* InflationRetireEditor() const { return curInflationRetire; }
    TZARQNumberEdit* InflationEditor() const { return curInflation; }
    TZARQNumberEdit* NeedPercentEditor() const { return curNeedPercent; }
    TZARQNumberEdit* NeedDollarsEditor() const { return curNeedDollars; }
    QLineEdit* NeedBothEditor() const { return edtNeedBoth; }
    QCheckBox* UsesMasterGlidePathBox() const { return lcbUsesMasterGlidePath; }
    QComboBox* MasterGlidePathBox() const { return icbMasterGlidePath; }
    QCheckBox* IncludeSpouseBox() const { return lcbIncludeSpouse; }
    TfrmQGIncomeNeedMethod& NeedMethodForm() const { return *FfrmNeedMethod; }
    QWidget* NeedPercentRow() const { return lciRetireNeed1Percent; }
    QWidget* NeedDollarRow() const { return lciRetireNeed1Dollar; }
    QWidget* NeedBothRow() const { return lciRetireNeedBoth; }
    QWidget* FlatTaxGroup() const { return lgAvgTaxRate; }
    QWidget* Inflation2RatesGroup() const { return lgInflation2Rates; }
    QWidget* Inflation1RateRow() const { return lciInflation1Rate; }
    QWidget* MasterGlidePathRow() const { return liMasterGlidePath; }
    QLabel* NeedCaption() const;
    QTabWidget* ClientSpouseGroup() const { return lgClientSpouse; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    TFBDataSet& Pension() const;
    void LoadPlanHistory(TClientSpouse aCS);
    int Scaled(int aSize) const;
    bool UseFlatTax() const;
    bool GlidePathsAllowed() const;
    bool UsesMasterGlidePath() const;
    int MasterGlidePathID() const;
    void DoChange(bool aUpdateCS);
    // Runs an update asked for while the editors were locked, once they are not.
    void ReplayUpdateControls();
    void AssignHousehold();
    void AssignHouseholdToEditors(bool aAssignAll, TRetireSavingsSolutionSet aDataTypes);
    void NeedChanged();
    void UpdateNeedSummary();
    // Writes a column unless the editor still holds what was loaded from it,
    // so an untouched load and save leaves the row as it was.
    void WriteFloat(const char* aColumn, double aValue);
    double Loaded(const char* aColumn, double aValue);

    TRetireCalcs& FRetireCalcs;
    TdmFedPenData& FData;
    TQGSpouseRows FSpouseRows;
    TfrmQGIncomeNeedMethod* FfrmNeedMethod;
    int FLockCount = 0;
    bool FUseSingleInflation = false;
    bool FRequestUpdateControls = false;
    bool FLoadedIncludeSpouse = false;
    bool FLoadedUseFlatTax = false;
    bool FLoadedUsesGlidePath = false;
    int FLoadedGlidePathID = 0;
    std::map<QString, double> FLoaded;
    std::map<QObject*, bool> FModified;
    TQGPersonDataFields* FColumns[2] = {nullptr, nullptr};
    bool FSpouseColumnLoaded = false;

    QWidget* lgInflation2Rates;
    TZARQNumberEdit* curInflationPreRetire;
    TZARQNumberEdit* curInflationRetire;
    QWidget* lciInflation1Rate;
    TZARQNumberEdit* curInflation;
    QWidget* lciRetireNeed1Percent;
    TZARQNumberEdit* curNeedPercent;
    QWidget* lciRetireNeed1Dollar;
    TZARQNumberEdit* curNeedDollars;
    QWidget* lciRetireNeedBoth;
    QLineEdit* edtNeedBoth;
    QLabel* FNeedPercentCaption;
    QLabel* FNeedDollarCaption;
    QLabel* FNeedBothCaption;
    QWidget* lgAvgTaxRate;
    QCheckBox* lcbUseFlatTax;
    QWidget* liFlatTax;
    TZARQNumberEdit* curFlatTax;
    QCheckBox* lcbUsesMasterGlidePath;
    QWidget* liMasterGlidePath;
    QComboBox* icbMasterGlidePath;
    QCheckBox* lcbIncludeSpouse;
    QTabWidget* lgClientSpouse;
    QWidget* lgClient;
    QWidget* lgSpouse;
};
