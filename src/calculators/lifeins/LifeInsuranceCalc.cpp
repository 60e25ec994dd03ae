#include "calculators/lifeins/LifeInsuranceCalc.h"

#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "calculators/lifeins/LifeInsCalculator.h"
#include "calculators/lifeins/LifeInsNeedDM.h"
#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "foundation/types/MemIniFile.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportPipeline.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/ReportCatalogue.h"
#include "ui/foundation/DrawnIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

TfrmLifeInsuranceNeeds::TfrmLifeInsuranceNeeds(QWidget* aOwner, const TLifeInsClientSource* aSource)
    : TCalculateForm(&ClassInfo(), aOwner), FSource(aSource ? *aSource : TCalcClientSource::OpenClient())
{
    setObjectName(QStringLiteral("TfrmLifeInsuranceNeeds"));
    setWindowTitle(ClassInfo().Name);
    FdmData = std::make_unique<TLifeInsNeedDM>(*FSource.DB);
    FframeLifeInsCalc = new TframeLifeInsNeeds(Body());
    CalcBodyLayout(Body())->addWidget(FframeLifeInsCalc, 1);
    resize(760, 820);
}

TfrmLifeInsuranceNeeds::~TfrmLifeInsuranceNeeds() = default;

const TCalculateFormClassInfo& TfrmLifeInsuranceNeeds::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo c;
        c.ClassName = QStringLiteral("TfrmLifeInsuranceNeeds");
        c.Name = QStringLiteral("Life Insurance Analysis");
        c.ShortName = QStringLiteral("Life Ins.");
        c.KeyTip = QStringLiteral("LI");
        c.Description = QStringLiteral("Calculate the life insurance needed.");
        c.HelpText = QStringLiteral(
            "Enter the income the family would need each year if the client died today, for how many years and how "
            "fast it rises, and the after-tax rate of return the insurance proceeds would earn. Add the final "
            "expenses, the current debt (mortgages and credit cards) and each child's college costs.\n\nThe "
            "current liquid assets and the life insurance already in place are taken off the total; what remains is "
            "the life insurance needed. It is recalculated at every change, saved with the client and printed from "
            "the ribbon.");
        c.ResourceName = QStringLiteral("LIFEINSURANCE");
        c.CalculatorOrder = 2400;
        c.CalcType = tctLifeInsurance;
        c.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmLifeInsuranceNeeds(aOwner); };
        return c;
    }();
    return info;
}

void TfrmLifeInsuranceNeeds::GetReportInfo(TZARQCalculatorReports& aReports)
{
    aReports.Add(this, GetReportType(), QStringLiteral("Life Insurance Analysis"));
}

TZARQReportEnabled TfrmLifeInsuranceNeeds::GetEnableReport(const QString& aReportType, const QString&, QString&,
                                                           const QStringList&)
{
    return aReportType.compare(GetReportType(), Qt::CaseInsensitive) == 0 ? treTrue : treUnassigned;
}

bool TfrmLifeInsuranceNeeds::PreparePrint()
{
    // The print window may prepare before it asks for the pipelines.
    EnsurePipelines();
    FframeLifeInsCalc->PreparePrint();
    const TLifeInsNeedPrintValues& data = FframeLifeInsCalc->PrintData();
    for (const auto& pipe : FPipes)
        if (auto* jit = dynamic_cast<TJITPipeline*>(pipe.get()))
            jit->SetRecordCount(jit->Name() == QLatin1String("plLINValues") ? static_cast<int>(data.Lines.size())
                                                                            : static_cast<int>(data.Children.size()));
    return true;
}

void TfrmLifeInsuranceNeeds::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks&)
{
    EnsurePipelines();
    for (const auto& pipe : FPipes)
        aPipelines.Add(pipe);
}

void TfrmLifeInsuranceNeeds::EnsurePipelines()
{
    using F = TPipelineFieldType;
    if (!FPipes.empty())
        return;
    const auto data = [this]() -> const TLifeInsNeedPrintValues& { return FframeLifeInsCalc->PrintData(); };
    const auto line = [data](int aRecord) -> const TLifeInsNeedPrintValue* {
        const auto& lines = data().Lines;
        return aRecord >= 0 && aRecord < static_cast<int>(lines.size()) ? &lines[static_cast<std::size_t>(aRecord)] : nullptr;
    };
    using L = TLifeInsNeedPrintValue;
    TRecordFieldTable<L> values(QStringLiteral("plLINValues"), line);
    values.Field("ID", F::pftInteger, [](const L& v) -> QVariant { return v.Id; })
        .Field("SubHeader", F::pftString, [](const L& v) -> QVariant { return v.SubHeader; })
        .Field("Description", F::pftMemo, [](const L& v) -> QVariant { return v.Description; })
        .Field("Value", F::pftString, [](const L& v) -> QVariant { return v.Value; })
        .Field("ShowValue", F::pftBoolean, [](const L& v) -> QVariant { return v.ShowValue; })
        .Field("ShowCategorySubTotal", F::pftBoolean, [](const L& v) -> QVariant { return v.ShowCategorySubTotal; })
        .Field("ShowPrompt", F::pftBoolean, [](const L& v) -> QVariant { return v.ShowPrompt; })
        .Field("ShowCollegeGrid", F::pftBoolean, [](const L& v) -> QVariant { return v.ShowCollegeGrid; })
        .Field("ShowConfig", F::pftBoolean, [](const L& v) -> QVariant { return v.ShowConfig; })
        .Field("TotalNeedPrompt", F::pftString, [data](const L&) -> QVariant { return data().TotalNeedPrompt; })
        .Field("TotalNeed", F::pftString, [data](const L&) -> QVariant { return data().TotalNeed; })
        .Field("ShowSubHeader", F::pftBoolean, [](const L& v) -> QVariant { return v.ShowSubHeader; });
    FPipes.push_back(values.Table().MakePipeline());

    const auto child = [data](int aRecord) -> const TLINCollegePerson* {
        const auto& children = data().Children;
        return aRecord >= 0 && aRecord < static_cast<int>(children.size()) ? &children[static_cast<std::size_t>(aRecord)]
                                                                           : nullptr;
    };
    using C = TLINCollegePerson;
    TRecordFieldTable<C> colleges(QStringLiteral("plLINColleges"), child);
    colleges.Field("Name", F::pftString, [](const C& c) -> QVariant { return c.Name; })
        .Field("DOB", F::pftDate, [](const C& c) -> QVariant { return DateTime::ToQDate(c.DOB); })
        .Field("StartAge", F::pftInteger, [](const C& c) -> QVariant { return c.StartAge; })
        .Field("YearsInCollege", F::pftInteger, [](const C& c) -> QVariant { return c.YearsInCollege; })
        .Field("AnnualCost", F::pftCurrency, [](const C& c) -> QVariant { return c.AnnualCost.ToDouble(); })
        .Field("LifeInsNeeded", F::pftCurrency, [](const C& c) -> QVariant { return c.LifeInsNeeded.ToDouble(); });
    FPipes.push_back(colleges.Table().MakePipeline());
}

void TfrmLifeInsuranceNeeds::GetCapture(TCaptureList& aList)
{
    aList.append({this, QStringLiteral("Life Insurance")});
}

bool TfrmLifeInsuranceNeeds::GetDataChanged() const { return FframeLifeInsCalc->DataChanged(); }

bool TfrmLifeInsuranceNeeds::LoadClient()
{
    TMemIniFile ini;
    ini.SetStrings(FdmData->LoadData(FSource.Client()).split(QLatin1Char('\n')));
    FframeLifeInsCalc->LoadData(ini);
    return true;
}

bool TfrmLifeInsuranceNeeds::SaveClient()
{
    TCalculateForm::SaveClient();
    const bool changed = FframeLifeInsCalc->DataChanged();
    TMemIniFile ini;
    FframeLifeInsCalc->SaveData(ini);
    QStringList lines;
    ini.GetStrings(lines);
    try {
        FdmData->SaveData(FSource.Client(), lines.join(QLatin1Char('\n')));
    } catch (...) {
        // Refused or failed: the edits are still the window's to save.
        FframeLifeInsCalc->SetDataChanged(changed);
        throw;
    }
    return true;
}

void TfrmLifeInsuranceNeeds::CancelDataChanges() { LoadClient(); }

void TfrmLifeInsuranceNeeds::ClearDataChangeFlag() { FframeLifeInsCalc->SetDataChanged(false); }

void RegisterLifeInsuranceCalculator()
{
    if (!HasDrawnIcon(QStringLiteral("LIFEINSURANCE")))
        // An umbrella over the family: cover.
        RegisterDrawnIcon(QStringLiteral("LIFEINSURANCE"), QColor(0x3C, 0x7A, 0x3A), [](QPainter& p, const QRectF& a) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            const QRectF canopy(a.left() + a.width() * 0.06, a.top() + a.height() * 0.1, a.width() * 0.88, a.height() * 0.8);
            QPainterPath top;
            top.moveTo(canopy.left(), canopy.center().y());
            top.arcTo(canopy, 180, -180);
            const int scallops = 3;
            const qreal w = canopy.width() / scallops;
            for (int i = scallops - 1; i >= 0; --i)
                top.arcTo(QRectF(canopy.left() + i * w, canopy.center().y() - w * 0.2, w, w * 0.4), 0, 180);
            top.closeSubpath();
            p.drawPath(top);
            QPen stick(Qt::white, std::max<qreal>(1.5, a.width() * 0.07), Qt::SolidLine, Qt::RoundCap);
            p.setPen(stick);
            p.setBrush(Qt::NoBrush);
            const qreal x = a.center().x();
            const qreal bottom = a.bottom() - a.height() * 0.08;
            p.drawLine(QPointF(x, canopy.center().y()), QPointF(x, bottom - a.height() * 0.08));
            p.drawArc(QRectF(x - a.width() * 0.16, bottom - a.height() * 0.16, a.width() * 0.16, a.height() * 0.16), 0,
                      -180 * 16);
        });
    CalcFormClassList().AddOnce(&TfrmLifeInsuranceNeeds::ClassInfo());
}
