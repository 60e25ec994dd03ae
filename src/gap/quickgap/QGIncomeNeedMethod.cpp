#include "gap/quickgap/QGIncomeNeedMethod.h"

#include "database/access/FieldSetters.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "gap/quickgap/QGLockCount.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/framework/Editors.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

const char* const StageCaptions[] = {"First Retirement", "Both Retired", "Survivor"};
const char* const PercentColumns[] = {"FirstRetireNeed", "BothRetireNeed", "LastSurvivorNeed"};
const char* const DollarColumns[] = {"NeedDollarFirst", "NeedDollarBoth", "NeedDollarSurvivor"};

double EditorValue(const TZARQNumberEdit* aEditor)
{
    return aEditor->Value().value_or(0);
}

} // namespace

TfrmQGIncomeNeedMethod::TfrmQGIncomeNeedMethod(QWidget* aOwner, TFBDataSet& aData)
    : TZARQBaseForm(aOwner, Qt::Tool | Qt::FramelessWindowHint)
{
    ++FLockUpdate;
    setWindowTitle(QStringLiteral("Income Needed during Retirement"));
    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetFixedSize);
    auto* method = new QGroupBox(QStringLiteral("Retirement Income Need Method"), this);
    auto* methodLayout = new QVBoxLayout(method);
    rbtnPercentOfIncome = new QRadioButton(QStringLiteral("Percent of Income"), method);
    rbtnDollarValue = new QRadioButton(QStringLiteral("Current Dollar Values"), method);
    auto* buttons = new QButtonGroup(this);
    buttons->addButton(rbtnPercentOfIncome);
    buttons->addButton(rbtnDollarValue);
    rbtnPercentOfIncome->setChecked(true);
    methodLayout->addWidget(rbtnPercentOfIncome);
    methodLayout->addWidget(rbtnDollarValue);
    root->addWidget(method);

    lgPercentOfIncome = new QGroupBox(QStringLiteral("Percent of Income Needed at Retirement"), this);
    lgDollarIncome = new QGroupBox(QStringLiteral("Income Needed in Today's Dollars"), this);
    auto* percentForm = new QFormLayout(lgPercentOfIncome);
    auto* dollarForm = new QFormLayout(lgDollarIncome);
    for (int i = 0; i < 3; ++i) {
        FPercent[i] = new TZARQNumberEdit(TNumberEditKind::Currency, lgPercentOfIncome);
        FPercent[i]->SetRange(10, 500);
        FPercent[i]->SetValue(80);
        FPercent[i]->setFixedWidth(ScaleByPPI(80));
        percentForm->addRow(QString::fromLatin1(StageCaptions[i]), FPercent[i]);
        FDollar[i] = new TZARQNumberEdit(TNumberEditKind::Currency, lgDollarIncome);
        FDollar[i]->SetDecimals(0);
        FDollar[i]->SetRange(0, 999999);
        FDollar[i]->SetValue(0);
        FDollar[i]->setFixedWidth(ScaleByPPI(80));
        dollarForm->addRow(QString::fromLatin1(StageCaptions[i]), FDollar[i]);
        TZARQNumberEdit* editors[2] = {FPercent[i], FDollar[i]};
        for (int k = 0; k < 2; ++k) {
            bool& modified = FModified[k * 3 + i];
            connect(editors[k], &TZARQNumberEdit::ValueChanged, this, [this, &modified] {
                if (FLockUpdate == 0)
                    modified = true;
            });
            connect(editors[k], &QLineEdit::editingFinished, this, [this, &modified] { EditorLeft(modified); });
        }
    }
    root->addWidget(lgPercentOfIncome);
    root->addWidget(lgDollarIncome);

    connect(rbtnPercentOfIncome, &QRadioButton::clicked, this, [this] { MethodClicked(ritnmPercent); });
    connect(rbtnDollarValue, &QRadioButton::clicked, this, [this] { MethodClicked(ritnmDollar); });

    FfldIncomeMethod = &aData.FieldByName(QStringLiteral("TaxNeutralIncomeNeedsMethod_ID"));
    for (int i = 0; i < 3; ++i) {
        FfldPercent[i] = &aData.FieldByName(QString::fromLatin1(PercentColumns[i]));
        FfldDollar[i] = &aData.FieldByName(QString::fromLatin1(DollarColumns[i]));
    }
    UpdateControls();
    --FLockUpdate;
}

void TfrmQGIncomeNeedMethod::Fire(const TNotify& aEvent, QObject* aSender)
{
    if (aEvent)
        aEvent(aSender);
}

void TfrmQGIncomeNeedMethod::Load(TFBDataSet& aDataset)
{
    const TQGLockCount lock(FLockUpdate);
    const TFBField& method = aDataset.FieldByName(QStringLiteral("TaxNeutralIncomeNeedsMethod_ID"));
    const int stored = method.IsNull() ? 0 : method.AsInteger();
    // A stored budget stays budget; anything else unknown reads as percent.
    SetNeedMethod(stored == ritnmDollar   ? ritnmDollar
                  : stored == ritnmBudget ? ritnmBudget
                                          : ritnmPercent);
    FLoadedMethod = FNeedMethod;
    for (int i = 0; i < 3; ++i) {
        FLoadedPercent[i] = aDataset.FieldByName(QString::fromLatin1(PercentColumns[i])).AsFloat();
        FLoadedDollar[i] = aDataset.FieldByName(QString::fromLatin1(DollarColumns[i])).AsFloat();
        FPercent[i]->SetValue(FLoadedPercent[i]);
        FDollar[i]->SetValue(FLoadedDollar[i]);
    }
    std::fill(std::begin(FModified), std::end(FModified), false);
    UpdateControls();
    if (FShowIncomeNeedsEditors)
        Fire(OnDisplayTextChanged, this);
}

void TfrmQGIncomeNeedMethod::Save(TFBDataSet& aDataset)
{
    auto unchanged = [](const std::optional<double>& aLoaded, double aValue) {
        return aLoaded && std::fabs(*aLoaded - aValue) <= FloatTolerance;
    };
    if (FLoadedMethod != static_cast<int>(FNeedMethod))
        SetFieldInteger(aDataset.FieldByName(QStringLiteral("TaxNeutralIncomeNeedsMethod_ID")), FNeedMethod);
    for (int i = 0; i < 3; ++i) {
        if (!unchanged(FLoadedPercent[i], EditorValue(FPercent[i])))
            SetFieldFloat(aDataset.FieldByName(QString::fromLatin1(PercentColumns[i])), EditorValue(FPercent[i]));
        if (!unchanged(FLoadedDollar[i], EditorValue(FDollar[i])))
            SetFieldFloat(aDataset.FieldByName(QString::fromLatin1(DollarColumns[i])), EditorValue(FDollar[i]));
    }
    FLoadedMethod = FNeedMethod;
    for (int i = 0; i < 3; ++i) {
        FLoadedPercent[i] = EditorValue(FPercent[i]);
        FLoadedDollar[i] = EditorValue(FDollar[i]);
    }
}

QString TfrmQGIncomeNeedMethod::GetDisplayText(bool aIncludeSpouse) const
{
    if (!aIncludeSpouse || FNeedMethod == ritnmBudget)
        return QStringLiteral("N/A");
    if (FNeedMethod == ritnmDollar)
        return Format(QStringLiteral("%.0m/%.0m/%.0m"), {DollarFirst(), DollarBoth(), DollarSurvivor()});
    return Format(QStringLiteral("%.0f%%/%.0f%%/%.0f%%"), {PercentFirst(), PercentBoth(), PercentSurvivor()});
}

void TfrmQGIncomeNeedMethod::UpdateControls()
{
    lgDollarIncome->setVisible(FShowIncomeNeedsEditors && FNeedMethod == ritnmDollar);
    lgPercentOfIncome->setVisible(FShowIncomeNeedsEditors && FNeedMethod == ritnmPercent);
}

void TfrmQGIncomeNeedMethod::SetNeedMethod(TRetireIncomeTaxNeutralMethod aValue)
{
    if (aValue == FNeedMethod && (aValue == ritnmBudget || rbtnDollarValue->isChecked() == (aValue == ritnmDollar)))
        return;
    FNeedMethod = aValue;
    rbtnPercentOfIncome->setChecked(aValue == ritnmPercent);
    rbtnDollarValue->setChecked(aValue == ritnmDollar);
    if (aValue == ritnmBudget) {
        // No button stands for budget: show both unticked.
        auto* group = rbtnPercentOfIncome->group();
        if (group)
            group->setExclusive(false);
        rbtnPercentOfIncome->setChecked(false);
        rbtnDollarValue->setChecked(false);
        if (group)
            group->setExclusive(true);
    }
    if (FLockUpdate == 0)
        UpdateControls();
}

double TfrmQGIncomeNeedMethod::PercentFirst() const { return EditorValue(FPercent[0]); }
double TfrmQGIncomeNeedMethod::PercentBoth() const { return EditorValue(FPercent[1]); }
double TfrmQGIncomeNeedMethod::PercentSurvivor() const { return EditorValue(FPercent[2]); }
double TfrmQGIncomeNeedMethod::DollarFirst() const { return EditorValue(FDollar[0]); }
double TfrmQGIncomeNeedMethod::DollarBoth() const { return EditorValue(FDollar[1]); }
double TfrmQGIncomeNeedMethod::DollarSurvivor() const { return EditorValue(FDollar[2]); }
void TfrmQGIncomeNeedMethod::SetPercentFirst(double aValue) { FPercent[0]->SetValue(aValue); }
void TfrmQGIncomeNeedMethod::SetPercentBoth(double aValue) { FPercent[1]->SetValue(aValue); }
void TfrmQGIncomeNeedMethod::SetPercentSurvivor(double aValue) { FPercent[2]->SetValue(aValue); }
void TfrmQGIncomeNeedMethod::SetDollarFirst(double aValue) { FDollar[0]->SetValue(aValue); }
void TfrmQGIncomeNeedMethod::SetDollarBoth(double aValue) { FDollar[1]->SetValue(aValue); }
void TfrmQGIncomeNeedMethod::SetDollarSurvivor(double aValue) { FDollar[2]->SetValue(aValue); }

void TfrmQGIncomeNeedMethod::SetShowIncomeNeedsEditors(bool aValue)
{
    if (aValue == FShowIncomeNeedsEditors)
        return;
    FShowIncomeNeedsEditors = aValue;
    UpdateControls();
}

void TfrmQGIncomeNeedMethod::MethodClicked(TRetireIncomeTaxNeutralMethod aMethod)
{
    if (FLockUpdate > 0 || aMethod == FNeedMethod)
        return;
    FNeedMethod = aMethod;
    // The method is stored at once, so the frame reads it back on its next assignment.
    SetFieldInteger(*FfldIncomeMethod, aMethod);
    FLoadedMethod = aMethod;
    if (FShowIncomeNeedsEditors) {
        UpdateControls();
        Fire(OnDisplayTextChanged, this);
    }
    Fire(OnNeedMethodChanged, this);
}

void TfrmQGIncomeNeedMethod::EditorLeft(bool& aModified)
{
    if (FLockUpdate > 0)
        return;
    if (FShowIncomeNeedsEditors)
        Fire(OnDisplayTextChanged, this);
    if (aModified) {
        aModified = false;
        Fire(OnNeedChanged, this);
    }
}

void TfrmQGIncomeNeedMethod::RequestClose()
{
    if (OnRequestClose)
        OnRequestClose(this);
    else
        QTimer::singleShot(0, this, &QWidget::close);
}

void TfrmQGIncomeNeedMethod::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Escape && aEvent->modifiers() == Qt::NoModifier) {
        // An editor's typed value counts before the form goes.
        if (auto* editor = qobject_cast<TZARQNumberEdit*>(focusWidget()))
            editor->Validate();
        RequestClose();
        aEvent->accept();
        return;
    }
    TZARQBaseForm::keyPressEvent(aEvent);
}

void TfrmQGIncomeNeedMethod::changeEvent(QEvent* aEvent)
{
    TZARQBaseForm::changeEvent(aEvent);
    // A drop-down: clicking elsewhere closes it.
    if (aEvent->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() && result() == 0)
        QTimer::singleShot(0, this, &QWidget::close);
}
