#include "calculators/split_annuity/SplitAnnuityForm.h"

#include "calculators/common/CalcBlobRow.h"
#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "calculators/split_annuity/NTierAnnuityConfig.h"
#include "calculators/split_annuity/NTierAnnuityInput.h"
#include "calculators/split_annuity/NTierAnnuitySetup.h"
#include "calculators/split_annuity/NTierCalc.h"
#include "calculators/split_annuity/NTierCalcPages.h"
#include "calculators/split_annuity/NTierCalcsdm.h"
#include "foundation/types/Clock.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/ReportsSetup.h"
#include "foundation/types/MemIniFile.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/report/ReportGenerator.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/ReportCatalogue.h"

#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr TCalcBlobTable NTierTable{"NTierAnnuityInfo", "NTier_ID", "GEN_NTIER_ID"};

// The hooks of a table whose columns the case decides: "<prefix>Row" shades
// the header rows and every fifth year, "<prefix>Caption" and the cells
// "<prefix>CellN" print a row's caption and values in bold on header rows;
// the cells (named ...0, ...1) share the width right of the caption. Header rows move down by
// aHeaderShift inches (room for an intro above them). With aGroup of 0 or more
// only the rows of that pass print.
void AddTableHooks(TReportHooks& aHooks, const QString& aPrefix, std::function<const TNTierTierReportRows&()> aRows,
                   std::function<int()> aColumns, double aCaptionWidth, double aHeaderShift, int aGroup = -1)
{
    const auto row = [aRows](int aRecord) -> const TNTierTierReportRow* {
        const TNTierTierReportRows& rows = aRows();
        return aRecord >= 0 && aRecord < rows.Count() ? &rows[aRecord] : nullptr;
    };
    aHooks.Bands.insert(aPrefix + QStringLiteral("Row"), [row, aGroup](TBandPrint& aPrint) {
        if (const TNTierTierReportRow* r = row(aPrint.Record)) {
            if (aGroup >= 0 && r->GroupID != aGroup) {
                aPrint.Visible = false;
                return;
            }
            if (r->IsHeader || r->IsSubHeader)
                aPrint.BackColor = QColor(0xE3, 0xEA, 0xF2);
            else if (r->IsTeriaryHeader)
                aPrint.BackColor = QColor(0xF2, 0xF2, 0xF2);
        }
    });
    aHooks.Components.insert(aPrefix + QStringLiteral("Caption"), [row, aHeaderShift](TComponentPrint& aPrint) {
        const TNTierTierReportRow* r = row(aPrint.Record);
        if (!r)
            return;
        aPrint.Font.Bold = r->IsHeader || r->IsSubHeader;
        if (r->IsHeader && aHeaderShift > 0)
            aPrint.Rect = aPrint.Component->Rect.translated(0, aHeaderShift);
    });
    aHooks.Components.insert(aPrefix + QStringLiteral("Cell"), [=](TComponentPrint& aPrint) {
        const TNTierTierReportRow* r = row(aPrint.Record);
        // The cell's column is the number its name ends with.
        const QString& name = aPrint.Component->Name;
        qsizetype digits = name.size();
        while (digits > 0 && name.at(digits - 1).isDigit())
            --digits;
        const int k = name.mid(digits).toInt();
        const int columns = std::max(1, aColumns());
        if (!r || k >= static_cast<int>(r->Values.size()) || k >= columns) {
            aPrint.Visible = false;
            return;
        }
        aPrint.Text = r->Values[static_cast<size_t>(k)].Value;
        aPrint.Font.Bold = r->IsHeader || r->IsSubHeader;
        const QRectF c = aPrint.Component->Rect;
        const double width = (7.0 - aCaptionWidth) / columns;
        const double top = c.top() + (r->IsHeader ? aHeaderShift : 0);
        aPrint.Rect = QRectF(aCaptionWidth + k * width, top, width - 0.04, c.height());
    });
}

// An option of the settings, or its default without a registered settings object.
const TNTierAnnuitySetup& Setup()
{
    return NTierAnnuitySetup();
}

} // namespace

TfrmNTierAnnuity::TfrmNTierAnnuity(QWidget* aOwner, const TCalcClientSource* aSource)
    : TCalculateForm(&ClassInfo(), aOwner), FSource(aSource ? *aSource : TCalcClientSource::OpenClient()),
      FCalcs(std::make_unique<TNTierCalcClass>())
{
    setObjectName(QStringLiteral("TfrmCalcNTierAnnuity"));
    setWindowTitle(Setup().CalcName());
    if (FSource.DB)
        FStored = std::make_unique<TCalcBlobRow>(*FSource.DB, NTierTable);
    FdmNTierCalcs = std::make_unique<TdmNTierCalcs>(*FCalcs, &Setup());
    FPages = new QTabWidget(Body());
    FPages->setObjectName(QStringLiteral("pgcNTier"));
    FDataPage = new QWidget(FPages);
    FDataPage->setObjectName(QStringLiteral("tabData"));
    new QVBoxLayout(FDataPage);
    FDataPage->layout()->setContentsMargins(0, 0, 0, 0);
    FPages->addTab(FDataPage, QStringLiteral("Data"));
    FCalcPages = new QTabWidget(FPages);
    FCalcPages->setObjectName(QStringLiteral("pgcCalcs"));
    FPages->addTab(FCalcPages, QStringLiteral("Calculations"));
    // The result pages are made when the tab first shows and rebuilt each time it shows.
    connect(FPages, &QTabWidget::currentChanged, this, [this](int aIndex) {
        if (aIndex == 1)
            UpdatePages();
        UpdatePrintAvailable();
    });
    CalcBodyLayout(Body())->addWidget(FPages, 1);
    // Variable annuities are sold with a prospectus: the footer says so until closed.
    FProspectus = new QFrame(Body());
    FProspectus->setObjectName(QStringLiteral("pnlFinraMsg"));
    FProspectus->setFrameShape(QFrame::StyledPanel);
    auto* footer = new QHBoxLayout(FProspectus);
    footer->addWidget(new QLabel(QStringLiteral("A prospectus must be included with the printed illustration."), FProspectus), 1);
    auto* hide = new QToolButton(FProspectus);
    hide->setObjectName(QStringLiteral("btnHideFinraMsg"));
    hide->setText(QStringLiteral("X"));
    footer->addWidget(hide);
    connect(hide, &QToolButton::clicked, this, [this] {
        FShowFinraMsg = false;
        UpdateCalcTabStatus();
    });
    CalcBodyLayout(Body())->addWidget(FProspectus);
    FProspectus->hide();
    resize(1100, 720);
    MakeInput();
    TMemIniFile empty;
    FInput->LoadData(empty);
}

TfrmNTierAnnuity::~TfrmNTierAnnuity()
{
    // The editors and the pages read the case: they go before it.
    for (TframeNTierBaseCalc* page : FResultPages)
        delete page;
    delete FInput;
}

const TCalculateFormClassInfo& TfrmNTierAnnuity::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo c;
        c.ClassName = QStringLiteral("TfrmCalcNTierAnnuity");
        c.FormerClassNames = {QStringLiteral("TfrmNTierAnnuity")};
        c.Name = QStringLiteral("Multi-tier Split Annuity");
        c.ShortName = QStringLiteral("Split Annuity");
        c.KeyTip = QStringLiteral("SA");
        c.Description = QStringLiteral(
            "Split a principal into consecutive annuity allocations and solve for the incomes, the final balance or "
            "the principal needed today.");
        c.HelpText = QStringLiteral(
            "Enter the principal, how many allocations share it and what to solve for. Each allocation grows until "
            "its turn and then pays a level monthly income for its years; the final allocation grows while the "
            "others pay and gives the principal back, reaches a stated value or buys a lifetime income. The "
            "Calculations tab shows the year-by-year values; it is unavailable while the inputs have an error.");
        c.ResourceName = QStringLiteral("NTIER");
        c.CalculatorOrder = 1400;
        c.CalcType = tctMultiTierAnn;
        c.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmNTierAnnuity(aOwner); };
        return c;
    }();
    return info;
}

QString TfrmNTierAnnuity::GetCoverTitle() const { return Setup().ReportName(); }

QString TfrmNTierAnnuity::GetReportCaption() const { return Setup().CalcName(); }

void TfrmNTierAnnuity::MakeInput()
{
    FInput = new TfrmNTierAnnuityInput(FDataPage, *FCalcs);
    FDataPage->layout()->addWidget(FInput);
    FInput->OnStatusChanged = [this] { UpdateCalcTabStatus(); };
    FInput->OnDataChanged = [this] {
        FChanged = true;
        UpdateCalcTabStatus();
        if (FPages->currentIndex() == 1)
            UpdatePages();
    };
    // A changed date of birth is the client's own.
    FInput->OnDOBChanged = [this] {
        const double dob = DateTime::FromQDate(FInput->dteDOB->date());
        if (TFBField* field = EditableClientField("DOB"))
            if (std::floor(field->AsDateTime()) != std::floor(dob))
                field->SetAsDateTime(dob);
    };
}

bool TfrmNTierAnnuity::GetDataChanged() const { return FChanged || FInput->DataChanged(); }

void TfrmNTierAnnuity::ClearDataChangeFlag()
{
    FChanged = false;
    FInput->ClearDataChanged();
}

void TfrmNTierAnnuity::UpdateCalcTabStatus()
{
    FPages->setTabEnabled(1, FInput->CalcsReady());
    FProspectus->setVisible(FShowFinraMsg && FCalcs->UsesVariableAnnuity());
    UpdatePrintAvailable();
}

// What prints is what the Calculations tab shows: printing waits for it.
void TfrmNTierAnnuity::UpdatePrintAvailable()
{
    const bool available = FPages->currentIndex() == 1 && FPages->isTabEnabled(1);
    if (available == PrintAvailable())
        return;
    SetPrintAvailable(available);
    DoPrintStatusChanged();
}

void TfrmNTierAnnuity::AfterShowDelayed()
{
    SetPrintAvailable(FPages->currentIndex() == 1 && FPages->isTabEnabled(1));
    DoPrintStatusChanged();
}

QWidget* TfrmNTierAnnuity::ProspectusFooter() const { return FProspectus; }

QListWidget* TfrmNTierAnnuity::TierList() const { return FInput->lbxTiers; }

QLabel* TfrmNTierAnnuity::ErrorLabel() const { return FInput->lliErrorMsg; }

void TfrmNTierAnnuity::CreatePages()
{
    if (FPagesMade)
        return;
    FPagesMade = true;
    RegisterNTierCalcPages();
    for (const TNTierCalcPageClass* c : TframeNTierBaseCalcClasses()) {
        if (c->PageVisible && !c->PageVisible())
            continue;
        TframeNTierBaseCalc* page = c->Create(FCalcPages, *FCalcs);
        FCalcPages->addTab(page, c->PageName);
        FResultPages.push_back(page);
    }
}

const std::vector<TframeNTierBaseCalc*>& TfrmNTierAnnuity::ResultPages()
{
    CreatePages();
    return FResultPages;
}

void TfrmNTierAnnuity::UpdatePages()
{
    CreatePages();
    if (FCalcs->CalcError())
        return;
    for (TframeNTierBaseCalc* page : FResultPages)
        page->UpdateDisplay();
}

void TfrmNTierAnnuity::GetReportGraphics(TZARQReportGraphics& aGraphics)
{
    if (FCalcs->CalcError())
        return;
    // The report's detail chart stands on its 0% record or on the case as entered.
    const bool zeroReturn = FdmNTierCalcs->PrintingDetailChartZeroReturn();
    for (TframeNTierBaseCalc* page : ResultPages())
        page->GetReportGraphics(aGraphics, zeroReturn);
}

QString TfrmNTierAnnuity::DataText()
{
    TMemIniFile ini;
    const bool changed = FInput->DataChanged();
    FInput->SaveData(ini);
    if (changed)
        FChanged = true;
    return QString::fromUtf8(ini.SaveToBytes());
}

void TfrmNTierAnnuity::LoadDataText(const QString& aText)
{
    TMemIniFile ini;
    ini.LoadFromBytes(aText.toUtf8());
    auto calcs = std::make_unique<TNTierCalcClass>();
    // The client's own date of birth wins over the stored copy; without
    // either the case starts at age 65 today.
    const double dob = ClientFieldValue("DOB", 0);
    if (dob > 0)
        calcs->SetDOB(dob);
    calcs->LoadData(ini, dob <= 0);
    if (calcs->DOB() <= 0) {
        calcs->SetDOB(DateTime::IncMonth(std::floor(Clock::Today()), -65 * 12));
        calcs->LoadData(ini, false);
    }
    calcs->SetPayoutMethod(calcs->PayoutMethod());
    if (aText.trimmed().isEmpty()) {
        // A new case: two allocations.
        calcs->SetTierCount(2);
        calcs->FinalTier().SetDistYears(0);
    }
    FdmNTierCalcs = std::make_unique<TdmNTierCalcs>(*calcs, &Setup());
    // The pages read the case they were made for: they go with it.
    for (TframeNTierBaseCalc* page : FResultPages) {
        FCalcPages->removeTab(FCalcPages->indexOf(page));
        delete page;
    }
    FResultPages.clear();
    FPagesMade = false;
    delete FInput;
    FInput = nullptr;
    FCalcs = std::move(calcs);
    MakeInput();
    FInput->LoadData(ini);
    FChanged = false;
    UpdateCalcTabStatus();
    if (FPages->currentIndex() == 1)
        UpdatePages();
}

bool TfrmNTierAnnuity::LoadClient()
{
    LoadDataText(FStored ? FStored->Load(FSource.Client()) : QString());
    return true;
}

bool TfrmNTierAnnuity::SaveClient()
{
    TCalculateForm::SaveClient();
    if (FStored)
        FStored->Update(FSource.Client(), DataText());
    FChanged = false;
    return true;
}

void TfrmNTierAnnuity::GetReportInfo(TZARQCalculatorReports& aReports)
{
    aReports.Add(this, GetReportType(), Setup().ReportName());
}

TZARQReportEnabled TfrmNTierAnnuity::GetEnableReport(const QString& aReportType, const QString&, QString&,
                                                     const QStringList& aProperties)
{
    if (aReportType.compare(GetReportType(), Qt::CaseInsensitive) != 0)
        return treUnassigned;
    if (FCalcs->CalcError())
        return treFalse;
    // Reports of the 0% view or of surrender charges need a case that has them.
    if (aProperties.contains(QStringLiteral("Variable"), Qt::CaseInsensitive))
        return FCalcs->UsesVariableAnnuity() ? treTrue : treFalse;
    if (aProperties.contains(QStringLiteral("Surrender"), Qt::CaseInsensitive))
        return FCalcs->HasSurrenderFees() ? treTrue : treFalse;
    return treTrue;
}

bool TfrmNTierAnnuity::PreparePrint()
{
    // The client's own display options.
    const TfrmNTierAnnuityConfig& options = FInput->Config();
    FdmNTierCalcs->ShowTierYears = options.ShowStartEndYears();
    FdmNTierCalcs->ShowTierAges = options.ShowStartEndAge();
    FdmNTierCalcs->ShowMonthlyIncome = options.ShowMonthlyIncome();
    FdmNTierCalcs->ShowFutureBalance = options.ShowFutureBalance();
    FdmNTierCalcs->ShowExclusionRatio = options.ShowExclusionRatio();
    FdmNTierCalcs->ShowPreTaxInRpt = false;
    FdmNTierCalcs->ShowAfterTaxInRpt = true;
    const TReportsSetup& reports = Config().Get<TReportsSetup>(QStringLiteral("Reports"));
    FdmNTierCalcs->TeriaryColor = int(reports.ReportDefs.ActiveDef().TeriaryFontColor);
    FdmNTierCalcs->PreparePrint();
    return !FCalcs->CalcError();
}

void TfrmNTierAnnuity::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FdmNTierCalcs->AddPipelines(aPipelines);
    // The data column's headings print bold.
    const TdmNTierCalcs* dm = FdmNTierCalcs.get();
    aHooks.Components.insert(QStringLiteral("NTierDataRow"), [dm](TComponentPrint& aPrint) {
        aPrint.Font.Bold = dm->DataRowsField(aPrint.Record, QStringLiteral("RowType")).toInt()
                           != static_cast<int>(TNTierDataRowType::ntdrtData);
    });
    AddTableHooks(aHooks, QStringLiteral("NTierTier"), [dm]() -> const TNTierTierReportRows& { return dm->TierRows(); },
                  [dm] { return dm->TierRows().Count() > 0 ? static_cast<int>(dm->TierRows()[0].Values.size()) : 1; },
                  2.2, 0.0);
    // A group's intro stands above its first row.
    // The year grid of the case as entered prints in the report, its 0% pass
    // in the report of the variable allocations at 0%.
    const auto yearRows = [dm]() -> const TNTierTierReportRows& { return dm->YearRows(); };
    const auto yearColumns = [dm] { return dm->YearGridClmCount(); };
    AddTableHooks(aHooks, QStringLiteral("NTierYear"), yearRows, yearColumns, 0.6, 0.45, 0);
    AddTableHooks(aHooks, QStringLiteral("NTierZeroYear"), yearRows, yearColumns, 0.6, 0.5, 1);
    AddTableHooks(aHooks, QStringLiteral("NTierSurrender"),
                  [dm]() -> const TNTierTierReportRows& { return dm->SurrenderRows(); },
                  [dm] { return dm->SurrenderGridClmCount(); }, 0.6, 0.45);
    const auto introOnHeader = [](std::function<const TNTierTierReportRows&()> aRows) {
        return [aRows](TComponentPrint& aPrint) {
            const TNTierTierReportRows& rows = aRows();
            aPrint.Visible = aPrint.Record >= 0 && aPrint.Record < rows.Count() && rows[aPrint.Record].IsHeader;
        };
    };
    aHooks.Components.insert(QStringLiteral("NTierYearIntro"), introOnHeader(yearRows));
    aHooks.Components.insert(QStringLiteral("NTierSurrenderIntro"),
                             introOnHeader([dm]() -> const TNTierTierReportRows& { return dm->SurrenderRows(); }));
    // The chart by years draws the record its image stands on: the case as
    // entered (0) or the variable allocations at 0% (1).
    TdmNTierCalcs* charts = FdmNTierCalcs.get();
    aHooks.Components.insert(QStringLiteral("NTierDetailChart"),
                             [charts](TComponentPrint& aPrint) { charts->SetDetailChartRecord(std::max(0, aPrint.Record)); });
    aHooks.Bands.insert(QStringLiteral("NTierZeroChart"), [charts](TBandPrint& aPrint) {
        aPrint.Visible = aPrint.Record == 1 && charts->DetailChartCount() > 1;
    });
}

void TfrmNTierAnnuity::GetCapture(TCaptureList& aList) { aList.append({this, Setup().CalcName()}); }

void RegisterSplitAnnuityCalculator()
{
    RegisterNTierAnnuitySetup();
    RegisterSetupForm<TfrmNTierConfig>();
    RegisterNTierCalcPages();
    CalcFormClassList().AddOnce(&TfrmNTierAnnuity::ClassInfo());
}
