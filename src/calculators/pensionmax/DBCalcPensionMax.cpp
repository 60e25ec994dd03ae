#include "calculators/pensionmax/DBCalcPensionMax.h"
#include "calculators/pensionmax/PensionMaxCalc.h"
#include "ui/framework/CaptureList.h"

#include "calculators/pensionmax/PMaxCalcFrames.h"
#include "database/access/FieldSetters.h"
#include "database/master/dmMaster.h"
#include "engine/pensionmax/PensionMaxCalcs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/types/Exceptions.h"
#include "foundation/settings/SystemSetup.h"
#include "foundation/types/MemIniFile.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/pensionmax/AnnuityProduct.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportGraphics.h"
#include "reports/pensionmax/PMaxCalcsDM.h"
#include "reports/pensionmax/PMaxPrintingDM.h"
#include "reports/pensionmax/PensionMaxConfig.h"
#include "ui/framework/GapCalcServices.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

bool& GapPageShownFlag()
{
    static bool shown = false;
    return shown;
}

class TPMaxMasterPersonRows : public IPMaxPersonRows
{
public:
    QVariant Value(TClientSpouse aCS, const QString& aColumn) const override
    {
        TFBField* f = dmMaster().GetCSDataset(aCS).FindField(aColumn);
        return !f || f->IsNull() ? QVariant() : f->AsVariant();
    }
    void SetInteger(TClientSpouse aCS, const QString& aColumn, int aValue) override
    {
        if (TFBField* f = dmMaster().GetCSDataset(aCS).FindField(aColumn))
            SetFieldInteger(*f, aValue);
    }
    void SetFloat(TClientSpouse aCS, const QString& aColumn, double aValue) override
    {
        if (TFBField* f = dmMaster().GetCSDataset(aCS).FindField(aColumn))
            SetFieldFloat(*f, aValue);
    }
    bool HasSpouseRecord() const override { return dmMaster().HasSpouse(); }
};

// The life-expectancy value editor by method: range, decimals, default.
struct TGapLifeExpectEditor
{
    double Min, Max;
    int Decimals;
    double Default;  // negative: the value is kept
    const char* Suffix;
};
const TGapLifeExpectEditor GapLifeExpectEditors[] = {
    {-20, 30, 0, -1, ""}, {-20, 30, 2, 10, ""}, {60, 120, 2, 95, ""}, {10, 99, 2, 60, "%"}};

int GapComboValue(const QComboBox* aCombo) { return aCombo->currentIndex() < 0 ? -1 : aCombo->currentData().toInt(); }

void GapSelectValue(QComboBox* aCombo, int aValue)
{
    const int i = aCombo->findData(aValue);
    if (i >= 0)
        aCombo->setCurrentIndex(i);
}

QDoubleSpinBox* GapEditor(QWidget* aOwner, const char* aName, double aMin, double aMax, int aDecimals,
                       const QString& aPrefix = {}, const QString& aSuffix = {})
{
    auto* e = new QDoubleSpinBox(aOwner);
    e->setObjectName(QLatin1String(aName));
    e->setRange(aMin, aMax);
    e->setDecimals(aDecimals);
    e->setPrefix(aPrefix);
    e->setSuffix(aSuffix);
    e->setGroupSeparatorShown(true);
    e->setKeyboardTracking(false);
    return e;
}

// The columns of a person's row the page keeps its choices in.
const QString GapColPrimary = QStringLiteral("PM_PrimaryIdx");
const QString GapColDetail = QStringLiteral("PM_DetailIdx");
const QString GapColPayoutMethod = QStringLiteral("PM_PayoutMethod_ID");
const QString GapColProduct = QStringLiteral("PM_AnnuityProduct_ID");
const QString GapColPayoutRate = QStringLiteral("PM_PayoutRate");
const QString GapColSideFundRate = QStringLiteral("PM_SideFundRate");
const QString GapColFinalBalance = QStringLiteral("PM_FinalBalance");
const QString GapColTaxBracket = QStringLiteral("PM_TaxBracket");
const QString GapColLifeExpectMethod = QStringLiteral("SPOUSE_LIFEEXPECTMETHOD");
const QString GapColLifeExpectValue = QStringLiteral("SPOUSE_LIFEEXPECTVALUE");

TClientSpouse OtherPerson(TClientSpouse aCS) { return aCS == csSpouse ? csClient : csSpouse; }

} // namespace

struct TfrmDBPensionMax::TLoading
{
    explicit TLoading(TfrmDBPensionMax& aPage) : FPage(aPage) { ++FPage.FLoading; }
    ~TLoading() { --FPage.FLoading; }
    TfrmDBPensionMax& FPage;
};

TDBCalcFrameClass TfrmDBPensionMax::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("Pension Max");
        c.Descrip = QStringLiteral(
            "Illustrate the option of taking life insurance and an option with a higher-income for the client (and "
            "typically no or a low survivor benefit) rather than an option with a lower client-income and a (higher) "
            "survivor benefit.");
        c.PageOrder = 80;
        c.PageVisible = Config().Get<TSystemSetup>().Compliance().AllowPensionMax();
        c.ImageBase = QStringLiteral("CALC_PENSION_MAX");
        c.GetShowPage = &TfrmDBPensionMax::GetShowPage;
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                      TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmDBPensionMax(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

bool TfrmDBPensionMax::PageShown() { return GapPageShownFlag(); }

bool TfrmDBPensionMax::GetShowPage(TClientSpouse aCS, TPensionActionState aAction, const TRetireCalcs& aCalcs)
{
    if (int(aCS) > aCalcs.HighCS())
        return false;
    const TRetirePerson& person = aCalcs.Persons(int(aCS));
    if (!aCalcs.HasSpouse() && !person.ShowSpouse())
        return false;
    if (person.PensionActType() != pptDB)
        return false;
    TDBAccount* act = person.DBAct();
    if (!act || act->Options().VisibleCount() <= 1)
        return false;
    TDBActBaseOption* primary = nullptr;
    for (int i = 0; i < act->Options().Count() && !primary; ++i)
        if (act->Options().Items(i).IsPrimary())
            primary = &act->Options().Items(i);
    if (!primary || primary->MonthlyValue() <= Currency())
        return false;
    if (aAction == pasPrinting && !GapPageShownFlag() && !PensionMaxConfig().AlwaysAllowPensionMaxReports)
        return false;
    const TSystemCompliance& compliance = Config().Get<TSystemSetup>().Compliance();
    return compliance.CustomCompliance() ? compliance.AllowPensionMax() : true;
}

TfrmDBPensionMax::TfrmDBPensionMax(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                                   TRetireCalcs& aCalcs, IPMaxPersonRows* aRows)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs),
      FPMCalcs(std::make_unique<TPensionMaxCalcs>(&aCalcs)),
      FdmPMaxCalcs(std::make_unique<TdmPMaxCalcs>(*FPMCalcs)),
      FdmPMaxPrinting(std::make_unique<TdmPMaxPrinting>(*FPMCalcs)),
      FCalcPages(std::make_unique<TframePMaxCalcBaseList>()), FPMaxConfig(PensionMaxConfig())
{
    setObjectName(ClassName());
    if (aRows) {
        FRows = aRows;
    } else {
        FOwnRows = std::make_unique<TPMaxMasterPersonRows>();
        FRows = FOwnRows.get();
    }
    TLoading loading(*this);
    // The "Config" panel slides out from the right edge; the page's own
    // controls fill the rest.
    QWidget* configContent = CreateDockPanel(QStringLiteral("dpnlConfig"), QStringLiteral("Config"));
    FdpnlConfig = SidePanels()->Panel(0);
    FdpnlConfig->CloseButton()->hide();
    auto* configLayout = new QVBoxLayout(configContent);
    configLayout->setContentsMargins(0, 0, 0, 0);
    FframePMaxConfig = new TframePMaxConfig(configContent);
    configLayout->addWidget(FframePMaxConfig);
    FdpnlConfig->setMinimumWidth(std::max(200, FframePMaxConfig->sizeHint().width()));
    SidePanels()->SetPanelAutoHide(FdpnlConfig, true);
    FdpnlConfig->OnActivated = [this] {
        if (FframePMaxConfig->IsUpdating())
            return;
        FframePMaxConfig->LoadConfig();
        FdpnlConfig->setMinimumWidth(std::max(FdpnlConfig->minimumWidth(), FframePMaxConfig->RequiredWidth()));
    };
    FframePMaxConfig->OnConfigChanged = [this](TframePMaxConfig*) {
        UpdateCalcs(true);
        UpdateDisplay(pasDisplay);
    };
    auto* root = new QVBoxLayout(SidePanels()->Client());
    root->setContentsMargins(0, 0, 0, 0);
    auto* data = new QWidget(this);
    data->setObjectName(QStringLiteral("lctrlData"));
    FGrid = new QGridLayout(data);
    FGrid->setContentsMargins(0, 0, 0, 0);
    FGrid->setHorizontalSpacing(8);
    root->addWidget(data);

    icbOption1 = new QComboBox(data);
    icbOption1->setObjectName(QStringLiteral("icbOption1"));
    icbOption2 = new QComboBox(data);
    icbOption2->setObjectName(QStringLiteral("icbOption2"));
    icbManualPayoutMethod = new QComboBox(data);
    icbManualPayoutMethod->setObjectName(QStringLiteral("icbManualPayoutMethod"));
    curPayoutRate = GapEditor(data, "curPayoutRate", TPMaxRateLimits::MinRate, TPMaxRateLimits::MaxRate, 2);
    icbAnnuityProducts = new QComboBox(data);
    icbAnnuityProducts->setObjectName(QStringLiteral("icbAnnuityProducts"));
    btnEditAnnuityProduct = new QToolButton(data);
    btnEditAnnuityProduct->setObjectName(QStringLiteral("btnEditAnnuityProduct"));
    btnEditAnnuityProduct->setText(QStringLiteral("..."));
    icbSpousesGender = new QComboBox(data);
    icbSpousesGender->setObjectName(QStringLiteral("icbSpousesGender"));
    icbSpousesGender->addItem(QStringLiteral("Female"), int(geFemale));
    icbSpousesGender->addItem(QStringLiteral("Male"), int(geMale));
    icbSpousesLifeExpectMethod = new QComboBox(data);
    icbSpousesLifeExpectMethod->setObjectName(QStringLiteral("icbSpousesLifeExpectMethod"));
    for (int m = 0; m < 4; ++m)
        icbSpousesLifeExpectMethod->addItem(LifeExpectMethodText[TLifeExpectMethod(m)], m);
    curSpousesLifeExpectValue = GapEditor(data, "curSpousesLifeExpectValue", -20, 30, 0);
    curSideFundsRate = GapEditor(data, "curSideFundsRate", 0, 6, 4, {}, QStringLiteral("%"));
    curSideFundsFinalBalance = GapEditor(data, "curSideFundsFinalBalance", 0, 999999999, 0, QStringLiteral("$"));
    curTaxBracket = GapEditor(data, "curTaxBracket", 0, 90, 2, {}, QStringLiteral("%"));

    auto* product = new QWidget(data);
    auto* productRow = new QHBoxLayout(product);
    productRow->setContentsMargins(0, 0, 0, 0);
    productRow->addWidget(icbAnnuityProducts, 1);
    productRow->addWidget(btnEditAnnuityProduct);
    icbAnnuityProducts->setProperty("pmaxRow", QVariant::fromValue<QWidget*>(product));

    const QString reserve = FPMaxConfig.ReserveName();
    const std::pair<QWidget*, QString> left[] = {
        {icbOption1, QStringLiteral("Primary Option")},
        {icbOption2, QStringLiteral("Option to be Replaced")},
        {icbManualPayoutMethod, QStringLiteral("Payout Method")},
        {curPayoutRate, PM_ManualPayoutMethodText[pmmpmAnnuitizePercentPerYear]},
        {product, QStringLiteral("Annuity Product")},
        {icbSpousesGender, QStringLiteral("Spouse's Gender")}};
    const std::pair<QWidget*, QString> right[] = {
        {icbSpousesLifeExpectMethod, QStringLiteral("Spouse's Life Expectancy Method")},
        {curSpousesLifeExpectValue, QStringLiteral("Spouse's Life Expectancy Value")},
        {curSideFundsRate, reserve + QStringLiteral(" Fund's Rate of Return")},
        {curSideFundsFinalBalance, reserve + QStringLiteral(" Fund's Balance at Spouse's Life Expectancy")},
        {curTaxBracket, QStringLiteral("Marginal Tax Bracket")}};
    const auto place = [this, data](const auto& aItems, int aColumn, int aWidth) {
        int row = 0;
        for (const auto& [editor, caption] : aItems) {
            auto* label = new QLabel(caption, data);
            label->setWordWrap(true);
            label->setMinimumWidth(aWidth);
            label->setBuddy(editor);
            editor->setProperty("pmaxLabel", QVariant::fromValue<QWidget*>(label));
            FGrid->addWidget(label, row, aColumn);
            FGrid->addWidget(editor, row, aColumn + 1);
            ++row;
        }
    };
    place(left, 0, 130);
    place(right, 2, 135);
    FGrid->setColumnStretch(1, 1);
    FGrid->setColumnStretch(3, 1);
    FGrid->setColumnMinimumWidth(1, 220);
    FGrid->setColumnMinimumWidth(3, 160);

    lgCalcError = new QWidget(this);
    lgCalcError->setObjectName(QStringLiteral("lgCalcError"));
    auto* error = new QVBoxLayout(lgCalcError);
    auto* header = new QLabel(QStringLiteral("Calculation Error"), lgCalcError);
    QFont big = header->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() + 3);
    header->setFont(big);
    error->addWidget(header);
    auto* sub = new QLabel(QStringLiteral("The following error occured in the calculations:"), lgCalcError);
    QFont bold = sub->font();
    bold.setBold(true);
    sub->setFont(bold);
    error->addWidget(sub);
    lliCalcErrorMsg = new QLabel(lgCalcError);
    lliCalcErrorMsg->setObjectName(QStringLiteral("lliCalcErrorMsg"));
    lliCalcErrorMsg->setWordWrap(true);
    error->addWidget(lliCalcErrorMsg);
    lgCalcError->hide();
    root->addWidget(lgCalcError);

    pgctrlCalcs = new QTabWidget(this);
    pgctrlCalcs->setObjectName(QStringLiteral("pgctrlCalcs"));
    root->addWidget(pgctrlCalcs, 1);

    if (!aPenData)
        FOwnSettings = std::make_unique<TMemIniFile>();
    CreateCalcPages();
    FillPayoutMethods();
    FillAnnuityProducts();

    connect(icbOption1, &QComboBox::currentIndexChanged, this, [this] {
        if (FLoading > 0)
            return;
        MarkDataChanged();
        UpdateDetailOptionList();
        UpdateValuesFromControls();
    });
    for (QComboBox* c : {icbOption2, icbManualPayoutMethod, icbAnnuityProducts, icbSpousesGender,
                         icbSpousesLifeExpectMethod})
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] {
            if (FLoading > 0)
                return;
            if (c == icbSpousesLifeExpectMethod)
                UpdateSpousesLifeExpectValueEditor();
            MarkDataChanged();
            UpdateValuesFromControls();
            UpdatePayoutRateFormat();
        });
    for (QDoubleSpinBox* e : {curPayoutRate, curSideFundsRate, curSideFundsFinalBalance, curTaxBracket,
                              curSpousesLifeExpectValue})
        connect(e, &QDoubleSpinBox::valueChanged, this, [this] {
            if (FLoading > 0)
                return;
            MarkDataChanged();
            UpdateValuesFromControls();
        });
    connect(btnEditAnnuityProduct, &QToolButton::clicked, this, [this] {
        if (OnEditAnnuityProduct)
            OnEditAnnuityProduct(this, icbAnnuityProducts->currentIndex() < 0 ? -1 : GapComboValue(icbAnnuityProducts));
    });
    OnMessage = [this](const QString& aText) { QMessageBox::warning(this, ClassInfo()->PageName, aText); };
    FDataChanged = false;
}

TfrmDBPensionMax::~TfrmDBPensionMax()
{
    // The sub-frames read the modules: they go first.
    while (pgctrlCalcs->count() > 0)
        delete pgctrlCalcs->widget(0);
    FCalcPages->Clear();
    GapPageShownFlag() = false;
}

TPMaxPerson& TfrmDBPensionMax::ActivePerson() const { return FPMCalcs->GetPerson(WorkingWith()); }

bool TfrmDBPensionMax::IsDBPerson(TClientSpouse aCS) const
{
    return int(aCS) <= RetireCalcs().HighCS() && RetireCalcs().Persons(int(aCS)).PensionActType() == pptDB &&
           FPMCalcs->GetPerson(aCS).PensionMax().DBAct();
}

void TfrmDBPensionMax::CreateCalcPages()
{
    if (FCreatedCalcPages)
        return;
    RegisterPMaxCalcFrames();
    TMemIniFile& settings = PenData() ? PenData()->Settings() : *FOwnSettings;
    for (const TframePMaxCalcBaseClass& c : PMaxCalcFrameClasses()) {
        if (c.AdvancedOnly)
            continue;
        TframePMaxCalcBase* f = c.Create(pgctrlCalcs, settings, *FdmPMaxPrinting, *FdmPMaxCalcs);
        pgctrlCalcs->addTab(f, c.ClassCaption);
        f->OnDataChanged = [this](TframePMaxCalcBase*) { MarkDataChanged(); };
        FCalcPages->Add(f);
    }
    pgctrlCalcs->setCurrentIndex(0);
    FCreatedCalcPages = true;
}

void TfrmDBPensionMax::FillPayoutMethods()
{
    TLoading loading(*this);
    const int was = GapComboValue(icbManualPayoutMethod);
    icbManualPayoutMethod->clear();
    icbManualPayoutMethod->addItem(QStringLiteral("Annuitize-Percent per Year"), int(pmmpmAnnuitizePercentPerYear));
    icbManualPayoutMethod->addItem(QStringLiteral("Annuitize-Dollars per Month per Thousand"),
                                   int(pmmpmAnnuitizeDollarPerMonth));
    icbManualPayoutMethod->addItem(QStringLiteral("Interest Bearing"), int(pmmpmInterest));
    if (AnnuityProductMgr().HasAnnuityProducts())
        icbManualPayoutMethod->addItem(QStringLiteral("Annuity Product"), int(pmmpmAnnuityProduct));
    const int i = icbManualPayoutMethod->findData(was);
    icbManualPayoutMethod->setCurrentIndex(i >= 0 ? i : 0);
}

void TfrmDBPensionMax::FillAnnuityProducts()
{
    TLoading loading(*this);
    const int was = GapComboValue(icbAnnuityProducts);
    icbAnnuityProducts->clear();
    for (const auto& p : AnnuityProductMgr().Products())
        icbAnnuityProducts->addItem(p->Name(), p->ID());
    const int i = icbAnnuityProducts->findData(was);
    icbAnnuityProducts->setCurrentIndex(i >= 0 ? i : (icbAnnuityProducts->count() > 0 ? 0 : -1));
}

void TfrmDBPensionMax::SetWorkingWith(TClientSpouse aValue)
{
    const bool changed = aValue != WorkingWith() || !FSetWorkingWith;
    TfrmDBCalcBaseFrame::SetWorkingWith(aValue);
    if (!changed)
        return;
    FCalcPages->SetCSActive(WorkingWith());
    if (!GetShowPage(WorkingWith(), pasDisplay, RetireCalcs()))
        return;
    if (!FSetWorkingWith)
        ReadStoredValues();
    UpdateSurvivorBenefitOptions();
    AssignValuesToControls();
    FSetWorkingWith = true;
}

std::vector<TClientSpouse> TfrmDBPensionMax::DBPersons() const
{
    // The persons of the analysis only: a spouse the analysis does not have is left alone.
    std::vector<TClientSpouse> persons;
    for (int i = csClient; i <= RetireCalcs().HighCS(); ++i)
        if (IsDBPerson(TClientSpouse(i)))
            persons.push_back(TClientSpouse(i));
    return persons;
}

void TfrmDBPensionMax::ReadStoredValues()
{
    for (const TClientSpouse cs : DBPersons()) {
        TPMaxPerson& p = FPMCalcs->GetPerson(cs);
        TDBPensionMax& m = p.PensionMax();
        TDBAccount* act = m.DBAct();
        m.BeginUpdate();
        const QVariant primary = FRows->Value(cs, GapColPrimary);
        TDBActBaseOption* o1 = primary.isNull() ? nullptr : act->Options().ByID(primary.toInt());
        if (!o1 || !o1->Visible()) {
            TPMaxDBPlanOptions allowed;
            m.GetAllowedOption1(allowed);
            o1 = p.Option1() && p.Option1()->Visible() ? p.Option1() : (allowed.empty() ? nullptr : allowed.front());
        }
        p.SetOption1(o1);
        const QVariant detail = FRows->Value(cs, GapColDetail);
        TDBActBaseOption* o2 = detail.isNull() || !o1 ? nullptr : act->Options().ByID(detail.toInt());
        if (o1 && (!o2 || !m.GetAllowedAsOption2(o1, o2)))
            o2 = m.GetDefaultOption2(o1);
        p.SetOption2(o2);
        int method = FRows->Value(cs, GapColPayoutMethod).isNull() ? int(pmmpmAnnuitizeDollarPerMonth)
                                                               : FRows->Value(cs, GapColPayoutMethod).toInt();
        if (method < 0 || method > 3 || (method == pmmpmAnnuityProduct && !AnnuityProductMgr().HasAnnuityProducts()))
            method = pmmpmAnnuitizeDollarPerMonth;
        m.SetManualPayoutMethod(TPM_ManualPayoutMethod(method));
        m.SetAnnuityProductID(FRows->Value(cs, GapColProduct).isNull() ? -1 : FRows->Value(cs, GapColProduct).toInt());
        const bool spouseRecord = FRows->HasSpouseRecord();
        const QVariant gender = spouseRecord ? FRows->Value(OtherPerson(cs), QStringLiteral("Gender_ID"))
                                             : FRows->Value(cs, QStringLiteral("Spouse_Gender_ID"));
        TGender g = gender.toInt() == 1 ? geMale : geFemale;
        if (gender.isNull()) {
            // Unknown: the opposite of the person's own.
            const QVariant own = FRows->Value(cs, QStringLiteral("Gender_ID"));
            g = !own.isNull() && own.toInt() == 1 ? geFemale : geMale;
        }
        m.SetSpousesGender(g);
        m.SetManualPayoutRate(FRows->Value(cs, GapColPayoutRate).toDouble());
        m.SetSideFundRate(FRows->Value(cs, GapColSideFundRate).toDouble());
        m.SetSideFundFinalBalance(Currency(FRows->Value(cs, GapColFinalBalance).toDouble()));
        m.SetTaxBracket(FRows->Value(cs, GapColTaxBracket).toDouble());
        int le = FRows->Value(cs, GapColLifeExpectMethod).toInt();
        if (le < 0 || le > 3)
            le = lemIRSTables;
        m.SetSpousesLifeExpectMethod(TLifeExpectMethod(le));
        m.SetSpousesLifeExpectValue(Currency(FRows->Value(cs, GapColLifeExpectValue).toDouble()));
        m.EndUpdate();
    }
    for (TframePMaxCalcBase* f : FCalcPages->List())
        f->LoadValues();
}

TDBActBaseOption* TfrmDBPensionMax::VisibleOptionNamed(const QString& aName) const
{
    TDBAccount* act = ActivePerson().PensionMax().DBAct();
    if (!act || aName.isEmpty())
        return nullptr;
    for (int i = 0; i < act->Options().Count(); ++i) {
        TDBActBaseOption& o = act->Options().Items(i);
        if (o.Visible() && o.Name().compare(aName, Qt::CaseInsensitive) == 0)
            return &o;
    }
    return nullptr;
}

namespace {

bool GapOptionOf(TDBAccount* aAct, TDBActBaseOption* aOption)
{
    if (!aAct || !aOption)
        return false;
    for (int i = 0; i < aAct->Options().Count(); ++i)
        if (&aAct->Options().Items(i) == aOption)
            return true;
    return false;
}

TDBActBaseOption* GapItemOption(const QComboBox* aCombo, int aIndex)
{
    return aIndex < 0 || aIndex >= aCombo->count() ? nullptr
                                                   : static_cast<TDBActBaseOption*>(aCombo->itemData(aIndex).value<void*>());
}

void GapFillOptions(QComboBox* aCombo, const TPMaxDBPlanOptions& aOptions, const QString& aRemembered)
{
    aCombo->clear();
    for (TDBActBaseOption* o : aOptions)
        aCombo->addItem(o->Name(), QVariant::fromValue<void*>(o));
    if (aCombo->count() == 0)
        return;
    const int i = aRemembered.isEmpty() ? -1 : aCombo->findText(aRemembered, Qt::MatchFixedString);
    aCombo->setCurrentIndex(i >= 0 ? i : 0);
}

} // namespace

void TfrmDBPensionMax::UpdatePrimaryOptionList()
{
    if (FLoading > 0)
        return;
    TPMaxPerson& p = ActivePerson();
    TDBAccount* act = p.PensionMax().DBAct();
    const QString remembered = GapOptionOf(act, p.Option1()) ? p.Option1()->Name() : icbOption1->currentText();
    TLoading loading(*this);
    TPMaxDBPlanOptions allowed;
    if (act)
        p.PensionMax().GetAllowedOption1(allowed);
    GapFillOptions(icbOption1, allowed, remembered);
    icbOption1->setEnabled(!allowed.empty());
    p.SetOption1(GapItemOption(icbOption1, std::max(0, icbOption1->currentIndex())));
}

void TfrmDBPensionMax::UpdateDetailOptionList()
{
    TPMaxPerson& p = ActivePerson();
    TDBAccount* act = p.PensionMax().DBAct();
    const QString remembered = GapOptionOf(act, p.Option2()) ? p.Option2()->Name() : icbOption2->currentText();
    TLoading loading(*this);
    icbOption2->clear();
    if (!IsDBPerson(WorkingWith()))
        return;
    TDBActBaseOption* o1 = VisibleOptionNamed(icbOption1->currentText());
    if (!o1)
        return;
    TPMaxDBPlanOptions allowed;
    p.PensionMax().GetAllowedOption2s(o1, allowed);
    GapFillOptions(icbOption2, allowed, remembered);
    icbOption2->setEnabled(!allowed.empty());
    p.SetOption2(allowed.empty() ? nullptr : GapItemOption(icbOption2, std::max(0, icbOption2->currentIndex())));
}

void TfrmDBPensionMax::UpdateSurvivorBenefitOptions()
{
    UpdatePrimaryOptionList();
    UpdateDetailOptionList();
}

void TfrmDBPensionMax::UpdatePayoutRateFormat()
{
    TDBPensionMax& m = ActivePerson().PensionMax();
    const bool dollars = m.PayoutMethod() == pmpmAnnuitizeDollarPerMonth;
    curPayoutRate->setPrefix(dollars ? QStringLiteral("$") : QString());
    curPayoutRate->setSuffix(dollars ? QString() : QStringLiteral("%"));
}

void TfrmDBPensionMax::AssignValuesToControls()
{
    if (FLoading > 0 || !IsDBPerson(WorkingWith()) || icbOption1->count() == 0)
        return;
    {
        TLoading loading(*this);
        TPMaxPerson& p = ActivePerson();
        TDBPensionMax& m = p.PensionMax();
        m.SetClientSpouse(WorkingWith());
        const int i1 = icbOption1->findData(QVariant::fromValue<void*>(p.Option1()));
        icbOption1->setCurrentIndex(i1 >= 0 ? i1 : 0);
        --FLoading;
        UpdateDetailOptionList();
        ++FLoading;
        const int i2 = icbOption2->findData(QVariant::fromValue<void*>(p.Option2()));
        if (icbOption2->count() > 0)
            icbOption2->setCurrentIndex(i2 >= 0 ? i2 : 0);
        const int pm = icbManualPayoutMethod->findData(int(m.ManualPayoutMethod()));
        if (pm >= 0) {
            icbManualPayoutMethod->setCurrentIndex(pm);
        } else {
            icbManualPayoutMethod->setCurrentIndex(0);
            m.SetManualPayoutMethod(TPM_ManualPayoutMethod(GapComboValue(icbManualPayoutMethod)));
        }
        const int pr = icbAnnuityProducts->findData(m.AnnuityProductID());
        icbAnnuityProducts->setCurrentIndex(pr >= 0 ? pr : (icbAnnuityProducts->count() > 0 ? 0 : -1));
        GapSelectValue(icbSpousesGender, int(m.SpousesGender()));
        GapSelectValue(icbSpousesLifeExpectMethod, int(m.SpousesLifeExpectMethod()));
        UpdateSpousesLifeExpectValueEditor();
        curSpousesLifeExpectValue->setValue(m.SpousesLifeExpectValue().ToDouble());
        UpdatePayoutRateFormat();
        // The engine's rates: a stored rate outside the limits shows as the rate used.
        curPayoutRate->setValue(TPMaxRateLimits::Limit(m.ManualPayoutMethod(), m.ManualPayoutRate()));
        curSideFundsRate->setValue(m.SideFundRate());
        curSideFundsFinalBalance->setValue(m.SideFundFinalBalance().ToDouble());
        curTaxBracket->setValue(m.TaxBracket());
    }
    UpdateCalcs(true);
}

void TfrmDBPensionMax::UpdateSpousesLifeExpectValueEditor()
{
    TLifeExpectMethod m = lemIRSTables;
    if (RetireCalcs().HasSpouse())
        m = RetireCalcs().Persons(WorkingWith() == csSpouse ? 0 : 1).RetireLifeExpectMethod();
    else if (icbSpousesLifeExpectMethod->currentIndex() >= 0)
        m = TLifeExpectMethod(GapComboValue(icbSpousesLifeExpectMethod));
    const TGapLifeExpectEditor& e = GapLifeExpectEditors[int(m)];
    TLoading loading(*this);
    SetCaption(curSpousesLifeExpectValue,
               QStringLiteral("Spouse's ") + LifeExpectMethodValueCaption[m]);
    curSpousesLifeExpectValue->setDecimals(e.Decimals);
    curSpousesLifeExpectValue->setRange(e.Min, e.Max);
    curSpousesLifeExpectValue->setSuffix(QString::fromLatin1(e.Suffix));
    if (e.Default >= 0)
        curSpousesLifeExpectValue->setValue(e.Default);
}

void TfrmDBPensionMax::UpdateValuesFromControls()
{
    if (FLoading > 0 || !IsDBPerson(WorkingWith()))
        return;
    TPMaxPerson& p = ActivePerson();
    TDBPensionMax& m = p.PensionMax();
    TDBAccount* act = m.DBAct();
    TDBActBaseOption* o1 = VisibleOptionNamed(icbOption1->currentText());
    TDBActBaseOption* o2 = VisibleOptionNamed(icbOption2->currentText());
    if (o1 && o2 && o1->SpouseValue() > o2->SpouseValue()) {
        // The option to be replaced pays the survivor more than the primary option.
        for (int i = 0; i < act->Options().Count(); ++i) {
            TDBActBaseOption& o = act->Options().Items(i);
            if (o.SpouseValue() > o1->SpouseValue()) {
                TLoading loading(*this);
                const int k = icbOption2->findText(o.Name(), Qt::MatchFixedString);
                if (k >= 0)
                    icbOption2->setCurrentIndex(k);
                break;
            }
        }
    }
    p.SetOption1(GapItemOption(icbOption1, std::max(0, icbOption1->currentIndex())));
    if (icbOption2->count() == 0)
        UpdateSurvivorBenefitOptions();
    p.SetOption2(icbOption2->count() == 0 ? nullptr : GapItemOption(icbOption2, std::max(0, icbOption2->currentIndex())));
    m.BeginUpdate();
    m.SetManualPayoutMethod(icbManualPayoutMethod->currentIndex() < 0
                                ? pmmpmAnnuitizePercentPerYear
                                : TPM_ManualPayoutMethod(GapComboValue(icbManualPayoutMethod)));
    m.SetAnnuityProductID(icbAnnuityProducts->currentIndex() < 0 ? -1 : GapComboValue(icbAnnuityProducts));
    m.SetSpousesGender(icbSpousesGender->currentIndex() < 0 ? geFemale : TGender(GapComboValue(icbSpousesGender)));
    m.SetUsesLocalSpouseLifeExpectValues(!RetireCalcs().HasSpouse());
    TLifeExpectMethod le = lemIRSTables;
    if (RetireCalcs().HasSpouse())
        le = RetireCalcs().Persons(WorkingWith() == csSpouse ? 0 : 1).RetireLifeExpectMethod();
    else if (icbSpousesLifeExpectMethod->currentIndex() >= 0)
        le = TLifeExpectMethod(GapComboValue(icbSpousesLifeExpectMethod));
    m.SetSpousesLifeExpectMethod(le);
    m.SetSpousesLifeExpectValue(Currency(curSpousesLifeExpectValue->value()));
    if (m.ManualPayoutMethod() == pmmpmInterest && curPayoutRate->value() > TPMaxRateLimits::MaxInterestRate) {
        if (OnMessage)
            OnMessage(QStringLiteral("Payout Rate exceeds maximum. Set to maximum value (%1%).")
                          .arg(TPMaxRateLimits::MaxInterestRate, 0, 'f', 2));
        TLoading loading(*this);
        curPayoutRate->setValue(TPMaxRateLimits::MaxInterestRate);
    }
    m.SetManualPayoutRate(curPayoutRate->value());
    const double used = TPMaxRateLimits::Limit(m.ManualPayoutMethod(), m.ManualPayoutRate());
    if (std::abs(used - curPayoutRate->value()) > 0.0001) {
        // The engine limited the rate: the editor shows the rate calculated with.
        TLoading loading(*this);
        curPayoutRate->setValue(used);
    }
    m.SetSideFundRate(curSideFundsRate->value());
    m.SetSideFundFinalBalance(Currency(curSideFundsFinalBalance->value()));
    m.SetTaxBracket(curTaxBracket->value());
    m.EndUpdate();
    UpdateDisplay(pasDisplay);
}

void TfrmDBPensionMax::UpdateCalcs(bool aForce)
{
    if (FLoading > 0)
        return;
    TPMaxPerson& p = ActivePerson();
    if (!Dirty() && !aForce && p.OptionsValid())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TRestore
    {
        ~TRestore() { QApplication::restoreOverrideCursor(); }
    } restore;
    bool error = false;
    QString message;
    if (IsDBPerson(WorkingWith())) {
        UpdateSurvivorBenefitOptions();
        std::unique_ptr<TPMLifeInsValues> kept;
        if (TPMaxLifeInsOption* s = p.Options().SelectedOption()) {
            kept = std::make_unique<TPMLifeInsValues>();
            kept->Assign(s->InsValues);
        }
        try {
            p.UpdateCalcs(aForce);
        } catch (const Exception& e) {
            p.ClearResults();
            error = true;
            message = e.Message();
        }
        if (kept)
            if (TPMaxLifeInsOption* s = p.Options().SelectedOption())
                s->InsValues.Assign(*kept);
        if (!error)
            if (TPMaxLifeInsOption* s = p.Options().SelectedOption(); s && s->HasError()) {
                error = true;
                message = s->ErrorMsg;
            }
        pgctrlCalcs->setVisible(!error);
        if (!error)
            for (int i = 0; i < FCalcPages->Count(); ++i) {
                TframePMaxCalcBase* f = FCalcPages->Items(i);
                pgctrlCalcs->setTabVisible(i, f->CalcPageVisible());
                f->UpdateCalcs();
            }
    } else {
        error = true;
        message = QStringLiteral(
            "Calculations only visible with defined benefit plan that includes survivor benefit options.");
        // The other person's results are not shown for this one.
        pgctrlCalcs->setVisible(false);
    }
    lgCalcError->setVisible(error);
    lliCalcErrorMsg->setText(error ? message : QString());
    for (int i = 0; i < pgctrlCalcs->count(); ++i)
        pgctrlCalcs->setTabEnabled(i, !error);
    SetDirty(false);
}

void TfrmDBPensionMax::ShowRow(QWidget* aEditor, bool aVisible)
{
    QWidget* row = aEditor->property("pmaxRow").value<QWidget*>();
    QWidget* editor = row ? row : aEditor;
    editor->setVisible(aVisible);
    if (QWidget* label = editor->property("pmaxLabel").value<QWidget*>())
        label->setVisible(aVisible);
}

void TfrmDBPensionMax::SetCaption(QWidget* aEditor, const QString& aText)
{
    if (auto* label = qobject_cast<QLabel*>(aEditor->property("pmaxLabel").value<QWidget*>()))
        label->setText(aText);
}

void TfrmDBPensionMax::UpdateDisplay(TPensionActionState aState)
{
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    // The print settings learn whose reports may print before the adviser's
    // choice is read; the data follow in BeforePrint.
    if (aState == pasPrinting)
        UpdatePrintCfg();
    const QList<QWidget*> editors{icbOption1, icbOption2, icbManualPayoutMethod, curPayoutRate,
                                  icbAnnuityProducts, icbSpousesGender, icbSpousesLifeExpectMethod,
                                  curSpousesLifeExpectValue, curSideFundsRate, curSideFundsFinalBalance, curTaxBracket};
    if (!GetShowPage(WorkingWith(), pasDisplay, RetireCalcs())) {
        // Nothing of another person's choices is offered for this one.
        for (QWidget* w : editors)
            w->setEnabled(false);
        UpdateCalcs(true);
        return;
    }
    if (!FSetWorkingWith) {
        ReadStoredValues();
        UpdateSurvivorBenefitOptions();
        AssignValuesToControls();
        FSetWorkingWith = true;
    }
    if (Configured() && aState == pasDisplay)
        UpdateCalcs(true);
    const bool h = icbOption1->count() > 0;
    for (QWidget* w : editors)
        if (w != icbOption2)
            w->setEnabled(h);
    icbOption2->setEnabled(icbOption2->count() > 0);
    if (!h) {
        SetDirty(aState != pasDisplay);
        return;
    }
    const TPM_ManualPayoutMethod m = TPM_ManualPayoutMethod(std::max(0, GapComboValue(icbManualPayoutMethod)));
    ShowRow(curPayoutRate, m != pmmpmAnnuityProduct);
    if (m != pmmpmAnnuityProduct)
        SetCaption(curPayoutRate, PM_ManualPayoutMethodText[m]);
    const bool productShown = m == pmmpmAnnuityProduct;
    ShowRow(icbAnnuityProducts, productShown);
    TAnnuityProduct* product =
        icbAnnuityProducts->currentIndex() < 0 ? nullptr : AnnuityProductMgr().ByID(GapComboValue(icbAnnuityProducts));
    ShowRow(icbSpousesGender, productShown && product && product->GenderMethod() == agmGender);
    const bool noSpouse = !RetireCalcs().HasSpouse();
    ShowRow(icbSpousesLifeExpectMethod, noSpouse);
    ShowRow(curSpousesLifeExpectValue,
            noSpouse && TLifeExpectMethod(std::max(0, GapComboValue(icbSpousesLifeExpectMethod))) != lemIRSTables);
    const QString reserve = FPMaxConfig.ReserveName();
    ShowRow(curSideFundsRate, m != pmmpmInterest);
    SetCaption(curSideFundsRate, reserve + QStringLiteral(" Fund's Rate of Return"));
    SetCaption(curSideFundsFinalBalance, reserve + QStringLiteral(" Fund's Balance at Spouse's Life Expectancy"));
    SetDirty(aState != pasDisplay);
}

void TfrmDBPensionMax::Display()
{
    TfrmDBCalcBaseFrame::Display();
    GapPageShownFlag() = true;
}

void TfrmDBPensionMax::LoadData()
{
    TfrmDBCalcBaseFrame::LoadData();
    FDataChanged = false;
}

void TfrmDBPensionMax::MarkDataChanged()
{
    FDataChanged = true;
    SetDirty(true);
}

void TfrmDBPensionMax::SaveData()
{
    for (const TClientSpouse cs : DBPersons()) {
        TPMaxPerson& p = FPMCalcs->GetPerson(cs);
        TDBPensionMax& m = p.PensionMax();
        TDBAccount* act = m.DBAct();
        if (!GapOptionOf(act, p.Option1()) || !GapOptionOf(act, p.Option2()))
            continue;
        FRows->SetInteger(cs, GapColPrimary, p.Option1()->OptionID());
        FRows->SetInteger(cs, GapColDetail, p.Option2()->OptionID());
        FRows->SetInteger(cs, GapColPayoutMethod, int(m.ManualPayoutMethod()));
        FRows->SetInteger(cs, GapColProduct, m.AnnuityProductID());
        if (FRows->HasSpouseRecord())
            FRows->SetInteger(OtherPerson(cs), QStringLiteral("Gender_ID"), int(m.SpousesGender()));
        else
            FRows->SetInteger(cs, QStringLiteral("Spouse_Gender_ID"), int(m.SpousesGender()));
        FRows->SetFloat(cs, GapColPayoutRate, m.ManualPayoutRate());
        FRows->SetFloat(cs, GapColSideFundRate, m.SideFundRate());
        FRows->SetFloat(cs, GapColFinalBalance, m.SideFundFinalBalance().ToDouble());
        FRows->SetFloat(cs, GapColTaxBracket, m.TaxBracket());
        FRows->SetInteger(cs, GapColLifeExpectMethod, int(m.SpousesLifeExpectMethod()));
        FRows->SetFloat(cs, GapColLifeExpectValue, m.SpousesLifeExpectValue().ToDouble());
    }
    FDataChanged = false;
}

void TfrmDBPensionMax::SetupDataChanged(TSetupChangedDataSet aDataChanged)
{
    if (!aDataChanged.Contains(scdAnnuityProduct) && !aDataChanged.Contains(scdPensionMax))
        return;
    FPMCalcs->AnnuityProductsChanged();
    FillPayoutMethods();
    FillAnnuityProducts();
    UpdateCalcs(true);
    UpdateDisplay(pasDisplay);
}

void TfrmDBPensionMax::SkinChanged()
{
    TfrmDBCalcBaseFrame::SkinChanged();
    for (TframePMaxCalcBase* f : FCalcPages->List())
        f->SkinChanged();
}

QString TfrmDBPensionMax::ErrorText() const { return lgCalcError->isVisibleTo(this) ? lliCalcErrorMsg->text() : QString(); }

bool TfrmDBPensionMax::ErrorVisible() const { return lgCalcError->isVisibleTo(this); }

// ---------------------------------------------------------------- printing

void TfrmDBPensionMax::UpdatePrintCfg()
{
    if (!PrintCfg)
        return;
    const auto allowed = [this](TClientSpouse aCS) {
        return GetShowPage(aCS, pasDisplay, RetireCalcs()) && FPMCalcs->GetPerson(aCS).CanPrint();
    };
    PrintCfg->SetAllowPensionMaxRpt(allowed(csClient), RetireCalcs().HasSpouse() && allowed(csSpouse));
}

void TfrmDBPensionMax::PreparePrint()
{
    TClientSpouseSet persons;
    const bool chooses = PrintCfg != nullptr;
    if (!chooses || PrintCfg->PrintPensionMaxRpt(csClient))
        persons.Include(csClient);
    if (RetireCalcs().HighCS() == csSpouse && (!chooses || PrintCfg->PrintPensionMaxRpt(csSpouse)))
        persons.Include(csSpouse);
    UpdateCalcs(false);
    FdmPMaxCalcs->PreparePrint(persons);
    FdmPMaxPrinting->PreparePrint(persons);
    FBeforePrintRun = true;
}

const QStringList& TfrmDBPensionMax::ReportIDs()
{
    static const QStringList ids = QStringLiteral("1185,1191,1192,1193,1194,1195,1196,1197,1199,1224,1331,1369,"
                                                  "1419,1420,1421,1422,1423,1424,1425,1426,1428,1429,1430,1457")
                                       .split(QLatin1Char(','));
    return ids;
}

void TfrmDBPensionMax::BeforePrint(const TZARQReportInfoProc& aGetReportInfo)
{
    FBeforePrintRun = false;
    bool chosen = !aGetReportInfo;
    for (int i = 0; !chosen && i < ReportIDs().size(); ++i)
        chosen = aGetReportInfo(ReportIDs().at(i)).Selected;
    if (chosen)
        PreparePrint();
}

void TfrmDBPensionMax::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FdmPMaxPrinting->AddPipelines(aPipelines);
    FdmPMaxPrinting->AddReportHooks(aHooks);
    FdmPMaxCalcs->AddPipelines(aPipelines);
}

bool TfrmDBPensionMax::IsPageReport(const QStringList& aProperties) const
{
    return aProperties.contains(CalcReportPageName(), Qt::CaseInsensitive);
}

bool TfrmDBPensionMax::ShowPageReport(const QStringList&)
{
    const TClientSpouse active = WorkingWith();
    bool found = false;
    for (const TClientSpouse cs : DBPersons()) {
        if (found)
            break;
        SetWorkingWith(cs);
        TPMaxPerson& p = FPMCalcs->GetPerson(cs);
        QString msg;
        TPMaxLifeInsOption* s = p.Options().SelectedOption();
        found = p.CanCalculate(msg) && s && !s->HasError();
    }
    if (WorkingWith() != active)
        SetWorkingWith(active);
    return found;
}

bool TfrmDBPensionMax::GetLiveReportGraphic(TZARQReportGraphic& aGraphic)
{
    if (!FBeforePrintRun)
        return false;
    const auto printable = [this](TClientSpouse aCS) {
        return GetShowPage(aCS, pasDisplay, RetireCalcs()) && FPMCalcs->GetPerson(aCS).CanPrint();
    };
    if (!printable(csClient) && !(RetireCalcs().HasSpouse() && printable(csSpouse)))
        return false;
    const TClientSpouse active = WorkingWith();
    const TClientSpouse printing = FdmPMaxPrinting->PrintingPerson();
    // A picture of the other person leaves the sub-frames drawn for it: they
    // show the active person again, also after an exception.
    struct TRestore
    {
        TframePMaxCalcBaseList& Pages;
        TClientSpouse CS;
        bool Redraw;
        ~TRestore()
        {
            Pages.SetCSActive(CS);
            if (Redraw)
                for (TframePMaxCalcBase* f : Pages.List())
                    f->UpdateCalcs();
        }
    } restore{*FCalcPages, active, printing != active};
    FCalcPages->SetCSActive(printing);
    return FCalcPages->GetReportGraphic(aGraphic);
}

void TfrmDBPensionMax::AfterPrint()
{
    if (!FBeforePrintRun)
        return;
    if (!ActivePerson().OptionsValid())
        UpdateCalcs(false);
    for (TframePMaxCalcBase* f : FCalcPages->List())
        f->UpdateCalcs();
}

void TfrmDBPensionMax::GetCapture(TCaptureList& aList) { aList.append({this, QStringLiteral("Gap Pension Max")}); }

void RegisterPensionMaxGapPage()
{
    InitPensionMaxResources();
    if (DBCalcFormClasses().IndexByClass(TfrmDBPensionMax::ClassInfo()) < 0)
        RegisterDBCalcForm(TfrmDBPensionMax::ClassInfo());
}
