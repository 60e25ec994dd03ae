#include "calculators/rate_of_return/RateOfReturnForm.h"

#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "calculators/rate_of_return/RateOfReturnFrame.h"
#include "calculators/rate_of_return/RateOfReturndm.h"
#include "platform/report/ReportGenerator.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/ReportCatalogue.h"

#include <QVBoxLayout>

TfrmRateOfReturn::TfrmRateOfReturn(QWidget* aOwner, const TCalcClientSource* aSource)
    : TCalculateForm(&ClassInfo(), aOwner), FSource(aSource ? *aSource : TCalcClientSource::OpenClient())
{
    setObjectName(QStringLiteral("TfrmRateOfReturn"));
    setWindowTitle(ClassInfo().Name);
    setProperty("HelpContext", HelpContext);
    FframeROR = new TframeROR(Body());
    CalcBodyLayout(Body())->addWidget(FframeROR, 1);
    FframeROR->OnPrintStatusChanged = [this] {
        SetPrintAvailable(FframeROR->ReadyToPrint());
        DoPrintStatusChanged();
    };
    SetPrintAvailable(FframeROR->ReadyToPrint());
    FdmROR = std::make_unique<TdmROR>(FSource);
    resize(720, 640);
}

TfrmRateOfReturn::~TfrmRateOfReturn() = default;

const TCalculateFormClassInfo& TfrmRateOfReturn::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo c;
        c.ClassName = QStringLiteral("TfrmRateOfReturn");
        c.Name = QStringLiteral("Rate of Return");
        c.ShortName = QStringLiteral("Rate of Return");
        c.KeyTip = QStringLiteral("RR");
        c.Description = QStringLiteral(
            "Calculate the internal rate of return (ROR) of an account with periodic deposits and/or distributions.");
        c.HelpText = QStringLiteral(
            "Enter each fund's starting date and initial deposit, its ending date and balance, and every deposit and "
            "withdrawal in between. The rate of return is the annual rate at which the deposits, less the "
            "withdrawals, grow day by day to the ending balance. Keep several funds per client with the buttons "
            "beside the fund name; a fund whose data cannot be calculated shows why and cannot be printed.");
        c.ResourceName = QStringLiteral("ROR");
        c.CalculatorOrder = 1500;
        c.CalcType = tctROR;
        c.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmRateOfReturn(aOwner); };
        return c;
    }();
    return info;
}

void TfrmRateOfReturn::GetReportInfo(TZARQCalculatorReports& aReports)
{
    aReports.Add(this, GetReportType(), QStringLiteral("Rate of Return"));
}

TZARQReportEnabled TfrmRateOfReturn::GetEnableReport(const QString& aReportType, const QString&, QString&,
                                                     const QStringList&)
{
    return aReportType.compare(GetReportType(), Qt::CaseInsensitive) == 0 ? treTrue : treUnassigned;
}

bool TfrmRateOfReturn::PreparePrint()
{
    FframeROR->PreparePrint();
    FdmROR->SetAccounts(&FframeROR->Accounts());
    FdmROR->SetActiveAccount(FframeROR->ActiveAccount());
    FdmROR->PreparePrint();
    return true;
}

void TfrmRateOfReturn::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FdmROR->AddPipelines(aPipelines);
    // Each row type has its own look: fund captions and headings span the
    // line, the action columns print in three, a row of errors wraps.
    const TdmROR* dm = FdmROR.get();
    const auto recType = [dm](const TComponentPrint& aPrint) {
        return aPrint.Record >= 0 && aPrint.Record < dm->Prompts().Count() ? int(dm->Prompts().Items(aPrint.Record).RecType()) : -1;
    };
    aHooks.Components.insert(QStringLiteral("RORHeader"), [recType](TComponentPrint& aPrint) {
        const int t = recType(aPrint);
        aPrint.Visible = t >= prtHeader && t <= prt3rdHeader;
        if (!aPrint.Visible)
            return;
        static const double sizes[] = {13, 11, 10};
        aPrint.Font.Size = sizes[t];
        aPrint.Font.Bold = true;
    });
    aHooks.Components.insert(QStringLiteral("RORPrompt"), [recType](TComponentPrint& aPrint) {
        const int t = recType(aPrint);
        aPrint.Visible = t == prtPrompt;
    });
    aHooks.Components.insert(QStringLiteral("RORColumns"), [recType](TComponentPrint& aPrint) {
        const int t = recType(aPrint);
        aPrint.Visible = t == prtPrompt || t == prtGridHeader;
        aPrint.Font.Bold = t == prtGridHeader;
    });
    aHooks.Components.insert(QStringLiteral("RORGridHeader"), [recType](TComponentPrint& aPrint) {
        aPrint.Visible = recType(aPrint) == prtGridHeader;
        aPrint.Font.Bold = true;
    });
    aHooks.Components.insert(QStringLiteral("RORNote"), [recType](TComponentPrint& aPrint) {
        const int t = recType(aPrint);
        aPrint.Visible = t == prtNote;
    });
}

void TfrmRateOfReturn::GetCapture(TCaptureList& aList) { aList.append({this, QStringLiteral("Rate of Return")}); }

bool TfrmRateOfReturn::GetDataChanged() const { return FframeROR->DataChanged(); }

bool TfrmRateOfReturn::LoadClient()
{
    QByteArray stream;
    FdmROR->LoadData(stream);
    FframeROR->LoadFromStream(stream);
    return true;
}

bool TfrmRateOfReturn::SaveClient()
{
    TCalculateForm::SaveClient();
    const bool changed = FframeROR->DataChanged();
    QByteArray stream;
    FframeROR->SaveToStream(stream);
    try {
        FdmROR->SaveData(stream);
    } catch (...) {
        // Refused or failed: the edits are still the window's to save.
        FframeROR->SetDataChanged(changed);
        throw;
    }
    return true;
}

void TfrmRateOfReturn::ClearDataChangeFlag() { FframeROR->SetDataChanged(false); }

void RegisterRateOfReturnCalculator()
{
    CalcFormClassList().AddOnce(&TfrmRateOfReturn::ClassInfo());
}
