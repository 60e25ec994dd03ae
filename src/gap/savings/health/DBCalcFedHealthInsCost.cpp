#include "gap/savings/health/DBCalcFedHealthInsCost.h"

#include "gap/savings/health/FedHealthInsPrintDM.h"
#include "gap/savings/health/RetireHealthInsCost.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "platform/report/ReportGenerator.h"
#include "ui/foundation/DrawnIcons.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

// A heart with a pulse line.
void RegisterHealthInsIcon()
{
    RegisterDrawnIcon(QStringLiteral("MED_INSURANCE"), QColor(0xB0, 0x3A, 0x48), [](QPainter& p, const QRectF& a) {
        QPen pen(Qt::white, std::max<qreal>(1.5, a.width() * 0.08));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const qreal y = a.center().y();
        const QPointF line[] = {{a.left() + a.width() * 0.1, y},        {a.left() + a.width() * 0.35, y},
                                {a.left() + a.width() * 0.45, a.top() + a.height() * 0.25},
                                {a.left() + a.width() * 0.58, a.bottom() - a.height() * 0.25},
                                {a.left() + a.width() * 0.66, y},       {a.right() - a.width() * 0.1, y}};
        p.drawPolyline(line, 6);
    });
}

} // namespace

TDBCalcFrameClass TfedDBCalcRetireHealthIns::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("Health Insurance");
        c.Descrip = QStringLiteral("Illustrate the potential cost of health insurance for a client during retirement.");
        c.PageOrder = 300;
        c.AdvancedOnly = true;
        c.ImageBase = QStringLiteral("MED_INSURANCE");
        c.ReportPageName = CalcReportPageName();
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfedDBCalcRetireHealthIns(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TfedDBCalcRetireHealthIns::TfedDBCalcRetireHealthIns(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced,
                                                     TdmFedPenData* aPenData, TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs),
      FdmFedHealthIns(std::make_unique<TdmFedHealthInsPrint>())
{
    setObjectName(ClassName());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FframeHealthInsCost = new TfrmRetireHealthInsCost(this);
    layout->addWidget(FframeHealthInsCost);
    FframeHealthInsCost->OnDataChanged = [this] { FDataChanged = true; };
    FframeHealthInsCost->RetireCalcs = &aCalcs;
    FdmFedHealthIns->Calcs = &FframeHealthInsCost->Calcs();
}

TfedDBCalcRetireHealthIns::~TfedDBCalcRetireHealthIns() = default;

void TfedDBCalcRetireHealthIns::LoadData()
{
    TfrmDBCalcBaseFrame::LoadData();
    if (PenData())
        FframeHealthInsCost->LoadData(PenData()->Settings());
    FDataChanged = false;
}

void TfedDBCalcRetireHealthIns::SaveData()
{
    TfrmDBCalcBaseFrame::SaveData();
    if (PenData())
        FframeHealthInsCost->SaveData(PenData()->Settings());
    FDataChanged = false;
}

void TfedDBCalcRetireHealthIns::UpdateDisplay(TPensionActionState aState)
{
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    FframeHealthInsCost->UpdateDisplay();
    SetDirty(false);
}

void TfedDBCalcRetireHealthIns::PreparePrintData() { FdmFedHealthIns->BeforePrint(); }

void TfedDBCalcRetireHealthIns::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FdmFedHealthIns->Pipelines().AddTo(aPipelines);
    // Every third year prints on a shaded band.
    aHooks.Bands.insert(QStringLiteral("GapHealthInsRow"), [this](TBandPrint& aPrint) {
        if (FdmFedHealthIns->YearValue(aPrint.Record, QStringLiteral("ShadeBackground")).toBool())
            aPrint.BackColor = QColor(0xE8, 0xEE, 0xF6);
    });
}

void RegisterHealthInsPage()
{
    RegisterHealthInsIcon();
    if (DBCalcFormClasses().IndexByClass(TfedDBCalcRetireHealthIns::ClassInfo()) < 0)
        RegisterDBCalcForm(TfedDBCalcRetireHealthIns::ClassInfo());
}

void TfedDBCalcRetireHealthIns::GetCapture(TCaptureList& aList)
{
    aList.append({FframeHealthInsCost, QStringLiteral("Health Insurance Cost")});
}

void TfedDBCalcRetireHealthIns::SkinChanged()
{
    TfrmDBCalcBaseFrame::SkinChanged();
    FframeHealthInsCost->SkinChanged();
}
