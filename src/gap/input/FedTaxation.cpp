#include "gap/input/FedTaxation.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Clock.h"
#include "gap/input/InputPageEditors.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/retirement/RetireTaxTableModels.h"
#include "model/tax/tables/TaxTableTiers.h"
#include "platform/firebird/FBDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <typeinfo>
#include <utility>

namespace {

constexpr int NeutralFactor = 5; // factor 1.0

QString Money(Currency aValue) { return QStringLiteral("$") + QLocale().toString(std::round(aValue.ToDouble()), 'f', 0); }

QString TaxFactorText(double aFraction)
{
    return QLocale().toString(aFraction * 100, 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$"))) +
           QLatin1Char('%');
}

} // namespace

TframeFedTaxation::TframeFedTaxation(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData)
    : TframeBaseAdvPension(ClassInfo(), aOwner, aCalcs, aData), FLinks([this] { return PensionRow(); })
{
    BeginLoad();
    BuildControls();
    FLinks.OnUserEdit = [this](QWidget*) {
        if (Loading())
            return;
        DoDataChanged(true);
        RefreshPreview();
    };
    EndLoad();
}

TframeBaseAdvPensionClass TframeFedTaxation::ClassInfo()
{
    static const TAdvPensionClassInfo info = [] {
        TAdvPensionClassInfo i;
        i.ClassName = QStringLiteral("TframeFedTaxation");
        i.Caption = [] { return QStringLiteral("Taxation"); };
        i.Order = 15;
        i.PageAvailable = [](const TRetireCalcs& aCalcs) { return aCalcs.Settings().TaxMethod() == rtmTaxWise; };
        i.Create = [](QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData) -> TframeBaseAdvPension* {
            return new TframeFedTaxation(aOwner, aCalcs, aData);
        };
        return i;
    }();
    return &info;
}

TFBDataSet* TframeFedTaxation::PensionRow() const
{
    if (!PenData())
        return nullptr;
    TFBDataSet& ds = PenData()->Pension();
    return ds.Active() && !ds.IsEmpty() ? &ds : nullptr;
}

void TframeFedTaxation::BuildControls()
{
    QVBoxLayout* left = nullptr;
    QVBoxLayout* right = nullptr;
    QWidget* body = BuildColumns(left, right);

    QGroupBox* fed = GapGroupBox(body, "lgFederalTaxation", QStringLiteral("Federal Taxation"));
    auto* fedForm = new QFormLayout(fed);
    FFedMethod[ftmInternalModel] = GapRadio(fed, "rbtnFedTaxMethodInternal", QStringLiteral("Use Tax Table from Year"));
    FFedModel = GapComboEditor(fed, "dbicbFedTaxModel");
    TBaseFederalTaxTableModelClasses models;
    models.Assign(BaseFederalTaxTableModelClasses());
    models.SortOldestToYoungest();
    for (int i = 0; i < models.Count(); ++i)
        FFedModel->addItem(models[i]->Descrip(), models[i]->ID());
    fedForm->addRow(FFedMethod[ftmInternalModel], FFedModel);
    FFedMethod[ftmCustomModel] = GapRadio(fed, "rbtnFedTaxMethodCustom", QStringLiteral("Use Custom Federal Tax Table"));
    FFedCustom = GapComboEditor(fed, "dbicbFedTaxCustomTable");
    auto* fedCustomRow = new QHBoxLayout;
    fedCustomRow->addWidget(FFedCustom, 1);
    auto* fedEdit = new QToolButton(fed);
    fedEdit->setObjectName(QStringLiteral("btnEditFedTables"));
    fedEdit->setText(QStringLiteral("..."));
    fedCustomRow->addWidget(fedEdit);
    fedForm->addRow(FFedMethod[ftmCustomModel], fedCustomRow);
    FFedDeduct = GapDoubleEditor(fed, "dbcurFedDeduct", 0, 999999, 0, QStringLiteral("$"));
    fedForm->addRow(QStringLiteral("Total Federal Deductions"), FFedDeduct);
    FCapGains = GapDoubleEditor(fed, "dbcurCapGains", 0, 90, 2, {}, QStringLiteral("%"));
    fedForm->addRow(QStringLiteral("Capital Gains Tax Bracket"), FCapGains);
    left->addWidget(fed);

    QGroupBox* state = GapGroupBox(body, "lgStateTaxation", QStringLiteral("State Taxation"));
    auto* stateForm = new QFormLayout(state);
    FStateMethod[stmNone] = GapRadio(state, "rbtnStateTaxNone", QStringLiteral("Do Not Consider State Taxation"));
    stateForm->addRow(FStateMethod[stmNone]);
    FStateMethod[stmCustomModel] = GapRadio(state, "rbtnStateTaxCustom", QStringLiteral("Use Custom Tax Table"));
    FStateCustom = GapComboEditor(state, "dbicbStateTaxCustomTable");
    auto* stateCustomRow = new QHBoxLayout;
    stateCustomRow->addWidget(FStateCustom, 1);
    auto* stateEdit = new QToolButton(state);
    stateEdit->setObjectName(QStringLiteral("btnEditStateTables"));
    stateEdit->setText(QStringLiteral("..."));
    stateCustomRow->addWidget(stateEdit);
    stateForm->addRow(FStateMethod[stmCustomModel], stateCustomRow);
    FStateMethod[stmFlatTax] = GapRadio(state, "rbtnStateTaxFlat", QStringLiteral("Use Flat Percent"));
    FStateRate = GapDoubleEditor(state, "dbcurStateTaxRate", 0, 90, 2, {}, QStringLiteral("%"));
    stateForm->addRow(FStateMethod[stmFlatTax], FStateRate);
    FStateDeduct = GapDoubleEditor(state, "dbcurStateDeduct", 0, 9999999.99, 0, QStringLiteral("$"));
    stateForm->addRow(QStringLiteral("Total State Deductions"), FStateDeduct);
    left->addWidget(state);

    QGroupBox* marginal = GapGroupBox(body, "lgMarginalTaxRate", QStringLiteral("Marginal Tax Rate"));
    auto* marginalLayout = new QVBoxLayout(marginal);
    auto* marginalText = new QLabel(QStringLiteral("Enter the Marginal Tax Bracket for this Year (combined Federal and "
                                                   "State) that Retirement Contributions are Subject to"),
                                    marginal);
    marginalText->setWordWrap(true);
    marginalLayout->addWidget(marginalText);
    FMarginal = GapDoubleEditor(marginal, "dbcurMarginalTaxBracket", 0, 99.99, 2, {}, QStringLiteral("%"));
    marginalLayout->addWidget(FMarginal);
    left->addWidget(marginal);

    QGroupBox* factor = GapGroupBox(body, "lgTaxRateFactor", QStringLiteral("Tax Rate Factor"));
    auto* factorForm = new QFormLayout(factor);
    auto slider = [factor](const char* aName, int aMin, int aMax) {
        auto* s = new QSlider(Qt::Horizontal, factor);
        s->setObjectName(QLatin1String(aName));
        s->setRange(aMin, aMax);
        s->setTickPosition(QSlider::TicksBelow);
        return s;
    };
    FFactor = slider("tbTaxRateFactor", 0, 25);
    FFactorLabel = new QLabel(factor);
    auto* factorRow = new QHBoxLayout;
    factorRow->addWidget(FFactor, 1);
    factorRow->addWidget(FFactorLabel);
    factorForm->addRow(QStringLiteral("Tax Factor Rate"), factorRow);
    FFactorYear = slider("tbTaxRateFactorYear", 1, 25);
    FYearLabel = new QLabel(factor);
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(FFactorYear, 1);
    yearRow->addWidget(FYearLabel);
    factorForm->addRow(QStringLiteral("Start Year"), yearRow);
    FAdjustThreshold = new QCheckBox(QStringLiteral("Adjust \"Tax Distribution Threshold\" with Factor"), factor);
    FAdjustThreshold->setObjectName(QStringLiteral("dbchkAdjustTaxThreshold"));
    factorForm->addRow(FAdjustThreshold);
    left->addWidget(factor);
    left->addStretch(1);

    QGroupBox* preview = GapGroupBox(body, "lgTaxPreview", QStringLiteral("Quick Tax Bracket Preview"));
    auto* previewLayout = new QVBoxLayout(preview);
    auto* previewText = new QLabel(QStringLiteral("The Grid Below Shows the Effective Combined Tax-Brackets, in Today's "
                                                  "Dollars. Tax-Tables from Prior Years use the Pre-Retirement Inflation "
                                                  "Factor from the \"Retirement Incomes\" Tab."),
                                   preview);
    previewText->setWordWrap(true);
    previewLayout->addWidget(previewText);
    FShowAdjustment = new QCheckBox(QStringLiteral("Show Adjustment for \"%1\"").arg(QStringLiteral("Tax Factor Rate")), preview);
    FShowAdjustment->setObjectName(QStringLiteral("lcbShowAdjForTaxFactor"));
    FShowAdjustment->setChecked(true);
    previewLayout->addWidget(FShowAdjustment);
    FPreview = new QTableWidget(0, 4, preview);
    FPreview->setObjectName(QStringLiteral("bndvwTaxes"));
    FPreview->setHorizontalHeaderLabels({QStringLiteral("Low"), QStringLiteral("High"), QStringLiteral("Base Tax"),
                                         QStringLiteral("Rate")});
    FPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FPreview->verticalHeader()->hide();
    FPreview->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FPreview->setMinimumHeight(FPreview->fontMetrics().height() * 16);
    previewLayout->addWidget(FPreview);
    right->addWidget(preview);
    right->addStretch(1);

    FLinks.Add(FFedModel, QStringLiteral("FedTaxModel_ID"));
    FLinks.Add(FFedCustom, QStringLiteral("FEDTAXCUSTOMTABLE_ID"));
    FLinks.Add(FFedDeduct, QStringLiteral("FedTaxDeductions"));
    FLinks.Add(FCapGains, QStringLiteral("FedStCapitalGainsBracket"));
    FLinks.Add(FMarginal, QStringLiteral("MarginalTaxBracket"));
    FLinks.Add(FStateCustom, QStringLiteral("STATETAXCUSTOMTABLE_ID"));
    FLinks.Add(FStateRate, QStringLiteral("STATETAXRATE"));
    FLinks.Add(FStateDeduct, QStringLiteral("StateTaxDeductions"));
    FLinks.Add(FAdjustThreshold, QStringLiteral("AdjustTaxThresholdWithRate"));

    for (QRadioButton* b : {FFedMethod[0], FFedMethod[1], FStateMethod[0], FStateMethod[1], FStateMethod[2]})
        connect(b, &QRadioButton::clicked, this, &TframeFedTaxation::MethodClicked);
    for (QSlider* s : {FFactor, FFactorYear})
        connect(s, &QSlider::valueChanged, this, [this, s] {
            if (Loading())
                return;
            if (TFBDataSet* row = PensionRow())
                TFieldLinks::WriteIfDiffers(row, s == FFactor ? QStringLiteral("TaxRateFactor")
                                                              : QStringLiteral("TaxRateFactorYear"),
                                            TFBValue::FromInteger(s->value()));
            DoDataChanged(true);
            RefreshPreview();
            UpdateControls();
        });
    connect(FShowAdjustment, &QCheckBox::clicked, this, [this] {
        if (!Loading())
            RefreshPreview();
    });
    // The settings page opens at the table the button stands beside.
    for (const std::pair<QToolButton*, QComboBox*>& edit : {std::pair{fedEdit, FFedCustom}, std::pair{stateEdit, FStateCustom}}) {
        QComboBox* box = edit.second;
        connect(edit.first, &QToolButton::clicked, this, [this, box] {
            const QVariant id = box->currentData();
            DoEditSetup(QStringLiteral("Gap Analysis:Retirement Tax Tables"), id.isValid() ? id.toString() : QString());
        });
    }
}

int TframeFedTaxation::FedMethod() const { return FFedMethod[ftmCustomModel]->isChecked() ? 1 : 0; }

int TframeFedTaxation::StateMethod() const
{
    return FStateMethod[stmFlatTax]->isChecked() ? 2 : FStateMethod[stmCustomModel]->isChecked() ? 1 : 0;
}

void TframeFedTaxation::MethodClicked()
{
    if (Loading())
        return;
    DoDataChanged(true);
    UpdateControls();
}

void TframeFedTaxation::FillCustomTables()
{
    auto fill = [this](QComboBox* aBox, const TCustomTaxTableModels& aTables) {
        const QSignalBlocker block(aBox);
        aBox->clear();
        for (int i = 0; i < aTables.Count(); ++i)
            aBox->addItem(aTables[i].Name(), aTables[i].ID());
    };
    BeginLoad();
    // The page offers the schedules the projection reads, not a list of its own.
    if (const TCustomTaxTableModels* fed = RetireCustomTaxModels(tttFederal))
        fill(FFedCustom, *fed);
    if (const TCustomTaxTableModels* state = RetireCustomTaxModels(tttState))
        fill(FStateCustom, *state);
    // The stored ids are shown again without counting as a change.
    FLinks.Load();
    EndLoad();
}

void TframeFedTaxation::LoadData()
{
    TframeBaseAdvPension::LoadData();
    BeginLoad();
    FillCustomTables();
    FLinks.Load();
    const TFBField* fed = FLinks.Field(QStringLiteral("FedTaxMethod_ID"));
    FFedMethod[fed && !fed->IsNull() && fed->AsInteger() == 1 ? 1 : 0]->setChecked(true);
    const TFBField* st = FLinks.Field(QStringLiteral("StateTaxMethod_ID"));
    const int state = st && !st->IsNull() ? st->AsInteger() : 0;
    FStateMethod[state == 2 ? 2 : state == 1 ? 1 : 0]->setChecked(true);
    auto position = [this](const char* aField, int aDefault) {
        const TFBField* f = FLinks.Field(QLatin1String(aField));
        return f && !f->IsNull() ? f->AsInteger() : aDefault;
    };
    {
        const QSignalBlocker a(FFactor);
        const QSignalBlocker b(FFactorYear);
        FFactor->setValue(position("TaxRateFactor", NeutralFactor));
        FFactorYear->setValue(position("TaxRateFactorYear", 1));
    }
    EndLoad();
}

void TframeFedTaxation::SaveData()
{
    TFBDataSet* row = PensionRow();
    if (!row)
        return;
    TFieldLinks::WriteIfDiffers(row, QStringLiteral("FedTaxMethod_ID"), TFBValue::FromInteger(FedMethod()));
    TFieldLinks::WriteIfDiffers(row, QStringLiteral("StateTaxMethod_ID"), TFBValue::FromInteger(StateMethod()));
}

void TframeFedTaxation::AssignCalcValues()
{
    // Nothing to give before the client's row is loaded.
    if (!PensionRow() || Loading())
        return;
    TRetireIncomeDollarModel& d = RetireCalcs().RetireValues().IncomeModels().DollarModel();
    const bool custom = FedMethod() == 1;
    QComboBox* model = custom ? FFedCustom : FFedModel;
    d.SetFedTaxMethod(custom ? ftmCustomModel : ftmInternalModel);
    d.SetFedTaxModelID(model->currentIndex() >= 0 ? model->currentData().toInt() : -1);
    d.FedTaxModelName = model->currentText();
    d.SetFedDeduct(GapMoney(FFedDeduct->value()));
    d.SetCapitalGainsRate(FCapGains->value());
    const auto state = static_cast<TStateTaxMethod>(StateMethod());
    d.SetStateTaxMethod(state);
    if (state == stmCustomModel) {
        d.SetStateTaxModelID(FStateCustom->currentIndex() >= 0 ? FStateCustom->currentData().toInt() : -1);
        d.StateTaxModelName = FStateCustom->currentText();
    } else if (state == stmFlatTax) {
        d.SetStateTaxPercent(FStateRate->value());
    }
    d.SetStateDeduct(GapMoney(FStateDeduct->value()));
    BeginLoad();
    d.SetMarginalTaxBracket(FMarginal->value());
    const int year = FFactorYear->value();
    d.SetTaxFactorYear(year >= 1 && year <= 25 ? year : 1);
    if (FFactorYear->value() != d.TaxFactorYear())
        FFactorYear->setValue(d.TaxFactorYear());
    const int rate = FFactor->value();
    d.SetTaxFactorRate(static_cast<TRetireTaxFactorRate>(rate >= 0 && rate <= 25 ? rate : NeutralFactor));
    if (FFactor->value() != int(d.TaxFactorRate()))
        FFactor->setValue(int(d.TaxFactorRate()));
    d.SetAdjustDistThresholdWithFactor(FAdjustThreshold->isChecked());
    EndLoad();
    FYearLabel->setText(QStringLiteral("[Year #%1]").arg(d.TaxFactorYear()));
    FFactorLabel->setText(QStringLiteral("[%1]").arg(TaxFactorText(d.TaxFactorRatePercent())));
}

void TframeFedTaxation::RefreshPreview()
{
    AssignCalcValues();
    const TRetireIncomeDollarModel& d = RetireCalcs().RetireValues().IncomeModels().DollarModel();
    TTaxTableTiers tiers;
    const TFBField* cola = FLinks.Field(QStringLiteral("PreRetireInflation"));
    d.GetEffectiveTaxBrackets(Clock::CurrentYear(), tiers, cola && !cola->IsNull() ? cola->AsFloat() : 0);
    if (FShowAdjustment->isChecked())
        tiers.AdjRates(d.TaxFactorRatePercent(), RetireCalcs().Settings().TaxWiseMaxTaxRate());
    FPreview->setRowCount(tiers.Count());
    for (int i = 0; i < tiers.Count(); ++i) {
        const TTaxTableTier& t = tiers[i];
        const QStringList cells{Money(t.Low()), i == tiers.Count() - 1 ? QStringLiteral("N/A") : Money(t.High()),
                                Money(t.BaseTax()), QLocale().toString(t.Percent(), 'f', 2) + QLatin1Char('%')};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FPreview->setItem(i, c, item);
        }
    }
}

QList<QStringList> TframeFedTaxation::PreviewRows() const
{
    QList<QStringList> rows;
    for (int r = 0; r < FPreview->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << (FPreview->item(r, c) ? FPreview->item(r, c)->text() : QString());
        rows << cells;
    }
    return rows;
}

void TframeFedTaxation::UpdateControls()
{
    TframeBaseAdvPension::UpdateControls();
    if (FUpdatingControls)
        return;
    FUpdatingControls = true;
    const int fed = FedMethod();
    FFedModel->setEnabled(fed == 0);
    FFedCustom->setEnabled(fed == 1);
    const int state = StateMethod();
    FStateCustom->setEnabled(state == 1);
    FStateRate->setEnabled(state == 2);
    FStateDeduct->setEnabled(state == 1 || state == 2);
    const int r = FFactor->value() >= 0 && FFactor->value() <= 25 ? FFactor->value() : NeutralFactor;
    FFactorYear->setEnabled(r != NeutralFactor);
    FAdjustThreshold->setEnabled(r != NeutralFactor);
    FShowAdjustment->setEnabled(r != NeutralFactor);
    CheckData();
    FUpdatingControls = false;
    RefreshPreview();
}

void TframeFedTaxation::CheckData()
{
    TframeBaseAdvPension::CheckData();
    const int fed = FedMethod();
    // Before the tax layer installed its schedules there is nothing to choose from or check against.
    const TCustomTaxTableModels* fedTables = RetireCustomTaxModels(tttFederal);
    const TCustomTaxTableModels* stateTables = RetireCustomTaxModels(tttState);
    if (fed == 1 && fedTables && !fedTables->IDExists(FFedCustom->currentData().toInt()))
        AddErrorMsg(FFedCustom, bdtError, QStringLiteral("No custom federal tax model selected."));
    if (fed == 0 && !BaseFederalTaxTableModelClasses().IDExists(FFedModel->currentData().toInt()))
        AddErrorMsg(FFedModel, bdtError, QStringLiteral("No federal tax model selected."));
    if (StateMethod() == 1 && stateTables && !stateTables->IDExists(FStateCustom->currentData().toInt()))
        AddErrorMsg(FStateCustom, bdtError, QStringLiteral("No state tax model selected."));
}

void TframeFedTaxation::SetupChanged(TSetupChangedDataSet aDataChanged)
{
    if (aDataChanged.Contains(scdRetireTaxTables)) {
        FillCustomTables();
        UpdateControls();
    }
}
