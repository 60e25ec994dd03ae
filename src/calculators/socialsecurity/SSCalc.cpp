#include "calculators/socialsecurity/SSCalc.h"

#include "calculators/socialsecurity/SSCalcAsync.h"
#include "calculators/socialsecurity/SSReporting.h"
#include "database/access/DBAccess.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupSocialSecurity.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

QString SSProductName() { return QStringLiteral("Vantrell Social Security"); }
QString SSMakerName() { return QStringLiteral("Halvorn Solutions®"); }

TfrmSocialSecurityCalc::TfrmSocialSecurityCalc(QWidget* aOwner, const TSSClientSources& aSources)
    : TZARQBaseForm(aOwner, Qt::Widget), FSources(aSources)
{
    setWindowFlags(Qt::Widget);
    setObjectName(QStringLiteral("TfrmSocialSecurityCalc"));
    setWindowTitle(QStringLiteral("Social Security Calculation"));
    OnError = [this](const QString& aText) { QMessageBox::critical(this, SSProductName(), aText); };
    OnNote = [this](const QString& aText) { QMessageBox::information(this, SSProductName(), aText); };
    auto& settings = Config().Get<TSetupSocialSecurity>(QStringLiteral("Social Security Timing"));
    FModule = std::make_unique<TdmSocialSecData>(FSources.DB ? *FSources.DB : DBAccess(), &settings);
    FData = &FModule->Data();
    if (FSources.ClientRecord) {
        const TSSClientRecord rec = FSources.ClientRecord();
        FData->Client().SetFirstName(rec.ClientFirstName);
        if (rec.HasSpouse)
            FData->Spouse().SetFirstName(rec.SpouseFirstName);
    }
    FCalcs = std::make_unique<TSSCalcsAsync>(FData);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    pgctrlPages = new QTabWidget(this);
    pgctrlPages->setObjectName(QStringLiteral("pgctrlPages"));
    v->addWidget(pgctrlPages);
    tmrSaveData = new QTimer(this);
    tmrSaveData->setObjectName(QStringLiteral("tmrSaveData"));
    tmrSaveData->setSingleShot(true);
    tmrSaveData->setInterval(100);
    connect(tmrSaveData, &QTimer::timeout, this, [this] {
        tmrSaveData->stop();
        SaveClient();
    });
    BuildPages();
    setProperty("HelpContext", 79100);
    connect(pgctrlPages, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
}

TfrmSocialSecurityCalc::~TfrmSocialSecurityCalc()
{
    tmrSaveData->stop();
    FdmSSReporting.reset();
    FCalcs->StopCalculations();
    pgctrlPages->blockSignals(true);
    FCalcPages.Clear();
}

void TfrmSocialSecurityCalc::BuildPages()
{
    FCalcPages.Clear();
    pgctrlPages->clear();
    const TSSPageContext context{FCalcs.get(), FData, FModule.get(), FSources.Persons};
    const TfrmBaseSSClasses& classes = SSPageClasses();
    for (int i = 0; i < classes.Count(); ++i) {
        TSSPageClass c = classes.Items(i);
        std::unique_ptr<TfrmBaseSS> page(c->Create(pgctrlPages, context));
        page->OnDataChanged = [this](TfrmBaseSS*) { InputChanged(true); };
        page->OnSavedScenariosChanged = [this](TfrmBaseSS*) { SavedScenariosChanged(); };
        pgctrlPages->addTab(page.get(), c->PageTitle(*FData));
        FCalcPages.Add(std::move(page));
    }
}

void TfrmSocialSecurityCalc::RetitleTabs()
{
    for (int i = 0; i < pgctrlPages->count(); ++i)
        if (auto* page = dynamic_cast<TfrmBaseSS*>(pgctrlPages->widget(i)))
            pgctrlPages->setTabText(i, page->PageClass()->PageTitle(*FData));
}

void TfrmSocialSecurityCalc::LoadClient()
{
    const TSSClientRecord rec = FSources.ClientRecord ? FSources.ClientRecord() : TSSClientRecord{};
    FModule->LoadClient(rec);
    TMemIniFile ini;
    ini.SetStrings(FModule->DataText().split(QLatin1Char('\n')));
    FModule->LoadStoredScenarios(FCalcs->SavedScenarios());
    for (int i = 0; i < FCalcPages.Count(); ++i)
        FCalcPages.Items(i)->LoadClient(ini);
    RetitleTabs();
    InputChanged(false);
    if (!FModule->StoredScenarioMessages().isEmpty()) {
        const QString text = QStringLiteral("Some stored scenarios of this client needed repair:\n") + FModule->StoredScenarioMessages().join(QLatin1Char('\n'));
        QMetaObject::invokeMethod(this, [this, text] { if (OnNote) OnNote(text); }, Qt::QueuedConnection);
    }
}

void TfrmSocialSecurityCalc::InputChanged(bool aUserChange)
{
    const TSetupSocialSecurity& s = Config().Get<TSetupSocialSecurity>(QStringLiteral("Social Security Timing"));
    FData->SetCOLAMethod(s.COLAMethod);
    FData->SetCOLACustomValue(s.CustomCOLA);
    FData->CalcAnalysis = s.CalcAnalysis;
    FData->RetireCOLA = s.RetireCOLA;
    FData->RetireROR = s.RetireROR;
    FData->ScenarioFreq = s.ScenarioFrequency;
    for (int i = 0; i < pgctrlPages->count(); ++i)
        if (auto* page = dynamic_cast<TfrmBaseSS*>(pgctrlPages->widget(i))) {
            page->AssignDataToCalcs();
            pgctrlPages->setTabEnabled(i, page->GetPageEnabled());
        }
    FData->CalcPersons();
    RefreshPages(true);
    RetitleTabs();
    if (aUserChange) {
        FInputChanged = true;
        tmrSaveData->stop();
        tmrSaveData->start();
    }
}

void TfrmSocialSecurityCalc::RefreshPages(bool aFlagCalc)
{
    const bool errors = FData->GetHasErrors();
    for (int i = 0; i < pgctrlPages->count(); ++i)
        if (auto* page = dynamic_cast<TfrmBaseSS*>(pgctrlPages->widget(i))) {
            page->UpdateControls();
            if (aFlagCalc && !errors)
                page->FlagCalcChanged();
            pgctrlPages->setTabEnabled(i, page->GetPageEnabled());
        }
}

void TfrmSocialSecurityCalc::SavedScenariosChanged()
{
    for (int i = 0; i < FCalcPages.Count(); ++i)
        FCalcPages.Items(i)->FlagSavedScenariosChanged();
    RefreshPages(false);
    tmrSaveData->stop();
    tmrSaveData->start();
}

void TfrmSocialSecurityCalc::PageChanged()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct TRestore
    {
        ~TRestore() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    if (FframeLastCalcPage)
        FframeLastCalcPage->DeactivatePage();
    ActivateCurrentPage();
    if (AllowPrinting() != FLastAllowPrinting) {
        FLastAllowPrinting = AllowPrinting();
        if (OnPrintStatusChanged)
            OnPrintStatusChanged();
    }
    if (OnViewChange)
        OnViewChange();
}

void TfrmSocialSecurityCalc::ActivateCurrentPage()
{
    FframeLastCalcPage = dynamic_cast<TfrmBaseSS*>(pgctrlPages->currentWidget());
    if (FframeLastCalcPage)
        FframeLastCalcPage->ActivatePage();
}

void TfrmSocialSecurityCalc::ShowPage(TSSPageClass aClass)
{
    if (TfrmBaseSS* page = FCalcPages.GetByClass(aClass))
        pgctrlPages->setCurrentWidget(page);
}

bool TfrmSocialSecurityCalc::AllowPrinting() const { return pgctrlPages->currentIndex() > 0; }

bool TfrmSocialSecurityCalc::GetHasDataChanged() const
{
    if (FInputChanged)
        return true;
    for (int i = 0; i < FCalcPages.Count(); ++i)
        if (FCalcPages.Items(i)->GetHasDataChanged())
            return true;
    return false;
}

bool TfrmSocialSecurityCalc::SaveClient()
{
    tmrSaveData->stop();
    if (!FModule->Loaded())
        return true;
    TMemIniFile ini;
    // A run in progress keeps the picks made before it: the generated list is not read then.
    const bool running = FCalcs->Calculating();
    for (int i = 0; i < FCalcPages.Count(); ++i)
        FCalcPages.Items(i)->SaveClient(ini);
    if (!running)
        FCalcs->SaveGeneratedScenarios();
    FModule->SaveScenarios(FCalcs->SavedScenarios());
    QStringList lines;
    ini.GetStrings(lines);
    FModule->SetDataText(lines.join(QLatin1Char('\n')));
    try {
        FModule->SaveClient();
    } catch (const std::exception& e) {
        if (OnError)
            OnError(QStringLiteral("The Social Security data could not be saved: ") + ExceptionMessage(e));
        return false;
    }
    ++FSaveCount;
    FInputChanged = false;
    return true;
}

void TfrmSocialSecurityCalc::SetupDataChanged() { InputChanged(true); }

void TfrmSocialSecurityCalc::SkinChanged()
{
    for (int i = 0; i < FCalcPages.Count(); ++i)
        FCalcPages.Items(i)->SkinChanged();
}

bool TfrmSocialSecurityCalc::PreparePrint()
{
    if (!FdmSSReporting)
        FdmSSReporting = std::make_unique<TdmSSReporting>(FCalcPages, *FCalcs, *FData);
    FdmSSReporting->PreparePrint();
    return true;
}

void TfrmSocialSecurityCalc::BeforePrint(const TZARQReportInfoProc& aGetReportInfo)
{
    if (!FdmSSReporting)
        PreparePrint();
    FdmSSReporting->BeforePrint(aGetReportInfo);
}

bool TfrmSocialSecurityCalc::HasCapture() const { return FframeLastCalcPage && FframeLastCalcPage->HasCapture(); }

void TfrmSocialSecurityCalc::GetCapture(TCaptureList& aCap)
{
    if (FframeLastCalcPage)
        FframeLastCalcPage->GetCapture(aCap);
}

// ---------------------------------------------------------------- disclosure

TfrmSSDisclosure::TfrmSSDisclosure(QWidget* aOwner, const TSSPageContext& aContext) : TfrmBaseSS(&Class(), aOwner, aContext)
{
    auto* v = new QVBoxLayout(MainArea());
    auto* group = new QGroupBox(QStringLiteral("Disclosure Information"), MainArea());
    auto* gv = new QVBoxLayout(group);
    auto* memo = new QPlainTextEdit(group);
    memo->setObjectName(QStringLiteral("memDisclosure"));
    memo->setReadOnly(true);
    memo->setPlainText(DisclosureText());
    gv->addWidget(memo);
    v->addWidget(group);
}

const TSSPageClassInfo& TfrmSSDisclosure::Class()
{
    static const TSSPageClassInfo info{
        QStringLiteral("TfrmSSDisclosure"), 400, [](const TSocialSecurityData&) { return QStringLiteral("Disclosure"); },
        [](QWidget* aOwner, const TSSPageContext& aContext) -> TfrmBaseSS* { return new TfrmSSDisclosure(aOwner, aContext); }};
    return info;
}

QString TfrmSSDisclosure::DisclosureText()
{
    const QString product = SSProductName();
    const QString maker = SSMakerName();
    return QStringLiteral("%1 and other products provided by %2 are for education purposes only.  These values are not guaranteed or "
                          "approved by %2, the Social Security Administration or any other party.  This is a estimated projection based on "
                          "data entered and current Social Security regulations.  It should not be acted upon as a full financial plan.  "
                          "%1 values are based on current interpretation of the Social Security Administrations regulations, regulations "
                          "may be significantly different.  These values presented are estimates.  Only the Social Security Administration "
                          "can provide precise values and final answers for Social Security benefits and strategies.  The estimates here "
                          "may significantly differ from actual values due to mistakes in the computer code, incorrect interpretation of "
                          "regulation, changes in regulations or other factors.  Do not make any decisions without first consulting the "
                          "Social Security Administration.")
        .arg(product, maker);
}
