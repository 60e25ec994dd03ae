#include "gap/pension/DBCalcTSPSummary.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/pension/DBCalcTSPSummaryDM.h"
#include "gap/pension/TSPAnnuityOptions.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/tsp/FedTSPAllocations.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

struct TLoadingGuard
{
    int& Counter;
    explicit TLoadingGuard(int& aCounter) : Counter(aCounter) { ++Counter; }
    ~TLoadingGuard() { --Counter; }
};

TRetirePerson* PersonOf(TClientSpouse aCS, const TRetireCalcs& aCalcs)
{
    if (aCS == csSpouse && !aCalcs.HasSpouse())
        return nullptr;
    return &aCalcs.Persons(aCS == csSpouse ? 1 : 0);
}

} // namespace

bool TfrmTSPOverview::ShowFor(TClientSpouse aCS, const TRetireCalcs& aCalcs)
{
    TRetirePerson* p = PersonOf(aCS, aCalcs);
    return p && TdmTSPData::FederalAccountOf(*p);
}

TDBCalcFrameClass TfrmTSPOverview::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("TSP Account Summary");
        c.Descrip = QStringLiteral("Provides an overview of the TSP investment allocation today potentially at retirement.");
        c.PageOrder = 700;
        c.AdvancedOnly = true;
        c.ImageBase = QStringLiteral("TSP_SUMMARY");
        c.ReportPageName = QStringLiteral("Gap_TSPOverview");
        c.GetShowPage = [](TClientSpouse aCS, TPensionActionState, const TRetireCalcs& aCalcs) {
            return ShowFor(aCS, aCalcs);
        };
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmTSPOverview(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TfrmTSPOverview::TfrmTSPOverview(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                                 TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs)
{
    TLoadingGuard loading(FLoading);
    setObjectName(ClassName());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FTabs = new QTabWidget(this);
    FTabs->setObjectName(QStringLiteral("tabsTSPOverview"));
    layout->addWidget(FTabs);

    auto* contrib = new QWidget(FTabs);
    auto* cl = new QVBoxLayout(contrib);
    FGrid = new QTableWidget(0, 10, contrib);
    FGrid->setObjectName(QStringLiteral("grdTSPOverview"));
    FGrid->setHorizontalHeaderLabels({QStringLiteral("Account"), QStringLiteral("Name"),
                                      QStringLiteral("Employee\nPaycheck"), QStringLiteral("Employee\nYear"),
                                      QStringLiteral("Employer\nPaycheck"), QStringLiteral("Employer\nYear"),
                                      QStringLiteral("Total\nPaycheck"), QStringLiteral("Total\nYear"),
                                      QStringLiteral("Current"), QStringLiteral("Retirement (est)")});
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSortingEnabled(false);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    cl->addWidget(FGrid, 1);
    FAccountRow = new QWidget(contrib);
    auto* ar = new QHBoxLayout(FAccountRow);
    ar->setContentsMargins(0, 0, 0, 0);
    ar->addWidget(new QLabel(QStringLiteral("Account:"), FAccountRow));
    FPreTax = new QRadioButton(QStringLiteral("TSP Pre-Tax"), FAccountRow);
    FPreTax->setChecked(true);
    FRoth = new QRadioButton(QStringLiteral("TSP Roth"), FAccountRow);
    ar->addWidget(FPreTax);
    ar->addWidget(FRoth);
    ar->addStretch(1);
    cl->addWidget(FAccountRow);
    FTabs->addTab(contrib, QStringLiteral("Contribution Overview"));

    auto* scroll = new QScrollArea(FTabs);
    scroll->setWidgetResizable(true);
    FAnnuityFrame = new TframeTSPAnnuityOptions(scroll, tadmEdit, aPenData, aCalcs);
    scroll->setWidget(FAnnuityFrame);
    FAnnuityTab = FTabs->addTab(scroll, QStringLiteral("Annuity Options"));
    FTabs->setCurrentIndex(0);

    connect(FTabs, &QTabWidget::currentChanged, this, [this](int aIndex) {
        // The stored choices come back each time the tab is chosen.
        if (FLoading == 0 && aIndex == FAnnuityTab && !FAnnuityFrame->DataChanged()) {
            FAnnuityFrame->LoadData();
            FAnnuityFrame->UpdateDisplay();
        }
    });
    for (QRadioButton* b : {FPreTax, FRoth})
        connect(b, &QRadioButton::toggled, this, [this](bool aOn) {
            if (aOn && FLoading == 0)
                ShowContributions();
        });
}

void TfrmTSPOverview::SetWorkingWith(TClientSpouse aValue)
{
    TfrmDBCalcBaseFrame::SetWorkingWith(aValue);
    FAnnuityFrame->SetClientSpouse(aValue);
}

bool TfrmTSPOverview::GetAllowCS() const
{
    return ShowFor(csClient, RetireCalcs()) && ShowFor(csSpouse, RetireCalcs());
}

bool TfrmTSPOverview::GetDataChanged() const { return FAnnuityFrame->DataChanged(); }

void TfrmTSPOverview::LoadData()
{
    TfrmDBCalcBaseFrame::LoadData();
    FAnnuityFrame->LoadData();
}

void TfrmTSPOverview::SaveData()
{
    TfrmDBCalcBaseFrame::SaveData();
    FAnnuityFrame->SaveData();
}

void TfrmTSPOverview::ShowContributions()
{
    FGrid->setRowCount(0);
    TRetirePerson* person = PersonOf(WorkingWith(), RetireCalcs());
    TFederalAccount* fed = person ? TdmTSPData::FederalAccountOf(*person) : nullptr;
    TTSPBaseAccount* roth = person ? TdmTSPData::TSPAccountOf(*person, tspattRoth) : nullptr;
    FAccountRow->setVisible(roth != nullptr);
    if (!fed || !fed->TSPAct())
        return;
    const bool detail = RetireCalcs().Settings().TSPUseDetailMode;
    const auto money = [](Currency aValue) {
        auto* item = new QTableWidgetItem(WholeMoney(aValue));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    };
    std::array<Currency, 8> totals{};
    const auto add = [&](TTSPBaseAccount& aAccount) {
        TTSPActFundContribs lines;
        aAccount.ContribAlloc().GetContribInfo(fed->TSPAct()->Fund(), lines);
        for (int i = 0; i < lines.Count(); ++i) {
            const TTSPActFundContrib& l = lines.Items(i);
            const int row = FGrid->rowCount();
            FGrid->insertRow(row);
            FGrid->setItem(row, 0, new QTableWidgetItem(aAccount.ActName(false)));
            FGrid->setItem(row, 1, new QTableWidgetItem(l.Name()));
            const Currency values[8] = {l.EEPayContrib, l.EEYearContrib, l.ERPayContrib, l.ERYearContrib,
                                        l.TtlPayContrib(), l.TtlYearContrib(), l.CurrentBalance, l.RetireBalance};
            for (int c = 0; c < 8; ++c) {
                FGrid->setItem(row, c + 2, money(values[c]));
                totals[std::size_t(c)] = totals[std::size_t(c)] + values[c];
            }
        }
    };
    if (detail) {
        if (roth)
            add(*roth);
        add(*fed->TSPAct());
    }
    if (FGrid->rowCount() > 0) {
        const int row = FGrid->rowCount();
        FGrid->insertRow(row);
        FGrid->setItem(row, 1, new QTableWidgetItem(QStringLiteral("Total")));
        for (int c = 0; c < 8; ++c)
            FGrid->setItem(row, c + 2, money(totals[std::size_t(c)]));
    }
}

void TfrmTSPOverview::UpdateDisplay(TPensionActionState aState)
{
    if (FLoading > 0 || !ShowFor(WorkingWith(), RetireCalcs()))
        return;
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    TLoadingGuard loading(FLoading);
    RetireCalcs().RetireValues().Calculate();
    // Outside the TSP detail mode only the annuity tab shows.
    const bool detail = RetireCalcs().Settings().TSPUseDetailMode;
    FTabs->setTabVisible(0, detail);
    if (!detail)
        FTabs->setCurrentIndex(FAnnuityTab);
    ShowContributions();
    TRetirePerson* person = PersonOf(WorkingWith(), RetireCalcs());
    TTSPBaseAccount* roth = person ? TdmTSPData::TSPAccountOf(*person, tspattRoth) : nullptr;
    TTSPBaseAccount* preTax = person ? TdmTSPData::TSPAccountOf(*person, tspattPreTax) : nullptr;
    FAnnuityFrame->AllowRoth = roth && roth->RetireBalance() > Currency();
    FAnnuityFrame->AllowPreTax = preTax && preTax->RetireBalance() > Currency();
    if (FAnnuityFrame->AllowRoth && !FAnnuityFrame->AllowPreTax)
        FAnnuityFrame->SetActType(tspattRoth);
    FAnnuityFrame->UpdateDisplay();
    SetDirty(false);
}

void TfrmTSPOverview::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks&)
{
    FAnnuityFrame->TSPData().AddPipelines(aPipelines);
}

void TfrmTSPOverview::PreparePrintData() { FAnnuityFrame->BeforePrint(); }

bool TfrmTSPOverview::ReportEnabled(const QStringList&) { return RetireCalcs().Settings().TSPUseDetailMode; }

void RegisterTSPSummaryPage()
{
    if (DBCalcFormClasses().IndexByClass(TfrmTSPOverview::ClassInfo()) < 0)
        RegisterDBCalcForm(TfrmTSPOverview::ClassInfo());
}
