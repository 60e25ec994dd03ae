#include "gap/savings/medicare/DBCalcMedicareDetails.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "foundation/types/Exceptions.h"
#include "gap/savings/medicare/RetireMedicareDetails.h"
#include "gap/savings/medicare/dmDBCalcMedicare.h"
#include "model/needs/RetireNeedBase.h"
#include "platform/report/ReportGenerator.h"
#include "ui/foundation/DrawnIcons.h"
#include "ui/framework/GridExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

TRetireCustomExpense* MedicareOf(const TRetireCalcs& aCalcs, int* aCount = nullptr)
{
    TRetireNeedBase* model = aCalcs.RetireValues().IncomeModels().ActiveModel();
    if (aCount)
        *aCount = model ? model->CustomExpenses().CountKind(rceMedicare) : 0;
    return model ? model->CustomExpenses().ByKind(rceMedicare) : nullptr;
}

// A shield with a cross.
void RegisterMedicareIcons()
{
    RegisterDrawnIcon(QStringLiteral("MEDICARE"), QColor(0x2E, 0x6D, 0xA4), [](QPainter& p, const QRectF& a) {
        const qreal w = a.width() * 0.16;
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(a.center().x() - w / 2, a.top() + a.height() * 0.2, w, a.height() * 0.6));
        p.drawRect(QRectF(a.left() + a.width() * 0.2, a.center().y() - w / 2, a.width() * 0.6, w));
    });
}

} // namespace

TDBCalcFrameClass TfrmDBCalcMedicareDetails::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("Medicare Details");
        c.Descrip = QStringLiteral("Provides detail analysis on Medicare expenses.");
        c.PageOrder = 1100;
        c.AdvancedOnly = true;
        c.ImageBase = QStringLiteral("MEDICARE");
        c.ReportPageName = CalcReportPageName();
        c.GetShowPage = [](TClientSpouse, TPensionActionState, const TRetireCalcs& aCalcs) {
            return ActiveMedicareExpense(aCalcs) != nullptr;
        };
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmDBCalcMedicareDetails(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

const TRetireCustomExpense* TfrmDBCalcMedicareDetails::ActiveMedicareExpense(const TRetireCalcs& aCalcs)
{
    int count = 0;
    const TRetireCustomExpense* e = MedicareOf(aCalcs, &count);
    return count == 1 && e && e->Active() ? e : nullptr;
}

TfrmDBCalcMedicareDetails::TfrmDBCalcMedicareDetails(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced,
                                                     TdmFedPenData* aPenData, TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs)
{
    setObjectName(ClassName());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FframeDetails = new TframeMedicareDetails(this);
    layout->addWidget(FframeDetails);
    CreateOptionsPanel();
}

TfrmDBCalcMedicareDetails::~TfrmDBCalcMedicareDetails() = default;

void TfrmDBCalcMedicareDetails::CreateOptionsPanel()
{
    FdpnlDisplayOptions = CreateDockPanel(QStringLiteral("dpnlDisplayOptions"), QStringLiteral("Display Options"));
    auto* v = new QVBoxLayout(FdpnlDisplayOptions);
    auto* group = new QGroupBox(QStringLiteral("Configuration Options"), FdpnlDisplayOptions);
    auto* form = new QFormLayout(group);
    FDisplayValues = new QComboBox(group);
    FDisplayValues->setObjectName(QStringLiteral("icbDisplayValues"));
    for (int i = 0; i < static_cast<int>(MedicareDisplayTypeCaptions.size()); ++i)
        FDisplayValues->addItem(QLatin1String(MedicareDisplayTypeCaptions.at(static_cast<std::size_t>(i))), i);
    form->addRow(QStringLiteral("Display Values"), FDisplayValues);
    FShowColumnTotals = new QCheckBox(QStringLiteral("Show Column Totals"), group);
    FShowColumnTotals->setObjectName(QStringLiteral("chkShowColumnTotals"));
    FShowPennies = new QCheckBox(QStringLiteral("Show Pennies"), group);
    FShowPennies->setObjectName(QStringLiteral("chkShowPennies"));
    form->addRow(FShowColumnTotals);
    form->addRow(FShowPennies);
    v->addWidget(group);
    auto* exportGroup = new QGroupBox(FdpnlDisplayOptions);
    auto* ef = new QFormLayout(exportGroup);
    FAfterExport = new QComboBox(exportGroup);
    FAfterExport->setObjectName(QStringLiteral("icbAfterExportFileAction"));
    FAfterExport->addItem(QStringLiteral("None"), aeaNone);
    FAfterExport->addItem(QStringLiteral("Open File"), aeaOpenFile);
    FAfterExport->addItem(QStringLiteral("Open Folder"), aeaOpenFolder);
    ef->addRow(QStringLiteral("Action After Exporting Grid"), FAfterExport);
    FExport = new QPushButton(QStringLiteral("Export to Spreadsheet File"), exportGroup);
    FExport->setObjectName(QStringLiteral("btnExportGrid"));
    ef->addRow(FExport);
    v->addWidget(exportGroup);
    v->addStretch(1);
    ControlArray() = {FDisplayValues, FShowColumnTotals, FShowPennies, FAfterExport};
    connect(FDisplayValues, &QComboBox::currentIndexChanged, this, [this] {
        if (!IsLoadingSettings())
            UpdateDisplay(pasDisplay);
    });
    for (QCheckBox* box : {FShowColumnTotals, FShowPennies})
        connect(box, &QCheckBox::clicked, this, [this] { UpdateDisplay(pasDisplay); });
    connect(FExport, &QPushButton::clicked, this, [this] { ExportGrid(); });
}

void TfrmDBCalcMedicareDetails::UpdateDisplay(TPensionActionState aState)
{
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    // The projection may rebuild the expenses: the values are taken once it has run.
    if (RetireCalcs().RetireValues().Dirty())
        RetireCalcs().RetireValues().Calculate();
    const TRetireCustomExpense* expense = MedicareOf(RetireCalcs());
    FframeDetails->BeginUpdate();
    FframeDetails->SetValues(expense ? expense->Medicare() : nullptr);
    FframeDetails->SetShowColumnTotals(FShowColumnTotals->isChecked());
    FframeDetails->SetShowPennies(FShowPennies->isChecked());
    FframeDetails->SetDisplayValues(MedicareDisplayTypeOf(std::max(0, FDisplayValues->currentIndex())));
    FframeDetails->SetShowSpouse(RetireCalcs().HasSpouse());
    FframeDetails->EndUpdate();
    SetDirty(false);
}

void TfrmDBCalcMedicareDetails::DeactivateCalcs()
{
    TfrmDBCalcBaseFrame::DeactivateCalcs();
    FframeDetails->Deactivate();
}

QString TfrmDBCalcMedicareDetails::ExportGrid()
{
    QString file;
    try {
        file = FframeDetails->ExportGrid();
    } catch (const Exception& e) {
        QMessageBox::warning(this, QStringLiteral("Export Medicare Values"), e.Message());
        return {};
    }
    if (file.isEmpty() || !QFileInfo::exists(file))
        return {};
    OpenExportedFile(file, static_cast<TAfterExportFileAction>(FAfterExport->currentData().toInt()));
    return file;
}

bool TfrmDBCalcMedicareDetails::ReportEnabled(const QStringList& aProperties)
{
    return aProperties.contains(QStringLiteral("Gap_Medicare"), Qt::CaseInsensitive) &&
           ActiveMedicareExpense(RetireCalcs()) != nullptr;
}

void TfrmDBCalcMedicareDetails::PreparePrintData()
{
    if (!FdmMedicare)
        FdmMedicare = std::make_unique<TdmDBCalcMedicare>();
    FdmMedicare->MedicareExpense = MedicareOf(RetireCalcs());
    FdmMedicare->DisplayValues = FframeDetails->DisplayValues();
    FdmMedicare->HasSpouse = RetireCalcs().HasSpouse();
    FdmMedicare->PreparePrint();
}

void TfrmDBCalcMedicareDetails::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    if (!FdmMedicare)
        PreparePrintData();
    FdmMedicare->Pipelines().AddTo(aPipelines);
    TdmDBCalcMedicare* dm = FdmMedicare.get();
    // The spouse's columns print only with a spouse; the overview's headers name the display's period.
    aHooks.Components.insert(QStringLiteral("GapMedicareSpouse"), [dm](TComponentPrint& aPrint) {
        aPrint.Visible = aPrint.Visible && dm->HasSpouse;
    });
    for (const bool spouse : {false, true}) {
        const QString name = spouse ? QStringLiteral("GapMedicareSpousePeriod") : QStringLiteral("GapMedicarePeriod");
        aHooks.Components.insert(name, [dm, spouse](TComponentPrint& aPrint) {
            aPrint.Visible = aPrint.Visible && (!spouse || dm->HasSpouse);
            aPrint.Text = dm->DisplayValues == rmdtAnnual ? QStringLiteral("Annual Cost") : QStringLiteral("Monthly Cost");
        });
    }
}

void RegisterMedicareDetailsPage()
{
    RegisterMedicareIcons();
    if (DBCalcFormClasses().IndexByClass(TfrmDBCalcMedicareDetails::ClassInfo()) < 0)
        RegisterDBCalcForm(TfrmDBCalcMedicareDetails::ClassInfo());
}

void TfrmDBCalcMedicareDetails::GetCapture(TCaptureList& aList)
{
    aList.append({FframeDetails, PageClass()->PageDisplayName()});
}

void TfrmDBCalcMedicareDetails::SkinChanged()
{
    TfrmDBCalcBaseFrame::SkinChanged();
    FframeDetails->SkinChanged();
}
