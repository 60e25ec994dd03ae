#pragma once

// The Gap Analysis "Pension Max" result page: the pension maximization
// comparison over the open analysis for the client or the spouse, the two
// options and the payout of the proceeds chosen on the page and kept in the
// person's row, and the calculator's result sub-frames below them.

#include "ui/framework/CaptureList.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QTabWidget;
class QToolButton;
class TdmPMaxCalcs;
class TdmPMaxPrinting;
class TDBActBaseOption;
class TframePMaxCalcBaseList;
class TMemIniFile;
class TPensionMaxCalcs;
class TPensionMaxConfig;
class TPMaxPerson;

// The person rows the page keeps its choices in; by default the client's and
// the spouse's rows of the client data module.
class IPMaxPersonRows
{
public:
    virtual ~IPMaxPersonRows() = default;
    // Null for a null column.
    virtual QVariant Value(TClientSpouse aCS, const QString& aColumn) const = 0;
    // Written only when the stored value differs.
    virtual void SetInteger(TClientSpouse aCS, const QString& aColumn, int aValue) = 0;
    virtual void SetFloat(TClientSpouse aCS, const QString& aColumn, double aValue) = 0;
    // The client has a spouse record of its own.
    virtual bool HasSpouseRecord() const = 0;
};

class TfrmDBPensionMax : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    // aRows null: the rows of the client data module.
    TfrmDBPensionMax(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                     TRetireCalcs& aCalcs, IPMaxPersonRows* aRows = nullptr);
    ~TfrmDBPensionMax() override;

    static QString ClassName() { return QStringLiteral("TfrmDBPensionMax"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("GAP_PENSIONMAX_NEW"); }
    static bool GetShowPage(TClientSpouse aCS, TPensionActionState aAction, const TRetireCalcs& aCalcs);
    // Set once a page has been shown, cleared when a page goes.
    static bool PageShown();

    void SetWorkingWith(TClientSpouse aValue) override;
    bool GetDataChanged() const override { return FDataChanged; }
    void UpdateDisplay(TPensionActionState aState) override;
    void Display() override;
    void LoadData() override;
    void SaveData() override;
    void SetupDataChanged(TSetupChangedDataSet aDataChanged) override;
    void SkinChanged() override;
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    bool IsPageReport(const QStringList& aProperties) const override;
    bool ShowPageReport(const QStringList& aProperties) override;
    bool GetLiveReportGraphic(TZARQReportGraphic& aGraphic) override;
    // Prepares the report data only when one of ReportIDs() is chosen; with
    // no callback to ask, it prepares, as it does for a host that tells no
    // choice (PreparePrintData).
    void BeforePrint(const TZARQReportInfoProc& aGetReportInfo) override;
    // After a print that prepared the page: the active person's results and every sub-frame's chart again.
    void AfterPrint() override;
    void PreparePrintData() override { BeforePrint({}); }
    // The catalogue reports printed from the page's data, in the order asked.
    static const QStringList& ReportIDs();
    // True from a print pass that found one of the page's reports chosen
    // until the next pass.
    bool BeforePrintRun() const { return FBeforePrintRun; }

    // The page as a screen capture, "Gap Pension Max".
    void GetCapture(TCaptureList& aList);
    void UpdateCalcs(bool aForce);
    // The persons whose reports a print may hold, as the print settings are told.
    void UpdatePrintCfg();
    // Readies the report data of the persons the print settings chose.
    void PreparePrint();

    TPensionMaxCalcs& Calcs() const { return *FPMCalcs; }
    TPMaxPerson& ActivePerson() const;
    const TframePMaxCalcBaseList& CalcPages() const { return *FCalcPages; }
    QString ErrorText() const;
    bool ErrorVisible() const;

    QComboBox* icbOption1 = nullptr;
    QComboBox* icbOption2 = nullptr;
    QComboBox* icbManualPayoutMethod = nullptr;
    QDoubleSpinBox* curPayoutRate = nullptr;
    QComboBox* icbAnnuityProducts = nullptr;
    QToolButton* btnEditAnnuityProduct = nullptr;
    QComboBox* icbSpousesGender = nullptr;
    QComboBox* icbSpousesLifeExpectMethod = nullptr;
    QDoubleSpinBox* curSpousesLifeExpectValue = nullptr;
    QDoubleSpinBox* curSideFundsRate = nullptr;
    QDoubleSpinBox* curSideFundsFinalBalance = nullptr;
    QDoubleSpinBox* curTaxBracket = nullptr;
    QWidget* lgCalcError = nullptr;
    QLabel* lliCalcErrorMsg = nullptr;
    QTabWidget* pgctrlCalcs = nullptr;
    class TframePMaxConfig* FframePMaxConfig = nullptr;
    class TZARQSidePanel* FdpnlConfig = nullptr;
    // Tells the adviser of a rate set back to its limit; a message box by default.
    std::function<void(const QString&)> OnMessage;

private:
    struct TLoading;
    void CreateCalcPages();
    void FillPayoutMethods();
    void FillAnnuityProducts();
    void ReadStoredValues();
    void UpdateSurvivorBenefitOptions();
    void UpdatePrimaryOptionList();
    void UpdateDetailOptionList();
    void AssignValuesToControls();
    void UpdateValuesFromControls();
    void UpdateSpousesLifeExpectValueEditor();
    void UpdatePayoutRateFormat();
    void MarkDataChanged();
    void ShowRow(QWidget* aEditor, bool aVisible);
    void SetCaption(QWidget* aEditor, const QString& aText);
    bool IsDBPerson(TClientSpouse aCS) const;
    std::vector<TClientSpouse> DBPersons() const;
    TDBActBaseOption* VisibleOptionNamed(const QString& aName) const;

    std::unique_ptr<IPMaxPersonRows> FOwnRows;
    IPMaxPersonRows* FRows = nullptr;
    std::unique_ptr<TMemIniFile> FOwnSettings;
    std::unique_ptr<TPensionMaxCalcs> FPMCalcs;
    std::unique_ptr<TdmPMaxCalcs> FdmPMaxCalcs;
    std::unique_ptr<TdmPMaxPrinting> FdmPMaxPrinting;
    std::unique_ptr<TframePMaxCalcBaseList> FCalcPages;
    TPensionMaxConfig& FPMaxConfig;
    QGridLayout* FGrid = nullptr;
    bool FDataChanged = false;
    bool FSetWorkingWith = false;
    bool FCreatedCalcPages = false;
    bool FBeforePrintRun = false;
    int FLoading = 0;
};

void RegisterPensionMaxGapPage();
