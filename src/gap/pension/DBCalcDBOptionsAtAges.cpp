#include "gap/pension/DBCalcDBOptionsAtAges.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/types/MemIniFile.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DBPlanExtras.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const char* const AtAgesRowHeaderDefaults[dbacCalcRowCount] = {
    "Date", "Age", "Years of Service", "Final Average Salary", "Percent Crediting", "Pre-Penalty Value",
    "Early Retirement Penalty ($)", "Early Retirement Penalty (%)", "Delayed Start Age", "Initial Annual Annuity",
    "Annual Change", "Initial Monthly Annuity", "Monthly Change", "Percent Change"};

const char* const AtAgesSurvivorRowCaptions[4] = {"Initial Annual Annuity", "Initial Annual Cost", "Initial Monthly Annuity",
                                            "Initial Monthly Cost"};

QString AtAgesPlanTerm(TDBAccount* aAct, TDBPlanTerminology aType)
{
    if (!aAct || !aAct->DBPlan() || !aAct->DBPlan()->Terms)
        return {};
    return aAct->DBPlan()->Terms->Term(aType);
}

} // namespace

void TDBOptionDisplayGridData::DataChanged(const TRetirementAgeValuesList* aData, bool aHasPlan, const QString& aFASTerm,
                                           const QString& aCreditingTerm)
{
    FData = aData;
    FIndexes.clear();
    FComparisonGroups = 0;
    FRowHeaders.clear();
    for (int c = 0; c < dbacCalcRowCount; ++c)
        FRowHeaders << QString::fromLatin1(AtAgesRowHeaderDefaults[c]);
    if (!aFASTerm.isEmpty())
        FRowHeaders[dbacFAS] = aFASTerm;
    if (!aCreditingTerm.isEmpty())
        FRowHeaders[dbacPercentCrediting] = aCreditingTerm;
    if (!aData || !aHasPlan)
        return;
    const auto add = [this](int aCode, int aGroup) { FIndexes.push_back({aCode, aGroup}); };
    if (ShowDate)
        add(dbacDate, 0);
    add(dbacAge, 0);
    add(dbacYOS, 0);
    if (ShowCalcValues) {
        add(dbacFAS, 0);
        add(dbacPercentCrediting, 0);
        if (ShowPenalties) {
            add(dbacPrePenalty, 0);
            if (ShowPenaltyDollar)
                add(dbacPenaltyDollar, 0);
            if (ShowPenaltyPercent)
                add(dbacPenaltyPercent, 0);
        }
    }
    if (ShowDelayedAge)
        add(dbacDelayedAge, 0);
    int group = 1;
    if (ShowPensionComparisons && aData->Comparisons.Count() > 0) {
        const TPensionComparisons& c = aData->Comparisons;
        for (int i = 0; i < c.Count(); ++i)
            add(dbacComparisonBase + c.Items(i).ID, c.CategoryIndex(&c.Items(i)) + 1);
        FComparisonGroups = c.CategoryCount();
        group = FComparisonGroups + 1;
    }
    if (DisplayValues != dbpgdMonthly) {
        add(dbacAnnualAnnuity, group);
        add(dbacAnnualChange, group);
    }
    if (DisplayValues != dbpgdAnnual) {
        add(dbacMonthlyAnnuity, group);
        add(dbacMonthlyChange, group);
    }
    add(dbacPercentChange, group);
    if (ShowAltOptions)
        for (int a = 0; a < aData->OptionNames.size(); ++a) {
            ++group;
            const int base = dbacSurvivorBase + 4 * a;
            if (DisplayValues != dbpgdMonthly) {
                add(base, group);
                add(base + 1, group);
            }
            if (DisplayValues != dbpgdAnnual) {
                add(base + 2, group);
                add(base + 3, group);
            }
        }
}

QString TDBOptionDisplayGridData::RowCaption(int aRecord) const
{
    if (aRecord < 0 || aRecord >= RecordCount())
        return {};
    const int code = FIndexes[static_cast<std::size_t>(aRecord)].ItemID;
    if (code >= 0 && code < dbacCalcRowCount)
        return FRowHeaders.value(code);
    if (code >= dbacSurvivorBase && code < dbacComparisonBase)
        return QString::fromLatin1(AtAgesSurvivorRowCaptions[(code - dbacSurvivorBase) % 4]);
    if (code >= dbacComparisonBase && FData)
        if (const TPensionComparison* c = FData->Comparisons.ByID(code - dbacComparisonBase))
            return c->Title;
    return QStringLiteral("Unknown row header: %1").arg(code);
}

QString TDBOptionDisplayGridData::GroupCaption(int aGroup) const
{
    if (aGroup == 0)
        return QStringLiteral("Calculations");
    if (FData && aGroup >= 1 && aGroup <= FComparisonGroups)
        return FData->Comparisons.CategoryName(aGroup - 1);
    const int primary = FComparisonGroups + 1;
    if (FData && aGroup == primary)
        return FData->PrimaryOptionName;
    if (FData && aGroup > primary && aGroup - primary - 1 < FData->OptionNames.size())
        return FData->OptionNames.at(aGroup - primary - 1);
    return QStringLiteral("Unknown Values: %1").arg(aGroup);
}

QString TDBOptionDisplayGridData::CellText(int aRecord, int aColumn) const
{
    if (!FData || aColumn < 0 || aColumn >= FData->Count() || aRecord < 0 || aRecord >= RecordCount())
        return QStringLiteral("Column information not found");
    return FData->Items(aColumn).GetDisplayValueByIdx(FIndexes[static_cast<std::size_t>(aRecord)].ItemID);
}

TDBCalcFrameClass TfrmDBCalcDBOptionAtAges::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("Option Values at Various Ages");
        c.Descrip = QStringLiteral("Illustrates the impact on the income from the pension plan of delaying retirement.");
        c.PageOrder = 650;
        c.ImageBase = QStringLiteral("VIEW_GRID");
        c.ReportPageName = CalcReportPageName();
        c.GetShowPage = [](TClientSpouse aCS, TPensionActionState, const TRetireCalcs& aCalcs) {
            if (aCS == csSpouse && !aCalcs.HasSpouse())
                return false;
            return aCalcs.Persons(aCS == csSpouse ? 1 : 0).PensionActType() == pptDB;
        };
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmDBCalcDBOptionAtAges(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TfrmDBCalcDBOptionAtAges::TfrmDBCalcDBOptionAtAges(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced,
                                                   TdmFedPenData* aPenData, TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs), FCalc(aCalcs),
      FdmDBOptionAtAges(std::make_unique<TdmDBOptionAtAges>())
{
    setObjectName(ClassName());
    ++FLoading;
    auto* outer = new QVBoxLayout(this);
    auto* data = new QWidget(this);
    data->setObjectName(QStringLiteral("lctrlData"));
    outer->addWidget(data);
    auto* layout = new QVBoxLayout(data);

    FGrid = new QTreeWidget(data);
    FGrid->setObjectName(QStringLiteral("bndtblvwInfo"));
    FGrid->setRootIsDecorated(true);
    FGrid->setSelectionMode(QAbstractItemView::NoSelection);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setUniformRowHeights(true);
    FGrid->header()->setSectionsMovable(false);
    FGrid->header()->setDefaultAlignment(Qt::AlignCenter);
    // The date columns' band: a caption over them, beside the row captions' column.
    FDatesBand = new QLabel(QStringLiteral("Different Retirement Ages"), data);
    FDatesBand->setObjectName(QStringLiteral("bndDifferentRetirementAges"));
    FDatesBand->setAlignment(Qt::AlignCenter);
    FDatesBand->setFrameShape(QFrame::StyledPanel);
    auto* band = new QHBoxLayout;
    band->setContentsMargins(0, 0, 0, 0);
    band->setSpacing(0);
    FDatesBandIndent = new QWidget(data);
    band->addWidget(FDatesBandIndent);
    band->addWidget(FDatesBand, 1);
    connect(FGrid->header(), &QHeaderView::sectionResized, this, [this](int aSection) {
        if (aSection == 0)
            AlignDatesBand();
    });
    connect(FGrid->header(), &QHeaderView::geometriesChanged, this, [this] { AlignDatesBand(); });
    layout->setSpacing(0);
    layout->addLayout(band);
    layout->addWidget(FGrid, 1);

    FNoAnalysis = new QLabel(QStringLiteral("Analysis can only be provided for a defined benefit plan."), data);
    FNoAnalysis->setObjectName(QStringLiteral("lliNoAnalysis"));
    FNoAnalysis->setAlignment(Qt::AlignCenter);
    QFont big = FNoAnalysis->font();
    big.setPointSizeF(big.pointSizeF() + 6);
    FNoAnalysis->setFont(big);
    FNoAnalysis->setVisible(false);
    layout->addWidget(FNoAnalysis, 1);

    FFootnoteGroup = new QWidget(data);
    FFootnoteGroup->setObjectName(QStringLiteral("lgFootnote"));
    auto* fl = new QVBoxLayout(FFootnoteGroup);
    fl->setContentsMargins(0, 0, 0, 0);
    FFootnoteCaption = new QLabel(FFootnoteGroup);
    FFootnoteCaption->setObjectName(QStringLiteral("lliFootnoteCaption"));
    QFont bold = FFootnoteCaption->font();
    bold.setBold(true);
    FFootnoteCaption->setFont(bold);
    FFootnotes = new QLabel(FFootnoteGroup);
    FFootnotes->setObjectName(QStringLiteral("lgFootnotes"));
    FFootnotes->setWordWrap(true);
    fl->addWidget(FFootnoteCaption);
    fl->addWidget(FFootnotes);
    FFootnoteGroup->setVisible(false);
    layout->addWidget(FFootnoteGroup);

    QWidget* panel = CreateDockPanel(QStringLiteral("dpnlDisplayOptions"), QStringLiteral("Display Options"));
    BuildOptions(panel);
    --FLoading;
}

TfrmDBCalcDBOptionAtAges::~TfrmDBCalcDBOptionAtAges() = default;

void TfrmDBCalcDBOptionAtAges::BuildOptions(QWidget* aPanel)
{
    auto* pl = new QVBoxLayout(aPanel);
    auto* scroll = new QScrollArea(aPanel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    pl->addWidget(scroll);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("lctrlDisplayOptions"));
    scroll->setWidget(content);
    auto* l = new QVBoxLayout(content);
    const auto check = [&](QWidget* aParent, QLayout* aLayout, const char* aName, const char* aCaption) {
        auto* c = new QCheckBox(QString::fromLatin1(aCaption), aParent);
        c->setObjectName(QLatin1String(aName));
        c->setChecked(true);
        aLayout->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this] {
            if (FLoading == 0)
                ApplyDisplayOptions();
        });
        ControlArray().push_back(c);
        return c;
    };

    auto* values = new QGroupBox(QStringLiteral("Plan Values"), content);
    auto* vl = new QVBoxLayout(values);
    const auto radio = [&](const char* aName, const char* aCaption) {
        auto* r = new QRadioButton(QString::fromLatin1(aCaption), values);
        r->setObjectName(QLatin1String(aName));
        vl->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this](bool aOn) {
            if (aOn && FLoading == 0)
                ApplyDisplayOptions();
        });
        ControlArray().push_back(r);
        return r;
    };
    FrbMonthly = radio("lrbDisplayValuesMonthly", "Monthly");
    FrbAnnual = radio("lrbDisplayValuesAnnual", "Annual");
    FrbMonthlyAndAnnual = radio("lrbDisplayValuesMonthlyAndAnnual", "Monthly && Annual");
    FrbMonthly->setChecked(true);
    l->addWidget(values);

    auto* years = new QGroupBox(QStringLiteral("Years to Display"), content);
    auto* yl = new QVBoxLayout(years);
    auto* note = new QLabel(QStringLiteral("In addition to retirement, up to nine additional years can be displayed. "
                                           "Dates prior to today will not be included."),
                            years);
    note->setWordWrap(true);
    yl->addWidget(note);
    FcbKeyYears = check(years, yl, "lcbShowKeyDBPlanYears", "Show Key Years from Retirement Plan");
    const auto spin = [&](const char* aName, const char* aCaption, int aMin) {
        auto* row = new QWidget(years);
        auto* rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->addWidget(new QLabel(QString::fromLatin1(aCaption), row));
        auto* s = new QSpinBox(row);
        s->setObjectName(QLatin1String(aName));
        s->setRange(aMin, 9);
        s->setValue(3);
        rl->addWidget(s);
        yl->addWidget(row);
        connect(s, &QSpinBox::editingFinished, this, [this] {
            if (FLoading == 0)
                UpdateDisplay(pasDisplay);
        });
        ControlArray().push_back(s);
        return s;
    };
    FspnBefore = spin("spnYearsBeforeRetire", "Before Retirement", 0);
    FspnAfter = spin("spnYearsAfterRetire", "After Retirement", 1);
    l->addWidget(years);

    auto* rows = new QGroupBox(QStringLiteral("Rows to Display"), content);
    auto* rl = new QVBoxLayout(rows);
    FcbShowDate = check(rows, rl, "lcbShowDate", "Show Date");
    FcbCalcValues = check(rows, rl, "lcbShowPrimaryOptionCalcValues", "Show the Primary Option's Calculation Values");
    FPenaltyGroup = new QGroupBox(rows);
    auto* penl = new QVBoxLayout(FPenaltyGroup);
    auto* penaltyLabel = new QLabel(QStringLiteral("Penalty Value"), FPenaltyGroup);
    QFont bold = penaltyLabel->font();
    bold.setBold(true);
    penaltyLabel->setFont(bold);
    penl->addWidget(penaltyLabel);
    FcbPenaltyPercent = check(FPenaltyGroup, penl, "lcbShowPenaltyPercent", "Show Penalty Percent (%)");
    FcbPenaltyDollar = check(FPenaltyGroup, penl, "lcbShowPenaltyDollar", "Show Dollar Value ($)");
    FcbPenaltyOnlyIfValue =
        check(FPenaltyGroup, penl, "lcbDBPenaltyOnlyIfValue", "Include Penalty Only when a Penalty Occurs in Data");
    rl->addWidget(FPenaltyGroup);
    FcbComparisons = check(rows, rl, "lcbShowPensionComparisons", "Show DB Plans Comparison Values");
    FcbSurvivorOptions = check(rows, rl, "lcbShowSurvivorBenefitOptions", "Show Values for Survivor Benefit Options");
    l->addWidget(rows);
    l->addStretch();
}

TDBOptionAtAgesOptions TfrmDBCalcDBOptionAtAges::CalcOptions() const
{
    TDBOptionAtAgesOptions o;
    o.ShowKeyDBPlanYears = FcbKeyYears->isChecked();
    o.YearsBeforeRetire = FspnBefore->value();
    o.YearsAfterRetire = FspnAfter->value();
    o.PenaltyOnlyIfValue = FcbPenaltyOnlyIfValue->isChecked();
    o.ShowPensionComparisons = FcbComparisons->isChecked();
    return o;
}

TDBPlanGridData TfrmDBCalcDBOptionAtAges::GetDisplayValuesMode()
{
    if (FrbAnnual->isChecked())
        return dbpgdAnnual;
    if (FrbMonthly->isChecked())
        return dbpgdMonthly;
    ++FLoading;
    FrbMonthlyAndAnnual->setChecked(true);
    --FLoading;
    return dbpgdAnnualAndMonthly;
}

void TfrmDBCalcDBOptionAtAges::SetDirty(bool aValue)
{
    TfrmDBCalcBaseFrame::SetDirty(aValue);
    if (aValue) {
        FCalc.Values().Clear();
        FGridDS.DataChanged(nullptr, false, {}, {});
        FillGrid();
    }
}

void TfrmDBCalcDBOptionAtAges::UpdateDisplay(TPensionActionState aState)
{
    struct TClean
    {
        TfrmDBCalcDBOptionAtAges* Page;
        ~TClean() { Page->SetDirty(false); }
    } clean{this};
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    UpdateDisplayValues(WorkingWith());
}

void TfrmDBCalcDBOptionAtAges::UpdateDisplayValues(TClientSpouse aCS)
{
    FShownCS = aCS;
    FHasShown = true;
    const bool calculated = FCalc.UpdateValues(aCS, CalcOptions());
    FGrid->setVisible(calculated);
    FDatesBand->setVisible(calculated);
    FNoAnalysis->setVisible(!calculated);
    TDBAccount* act = calculated ? RetireCalcs().Persons(aCS == csSpouse ? 1 : 0).DBAct() : nullptr;
    FGridDS.ShowDelayedAge = FCalc.ShowDelayedAge();
    FGridDS.ShowPenalties = FCalc.ShowPenalties();
    CopyDisplayFlags();
    FGridDS.DataChanged(&FCalc.Values(), calculated, AtAgesPlanTerm(act, dbptFAS), AtAgesPlanTerm(act, dbptPercentCrediting));
    FPenaltyGroup->setEnabled(FcbCalcValues->isChecked());
    FillGrid();
    const QStringList& notes = FCalc.Footnotes();
    FFootnoteGroup->setVisible(calculated && !notes.isEmpty());
    FFootnoteCaption->setText(notes.size() == 1 ? QStringLiteral("Note") : QStringLiteral("Notes"));
    FFootnotes->setText(notes.join(QLatin1Char('\n')));
}

void TfrmDBCalcDBOptionAtAges::FillGrid()
{
    FGrid->clear();
    const TRetirementAgeValuesList& values = FCalc.Values();
    QStringList headers{QString()};
    for (int c = 0; c < values.Count(); ++c)
        headers << values.Items(c).Caption();
    FGrid->setColumnCount(static_cast<int>(headers.size()));
    FGrid->setHeaderLabels(headers);
    FGrid->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    for (int c = 1; c < headers.size(); ++c)
        FGrid->header()->setSectionResizeMode(c, QHeaderView::Stretch);
    QTreeWidgetItem* group = nullptr;
    int groupIdx = -1;
    for (int r = 0; r < FGridDS.RecordCount(); ++r) {
        const TCategoryItem& index = FGridDS.Indexes()[static_cast<std::size_t>(r)];
        if (!group || index.CategoryIdx != groupIdx) {
            groupIdx = index.CategoryIdx;
            group = new QTreeWidgetItem(FGrid, QStringList{FGridDS.GroupCaption(groupIdx)});
            QFont f = group->font(0);
            f.setBold(true);
            group->setFont(0, f);
            group->setFirstColumnSpanned(true);
        }
        auto* row = new QTreeWidgetItem(group);
        row->setText(0, FGridDS.RowCaption(r));
        for (int c = 0; c < values.Count(); ++c) {
            row->setText(c + 1, FGridDS.CellText(r, c));
            row->setTextAlignment(c + 1, Qt::AlignRight | Qt::AlignVCenter);
            if (values.Items(c).IsCurrent()) {
                QFont f = row->font(c + 1);
                f.setBold(true);
                row->setFont(c + 1, f);
            }
        }
    }
    FGrid->expandAll();
    // The captions' column takes its width once laid out.
    QTimer::singleShot(0, this, [this] { AlignDatesBand(); });
}

void TfrmDBCalcDBOptionAtAges::AlignDatesBand()
{
    FDatesBandIndent->setFixedWidth(FGrid->header()->sectionSize(0) + FGrid->frameWidth());
}

void TfrmDBCalcDBOptionAtAges::CopyDisplayFlags()
{
    FGridDS.ShowDate = FcbShowDate->isChecked();
    FGridDS.ShowAltOptions = FcbSurvivorOptions->isChecked();
    FGridDS.ShowCalcValues = FcbCalcValues->isChecked();
    FGridDS.ShowPenaltyDollar = FcbPenaltyDollar->isChecked();
    FGridDS.ShowPenaltyPercent = FcbPenaltyPercent->isChecked();
    FGridDS.ShowPensionComparisons = FcbComparisons->isChecked();
    FGridDS.DisplayValues = GetDisplayValuesMode();
}

void TfrmDBCalcDBOptionAtAges::ApplyDisplayOptions()
{
    // The comparisons are copied while the columns are worked out: a change needs them again.
    const bool recalc = FcbPenaltyOnlyIfValue->isChecked() != FShowPenaltyRowOnlyWhenValue
                        || FcbKeyYears->isChecked() != FShowDBPlanKeyYears
                        || FcbComparisons->isChecked() != FGridDS.ShowPensionComparisons;
    FShowPenaltyRowOnlyWhenValue = FcbPenaltyOnlyIfValue->isChecked();
    FShowDBPlanKeyYears = FcbKeyYears->isChecked();
    if (recalc || !FHasShown) {
        UpdateDisplayValues(WorkingWith());
        return;
    }
    CopyDisplayFlags();
    TDBAccount* act = RetireCalcs().Persons(FShownCS == csSpouse ? 1 : 0).DBAct();
    FGridDS.DataChanged(&FCalc.Values(), FCalc.Values().Count() > 0, AtAgesPlanTerm(act, dbptFAS),
                        AtAgesPlanTerm(act, dbptPercentCrediting));
    FPenaltyGroup->setEnabled(FcbCalcValues->isChecked());
    FillGrid();
}

void TfrmDBCalcDBOptionAtAges::SaveSettings()
{
    TfrmDBCalcBaseFrame::SaveSettings();
    const int mode = FrbAnnual->isChecked() ? 1 : FrbMonthly->isChecked() ? 2 : 0;
    SettingsIni().WriteInteger(SettingsSection(), QStringLiteral("ConfigValue"), mode);
}

void TfrmDBCalcDBOptionAtAges::LoadSettings()
{
    ++FLoading;
    TfrmDBCalcBaseFrame::LoadSettings();
    --FLoading;
    ApplyDisplayOptions();
}

bool TfrmDBCalcDBOptionAtAges::NoAnalysisShown() const { return FNoAnalysis->isVisibleTo(this); }

QStringList TfrmDBCalcDBOptionAtAges::FootnoteTexts() const { return FCalc.Footnotes(); }

void TfrmDBCalcDBOptionAtAges::GetCapture(TCaptureList& aList)
{
    aList.append({FGrid, QStringLiteral("Options at Ages")});
}

void TfrmDBCalcDBOptionAtAges::PreparePrintData()
{
    TdmDBOptionAtAges& dm = *FdmDBOptionAtAges;
    dm.Reset();
    dm.SetShowDeferredElectionNote(csClient, false);
    dm.SetShowDeferredElectionNote(csSpouse, false);
    dm.SetColumnCount(csClient, 0);
    dm.SetColumnCount(csSpouse, 0);
    const TClientSpouse own = WorkingWith();
    struct TBack
    {
        TfrmDBCalcDBOptionAtAges* Page;
        TClientSpouse Own;
        ~TBack()
        {
            try {
                if (Page->FShownCS != Own)
                    Page->UpdateDisplayValues(Own);
                // The columns moved the retirement date: the analysis is worked out again.
                Page->RetireCalcs().RetireValues().Invalidate();
                Page->RetireCalcs().RetireValues().Calculate();
            } catch (...) {
                // The page shows its person again on the next refresh.
            }
        }
    } back{this, own};
    TRetireCalcs& calcs = RetireCalcs();
    for (int i = 0; i <= calcs.HighCS(); ++i) {
        const TClientSpouse cs = i == 1 ? csSpouse : csClient;
        if (calcs.Persons(i).PensionActType() != pptDB)
            continue;
        if (FShownCS != cs || !FHasShown)
            UpdateDisplayValues(cs);
        const TRetirementAgeValuesList& values = FCalc.Values();
        if (values.Count() == 0)
            continue;
        dm.AddPerson(cs);
        const int current = values.CurrentColumnIdx();
        dm.SetShowDeferredElectionNote(cs, FCalc.DeferredElection());
        for (int c = 0; c < values.Count(); ++c)
            dm.ColumnHeaders().Add(cs, values.Items(c).Caption(), c == current);
        dm.SetColumnCount(cs, values.Count());
        for (int r = 0; r < FGridDS.RecordCount(); ++r) {
            const TDBOVRecord& rec = dm.RecordValues().Add(cs, FGridDS.GroupCaption(FGridDS.Indexes()[static_cast<std::size_t>(r)].CategoryIdx),
                                                           FGridDS.RowCaption(r));
            for (int c = 0; c < values.Count(); ++c)
                dm.ColumnValues().Add(rec.RecordID, FGridDS.CellText(r, c)).IsCurrent = c == current;
        }
        dm.AddFootnotes(cs, FCalc.Footnotes());
    }
    dm.PreparePrint();
}

void TfrmDBCalcDBOptionAtAges::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks&)
{
    FdmDBOptionAtAges->AddPipelines(aPipelines);
}

void RegisterOptionAtAgesPage()
{
    if (DBCalcFormClasses().IndexByClass(TfrmDBCalcDBOptionAtAges::ClassInfo()) < 0)
        RegisterDBCalcForm(TfrmDBCalcDBOptionAtAges::ClassInfo());
}
