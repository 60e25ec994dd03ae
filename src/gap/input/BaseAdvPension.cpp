#include "gap/input/BaseAdvPension.h"

#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/SystemSetup.h"
#include "foundation/settings/SetupSocialSecurity.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/storage/FedPenAnalysisDM.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/socialsecurity/SSCalcClass.h"
#include "model/socialsecurity/SocialSecurityDM.h"
#include "ui/framework/ErrorMsgs.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

QKeySequence TAdvPensionClassInfo::Shortcut(int aPosition) const
{
    if (!TabShortcut.isEmpty())
        return QKeySequence(TabShortcut);
    if (aPosition >= 0 && aPosition < 9)
        return QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + aPosition));
    if (aPosition == 9)
        return QKeySequence(Qt::ALT | Qt::Key_0);
    return {};
}

// --- the registry

void TframeBaseAdvPensionClasses::Add(TframeBaseAdvPensionClass aClass)
{
    FItems.push_back(aClass);
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](TframeBaseAdvPensionClass a, TframeBaseAdvPensionClass b) { return a->Order < b->Order; });
}

void TframeBaseAdvPensionClasses::Remove(TframeBaseAdvPensionClass aClass)
{
    FItems.erase(std::remove(FItems.begin(), FItems.end(), aClass), FItems.end());
}

int TframeBaseAdvPensionClasses::IndexOf(TframeBaseAdvPensionClass aClass) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), aClass);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

TframeBaseAdvPensionClass TframeBaseAdvPensionClasses::ByClassName(const QString& aClassName) const
{
    for (auto* c : FItems)
        if (c->ClassName.compare(aClassName, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

TframeBaseAdvPensionClasses& GetFederalFrameClasses()
{
    static TframeBaseAdvPensionClasses classes;
    return classes;
}

void RegisterFederalFrame(TframeBaseAdvPensionClass aClass)
{
    if (GetFederalFrameClasses().IndexOf(aClass) < 0)
        GetFederalFrameClasses().Add(aClass);
}

// --- the page

TframeBaseAdvPension::TframeBaseAdvPension(TframeBaseAdvPensionClass aClass, QWidget* aOwner, TRetireCalcs& aCalcs,
                                           TdmFedPenData* aData)
    : TZARQBaseFrame(aOwner),
      FClass(aClass),
      FRetireCalcs(aCalcs),
      FdmPenData(aData),
      FFrameControls(this),
      FPensionConfig(&Config().Get<TPensionConfig>()),
      FSystemSetup(&Config().Get<TSystemSetup>())
{
    FLoading = 1; // what the page does while it builds itself is no edit
    setObjectName(aClass->ClassName);
    FbtnErrors = new QPushButton(QStringLiteral("View Error Messages"), this);
    FbtnErrors->setObjectName(QStringLiteral("btnErrors"));
    FbtnErrors->setVisible(false);
    connect(FbtnErrors, &QPushButton::clicked, this, [this] { ShowErrorMsgs(); });
    FLoading = 0;
}

TframeBaseAdvPension::~TframeBaseAdvPension()
{
    FFrameControls.Clear();
}

void TframeBaseAdvPension::EndLoad()
{
    const int before = FLoading;
    if (FLoading > 0)
        --FLoading;
    if (before == 1)
        AfterLoad();
}

bool TframeBaseAdvPension::Loading() const
{
    if (FLoading >= 1)
        return true;
    return OnCheckDataLoading ? OnCheckDataLoading(const_cast<TframeBaseAdvPension*>(this)) : false;
}

void TframeBaseAdvPension::DoDataChanged(bool aDataChanged)
{
    if (Loading())
        return;
    FDataChanged = true;
    AssignCalcValues();
    if (OnDataChanged)
        OnDataChanged(this, aDataChanged);
}

void TframeBaseAdvPension::DoEditSetup(const QString& aSetupName, const QString& aInitDetails)
{
    if (OnEditSetup)
        OnEditSetup(this, aSetupName.isEmpty() ? QStringLiteral("Gap Analysis:Calculator") : aSetupName,
                    aInitDetails);
}

void TframeBaseAdvPension::DoViewChange(QObject* aSender)
{
    if (OnViewChange)
        OnViewChange(aSender);
}

void TframeBaseAdvPension::DoNotifySetupChanged(TSetupChangedDataSet aDataChanged)
{
    if (OnNotifySetupChanged)
        OnNotifySetupChanged(this, aDataChanged);
}

bool TframeBaseAdvPension::GetIsActivePage() const
{
    return OnGetIsActivePage ? OnGetIsActivePage(const_cast<TframeBaseAdvPension*>(this)) : false;
}

void TframeBaseAdvPension::SetAllowViewErrorMsgs(bool aValue)
{
    FAllowViewErrorMsgs = aValue;
    if (!aValue)
        FbtnErrors->setVisible(false);
}

void TframeBaseAdvPension::CheckData()
{
    FDataChecked = true;
    if (OnUpdateErrorMsgs)
        OnUpdateErrorMsgs(this);
    FFrameControls.Clear();
    FErrorMsgs.Clear();
    FbtnErrors->setVisible(false);
}

bool TframeBaseAdvPension::DataOkay()
{
    if (!FDataChecked) {
        UpdateControls();
        if (!FDataChecked)
            CheckData();
    }
    return !FErrorMsgs.HasErrors();
}

void TframeBaseAdvPension::AddErrorMsg(QWidget* aControl, TBadDataType aType, const QString& aDescription)
{
    if (aControl) {
        TcxFrameControl* frame = FFrameControls.Add(aType == bdtError ? QColor(255, 0, 0) : QColor(255, 255, 0));
        frame->FrameControl(aControl);
    }
    FErrorMsgs.Add(aType, aDescription);
    FbtnErrors->setVisible(true);
    FbtnErrors->raise();
}

void TframeBaseAdvPension::ShowErrorMsgs()
{
    auto* dlg = new TfrmErrorMsgs(this, FErrorMsgs);
    // Under the button, right edges lined up; a button not on screen places
    // the list at the page's top right corner instead; either way on screen.
    QWidget* anchor = FbtnErrors->isVisible() ? static_cast<QWidget*>(FbtnErrors) : this;
    const QPoint at = anchor->mapToGlobal(QPoint(anchor->width(), anchor == this ? 0 : anchor->height()));
    QRect place(QPoint(at.x() - dlg->width(), at.y()), dlg->size());
    if (const QScreen* screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        place.moveLeft(std::clamp(place.left(), area.left(), std::max(area.left(), area.right() - place.width())));
        place.moveTop(std::clamp(place.top(), area.top(), std::max(area.top(), area.bottom() - place.height())));
    }
    dlg->ShowAt(place.topLeft());
}

void TframeBaseAdvPension::resizeEvent(QResizeEvent* aEvent)
{
    TZARQBaseFrame::resizeEvent(aEvent);
    FbtnErrors->adjustSize();
    FbtnErrors->move(width() - FbtnErrors->width() - 3, 3);
    for (int i = 0; i < FFrameControls.Count(); ++i)
        if (auto* f = FFrameControls.Items(i))
            f->UpdateFrameControlPos();
}

QString TframeBaseAdvPension::GetPersonCaption(TClientSpouse aCS)
{
    const QString fallback = aCS == csClient ? QStringLiteral("Client") : QStringLiteral("Spouse");
    if (!dmMasterAssigned() || dmMaster().ClientID() <= 0)
        return fallback;
    return dmMaster().GetPersonsFirstName(aCS, fallback);
}

bool TframeBaseAdvPension::TaxWiseAllowed() const
{
    return FSystemSetup->Compliance().AllowTaxWise();
}

int TframeBaseAdvPension::ScaleValue(int aValue) const
{
    return static_cast<int>(std::trunc(aValue * GetScaleFactor()));
}

// --- the created pages

int TframeBaseAdvPensions::IndexOf(const TframeBaseAdvPension* aPage) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), aPage);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

bool TframeBaseAdvPensions::DataChanged() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const TframeBaseAdvPension* p) { return p->DataChanged(); });
}

void TframeBaseAdvPensions::SaveSettings()
{
    for (auto* p : FItems)
        p->SaveSettings();
}

void TframeBaseAdvPensions::SkinChange()
{
    for (auto* p : FItems)
        p->SkinChanged();
}

void TframeBaseAdvPension::SetRowShown(QFormLayout* aForm, QWidget* aField, bool aShown)
{
    if (aForm->indexOf(aField) >= 0)
        aForm->setRowVisible(aField, aShown);
}

QWidget* TframeBaseAdvPension::BuildColumns(QVBoxLayout*& aLeft, QVBoxLayout*& aRight)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* columns = new QHBoxLayout(body);
    aLeft = new QVBoxLayout;
    aRight = new QVBoxLayout;
    columns->addLayout(aLeft, 1);
    columns->addLayout(aRight, 1);
    return body;
}

void LoadClientSSScenarios(TDBAccess& aDB, const TRetireCalcs& aCalcs, std::unique_ptr<TdmSocialSecData>& aModule,
                           TSSScenarios& aList)
{
    aList.Clear();
    if (!dmMasterAssigned() || dmMaster().ClientID() <= 0)
        return;
    const TSSClientRecord r = SSMasterClientRecord();
    if (!ClientRowStored(aDB, "SocialSecurityInfo", r.ClientID))
        return;
    if (!aModule)
        aModule = std::make_unique<TdmSocialSecData>(
            aDB, &Config().Get<TSetupSocialSecurity>(QStringLiteral("Social Security Timing")));
    TdmSocialSecData& ss = *aModule;
    ss.LoadClient(r);
    TSocialSecurityData& data = ss.Data();
    data.CalcPersons();
    if (aCalcs.HasSpouse()) {
        data.Client().SetSpouseLifeExpectDate(aCalcs.Spouse().RetireLifeExpectDate());
        data.Spouse().SetSpouseLifeExpectDate(aCalcs.Client().RetireLifeExpectDate());
    }
    ss.LoadStoredScenarios(aList);
}

bool ClientRowStored(TDBAccess& aDB, const char* aTable, int aClientID)
{
    auto tx = aDB.CreateTransaction(true);
    bool found = false;
    {
        auto q = aDB.CreateCursor(
            tx.get(), QStringLiteral("select count(*) from %1 where Client_ID = :ClientID").arg(QLatin1String(aTable)));
        q->ParamByName(QStringLiteral("ClientID")).SetInteger(aClientID);
        q->Open();
        found = !q->Eof() && q->Field(0).AsInteger() > 0;
    }
    tx->Commit();
    return found;
}

void LoadFedPenClient(TDBAccess& aDB, TdmFedPenAnalysisData& aData, int aClientID, const TFedPenPerson& aClient,
                      const TFedPenPerson& aSpouse)
{
    const TRetireCalcs& calcs = aData.RetireCalcs();
    aData.SetRetireDates([&calcs](int aCS) {
        return aCS <= calcs.HighCS() ? std::floor(calcs.Persons(aCS).RetireDate()) : TDateTime(0);
    });
    const bool stored = ClientRowStored(aDB, "PensionInfo", aClientID);
    aData.LoadClient(aClientID, aClient, aSpouse);
    if (!stored)
        aData.SaveClient();
}
