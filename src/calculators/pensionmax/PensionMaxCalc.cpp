#include "calculators/pensionmax/PensionMaxCalc.h"

#include "calculators/common/CalcEditors.h"
#include "calculators/pensionmax/PMaxCalcFrames.h"
#include "calculators/pensionmax/PMaxData.h"
#include "calculators/pensionmax/PMaxInputPages.h"
#include "engine/pensionmax/PensionMaxCalcs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "platform/report/ReportGraphics.h"
#include "platform/report/ReportPipeline.h"
#include "reports/ReportCatalogue.h"
#include "reports/pensionmax/PMaxCalcsDM.h"
#include "reports/pensionmax/PMaxPrintingDM.h"
#include "reports/pensionmax/PensionMaxConfig.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/ErrorMsgs.h"
#include "foundation/model/BadDataMsgs.h"
#include "ui/framework/ReportCatalogue.h"
#include "ui/framework/ZARQSidePanels.h"
#include "ui/report/print/ZARQPrint.h"
#include "ui/framework/LayoutStyles.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <mutex>

namespace {

struct TLoadingGuard
{
    explicit TLoadingGuard(int& aCount) : Count(aCount) { ++Count; }
    ~TLoadingGuard() { --Count; }
    int& Count;
};

} // namespace

TfrmPensionMaxCalc::TfrmPensionMaxCalc(QWidget* aOwner, const TCalcClientSource* aSource, IPMaxClientRecord* aRecord)
    : TCalculateForm(&ClassInfo(), aOwner), FSource(aSource ? *aSource : TCalcClientSource::OpenClient()),
      FCOnfig(PensionMaxConfig())
{
    setObjectName(QStringLiteral("TfrmPensionMaxCalc"));
    setWindowTitle(ClassInfo().Name);
    if (aRecord) {
        FRecord = aRecord;
    } else {
        FOwnRecord = std::make_unique<TPMaxMasterRecord>();
        FRecord = FOwnRecord.get();
    }
    FdmPMData = std::make_unique<TdmPMaxData>(*FSource.DB);
    FPMaxCalcs = std::make_unique<TPensionMaxCalcs>(nullptr);
    FPMaxCalcs->RetireCalcs().SetHasSpouse(true);
    FdmPMaxCalcs = std::make_unique<TdmPMaxCalcs>(*FPMaxCalcs);
    FdmPMaxPrinting = std::make_unique<TdmPMaxPrinting>(*FPMaxCalcs);
    FCalcPages = std::make_unique<TframePMaxCalcBaseList>();

    dstMain = new TZARQSidePanels(Body());
    dstMain->setObjectName(QStringLiteral("dstMain"));
    CalcBodyLayout(Body())->addWidget(dstMain, 1);
    auto* client = new QVBoxLayout(dstMain->Client());
    client->setContentsMargins(0, 0, 0, 0);
    pgctrlPMax = new QTabWidget(dstMain->Client());
    pgctrlPMax->setObjectName(QStringLiteral("pgctrlPMax"));
    client->addWidget(pgctrlPMax, 1);
    RegisterPMaxInputPages();
    for (const TframePMaxBaseDataClass& c : PMaxDataFrameClasses()) {
        TframePMaxBaseData* page = c.Create(pgctrlPMax, *FdmPMaxCalcs, *FdmPMData, *FRecord);
        pgctrlPMax->addTab(page, c.Caption);
        page->OnDataChanged = [this](TframePMaxBaseData*) { InputPageChanged(); };
        page->OnEditAnnuityProduct = [this](TframePMaxBaseData*, int aID) { EditAnnuityProductHandler(this, aID); };
        FInputFrames.push_back(page);
    }

    tsCalcs = new QWidget(pgctrlPMax);
    tsCalcs->setObjectName(QStringLiteral("tsCalcs"));
    auto* calcs = new QVBoxLayout(tsCalcs);
    auto* header = new QHBoxLayout;
    lgOption1 = new QWidget(tsCalcs);
    auto* o1 = new QHBoxLayout(lgOption1);
    o1->setContentsMargins(0, 0, 0, 0);
    o1->addWidget(BoldLabel(QStringLiteral("Option to Select"), lgOption1));
    icbOption1 = new QComboBox(lgOption1);
    icbOption1->setObjectName(QStringLiteral("icbOption1"));
    icbOption1->setMinimumContentsLength(28);
    lliSelectedOption = BoldLabel(QString(), lgOption1);
    lliSelectedOption->setObjectName(QStringLiteral("lliSelectedOption"));
    o1->addWidget(icbOption1);
    o1->addWidget(lliSelectedOption);
    header->addWidget(lgOption1);
    header->addSpacing(20);
    header->addWidget(BoldLabel(QStringLiteral("Option to Replace Income From"), tsCalcs));
    icbOption2 = new QComboBox(tsCalcs);
    icbOption2->setObjectName(QStringLiteral("icbOption2"));
    icbOption2->setMinimumContentsLength(28);
    lliIncomeOption = new QLabel(tsCalcs);
    lliIncomeOption->setObjectName(QStringLiteral("lliIncomeOption"));
    header->addWidget(icbOption2);
    header->addWidget(lliIncomeOption);
    header->addStretch(1);
    calcs->addLayout(header);
    pgctrlCalcs = new QTabWidget(tsCalcs);
    pgctrlCalcs->setObjectName(QStringLiteral("pgctrlCalcs"));
    calcs->addWidget(pgctrlCalcs, 1);
    pgctrlPMax->addTab(tsCalcs, QStringLiteral("Calculations"));

    btnErrorMsgs = new QPushButton(QStringLiteral("View Error Message(s)"), this);
    btnErrorMsgs->setObjectName(QStringLiteral("btnErrorMsgs"));
    pgctrlPMax->setCornerWidget(btnErrorMsgs, Qt::TopRightCorner);
    btnErrorMsgs->hide();
    connect(btnErrorMsgs, &QPushButton::clicked, this, [this] { ShowErrorMessages(); });

    // The "Config" panel: a tab at the right edge that slides out.
    FdpnlConfig = dstMain->AddPanel(QStringLiteral("pnlPMaxConfig"), QStringLiteral("Config"));
    FdpnlConfig->CloseButton()->hide();
    FdpnlConfig->setMinimumWidth(280);
    auto* config = new QVBoxLayout(FdpnlConfig->Content());
    config->setContentsMargins(0, 0, 0, 0);
    FframePMaxConfig = new TframePMaxConfig(FdpnlConfig->Content());
    config->addWidget(FframePMaxConfig);
    dstMain->SetPanelAutoHide(FdpnlConfig, true);
    FframePMaxConfig->OnConfigChanged = [this](TframePMaxConfig*) {
        if (pgctrlPMax->currentWidget() == tsCalcs)
            RecalculateResults();
    };
    FdpnlConfig->OnActivated = [this] {
        if (FframePMaxConfig->IsUpdating())
            return;
        FframePMaxConfig->LoadConfig();
        FdpnlConfig->setMinimumWidth(std::max(280, FframePMaxConfig->RequiredWidth()));
    };

    connect(icbOption1, &QComboBox::activated, this, [this] {
        if (FLoading > 0)
            return;
        UpdateDetailOptionList();
        RecalculateResults();
    });
    connect(icbOption2, &QComboBox::activated, this, [this] {
        if (FLoading == 0)
            RecalculateResults();
    });
    connect(pgctrlPMax, &QTabWidget::currentChanged, this, [this](int) {
        if (pgctrlPMax->currentWidget() == tsCalcs)
            RecalculateResults();
        SetPrintAvailable(pgctrlPMax->currentWidget() == tsCalcs);
        DoPrintStatusChanged();
    });
    connect(pgctrlCalcs, &QTabWidget::currentChanged, this, [this](int aIndex) {
        if (auto* f = qobject_cast<TframePMaxCalcBase*>(pgctrlCalcs->widget(aIndex)))
            f->ActivateCalcPage();
    });
    resize(1100, 820);
}

TfrmPensionMaxCalc::~TfrmPensionMaxCalc()
{
    // The pages and frames go before the modules they point at.
    delete pgctrlPMax;
}

const TCalculateFormClassInfo& TfrmPensionMaxCalc::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo c;
        c.ClassName = QStringLiteral("TfrmPensionMaxCalc");
        c.Name = QStringLiteral("Pension Max");
        c.ShortName = QStringLiteral("Pension Max");
        c.KeyTip = QStringLiteral("X");
        c.Description = QStringLiteral(
            "Illustrate the option of taking life insurance and an option with a higher-income for the client (and "
            "typically no or a low survivor benefit) rather than an option with a lower client-income and a (higher) "
            "survivor benefit.");
        c.HelpText = QStringLiteral(
            "Enter the client's and spouse's dates of birth, the retirement age and the tax bracket on \"Personal\", "
            "choose the defined-benefit plan on \"Retirement Plan\" and set up the life insurance on \"Insurance\": "
            "term policies, how the proceeds are paid out to the spouse and what the reserve fund earns.\n\n"
            "\"Calculations\" compares the option to select with the option to replace income from: the insurance "
            "needed, the spouse's cash flow and the cost of the option. The values are saved with the client and "
            "printed as the pension maximization report set.");
        c.ResourceName = QStringLiteral("PENSION_MAX");
        c.CalculatorOrder = 425;
        c.GroupID = 101;
        c.CalcType = tctPensionMax;
        c.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmPensionMaxCalc(aOwner); };
        return c;
    }();
    return info;
}

const std::vector<TframePMaxCalcBase*>& TfrmPensionMaxCalc::CalcPages() const { return FCalcPages->List(); }

bool TfrmPensionMaxCalc::GetDataChanged() const { return FDataChanged || FdmPMData->DataChanged(); }

void TfrmPensionMaxCalc::ClearDataChangeFlag() { FDataChanged = false; }

int TfrmPensionMaxCalc::PensionPlanID() const
{
    // Typed-in options are no plan of the library.
    auto* plan = Page<TfrmPMaxDataRetirePlan>();
    return plan ? std::max(0, plan->RetirePlanID()) : 0;
}

bool TfrmPensionMaxCalc::LoadClient()
{
    const int client = FSource.Client();
    if (client <= 0)
        return false;
    FdmPMData->LoadData(client);
    {
        TLoadingGuard loading(FLoading);
        for (TframePMaxBaseData* p : FInputFrames) {
            p->LoadData(FdmPMData->Settings());
            p->UpdateControls();
            p->AssignFromEditors();
        }
        for (TframePMaxCalcBase* f : FCalcPages->List())
            f->LoadValues();
    }
    CheckInputErrors();
    FDataChanged = false;
    return true;
}

bool TfrmPensionMaxCalc::SaveClient()
{
    TCalculateForm::SaveClient();
    for (TframePMaxBaseData* p : FInputFrames)
        p->SaveData(FdmPMData->Settings());
    for (TframePMaxCalcBase* f : FCalcPages->List())
        f->SaveValues();
    FdmPMData->SaveData();
    FDataChanged = false;
    return true;
}

void TfrmPensionMaxCalc::InputPageChanged()
{
    for (TframePMaxBaseData* p : FInputFrames) {
        p->AssignFromEditors();
        p->UpdateControls();
    }
    FDataChanged = true;
    CheckInputErrors();
}

bool TfrmPensionMaxCalc::CheckInputErrors()
{
    bool ok = true;
    TPmaxDataInputErrors errors;
    for (int i = 0; i < int(FInputFrames.size()); ++i) {
        pgctrlPMax->setTabEnabled(i, ok);
        FInputFrames[size_t(i)]->GetDataErrors(errors);
        if (ok && !errors.Empty() && i < pgctrlPMax->currentIndex())
            pgctrlPMax->setCurrentIndex(i);
        ok = ok && errors.Empty();
    }
    pgctrlPMax->setTabEnabled(pgctrlPMax->indexOf(tsCalcs), ok);
    if (ok) {
        TPMaxPerson& client = FPMaxCalcs->GetPerson(csClient);
        client.PrepareCalcs();
        UpdatePrimaryOptionList();
        UpdateDetailOptionList();
        QString message;
        ok = client.CanCalculate(message);
        if (ok)
            for (TframePMaxBaseData* p : FInputFrames)
                p->AfterCalcUpdateControls();
    }
    btnErrorMsgs->setVisible(!ok);
    return ok;
}

TDBActBaseOption* TfrmPensionMaxCalc::SelectedOption(QComboBox* aCombo) const
{
    if (aCombo->count() == 0)
        return nullptr;
    const int i = aCombo->currentIndex() < 0 ? 0 : aCombo->currentIndex();
    return reinterpret_cast<TDBActBaseOption*>(aCombo->itemData(i).value<quintptr>());
}

void TfrmPensionMaxCalc::UpdatePrimaryOptionList()
{
    TLoadingGuard loading(FLoading);
    const QString was = icbOption1->currentText();
    TPMaxPerson& client = FPMaxCalcs->GetPerson(csClient);
    TPMaxDBPlanOptions options;
    client.PensionMax().GetAllowedOption1(options);
    icbOption1->clear();
    for (TDBActBaseOption* o : options)
        icbOption1->addItem(o->Name(), QVariant::fromValue(reinterpret_cast<quintptr>(o)));
    lgOption1->setEnabled(!options.empty());
    if (!options.empty()) {
        const int i = icbOption1->findText(was, Qt::MatchFixedString);
        icbOption1->setCurrentIndex(i >= 0 ? i : 0);
    }
    icbOption1->setVisible(options.size() >= 2);
    lliSelectedOption->setVisible(!icbOption1->isVisibleTo(lgOption1));
    lliSelectedOption->setText(options.empty() ? QStringLiteral("N/A") : icbOption1->currentText());
    client.SetOption1(SelectedOption(icbOption1));
}

void TfrmPensionMaxCalc::UpdateDetailOptionList()
{
    TLoadingGuard loading(FLoading);
    const QString was = icbOption2->currentText();
    TPMaxPerson& client = FPMaxCalcs->GetPerson(csClient);
    TPMaxDBPlanOptions options;
    if (TDBActBaseOption* o1 = SelectedOption(icbOption1))
        client.PensionMax().GetAllowedOption2s(o1, options);
    icbOption2->clear();
    for (TDBActBaseOption* o : options)
        icbOption2->addItem(o->Name(), QVariant::fromValue(reinterpret_cast<quintptr>(o)));
    if (!options.empty()) {
        const int i = icbOption2->findText(was, Qt::MatchFixedString);
        icbOption2->setCurrentIndex(i >= 0 ? i : 0);
    }
    icbOption2->setVisible(options.size() >= 2);
    lliIncomeOption->setVisible(options.size() < 2);
    lliIncomeOption->setText(options.empty() ? QStringLiteral("N/A") : icbOption2->currentText());
    client.SetOption2(SelectedOption(icbOption2));
}

void TfrmPensionMaxCalc::CreateCalcPages()
{
    if (FCreatedCalcPages)
        return;
    RegisterPMaxCalcFrames();
    FCalcPages->Clear();
    while (pgctrlCalcs->count() > 0)
        delete pgctrlCalcs->widget(0);
    for (const TframePMaxCalcBaseClass& c : PMaxCalcFrameClasses()) {
        TframePMaxCalcBase* f = c.Create(pgctrlCalcs, FdmPMData->Settings(), *FdmPMaxPrinting, *FdmPMaxCalcs);
        pgctrlCalcs->addTab(f, c.ClassCaption);
        f->OnDataChanged = [this](TframePMaxCalcBase*) {
            FDataChanged = true;
            CheckInputErrors();
        };
        f->LoadValues();
        FCalcPages->Add(f);
    }
    pgctrlCalcs->setCurrentIndex(0);
    FCreatedCalcPages = true;
}

void TfrmPensionMaxCalc::RecalculateResults()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TRestore
    {
        ~TRestore() { QApplication::restoreOverrideCursor(); }
    } restore;
    TPMaxPerson& client = FPMaxCalcs->GetPerson(csClient);
    client.SetOption1(SelectedOption(icbOption1));
    client.SetOption2(SelectedOption(icbOption2));
    CreateCalcPages();
    client.UpdateCalcs(true);
    for (int i = 0; i < FCalcPages->Count(); ++i) {
        TframePMaxCalcBase* f = FCalcPages->Items(i);
        pgctrlCalcs->setTabVisible(i, f->CalcPageVisible());
        f->UpdateCalcs();
    }
}

void TfrmPensionMaxCalc::ShowCalculations() { pgctrlPMax->setCurrentWidget(tsCalcs); }

QStringList TfrmPensionMaxCalc::ActivePageErrors() const
{
    QStringList texts;
    const int i = pgctrlPMax->currentIndex();
    if (i < 0 || i >= int(FInputFrames.size()))
        return texts;
    TPmaxDataInputErrors errors;
    FInputFrames[size_t(i)]->GetDataErrors(errors);
    for (int e = 0; e < errors.Count(); ++e)
        texts << errors.Items(e).Descrip();
    return texts;
}

void TfrmPensionMaxCalc::ShowErrorMessages()
{
    const QStringList texts = ActivePageErrors();
    if (texts.isEmpty())
        return;
    TBadDataMsgs messages;
    for (const QString& t : texts)
        messages.Add(bdtError, t);
    auto* dlg = new TfrmErrorMsgs(this, messages);
    dlg->setObjectName(QStringLiteral("frmErrorMsgs"));
    // Just below the button, its right edge on the button's; it closes when it loses the focus.
    const QPoint at = btnErrorMsgs->mapToGlobal(QPoint(btnErrorMsgs->width(), btnErrorMsgs->height()));
    dlg->ShowAt(QPoint(at.x() - dlg->width(), at.y()));
}

void TfrmPensionMaxCalc::SetupDataChanged(TSetupChangedDataSet aDataChanged)
{
    if (aDataChanged.Contains(scdAnnuityProduct)) {
        FPMaxCalcs->AnnuityProductsChanged();
        for (TframePMaxBaseData* p : FInputFrames)
            p->AnnuityProductsChanged();
        CheckInputErrors();
    }
    if (aDataChanged.Contains(scdPensionMax)) {
        for (TframePMaxBaseData* p : FInputFrames)
            p->UpdateControls();
        for (TframePMaxCalcBase* f : FCalcPages->List())
            f->UpdateCalcs();
    }
}

void TfrmPensionMaxCalc::SkinChanged()
{
    TCalculateForm::SkinChanged();
    for (TframePMaxCalcBase* f : FCalcPages->List())
        f->SkinChanged();
}

void TfrmPensionMaxCalc::AfterShowDelayed()
{
    SetPrintAvailable(pgctrlPMax->currentWidget() == tsCalcs);
    DoPrintStatusChanged();
}

void TfrmPensionMaxCalc::GetReportInfo(TZARQCalculatorReports& aReports)
{
    TdmZARQPrint().LoadDBReports(aReports.Add(this, GetReportType(), QStringLiteral("Pension Max")), GetReportType(),
                                  false, false);
}

TZARQReportEnabled TfrmPensionMaxCalc::GetEnableReport(const QString&, const QString&, QString&,
                                                       const QStringList& aPropertyList)
{
    return aPropertyList.contains(QStringLiteral("GAP_PENSIONMAX_NEW"), Qt::CaseInsensitive) ? treTrue : treFalse;
}

void TfrmPensionMaxCalc::FindConfigAlias(QString& aReportType, QString& aCategory)
{
    if (aReportType.compare(QLatin1String("PENSION"), Qt::CaseInsensitive) == 0 &&
        aCategory.compare(QLatin1String("PENSION MAXIMIZATION"), Qt::CaseInsensitive) == 0) {
        aReportType = QStringLiteral("Pension Max");
        aCategory.clear();
    }
}

bool TfrmPensionMaxCalc::PreparePrint()
{
    FdmPMaxCalcs->PreparePrint(TClientSpouseSet{csClient});
    FdmPMaxPrinting->PreparePrint(TClientSpouseSet{csClient});
    return true;
}

void TfrmPensionMaxCalc::BeforePrint(QObject* aSender, const TPrintSetStatus& aSetStatus,
                                     const TPrintGetCancel& aGetPrintCancelled, const TZARQReportInfoProc& aGetReportInfo)
{
    TCalculateForm::BeforePrint(aSender, aSetStatus, aGetPrintCancelled, aGetReportInfo);
    PreparePrint();
}

void TfrmPensionMaxCalc::GetReportGraphics(TZARQReportGraphics& aGraphics)
{
    CreateCalcPages();
    for (int i = 0; i < aGraphics.Count(); ++i)
        FCalcPages->GetReportGraphic(aGraphics.At(i));
}

void TfrmPensionMaxCalc::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FdmPMaxPrinting->AddPipelines(aPipelines);
    FdmPMaxPrinting->AddReportHooks(aHooks);
    FdmPMaxCalcs->AddPipelines(aPipelines);
}

void TfrmPensionMaxCalc::GetCapture(TCaptureList& aList) { aList.append({this, QStringLiteral("Pension Max")}); }

void InitPensionMaxResources()
{
    // The calculator's icons, CALC_PENSION_MAX_16 to _128, for the ribbon and the Gap Analysis page links.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(pensionmax); });
}

void RegisterPensionMaxCalculator()
{
    InitPensionMaxResources();
    CalcFormClassList().AddOnce(&TfrmPensionMaxCalc::ClassInfo());
}
