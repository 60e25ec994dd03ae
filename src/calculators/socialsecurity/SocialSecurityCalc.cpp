#include "calculators/socialsecurity/SocialSecurityCalc.h"

#include "calculators/common/CalcFields.h"
#include "calculators/socialsecurity/SSCalcAsync.h"
#include "calculators/socialsecurity/SSCalcCompare.h"
#include "calculators/socialsecurity/SSCalcScenarios.h"
#include "calculators/socialsecurity/SSDataPerson.h"
#include "calculators/socialsecurity/SSReporting.h"
#include "calculators/socialsecurity/SetupSocialSecurity.h"
#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "platform/firebird/FBDataSet.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

// The client records of the open client, as the client data module holds them.
class TSSMasterPersons : public ISSPersonRecords
{
public:
    TSSPersonRecord ReadPerson(TClientSpouse aCS) override
    {
        TSSPersonRecord r;
        TFBDataSet& ds = dmMaster().GetCSDataset(aCS);
        if (!ds.Active() || ds.IsEmpty())
            return r;
        r.Exists = true;
        const TFBField& dob = ds.FieldByName(QStringLiteral("DOB"));
        r.DOB = dob.IsNull() ? NoBirthDate : BirthDateOf(dob.AsVariant());
        const auto integer = [&ds](const char* aName, int aDefault) {
            const TFBField& f = ds.FieldByName(QString::fromLatin1(aName));
            return f.IsNull() ? aDefault : f.AsInteger();
        };
        r.PayPerYear = integer("PAYPERYEAR", 12);
        r.PaycheckValue = ds.FieldByName(QStringLiteral("PAYCHECKVALUE")).AsCurrency();
        r.Raises = ds.FieldByName(QStringLiteral("RAISES")).AsFloat();
        r.RetireAge = integer("RETIREAGE", 65);
        r.RetireMonth = integer("RETIREMONTH", 1);
        return r;
    }
    void WritePerson(TClientSpouse aCS, const TSSPersonRecord& aRecord) override
    {
        TFBDataSet& ds = dmMaster().GetCSDataset(aCS);
        if (!ds.Active() || ds.IsEmpty())
            return;
        if (ds.State() != TDataSetState::dsEdit && ds.State() != TDataSetState::dsInsert)
            ds.Edit();
        // A person without a date keeps none: the page's default is its own.
        if (HasBirthDate(aRecord.DOB))
            ds.FieldByName(QStringLiteral("DOB")).SetAsDateTime(aRecord.DOB);
        ds.FieldByName(QStringLiteral("PAYPERYEAR")).SetAsInteger(aRecord.PayPerYear);
        ds.FieldByName(QStringLiteral("PAYCHECKVALUE")).SetAsCurrency(aRecord.PaycheckValue);
        ds.FieldByName(QStringLiteral("RAISES")).SetAsFloat(aRecord.Raises);
        ds.FieldByName(QStringLiteral("RETIREAGE")).SetAsInteger(aRecord.RetireAge);
        ds.FieldByName(QStringLiteral("RETIREMONTH")).SetAsInteger(aRecord.RetireMonth);
    }
};

} // namespace

TfrmEstSocialSecurity::TfrmEstSocialSecurity(QWidget* aOwner, const TSSClientSources* aSources)
    : TCalculateForm(&ClassInfo(), aOwner)
{
    setObjectName(QStringLiteral("TfrmEstSocialSecurity"));
    setWindowTitle(ClassInfo().Name);
    TSSClientSources sources;
    if (aSources) {
        sources = *aSources;
    } else {
        FPersons = std::make_unique<TSSMasterPersons>();
        sources.DB = &DBAccess();
        sources.ClientRecord = &SSMasterClientRecord;
        sources.Persons = FPersons.get();
    }
    FfrmCalcs = new TfrmSocialSecurityCalc(Body(), sources);
    auto* v = qobject_cast<QVBoxLayout*>(Body()->layout());
    if (!v) {
        v = new QVBoxLayout(Body());
        v->setContentsMargins(0, 0, 0, 0);
    }
    v->addWidget(FfrmCalcs);
    FfrmCalcs->show();
    FfrmCalcs->OnPrintStatusChanged = [this] { DoPrintStatusChanged(); };
    FfrmCalcs->OnViewChange = [this] { DoViewChange(this); };
}

TfrmEstSocialSecurity::~TfrmEstSocialSecurity()
{
    delete FfrmCalcs;
    FfrmCalcs = nullptr;
}

const TCalculateFormClassInfo& TfrmEstSocialSecurity::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo c;
        c.ClassName = QStringLiteral("TfrmEstSocialSecurity");
        c.Name = SSProductName();
        c.ShortName = QStringLiteral("SS Calc");
        c.KeyTip = QStringLiteral("SS");
        c.Description = QStringLiteral("Illustrate the potential effects of when to start Social Security payments and quickly evaluate the options.");
        c.ResourceName = QStringLiteral("SOCIAL_SECURITY");
        c.CalculatorOrder = 300;
        c.GroupID = 101;
        c.CalcType = tctSocialSecurity;
        c.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmEstSocialSecurity(aOwner); };
        return c;
    }();
    return info;
}

QString TfrmEstSocialSecurity::GetCoverTitle() const { return SSProductName() + QStringLiteral(" Report"); }

QString TfrmEstSocialSecurity::GetReportCaption() const { return SSProductName(); }

void TfrmEstSocialSecurity::GetReportInfo(TZARQCalculatorReports& aReports) { aReports.Add(this, GetReportType(), SSProductName()); }

TZARQReportEnabled TfrmEstSocialSecurity::GetEnableReport(const QString&, const QString&, QString&, const QStringList& aProperties)
{
    for (const QString& word : aProperties)
        if (word.trimmed().compare(QLatin1String("SSSTOREDSCENARIOS"), Qt::CaseInsensitive) == 0)
            return FfrmCalcs && FfrmCalcs->Calcs().SavedScenarios().Count() > 0 ? treTrue : treFalse;
    return treTrue;
}

bool TfrmEstSocialSecurity::PreparePrint() { return FfrmCalcs->PreparePrint(); }

void TfrmEstSocialSecurity::BeforePrint(QObject* aSender, const TPrintSetStatus& aSetStatus, const TPrintGetCancel& aGetPrintCancelled,
                                        const TZARQReportInfoProc& aGetReportInfo)
{
    TCalculateForm::BeforePrint(aSender, aSetStatus, aGetPrintCancelled, aGetReportInfo);
    FfrmCalcs->BeforePrint(aGetReportInfo);
}

void TfrmEstSocialSecurity::GetReportGraphics(TZARQReportGraphics&) {}

bool TfrmEstSocialSecurity::GetDataChanged() const { return FfrmCalcs && FfrmCalcs->GetHasDataChanged(); }

bool TfrmEstSocialSecurity::LoadClient()
{
    FfrmCalcs->LoadClient();
    return true;
}

// A refused save was told to the adviser by the calculator's own error report.
bool TfrmEstSocialSecurity::SaveClient() { return FfrmCalcs->SaveClient(); }

void TfrmEstSocialSecurity::ClearDataChangeFlag()
{
    // Only what was stored is forgotten: unsaved input keeps its flag.
    if (!FfrmCalcs->SaveTimer()->isActive())
        FfrmCalcs->ClearDataChanged();
}

void TfrmEstSocialSecurity::SetupDataChanged(TSetupChangedDataSet aDataChanged)
{
    TCalculateForm::SetupDataChanged(aDataChanged);
    if (aDataChanged.Contains(scdSSMaxModels))
        FfrmCalcs->SetupDataChanged();
}

bool TfrmEstSocialSecurity::HasCapture() const { return FfrmCalcs->HasCapture(); }

void TfrmEstSocialSecurity::GetCapture(TCaptureList& aCap) { FfrmCalcs->GetCapture(aCap); }

void TfrmEstSocialSecurity::SkinChanged()
{
    TCalculateForm::SkinChanged();
    FfrmCalcs->SkinChanged();
}

void RegisterSocialSecurityCalculator()
{
    RegisterSSPageClass(&TfrmSSClient::Class());
    RegisterSSPageClass(&TfrmSSSpouse::Class());
    RegisterSSPageClass(&TfrmSSCalcScenarios::Class());
    RegisterSSPageClass(&TfrmSSCalcCompare::Class());
    RegisterSSPageClass(&TfrmSSDisclosure::Class());
    CalcFormClassList().AddOnce(&TfrmEstSocialSecurity::ClassInfo());
    if (!FindSetupFormClass(TfrmSetupSS::ClassName()))
        RegisterSetupForm<TfrmSetupSS>();
}

void TfrmEstSocialSecurity::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    if (!FfrmCalcs)
        return;
    if (!FfrmCalcs->Reporting())
        FfrmCalcs->PreparePrint();
    FfrmCalcs->Reporting()->AddPipelines(aPipelines);
    FfrmCalcs->Reporting()->AddHooks(aHooks);
}
