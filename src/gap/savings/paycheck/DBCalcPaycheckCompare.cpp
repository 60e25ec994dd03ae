#include "gap/savings/paycheck/DBCalcPaycheckCompare.h"

#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/storage/dmPayCalc.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupRetirePaycheck.h"
#include "foundation/types/Currency.h"
#include "gap/pension/DBCalcFEGLI.h"
#include "gap/savings/paycheck/RetirePaycheckCompare.h"
#include "gap/savings/paycheck/RetirePaycheckDM.h"
#include "gap/savings/paycheck/RetirePaycheckStore.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/storage/dmEmployer.h"
#include "platform/report/ReportGenerator.h"
#include "ui/foundation/DrawnIcons.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

// The client's stored paychecks and employer files, as the paycheck calculator keeps them.
class TRetirePaycheckDBSource : public IRetirePaycheckSource
{
public:
    TRetirePaycheckDBSource() : FPersons(dmMaster()), FPayCalc(DBAccess(), dmEmployer(), FPersons) {}

    bool HasPaycheckData(TClientSpouse aCS) override { return FPayCalc.GetHasPaycehckData(aCS); }
    void LoadPrimaryPaycheck(TClientSpouse aCS, TPaycheck& aPaycheck) override { FPayCalc.LoadPrimaryPaycheck(aCS, aPaycheck); }
    QString StateCustomPromptText(TClientSpouse aCS) override { return FPayCalc.GetStateCustomPromptStr(aCS); }
    TEmployer* GetEmployer(int aEmployerID) override { return FPayCalc.GetEmployer(aEmployerID); }
    QList<QPair<int, QString>> EmployerNames() override { return dmEmployer().GetEmployerNames(false); }
    void EmployerFileChanged(int aEmployerID) override { FPayCalc.EmployerFileChanged(aEmployerID); }

private:
    TPayCalcMasterPersons FPersons;
    TdmPayCalc FPayCalc;
};

namespace {

// A pay slip with a pencil.
void RegisterPaycheckIcon()
{
    RegisterDrawnIcon(QStringLiteral("PAYCHECK_EDIT"), QColor(0x3B, 0x7D, 0x3F), [](QPainter& p, const QRectF& a) {
        const QRectF slip(a.left(), a.top() + a.height() * 0.15, a.width() * 0.8, a.height() * 0.6);
        p.setPen(QPen(Qt::white, std::max<qreal>(1, a.width() * 0.06)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(slip);
        p.drawLine(QPointF(slip.left() + slip.width() * 0.15, slip.center().y()),
                   QPointF(slip.right() - slip.width() * 0.4, slip.center().y()));
        QPen pencil(Qt::white, std::max<qreal>(2, a.width() * 0.12));
        pencil.setCapStyle(Qt::RoundCap);
        p.setPen(pencil);
        p.drawLine(QPointF(a.right() - a.width() * 0.05, a.top() + a.height() * 0.4),
                   QPointF(a.left() + a.width() * 0.5, a.bottom() - a.height() * 0.05));
    });
}

} // namespace

TDBCalcFrameClass TframePaychecCompare::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("Paycheck Comparison");
        c.Descrip = QStringLiteral("Compare Current and Retirement Paychecks");
        c.PageOrder = 60;
        c.ImageBase = QStringLiteral("PAYCHECK_EDIT");
        c.ReportPageName = CalcReportPageName();
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TframePaychecCompare(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TframePaychecCompare::TframePaychecCompare(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced,
                                           TdmFedPenData* aPenData, TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs),
      FSource(std::make_unique<TRetirePaycheckDBSource>()),
      FRetirePaySetup(Config().Get<TSetupRetirePaycheck>())
{
    setObjectName(ClassName());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FframeRetirePay = new TframeRetirePaychecksCompare(this, aCalcs, *FSource);
    FframeRetirePay->OnEditEmployer = [this](QObject*, int aID) {
        if (OnEditEmployer)
            OnEditEmployer(this, aID);
    };
    FframeRetirePay->OnRequestFEGLICosts = [this](TClientSpouse aCS, Currency& aCurrent, Currency& aRetire) {
        DoRequestFEGLICosts(aCS, aCurrent, aRetire);
    };
    FframeRetirePay->OnDataChanged = [this] { FDataChanged = true; };
    FframeRetirePay->OnShowMessage = [this](const QString& aMessage) {
        QMessageBox::information(this, QStringLiteral("Retirement Paycheck"), aMessage);
    };
    setProperty("helpContext", aAdvanced ? 94000 : 94100);
    CreateOptionsPanel();
    // The comparison fills the client area beside the options' tab; stacked under the
    // panels it would get only part of the page's height.
    auto* client = new QVBoxLayout(SidePanels()->Client());
    client->setContentsMargins(0, 0, 0, 0);
    client->addWidget(FframeRetirePay);
}

TframePaychecCompare::~TframePaychecCompare() = default;

void TframePaychecCompare::CreateOptionsPanel()
{
    FOptions = CreateDockPanel(QStringLiteral("dpnlRetirePayOptions"), QStringLiteral("Paycheck Options"));
    auto* v = new QVBoxLayout(FOptions);
    auto* group = new QGroupBox(QStringLiteral("Paycheck Options"), FOptions);
    auto* g = new QVBoxLayout(group);
    const std::pair<const char*, bool TSetupRetirePaycheck::*> options[] = {
        {"Allow Editing of Current Gross Income", &TSetupRetirePaycheck::CurrGrossIncomeEditable},
        {"Allow Editing of Retirement Gross Income", &TSetupRetirePaycheck::RetireGrossIncomeEditable},
        {"Show Non-Taxable Income", &TSetupRetirePaycheck::ShowNonTablableIncome},
        {"Show Other Pre-Tax Deduction Line", &TSetupRetirePaycheck::ShowOtherPreTaxDeduct},
        {"Allow Federal Pre-2020 W-4 Election", &TSetupRetirePaycheck::AllowPre2020W4},
        {"Show After-Tax Deductions for Retirement Paycheck", &TSetupRetirePaycheck::ShowAfterTaxDeductForRetire},
        {"Use Employer File Pay-Per-Year", &TSetupRetirePaycheck::UseERFilePayPerYear},
        {"For th Retirement Paycehck, use Percentages for Federal and State Withholding Taxes",
         &TSetupRetirePaycheck::UsePercentForWithholdingTaxes},
        {"For Contribution Comparison include the Spouse's Paycheck", &TSetupRetirePaycheck::ShowSpousePayForContribCompare},
    };
    for (const auto& [caption, member] : options) {
        auto* box = new QCheckBox(QLatin1String(caption), group);
        // The non-taxable income line is never offered.
        box->setVisible(member != &TSetupRetirePaycheck::ShowNonTablableIncome);
        g->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this] { StoreSettings(); });
        FOptionBoxes.emplace_back(box, member);
    }
    v->addWidget(group);
    auto* dollars = new QGroupBox(QStringLiteral("Dollar Values"), FOptions);
    auto* d = new QVBoxLayout(dollars);
    FRoundDollars = new QRadioButton(QStringLiteral("Round Dollar Values"), dollars);
    FShowPennies = new QRadioButton(QStringLiteral("Show Pennies"), dollars);
    d->addWidget(FRoundDollars);
    d->addWidget(FShowPennies);
    connect(FRoundDollars, &QRadioButton::clicked, this, [this] { StoreSettings(); });
    connect(FShowPennies, &QRadioButton::clicked, this, [this] { StoreSettings(); });
    v->addWidget(dollars);
    v->addStretch();
}

void TframePaychecCompare::AfterCreate()
{
    TfrmDBCalcBaseFrame::AfterCreate();
    ShowSettings();
    FAfterCreateCalled = true;
}

QCheckBox* TframePaychecCompare::OptionBox(const QString& aCaption) const
{
    for (const auto& [box, member] : FOptionBoxes)
        if (box->text() == aCaption)
            return box;
    return nullptr;
}

void TframePaychecCompare::ShowSettings()
{
    ++FLoading;
    for (const auto& [box, member] : FOptionBoxes)
        box->setChecked(FRetirePaySetup.*member);
    (FRetirePaySetup.ShowPennies ? FShowPennies : FRoundDollars)->setChecked(true);
    --FLoading;
}

void TframePaychecCompare::StoreSettings()
{
    if (FLoading > 0)
        return;
    for (const auto& [box, member] : FOptionBoxes)
        FRetirePaySetup.*member = box->isChecked();
    FRetirePaySetup.ShowPennies = FShowPennies->isChecked();
    FframeRetirePay->ConfigChanged();
}

void TframePaychecCompare::SetWorkingWith(TClientSpouse aValue)
{
    TfrmDBCalcBaseFrame::SetWorkingWith(aValue);
    FframeRetirePay->SetClientSpouse(aValue);
}

void TframePaychecCompare::UpdateDisplay(TPensionActionState aState)
{
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    if (FAfterCreateCalled)
        FframeRetirePay->UpdateControls();
    SetDirty(false);
}

void TframePaychecCompare::LoadData()
{
    TfrmDBCalcBaseFrame::LoadData();
    if (PenData())
        FframeRetirePay->LoadData(PenData()->Settings());
    FDataChanged = false;
}

void TframePaychecCompare::SaveData()
{
    TfrmDBCalcBaseFrame::SaveData();
    if (PenData())
        FframeRetirePay->SaveData(PenData()->Settings());
    FDataChanged = false;
}

void TframePaychecCompare::EmployerFileChanged(int aEmployerID)
{
    TfrmDBCalcBaseFrame::EmployerFileChanged(aEmployerID);
    FframeRetirePay->EmployerFileChanged(aEmployerID);
}

void TframePaychecCompare::DoRequestFEGLICosts(TClientSpouse aCS, Currency& aCurrent, Currency& aRetire)
{
    aCurrent = {};
    aRetire = {};
    if (aCS == csSpouse && !RetireCalcs().HasSpouse())
        return;
    if (!FframeRetirePay->Calc().IsFEGLIPerson(aCS == csSpouse ? 1 : 0))
        return;
    // Asking the FEGLI page recalculates it; a refresh it sets off must not ask again.
    if (FRequestingFEGLI)
        return;
    struct TGuard
    {
        bool& Flag;
        ~TGuard() { Flag = false; }
    } guard{FRequestingFEGLI};
    FRequestingFEGLI = true;
    if (!FframeFEGLI)
        FframeFEGLI = DoRequestCalcPage(TfrmDBCalcFEGLI::ClassInfo());
    if (auto* fegli = qobject_cast<TfrmDBCalcFEGLI*>(FframeFEGLI)) {
        aCurrent = fegli->GetCurrentPaycheckCost(aCS);
        aRetire = fegli->GetRetireMonthlyCost(aCS);
    }
}

bool TframePaychecCompare::ReportEnabled(const QStringList&) { return FframeRetirePay->ReadyToPrint(); }

void TframePaychecCompare::PreparePrintData() { FframeRetirePay->PreparePrint(); }

void TframePaychecCompare::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    TdmRetirePaycheck& data = FframeRetirePay->ReportData();
    data.AddPipelines(aPipelines);
    // The template has four value columns; each prints the report's column of that position.
    for (int slot = 0; slot < 4; ++slot) {
        aHooks.Components.insert(QStringLiteral("GapPaycheckCell%1").arg(slot + 1), [&data, slot](TComponentPrint& aPrint) {
            const std::vector<TRetirePayColumnType>& columns = data.PrintColumns();
            if (slot >= static_cast<int>(columns.size()) || aPrint.Record < 0 || aPrint.Record >= data.Rows().Count()) {
                aPrint.Visible = false;
                return;
            }
            const TRetirePaycheckRow& row = data.Rows().Items(aPrint.Record);
            const TRetirePayColumnType column = columns[static_cast<std::size_t>(slot)];
            QString text = row.GetColumnValue(column);
            const QString note = row.GetColumnFootnote(column);
            if (!note.isEmpty())
                text += QStringLiteral(" (%1)").arg(note);
            aPrint.Text = text;
            aPrint.Font.Bold = row.ContentType() != rpctData;
        });
        aHooks.Components.insert(QStringLiteral("GapPaycheckHeader%1").arg(slot + 1), [&data, slot](TComponentPrint& aPrint) {
            const std::vector<TRetirePayColumnType>& columns = data.PrintColumns();
            if (slot >= static_cast<int>(columns.size())) {
                aPrint.Visible = false;
                return;
            }
            aPrint.Text = TdmRetirePaycheck::ColumnCaption(columns[static_cast<std::size_t>(slot)], data.CompareType,
                                                           data.ShowSpouse);
        });
    }
    aHooks.Components.insert(QStringLiteral("GapPaycheckCaption"), [&data](TComponentPrint& aPrint) {
        if (aPrint.Record < 0 || aPrint.Record >= data.Rows().Count())
            return;
        const TRetirePaycheckRow& row = data.Rows().Items(aPrint.Record);
        aPrint.Text = (row.Indent() ? QStringLiteral("    ") : QString()) + row.Caption();
        aPrint.Font.Bold = row.ContentType() != rpctData;
    });
}

void RegisterPaycheckComparePage()
{
    RegisterPaycheckIcon();
    if (DBCalcFormClasses().IndexByClass(TframePaychecCompare::ClassInfo()) < 0)
        RegisterDBCalcForm(TframePaychecCompare::ClassInfo());
}
