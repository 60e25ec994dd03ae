#pragma once

// The client's and the spouse's input pages: birth date and life expectancy,
// how the benefit is found (projected from pay, from the earnings history,
// already received, none), and for the client whether the spouse is included
// and benefits from an ex-spouse or a deceased spouse.

#include "calculators/socialsecurity/SSBaseForm.h"
#ifndef Q_MOC_RUN // the parser of Qt's meta-object compiler cannot read these
#include "model/socialsecurity/SSAnnualEarnings.h"
#endif

#include <functional>
#include <map>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPoint;
class QSpinBox;
class QTableWidget;
class QTimer;

// A person's stored yearly earnings (year -> amount) in the INI text of the
// Social Security row: section "<Client|Spouse>_EEEarnings".
namespace SSEarningsText {
QString Section(TClientSpouse aCS);
// Years 1900-2199 with an amount of 0 or more; other keys and amounts are ignored.
std::map<int, Currency> Read(const TMemIniFile& aIF, TClientSpouse aCS);
// No section when aEarnings is empty.
void Write(TMemIniFile& aIF, TClientSpouse aCS, const std::map<int, Currency>& aEarnings);
} // namespace SSEarningsText

class TfrmSSPersonBase : public TfrmBaseSS
{
    Q_OBJECT
public:
    TfrmSSPersonBase(TSSPageClass aClass, TClientSpouse aCS, QWidget* aOwner, const TSSPageContext& aContext);
    TClientSpouse GetCS() const { return FCS; }

    void UpdateControls() override;
    void LoadClient(TMemIniFile& aIF) override;
    void SaveClient(TMemIniFile& aIF) override;
    void AssignDataToCalcs() override;
    bool HasCapture() const override { return true; }
    void GetCapture(TCaptureList& aCap) override;

    // The entered earnings by year (the grid's working copy).
    const std::map<int, Currency>& Earnings() const { return FEarnings; }
    QTableWidget* EarningsGrid() const { return FGrid; }
    // Rebuilds the earnings rows from the start and end years.
    void RebuildEarningsGrid();
    // The grid's popup menu with its two column buttons set from the settings.
    QMenu* EarningsMenu();
    // The note under the earnings grid.
    static QString EarningsNote();

protected:
    void BuildCommon(QVBoxLayout* aColumn);
    // The page in two scrolled columns: the common inputs left, the earnings
    // right, then what aFill adds.
    void BuildColumns(const std::function<void(QVBoxLayout* aLeft, QVBoxLayout* aRight)>& aFill);
    void Changed();
    void GridEdited();
    void TakeOverGrid();
    bool DOBInRange() const;
    void UpdateEarningsColumns();
    void ShowEarningsMenu(const QPoint& aPos);
    QGroupBox* Group(const QString& aCaption, const QString& aName);

    TClientSpouse FCS;
    int FLoading = 0;
    std::map<int, Currency> FEarnings;
    TSSPersonRecord FRecord;
    // The adviser changed the date of birth since the page loaded.
    bool FDOBEntered = false;

    QDateEdit* dbdteDOB = nullptr;
    QDoubleSpinBox* dbspnLifeExpectAge = nullptr;
    QComboBox* dbicbBenefitMethod = nullptr;
    QDoubleSpinBox* dbcurSSCurrBenefit = nullptr;
    QDoubleSpinBox* dbcurSSIncomeFRA = nullptr;
    QSpinBox* dbspnPayPerYear = nullptr;
    QDoubleSpinBox* dbcurIncome = nullptr;
    QDoubleSpinBox* dbcurRaises = nullptr;
    QSpinBox* dbspnRetireAge = nullptr;
    QComboBox* dbicbRetireMonth = nullptr;
    QSpinBox* dbspnSSEarningsStartYear = nullptr;
    QSpinBox* dbspnSSEarningsEndYear = nullptr;
    QDoubleSpinBox* dbcurSSEarningsInc = nullptr;
    // The government pension offset and windfall elimination inputs and the
    // non-covered pension behind them.
    QCheckBox* dbchkSubjectToGPO = nullptr;
    QCheckBox* dbchkSubjectToWEP = nullptr;
    QComboBox* dbcmbWEPYears = nullptr;
    QSpinBox* dbspnPensionAge = nullptr;
    QComboBox* dbicbPensionMonth = nullptr;
    QDoubleSpinBox* dbcurPensionValue = nullptr;
    QDoubleSpinBox* dbcurPensionCOLA = nullptr;
    QCheckBox* dbchkPensionCompound = nullptr;
    QGroupBox* FWEPGPO = nullptr;
    QGroupBox* FPension = nullptr;
    QLabel* FWEPAdjusted = nullptr;
    QTableWidget* FGrid = nullptr;
    QMenu* FEarningsMenu = nullptr;
    QAction* actShowMaxEarnings = nullptr;
    QAction* actShowSubstantialEarnings = nullptr;
    QTimer* tmrEarningsDataChanged = nullptr;
    QLabel* FFRA = nullptr;
    QLabel* FPIA = nullptr;
    QLabel* FAge62 = nullptr;
    QLabel* FAge70 = nullptr;
    QLabel* FErrorHeader = nullptr;
    QLabel* FErrorText = nullptr;
    QLabel* FEarningsNote = nullptr;
    QGroupBox* FErrors = nullptr;
    QGroupBox* FCalculated = nullptr;
    QGroupBox* FEarningsGroup = nullptr;
    QWidget* FPayRows = nullptr;
    QWidget* FPIARow = nullptr;
    QWidget* FCurrentRow = nullptr;
    QWidget* FCalcPIARow = nullptr;
};

class TfrmSSClient : public TfrmSSPersonBase
{
    Q_OBJECT
public:
    TfrmSSClient(QWidget* aOwner, const TSSPageContext& aContext);
    static const TSSPageClassInfo& Class();
    void LoadClient(TMemIniFile& aIF) override;
    void UpdateControls() override;
    void AssignDataToCalcs() override;

    QCheckBox* dbchkIncludeSpouseSS = nullptr;
    QCheckBox* dbchkHasExSpouseBenes = nullptr;
    QDoubleSpinBox* dbcurExSpousePIA = nullptr;
    QCheckBox* dbchkHasWidowBenes = nullptr;
    QDoubleSpinBox* dbcurPredeceasedPIA = nullptr;

private:
    void LoadClientOptions();
    QGroupBox* FExSpouse = nullptr;
    QGroupBox* FWidow = nullptr;
    QWidget* FExSpouseDetail = nullptr;
    QWidget* FWidowDetail = nullptr;
};

class TfrmSSSpouse : public TfrmSSPersonBase
{
    Q_OBJECT
public:
    TfrmSSSpouse(QWidget* aOwner, const TSSPageContext& aContext);
    static const TSSPageClassInfo& Class();
    bool GetPageEnabled() const override;
};
