#include "gap/pension/DBCalcDBPlanValue.h"
#include "gap/pension/DBCalcTSPSummary.h"
#include "gap/pension/DBCalcDBCashBalanceAnalysis.h"
#include "gap/pension/DBCalcDBOptionsAtAges.h"
#include "gap/pension/DBCalcDBTotalCostOfOption.h"
#include "gap/pension/DBCalcFEGLI.h"
#include "gap/pension/DBCalcOverview.h"
#include "gap/pension/PensionIcons.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/NumberRoutines.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int NoteWidth = 600;
const char* const HorizonLetters[] = {"A", "B", "C"};
} // namespace

TDBCalcFrameClass TfrmDBCalcDBPlanValue::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("DB Plan Value");
        c.Descrip = QStringLiteral("Displays the total distributions from a defined benefit plan and the investment "
                                   "that would be needed at retirement.");
        c.PageOrder = 1400;
        c.ImageBase = QStringLiteral("DB_PLAN_VALUE");
        c.GetShowPage = [](TClientSpouse aCS, TPensionActionState, const TRetireCalcs& aCalcs) {
            if (aCS == csSpouse && !aCalcs.HasSpouse())
                return false;
            return aCalcs.Persons(aCS == csSpouse ? 1 : 0).PensionActType() == pptDB;
        };
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmDBCalcDBPlanValue(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TfrmDBCalcDBPlanValue::TfrmDBCalcDBPlanValue(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced,
                                             TdmFedPenData* aPenData, TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs),
      FData(std::make_unique<TdmDBCalcDBPlanValue>(aCalcs))
{
    setObjectName(ClassName());
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* pageLayout = new QVBoxLayout(content);

    FBody = new QWidget(content);
    FBody->setObjectName(QStringLiteral("lcMain"));
    pageLayout->addWidget(FBody);
    // Wrapped texts sit in the column, the figures in grids of their own, so
    // that a wrapped label is given the height of all its lines.
    auto* column = new QVBoxLayout(FBody);
    const auto text = [&](QLabel* aLabel, bool aNote = false) {
        if (aNote) {
            aLabel->setWordWrap(true);
            aLabel->setMaximumWidth(NoteWidth);
        }
        column->addWidget(aLabel);
    };
    const auto newGrid = [&](int aRows) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(24);
        grid->setColumnStretch(4, 1);
        // Both grids line their columns up, and keep each row a full line high.
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        grid->setColumnMinimumWidth(0, fm.horizontalAdvance(QStringLiteral("Retirement Rates of Return")) + 12);
        for (int c = 1; c <= 3; ++c)
            grid->setColumnMinimumWidth(c, fm.horizontalAdvance(QStringLiteral("$9,999,999")) + 12);
        for (int r = 0; r < aRows; ++r)
            grid->setRowMinimumHeight(r, fm.height() + 6);
        column->addLayout(grid);
        return grid;
    };
    text(AddLabel(QStringLiteral("lblTitle"), {}, 6, true));
    text(AddLabel(QStringLiteral("lblHeaderPrompt"), QStringLiteral("Your account is projected to have a total distribution of")));
    text(AddLabel(QStringLiteral("lblHeaderTotal"), {}, 14, true));
    text(AddLabel(QStringLiteral("lblHeaderSuffix"), QStringLiteral("over the life expectancy.")));
    column->addSpacing(12);
    text(AddLabel(QStringLiteral("lblRetireDistCaption"), {}, 3, true));
    text(AddLabel(QStringLiteral("lblRetireDistDescrip"), {}), true);
    QGridLayout* totals = newGrid(2);
    totals->addWidget(AddLabel(QStringLiteral("lblAgeLiveTo"), QStringLiteral("Age You Live To"), 0, true), 0, 0);
    totals->addWidget(AddLabel(QStringLiteral("lblTotalLifetimeDist"), QStringLiteral("Total Lifetime Distribution"), 0, true), 1, 0);
    for (int h = 0; h < 3; ++h) {
        QLabel* age = AddLabel(QStringLiteral("lblLifeExpect%1").arg(QLatin1String(HorizonLetters[h])), {}, 0, true);
        QLabel* total = AddLabel(QStringLiteral("lblTotalDist%1").arg(QLatin1String(HorizonLetters[h])), {});
        age->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(age, 0, h + 1);
        totals->addWidget(total, 1, h + 1);
    }
    column->addSpacing(12);
    text(AddLabel(QStringLiteral("lblBalancesCaption"),
                  QStringLiteral("Account Balances Needed at Retirement at Various Life Expectancies"), 3, true));
    text(AddLabel(QStringLiteral("lblActBalanceNote"), {}), true);
    QGridLayout* balances = newGrid(4);
    for (int h = 0; h < 3; ++h) {
        QLabel* head = AddLabel(QStringLiteral("lblBalanceHead%1").arg(QLatin1String(HorizonLetters[h])), {}, 0, true);
        head->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        balances->addWidget(head, 0, h + 1);
    }
    QLabel* rates = AddLabel(QStringLiteral("lblRatesOfReturn"), QStringLiteral("Retirement Rates of Return"), 0, true);
    rates->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    balances->addWidget(rates, 0, 0);
    for (int r = 0; r < 3; ++r) {
        QLabel* rate = AddLabel(QStringLiteral("lblROR%1").arg(r + 1), {}, 0, true);
        rate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        balances->addWidget(rate, r + 1, 0);
        for (int h = 0; h < 3; ++h) {
            QLabel* value = AddLabel(QStringLiteral("lblBalance%1%2").arg(h + 1).arg(QLatin1String(HorizonLetters[r])), {});
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            balances->addWidget(value, r + 1, h + 1);
        }
    }
    column->addSpacing(12);
    text(AddLabel(QStringLiteral("lblNotesCaption"), QStringLiteral("Calculation Notes"), 3, true));
    text(AddLabel(QStringLiteral("lblNotes"), {}), true);

    FErrorGroup = new QWidget(content);
    FErrorGroup->setObjectName(QStringLiteral("lcgError"));
    auto* errorLayout = new QVBoxLayout(FErrorGroup);
    FErrorLabel = new QLabel(FErrorGroup);
    FErrorLabel->setObjectName(QStringLiteral("lblError"));
    FErrorLabel->setWordWrap(true);
    FErrorLabel->setAlignment(Qt::AlignCenter);
    QFont f = FErrorLabel->font();
    f.setPointSizeF(f.pointSizeF() + 6);
    FErrorLabel->setFont(f);
    errorLayout->addWidget(FErrorLabel);
    FErrorGroup->setVisible(false);
    pageLayout->addWidget(FErrorGroup, 1);
    pageLayout->addStretch();
}

TfrmDBCalcDBPlanValue::~TfrmDBCalcDBPlanValue() = default;

QLabel* TfrmDBCalcDBPlanValue::AddLabel(const QString& aName, const QString& aText, int aSizeDelta, bool aBold)
{
    auto* label = new QLabel(aText, FBody);
    label->setObjectName(aName);
    if (aSizeDelta != 0 || aBold) {
        QFont f = label->font();
        if (aSizeDelta != 0)
            f.setPointSizeF(f.pointSizeF() + aSizeDelta);
        f.setBold(aBold);
        label->setFont(f);
    }
    return label;
}

QString TfrmDBCalcDBPlanValue::ErrorText() const
{
    return FErrorGroup->isVisibleTo(this) ? FErrorLabel->text() : QString();
}

QString TfrmDBCalcDBPlanValue::LabelText(const QString& aName) const
{
    const QLabel* label = findChild<QLabel*>(aName);
    return label ? label->text() : QString();
}

void TfrmDBCalcDBPlanValue::UpdateDisplay(TPensionActionState aState)
{
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    setUpdatesEnabled(false);
    QTimer::singleShot(0, this, [page = QPointer<TfrmDBCalcDBPlanValue>(this)] {
        if (page)
            page->setUpdatesEnabled(true);
    });
    struct TClean
    {
        TfrmDBCalcDBPlanValue* Page;
        ~TClean() { Page->SetDirty(false); }
    } clean{this};

    // Printing lists every person who can be calculated; the page then shows its own person again.
    if (aState == pasPrinting)
        FData->PreparePrint();
    TRetirePerson& person = GetWorkingPerson();
    const bool isDB = person.PensionActType() == pptDB;
    const bool calculable = TdmDBCalcDBPlanValue::CanCalculate(person);
    FBody->setVisible(calculable);
    FErrorGroup->setVisible(!calculable);
    if (!calculable) {
        FErrorLabel->setText(isDB ? QStringLiteral("This select option for the defined benefit plan does not have a "
                                                   "monthly income. This analysis cannot be performed.")
                                  : QStringLiteral("This analysis is only available for defined benefit plans."));
        return;
    }
    FData->UpdateCalcs(WorkingWith());
    const auto set = [this](const QString& aName, const QString& aText) {
        if (QLabel* label = findChild<QLabel*>(aName))
            label->setText(aText);
    };
    set(QStringLiteral("lblTitle"), FData->Title());
    set(QStringLiteral("lblRetireDistCaption"), FData->RetireDistCaption());
    set(QStringLiteral("lblActBalanceNote"), FData->ActBalanceNote());
    set(QStringLiteral("lblRetireDistDescrip"), FData->RetireDistDescrip());
    for (int r = 0; r < 3; ++r)
        set(QStringLiteral("lblROR%1").arg(r + 1), TrimmedPercent(TdmDBCalcDBPlanValue::Rates[static_cast<std::size_t>(r)], 4));
    for (int h = 0; h < 3; ++h) {
        const QLatin1String letter(HorizonLetters[h]);
        set(QStringLiteral("lblLifeExpect%1").arg(letter), FData->GetLifeExpectCaption(h));
        set(QStringLiteral("lblBalanceHead%1").arg(letter), FData->GetLifeExpectCaption(h));
        set(QStringLiteral("lblTotalDist%1").arg(letter), FData->GetTotalDistCaption(h));
        for (int r = 0; r < 3; ++r)
            set(QStringLiteral("lblBalance%1%2").arg(h + 1).arg(QLatin1String(HorizonLetters[r])), FData->GetBalanceCaption(h, r));
    }
    set(QStringLiteral("lblHeaderTotal"), FData->GetTotalDistCaption(0));
    set(QStringLiteral("lblNotes"), FData->Notes());
}

void TfrmDBCalcDBPlanValue::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FData->AddPipelines(aPipelines, aHooks);
}

void RegisterPensionPages()
{
    RegisterPensionIcons();
    RegisterOverviewPage();
    RegisterFEGLIPage();
    RegisterOptionAtAgesPage();
    RegisterOptionCostPage();
    RegisterCashAnalysisPage();
    RegisterTSPSummaryPage();
    if (DBCalcFormClasses().IndexByClass(TfrmDBCalcDBPlanValue::ClassInfo()) < 0)
        RegisterDBCalcForm(TfrmDBCalcDBPlanValue::ClassInfo());
}

void TfrmDBCalcDBPlanValue::GetCapture(TCaptureList& aList)
{
    aList.append({FBody, QStringLiteral("DB Plan Value")});
}
