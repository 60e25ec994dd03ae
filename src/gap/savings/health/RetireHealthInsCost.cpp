#include "gap/savings/health/RetireHealthInsCost.h"

#include "gap/savings/health/RetireHealthInsCostClass.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "ui/framework/BandedGridView.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>

namespace {

// "$,0;($,0)".
QString HealthWholeDollars(Currency aValue)
{
    const QString text = WholeMoney(Currency(std::fabs(aValue.ToDouble())));
    return aValue < Currency() ? QStringLiteral("(%1)").arg(text) : text;
}

} // namespace

int TRetireHealthInsCostDataSource::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : FYears.Count();
}

QVariant TRetireHealthInsCostDataSource::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid() || aIndex.row() >= FYears.Count())
        return {};
    const int c = aIndex.column();
    if (aRole == Qt::TextAlignmentRole)
        return c == hcAges ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (aRole != Qt::DisplayRole && aRole != Qt::EditRole)
        return {};
    const TRetireHealthInsYear& y = FYears[aIndex.row()];
    if (c == hcAges)
        return y.AgeDescrip();
    Currency v;
    switch (c) {
    case hcBiWeekly: v = y.BiWeeklyPremium(); break;
    case hcMonthly: v = y.MonthlyPremium(); break;
    case hcAnnual: v = y.AnnualPremium(); break;
    case hcAccum: v = y.AccumPremium(); break;
    case hcChange: v = y.AnnualPremiumChange(); break;
    default: return {};
    }
    return aRole == Qt::EditRole ? QVariant(v.ToDouble()) : QVariant(HealthWholeDollars(v));
}

QVariant TRetireHealthInsCostDataSource::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    static const char* const captions[hcCount] = {"Age", "Bi-Weekly", "Monthly", "Annually", "Accumulated Cost",
                                                  "Annual Premium Change"};
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole || aSection < 0 || aSection >= hcCount)
        return {};
    return QLatin1String(captions[aSection]);
}

TfrmRetireHealthInsCost::TfrmRetireHealthInsCost(QWidget* aOwner)
    : QWidget(aOwner), FCalcs(std::make_unique<TRetireHealthInsCalcs>())
{
    setObjectName(QStringLiteral("TfrmRetireHealthInsCost"));
    ++FLoading;
    auto* v = new QVBoxLayout(this);
    auto* inputs = new QWidget(this);
    inputs->setMaximumWidth(420);
    auto* form = new QFormLayout(inputs);
    FPremium = new QDoubleSpinBox(inputs);
    FPremium->setObjectName(QStringLiteral("curPremium"));
    FPremium->setDecimals(0);
    FPremium->setRange(0, 999999);
    FPremium->setPrefix(QStringLiteral("$"));
    FPremium->setGroupSeparatorShown(true);
    form->addRow(QStringLiteral("Current Premium"), FPremium);
    FFrequency = new QComboBox(inputs);
    FFrequency->setObjectName(QStringLiteral("icbPremiumFreq"));
    for (int i = 0; i < static_cast<int>(RetireHealthInsFreqCaptions.size()); ++i)
        FFrequency->addItem(QLatin1String(RetireHealthInsFreqCaptions.at(static_cast<std::size_t>(i))), i);
    form->addRow(QStringLiteral("Premium Frequency"), FFrequency);
    FIncrease = new QDoubleSpinBox(inputs);
    FIncrease->setObjectName(QStringLiteral("curAnnualInc"));
    FIncrease->setDecimals(4);
    FIncrease->setRange(0, 29.9999);
    FIncrease->setSuffix(QStringLiteral("%"));
    FIncrease->setValue(6);
    form->addRow(QStringLiteral("Annual Increase in Premium"), FIncrease);
    v->addWidget(inputs);

    FGrid = new TBandedGridView(this);
    FGrid->setObjectName(QStringLiteral("grdHealthIns"));
    FdsData = new TRetireHealthInsCostDataSource(FCalcs->Years(), this);
    FGrid->SetModel(FdsData);
    const int age = FGrid->AddBand(QString());
    const int premium = FGrid->AddBand(QStringLiteral("Premium"));
    const int last = FGrid->AddBand(QString());
    FGrid->SetColumnBand(TRetireHealthInsCostDataSource::hcAges, age);
    for (int c : {TRetireHealthInsCostDataSource::hcBiWeekly, TRetireHealthInsCostDataSource::hcMonthly,
                  TRetireHealthInsCostDataSource::hcAnnual})
        FGrid->SetColumnBand(c, premium);
    FGrid->SetColumnBand(TRetireHealthInsCostDataSource::hcAccum, last);
    FGrid->SetColumnBand(TRetireHealthInsCostDataSource::hcChange, last);
    FGrid->View()->setSortingEnabled(false);
    FGrid->View()->setSelectionMode(QAbstractItemView::NoSelection);
    FGrid->View()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->View()->header()->setSectionResizeMode(QHeaderView::Stretch);
    FGrid->View()->header()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    v->addWidget(FGrid, 1);
    auto* note = new QLabel(QStringLiteral("Note:  Values are not automatically included in the income needs for retirement."), this);
    note->setObjectName(QStringLiteral("lblNote"));
    v->addWidget(note);

    connect(FPremium, &QDoubleSpinBox::editingFinished, this, &TfrmRetireHealthInsCost::InputChanged);
    connect(FIncrease, &QDoubleSpinBox::editingFinished, this, &TfrmRetireHealthInsCost::InputChanged);
    connect(FFrequency, &QComboBox::activated, this, &TfrmRetireHealthInsCost::InputChanged);
    --FLoading;
}

TfrmRetireHealthInsCost::~TfrmRetireHealthInsCost() = default;

void TfrmRetireHealthInsCost::InputChanged()
{
    if (FLoading > 0)
        return;
    // Leaving an editor without a change is no change.
    if (FCalcs->Active && Currency(FPremium->value()) == FCalcs->Premium && FIncrease->value() == FCalcs->AnnualIncrease &&
        RetireHealthInsFreqOf(FFrequency->currentIndex()) == FCalcs->PremiumFreq)
        return;
    if (OnDataChanged)
        OnDataChanged();
    UpdateDisplay();
}

void TfrmRetireHealthInsCost::LoadData(const TMemIniFile& aIni)
{
    const QString section = QLatin1String(Section);
    ++FLoading;
    FPremium->setValue(aIni.ReadFloat(section, QStringLiteral("Premium"), 0));
    FFrequency->setCurrentIndex(RetireHealthInsFreqOf(aIni.ReadInteger(section, QStringLiteral("PremiumFreq"), 0)));
    FIncrease->setValue(aIni.ReadFloat(section, QStringLiteral("AnnualInc"), 6));
    --FLoading;
    UpdateDisplay();
}

void TfrmRetireHealthInsCost::SaveData(TMemIniFile& aIni) const
{
    const QString section = QLatin1String(Section);
    aIni.WriteFloat(section, QStringLiteral("AnnualInc"), FIncrease->value());
    aIni.WriteFloat(section, QStringLiteral("Premium"), FPremium->value());
    aIni.WriteInteger(section, QStringLiteral("PremiumFreq"), std::max(0, FFrequency->currentIndex()));
}

void TfrmRetireHealthInsCost::UpdateDisplay()
{
    if (RetireCalcs) {
        TRetireCalcs& calcs = *RetireCalcs;
        FCalcs->ClientAge = static_cast<int>(std::trunc(calcs.Client().CurrentAge()));
        FCalcs->SpouseAge = calcs.HasSpouse() ? static_cast<int>(std::trunc(calcs.Spouse().CurrentAge())) : -1;
        // One row a calendar year, this one through the year the analysis ends.
        FCalcs->YearCount = std::max(0, DateTime::YearOf(calcs.RetireEndDate()) - DateTime::YearOf(Clock::Today()) + 1);
    }
    FCalcs->Active = true;
    FCalcs->Premium = Currency(FPremium->value());
    FCalcs->PremiumFreq = RetireHealthInsFreqOf(FFrequency->currentIndex());
    FCalcs->AnnualIncrease = FIncrease->value();
    FCalcs->UpdateCalcs();
    FdsData->DataChanged();
    FGrid->Refresh();
}

void TfrmRetireHealthInsCost::SkinChanged()
{
    FGrid->View()->viewport()->update();
    FGrid->update();
    update();
}
