#include "gap/buyback/DBCalcDBYOSCost.h"
#include "gap/pension/PensionIcons.h"

#include "gap/buyback/DBYOSCostData.h"

#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/PensionPlanData.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/report/ReportGenerator.h"
#include "platform/trace/TraceLogger.h"
#include "platform/report/ReportDates.h"
#include "ui/framework/Editors.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString CanNotCalculate = QStringLiteral("(Can not calculate)");
const QString YOSCostColumns = QStringLiteral(
    "PERSON_ID,YOSTOPURCHASE,ADDLIFEYEARS,PAYMENTMETHOD,LUMPSUMPAYMENT,LUMPSUMDATEMETHOD,LUMPSUMDATE,NUMMONTHS,"
    "MONTHLYPAYMENT,MONTHLYDATEMEHTOD,MONTHLYDATE");

// A person's rows, with the columns a save writes.
TFBRowSetGuard YOSCostGuard()
{
    QStringList columns = YOSCostColumns.split(u',');
    columns.removeAll(QStringLiteral("PERSON_ID"));
    return TFBRowSetGuard(QStringLiteral("DBYOSCOSTINFO"), QStringLiteral("DBYOSCOST_ID"), columns,
                          QStringLiteral("PERSON_ID=:PERSON_ID"));
}

TFBRowSetGuard::TBind YOSCostPerson(int aPersonID)
{
    return [aPersonID](TFBStatement& q) { q.ParamByName(QStringLiteral("PERSON_ID")).SetInteger(aPersonID); };
}

bool PersonHasDB(const TRetirePerson& aPerson) { return aPerson.PensionActType() == pptDB && aPerson.DBAct(); }

QString RateText(const TPensionDBYOSRateCalcs& aRun)
{
    return aRun.CalcedRateOfReturn ? TrimmedPercent(aRun.RateOfReturn, 4) : CanNotCalculate;
}

void SetParams(TFBStatement& aStatement, const TDBYOSCostRow& aRow)
{
    aStatement.ParamByName(QStringLiteral("PERSON_ID")).SetInteger(aRow.PersonID);
    aStatement.ParamByName(QStringLiteral("YOSTOPURCHASE")).SetDouble(aRow.YOSToPurchase);
    aStatement.ParamByName(QStringLiteral("ADDLIFEYEARS")).SetDouble(aRow.AddLifeYears);
    aStatement.ParamByName(QStringLiteral("PAYMENTMETHOD")).SetInteger(aRow.PaymentMethod);
    aStatement.ParamByName(QStringLiteral("LUMPSUMPAYMENT")).SetDouble(aRow.LumpSumPayment);
    aStatement.ParamByName(QStringLiteral("LUMPSUMDATEMETHOD")).SetInteger(aRow.LumpSumDateMethod);
    aStatement.ParamByName(QStringLiteral("LUMPSUMDATE")).SetDateTime(aRow.LumpSumDate);
    aStatement.ParamByName(QStringLiteral("NUMMONTHS")).SetInteger(aRow.NumMonths);
    aStatement.ParamByName(QStringLiteral("MONTHLYPAYMENT")).SetDouble(aRow.MonthlyPayment);
    aStatement.ParamByName(QStringLiteral("MONTHLYDATEMEHTOD")).SetInteger(aRow.MonthlyDateMehtod);
    aStatement.ParamByName(QStringLiteral("MONTHLYDATE")).SetDateTime(aRow.MonthlyDate);
}

} // namespace

// --- report data

TdmDBCalcDBYOSCost::TdmDBCalcDBYOSCost(TDBAccess& aDB, std::array<TPensionDBYOSRate*, 2> aBuyBackCalc,
                                       TRetireCalcs& aRetireCalcs)
    : FDB(aDB), FBuyBackCalc(aBuyBackCalc), FRetireCalcs(aRetireCalcs), FStored{YOSCostGuard(), YOSCostGuard()}
{
    using T = TPipelineFieldType;
    using I = TDBBuyBackReportItem;
    TRecordFieldTable<I> items(QStringLiteral("plDBBuybackItems"), [this](int aRecord) -> const I* {
        return aRecord >= 0 && aRecord < FPrintItems.Count() ? &FPrintItems.Items(aRecord) : nullptr;
    });
    // The client's rows come first, then the spouse's.
    items.Table().Field("GroupID", T::pftInteger, [this](int aRecord) -> QVariant {
        return aRecord >= 0 && aRecord < FPrintItems.Count() ? QVariant(aRecord > FClientGroupIdxEnd ? 1 : 0) : QVariant();
    });
    items.Field("RecType", T::pftInteger, [](const I& i) -> QVariant { return int(i.RecType); })
        .Field("Caption", T::pftString, &I::Caption)
        .Field("Value1", T::pftString, &I::Value1)
        .Field("Value2", T::pftString, &I::Value2)
        .Field("Value3", T::pftString, &I::Value3);
    FPipelines.Declare(items.Table());
}

void TdmDBCalcDBYOSCost::LoadRow(TClientSpouse aCS)
{
    TDBYOSCostRow row;
    row.LumpSumDate = row.MonthlyDate = std::trunc(Clock::Today());
    row.PersonID = dmMasterAssigned() ? dmMaster().GetPersonID(aCS) : 0;
    TFBRowSetGuard& stored = FStored[aCS == csSpouse ? 1 : 0];
    stored.Forget();
    if (row.PersonID > 0 && FDB.Connected()) {
        auto tx = FDB.CreateTransaction(true);
        auto q = FDB.CreateCursor(tx.get(), QStringLiteral("select * from DBYOSCOSTINFO where PERSON_ID=:PERSON_ID "
                                                           "order by DBYOSCOST_ID"));
        q->ParamByName(QStringLiteral("PERSON_ID")).SetInteger(row.PersonID);
        q->Open();
        if (!q->Eof()) {
            auto number = [&q](const char* aName, double aNull) {
                const TFBValue& v = q->FieldByName(QLatin1String(aName));
                return v.IsNull() ? aNull : v.AsDouble();
            };
            row.DBYOSCostID = q->FieldByName(QStringLiteral("DBYOSCOST_ID")).AsInteger();
            row.YOSToPurchase = number("YOSTOPURCHASE", 5);
            row.AddLifeYears = number("ADDLIFEYEARS", 0);
            row.PaymentMethod = static_cast<int>(number("PAYMENTMETHOD", 0));
            row.LumpSumPayment = number("LUMPSUMPAYMENT", 10000);
            row.LumpSumDateMethod = static_cast<int>(number("LUMPSUMDATEMETHOD", 0));
            row.LumpSumDate = number("LUMPSUMDATE", row.LumpSumDate);
            row.NumMonths = static_cast<int>(number("NUMMONTHS", 60));
            row.MonthlyPayment = number("MONTHLYPAYMENT", 1000);
            row.MonthlyDateMehtod = static_cast<int>(number("MONTHLYDATEMEHTOD", 0));
            row.MonthlyDate = number("MONTHLYDATE", row.MonthlyDate);
        }
        q.reset();
        stored.Read(*tx, row.PersonID, YOSCostPerson(row.PersonID));
        tx->Commit();
    }
    Row(aCS) = row;
}

void TdmDBCalcDBYOSCost::LoadData()
{
    LoadRow(csClient);
    LoadRow(csSpouse);
}

void TdmDBCalcDBYOSCost::SaveData()
{
    if (!DataChanged() || !FDB.Connected())
        return;
    auto tx = FDB.CreateTransaction(false);
    // Both persons are checked before anything is written.
    for (std::size_t i = 0; i < FRows.size(); ++i)
        if (FRows[i].Changed && FRows[i].PersonID > 0)
            FStored[i].Check(*tx, FRows[i].PersonID, YOSCostPerson(FRows[i].PersonID));
    // The keys and rows written are taken once they are stored.
    std::array<int, 2> ids{FRows[0].DBYOSCostID, FRows[1].DBYOSCostID};
    std::array<TFBRowSetGuard, 2> written = FStored;
    for (std::size_t i = 0; i < FRows.size(); ++i) {
        const TDBYOSCostRow& row = FRows[i];
        if (!row.Changed || row.PersonID <= 0)
            continue;
        if (row.DBYOSCostID > 0) {
            auto upd = FDB.CreateDSQL(tx.get(), TDBAccess::BuildUpdate(QStringLiteral("DBYOSCOSTINFO"), YOSCostColumns,
                                                                       QStringLiteral("DBYOSCOST_ID=:KEY_ID")));
            SetParams(*upd, row);
            upd->ParamByName(QStringLiteral("KEY_ID")).SetInteger(row.DBYOSCostID);
            upd->Execute();
        } else {
            const int id = static_cast<int>(FDB.GeneratorValue(QStringLiteral("GEN_DBYOSCOST_ID"), 1));
            auto ins = FDB.CreateDSQL(tx.get(), TDBAccess::BuildInsert(QStringLiteral("DBYOSCOSTINFO"),
                                                                       QStringLiteral("DBYOSCOST_ID,") + YOSCostColumns));
            SetParams(*ins, row);
            ins->ParamByName(QStringLiteral("DBYOSCOST_ID")).SetInteger(id);
            ins->Execute();
            ids[i] = id;
        }
        // The session's own save is no conflict for its next one.
        written[i].Read(*tx, row.PersonID, YOSCostPerson(row.PersonID));
    }
    tx->Commit();
    for (std::size_t i = 0; i < FRows.size(); ++i) {
        FRows[i].DBYOSCostID = ids[i];
        FRows[i].Changed = false;
    }
    FStored = std::move(written);
}

void TdmDBCalcDBYOSCost::SetClientSpouse(TClientSpouse aCS)
{
    TRetirePerson& person = FRetireCalcs.Persons(aCS == csSpouse ? 1 : 0);
    TPensionDBYOSRate& calc = *FBuyBackCalc[aCS == csSpouse ? 1 : 0];
    if (!PersonHasDB(person))
        return;
    const TDBYOSCostRow& row = Row(aCS);
    calc.YOS = row.YOSToPurchase;
    calc.AddLifeExpectYears = static_cast<int>(std::trunc(row.AddLifeYears));
    calc.PaymentMethod = static_cast<TBuyBackPaymentMethod>(row.PaymentMethod);
    calc.LumpSumValue = Currency(row.LumpSumPayment);
    calc.LumpSumDateMethod = static_cast<TBuyBackLumpSumDateMethod>(row.LumpSumDateMethod);
    calc.MonthlyValue = Currency(row.MonthlyPayment);
    calc.NumMonths = row.NumMonths;
    calc.MonthlyDateMethod = static_cast<TBuyBackMonthlyDateMethod>(row.MonthlyDateMehtod);
    calc.SpecficDate = calc.PaymentMethod == bbpmMonthly ? row.MonthlyDate : row.LumpSumDate;
    calc.OffsetYears = 5;
    calc.SetPerson(&person);
}

void TdmDBCalcDBYOSCost::AddPersonRows(TClientSpouse aCS)
{
    TRetirePerson& person = FRetireCalcs.Persons(aCS == csSpouse ? 1 : 0);
    TPensionDBYOSRate& calc = *FBuyBackCalc[aCS == csSpouse ? 1 : 0];
    TDBBuyBackReportItems& r = FPrintItems;
    r.AddMemo(QStringLiteral(
        "The calculations below provide an estimate of purchasing additional years of service from the pension plan. "
        "The calculations are only an estimate. Actual values may vary significantly. For the most accurate results, "
        "please request estimates directly from the pension plan administration."));
    r.AddHeader(QStringLiteral("Data"));
    const QString name = OnGetPersonName ? OnGetPersonName(aCS)
                                         : (dmMasterAssigned() ? dmMaster().GetPersonName(aCS) : QString());
    r.Add(QStringLiteral("Person"), name);
    r.Add(QStringLiteral("Retirement Plan"), PensionPlanName(person.PlanID()));
    r.Add(QStringLiteral("Survivor Benefit Option"), person.DBAct() ? person.DBAct()->ActiveOptionName() : QString());
    r.Add(QStringLiteral("Years of Service (YOS) to Purchase"), GetYearsDescription(calc.YOS, false));
    r.Add(QStringLiteral("Payment for Purchasing YOS"), calc.PaymentDescription());
    r.AddHeader(QStringLiteral("Calculations"));
    r.AddMemo(QStringLiteral("The total income from the pension plan will change based on how long the participant "
                             "lives.  Below are a few examples of the total income received and the calculated rate of "
                             "return with different life expectancies."));
    r.AddSubHeader(QStringLiteral("Income and Rate of Return Comparison Based on Life Expectancy"));
    r.Add(QStringLiteral("Less than 5"), QStringLiteral("Current"), QStringLiteral("Add 5 Years"));
    const std::array<const TPensionDBYOSRateCalcs*, 3> runs{&calc.MinusOffset, &calc.Current, &calc.PlusOffset};
    auto row3 = [&](const char* aCaption, const std::function<QString(const TPensionDBYOSRateCalcs&)>& aText) {
        r.Add(QLatin1String(aCaption), aText(*runs[0]), aText(*runs[1]), aText(*runs[2]));
    };
    row3("Age at Life Expectancy", [](const TPensionDBYOSRateCalcs& c) {
        return GetYearsDescription(std::trunc(c.LifeExpectAge), false);
    });
    row3("Date of Life Expectancy", [](const TPensionDBYOSRateCalcs& c) { return ReportDateText(c.LifeExpectDate); });
    row3("Additional Income from Purchasing YOS", [](const TPensionDBYOSRateCalcs& c) { return WholeMoney(c.TotalAddIncome); });
    row3("Effective Rate-of-Return from Purchasing YOS", [](const TPensionDBYOSRateCalcs& c) { return RateText(c); });
    r.AddSubHeader(QStringLiteral("Income Calculation Comparison"));
    r.Add(QStringLiteral("Without Additional YOS"), QStringLiteral("With Additional YOS"), QStringLiteral("Difference"));
    const TDBYOSCalcValues& without = calc.Current.WithoutAddYOS;
    const TDBYOSCalcValues& with = calc.Current.WithAddYOS;
    auto money3 = [&](const char* aCaption, Currency aWithout, Currency aWith) {
        r.Add(QLatin1String(aCaption), WholeMoney(aWithout), WholeMoney(aWith), WholeMoney(aWith - aWithout));
    };
    money3("Monthly Income at Retirement", without.MonthlyIncomeAtRetirement, with.MonthlyIncomeAtRetirement);
    money3("Monthly Income at Life Expectancy", without.MonthlyIncomeAtLifeExpect, with.MonthlyIncomeAtLifeExpect);
    money3("Total Income Over Life Expectancy", without.TotalLifetimeIncome, with.TotalLifetimeIncome);
}

void TdmDBCalcDBYOSCost::PreparePrint()
{
    for (int cs = 0; cs < 2; ++cs) {
        TPensionDBYOSRate& calc = *FBuyBackCalc[std::size_t(cs)];
        calc.Active = (cs == 0 || FRetireCalcs.HasSpouse()) && PersonHasDB(FRetireCalcs.Persons(cs)) &&
                      calc.AbleToCalculate;
    }
    FClientGroupIdxEnd = -1;
    FPrintItems.Clear();
    if (FBuyBackCalc[0]->Active) {
        AddPersonRows(csClient);
        FClientGroupIdxEnd = FPrintItems.Count() - 1;
    }
    if (FBuyBackCalc[1]->Active)
        AddPersonRows(csSpouse);
    FPipelines.SetCount(QStringLiteral("plDBBuybackItems"), FPrintItems.Count());
}

QVariant TdmDBCalcDBYOSCost::plDBBuybackItemsGetFieldValue(int aRecord, const QString& aField) const
{
    return FPipelines.Find(QStringLiteral("plDBBuybackItems"))->Value(aRecord, aField);
}

void TdmDBCalcDBYOSCost::AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FPipelines.AddTo(aPipelines);
    // A row shows the parts of its kind: components named "T<rec type>_...".
    aHooks.Components.insert(QStringLiteral("GapBuyBackKind"), [this](TComponentPrint& aPrint) {
        const QVariant kind = plDBBuybackItemsGetFieldValue(aPrint.Record, QStringLiteral("RecType"));
        const QString name = aPrint.Component->Name;
        aPrint.Visible = !kind.isNull() && name.startsWith(QStringLiteral("T%1_").arg(kind.toInt()));
    });
}

// --- the page

TfrmDBCalcDBYOSCost::TfrmDBCalcDBYOSCost(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced,
                                         TdmFedPenData* aPenData, TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs)
{
    ++FLoading;
    setWhatsThis(QString::number(53800));
    for (auto& c : FBuyBackCalc)
        c = std::make_unique<TPensionDBYOSRate>();
    FData = std::make_unique<TdmDBCalcDBYOSCost>(DBAccess(), std::array<TPensionDBYOSRate*, 2>{FBuyBackCalc[0].get(),
                                                                                               FBuyBackCalc[1].get()},
                                                 aCalcs);
    auto* root = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("This calculator calculates the effective rate of return needed on monies "
                                            "when purchasing additional years of service. To use:"));
    intro->setWordWrap(true);
    root->addWidget(intro);

    auto number = [](TNumberEditKind aKind, double aMin, double aMax, int aDecimals) {
        auto* e = new TZARQNumberEdit(aKind);
        e->SetRange(aMin, aMax);
        e->SetDecimals(aDecimals);
        e->setFixedWidth(100);
        return e;
    };
    auto* top = new QHBoxLayout;
    auto* topForm = new QGridLayout;
    FcurYOS = number(TNumberEditKind::Currency, 0, 99, 2);
    FspnAddLifeExpect = number(TNumberEditKind::Spin, 0, 99, 0);
    topForm->addWidget(new QLabel(QStringLiteral("Years of Service (YOS) to Buy Back")), 0, 0);
    topForm->addWidget(FcurYOS, 0, 1);
    topForm->addWidget(new QLabel(QStringLiteral("Additional Life Expectancy Years")), 1, 0);
    topForm->addWidget(FspnAddLifeExpect, 1, 1);
    top->addLayout(topForm);
    auto* note = new QGroupBox(QStringLiteral("Note"));
    auto* noteText = new QLabel(QStringLiteral(
        "Consider adding years to life expectancy. When purchasing additional years of service (YOS) the benefit will "
        "last the lifetime of the client which may be beyond his/her life expectancy at retirement."));
    noteText->setWordWrap(true);
    (new QVBoxLayout(note))->addWidget(noteText);
    top->addWidget(note, 1);
    root->addLayout(top);

    auto* payment = new QGroupBox(QStringLiteral("Payment Method"));
    auto* columns = new QHBoxLayout(payment);
    auto* left = new QVBoxLayout;
    FrbLumpSum = new QRadioButton(QStringLiteral("Lump Sum"));
    left->addWidget(FrbLumpSum);
    FlgLumpSum = new QWidget;
    auto* lumpForm = new QGridLayout(FlgLumpSum);
    FicbLumpSumOccur = new QComboBox;
    for (const char* s : {"None", "Today", "At Retirement", "Specific Date"})
        FicbLumpSumOccur->addItem(QLatin1String(s));
    FdteLumpSum = new TZARQDateEdit;
    FcurLumpSum = number(TNumberEditKind::Currency, 0, 9999999, 0);
    lumpForm->addWidget(new QLabel(QStringLiteral("Payment Occur")), 0, 0);
    lumpForm->addWidget(FicbLumpSumOccur, 0, 1);
    lumpForm->addWidget(new QLabel(QStringLiteral("Specific Date")), 1, 0);
    lumpForm->addWidget(FdteLumpSum, 1, 1);
    lumpForm->addWidget(new QLabel(QStringLiteral("Lump Sum Payment")), 2, 0);
    lumpForm->addWidget(FcurLumpSum, 2, 1);
    left->addWidget(FlgLumpSum);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    FrbMonthly = new QRadioButton(QStringLiteral("Monthly Payments"));
    right->addWidget(FrbMonthly);
    FlgMonthly = new QWidget;
    auto* monthlyForm = new QGridLayout(FlgMonthly);
    FicbMonthlyOccur = new QComboBox;
    for (const char* s : {"None", "Start Today", "End at Retirement", "Start Specific Date"})
        FicbMonthlyOccur->addItem(QLatin1String(s));
    FdteMonthly = new TZARQDateEdit;
    FspnNumPayments = number(TNumberEditKind::Spin, 1, 999, 0);
    FcurMonthly = number(TNumberEditKind::Currency, 0, 999999, 0);
    monthlyForm->addWidget(new QLabel(QStringLiteral("Monthly Payments")), 0, 0);
    monthlyForm->addWidget(FicbMonthlyOccur, 0, 1);
    monthlyForm->addWidget(new QLabel(QStringLiteral("Begin Date for Monthly Payments ")), 1, 0);
    monthlyForm->addWidget(FdteMonthly, 1, 1);
    monthlyForm->addWidget(new QLabel(QStringLiteral("Number of Payments")), 2, 0);
    monthlyForm->addWidget(FspnNumPayments, 2, 1);
    monthlyForm->addWidget(new QLabel(QStringLiteral("Monthly Payment")), 3, 0);
    monthlyForm->addWidget(FcurMonthly, 3, 1);
    right->addWidget(FlgMonthly);
    right->addStretch(1);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    root->addWidget(payment);

    auto* calcs = new QGroupBox(QStringLiteral("Years-of-Service Calculations"));
    auto* calcsLayout = new QVBoxLayout(calcs);
    FtabCalcs = new QTabWidget;
    calcsLayout->addWidget(FtabCalcs);
    auto grid = [](QWidget* aTab, const char* aTitle, const std::vector<const char*>& aRows,
                   const std::array<const char*, 3>& aColumns, auto& aCells) {
        auto* g = new QGridLayout(aTab);
        int r = 0;
        if (aTitle) {
            auto* t = new QLabel(QLatin1String(aTitle));
            QFont f = t->font();
            f.setBold(true);
            t->setFont(f);
            g->addWidget(t, r++, 0, 1, 4);
        }
        for (int c = 0; c < 3; ++c) {
            auto* h = new QLabel(QLatin1String(aColumns[std::size_t(c)]));
            QFont f = h->font();
            f.setBold(true);
            h->setFont(f);
            h->setAlignment(Qt::AlignRight);
            g->addWidget(h, r, c + 1);
        }
        ++r;
        for (std::size_t i = 0; i < aRows.size(); ++i, ++r) {
            g->addWidget(new QLabel(QLatin1String(aRows[i])), r, 0);
            for (int c = 0; c < 3; ++c) {
                auto* v = new QLabel;
                v->setAlignment(Qt::AlignRight);
                g->addWidget(v, r, c + 1);
                aCells[i][std::size_t(c)] = v;
            }
        }
        g->setRowStretch(r, 1);
        g->setColumnStretch(0, 1);
    };
    FtsOverview = new QWidget;
    grid(FtsOverview, "Comparison of Calculations based on Life Expectancy",
         {"Life Expectancy Age", "Life Expectancy Date", "Total Additional Income for Purchasing YOS",
          "Effective Rate-of-Return from Purchasing Additional YOS"},
         {"Less 5 Years", "Current", "Add 5 Years"}, FOverview);
    FtsDetail = new QWidget;
    grid(FtsDetail, nullptr,
         {"Monthly Income At Retirement", "Monthly Income At Life Expectancy", "Total Income Over Life Expectancy"},
         {"Without Additional YOS", "With Additional YOS", "Difference"}, FDetail);
    FtsUnable = new QWidget;
    auto* unable = new QVBoxLayout(FtsUnable);
    unable->addWidget(new QLabel(QStringLiteral("The calculation could not be performed for the following reason(s):")));
    FlblUnable = new QLabel(QStringLiteral("None"));
    FlblUnable->setObjectName(QStringLiteral("lblUnable"));
    FlblUnable->setWordWrap(true);
    unable->addWidget(FlblUnable);
    unable->addStretch(1);
    FtabCalcs->addTab(FtsOverview, QStringLiteral("Calculation Overview"));
    FtabCalcs->addTab(FtsDetail, QStringLiteral("Detail Calculations"));
    FtabCalcs->addTab(FtsUnable, QStringLiteral("Unable to Perform Calculation"));
    FtabCalcs->setTabVisible(2, false);
    root->addWidget(calcs, 1);

    for (TZARQNumberEdit* e : {FcurYOS, FcurLumpSum, FcurMonthly, FspnNumPayments, FspnAddLifeExpect})
        connect(e, &QLineEdit::editingFinished, this, [this] { Changed(); });
    for (TZARQDateEdit* e : {FdteLumpSum, FdteMonthly})
        connect(e, &TZARQDateEdit::DateChanged, this, [this] { Changed(); });
    for (QRadioButton* b : {FrbLumpSum, FrbMonthly})
        connect(b, &QRadioButton::clicked, this, [this] { Changed(); });
    for (QComboBox* c : {FicbLumpSumOccur, FicbMonthlyOccur})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
    HookEditorValidation(this);
    --FLoading;
}

TfrmDBCalcDBYOSCost::~TfrmDBCalcDBYOSCost() = default;

TDBCalcFrameClass TfrmDBCalcDBYOSCost::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo i;
        i.ClassName = QStringLiteral("TfrmDBCalcDBYOSCost");
        i.PageName = QStringLiteral("DB Buyback Comparison");
        i.Descrip = QStringLiteral("Provides a cost analysis of purchasing years of service (YOS) for the defined "
                                   "benefit pension plan.");
        i.PageOrder = 250;
        i.ImageBase = QStringLiteral("DB_BUYBACK");
        i.ReportPageName = QStringLiteral("Gap_DBBuyBack");
        i.GetShowPage = [](TClientSpouse aCS, TPensionActionState, const TRetireCalcs& aCalcs) {
            return (aCS == csClient || aCalcs.HasSpouse()) && PersonHasDB(aCalcs.Persons(aCS == csSpouse ? 1 : 0));
        };
        i.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmDBCalcDBYOSCost(TfrmDBCalcDBYOSCost::ClassInfo(), aOwner, aAdvanced, aData, aCalcs);
        };
        return i;
    }();
    return &info;
}

void TfrmDBCalcDBYOSCost::LoadData()
{
    {
        ++FLoading;
        struct TDone
        {
            int& L;
            ~TDone() { --L; }
        } done{FLoading};
        const int client = dmMasterAssigned() ? dmMaster().ClientID() : 0;
        if (client != FClientID) {
            FData->LoadData();
            FClientID = client;
        }
        FDataLoaded = true;
        if (PageClass()->ShowPage(WorkingWith(), pasDisplay, RetireCalcs()))
            FData->SetClientSpouse(WorkingWith());
        FLastWorkingWith = WorkingWith();
        ShowRow();
    }
    UpdateCalcs();
}

void TfrmDBCalcDBYOSCost::SaveData()
{
    StoreRow();
    FData->SaveData();
}

void TfrmDBCalcDBYOSCost::SetWorkingWith(TClientSpouse aValue)
{
    TfrmDBCalcBaseFrame::SetWorkingWith(aValue);
    if (!FDataLoaded || aValue != FLastWorkingWith)
        LoadData();
}

void TfrmDBCalcDBYOSCost::UpdateDisplay(TPensionActionState aState)
{
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    const int client = dmMasterAssigned() ? dmMaster().ClientID() : 0;
    if (client != FClientID || WorkingWith() != FLastWorkingWith)
        LoadData();
    else
        UpdateCalcs();
    SetDirty(false);
}

void TfrmDBCalcDBYOSCost::ShowRow()
{
    const TDBYOSCostRow& row = FData->Row(WorkingWith());
    FcurYOS->SetValue(row.YOSToPurchase);
    FspnAddLifeExpect->SetValue(row.AddLifeYears);
    FicbLumpSumOccur->setCurrentIndex(std::clamp(row.LumpSumDateMethod, 0, 3));
    FdteLumpSum->SetDate(DateTime::ToQDate(row.LumpSumDate));
    FcurLumpSum->SetValue(row.LumpSumPayment);
    FicbMonthlyOccur->setCurrentIndex(std::clamp(row.MonthlyDateMehtod, 0, 3));
    FdteMonthly->SetDate(DateTime::ToQDate(row.MonthlyDate));
    FspnNumPayments->SetValue(row.NumMonths);
    FcurMonthly->SetValue(row.MonthlyPayment);
    FrbLumpSum->setAutoExclusive(false);
    FrbMonthly->setAutoExclusive(false);
    FrbLumpSum->setChecked(row.PaymentMethod == bbpmLumpSum);
    FrbMonthly->setChecked(row.PaymentMethod == bbpmMonthly);
    FrbLumpSum->setAutoExclusive(true);
    FrbMonthly->setAutoExclusive(true);
}

// The editors into the person's row; marked changed only when a value differs.
void TfrmDBCalcDBYOSCost::StoreRow()
{
    if (!FDataLoaded)
        return;
    TDBYOSCostRow& row = FData->Row(WorkingWith());
    const TDBYOSCostRow before = row;
    row.PaymentMethod = FrbLumpSum->isChecked() ? bbpmLumpSum : FrbMonthly->isChecked() ? bbpmMonthly : bbpmNone;
    row.YOSToPurchase = FcurYOS->Value().value_or(0);
    row.AddLifeYears = FspnAddLifeExpect->Value().value_or(0);
    row.LumpSumDateMethod = std::max(FicbLumpSumOccur->currentIndex(), 0);
    if (FdteLumpSum->Date())
        row.LumpSumDate = DateTime::FromQDate(*FdteLumpSum->Date());
    row.LumpSumPayment = FcurLumpSum->Value().value_or(0);
    row.MonthlyDateMehtod = std::max(FicbMonthlyOccur->currentIndex(), 0);
    if (FdteMonthly->Date())
        row.MonthlyDate = DateTime::FromQDate(*FdteMonthly->Date());
    row.NumMonths = static_cast<int>(FspnNumPayments->Value().value_or(0));
    row.MonthlyPayment = FcurMonthly->Value().value_or(0);
    const bool differs = before.PaymentMethod != row.PaymentMethod || before.YOSToPurchase != row.YOSToPurchase ||
                         before.AddLifeYears != row.AddLifeYears || before.LumpSumDateMethod != row.LumpSumDateMethod ||
                         before.LumpSumDate != row.LumpSumDate || before.LumpSumPayment != row.LumpSumPayment ||
                         before.MonthlyDateMehtod != row.MonthlyDateMehtod || before.MonthlyDate != row.MonthlyDate ||
                         before.NumMonths != row.NumMonths || before.MonthlyPayment != row.MonthlyPayment;
    row.Changed = before.Changed || differs;
}

void TfrmDBCalcDBYOSCost::Changed()
{
    if (FLoading > 0)
        return;
    StoreRow();
    UpdateCalcs();
}

void TfrmDBCalcDBYOSCost::UpdateCalcs()
{
    TPensionDBYOSRate& calc = Calc(WorkingWith());
    calc.SetPerson(&RetireCalcs().Persons(WorkingWith() == csSpouse ? 1 : 0));
    calc.PaymentMethod = FrbLumpSum->isChecked() ? bbpmLumpSum : FrbMonthly->isChecked() ? bbpmMonthly : bbpmNone;
    if (calc.PaymentMethod == bbpmMonthly) {
        calc.NumMonths = static_cast<int>(FspnNumPayments->Value().value_or(0));
        calc.MonthlyValue = Currency(FcurMonthly->Value().value_or(0));
        calc.MonthlyDateMethod = static_cast<TBuyBackMonthlyDateMethod>(std::max(FicbMonthlyOccur->currentIndex(), 0));
        if (calc.MonthlyDateMethod == bbmdmStartSpecficDate && FdteMonthly->Date())
            calc.SpecficDate = DateTime::FromQDate(*FdteMonthly->Date());
    } else {
        calc.LumpSumValue = Currency(FcurLumpSum->Value().value_or(0));
        calc.LumpSumDateMethod = static_cast<TBuyBackLumpSumDateMethod>(std::max(FicbLumpSumOccur->currentIndex(), 0));
        if (calc.LumpSumDateMethod == bblsmSpecficDate && FdteLumpSum->Date())
            calc.SpecficDate = DateTime::FromQDate(*FdteLumpSum->Date());
    }
    calc.YOS = FcurYOS->Value().value_or(0);
    calc.AddLifeExpectYears = static_cast<int>(FspnAddLifeExpect->Value().value_or(0));
    calc.OffsetYears = 5;
    try {
        calc.Calculate();
    } catch (const std::exception& e) {
        // A projection that fails is a reason the page shows, not a crash.
        calc.AbleToCalculate = false;
        calc.ErrorMsgs = QStringList{QString::fromUtf8(e.what())};
    }
    ShowResults();
}

void TfrmDBCalcDBYOSCost::ShowResults()
{
    const TPensionDBYOSRate& calc = Calc(WorkingWith());
    FlblUnable->setText(QStringLiteral("None"));
    FlgLumpSum->setEnabled(FrbLumpSum->isChecked());
    FdteLumpSum->setEnabled(FicbLumpSumOccur->currentIndex() == bblsmSpecficDate);
    FcurLumpSum->setEnabled(FicbLumpSumOccur->currentIndex() > 0);
    FlgMonthly->setEnabled(FrbMonthly->isChecked());
    FdteMonthly->setEnabled(FicbMonthlyOccur->currentIndex() == bbmdmStartSpecficDate);
    FspnNumPayments->setEnabled(FicbMonthlyOccur->currentIndex() > 0);
    FcurMonthly->setEnabled(FicbMonthlyOccur->currentIndex() > 0);
    if (calc.AbleToCalculate != OverviewShown()) {
        FtabCalcs->setTabVisible(0, calc.AbleToCalculate);
        FtabCalcs->setTabVisible(1, calc.AbleToCalculate);
        FtabCalcs->setTabVisible(2, !calc.AbleToCalculate);
        FtabCalcs->setCurrentIndex(calc.AbleToCalculate ? 0 : 2);
    }
    if (!calc.AbleToCalculate) {
        FlblUnable->setText(calc.ErrorMsgs.join(QLatin1Char('\n')));
        return;
    }
    const std::array<const TPensionDBYOSRateCalcs*, 3> runs{&calc.MinusOffset, &calc.Current, &calc.PlusOffset};
    for (std::size_t c = 0; c < 3; ++c) {
        const TPensionDBYOSRateCalcs& run = *runs[c];
        FOverview[0][c]->setText(GetYearsDescription(run.LifeExpectAge, true));
        FOverview[1][c]->setText(ReportDateText(run.LifeExpectDate));
        FOverview[2][c]->setText(WholeMoney(run.TotalAddIncome));
        FOverview[3][c]->setText(RateText(run));
    }
    const TDBYOSCalcValues& without = calc.Current.WithoutAddYOS;
    const TDBYOSCalcValues& with = calc.Current.WithAddYOS;
    const std::array<std::pair<Currency, Currency>, 3> detail{
        std::pair{without.MonthlyIncomeAtRetirement, with.MonthlyIncomeAtRetirement},
        std::pair{without.MonthlyIncomeAtLifeExpect, with.MonthlyIncomeAtLifeExpect},
        std::pair{without.TotalLifetimeIncome, with.TotalLifetimeIncome}};
    for (std::size_t r = 0; r < 3; ++r) {
        FDetail[r][0]->setText(WholeMoney(detail[r].first));
        FDetail[r][1]->setText(WholeMoney(detail[r].second));
        FDetail[r][2]->setText(WholeMoney(detail[r].second - detail[r].first));
    }
}

void TfrmDBCalcDBYOSCost::PreparePrintData()
{
    StoreRow();
    // Both persons print: each calculation runs on its stored inputs.
    for (TClientSpouse cs : {csClient, csSpouse}) {
        if (cs == csSpouse && !RetireCalcs().HasSpouse())
            continue;
        FData->SetClientSpouse(cs);
        try {
            Calc(cs).Calculate();
        } catch (const std::exception&) {
            Calc(cs).AbleToCalculate = false;
        }
    }
    FData->PreparePrint();
}

bool TfrmDBCalcDBYOSCost::GetDataChanged() const { return FData->DataChanged(); }

bool TfrmDBCalcDBYOSCost::OverviewShown() const { return FtabCalcs->isTabVisible(0); }

QString TfrmDBCalcDBYOSCost::OverviewText(int aRow, int aColumn) const
{
    return FOverview.at(std::size_t(aRow)).at(std::size_t(aColumn))->text();
}

QString TfrmDBCalcDBYOSCost::DetailText(int aRow, int aColumn) const
{
    return FDetail.at(std::size_t(aRow)).at(std::size_t(aColumn))->text();
}

QString TfrmDBCalcDBYOSCost::UnableText() const { return FlblUnable->text(); }

bool TfrmDBCalcDBYOSCost::ReportEnabled(const QStringList&)
{
    const TRetireCalcs& calcs = RetireCalcs();
    const bool anyDB = PersonHasDB(calcs.Client()) || (calcs.HasSpouse() && PersonHasDB(calcs.Spouse()));
    if (!anyDB)
        return false;
    UpdateCalcs();
    return Calc(WorkingWith()).AbleToCalculate;
}

void TfrmDBCalcDBYOSCost::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FData->AddPipelines(aPipelines, aHooks);
}

void RegisterBuyBackPage()
{
    RegisterPensionIcons();
    if (DBCalcFormClasses().IndexByClass(TfrmDBCalcDBYOSCost::ClassInfo()) < 0)
        RegisterDBCalcForm(TfrmDBCalcDBYOSCost::ClassInfo());
}
