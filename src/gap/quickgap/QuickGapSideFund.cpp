#include "gap/quickgap/QuickGapSideFund.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/accounts/GlidePathCombo.h"
#include "gap/accounts/SetupGlidePaths.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/needs/GlidePaths.h"
#include "platform/firebird/FBDataSet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const char* const SideFundExcessTexts[] = {"Deposit into Side Fund",
                                           "Deposit into Side Fund Until the End of the Year (then Ignore)",
                                           "Ignore Excess Income"};

bool SideFundGlidePathsAllowed()
{
    return Config().Get<TPensionConfig>(QStringLiteral("PENSION_CONFIG")).AllowGlidePaths;
}

} // namespace

TSideFundFactory TframeQGSideFund::Factory(TdmFedPenData& aData)
{
    return [&aData](QWidget* aOwner, TRetireCalcs& aCalcs) -> TOtherActsSideFund* {
        return new TframeQGSideFund(aOwner, aCalcs, aData);
    };
}

TframeQGSideFund::TframeQGSideFund(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData& aData)
    : TOtherActsSideFund(aOwner), FRetireCalcs(aRetireCalcs), FdmData(aData)
{
    ++FLoading;
    auto* v = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("Side Fund/Additional Savings"), this);
    QFont f = caption->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    caption->setFont(f);
    v->addWidget(caption);
    FDescrip = new QLabel(this);
    FDescrip->setWordWrap(true);
    FDescrip->setFixedWidth(300);
    v->addWidget(FDescrip);
    FForm = new QFormLayout;
    FForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    FUsesGlidePath = new QCheckBox(QStringLiteral("Side Fund Uses Glide Path"), this);
    FForm->addRow(FUsesGlidePath);
    FGlidePathRow = new QWidget(this);
    auto* row = new QHBoxLayout(FGlidePathRow);
    row->setContentsMargins(0, 0, 0, 0);
    FGlidePath = new QComboBox(FGlidePathRow);
    FGlidePath->setFixedWidth(150);
    FGlidePath->installEventFilter(this);
    row->addWidget(FGlidePath);
    auto* edit = new QPushButton(QStringLiteral("..."), FGlidePathRow);
    edit->setMaximumWidth(28);
    row->addWidget(edit);
    row->addStretch(1);
    FForm->addRow(QStringLiteral("Glide Path"), FGlidePathRow);
    FPreRetireROR = GlidePathRateEdit(this);
    FForm->addRow(QStringLiteral("Pre-Retirement Rate of Return"), FPreRetireROR);
    FRetireROR = GlidePathRateEdit(this);
    FForm->addRow(QStringLiteral("Rate of Return During Retirement"), FRetireROR);
    FSavingsRaises = new QCheckBox(QStringLiteral("Annually Increase Additional Monthly Savings with Client's Raises"),
                                   this);
    FForm->addRow(FSavingsRaises);
    v->addLayout(FForm);
    v->addWidget(new QLabel(QStringLiteral("Handling Excess Income"), this));
    FExcessIncome = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(SideFundExcessTexts[i]), this);
        b->setContentsMargins(20, 0, 0, 0);
        auto* line = new QHBoxLayout;
        line->addSpacing(20);
        line->addWidget(b);
        line->addStretch(1);
        v->addLayout(line);
        FExcessIncome->addButton(b, i);
    }
    FExcessIncome->button(0)->setChecked(true);
    v->addStretch(1);

    connect(FUsesGlidePath, &QCheckBox::clicked, this, [this](bool aOn) {
        if (FLoading == 0) {
            WriteColumn("SideFundUsesGlidePath", aOn ? QStringLiteral("T") : QStringLiteral("F"));
            DoDataChanged();
        }
    });
    connect(FSavingsRaises, &QCheckBox::clicked, this, [this](bool aOn) {
        if (FLoading == 0) {
            WriteColumn("IncMonthlySavings", aOn ? QStringLiteral("T") : QStringLiteral("F"));
            DoDataChanged();
        }
    });
    connect(FGlidePath, &QComboBox::activated, this, [this] {
        if (FLoading == 0) {
            WriteColumn("SideFundGlidePath_ID", FGlidePath->currentData().isValid() ? FGlidePath->currentData().toInt() : 0);
            DoDataChanged();
        }
    });
    for (auto [editor, column] : {std::pair{FPreRetireROR, "PreRetSideFundInt"}, std::pair{FRetireROR, "PostRetSideFundInt"}})
        connect(editor, &QDoubleSpinBox::editingFinished, this, [this, editor = editor, column = column] {
            if (FLoading > 0 || std::fabs(Row().FieldByName(QString::fromLatin1(column)).AsFloat() - editor->value()) <= 0.00001)
                return;
            WriteColumn(column, editor->value());
            DoDataChanged();
        });
    connect(FExcessIncome, &QButtonGroup::idClicked, this, [this](int aId) {
        if (FLoading > 0)
            return;
        WriteColumn("HandleExcessIncome_ID", aId);
        DoDataChanged();
    });
    connect(edit, &QPushButton::clicked, this, [this] { EditSetup(); });
    FUsesGlidePath->setVisible(SideFundGlidePathsAllowed());
    UpdateGlidePaths();
    // Loading stays raised until AfterCreate has filled the editors.
}

void TframeQGSideFund::AfterCreate()
{
    TOtherActsSideFund::AfterCreate();
    EndUpdate();
    LoadData();
    UpdateControls();
}

TFBDataSet& TframeQGSideFund::Row() const
{
    return FdmData.Pension();
}

void TframeQGSideFund::WriteColumn(const char* aColumn, const QVariant& aValue)
{
    TFBDataSet& row = Row();
    TFBField& field = row.FieldByName(QString::fromLatin1(aColumn));
    if (field.AsVariant() == aValue)
        return;
    row.Edit();
    field.SetAsVariant(aValue);
    row.Post();
}

QRadioButton* TframeQGSideFund::ExcessIncomeButton(int aValue) const
{
    return qobject_cast<QRadioButton*>(FExcessIncome->button(aValue));
}

void TframeQGSideFund::LoadData()
{
    ++FLoading;
    TFBDataSet& row = Row();
    int excess = row.FieldByName(QStringLiteral("HandleExcessIncome_ID")).AsInteger();
    if (excess < 0 || excess > 2)
        excess = 0;
    FExcessIncome->button(excess)->setChecked(true);
    FUsesGlidePath->setChecked(row.FieldByName(QStringLiteral("SideFundUsesGlidePath")).AsString() == QLatin1String("T"));
    FGlidePath->setCurrentIndex(FGlidePath->findData(row.FieldByName(QStringLiteral("SideFundGlidePath_ID")).AsInteger()));
    FPreRetireROR->setValue(row.FieldByName(QStringLiteral("PreRetSideFundInt")).AsFloat());
    FRetireROR->setValue(row.FieldByName(QStringLiteral("PostRetSideFundInt")).AsFloat());
    FSavingsRaises->setChecked(row.FieldByName(QStringLiteral("IncMonthlySavings")).AsString() == QLatin1String("T"));
    --FLoading;
}

void TframeQGSideFund::UpdateGlidePaths()
{
    ++FLoading;
    FillGlidePathCombo(*FGlidePath);
    --FLoading;
}

QString TframeQGSideFund::Description() const
{
    return FDescrip->text();
}

void TframeQGSideFund::UpdateControls()
{
    const TRetireCalcSettings& s = FRetireCalcs.Settings();
    const bool allowed = SideFundGlidePathsAllowed();
    const QString first = QStringLiteral("%1 will calculate the additional savings that is needed to meet the client's "
                                         "retirement goals. ")
                              .arg(QStringLiteral("ZARQ"));
    TSideFundShown v;
    if (!allowed || !(s.UsesMasterGlidePath() || FUsesGlidePath->isChecked())) {
        v.UsesGlidePath = allowed;
        v.GlidePath = false;
        v.PreRetireROR = v.RetireROR = true;
        FDescrip->setText(first + QStringLiteral("Enter the rates of return for the specified time periods for "
                                                 "calculating the additional savings and select whether estimated "
                                                 "additional monthly savings increases each year corresponding to the "
                                                 "client's raise."));
    } else {
        const int id = s.UsesMasterGlidePath()
                           ? s.MasterGlidePathID()
                           : (FGlidePath->currentData().isValid() ? FGlidePath->currentData().toInt() : 0);
        const TGlidePath* path = GlidePathModelSource()().ByID(id);
        v.UsesGlidePath = !s.UsesMasterGlidePath();
        v.GlidePath = v.UsesGlidePath && FUsesGlidePath->isChecked();
        v.PreRetireROR = false;
        v.RetireROR = !(path && path->IncludesRetireROR());
        // "%select" joins "S" or the longer lead-in to "elect".
        const QString lead = v.RetireROR ? QStringLiteral("Prior to retirement the rates-of-return from the Glide Path "
                                                          "will be used. Enter the rate of return for additional savings "
                                                          "during retirement and s")
                                         : QStringLiteral("S");
        FDescrip->setText(first + QStringLiteral("%1elect whether estimated additional monthly savings increases each "
                                                 "year corresponding to the client's raise.")
                                      .arg(lead));
    }
    FShown = v;
    FForm->setRowVisible(FUsesGlidePath, v.UsesGlidePath);
    FForm->setRowVisible(FGlidePathRow, v.GlidePath);
    FForm->setRowVisible(FPreRetireROR, v.PreRetireROR);
    FForm->setRowVisible(FRetireROR, v.RetireROR);
}

void TframeQGSideFund::AssignFromEditors()
{
    const bool allowed = SideFundGlidePathsAllowed();
    FRetireCalcs.Settings().SetGlidePathsAllowed(allowed);
    TRetireSideFundAct& fund = FRetireCalcs.RetireValues().SideFundAct();
    fund.SetUsesGlidePath(allowed && FUsesGlidePath->isChecked());
    fund.SetGlidePathID(FGlidePath->currentData().isValid() ? FGlidePath->currentData().toInt() : 0);
    TRetireSavingValues& values = FRetireCalcs.RetireValues();
    values.SetPreRetireROR(FPreRetireROR->value());
    values.SetRetireROR(FRetireROR->value());
    values.SetIncreaseMonthlySavings(FSavingsRaises->isChecked());
    FRetireCalcs.Settings().SetHandleExcessIncome(
        static_cast<TRetireHandleExcessIncome>(std::max(FExcessIncome->checkedId(), 0)));
}

void TframeQGSideFund::AssignToEditors(bool aAssignAll, quint64 aDataTypes, const QString&)
{
    ++FLoading;
    const auto types = TRetireSavingsSolutionSet::FromBits(aDataTypes);
    const TRetireSavingValues& values = FRetireCalcs.RetireValues();
    if ((aAssignAll || types.Contains(cvAddSavingsPreRetireROR)) &&
        std::fabs(Row().FieldByName(QStringLiteral("PreRetSideFundInt")).AsFloat() - values.PreRetireROR()) > 0.0001) {
        WriteColumn("PreRetSideFundInt", values.PreRetireROR());
        FPreRetireROR->setValue(values.PreRetireROR());
    }
    if ((aAssignAll || types.Contains(cvAddSavingsRetireROR)) &&
        std::fabs(Row().FieldByName(QStringLiteral("PostRetSideFundInt")).AsFloat() - values.RetireROR()) > 0.0001) {
        WriteColumn("PostRetSideFundInt", values.RetireROR());
        FRetireROR->setValue(values.RetireROR());
    }
    FExcessIncome->button(int(FRetireCalcs.Settings().HandleExcessIncome()))->setChecked(true);
    --FLoading;
}

void TframeQGSideFund::DoDataChanged()
{
    UpdateControls();
    if (OnDataChanged)
        OnDataChanged();
}

void TframeQGSideFund::EditSetup()
{
    if (OnEditSetup)
        OnEditSetup(TfrmSetupGlidePaths::ClassCalculatorName(),
                    QString::number(FGlidePath->currentData().isValid() ? FGlidePath->currentData().toInt() : 0));
}

bool TframeQGSideFund::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == FGlidePath && IsEditSetupKey(*aEvent)) {
        EditSetup();
        return true;
    }
    return TOtherActsSideFund::eventFilter(aWatched, aEvent);
}
