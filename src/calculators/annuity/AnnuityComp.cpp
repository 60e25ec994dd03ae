#include "calculators/annuity/AnnuityComp.h"

#include "calculators/annuity/AnnuityCompCalc.h"

#include "calculators/common/CalcClientRow.h"
#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "ui/framework/ReportCatalogue.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TRolloverValues& TRolloverValues::Instance()
{
    static TRolloverValues values;
    return values;
}

void TRolloverValues::Changed() const
{
    if (OnChanged)
        OnChanged();
}

void TRolloverValues::SetROActive(bool aValue)
{
    FActive = aValue;
    Changed();
}

void TRolloverValues::UpdateValues(const QString& aFund1Name, double aFund1Value, const QString& aFund2Name,
                                   double aFund2Value)
{
    FFund1Name = aFund1Name;
    FFund1Value = aFund1Value;
    FFund2Name = aFund2Name;
    FFund2Value = aFund2Value;
    Changed();
}

namespace {

QString Col(const char* aBase, int aFund) { return QString::fromLatin1(aBase).arg(aFund + 1); }

QLabel* ResultLabel(QWidget* aParent, const QString& aName)
{
    auto* l = new QLabel(QStringLiteral("N/A"), aParent);
    l->setObjectName(aName);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(140);
    return l;
}

QString WholeDollars(double aValue) { return Format(QStringLiteral("%.0m"), {aValue}); }

} // namespace

TfrmChildAnnuityComp::TfrmChildAnnuityComp(QWidget* aOwner, const TAnnCompClientSource* aSource)
    : TCalculateForm(&ClassInfo(), aOwner), FSource(aSource ? *aSource : TCalcClientSource::OpenClient()),
      FRow(std::make_unique<TCalcClientRow>(*FSource.DB, QStringLiteral("ANNUITYCOMPINFO"), QStringLiteral("ANNUITYCOMP_ID")))
{
    setObjectName(QStringLiteral("TfrmChildAnnuityComp"));
    FResults.resize(2);
    setWindowTitle(ClassInfo().Name);
    QVBoxLayout* v = CalcBodyLayout(Body());
    auto* funds = new QHBoxLayout;
    funds->addWidget(BuildFund(0, Body()));
    funds->addWidget(BuildFund(1, Body()));
    funds->addStretch();
    v->addLayout(funds);
    FCopy = new QPushButton(QStringLiteral("Copy Lump Sum Transfer Information"), Body());
    FCopy->setObjectName(QStringLiteral("btnCopyLumpSum"));
    auto* copyRow = new QHBoxLayout;
    copyRow->addWidget(FCopy);
    copyRow->addStretch();
    v->addLayout(copyRow);
    v->addStretch();
    connect(FCopy, &QPushButton::clicked, this, [this] { CopyLumpSumValues(); });
    TRolloverValues::Instance().OnChanged = [this] { UpdateDisplay(); };
    UpdateDisplay();
}

const TAnnuityFundResults& TfrmChildAnnuityComp::Results(int aFund) const { return FResults.at(static_cast<std::size_t>(aFund)); }

TfrmChildAnnuityComp::~TfrmChildAnnuityComp() { TRolloverValues::Instance().OnChanged = nullptr; }

const TCalculateFormClassInfo& TfrmChildAnnuityComp::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo c;
        c.ClassName = QStringLiteral("TfrmChildAnnuityComp");
        c.Name = QStringLiteral("Annuity Comparison");
        c.ShortName = QStringLiteral("AnnComp");
        c.KeyTip = QStringLiteral("AC");
        c.Description = QStringLiteral("Compare annuity and interest rates.");
        c.HelpText = QStringLiteral(
            "Describe two funds side by side: for each, its value, rate and term, and whether it is an annuity or "
            "bears interest. The Calculations show what each pays and what it pays in all, so the two can be "
            "compared at once. \"Copy Lump Sum Transfer Information\" fills the funds from the Lump Sum Transfer "
            "values. Print from the ribbon.");
        c.ResourceName = QStringLiteral("ANNCOMP");
        c.CalculatorOrder = 1400;
        c.CalcType = tctAnnCalc;
        c.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmChildAnnuityComp(aOwner); };
        return c;
    }();
    return info;
}

QWidget* TfrmChildAnnuityComp::BuildFund(int aFund, QWidget* aParent)
{
    TFundEditors& f = FFunds[aFund];
    auto* group = new QGroupBox(QStringLiteral("Fund #%1").arg(aFund + 1), aParent);
    group->setObjectName(Col("grpFund%1", aFund));
    auto* form = new QFormLayout(group);
    f.Name = new QLineEdit(group);
    f.Name->setObjectName(Col("edtName%1", aFund));
    f.Name->setMaxLength(20);
    form->addRow(QStringLiteral("Name"), f.Name);
    f.Value = CalcMoneyEditor(group, Col("edtValue%1", aFund).toLatin1().constData(), 99999999, 0);
    form->addRow(QStringLiteral("Value"), f.Value);
    auto* type = new QGroupBox(QStringLiteral("Type of Fund"), group);
    auto* typeRow = new QHBoxLayout(type);
    f.Annuitize = new QRadioButton(QStringLiteral("Annuitize"), type);
    f.Annuitize->setObjectName(Col("rbAnnuitize%1", aFund));
    f.InterestBearing = new QRadioButton(QStringLiteral("Interest Bearing"), type);
    f.InterestBearing->setObjectName(Col("rbInterestBearing%1", aFund));
    f.Annuitize->setChecked(true);
    typeRow->addWidget(f.Annuitize);
    typeRow->addWidget(f.InterestBearing);
    form->addRow(type);
    f.RateCaption = new QLabel(QStringLiteral("Annuity Rate"), group);
    f.Rate = CalcNumberEditor(group, Col("edtRate%1", aFund).toLatin1().constData(), 50, 4);
    form->addRow(f.RateCaption, f.Rate);
    f.Term = CalcWholeEditor(group, Col("edtTerm%1", aFund).toLatin1().constData(), 0, 99);
    form->addRow(QStringLiteral("Term"), f.Term);
    f.FinalValue = CalcMoneyEditor(group, Col("edtFinalValue%1", aFund).toLatin1().constData(), 99999999, 0);
    form->addRow(QStringLiteral("Final Value"), f.FinalValue);
    auto* calcs = new QGroupBox(QStringLiteral("Calculations"), group);
    auto* cf = new QFormLayout(calcs);
    f.AnnuityRate = ResultLabel(calcs, Col("lblAnnuityRate%1", aFund));
    f.InterestRate = ResultLabel(calcs, Col("lblInterestRate%1", aFund));
    f.MonthlyPayout = ResultLabel(calcs, Col("lblMonthlyPayout%1", aFund));
    f.TotalPayout = ResultLabel(calcs, Col("lblTotalPayout%1", aFund));
    cf->addRow(QStringLiteral("Annuity Rate"), f.AnnuityRate);
    cf->addRow(QStringLiteral("Interest Rate"), f.InterestRate);
    cf->addRow(QStringLiteral("Monthly Payout"), f.MonthlyPayout);
    cf->addRow(QStringLiteral("Total Payout"), f.TotalPayout);
    form->addRow(calcs);

    auto left = [this, aFund] {
        if (FLoading)
            return;
        StoreFund(aFund);
        AnnuityCalc(aFund);
    };
    connect(f.Name, &QLineEdit::editingFinished, this, left);
    for (QAbstractSpinBox* e : std::initializer_list<QAbstractSpinBox*>{f.Value, f.Rate, f.Term, f.FinalValue})
        connect(e, &QAbstractSpinBox::editingFinished, this, left);
    auto typeChosen = [this, aFund](bool aOn) {
        if (!aOn || FLoading)
            return;
        FDataChanged = true;
        StoreFund(aFund);
        UpdateDisplay();
    };
    connect(f.Annuitize, &QRadioButton::toggled, this, typeChosen);
    connect(f.InterestBearing, &QRadioButton::toggled, this, typeChosen);
    return group;
}

void TfrmChildAnnuityComp::StoreFund(int aFund)
{
    if (FRow->RowID() < 0)
        return;
    const TFundEditors& f = FFunds[aFund];
    FRow->SetValue(Col("NAME%1", aFund), f.Name->text());
    FRow->SetValue(Col("VALUE%1", aFund), f.Value->value());
    FRow->SetValue(Col("FUND%1PAYOUTMETHOD_ID", aFund), f.InterestBearing->isChecked() ? 1 : 0);
    FRow->SetValue(Col("ANNUITYRATE%1", aFund), f.Rate->value());
    FRow->SetValue(Col("TERM%1", aFund), f.Term->value());
    FRow->SetValue(Col("FINALVALUE%1", aFund), f.FinalValue->value());
}

void TfrmChildAnnuityComp::ShowFund(int aFund)
{
    TFundEditors& f = FFunds[aFund];
    const int method = FRow->Integer(Col("FUND%1PAYOUTMETHOD_ID", aFund));
    (method == 1 ? f.InterestBearing : f.Annuitize)->setChecked(true);
    f.Name->setText(FRow->Text(Col("NAME%1", aFund)));
    f.Value->setValue(FRow->Float(Col("VALUE%1", aFund)));
    f.Rate->setMaximum(50);
    f.Rate->setValue(FRow->Float(Col("ANNUITYRATE%1", aFund)));
    f.Term->setValue(FRow->Integer(Col("TERM%1", aFund)));
    f.FinalValue->setValue(FRow->Float(Col("FINALVALUE%1", aFund)));
}

void TfrmChildAnnuityComp::AnnuityCalc(int aFund)
{
    const TFundEditors& f = FFunds[aFund];
    TAnnuityFundInputs in;
    in.Method = f.InterestBearing->isChecked() ? TAnnuityPayoutMethod::InterestBearing : TAnnuityPayoutMethod::Annuitized;
    in.Value = Currency(f.Value->value());
    in.Rate = f.Rate->value();
    in.Term = f.Term->value();
    in.FinalValue = Currency(f.FinalValue->value());
    FResults[aFund] = TAnnuityCompCalc::Calculate(in);
    f.AnnuityRate->setText(FResults[aFund].AnnuityRateText);
    f.InterestRate->setText(FResults[aFund].InterestRateText);
    f.MonthlyPayout->setText(FResults[aFund].MonthlyPayoutText);
    f.TotalPayout->setText(FResults[aFund].TotalPayoutText);
}

void TfrmChildAnnuityComp::UpdateDisplay()
{
    for (int k = 0; k < 2; ++k) {
        TFundEditors& f = FFunds[k];
        const bool interest = f.InterestBearing->isChecked();
        f.RateCaption->setText(interest ? QStringLiteral("Interest Rate") : QStringLiteral("Annuity Rate"));
        f.Rate->setSuffix(interest ? QStringLiteral("%") : QString());
        // A stored rate above the new maximum is cut to it.
        const double max = interest ? TAnnuityCompCalc::MaxInterestRate : 50;
        if (f.Rate->value() > max) {
            f.Rate->setMaximum(max);
            StoreFund(k);
        }
        f.Rate->setMaximum(max);
        AnnuityCalc(k);
    }
    FCopy->setEnabled(TRolloverValues::Instance().ROActive());
}

void TfrmChildAnnuityComp::CopyLumpSumValues()
{
    const TRolloverValues& ro = TRolloverValues::Instance();
    if (!ro.ROActive())
        return;
    FFunds[0].Name->setText(ro.Fund1Name().left(20));
    FFunds[0].Value->setValue(ro.Fund1Value());
    FFunds[1].Name->setText(ro.Fund2Name().left(20));
    FFunds[1].Value->setValue(ro.Fund2Value());
    StoreFund(0);
    StoreFund(1);
    UpdateDisplay();
}

bool TfrmChildAnnuityComp::LoadClient()
{
    ++FLoading;
    try {
        FRow->LoadClient(FSource.Client(),
                         {{QStringLiteral("NAME1"), QStringLiteral("Fund #1")},
                          {QStringLiteral("NAME2"), QStringLiteral("Fund #2")},
                          {QStringLiteral("FUND1PAYOUTMETHOD_ID"), 0},
                          {QStringLiteral("FUND2PAYOUTMETHOD_ID"), 0}});
        ShowFund(0);
        ShowFund(1);
        FDataChanged = false;
        UpdateDisplay();
    } catch (...) {
        --FLoading;
        throw;
    }
    --FLoading;
    // Stored payout ids other than 0 and 1 are read as annuitized.
    for (int k = 0; k < 2; ++k)
        if (const int m = FRow->Integer(Col("FUND%1PAYOUTMETHOD_ID", k)); m != 0 && m != 1)
            FRow->SetValue(Col("FUND%1PAYOUTMETHOD_ID", k), 0);
    FRow->ClearChanged();
    UpdateDisplay();
    FFunds[0].Name->setFocus();
    return true;
}

bool TfrmChildAnnuityComp::SaveClient()
{
    StoreFund(0);
    StoreFund(1);
    FRow->SaveClient();
    FDataChanged = false;
    return true;
}

bool TfrmChildAnnuityComp::GetDataChanged() const { return FRow->Changed() || FDataChanged; }

void TfrmChildAnnuityComp::ClearDataChangeFlag()
{
    FRow->ClearChanged();
    FDataChanged = false;
}

void TfrmChildAnnuityComp::CancelDataChanges()
{
    FRow->CancelChanges();
    ++FLoading;
    ShowFund(0);
    ShowFund(1);
    --FLoading;
    FDataChanged = false;
    UpdateDisplay();
}

void TfrmChildAnnuityComp::GetReportInfo(TZARQCalculatorReports& aReports)
{
    aReports.Add(this, GetReportType(), QStringLiteral("Annuity Comparison"));
}

TZARQReportEnabled TfrmChildAnnuityComp::GetEnableReport(const QString& aReportType, const QString&, QString&,
                                                         const QStringList&)
{
    return aReportType.compare(GetReportType(), Qt::CaseInsensitive) == 0 ? treTrue : treFalse;
}

bool TfrmChildAnnuityComp::PreparePrint()
{
    StoreFund(0);
    StoreFund(1);
    UpdateDisplay();
    FReportPrompts.clear();
    auto add = [this](int aType, const QString& p1, const QString& v1 = {}, const QString& p2 = {},
                      const QString& v2 = {}) { FReportPrompts.append({aType, p1, v1, p2, v2}); };
    auto both = [&](const QString& aPrompt, const std::function<QString(int)>& aValue) {
        add(2, aPrompt, aValue(0), aPrompt, aValue(1));
    };
    const auto interest = [this](int k) { return FFunds[k].InterestBearing->isChecked(); };
    add(0, QStringLiteral("Data"));
    add(1, QStringLiteral("Fund #1"), {}, QStringLiteral("Fund #2"));
    both(QStringLiteral("Fund Name"), [this](int k) { return FFunds[k].Name->text(); });
    both(QStringLiteral("Value"), [this](int k) { return WholeDollars(FFunds[k].Value->value()); });
    both(QStringLiteral("Type of Fund"), [&](int k) {
        return interest(k) ? QStringLiteral("Interest Bearing") : QStringLiteral("Annuitized");
    });
    add(2, interest(0) ? QStringLiteral("Interest Rate") : QStringLiteral("Annuity Rate"),
        TrimmedValue(FFunds[0].Rate->value(), 4) + (interest(0) ? QStringLiteral("%") : QString()),
        interest(1) ? QStringLiteral("Interest Rate") : QStringLiteral("Annuity Rate"),
        TrimmedValue(FFunds[1].Rate->value(), 4) + (interest(1) ? QStringLiteral("%") : QString()));
    both(QStringLiteral("Payout Years"), [this](int k) { return TrimmedValue(FFunds[k].Term->value(), 4); });
    both(QStringLiteral("Final Value"), [&](int k) {
        return interest(k) ? WholeDollars(FFunds[k].FinalValue->value()) : QStringLiteral("N/A");
    });
    add(0, QStringLiteral("Calculations"));
    both(QStringLiteral("Annuity Rate"), [this](int k) { return FResults[k].AnnuityRateText.trimmed(); });
    both(QStringLiteral("Interest Rate"), [this](int k) { return FResults[k].InterestRateText.trimmed(); });
    both(QStringLiteral("Monthly Payout"), [this](int k) { return FResults[k].MonthlyPayoutText.trimmed(); });
    both(QStringLiteral("Total Payout"), [this](int k) { return FResults[k].TotalPayoutText.trimmed(); });
    return true;
}

void TfrmChildAnnuityComp::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    const QList<TAnnCompPromptRow> prompts = FReportPrompts;
    using R = TAnnCompPromptRow;
    using F = TPipelineFieldType;
    TRecordFieldTable<R> rows(QStringLiteral("plAnnCompRows"), [prompts](int aRecord) -> const R* {
        return aRecord >= 0 && aRecord < prompts.size() ? &prompts[aRecord] : nullptr;
    });
    rows.Field("RowType", F::pftInteger, [](const R& r) -> QVariant { return r.RowType; })
        .Field("Prompt1", F::pftString, [](const R& r) -> QVariant { return r.Prompt1; })
        .Field("Value1", F::pftString, [](const R& r) -> QVariant { return r.Value1; })
        .Field("Prompt2", F::pftString, [](const R& r) -> QVariant { return r.Prompt2; })
        .Field("Value2", F::pftString, [](const R& r) -> QVariant { return r.Value2; });
    aPipelines.Add(rows.Table().MakePipeline(static_cast<int>(prompts.size())));
    // Caption rows print bold.
    aHooks.Components.insert(QStringLiteral("AnnCompPrompt"), [prompts](TComponentPrint& aPrint) {
        aPrint.Font.Bold = aPrint.Record >= 0 && aPrint.Record < prompts.size() && prompts[aPrint.Record].RowType != 2;
    });
}

void RegisterAnnuityComparison()
{
    CalcFormClassList().AddOnce(&TfrmChildAnnuityComp::ClassInfo());
}
