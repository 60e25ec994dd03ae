#include "gap/projection/DBCalcScenarios.h"

#include "gap/projection/GapScenarioClass.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "gap/scenarios/FedCalcScenarios.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <cmath>

namespace {

// Puts the analysis's scenario back and releases the editor's updates on
// every exit, a throw of the engine included.
class TActiveScenarioHold
{
public:
    explicit TActiveScenarioHold(TfrmGapScenarios& aEditor)
        : FEditor(aEditor), FSavedID(aEditor.ActiveScenarioID()), FInForce(aEditor.InForce())
    {
        FEditor.BeginUpdate();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TActiveScenarioHold()
    {
        try {
            // No scenario was chosen before: none is chosen now, not the first.
            if (FSavedID >= 0)
                FEditor.SetActiveScenarioID(FSavedID);
            else
                FEditor.SetNoActiveScenario(FInForce);
        } catch (const std::exception&) {
            // The editor reports its own failures.
        }
        FEditor.EndUpdate();
        QGuiApplication::restoreOverrideCursor();
    }
    TActiveScenarioHold(const TActiveScenarioHold&) = delete;
    TActiveScenarioHold& operator=(const TActiveScenarioHold&) = delete;

private:
    TfrmGapScenarios& FEditor;
    int FSavedID;
    const TScenarioDataItems* FInForce;
};

const char* const kEditorCaptions[] = {"First", "Second", "Third", "Fourth"};

} // namespace

TDBCalcFrameClass TfrmDBCalcScenarios::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("Scenario Compare");
        c.Descrip = QStringLiteral("Visually compare retirement scenarios.");
        c.PageOrder = 1200;
        c.AdvancedOnly = true;
        c.ImageBase = QStringLiteral("COMPARE_CHART");
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmDBCalcScenarios(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TfrmDBCalcScenarios::TfrmDBCalcScenarios(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced,
                                         TdmFedPenData* aPenData, TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs), FScenarios(std::make_unique<TComapreScenarios>())
{
    setObjectName(ClassName());
    ++FLoading;
    QWidget* displayPanel = CreateDockPanel(QStringLiteral("dpnlDisplayOptions"), QStringLiteral("Display Options"));
    {
        auto* ol = new QVBoxLayout(displayPanel);
        auto* axis = new QGroupBox(QStringLiteral("Income (Vertical) Axis"), displayPanel);
        FIncomeAxisGroup = axis;
        auto* al = new QVBoxLayout(axis);
        lrbnMonthlyIncome = new QRadioButton(QStringLiteral("Average Monthly Income"), axis);
        lrbnAnnualIncome = new QRadioButton(QStringLiteral("Annual Income"), axis);
        auto* g = new QButtonGroup(this);
        g->addButton(lrbnMonthlyIncome);
        g->addButton(lrbnAnnualIncome);
        lrbnMonthlyIncome->setChecked(true);
        al->addWidget(lrbnMonthlyIncome);
        al->addWidget(lrbnAnnualIncome);
        ol->addWidget(axis);
        ol->addStretch(1);
        connect(lrbnAnnualIncome, &QRadioButton::toggled, this, [this] { OptionChanged(); });
    }
    for (int i = 0; i < SidePanels()->PanelCount(); ++i)
        SidePanels()->SetPanelAutoHide(SidePanels()->Panel(i), true);
    QWidget* client = SidePanels()->Client();
    auto* top = new QVBoxLayout(client);

    FErrorGroup = new QWidget(client);
    auto* el = new QVBoxLayout(FErrorGroup);
    el->addStretch(1);
    auto* header = new QLabel(QStringLiteral("Unable to Compare Scenarios"), FErrorGroup);
    QFont hf = header->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() * 1.5);
    header->setFont(hf);
    header->setAlignment(Qt::AlignCenter);
    lblError = new QLabel(FErrorGroup);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setWordWrap(true);
    lblError->setAlignment(Qt::AlignCenter);
    el->addWidget(header);
    el->addWidget(lblError);
    el->addStretch(1);
    top->addWidget(FErrorGroup);

    FCompareGroup = new QWidget(client);
    auto* cl = new QVBoxLayout(FCompareGroup);
    cl->setContentsMargins(0, 0, 0, 0);
    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel(QStringLiteral("Compare:"), FCompareGroup));
    lrbnCompareIncomes = new QRadioButton(QStringLiteral("Incomes"), FCompareGroup);
    lrbnCompareBalances = new QRadioButton(QStringLiteral("Balances"), FCompareGroup);
    auto* group = new QButtonGroup(this);
    group->addButton(lrbnCompareIncomes);
    group->addButton(lrbnCompareBalances);
    lrbnCompareBalances->setChecked(true);
    options->addWidget(lrbnCompareIncomes);
    options->addWidget(lrbnCompareBalances);
    options->addSpacing(20);

    FSelectGroup = new QWidget(FCompareGroup);
    auto* sl = new QHBoxLayout(FSelectGroup);
    sl->setContentsMargins(0, 0, 0, 0);
    chkCompareAll = new QCheckBox(QStringLiteral("Compare All Scenarios"), FSelectGroup);
    sl->addWidget(chkCompareAll);
    lblNumToCompare = new QLabel(QStringLiteral("# to Compare"), FSelectGroup);
    sl->addWidget(lblNumToCompare);
    spnNumToCompare = new QSpinBox(FSelectGroup);
    spnNumToCompare->setRange(2, 4);
    spnNumToCompare->setValue(2);
    sl->addWidget(spnNumToCompare);
    FEditorGroup = new QWidget(FSelectGroup);
    auto* edl = new QHBoxLayout(FEditorGroup);
    edl->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < FEditors.size(); ++i) {
        FEditorItems[i] = new QWidget(FEditorGroup);
        auto* il = new QHBoxLayout(FEditorItems[i]);
        il->setContentsMargins(0, 0, 0, 0);
        il->addWidget(new QLabel(QLatin1String(kEditorCaptions[i]), FEditorItems[i]));
        FEditors[i] = new QComboBox(FEditorItems[i]);
        FEditors[i]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        il->addWidget(FEditors[i]);
        edl->addWidget(FEditorItems[i]);
        connect(FEditors[i], &QComboBox::currentIndexChanged, this, [this] { OptionChanged(); });
    }
    sl->addWidget(FEditorGroup);
    options->addWidget(FSelectGroup);
    options->addStretch(1);
    cl->addLayout(options);

    chrtCompare = new QCustomPlot(FCompareGroup);
    chrtCompare->setObjectName(QStringLiteral("chrtCompare"));
    chrtCompare->legend->setVisible(true);
    chrtCompare->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
    cl->addWidget(chrtCompare, 1);
    top->addWidget(FCompareGroup, 1);

    connect(lrbnCompareIncomes, &QRadioButton::toggled, this, [this] { OptionChanged(); });
    connect(chkCompareAll, &QCheckBox::toggled, this, [this] { OptionChanged(); });
    connect(spnNumToCompare, &QSpinBox::valueChanged, this, [this] { OptionChanged(); });
    --FLoading;
}

TfrmDBCalcScenarios::~TfrmDBCalcScenarios() = default;

bool TfrmDBCalcScenarios::CompareIncomes() const
{
    return lrbnCompareIncomes->isChecked();
}

void TfrmDBCalcScenarios::SetCompareIncomes(bool aValue)
{
    (aValue ? lrbnCompareIncomes : lrbnCompareBalances)->setChecked(true);
}

QString TfrmDBCalcScenarios::ErrorText() const
{
    return FErrorGroup->isHidden() ? QString() : lblError->text();
}

void TfrmDBCalcScenarios::OptionChanged()
{
    if (FLoading == 0)
        UpdateDisplay(pasDisplay);
}

int TfrmDBCalcScenarios::NumToCompare(int aScenarioCount) const
{
    if (!chkCompareAll->isHidden() && chkCompareAll->isChecked())
        return aScenarioCount;
    return spnNumToCompare->value();
}

void TfrmDBCalcScenarios::RefillEditors(const QStringList& aNames, const QList<int>& aIDs)
{
    ++FLoading;
    QStringList names = aNames;
    QList<int> ids = aIDs;
    for (QComboBox* editor : FEditors) {
        if (ids.size() <= 1 && editor != FEditors[0] && editor != FEditors[1])
            break;
        const int held = editor->currentData().isValid() ? editor->currentData().toInt() : -1;
        editor->clear();
        for (int i = 0; i < ids.size(); ++i)
            editor->addItem(names[i], ids[i]);
        int idx = editor->findData(held);
        if (idx < 0 && !ids.isEmpty()) {
            // The smallest id left.
            idx = static_cast<int>(std::min_element(ids.begin(), ids.end()) - ids.begin());
        }
        editor->setCurrentIndex(idx);
        if (idx >= 0) {
            names.removeAt(idx);
            ids.removeAt(idx);
        }
    }
    --FLoading;
}

void TfrmDBCalcScenarios::UpdateDisplay(TPensionActionState aState)
{
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    ++FLoading;
    QStringList names;
    QList<int> ids;
    QString error;
    auto* editor = dynamic_cast<TfrmGapScenarios*>(ScenarioEditor);
    if (!ScenarioEditor)
        error = QStringLiteral("Scenario Editor not accessible.");
    else if (!editor)
        error = QStringLiteral("Scenario Editor is the wrong type [%1]").arg(QString::fromLatin1(typeid(*ScenarioEditor).name()));
    else {
        editor->GetScenarios(names, ids);
        if (ids.size() <= 1)
            error = QStringLiteral("Scenario Comparison is only available when there are two ore more scenarios.");
    }
    FIncomeAxisGroup->setEnabled(CompareIncomes());
    lblError->setText(error);
    FErrorGroup->setVisible(!error.isEmpty());
    FCompareGroup->setVisible(error.isEmpty());
    FScenarios->Clear();
    if (error.isEmpty()) {
        const int s = static_cast<int>(ids.size());
        FSelectGroup->setVisible(s > 2);
        if (s > 2) {
            chkCompareAll->setVisible(s == 3 || s == 4);
            const bool all = !chkCompareAll->isHidden() && chkCompareAll->isChecked();
            spnNumToCompare->setVisible(!all);
            lblNumToCompare->setVisible(!all);
            spnNumToCompare->setMaximum(std::min(s, 4));
            const int n = NumToCompare(s);
            FEditorGroup->setVisible(!all && n < s);
            FEditorGroup->setEnabled(!all);
            FEditorItems[0]->setVisible(true);
            FEditorItems[1]->setVisible(true);
            FEditorItems[2]->setVisible(n >= 3 && s > 3);
            FEditorItems[3]->setVisible(n >= 4 && s > 4);
            if (!all)
                RefillEditors(names, ids);
        }
        --FLoading;
        try {
            BuildChart();
        } catch (const std::exception& e) {
            lblError->setText(QStringLiteral("The scenarios could not be compared: %1").arg(ExceptionMessage(e)));
            FErrorGroup->show();
            FCompareGroup->hide();
        }
    } else {
        --FLoading;
        chrtCompare->clearGraphs();
        chrtCompare->replot();
    }
    SetDirty(false);
}

void TfrmDBCalcScenarios::BuildChart()
{
    chrtCompare->clearGraphs();
    const bool incomes = CompareIncomes();
    const bool annual = incomes && lrbnAnnualIncome->isChecked();
    chrtCompare->yAxis->setLabel(!incomes ? QStringLiteral("End-of-Year Balances")
                                 : annual ? QStringLiteral("Annual Income")
                                          : QStringLiteral("Average Monthly Income"));
    chrtCompare->xAxis->setLabel(RetireCalcs().HasSpouse() ? QStringLiteral("Client/Spouse's Age")
                                                           : QStringLiteral("Client's Age"));
    auto* editor = dynamic_cast<TfrmGapScenarios*>(ScenarioEditor);
    if (!editor)
        return;
    QStringList names;
    QList<int> ids;
    editor->GetScenarios(names, ids);
    const int s = static_cast<int>(ids.size());
    const int n = NumToCompare(s);
    const bool all = !chkCompareAll->isHidden() && chkCompareAll->isChecked();
    if (!all && n < s) {
        for (int i = 0; i < n && i < static_cast<int>(FEditors.size()); ++i)
            if (FEditors[i]->currentIndex() >= 0)
                FScenarios->Add(FEditors[i]->currentData().toInt(), FEditors[i]->currentText());
    } else {
        for (int i = 0; i < s; ++i)
            FScenarios->Add(ids[i], names[i]);
    }

    {
        TActiveScenarioHold hold(*editor);
        for (int k = 0; k < FScenarios->Count(); ++k) {
            TComapreScenario& sc = FScenarios->Items(k);
            sc.Values.Clear();
            editor->SetActiveScenarioID(sc.ID);
            TRetireValuesTimePeriods& table =
                annual ? RetireCalcs().RetireValues().AnnualValues() : RetireCalcs().RetireValues().MonthlyAvgs();
            for (int i = 0; i < table.Count(); ++i) {
                const TRetireValuesTimePeriod& p = table[i];
                const Currency v = incomes ? p.GetTotalIncome({}, {}, rittAfterTax) : p.TotalBalance();
                // A person not yet retired in the period carries no age of its own there.
                const auto ageOf = [&](TClientSpouse aCS) {
                    const double a = p.Age(aCS);
                    return std::lround(a > 0 ? a : TRetirePersonBase::CalcRetireAge(RetireCalcs().Persons(aCS).DOB(), p.Date()));
                };
                const int age = static_cast<int>(ageOf(csClient));
                QString caption = QString::number(age);
                if (RetireCalcs().HasSpouse())
                    caption += QLatin1Char('/') + QString::number(ageOf(csSpouse));
                sc.Values.Add(age, caption, Currency(std::round(v.ToDouble())));
            }
        }
    }
    FScenarios->AlignAges();
    const std::vector<bool> edges = FScenarios->EdgePositions();
    QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
    static const QColor kColors[] = {QColor(0x2e, 0x86, 0xc1), QColor(0xe6, 0x7e, 0x22), QColor(0x27, 0xae, 0x60),
                                     QColor(0x8e, 0x44, 0xad), QColor(0xc0, 0x39, 0x2b), QColor(0x7f, 0x8c, 0x8d)};
    double maxY = 0;
    for (int k = 0; k < FScenarios->Count(); ++k) {
        std::vector<double> x, y;
        FScenarios->SeriesPoints(k, edges, x, y);
        QCPGraph* g = chrtCompare->addGraph();
        g->setName(FScenarios->Items(k).Name);
        QColor c = kColors[k % std::size(kColors)];
        g->setPen(QPen(c, 1));
        c.setAlpha(140);
        g->setBrush(c);
        g->setData(QVector<double>(x.begin(), x.end()), QVector<double>(y.begin(), y.end()), true);
        for (double v : y)
            if (std::isfinite(v))
                maxY = std::max(maxY, v);
    }
    if (FScenarios->Count() > 0) {
        const TComareChartValues& first = FScenarios->Items(0).Values;
        for (int i = 0; i < first.Count(); ++i)
            ticker->addTick(i, first.Items(i).Caption);
        chrtCompare->xAxis->setRange(-0.5, first.Count() - 0.5);
    }
    chrtCompare->xAxis->setTicker(ticker);
    chrtCompare->yAxis->setRange(0, maxY > 0 ? maxY * 1.08 : 1);
    chrtCompare->replot();
}

void RegisterScenarioComparePage()
{
    if (DBCalcFormClasses().IndexByClass(TfrmDBCalcScenarios::ClassInfo()) < 0)
        RegisterDBCalcForm(TfrmDBCalcScenarios::ClassInfo());
}
