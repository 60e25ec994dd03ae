#include "gap/pension/DBCalcFEGLI.h"

#include "database/access/DBAccess.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/types/Currency.h"
#include "foundation/settings/PensionConfig.h"
#include "gap/pension/FEGLICalculator.h"
#include "gap/pension/FEGLIData.h"
#include "gap/pension/FEGLIPrint.h"
#include "model/federal/FederalAccount.h"

#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

namespace {

bool SameDependents(const TFEGLIOptionCDepenents& a, const TFEGLIOptionCDepenents& b)
{
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i)
        if (a.Items(i).Name != b.Items(i).Name || a.Items(i).ContinueAfter22 != b.Items(i).ContinueAfter22
            || a.Items(i).DOB != b.Items(i).DOB)
            return false;
    return true;
}

} // namespace

bool SameFEGLIInputs(const TFEGLIClass& a, const TFEGLIClass& b)
{
    return a.OptionCSpouse == b.OptionCSpouse && a.OptionBCoverage == b.OptionBCoverage && a.PostalEmployee == b.PostalEmployee
           && a.BasicAge65Reduction == b.BasicAge65Reduction && a.OptionBAge65ReduceMethod == b.OptionBAge65ReduceMethod
           && a.OptionCAge65ReduceMethod == b.OptionCAge65ReduceMethod && a.OptionACoverage == b.OptionACoverage
           && a.OptionCCoverage == b.OptionCCoverage && a.BasicCoverage == b.BasicCoverage && a.RaiseValue == b.RaiseValue
           && a.Salary == b.Salary && a.YearsAfterRetire == b.YearsAfterRetire && a.OptionCMultiplier == b.OptionCMultiplier
           && a.OptionBMultiplier == b.OptionBMultiplier && a.PayPerYear == b.PayPerYear && a.RaisesCheckNo == b.RaisesCheckNo
           && a.DOB == b.DOB && a.RetireAgeInt == b.RetireAgeInt && a.RetireMonth == b.RetireMonth
           && a.ClientSpouse == b.ClientSpouse && a.RaiseMethod == b.RaiseMethod && a.RaiseStartDate == b.RaiseStartDate
           && a.OptionBAge65MultiReduce == b.OptionBAge65MultiReduce && a.OptionCAge65MultiReduce == b.OptionCAge65MultiReduce
           && SameDependents(a.Dependents(), b.Dependents());
}

TDBCalcFrameClass TfrmDBCalcFEGLI::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("Federal Employee Group Life Insurance");
        c.Descrip = QStringLiteral("Calculate the cost of the Federal Employee Group Life Insurance (FEGLI) and the "
                                   "coverage provided by the insurance.");
        c.PageOrder = 250;
        c.AdvancedOnly = true;
        c.ImageBase = QStringLiteral("LIFE_INS");
        c.GetShowPage = [](TClientSpouse aCS, TPensionActionState, const TRetireCalcs& aCalcs) {
            return TframeFEGLICalculator::FEGLIEligible(aCS, aCalcs);
        };
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmDBCalcFEGLI(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TfrmDBCalcFEGLI::TfrmDBCalcFEGLI(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                                 TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs),
      FdmFEGLIPrint(std::make_unique<TdmFEGLIPrint>(aCalcs))
{
    setObjectName(ClassName());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FFEGLICalc = new TframeFEGLICalculator(this, aCalcs, DBAccess());
    FFEGLICalc->OnAfterCalcs = [this](TframeFEGLICalculator*) { FEGLICalcsDone(); };
    layout->addWidget(FFEGLICalc);
    // The report's charts are each person's, drawn by the calculator on that person.
    FdmFEGLIPrint->OnGetPicture = [this](TClientSpouse aCS, const QString& aName) -> QImage {
        QImage image(1400, 560, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        const TClientSpouse saved = FFEGLICalc->ClientSpouse();
        struct TBack
        {
            TframeFEGLICalculator* Calc;
            TClientSpouse Saved;
            ~TBack()
            {
                if (Calc->ClientSpouse() != Saved) {
                    Calc->SetClientSpouse(Saved);
                    Calc->LoadData(false);
                }
            }
        } back{FFEGLICalc, saved};
        if (aCS != saved) {
            FFEGLICalc->SetClientSpouse(aCS);
            FFEGLICalc->LoadData(false);
        }
        QPainter painter(&image);
        if (!FFEGLICalc->GetGraphic(aName, painter, image.rect()))
            return {};
        return image;
    };
}

TfrmDBCalcFEGLI::~TfrmDBCalcFEGLI() = default;

void TfrmDBCalcFEGLI::SetWorkingWith(TClientSpouse aValue)
{
    TfrmDBCalcBaseFrame::SetWorkingWith(aValue);
    FFEGLICalc->SetClientSpouse(aValue);
}

bool TfrmDBCalcFEGLI::GetAllowCS() const
{
    return TframeFEGLICalculator::FEGLIEligible(csClient, RetireCalcs())
           && TframeFEGLICalculator::FEGLIEligible(csSpouse, RetireCalcs());
}

void TfrmDBCalcFEGLI::UpdateDisplay(TPensionActionState aState)
{
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    struct TClean
    {
        TfrmDBCalcFEGLI* Page;
        ~TClean() { Page->SetDirty(false); }
    } clean{this};
    // Both persons' calculations reach their accounts the first time the page shows.
    if (RetireCalcs().HighCS() == 1) {
        const TClientSpouse current = FFEGLICalc->ClientSpouse();
        const TClientSpouse other = current == csClient ? csSpouse : csClient;
        if (!FFEGLICalc->GetDataLoaded(other) && TframeFEGLICalculator::FEGLIEligible(other, RetireCalcs())) {
            FFEGLICalc->SetClientSpouse(other);
            FFEGLICalc->LoadData(true);
            FFEGLICalc->SetClientSpouse(current);
        }
    }
    FFEGLICalc->LoadData(true);
    if (aState == pasPrinting)
        FdmFEGLIPrint->BeforePrint();
}

void TfrmDBCalcFEGLI::FEGLICalcsDone()
{
    const TClientSpouse cs = FFEGLICalc->ClientSpouse();
    if (cs == csSpouse && !RetireCalcs().HasSpouse())
        return;
    TFederalAccount* fed = TdmFEGLIPrint::FederalAccountOf(RetireCalcs().Persons(cs == csSpouse ? 1 : 0));
    if (!fed)
        return;
    // Assigning marks the account; the paycheck page's refreshes ask for costs,
    // so an unchanged calculation is not assigned again.
    TFEGLIClass& own = fed->FEGLI();
    const TFEGLIClass& calc = FFEGLICalc->FEGLICalcs();
    if (own.DataAssigned() && SameFEGLIInputs(own, calc))
        return;
    own.Assign(calc);
}

void TfrmDBCalcFEGLI::SaveData()
{
    TfrmDBCalcBaseFrame::SaveData();
    FFEGLICalc->FEGLIData().SaveData();
}

void TfrmDBCalcFEGLI::LoadData()
{
    TfrmDBCalcBaseFrame::LoadData();
}

bool TfrmDBCalcFEGLI::GetDataChanged() const { return FFEGLICalc->FEGLIData().DataChanged(); }

void TfrmDBCalcFEGLI::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FdmFEGLIPrint->AddPipelines(aPipelines);
    FdmFEGLIPrint->AddHooks(aHooks);
}

Currency TfrmDBCalcFEGLI::GetCurrentPaycheckCost(TClientSpouse aCS) { return FFEGLICalc->GetCurrentCost(aCS); }
Currency TfrmDBCalcFEGLI::GetRetireMonthlyCost(TClientSpouse aCS) { return FFEGLICalc->GetRetireMonthlyCost(aCS); }

void RegisterFEGLIPage()
{
    if (DBCalcFormClasses().IndexByClass(TfrmDBCalcFEGLI::ClassInfo()) < 0)
        RegisterDBCalcForm(TfrmDBCalcFEGLI::ClassInfo());
}
