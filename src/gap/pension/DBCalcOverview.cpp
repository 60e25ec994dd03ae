#include "gap/pension/DBCalcOverview.h"

#include "database/master/dmMaster.h"
#include "engine/SocialSecurityAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/calcs/AddSavingsNeeded.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/results/RetireResultTables.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "gap/pension/DBCalcOverviewClass.h"
#include "gap/pension/PensionDBFASMethod.h"
#include "gap/projection/GeneralOverviewData.h"
#include "model/accounts/RetireActMsgs.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/federal/FedSupplemental.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/PensionPlanData.h"
#include "model/plans/definitions/DBPlanOptions.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/Editors.h"
#include "ui/framework/ZARQBaseForm.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString NA = QStringLiteral("N/A");

// The grid's columns in item order; the names are the settings keys.
const char* const ColumnNames[dboiCount] = {
    "tblvwOptionsID", "tblvwOptionsIsPrimary", "tblvwOptionsSelected", "tblvwOptionsName", "tblvwOptionsShortName",
    "tblvwOptionsSavingsToday", "tblvwOptionsSavingsPreTax", "tblvwOptionsSavingsAfterTax", "tblvwOptionsSavingsInMonths",
    "tblvwOptionsSavingsInMonthsPreTax", "tblvwOptionsSavingsInMonthsAfterTax", "tblvwOptionsBothIncome",
    "tblvwOptionsBothPercent", "tblvwOptionsInitialCost", "tblvwOptionsLifetimeCost", "tblvwOptionsClientIncome",
    "tblvwOptionsClientPercent", "tblvwOptionsSpouseIncome", "tblvwOptionsSpousePercent",
    "tblvwOptionsSpouseCustomPercent", "tblvwOptionsSpouseCustomDollar"};

enum TBand { bandOption, bandSavings, bandBoth, bandClient, bandSpouse };

TBand BandOf(int aItem)
{
    if (aItem >= dboiSavingsToday && aItem <= dboiSavingsInMonthsAfterTax)
        return bandSavings;
    if (aItem >= dboiBothIncome && aItem <= dboiLifetimeCost)
        return bandBoth;
    if (aItem == dboiClientIncome || aItem == dboiClientPercent)
        return bandClient;
    if (aItem == dboiSpouseIncome || aItem == dboiSpousePercent)
        return bandSpouse;
    return bandOption;
}

// Whole dollars with the dollar sign, as the General Overview writes the same figures.
QString Money0(Currency aValue) { return GapMoneyText(aValue); }
QString Years(double aYears) { return GetYearsDescription(aYears, true, false, true); }
QString ShortDate(TDateTime aDate)
{
    return aDate > 0 ? QLocale().toString(DateTime::ToQDate(aDate), QLocale::ShortFormat) : NA;
}
QString MonthYear(double aDate) { return aDate > 0 ? QLocale().toString(DateTime::ToQDate(aDate), QStringLiteral("MMMM, yyyy")) : NA; }
QString Duration(const TFedDurRec& aDur) { return QStringLiteral("%1y %2m %3d").arg(aDur.year).arg(aDur.month).arg(aDur.day); }

QString Term(const TDBPlan* aPlan, TDBPlanTerminology aType, const char* aDefault)
{
    const QString term = aPlan && aPlan->Terms ? aPlan->Terms->Term(aType) : QString();
    return term.isEmpty() ? QLatin1String(aDefault) : term;
}

} // namespace

TDBCalcFrameClass TfrmPensionOverview::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("Overview");
        c.Descrip = QStringLiteral("Provides an overview of the various values at retirement.");
        c.PageOrder = 5;
        c.Required = true;
        c.ImageBase = QStringLiteral("OVERVIEW");
        c.ReportPageName = CalcReportPageName();
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmPensionOverview(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TfrmPensionOverview::TfrmPensionOverview(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced,
                                         TdmFedPenData* aPenData, TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs)
{
    setObjectName(ClassName());
    ++FLoading;
    BuildSettingsPanels();
    QWidget* client = SidePanels()->Client();
    auto* cl = new QVBoxLayout(client);
    cl->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(client);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    cl->addWidget(scroll);
    FContent = new QWidget(scroll);
    FContent->setObjectName(QStringLiteral("lcMain"));
    scroll->setWidget(FContent);
    auto* column = new QVBoxLayout(FContent);

    QGroupBox* messages = Group(QStringLiteral("lcgActMessages"), QStringLiteral("Warnings and Errors for Accounts"));
    auto* ml = new QVBoxLayout(messages);
    FMessages = new QTreeWidget(messages);
    FMessages->setObjectName(QStringLiteral("tblvwActMessages"));
    FMessages->setRootIsDecorated(false);
    FMessages->setHeaderLabels({QString(), QStringLiteral("Account"), QStringLiteral("Message")});
    ml->addWidget(FMessages);
    column->addWidget(messages);

    BuildHeader(column);
    BuildDCBody(column);
    BuildDBBody(column);

    QGroupBox* notes = Group(QStringLiteral("lcgCalcNotes"), QStringLiteral("Calculation Notes"));
    auto* nl = new QVBoxLayout(notes);
    QLabel* notesLabel = Lbl(QStringLiteral("lblCalcNotes"));
    notesLabel->setWordWrap(true);
    nl->addWidget(notesLabel);
    column->addWidget(notes);
    column->addStretch();

    const int stored = SettingsIni().ReadInteger(ClassName(), QStringLiteral("DBDetailsDisplayOption"), 0);
    FDisplayOption = stored == 1 ? 1 : 0;
    FrbTabs->setChecked(FDisplayOption == 0);
    FrbVertical->setChecked(FDisplayOption == 1);
    ArrangeSections();
    LoadGridSettings();
    --FLoading;
}

TfrmPensionOverview::~TfrmPensionOverview()
{
    SettingsIni().WriteInteger(ClassName(), QStringLiteral("DBDetailsDisplayOption"), FDisplayOption);
    SaveGridSettings();
}

QLabel* TfrmPensionOverview::Lbl(const QString& aName, const QString& aText, bool aBold)
{
    auto* label = new QLabel(aText, FContent);
    if (!aName.isEmpty()) {
        label->setObjectName(aName);
        FNamed.insert(aName, label);
    }
    if (aBold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

QGroupBox* TfrmPensionOverview::Group(const QString& aName, const QString& aCaption)
{
    auto* group = new QGroupBox(aCaption, FContent);
    group->setObjectName(aName);
    FNamed.insert(aName, group);
    return group;
}

void TfrmPensionOverview::SetText(const QString& aName, const QString& aText)
{
    if (auto* label = qobject_cast<QLabel*>(FNamed.value(aName)))
        label->setText(aText);
    else if (auto* group = qobject_cast<QGroupBox*>(FNamed.value(aName)))
        group->setTitle(aText);
}

void TfrmPensionOverview::Show(const QString& aName, bool aValue)
{
    if (QWidget* w = FNamed.value(aName); w && w->isVisibleTo(w->parentWidget()) != aValue)
        w->setVisible(aValue);
}

QString TfrmPensionOverview::LabelText(const QString& aName) const
{
    QWidget* w = FNamed.value(aName);
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return group->title();
    return {};
}

bool TfrmPensionOverview::IsShown(const QString& aName) const
{
    QWidget* w = FNamed.value(aName);
    // Shown within the page: itself and every parent up to the content.
    for (QWidget* p = w; p && p != FContent; p = p->parentWidget()) {
        // A tab page counts as shown whichever tab is current, while its tab shows.
        if (auto* tabs = p->parentWidget() ? qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget()) : nullptr)
            return tabs->isTabVisible(tabs->indexOf(p));
        if (p->isHidden())
            return false;
    }
    return w != nullptr;
}

void TfrmPensionOverview::BuildHeader(QVBoxLayout* aColumn)
{
    auto* row = new QHBoxLayout;
    QGroupBox* header = Group(QStringLiteral("lcgHeader"), QStringLiteral("Values for"));
    auto* g = new QGridLayout(header);
    g->setHorizontalSpacing(24);
    g->addWidget(Lbl(QStringLiteral("lblCurrentHead"), QStringLiteral("Current"), true), 0, 1, Qt::AlignRight);
    g->addWidget(Lbl(QStringLiteral("lblRetireHead"), QStringLiteral("Retirement"), true), 0, 2, Qt::AlignRight);
    const struct { const char* Name; const char* Caption; } rows[] = {
        {"Date", "Date"}, {"Age", "Age"}, {"LifeExpect", "Life Expectancy (Age)"}, {"YOS", "Years of Service (YOS)"},
        {"QualYOS", "Qualifying YOS"}, {"CredYOS", "Crediting YOS"}, {"SickYOS", "YOS Credited from Sick Leave"},
        {"SpouseName", ""}, {"SpouseAge", "Age"}, {"SpouseLifeExpect", "Life Expectancy (Age)"}};
    int r = 1;
    for (const auto& item : rows) {
        const QString base = QLatin1String(item.Name);
        QWidget* caption = Lbl(QStringLiteral("lbl%1Caption").arg(base), QLatin1String(item.Caption), base == QLatin1String("SpouseName"));
        QLabel* current = Lbl(QStringLiteral("lbl%1Current").arg(base));
        QLabel* retire = Lbl(QStringLiteral("lbl%1Retire").arg(base));
        current->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        retire->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // One row widget per row so a row shows and hides as one.
        auto* rowWidget = new QWidget(header);
        rowWidget->setObjectName(QStringLiteral("lci%1").arg(base));
        FNamed.insert(rowWidget->objectName(), rowWidget);
        auto* rl = new QHBoxLayout(rowWidget);
        rl->setContentsMargins(0, 0, 0, 0);
        caption->setParent(rowWidget);
        current->setParent(rowWidget);
        retire->setParent(rowWidget);
        caption->setMinimumWidth(200);
        current->setMinimumWidth(110);
        retire->setMinimumWidth(110);
        rl->addWidget(caption);
        rl->addWidget(current);
        rl->addWidget(retire);
        g->addWidget(rowWidget, r++, 0, 1, 3);
    }
    Show(QStringLiteral("lciQualYOS"), false);
    Show(QStringLiteral("lciCredYOS"), false);
    row->addWidget(header);

    auto* side = new QVBoxLayout;
    QGroupBox* ss = Group(QStringLiteral("lcgSocialSecurity"), QStringLiteral("Social Security"));
    auto* sl = new QGridLayout(ss);
    int sr = 0;
    for (const char* name : {"SSStartAge", "SSStartDate", "SSInitialValue"}) {
        const QString base = QLatin1String(name);
        const QString caption = base == QLatin1String("SSStartAge")    ? QStringLiteral("Start Age")
                                : base == QLatin1String("SSStartDate") ? QStringLiteral("Start Date")
                                                                       : QStringLiteral("Initial Monthly Value");
        sl->addWidget(Lbl(QStringLiteral("lbl%1Caption").arg(base), caption), sr, 0);
        QLabel* v = Lbl(QStringLiteral("lbl%1").arg(base));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sl->addWidget(v, sr++, 1);
    }
    for (const auto& memo : {std::pair{"lblSSDetails", "Social Security Claiming Strategy Details"},
                             std::pair{"lblSSErrors", "Errors in Social Security Claiming Strategy"}}) {
        QGroupBox* box = Group(QLatin1String(memo.first) + QStringLiteral("Group"), QLatin1String(memo.second));
        auto* bl = new QVBoxLayout(box);
        QLabel* text = Lbl(QLatin1String(memo.first));
        text->setWordWrap(true);
        bl->addWidget(text);
        box->hide();
        sl->addWidget(box, sr++, 0, 1, 2);
    }
    side->addWidget(ss);
    QGroupBox* misc = Group(QStringLiteral("lcgMisc"), QStringLiteral("Miscellaneous"));
    auto* mgl = new QGridLayout(misc);
    mgl->addWidget(Lbl({}, QStringLiteral("Years Until Retirement")), 0, 0);
    mgl->addWidget(Lbl(QStringLiteral("lblYearsUntilRetire")), 0, 1, Qt::AlignRight);
    side->addWidget(misc);
    side->addStretch();
    row->addLayout(side);
    row->addStretch();
    aColumn->addLayout(row);
}

void TfrmPensionOverview::BuildDCBody(QVBoxLayout* aColumn)
{
    QGroupBox* dc = Group(QStringLiteral("lcgDCBody"), QString());
    dc->setFlat(true);
    auto* dl = new QVBoxLayout(dc);
    QGroupBox* act = Group(QStringLiteral("lcgRetireAct"), QStringLiteral("Retirement Account"));
    auto* ag = new QGridLayout(act);
    ag->setHorizontalSpacing(24);
    const char* cols[] = {"PreTax", "ESOP", "Roth"};
    const char* heads[] = {"Pre-Tax", "ESOP", "Roth"};
    const char* rowCaps[] = {"Retirement Account Balance", "Average Retirement Monthly Payout", "Balance at Life Expectancy"};
    const char* rowKeys[] = {"Balance", "Payout", "LEBalance"};
    for (int r = 0; r < 3; ++r)
        ag->addWidget(Lbl({}, QLatin1String(rowCaps[r])), r + 1, 0);
    for (int c = 0; c < 3; ++c) {
        auto* colWidget = new QWidget(act);
        colWidget->setObjectName(QStringLiteral("lcgDC%1").arg(QLatin1String(cols[c])));
        FNamed.insert(colWidget->objectName(), colWidget);
        auto* cl = new QVBoxLayout(colWidget);
        cl->setContentsMargins(0, 0, 0, 0);
        QLabel* head = Lbl(QStringLiteral("lblDC%1Head").arg(QLatin1String(cols[c])), QLatin1String(heads[c]), true);
        head->setAlignment(Qt::AlignRight);
        cl->addWidget(head);
        for (int r = 0; r < 3; ++r) {
            QLabel* v = Lbl(QStringLiteral("lblDC%1%2").arg(QLatin1String(cols[c]), QLatin1String(rowKeys[r])));
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cl->addWidget(v);
        }
        ag->addWidget(colWidget, 0, c + 1, 4, 1);
    }
    QLabel* transfer = Lbl(QStringLiteral("lblDCTransferNote"));
    transfer->setWordWrap(true);
    ag->addWidget(transfer, 4, 0, 1, 4);
    dl->addWidget(act);

    QGroupBox* add = Group(QStringLiteral("lcgAddSavings"), QStringLiteral("Additional Savings"));
    auto* sg = new QGridLayout(add);
    sg->addWidget(Lbl(QStringLiteral("lblAddSavingsCaption1")), 0, 0);
    sg->addWidget(Lbl(QStringLiteral("lblAddSavings1")), 0, 1, Qt::AlignRight);
    sg->addWidget(Lbl(QStringLiteral("lblAddSavingsCaption2")), 1, 0);
    sg->addWidget(Lbl(QStringLiteral("lblAddSavings2")), 1, 1, Qt::AlignRight);
    sg->addWidget(Lbl({}, QStringLiteral("Lump Sum Now:")), 2, 0);
    sg->addWidget(Lbl(QStringLiteral("lblLumpSumNow")), 2, 1, Qt::AlignRight);
    sg->addWidget(Lbl({}, QStringLiteral("Lump Sum at Retirement:")), 3, 0);
    sg->addWidget(Lbl(QStringLiteral("lblLumpSumRetire")), 3, 1, Qt::AlignRight);
    sg->addWidget(Lbl(QStringLiteral("lblAddSavingsNote")), 4, 0, 1, 2);
    dl->addWidget(add);

    QGroupBox* taxed = Group(QStringLiteral("lcgAddSavingsTax"), QStringLiteral("Additional Savings"));
    auto* tg = new QGridLayout(taxed);
    tg->addWidget(Lbl({}, QStringLiteral("Pre-Tax Savings"), true), 0, 1, Qt::AlignRight);
    tg->addWidget(Lbl({}, QStringLiteral("After-Tax (e.g. Roth) Savings"), true), 0, 2, Qt::AlignRight);
    tg->addWidget(Lbl(QStringLiteral("lblAddSavingsTaxCaption1")), 1, 0);
    tg->addWidget(Lbl(QStringLiteral("lblAddSavingsTaxCaption2")), 2, 0);
    tg->addWidget(Lbl({}, QStringLiteral("Lump Sum Now:")), 3, 0);
    tg->addWidget(Lbl({}, QStringLiteral("Lump Sum at Retirement:")), 4, 0);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 4; ++r)
            tg->addWidget(Lbl(QStringLiteral("lblAddSavingsTax%1%2").arg(c ? QStringLiteral("After") : QStringLiteral("Pre")).arg(r + 1)),
                          r + 1, c + 1, Qt::AlignRight);
    tg->addWidget(Lbl(QStringLiteral("lblAddSavingsTaxNote")), 5, 0, 1, 3);
    dl->addWidget(taxed);

    QGroupBox* le = Group(QStringLiteral("lcgLEBalances"), QStringLiteral("Total Cash Balance at Life Expectancy by Account Type"));
    auto* lg = new QGridLayout(le);
    int r = 0;
    for (const auto& item : {std::pair{"PreTax", "Pre-Tax"}, std::pair{"AfterTax", "After-Tax"}, std::pair{"CapGains", "Capital Gains"}}) {
        auto* rowWidget = new QWidget(le);
        rowWidget->setObjectName(QStringLiteral("lciLE%1").arg(QLatin1String(item.first)));
        FNamed.insert(rowWidget->objectName(), rowWidget);
        auto* rl = new QHBoxLayout(rowWidget);
        rl->setContentsMargins(0, 0, 0, 0);
        QLabel* cap = Lbl({}, QLatin1String(item.second));
        cap->setParent(rowWidget);
        cap->setMinimumWidth(200);
        QLabel* v = Lbl(QStringLiteral("lblLE%1").arg(QLatin1String(item.first)));
        v->setParent(rowWidget);
        v->setAlignment(Qt::AlignRight);
        v->setMinimumWidth(110);
        rl->addWidget(cap);
        rl->addWidget(v);
        lg->addWidget(rowWidget, r++, 0);
    }
    dl->addWidget(le);
    aColumn->addWidget(dc);
}

void TfrmPensionOverview::BuildDBBody(QVBoxLayout* aColumn)
{
    QGroupBox* db = Group(QStringLiteral("lcgDBBody"), QString());
    db->setFlat(true);
    auto* dl = new QVBoxLayout(db);
    FSections = new QWidget(db);
    FSections->setObjectName(QStringLiteral("lcgDBDetails"));
    FSectionColumn = new QVBoxLayout(FSections);
    FSectionColumn->setContentsMargins(0, 0, 0, 0);
    dl->addWidget(FSections);

    const auto page = [this](const QString& aName) {
        auto* w = new QWidget(FSections);
        w->setObjectName(aName);
        FNamed.insert(aName, w);
        FSectionPages << w;
        return w;
    };
    const auto fasButton = [this](QWidget* aParent, const QString& aName) {
        auto* b = new QPushButton(QStringLiteral("..."), aParent);
        b->setObjectName(aName);
        b->setToolTip(QStringLiteral("Choose how the final average salary is estimated"));
        b->setMaximumWidth(28);
        FNamed.insert(aName, b);
        FFASButtons << b;
        connect(b, &QPushButton::clicked, this, [this, b] { ShowFASMethod(b); });
        return b;
    };
    const auto manualFAS = [this](QWidget* aParent, const QString& aName) {
        auto* e = new TZARQNumberEdit(TNumberEditKind::Currency, aParent);
        e->setObjectName(aName);
        e->SetRange(0.0, 9999999.0);
        e->SetDecimals(0);
        e->SetGroupSeparatorShown(true);
        FNamed.insert(aName, e);
        FManualFAS << e;
        connect(e, &TZARQNumberEdit::editingFinished, this, [this, e] {
            if (FLoading)
                return;
            TDBAccount* act = GetWorkingPerson().DBAct();
            if (!act || !e->Value())
                return;
            const Currency amount(*e->Value());
            if (amount != act->FASManual()) {
                act->SetFASManual(amount);
                FASMethodChosen(*act, true);
            }
        });
        return e;
    };

    // The primary option's calculation.
    QWidget* calc = page(QStringLiteral("lcgPrimaryCalc"));
    auto* cl = new QVBoxLayout(calc);
    QLabel* calcCaption = Lbl(QStringLiteral("lblPrimaryCalcCaption"), {}, true);
    cl->addWidget(calcCaption);
    {
        auto* standard = new QWidget(calc);
        standard->setObjectName(QStringLiteral("lcgStandardCalc"));
        FNamed.insert(standard->objectName(), standard);
        auto* g = new QGridLayout(standard);
        g->addWidget(Lbl(QStringLiteral("lblStdFASHead"), {}, true), 0, 0, Qt::AlignRight);
        g->addWidget(Lbl({}, QStringLiteral("X")), 1, 1);
        g->addWidget(Lbl(QStringLiteral("lblStdCreditingHead"), {}, true), 0, 2, Qt::AlignRight);
        g->addWidget(Lbl(QStringLiteral("lblStdX2"), QStringLiteral("X")), 1, 3);
        g->addWidget(Lbl(QStringLiteral("lblStdYOSHead"), QStringLiteral("Years of Service"), true), 0, 4, Qt::AlignRight);
        g->addWidget(Lbl({}, QStringLiteral("=")), 1, 5);
        g->addWidget(Lbl({}, QStringLiteral("Annual Value"), true), 0, 6, Qt::AlignRight);
        auto* fas = new QHBoxLayout;
        fas->addWidget(Lbl(QStringLiteral("lblStdFAS")));
        fas->addWidget(manualFAS(standard, QStringLiteral("edtStdFASManual")));
        fas->addWidget(fasButton(standard, QStringLiteral("btnStdFASMethod")));
        g->addLayout(fas, 1, 0);
        g->addWidget(Lbl(QStringLiteral("lblStdCrediting")), 1, 2, Qt::AlignRight);
        g->addWidget(Lbl(QStringLiteral("lblStdYOS")), 1, 4, Qt::AlignRight);
        g->addWidget(Lbl(QStringLiteral("lblStdAnnualValue")), 1, 6, Qt::AlignRight);
        cl->addWidget(standard);
    }
    {
        auto* ssil = new QWidget(calc);
        ssil->setObjectName(QStringLiteral("lcgSSILCalc"));
        FNamed.insert(ssil->objectName(), ssil);
        auto* g = new QGridLayout(ssil);
        g->addWidget(Lbl(QStringLiteral("lblSSILCaption"), QStringLiteral("Socal Security Integration Level")), 0, 0);
        g->addWidget(Lbl(QStringLiteral("lblSSIL")), 0, 1, Qt::AlignRight);
        g->addWidget(Lbl(QStringLiteral("lblSSILFASCaption")), 1, 0);
        auto* fas = new QHBoxLayout;
        fas->addWidget(Lbl(QStringLiteral("lblSSILFAS")));
        fas->addWidget(manualFAS(ssil, QStringLiteral("edtSSILFASManual")));
        fas->addWidget(fasButton(ssil, QStringLiteral("btnSSILFASMethod")));
        g->addLayout(fas, 1, 1);
        g->addWidget(Lbl(QStringLiteral("lblSSILFASHead"), {}, true), 2, 1, Qt::AlignRight);
        g->addWidget(Lbl(QStringLiteral("lblSSILCreditingHead"), {}, true), 2, 3, Qt::AlignRight);
        g->addWidget(Lbl(QStringLiteral("lblSSILYOSHead"), QStringLiteral("Years of Service"), true), 2, 5, Qt::AlignRight);
        g->addWidget(Lbl({}, QStringLiteral("Value"), true), 2, 7, Qt::AlignRight);
        int r = 3;
        for (const char* side : {"Below", "Above"}) {
            const QString s = QLatin1String(side);
            g->addWidget(Lbl(QStringLiteral("lblSSIL%1Caption").arg(s), s + QStringLiteral(" SSIL")), r, 0);
            g->addWidget(Lbl(QStringLiteral("lblSSIL%1FAS").arg(s)), r, 1, Qt::AlignRight);
            g->addWidget(Lbl({}, QStringLiteral("X")), r, 2);
            g->addWidget(Lbl(QStringLiteral("lblSSIL%1Crediting").arg(s)), r, 3, Qt::AlignRight);
            g->addWidget(Lbl(QStringLiteral("lblSSIL%1X2").arg(s), QStringLiteral("X")), r, 4);
            g->addWidget(Lbl(QStringLiteral("lblSSIL%1YOS").arg(s)), r, 5, Qt::AlignRight);
            g->addWidget(Lbl({}, QStringLiteral("=")), r, 6);
            g->addWidget(Lbl(QStringLiteral("lblSSIL%1Value").arg(s)), r, 7, Qt::AlignRight);
            ++r;
        }
        g->addWidget(Lbl({}, QStringLiteral("Total Annual Value"), true), r, 0);
        g->addWidget(Lbl(QStringLiteral("lblSSILTotal")), r, 7, Qt::AlignRight);
        cl->addWidget(ssil);
    }
    {
        auto* line = new QWidget(calc);
        line->setObjectName(QStringLiteral("lcgFASLine"));
        FNamed.insert(line->objectName(), line);
        auto* l = new QHBoxLayout(line);
        l->addWidget(Lbl({}, QStringLiteral("Final Average Salary")));
        l->addWidget(Lbl(QStringLiteral("lblFASLine")));
        l->addWidget(manualFAS(line, QStringLiteral("edtFASLineManual")));
        l->addWidget(fasButton(line, QStringLiteral("btnFASLineMethod")));
        l->addStretch();
        cl->addWidget(line);
    }
    {
        auto* items = new QWidget(calc);
        items->setObjectName(QStringLiteral("lcgCalcItems"));
        FNamed.insert(items->objectName(), items);
        auto* g = new QGridLayout(items);
        int r = 0;
        for (const char* name : {"Penalty", "Reduction", "Divorce", "PrimaryValue", "CashAct"}) {
            const QString base = QLatin1String(name);
            auto* rowWidget = new QWidget(items);
            rowWidget->setObjectName(QStringLiteral("lci%1").arg(base));
            FNamed.insert(rowWidget->objectName(), rowWidget);
            auto* rl = new QHBoxLayout(rowWidget);
            rl->setContentsMargins(0, 0, 0, 0);
            QLabel* cap = Lbl(QStringLiteral("lbl%1Caption").arg(base),
                              base == QLatin1String("Divorce") ? QStringLiteral("Divorce Reduction") : QString());
            QLabel* value = Lbl(QStringLiteral("lbl%1").arg(base));
            cap->setParent(rowWidget);
            value->setParent(rowWidget);
            value->setAlignment(Qt::AlignRight);
            cap->setMinimumWidth(320);
            value->setMinimumWidth(110);
            rl->addWidget(cap);
            rl->addWidget(value);
            rl->addStretch();
            g->addWidget(rowWidget, r++, 0);
        }
        cl->addWidget(items);
    }
    cl->addStretch();

    // The earliest retirement dates.
    QWidget* ages = page(QStringLiteral("lcgRetireAgeOptions"));
    {
        auto* g = new QGridLayout(ages);
        g->addWidget(Lbl({}, QStringLiteral("Retire with Benefits"), true), 0, 0);
        g->addWidget(Lbl({}, QStringLiteral("Date"), true), 0, 1, Qt::AlignRight);
        g->addWidget(Lbl({}, QStringLiteral("Age"), true), 0, 2, Qt::AlignRight);
        g->addWidget(Lbl({}, QStringLiteral("YOS"), true), 0, 3, Qt::AlignRight);
        int r = 1;
        for (const auto& item : {std::pair{"Early", "Earliest Retirement with a Penalty"},
                                 std::pair{"Normal", "Earliest Normal Retirement (no Penalty)"}}) {
            const QString base = QLatin1String(item.first);
            auto* rowWidget = new QWidget(ages);
            rowWidget->setObjectName(QStringLiteral("lci%1Retire").arg(base));
            FNamed.insert(rowWidget->objectName(), rowWidget);
            auto* rl = new QHBoxLayout(rowWidget);
            rl->setContentsMargins(0, 0, 0, 0);
            QLabel* cap = Lbl({}, QLatin1String(item.second));
            cap->setParent(rowWidget);
            cap->setMinimumWidth(260);
            rl->addWidget(cap);
            for (const char* col : {"Date", "Age", "YOS"}) {
                QLabel* v = Lbl(QStringLiteral("lbl%1%2").arg(base, QLatin1String(col)), NA);
                v->setParent(rowWidget);
                v->setMinimumWidth(110);
                v->setAlignment(Qt::AlignRight);
                rl->addWidget(v);
            }
            g->addWidget(rowWidget, r++, 0, 1, 4);
        }
        // Separating from service before the benefit starts: a debug-mode view.
        auto* sep = new QWidget(ages);
        sep->setObjectName(QStringLiteral("lcgSeparation"));
        FNamed.insert(sep->objectName(), sep);
        {
            auto* sg = new QGridLayout(sep);
            sg->setContentsMargins(12, 0, 0, 0);
            sg->addWidget(Lbl({}, QStringLiteral("Separate Prior to Benefits Starting"), true), 0, 0, 1, 5);
            sg->addWidget(Lbl({}, QStringLiteral("Separate from Service"), true), 1, 0, 1, 3, Qt::AlignHCenter);
            sg->addWidget(Lbl({}, QStringLiteral("Benefit Start"), true), 1, 3, 1, 2, Qt::AlignHCenter);
            int c = 0;
            for (const char* col : {"Date", "Age", "YOS", "Date", "Age"})
                sg->addWidget(Lbl({}, QLatin1String(col), true), 2, c++, Qt::AlignRight);
            int sr = 3;
            for (const char* row : {"Early", "Normal"}) {
                c = 0;
                for (const char* col : {"LeaveDate", "LeaveAge", "LeaveYOS", "StartDate", "StartAge"}) {
                    QLabel* v = Lbl(QStringLiteral("lbl%1%2").arg(QLatin1String(row), QLatin1String(col)), NA);
                    v->setAlignment(Qt::AlignRight);
                    v->setMinimumWidth(80);
                    sg->addWidget(v, sr, c++);
                }
                ++sr;
            }
        }
        g->addWidget(sep, 0, 4, 3, 1);
        QLabel* note = Lbl(QStringLiteral("lblDeferredNote"),
                           QStringLiteral("<b>Note:</b> Values are calculated without the deferred retirement election."));
        g->addWidget(note, r++, 0, 1, 4);
        FchkShowSeparation = new QCheckBox(QStringLiteral("Show Separation Early Options"), ages);
        FchkShowSeparation->setObjectName(QStringLiteral("chkShowSeparation"));
        FNamed.insert(FchkShowSeparation->objectName(), FchkShowSeparation);
        g->addWidget(FchkShowSeparation, r++, 0, 1, 4);
        connect(FchkShowSeparation, &QCheckBox::toggled, this, [this] {
            if (TDBAccount* act = GetWorkingPerson().DBAct(); act && !FLoading)
                UpdateRetireAgeOptions(*act);
        });
        g->setRowStretch(r, 1);
    }

    QWidget* sup = page(QStringLiteral("lcgFERSSupplement"));
    {
        auto* g = new QGridLayout(sup);
        g->addWidget(Lbl(QStringLiteral("lblSupFormula"), QStringLiteral("The FERS Supplement was Calcualted Using the Following Formula")), 0, 0, 1, 7);
        g->addWidget(Lbl({}, QStringLiteral("Social Security at Age 62"), true), 1, 0, Qt::AlignRight);
        g->addWidget(Lbl({}, QStringLiteral("Years of Service (YOS)"), true), 1, 2, Qt::AlignRight);
        g->addWidget(Lbl({}, QStringLiteral("40 YOS"), true), 1, 4, Qt::AlignRight);
        g->addWidget(Lbl({}, QStringLiteral("Monthly Value"), true), 1, 6, Qt::AlignRight);
        g->addWidget(Lbl(QStringLiteral("lblSupSS62")), 2, 0, Qt::AlignRight);
        g->addWidget(Lbl({}, QStringLiteral("X")), 2, 1);
        g->addWidget(Lbl(QStringLiteral("lblSupYOS")), 2, 2, Qt::AlignRight);
        g->addWidget(Lbl({}, QStringLiteral("\u00F7")), 2, 3);
        g->addWidget(Lbl({}, QStringLiteral("40")), 2, 4, Qt::AlignRight);
        g->addWidget(Lbl({}, QStringLiteral("=")), 2, 5);
        g->addWidget(Lbl(QStringLiteral("lblSupMonthly")), 2, 6, Qt::AlignRight);
        QLabel* note = Lbl(QStringLiteral("lblSupNote"));
        note->setWordWrap(true);
        g->addWidget(note, 3, 0, 1, 7);
        g->setRowStretch(4, 1);
    }

    QWidget* tsp = page(QStringLiteral("lcgTSPBalances"));
    {
        auto* g = new QGridLayout(tsp);
        g->addWidget(Lbl({}, QStringLiteral("Pre-Tax"), true), 0, 1, Qt::AlignRight);
        g->addWidget(Lbl(QStringLiteral("lblTSPRothHead"), QStringLiteral("Roth"), true), 0, 2, Qt::AlignRight);
        g->addWidget(Lbl({}, QStringLiteral("Projected Balance at Retirement")), 1, 0);
        // Each balance with the asterisk of a transfer scheduled out of it at retirement.
        for (const auto& [name, column] : {std::pair{"PreTax", 1}, std::pair{"Roth", 2}}) {
            auto* cell = new QHBoxLayout;
            cell->addStretch();
            cell->addWidget(Lbl(QStringLiteral("lblTSP%1").arg(QLatin1String(name))));
            QLabel* mark = Lbl(QStringLiteral("lblTSP%1Transfer").arg(QLatin1String(name)), QStringLiteral("*"));
            mark->hide();
            cell->addWidget(mark);
            g->addLayout(cell, 1, column);
        }
        QLabel* note = Lbl(QStringLiteral("lblTSPTransferNote"));
        note->setWordWrap(true);
        note->hide();
        g->addWidget(note, 2, 0, 1, 3);
        g->setRowStretch(3, 1);
    }

    QWidget* leave = page(QStringLiteral("lcgAnnualLeave"));
    {
        auto* l = new QVBoxLayout(leave);
        l->addWidget(Lbl({}, QStringLiteral("Projected Annual Leave Payout at Retirement")));
        QLabel* v = Lbl(QStringLiteral("lblAnnualLeave"));
        v->setWordWrap(true);
        l->addWidget(v);
        l->addStretch();
    }
    FSectionCaptions = {QString(), QStringLiteral("Options for Retirement Age"), QStringLiteral("FERS Supplement"),
                        QString(), QStringLiteral("Annual Leave Payout")};

    BuildOptionGrid(dl);
    aColumn->addWidget(db);
}

void TfrmPensionOverview::ArrangeSections()
{
    // The same section pages, either as tabs or one under another.
    if (FSectionTabs) {
        for (QWidget* w : FSectionPages)
            w->setParent(FSections);
        delete FSectionTabs;
        FSectionTabs = nullptr;
    }
    while (FSectionColumn->count() > 0)
        delete FSectionColumn->takeAt(0);
    const QString tspCaption = RetireCalcs().Settings().TSPActName().isEmpty() ? QStringLiteral("TSP")
                                                                               : RetireCalcs().Settings().TSPActName();
    QStringList captions = FSectionCaptions;
    captions[0] = LabelText(QStringLiteral("lblPrimaryCalcCaption"));
    captions[3] = tspCaption;
    if (FDisplayOption == 0) {
        FSectionTabs = new QTabWidget(FSections);
        FSectionTabs->setObjectName(QStringLiteral("tabDBDetails"));
        // The page scrolls; squeezing the tabs would draw their lines over each other.
        FSectionTabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        // The tabs show their current page and hide the others; a page
        // shown by hand would draw over the current one.
        for (int i = 0; i < FSectionPages.size(); ++i)
            FSectionTabs->addTab(FSectionPages[i], captions[i]);
        FSectionColumn->addWidget(FSectionTabs);
        connect(FSectionTabs, &QTabWidget::currentChanged, this, [this] {
            if (TDBAccount* act = GetWorkingPerson().DBAct(); act && !FLoading)
                UpdateRetireAgeOptions(*act);
        });
    } else {
        for (int i = 0; i < FSectionPages.size(); ++i) {
            auto* box = new QGroupBox(captions[i], FSections);
            box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
            auto* bl = new QVBoxLayout(box);
            FSectionPages[i]->setParent(box);
            bl->addWidget(FSectionPages[i]);
            FSectionPages[i]->show();
            FSectionColumn->addWidget(box);
        }
    }
}

void TfrmPensionOverview::SetDBDetailsDisplayOption(int aValue)
{
    aValue = aValue == 1 ? 1 : 0;
    if (aValue == FDisplayOption)
        return;
    FDisplayOption = aValue;
    ArrangeSections();
    SetDirty(true);
    if (isVisible())
        UpdateDisplay(pasDisplay);
}

void TfrmPensionOverview::BuildOptionGrid(QVBoxLayout* aColumn)
{
    QGroupBox* group = Group(QStringLiteral("lcgOptions"), QStringLiteral("Survivor Benefit Options"));
    auto* gl = new QVBoxLayout(group);
    FOptionsGrid = new TBandedGridView(group);
    FOptionsGrid->setObjectName(QStringLiteral("tblvwOptions"));
    FOptionsGrid->SetColumnsMovable(true);
    const int option = FOptionsGrid->AddBand(QString());
    FSavingsBand = FOptionsGrid->AddBand(QStringLiteral("Monthly Savings Needed"));
    const int both = FOptionsGrid->AddBand(QStringLiteral("Both Alive"));
    const int client = FOptionsGrid->AddBand(QStringLiteral("Client as Survivor"));
    const int spouse = FOptionsGrid->AddBand(QStringLiteral("Spouse as Survivor"));
    Q_UNUSED(option);
    Q_UNUSED(both);
    Q_UNUSED(client);
    Q_UNUSED(spouse);
    // The grid's width: the page's width, a fixed 540, or the adviser's own by the splitter at its right.
    FGridSplitter = new QSplitter(Qt::Horizontal, group);
    FGridSplitter->setObjectName(QStringLiteral("splOptionsGrid"));
    FGridSplitter->setChildrenCollapsible(false);
    FOptionsGrid->setParent(FGridSplitter);
    FGridSplitter->addWidget(FOptionsGrid);
    auto* filler = new QWidget(FGridSplitter);
    filler->setObjectName(QStringLiteral("pnlOptionsGridFiller"));
    FGridSplitter->addWidget(filler);
    FGridSplitter->setStretchFactor(0, 0);
    FGridSplitter->setStretchFactor(1, 1);
    connect(FGridSplitter, &QSplitter::splitterMoved, this, [this] {
        if (FLoading || FApplyingGridWidth)
            return;
        const double scale = FOptionsGrid->logicalDpiX() / 96.0;
        Config().Get<TPensionConfig>().DBOptionGridHSizing = int(std::lround(FOptionsGrid->width() / scale));
    });
    gl->addWidget(FGridSplitter);
    // The width is set again once the splitter has a width of its own, and as it changes.
    FGridSplitter->installEventFilter(this);
    QLabel* note = Lbl(QStringLiteral("lblOptionsSavingsNote"));
    note->setWordWrap(true);
    note->hide();
    gl->addWidget(note);
    aColumn->addWidget(group);
    connect(FOptionsGrid->View(), &QTreeView::clicked, this, [this](const QModelIndex& aIndex) {
        if (!FDBOptionsData || aIndex.column() != dboiSelected || aIndex.parent().isValid())
            return;
        TDBAccount* act = FDBOptionsData->DBAct();
        if (!act)
            return;
        const TDBAccountGridOption& row = FDBOptionsData->GridData().Items(aIndex.row());
        const int index = act->Options().IndexByID(row.ID);
        if (index < 0 || index == act->ActiveOptionIdx())
            return;
        act->SetActiveOptionIdx(index);
        QTimer::singleShot(0, this, [page = QPointer<TfrmPensionOverview>(this)] {
            if (!page)
                return;
            page->RefreshOptionRows();
            page->PlanDataChanged();
        });
    });
}

void TfrmPensionOverview::BuildSettingsPanels()
{
    const auto general = [this](QWidget* aPanel, int aSlot) {
        auto* box = new QGroupBox(QStringLiteral("General"), aPanel);
        auto* l = new QFormLayout(box);
        FcbLifeExpect[aSlot] = new QComboBox(box);
        FcbLifeExpect[aSlot]->addItem(QStringLiteral("Age at Life Expectancy"), 0);
        FcbLifeExpect[aSlot]->addItem(QStringLiteral("Number of Years"), 1);
        FcbSavingsFreq[aSlot] = new QComboBox(box);
        FcbSavingsFreq[aSlot]->addItem(QStringLiteral("Monthly"), 0);
        FcbSavingsFreq[aSlot]->addItem(QStringLiteral("Per Paycheck"), 1);
        l->addRow(QStringLiteral("Life Expectancy Display Value"), FcbLifeExpect[aSlot]);
        l->addRow(QStringLiteral("Additional Savings Frequency"), FcbSavingsFreq[aSlot]);
        TPensionConfig& cfg = Config().Get<TPensionConfig>();
        FcbLifeExpect[aSlot]->setCurrentIndex(cfg.LifeExpectDisplayOption == 1 ? 1 : 0);
        FcbSavingsFreq[aSlot]->setCurrentIndex(cfg.AddSavingsFreq == asfPrePaycheck ? 1 : 0);
        const auto apply = [this, aSlot] {
            if (FLoading)
                return;
            TPensionConfig& c = Config().Get<TPensionConfig>();
            const auto oldFreq = c.AddSavingsFreq;
            c.LifeExpectDisplayOption = static_cast<TLifeExpectDisplayOption>(FcbLifeExpect[aSlot]->currentIndex());
            c.AddSavingsFreq = FcbSavingsFreq[aSlot]->currentIndex() == 1 ? asfPrePaycheck : asfMonthly;
            ++FLoading;
            for (int s = 0; s < 2; ++s) {
                FcbLifeExpect[s]->setCurrentIndex(FcbLifeExpect[aSlot]->currentIndex());
                FcbSavingsFreq[s]->setCurrentIndex(FcbSavingsFreq[aSlot]->currentIndex());
            }
            --FLoading;
            SetDirty(true);
            if (c.AddSavingsFreq != oldFreq)
                DoCalcValueChanged();
            UpdateDisplay(pasDisplay);
        };
        connect(FcbLifeExpect[aSlot], &QComboBox::currentIndexChanged, this, apply);
        connect(FcbSavingsFreq[aSlot], &QComboBox::currentIndexChanged, this, apply);
        return box;
    };
    QWidget* config = CreateDockPanel(QStringLiteral("dpnlGridConfig1"), QStringLiteral("Config"));
    auto* cl = new QVBoxLayout(config);
    cl->addWidget(general(config, 0));
    cl->addStretch();

    QWidget* panel = CreateDockPanel(QStringLiteral("dpnlDBGridConfig1"), QStringLiteral("Defined Benefit Config"));
    // Taller than a short screen: the panel scrolls rather than squeeze its rows.
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("sbxDBGridConfig"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pl->addWidget(scroll);
    auto* db = new QWidget(scroll);
    db->setObjectName(QStringLiteral("lctrlDBGridConfig"));
    scroll->setWidget(db);
    auto* dl = new QVBoxLayout(db);
    dl->addWidget(general(db, 1));
    auto* cols = new QGroupBox(QStringLiteral("Visible Columns in Survivor Benefit Options Grid"), db);
    cols->setObjectName(QStringLiteral("lcgVisibleColumns"));
    auto* vl = new QVBoxLayout(cols);
    auto* full = new QRadioButton(QStringLiteral("Option Full Name"), cols);
    FrbShortName = new QRadioButton(QStringLiteral("Option Short Name"), cols);
    full->setChecked(true);
    vl->addWidget(full);
    vl->addWidget(FrbShortName);
    // The column choices sit in a group of their own for each band of the grid.
    const auto band = [cols, vl](const QString& aName, const QString& aCaption) {
        auto* group = new QGroupBox(aCaption, cols);
        group->setObjectName(aName);
        vl->addWidget(group);
        return group;
    };
    const auto check = [this](QGroupBox* aGroup, QBoxLayout* aLayout, const QString& aKey, const QString& aCaption) {
        auto* c = new QCheckBox(aCaption, aGroup);
        c->setObjectName(aKey);
        FColumnChecks.insert(aKey, c);
        aLayout->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this] {
            if (!FLoading)
                UpdateColumns();
        });
        return c;
    };
    QGroupBox* savings = band(QStringLiteral("lcgSavingsNeeded"), QStringLiteral("Savings Needed"));
    auto* sl = new QVBoxLayout(savings);
    check(savings, sl, QStringLiteral("chkSavingsToday"), QStringLiteral("Additional Savings Needed Starting Today"));
    check(savings, sl, QStringLiteral("chkSavingsInMonths"), QStringLiteral("Additional Savings Needed Starting in X Months"));
    FcbSavingsPosition = new QComboBox(savings);
    FcbSavingsPosition->addItem(QStringLiteral("Left of Values"), 0);
    FcbSavingsPosition->addItem(QStringLiteral("Right of Values"), 1);
    auto* position = new QFormLayout;
    position->addRow(QStringLiteral("Position for Additional Savings"), FcbSavingsPosition);
    sl->addLayout(position);
    QGroupBox* both = band(QStringLiteral("lcgBothAlive"), QStringLiteral("Both Alive"));
    auto* bl = new QVBoxLayout(both);
    check(both, bl, QStringLiteral("chkBothIncome"), QStringLiteral("Monthly Income"));
    check(both, bl, QStringLiteral("chkBothPercent"), QStringLiteral("Percent of Primary Option Value"));
    check(both, bl, QStringLiteral("chkInitialCost"), QStringLiteral("Initial Monthly Cost"));
    check(both, bl, QStringLiteral("chkLifetimeCost"), QStringLiteral("Estimated Lifetime Cost"));
    QGroupBox* client = band(QStringLiteral("lcgClientAsSurvivor"), QStringLiteral("Client as Survivor"));
    auto* cll = new QVBoxLayout(client);
    check(client, cll, QStringLiteral("chkClientIncome"), QStringLiteral("Income"));
    check(client, cll, QStringLiteral("chkClientPercent"), QStringLiteral("Percent of Option"));
    QGroupBox* spouse = band(QStringLiteral("lcgSpouseAsSurvivor"), QStringLiteral("Spouse as Survivor"));
    auto* spl = new QVBoxLayout(spouse);
    check(spouse, spl, QStringLiteral("chkSpouseIncome"), QStringLiteral("Income"));
    check(spouse, spl, QStringLiteral("chkSpousePercent"), QStringLiteral("Percent of Option"));
    connect(FrbShortName, &QRadioButton::toggled, this, [this] {
        if (!FLoading)
            UpdateColumns();
    });
    connect(FcbSavingsPosition, &QComboBox::currentIndexChanged, this, [this] {
        if (!FLoading)
            UpdateColumns();
    });
    dl->addWidget(cols);

    auto* display = new QGroupBox(QStringLiteral("DB Details Display Option"), db);
    auto* ddl = new QVBoxLayout(display);
    auto* explain = new QLabel(QStringLiteral("Display Options for the Primary Option Calculation and Retirement Age"), display);
    explain->setWordWrap(true);
    ddl->addWidget(explain);
    FrbTabs = new QRadioButton(QStringLiteral("Tabs"), display);
    FrbVertical = new QRadioButton(QStringLiteral("Vertical"), display);
    ddl->addWidget(FrbTabs);
    ddl->addWidget(FrbVertical);
    connect(FrbVertical, &QRadioButton::toggled, this, [this](bool aOn) {
        if (!FLoading)
            SetDBDetailsDisplayOption(aOn ? 1 : 0);
    });
    dl->addWidget(display);

    auto* opts = new QGroupBox(QStringLiteral("Options for Survivor Benefit Options Grid"), db);
    auto* ol = new QVBoxLayout(opts);
    FchkCustomize = new QCheckBox(QStringLiteral("Allow Customization of Values"), opts);
    FchkCustomize->setObjectName(QStringLiteral("chkAllowCustomization"));
    auto* reset = new QPushButton(QStringLiteral("Reset Customization"), opts);
    reset->setObjectName(QStringLiteral("btnResetCustomization"));
    FchkFullWidth = new QCheckBox(QStringLiteral("Show Grid Full Width"), opts);
    FchkFullWidth->setObjectName(QStringLiteral("chkGridFullWidth"));
    FchkAllowHSizing = new QCheckBox(QStringLiteral("Allow Grid Horizontal Sizing"), opts);
    FchkAllowHSizing->setObjectName(QStringLiteral("chkGridAllowHSizing"));
    auto* autoSize = new QPushButton(QStringLiteral("Auto-Size Columns"), opts);
    ol->addWidget(FchkCustomize);
    ol->addWidget(reset);
    ol->addWidget(FchkFullWidth);
    ol->addWidget(FchkAllowHSizing);
    ol->addWidget(autoSize);
    FchkFullWidth->setChecked(Config().Get<TPensionConfig>().DBOptionGridFullSize);
    FchkAllowHSizing->setChecked(Config().Get<TPensionConfig>().DBOptionGridAllowHSizing);
    connect(FchkCustomize, &QCheckBox::toggled, this, [this, cols](bool aOn) {
        if (FLoading)
            return;
        cols->setEnabled(!aOn);
        UpdateColumns();
    });
    connect(reset, &QPushButton::clicked, this, [this] {
        TDBAccount* act = GetWorkingPerson().DBAct();
        if (!act)
            return;
        ++FLoading;
        act->ClearCustomization();
        --FLoading;
        DoCalcValueChanged();
        RefreshOptionRows();
    });
    for (QCheckBox* box : {FchkFullWidth, FchkAllowHSizing})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (FLoading)
                return;
            TPensionConfig& cfg = Config().Get<TPensionConfig>();
            cfg.DBOptionGridFullSize = FchkFullWidth->isChecked();
            cfg.DBOptionGridAllowHSizing = FchkAllowHSizing->isChecked();
            ApplyGridWidth();
        });
    ApplyGridWidth();
    connect(autoSize, &QPushButton::clicked, this, [this] {
        for (int c = 0; c < dboiCount; ++c)
            FOptionsGrid->View()->resizeColumnToContents(c);
    });
    dl->addWidget(opts);
    dl->addStretch();
    // As wide as the widest row and the scroll bar beside it; the captions
    // change with the person, so again each time the panel slides out.
    const auto fitWidth = [scroll, db] {
        scroll->setMinimumWidth(db->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    };
    fitWidth();
    if (TZARQSidePanel* dock = SidePanels()->PanelByName(QStringLiteral("dpnlDBGridConfig1")))
        dock->OnActivated = fitWidth;
    for (int i = 0; i < SidePanels()->PanelCount(); ++i)
        SidePanels()->SetPanelAutoHide(SidePanels()->Panel(i), true);
    ArrangePanels(pptNone);
}

QCheckBox* TfrmPensionOverview::ColumnCheck(const QString& aName) const { return FColumnChecks.value(aName); }

bool TfrmPensionOverview::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == FGridSplitter && aEvent->type() == QEvent::Resize && FGridSplitter->width() != FGridSplitterWidth) {
        FGridSplitterWidth = FGridSplitter->width();
        QTimer::singleShot(0, this, [page = QPointer<TfrmPensionOverview>(this)] {
            if (page)
                page->ApplyGridWidth();
        });
    }
    return TfrmDBCalcBaseFrame::eventFilter(aWatched, aEvent);
}

int TfrmPensionOverview::GridWidthFor96Dpi() const
{
    const TPensionConfig& cfg = Config().Get<TPensionConfig>();
    return cfg.DBOptionGridAllowHSizing && cfg.DBOptionGridHSizing > 0 ? cfg.DBOptionGridHSizing : 540;
}

void TfrmPensionOverview::ApplyGridWidth()
{
    if (!FGridSplitter)
        return;
    ++FApplyingGridWidth;
    const TPensionConfig& cfg = Config().Get<TPensionConfig>();
    QWidget* filler = FGridSplitter->widget(1);
    QSplitterHandle* handle = FGridSplitter->handle(1);
    if (cfg.DBOptionGridFullSize) {
        // The page's whole width, no splitter.
        FOptionsGrid->setMinimumWidth(0);
        FOptionsGrid->setMaximumWidth(QWIDGETSIZE_MAX);
        filler->hide();
        if (handle)
            handle->hide();
    } else {
        const int width = int(std::lround(GridWidthFor96Dpi() * FOptionsGrid->logicalDpiX() / 96.0));
        filler->show();
        if (cfg.DBOptionGridAllowHSizing) {
            FOptionsGrid->setMinimumWidth(120);
            FOptionsGrid->setMaximumWidth(QWIDGETSIZE_MAX);
        } else {
            FOptionsGrid->setFixedWidth(width);
        }
        if (handle) {
            handle->setVisible(cfg.DBOptionGridAllowHSizing);
            handle->setEnabled(cfg.DBOptionGridAllowHSizing);
        }
        FGridSplitter->setSizes({width, std::max(1, FGridSplitter->width() - width)});
    }
    --FApplyingGridWidth;
}

void TfrmPensionOverview::ArrangePanels(TPensionPlanType aType)
{
    const bool db = aType == pptDB;
    FcbSavingsPosition->setEnabled(FColumnChecks.value(QStringLiteral("chkSavingsToday"))->isChecked() ||
                                   FColumnChecks.value(QStringLiteral("chkSavingsInMonths"))->isChecked());
    if (FPanelsArranged && aType == FPanelsPlanType)
        return;
    FPanelsArranged = true;
    FPanelsPlanType = aType;
    TZARQSidePanels* panels = SidePanels();
    if (TZARQSidePanel* p = panels->PanelByName(QStringLiteral("dpnlDBGridConfig1")))
        panels->SetPanelVisible(p, db);
    if (TZARQSidePanel* p = panels->PanelByName(QStringLiteral("dpnlGridConfig1")))
        panels->SetPanelVisible(p, !db);
}

void TfrmPensionOverview::LoadGridSettings()
{
    ++FLoading;
    const bool taxed = RetireCalcs().Settings().TaxMethod() != rtmNone;
    TMemIniFile& ini = SettingsIni();
    const QString section = SettingsSection();
    std::array<bool, dboiCount> visible{};
    visible[dboiName] = true;
    visible[dboiSavingsToday] = !taxed;
    visible[dboiSavingsPreTax] = visible[dboiSavingsAfterTax] = taxed;
    visible[dboiSavingsInMonthsPreTax] = visible[dboiSavingsInMonthsAfterTax] = false;
    visible[dboiBothIncome] = true;
    visible[dboiInitialCost] = visible[dboiLifetimeCost] = true;
    visible[dboiClientIncome] = visible[dboiClientPercent] = true;
    visible[dboiSpouseIncome] = visible[dboiSpousePercent] = true;
    if (ini.SectionExists(section))
        for (int c = 0; c < dboiCount; ++c)
            visible[static_cast<std::size_t>(c)] =
                ini.ReadBool(section, QLatin1String(ColumnNames[c]) + QStringLiteral("_Visible"), visible[static_cast<std::size_t>(c)]);
    FStoredColumnPositions.clear();
    if (ini.SectionExists(section))
        for (int c = 0; c < dboiCount; ++c)
            FStoredColumnPositions << ini.ReadInteger(section, QLatin1String(ColumnNames[c]) + QStringLiteral("_ColIdx"), -1);
    if (visible[dboiName] == visible[dboiShortName]) {
        visible[dboiName] = false;
        visible[dboiShortName] = true;
    }
    int position = ini.ReadInteger(section, QStringLiteral("DBGridAddSavingsPosition"), 0);
    FcbSavingsPosition->setCurrentIndex(position == 1 ? 1 : 0);
    FrbShortName->setChecked(visible[dboiShortName]);
    FColumnChecks.value(QStringLiteral("chkSavingsToday"))->setChecked(visible[dboiSavingsToday] || visible[dboiSavingsPreTax]);
    FColumnChecks.value(QStringLiteral("chkSavingsInMonths"))
        ->setChecked(visible[dboiSavingsInMonths] || visible[dboiSavingsInMonthsPreTax]);
    const std::pair<const char*, int> checks[] = {{"chkBothIncome", dboiBothIncome}, {"chkBothPercent", dboiBothPercent},
                                                  {"chkInitialCost", dboiInitialCost}, {"chkLifetimeCost", dboiLifetimeCost},
                                                  {"chkClientIncome", dboiClientIncome}, {"chkClientPercent", dboiClientPercent},
                                                  {"chkSpouseIncome", dboiSpouseIncome}, {"chkSpousePercent", dboiSpousePercent}};
    for (const auto& [name, item] : checks)
        FColumnChecks.value(QLatin1String(name))->setChecked(visible[static_cast<std::size_t>(item)]);
    FchkCustomize->setChecked(false);
    --FLoading;
}

void TfrmPensionOverview::SaveGridSettings()
{
    if (!FOptionsGrid)
        return;
    TMemIniFile& ini = SettingsIni();
    const QString section = SettingsSection();
    ini.EraseSection(section);
    const bool placed = FOptionsGrid->View()->header()->count() >= dboiCount && FStoredColumnPositions.isEmpty();
    for (int c = 0; c < dboiCount; ++c) {
        ini.WriteBool(section, QLatin1String(ColumnNames[c]) + QStringLiteral("_Visible"), FOptionsGrid->ColumnVisible(c));
        // Before the grid had its columns the stored places still stand.
        const int position = placed ? FOptionsGrid->ColumnPosition(c)
                             : c < FStoredColumnPositions.size() && FStoredColumnPositions[c] >= 0
                                 ? FStoredColumnPositions[c]
                                 : -1;
        if (position >= 0)
            ini.WriteInteger(section, QLatin1String(ColumnNames[c]) + QStringLiteral("_ColIdx"), position);
    }
    ini.WriteInteger(section, QStringLiteral("DBGridAddSavingsPosition"), std::max(0, FcbSavingsPosition->currentIndex()));
}

void TfrmPensionOverview::UpdateColumns()
{
    if (!FOptionsGrid)
        return;
    const bool taxed = RetireCalcs().Settings().TaxMethod() != rtmNone;
    const bool today = FColumnChecks.value(QStringLiteral("chkSavingsToday"))->isChecked();
    const bool later = FColumnChecks.value(QStringLiteral("chkSavingsInMonths"))->isChecked();
    const bool customize = FchkCustomize->isChecked();
    TDBAccount* act = GetWorkingPerson().PensionActType() == pptDB ? GetWorkingPerson().DBAct() : nullptr;
    const bool percentOfPrimary = act && act->DBPlan() && act->DBPlan()->Options && act->DBPlan()->Options->CalcsUsePercentOfPrimary;
    const auto on = [this](const char* aName) { return FColumnChecks.value(QLatin1String(aName))->isChecked(); };
    const std::array<bool, dboiCount> visible = {
        false, false, true, !FrbShortName->isChecked(), FrbShortName->isChecked(),
        !taxed && today, taxed && today, taxed && today, !taxed && later, taxed && later, taxed && later,
        on("chkBothIncome") || customize, on("chkBothPercent") && percentOfPrimary, on("chkInitialCost"), on("chkLifetimeCost"),
        on("chkClientIncome") || customize, on("chkClientPercent"), on("chkSpouseIncome") || customize, on("chkSpousePercent"),
        false, false};
    for (int c = 0; c < dboiCount; ++c) {
        FOptionsGrid->SetColumnBand(c, BandOf(c));
        FOptionsGrid->SetColumnVisible(c, visible[static_cast<std::size_t>(c)]);
    }
    QHeaderView* header = FOptionsGrid->View()->header();
    if (!FStoredColumnPositions.isEmpty() && header->count() >= dboiCount) {
        // Each band's columns back in their stored order; a column stored without a place keeps its own.
        for (int band = bandOption; band <= bandSpouse; ++band) {
            QList<std::pair<int, int>> order;
            for (int c = 0; c < dboiCount; ++c)
                if (BandOf(c) == band)
                    order << std::pair{c < FStoredColumnPositions.size() && FStoredColumnPositions[c] >= 0 ? FStoredColumnPositions[c]
                                                                                                          : dboiCount + c,
                                       c};
            std::stable_sort(order.begin(), order.end());
            for (int i = 0; i < order.size(); ++i)
                FOptionsGrid->SetColumnPosition(order[i].second, i);
        }
        FStoredColumnPositions.clear();
    }
    FColumnChecks.value(QStringLiteral("chkBothPercent"))->setEnabled(percentOfPrimary);
    // The savings band before or after the values.
    FOptionsGrid->SetBandVisible(FSavingsBand, today || later);
    const bool paycheck = Config().Get<TPensionConfig>().AddSavingsFreq == asfPrePaycheck && GetWorkingPerson().PayPerYear() != 12;
    FOptionsGrid->SetBandCaption(FSavingsBand, paycheck ? QStringLiteral("Savings per Paycheck Needed")
                                                        : QStringLiteral("Monthly Savings Needed"));
    FcbSavingsPosition->setEnabled(today || later);
    const bool noteShown = (today || later) && GapRetireDatesDiffer(RetireCalcs());
    Show(QStringLiteral("lblOptionsSavingsNote"), noteShown);
    if (noteShown)
        SetText(QStringLiteral("lblOptionsSavingsNote"),
                QStringLiteral("The additional savings are calculated from %1's retirement date.")
                    .arg(GetPersonFirstName(WorkingWith())));
    // Right of values: the savings columns after the survivor columns, in their own order.
    const bool right = FcbSavingsPosition->currentIndex() == 1;
    QList<int> savings;
    for (int v = 0; v < header->count(); ++v)
        if (BandOf(header->logicalIndex(v)) == bandSavings)
            savings << header->logicalIndex(v);
    for (int i = 0; i < savings.size(); ++i) {
        const int from = header->visualIndex(savings[i]);
        const int to = right ? dboiCount - 1 : dboiShortName + 1 + i;
        if (from != to)
            header->moveSection(from, to);
    }
    if (FDBOptionsData)
        FDBOptionsData->CanEdit = [this](int aRow, int aItem) { return CanEditOptionCell(aRow, aItem, FchkCustomize->isChecked()); };
    const bool editable = customize || (act && act->DBPlan() && act->DBPlan()->AllowsEditingOptions());
    FOptionsGrid->View()->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                   : QAbstractItemView::NoEditTriggers);
}

bool TfrmPensionOverview::CanEditOptionCell(int aRow, int aItem, bool aCustomize) const
{
    if (!FDBOptionsData || aRow < 0 || aRow >= FDBOptionsData->RecordCount())
        return false;
    if (aCustomize) {
        if (aItem == dboiBothIncome)
            return true;
        if (aRow > 0 && (aItem == dboiBothPercent || aItem == dboiClientIncome || aItem == dboiClientPercent ||
                         aItem == dboiSpouseIncome || aItem == dboiSpousePercent))
            return true;
    }
    const TDBAccountGridOption& row = FDBOptionsData->GridData().Items(aRow);
    return (aItem == dboiSpousePercent && row.SpouseCustomPercent) || (aItem == dboiSpouseIncome && row.SpouseCustomDollar);
}

int TfrmPensionOverview::MonthsToWait() const { return PenData() ? PenData()->MonthsToWait() : 0; }

void TfrmPensionOverview::LoadData()
{
    TfrmDBCalcBaseFrame::LoadData();
    FDataChanged = false;
}

void TfrmPensionOverview::PreparePrintData()
{
    // The printed options table shows the savings columns the grid shows.
    TPensionConfig& config = Config().Get<TPensionConfig>();
    config.DBGridShowAddSavings = FColumnChecks.value(QStringLiteral("chkSavingsToday"))->isChecked();
    config.DBGridShowAddSavingsInMonths = FColumnChecks.value(QStringLiteral("chkSavingsInMonths"))->isChecked();
    config.DBGridAddSavingsPosition = FcbSavingsPosition->currentIndex() == 1 ? aspAfterValues : aspBeforeValues;
}

void TfrmPensionOverview::SaveData()
{
    TfrmDBCalcBaseFrame::SaveData();
    FDataChanged = false;
}

void TfrmPensionOverview::PlanDataChanged()
{
    FDataChanged = true;
    DoCalcValueChanged();
}

void TfrmPensionOverview::UpdateDisplay(TPensionActionState aState)
{
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    if (aState == pasPrinting)
        return;
    ++FLoading;
    struct TDone
    {
        TfrmPensionOverview* Page;
        ~TDone()
        {
            --Page->FLoading;
            Page->SetDirty(false);
        }
    } done{this};
    RetireCalcs().Invalidate();
    TRetirePerson& person = GetWorkingPerson();
    const TPensionPlanType type = person.PensionActType();
    SetText(QStringLiteral("lcgHeader"), QStringLiteral("Values for %1").arg(GetPersonFirstName(WorkingWith())));
    UpdateHeader(person);
    Show(QStringLiteral("lcgDCBody"), type != pptDB);
    Show(QStringLiteral("lcgDBBody"), type == pptDB);
    if (type != pptNone && person.Pension() && person.Pension()->Dirty())
        person.Pension()->Calculate();
    if (type == pptDB && person.DBAct())
        UpdateDBAct(person, *person.DBAct());
    else
        UpdateDCBody(person);
    ArrangePanels(type);
    UpdateMessages();
    UpdateNotes(person);
}

void TfrmPensionOverview::UpdateHeader(TRetirePerson& aPerson)
{
    const TDateTime today = Clock::Today();
    SetText(QStringLiteral("lblDateCurrent"), ShortDate(today));
    SetText(QStringLiteral("lblDateRetire"), ShortDate(aPerson.RetireDate()));
    SetText(QStringLiteral("lblAgeCurrent"), Years(aPerson.CurrentAge()));
    SetText(QStringLiteral("lblAgeRetire"), Years(aPerson.RetireAgeDbl()));
    const bool byYears = Config().Get<TPensionConfig>().LifeExpectDisplayOption == 1;
    const QString leCaption = byYears ? QStringLiteral("Life Expectancy (Years)") : QStringLiteral("Life Expectancy (Age)");
    SetText(QStringLiteral("lblLifeExpectCaption"), leCaption);
    SetText(QStringLiteral("lblSpouseLifeExpectCaption"), leCaption);
    SetText(QStringLiteral("lblLifeExpectCurrent"),
            Years(byYears ? aPerson.CurrentLifeExpect() : aPerson.CurrentAge() + aPerson.CurrentLifeExpect()));
    SetText(QStringLiteral("lblLifeExpectRetire"),
            Years(byYears ? aPerson.RetireLifeExpectYears() : aPerson.RetireLifeExpectAgeCalc()));

    TPensionAccount* pension = aPerson.PensionActType() != pptNone ? aPerson.Pension() : nullptr;
    auto* federal = dynamic_cast<TFederalAccount*>(pension);
    TDBAccount* db = aPerson.PensionActType() == pptDB ? aPerson.DBAct() : nullptr;
    const bool split = pension && pension->HasSeparateQualifyingYOS();
    Show(QStringLiteral("lciQualYOS"), split);
    Show(QStringLiteral("lciCredYOS"), split);
    if (split) {
        if (federal) {
            SetText(QStringLiteral("lblQualYOSCurrent"), Duration(federal->ServiceThrough(today)));
            SetText(QStringLiteral("lblQualYOSRetire"), Duration(federal->ServiceAt(aPerson.RetireDate())));
            SetText(QStringLiteral("lblCredYOSCurrent"), Duration(federal->CreditableServiceAt(today)));
            SetText(QStringLiteral("lblCredYOSRetire"), Duration(federal->CreditableService()));
        } else if (db) {
            SetText(QStringLiteral("lblQualYOSCurrent"), Years(db->QualifyingYOSThrough(today)));
            SetText(QStringLiteral("lblQualYOSRetire"), Years(db->QualifyingYOS()));
            SetText(QStringLiteral("lblCredYOSCurrent"), Years(db->CreditingYOSThrough(today)));
            SetText(QStringLiteral("lblCredYOSRetire"), Years(db->CreditingYOS()));
        }
    }
    Show(QStringLiteral("lciYOS"), pension != nullptr);
    if (federal) {
        SetText(QStringLiteral("lblYOSCurrent"), Duration(federal->ServiceThrough(today)));
        SetText(QStringLiteral("lblYOSRetire"), Duration(federal->ServiceAt(aPerson.RetireDate())));
    } else {
        SetText(QStringLiteral("lblYOSCurrent"), Years(aPerson.CurrentYOS()));
        SetText(QStringLiteral("lblYOSRetire"), Years(aPerson.RetireYOS()));
    }
    Show(QStringLiteral("lciSickYOS"), federal != nullptr);
    if (federal) {
        const auto sick = [](const TFedDurRec& d) { return QStringLiteral("%1y %2m %3d").arg(d.year).arg(d.month).arg(d.day); };
        SetText(QStringLiteral("lblSickYOSCurrent"), sick(federal->CurrentSickLeaveCredit()));
        SetText(QStringLiteral("lblSickYOSRetire"), sick(federal->RetireSickLeaveCredit()));
    }
    const bool spouse = RetireCalcs().HasSpouse() || aPerson.ShowSpouse();
    for (const char* row : {"lciSpouseName", "lciSpouseAge", "lciSpouseLifeExpect"})
        Show(QLatin1String(row), spouse);
    if (spouse) {
        const TClientSpouse other = WorkingWith() == csClient ? csSpouse : csClient;
        SetText(QStringLiteral("lblSpouseNameCaption"), GetPersonFirstName(other));
        SetText(QStringLiteral("lblSpouseAgeCurrent"), Years(aPerson.SpousesAge()));
        SetText(QStringLiteral("lblSpouseAgeRetire"), Years(aPerson.RetireSpouseAge()));
        const double le = aPerson.SpousesLifeExpect();
        SetText(QStringLiteral("lblSpouseLifeExpectCurrent"), Years(byYears ? le : aPerson.SpousesAge() + le));
        SetText(QStringLiteral("lblSpouseLifeExpectRetire"),
                Years(byYears ? aPerson.RetireSpouseLifeExpectYears() : aPerson.RetireSpouseLifeExpectAgeCalc()));
    }
    SetText(QStringLiteral("lblYearsUntilRetire"), Years(aPerson.YearsUntilRetire()));
    UpdateSocialSecurity(aPerson);
}

void TfrmPensionOverview::UpdateSocialSecurity(TRetirePerson& aPerson)
{
    TSocialSecurityAct& ss = aPerson.SocialSecurity();
    // Whether it pays rests on the dates its calculation sets; the page reads
    // it before the projection runs, so it brings the account up to date first.
    if (ss.Dirty())
        ss.Calculate();
    const bool active = ss.Active();
    Show(QStringLiteral("lcgSocialSecurity"), true);
    Show(QStringLiteral("lblSSDetailsGroup"), false);
    Show(QStringLiteral("lblSSErrorsGroup"), false);
    for (const char* name : {"lblSSStartAgeCaption", "lblSSStartAge", "lblSSStartDateCaption", "lblSSStartDate",
                             "lblSSInitialValueCaption", "lblSSInitialValue"})
        Show(QLatin1String(name), active);
    if (active) {
        if (ss.StartMethod() == sssmScenario && WorkingWith() == csClient && ss.Scenario()) {
            const QString text = ss.Scenario()->GetDescription(ssdtCSTogether);
            if (!text.isEmpty()) {
                SetText(QStringLiteral("lblSSDetails"), text);
                Show(QStringLiteral("lblSSDetailsGroup"), true);
            }
        }
        if (ss.SSStartDate() > 0) {
            SetText(QStringLiteral("lblSSStartAge"), Years(ss.SSStartAge()));
            SetText(QStringLiteral("lblSSStartDate"), ShortDate(ss.SSStartDate()));
            SetText(QStringLiteral("lblSSInitialValue"), Money0(ss.InitialValue()));
        } else {
            for (const char* name : {"lblSSStartAge", "lblSSStartDate", "lblSSInitialValue"})
                SetText(QLatin1String(name), NA);
        }
    } else {
        Show(QStringLiteral("lcgSocialSecurity"), false);
    }
}

void TfrmPensionOverview::UpdateDCBody(TRetirePerson& aPerson)
{
    TRetireSavingValues& values = RetireCalcs().RetireValues();
    const TRetireTaxMethod tax = RetireCalcs().Settings().TaxMethod();
    const int months = MonthsToWait();
    const double years = months / 12.0;
    const int p = WorkingWith() == csSpouse ? 1 : 0;
    TDCAccount* dc = aPerson.PensionActType() == pptDC ? aPerson.DCAct() : nullptr;
    values.MonthlyValues();
    Show(QStringLiteral("lcgRetireAct"), dc != nullptr);
    Show(QStringLiteral("lcgAddSavings"), dc && tax == rtmNone);
    Show(QStringLiteral("lcgAddSavingsTax"), dc && tax != rtmNone);
    Show(QStringLiteral("lcgLEBalances"), tax != rtmNone);
    Show(QStringLiteral("lciLECapGains"), tax == rtmTaxWise);
    if (tax != rtmNone) {
        SetText(QStringLiteral("lblLEPreTax"), Money0(values.FinalTaxableBalance()));
        SetText(QStringLiteral("lblLEAfterTax"), Money0(values.FinalNonTaxableBalance()));
        SetText(QStringLiteral("lblLECapGains"), Money0(values.FinalCapGainsBalance()));
    }
    if (!dc)
        return;
    const auto lastBalance = [](TRetireAccount& aAct) {
        TActRetireMonths& months = aAct.MonthlyValues();
        return months.Count() > 0 ? Money0(months.Items(months.Count() - 1).Balance()) : NA;
    };
    // The person's average monthly income by account type over the retirement, after tax, excess included.
    const TClientSpouse owner = WorkingWith();
    const auto avgPayout = [&values, owner](TRetireAccountType aType, TRetireAccountRequestTypeSet aExclude) {
        return Money0(values.Averages().IncomeByAccountType(owner, aType, {}, aExclude, rittAfterTax, true));
    };
    SetText(QStringLiteral("lblDCPreTaxBalance"), Money0(dc->RetireActBalance()));
    SetText(QStringLiteral("lblDCPreTaxPayout"), avgPayout(ratPension, {rartTransfer}));
    SetText(QStringLiteral("lblDCPreTaxLEBalance"), lastBalance(*dc));
    const bool roth = dc->RothAct().Active();
    Show(QStringLiteral("lcgDCRoth"), roth);
    if (roth) {
        SetText(QStringLiteral("lblDCRothBalance"), Money0(dc->RothAct().RetireBalance()));
        SetText(QStringLiteral("lblDCRothPayout"), avgPayout(ratRolloverTSP, {rartTransfer}));
        SetText(QStringLiteral("lblDCRothLEBalance"), lastBalance(dc->RothAct()));
    }
    // The ESOP column: a plan offering an ESOP in which the account takes part.
    TESOPAct& esop = dc->ESOPAct();
    const bool hasESOP = esop.Active();
    Show(QStringLiteral("lcgDCESOP"), hasESOP);
    if (hasESOP) {
        SetText(QStringLiteral("lblDCESOPBalance"), Money0(esop.RetireBalance()));
        const bool paysOut = esop.Data().RetireDistOption() == edoFromESOP;
        SetText(QStringLiteral("lblDCESOPPayout"), paysOut ? avgPayout(ratESOP, {}) : NA);
        SetText(QStringLiteral("lblDCESOPLEBalance"), paysOut ? lastBalance(esop) : NA);
    }
    Show(QStringLiteral("lblDCPreTaxHead"), roth || hasESOP);

    const QString caption = GapAddSavingsCaption(aPerson, GetPersonFirstName(WorkingWith()));
    const QString later = GapAddSavingsStartCaption(caption, months);
    // As the General Overview and the printed Summary say.
    const bool laterBeforeRetire = GapSavingsStartByRetirement(values, months);
    const auto laterMoney = [laterBeforeRetire](Currency aValue) { return laterBeforeRetire ? Money0(aValue) : NA; };
    const bool differ = GapRetireDatesDiffer(RetireCalcs());
    const QString note = differ ? QStringLiteral("The additional savings are calculated from %1's retirement date.")
                                      .arg(GetPersonFirstName(WorkingWith()))
                                : QString();
    if (tax == rtmNone) {
        SetText(QStringLiteral("lblAddSavingsCaption1"), caption);
        SetText(QStringLiteral("lblAddSavings1"), Money0(values.GetMonthlySavingsNeeded(p, 0)));
        SetText(QStringLiteral("lblAddSavingsCaption2"), later);
        SetText(QStringLiteral("lblAddSavings2"), laterMoney(values.GetMonthlySavingsNeeded(p, years)));
        SetText(QStringLiteral("lblLumpSumNow"), Money0(values.GetLumpSumSavingsNeeded(rtsmNoTaxes, false, 0)));
        SetText(QStringLiteral("lblLumpSumRetire"), Money0(values.GetLumpSumSavingsNeeded(rtsmNoTaxes, true, 0)));
        SetText(QStringLiteral("lblAddSavingsNote"), note);
        Show(QStringLiteral("lblAddSavingsNote"), differ);
    } else {
        SetText(QStringLiteral("lblAddSavingsTaxCaption1"), caption);
        SetText(QStringLiteral("lblAddSavingsTaxCaption2"), later);
        const std::pair<const char*, TRetireTaxSavingsMethod> cols[] = {{"Pre", rtsmPreTaxMoney}, {"After", rtsmAfterTaxMoney}};
        for (const auto& [key, method] : cols) {
            // The column's four labels, lblAddSavingsTaxPre1 to lblAddSavingsTaxPre4 and the After ones.
            const QString k = QLatin1String(key);
            const auto label = [&k](int aRow) { return QStringLiteral("lblAddSavingsTax%1%2").arg(k).arg(aRow); };
            constexpr double whole = TRetireSavingValues::NoBracket;
            SetText(label(1), Money0(values.CalcMonthlySavingsNeeded(p, method, 0, whole)));
            SetText(label(2), laterMoney(values.CalcMonthlySavingsNeeded(p, method, years, whole)));
            SetText(label(3), Money0(values.GetLumpSumSavingsNeeded(method, false, 0)));
            SetText(label(4), Money0(values.GetLumpSumSavingsNeeded(method, true, 0)));
        }
        SetText(QStringLiteral("lblAddSavingsTaxNote"), note);
        Show(QStringLiteral("lblAddSavingsTaxNote"), differ);
    }
}

void TfrmPensionOverview::UpdateDBAct(TRetirePerson& aPerson, TDBAccount& aAct)
{
    TDBPlan* plan = aAct.DBPlan();
    const QString fasTerm = Term(plan, dbptFAS, "Final Average Salary");
    const QString creditingTerm = Term(plan, dbptPercentCrediting, "Percent Crediting");
    const QString primaryTerm = Term(plan, dbptPrimaryOption, "Primary Option");
    TDBCrediting* crediting = plan && plan->Crediting ? plan->Crediting->GetCreditingMethodForDOEDate(aPerson.DOE()) : nullptr;
    const TDBPlanCreditingMethod method = crediting ? crediting->CreditingMethod : dbcmNone;
    Show(QStringLiteral("lcgSSILCalc"), crediting && method == dbcmISS);
    Show(QStringLiteral("lcgStandardCalc"), crediting && method != dbcmNone && method != dbcmISS);
    Show(QStringLiteral("lcgFASLine"), crediting && method == dbcmNone && crediting->ShowFAS);
    const bool federal = plan && plan->IsFederalPlan();
    auto* fed = dynamic_cast<TFederalAccount*>(&aAct);
    SetText(QStringLiteral("lblPrimaryCalcCaption"), QStringLiteral("%1 Annual Calculation").arg(primaryTerm));
    if (FSectionTabs)
        FSectionTabs->setTabText(0, LabelText(QStringLiteral("lblPrimaryCalcCaption")));

    const bool manual = aAct.FASMethod() == fasmManual;
    for (TZARQNumberEdit* e : FManualFAS) {
        e->setVisible(manual);
        e->SetValue(aAct.FASManual().ToDouble());
    }
    for (QPushButton* b : FFASButtons)
        b->setVisible(!manual);
    const QString fas = Money0(aAct.FAS());
    for (const char* name : {"lblStdFAS", "lblSSILFAS", "lblFASLine"}) {
        SetText(QLatin1String(name), fas);
        Show(QLatin1String(name), !manual);
    }
    if (method == dbcmISS) {
        TDBActISSCrediting& iss = aAct.ISSCrediting();
        SetText(QStringLiteral("lblSSIL"), Money0(iss.SSIL()));
        SetText(QStringLiteral("lblSSILFASCaption"),
                QStringLiteral("%1 (%2 Years)").arg(fasTerm).arg(aAct.ActiveCrediting() ? aAct.ActiveCrediting()->FASYears() : 0));
        SetText(QStringLiteral("lblSSILFASHead"), fasTerm);
        SetText(QStringLiteral("lblSSILCreditingHead"), creditingTerm);
        SetText(QStringLiteral("lblSSILBelowFAS"), Money0(iss.BelowIncome()));
        SetText(QStringLiteral("lblSSILAboveFAS"), Money0(iss.AboveIncome()));
        const bool fullFAS = crediting->SSIL.FirstTierMethod == dbssiftmFAS;
        QString abbr = plan && plan->Terms ? plan->Terms->TermAbbr(dbptFAS) : QString();
        if (abbr.isEmpty())
            abbr = QStringLiteral("FAS");
        SetText(QStringLiteral("lblSSILBelowCaption"), fullFAS ? QStringLiteral("Full %1").arg(abbr) : QStringLiteral("Below SSIL"));
        const bool annual = aAct.UseAnnualCrediting();
        for (const char* name : {"lblSSILYOSHead", "lblSSILBelowYOS", "lblSSILAboveYOS", "lblSSILBelowX2", "lblSSILAboveX2"})
            Show(QLatin1String(name), annual);
        if (annual) {
            SetText(QStringLiteral("lblSSILBelowCrediting"), TrimmedPercent(iss.CreditingFactorBelow(), 4));
            SetText(QStringLiteral("lblSSILAboveCrediting"), TrimmedPercent(iss.CreditingFactorAbove(), 4));
            SetText(QStringLiteral("lblSSILBelowYOS"), FormatFloat(QStringLiteral("0.####"), iss.YOS()));
            SetText(QStringLiteral("lblSSILAboveYOS"), FormatFloat(QStringLiteral("0.####"), iss.YOS()));
        } else {
            SetText(QStringLiteral("lblSSILBelowCrediting"), QString::asprintf("%.4f%%", iss.BelowPercent()));
            SetText(QStringLiteral("lblSSILAboveCrediting"), QString::asprintf("%.4f%%", iss.AbovePercent()));
        }
        SetText(QStringLiteral("lblSSILBelowValue"), Money0(iss.BelowValue()));
        SetText(QStringLiteral("lblSSILAboveValue"), Money0(iss.AboveValue()));
        SetText(QStringLiteral("lblSSILTotal"), Money0(aAct.PrePenaltyValue()));
    } else if (method != dbcmNone) {
        SetText(QStringLiteral("lblStdFASHead"), fasTerm);
        SetText(QStringLiteral("lblStdCreditingHead"), creditingTerm);
        const bool yos = aAct.UseAnnualCrediting() && !aAct.MaxPercentCreditingUsed();
        for (const char* name : {"lblStdX2", "lblStdYOSHead", "lblStdYOS"})
            Show(QLatin1String(name), yos);
        if (yos) {
            SetText(QStringLiteral("lblStdCrediting"), TrimmedPercent(aAct.AnnualCrediting(), 4));
            SetText(QStringLiteral("lblStdYOS"), FormatFloat(QStringLiteral("0.####"), aAct.CreditingYOS()));
            const QString hint = QStringLiteral("Total Crediting: ") + TrimmedPercent(aAct.CreditingValue(), 4);
            qobject_cast<QLabel*>(FNamed.value(QStringLiteral("lblStdCrediting")))->setToolTip(hint);
            qobject_cast<QLabel*>(FNamed.value(QStringLiteral("lblStdYOS")))->setToolTip(hint);
        } else {
            SetText(QStringLiteral("lblStdCrediting"), TrimmedPercent(aAct.CreditingValue(), 4));
        }
        SetText(QStringLiteral("lblStdAnnualValue"), Money0(aAct.PrePenaltyValue()));
    }

    // The calculation items.
    TDBEarlyRetire& early = aAct.EarlyRetire();
    const bool penalty = early.IsEarly() && early.PenaltyValue() > Currency();
    Show(QStringLiteral("lciPenalty"), penalty);
    if (penalty) {
        SetText(QStringLiteral("lblPenaltyCaption"), QStringLiteral("Penalty of %1 for Retiring %2 Months Early")
                                                         .arg(TrimmedPercent(early.PenaltyPercent(), 4))
                                                         .arg(early.MonthsEarly()));
        SetText(QStringLiteral("lblPenalty"), Money0(early.PenaltyValue()));
    }
    TDBReduceAccount& reduce = aAct.ReductionPrompt();
    Show(QStringLiteral("lciReduction"), reduce.Visible());
    if (reduce.Visible()) {
        SetText(QStringLiteral("lblReductionCaption"), reduce.Text);
        SetText(QStringLiteral("lblReduction"), Money0(reduce.Value));
    }
    TDBActPrimaryOption* primary = aAct.PrimaryOption();
    const bool divorce = primary && primary->HasDivorceReduction();
    Show(QStringLiteral("lciDivorce"), divorce);
    if (divorce)
        SetText(QStringLiteral("lblDivorce"), Money0(primary->MonthlyDivorceReduct() * 12));
    const bool showPrimary = primary && (penalty || reduce.Visible() || CurrencyDiffers(primary->AnnualValue(), aAct.PrePenaltyValue()));
    Show(QStringLiteral("lciPrimaryValue"), showPrimary);
    if (primary) {
        SetText(QStringLiteral("lblPrimaryValueCaption"), QStringLiteral("Calculated Annual Value for ") + primary->Name());
        SetText(QStringLiteral("lblPrimaryValue"), Money0(primary->AnnualValue()));
    }
    const bool cash = plan && plan->HasRetireActBalance && aAct.CashAct().Active();
    Show(QStringLiteral("lciCashAct"), cash);
    if (cash) {
        const QString name = plan->CashAct ? plan->CashAct->Name : QString();
        SetText(QStringLiteral("lblCashActCaption"), name.isEmpty() ? QStringLiteral("Projected Retirement Balance for Cash Account")
                                                                    : QStringLiteral("Projected %1 Account Balance at Retirement").arg(name));
        SetText(QStringLiteral("lblCashAct"), Money0(aAct.CashAct().RetireBalance()));
    }

    // The federal sections.
    const auto showSection = [this](int aIndex, bool aShow) {
        QWidget* pageWidget = FSectionPages[aIndex];
        // The tabs show only their current page; showing another would draw it over that one.
        if (FSectionTabs) {
            FSectionTabs->setTabVisible(aIndex, aShow);
            return;
        }
        pageWidget->parentWidget()->setVisible(aShow);
        pageWidget->setVisible(aShow);
    };
    showSection(3, federal && fed);
    bool supplement = false;
    bool leave = false;
    if (federal && fed) {
        TTSPAccount* tsp = fed->TSPAct();
        SetText(QStringLiteral("lblTSPPreTax"), tsp ? Money0(tsp->RetireBalance()) : NA);
        TTSPRothAccount* roth = fed->TSPRothAct();
        const bool rothShown = roth && roth->Active();
        Show(QStringLiteral("lblTSPRothHead"), rothShown);
        Show(QStringLiteral("lblTSPRoth"), rothShown);
        if (rothShown)
            SetText(QStringLiteral("lblTSPRoth"), Money0(roth->RetireBalance()));
        const bool preTaxTransfer = tsp && tsp->Withdrawals().HasActiveWithdrawals();
        const bool rothTransfer = rothShown && roth->Withdrawals().HasActiveWithdrawals();
        Show(QStringLiteral("lblTSPPreTaxTransfer"), preTaxTransfer);
        Show(QStringLiteral("lblTSPRothTransfer"), rothTransfer);
        Show(QStringLiteral("lblTSPTransferNote"), preTaxTransfer || rothTransfer);
        QString transfers = QStringLiteral("*");
        if (preTaxTransfer)
            transfers += tsp->Withdrawals().GetDescription();
        if (rothTransfer)
            transfers += QLatin1Char(' ') + roth->Withdrawals().GetDescription();
        SetText(QStringLiteral("lblTSPTransferNote"), transfers.trimmed());
        TFedSupplemental& sup = fed->Supplement();
        supplement = sup.Active();
        if (supplement) {
            SetText(QStringLiteral("lblSupSS62"), Money0(sup.SS62Value()));
            SetText(QStringLiteral("lblSupYOS"), Years(sup.SupplementYOS()));
            SetText(QStringLiteral("lblSupMonthly"), Money0(sup.MonthlyValue()));
            SetText(QStringLiteral("lblSupNote"), sup.Descrip());
        }
        TFedAnnualLeave& al = fed->AnnualLeave();
        leave = al.Active();
        if (leave)
            SetText(QStringLiteral("lblAnnualLeave"),
                    Format(QStringLiteral("%s (Assumes %d accumulated hours and an hourly pay of %s, both at retirement)."),
                           {Money0(al.RetireAnnualLeave()), al.HoursAtRetire(),
                            FormatCurr(QStringLiteral("$#,##0.00;-$#,##0.00"), al.RetireHourlyRate())}));
    }
    showSection(2, supplement);
    showSection(4, leave);

    // A group none of whose items shows takes no room.
    const auto shown = [this](const QString& aName) {
        QWidget* w = FNamed.value(aName);
        return w && w->isVisibleTo(w->parentWidget());
    };
    bool anyItem = false;
    for (const char* item : {"lciPenalty", "lciReduction", "lciDivorce", "lciPrimaryValue", "lciCashAct"})
        anyItem = anyItem || shown(QLatin1String(item));
    Show(QStringLiteral("lcgCalcItems"), anyItem);
    bool anyBlock = anyItem;
    for (const char* block : {"lcgSSILCalc", "lcgStandardCalc", "lcgFASLine"})
        anyBlock = anyBlock || shown(QLatin1String(block));
    showSection(0, anyBlock);

    // The retirement-age options, then the grid.
    for (const char* row : {"Early", "Normal"})
        for (const char* col : {"Date", "Age", "YOS"})
            SetText(QStringLiteral("lbl%1%2").arg(QLatin1String(row), QLatin1String(col)), NA);
    UpdateRetireAgeOptions(aAct);

    if (!FDBOptionsData) {
        FDBOptionsData = std::make_unique<TDBOptionData>(RetireCalcs());
        FDBOptionsData->OnEditedData = [this](TDBOptionData*) {
            QTimer::singleShot(0, this, [page = QPointer<TfrmPensionOverview>(this)] {
                if (!page)
                    return;
                page->RefreshOptionRows();
                page->PlanDataChanged();
            });
        };
        FOptionsGrid->SetModel(FDBOptionsData.get());
    }
    FDBOptionsData->SetDBAct(&aAct);
    FDBOptionsData->MonthsToWait = MonthsToWait();
    FDBOptionsData->SetInMonthsCaption(GapAddSavingsStartCaption(QString(), MonthsToWait()).trimmed());
    FColumnChecks.value(QStringLiteral("chkSavingsToday"))->setText(GapAddSavingsCaption(aPerson, GetPersonFirstName(WorkingWith())));
    FColumnChecks.value(QStringLiteral("chkSavingsInMonths"))
        ->setText(GapAddSavingsStartCaption(GapAddSavingsCaption(aPerson, GetPersonFirstName(WorkingWith())), MonthsToWait()));
    UpdateColumns();
    // The rows recalculate the analysis once per option: after this event.
    QTimer::singleShot(0, this, [page = QPointer<TfrmPensionOverview>(this)] {
        if (page)
            page->RefreshOptionRows();
    });
}

void TfrmPensionOverview::UpdateRetireAgeOptions(TDBAccount& aAct)
{
    TDBPlan* plan = aAct.DBPlan();
    const bool allowed = plan && plan->EarlyRetire && plan->EarlyRetire->Allowed;
    TDBRetireEligibilityRecord normal;
    TDBRetireEligibilityRecord early;
    aAct.EarliestNormalRetirement(normal);
    if (allowed)
        aAct.EarliestEarlyRetirement(early);
    Show(QStringLiteral("lciEarlyRetire"), allowed);
    const auto fill = [this](const char* aRow, double aDate, double aAge, double aYOS) {
        const QString r = QLatin1String(aRow);
        SetText(QStringLiteral("lbl%1Date").arg(r), aDate > 0 ? MonthYear(aDate) : NA);
        SetText(QStringLiteral("lbl%1Age").arg(r), aAge > 0 ? Years(aAge) : NA);
        SetText(QStringLiteral("lbl%1YOS").arg(r), aYOS > 0 ? Years(aYOS) : NA);
    };
    if (allowed && early.SameDate > 0 && early.SameDate < normal.SameDate)
        fill("Early", early.SameDate, early.SameAge, early.SameYOS);
    else
        fill("Early", 0, 0, 0);
    fill("Normal", normal.SameDate, normal.SameAge, normal.SameYOS);
    Show(QStringLiteral("lblDeferredNote"), aAct.DeferredRetire().Data().Election() != 0);

    // Separation before the benefit starts: debug mode only, ticked, not for a
    // federal plan, and while the retirement-age options are on screen.
    const bool onScreen = !FSectionTabs || FSectionTabs->currentIndex() == 1;
    const bool separation = TZARQBaseForm::DebugMode() && FchkShowSeparation && FchkShowSeparation->isChecked() &&
                            plan && !GetIsFederalPlan(aAct.PlanID()) && onScreen;
    Show(QStringLiteral("lcgSeparation"), separation);
    if (FchkShowSeparation)
        FchkShowSeparation->setVisible(TZARQBaseForm::DebugMode() && plan && !GetIsFederalPlan(aAct.PlanID()));
    const auto fillSeparation = [this](const char* aRow, const TDBRetireEligibilityRecord* aRecord) {
        const QString r = QLatin1String(aRow);
        const bool has = aRecord && aRecord->LeaveDate > 0;
        SetText(QStringLiteral("lbl%1LeaveDate").arg(r), has ? MonthYear(aRecord->LeaveDate) : NA);
        SetText(QStringLiteral("lbl%1LeaveAge").arg(r), has && aRecord->LeaveAge > 0 ? Years(aRecord->LeaveAge) : NA);
        SetText(QStringLiteral("lbl%1LeaveYOS").arg(r), has && aRecord->LeaveYOS > 0 ? Years(aRecord->LeaveYOS) : NA);
        SetText(QStringLiteral("lbl%1StartDate").arg(r), has && aRecord->StartDate > 0 ? MonthYear(aRecord->StartDate) : NA);
        SetText(QStringLiteral("lbl%1StartAge").arg(r), has && aRecord->StartAge > 0 ? Years(aRecord->StartAge) : NA);
    };
    if (!separation) {
        fillSeparation("Early", nullptr);
        fillSeparation("Normal", nullptr);
        return;
    }
    // The early separation shows when it comes first, or at the same time with an earlier benefit.
    const bool earlyFirst = allowed && early.LeaveDate > 0 &&
                            (early.LeaveDate < normal.LeaveDate ||
                             (early.LeaveDate == normal.LeaveDate && normal.StartDate > early.StartDate));
    fillSeparation("Early", earlyFirst ? &early : nullptr);
    fillSeparation("Normal", &normal);
}

void TfrmPensionOverview::RefreshOptionRows()
{
    if (!FDBOptionsData || !FDBOptionsData->DBAct())
        return;
    ++FLoading;
    try {
        FDBOptionsData->UpdateData();
    } catch (...) {
        // The rows stay as they were; the account's own option is back (the data's guard).
    }
    --FLoading;
    const int rows = std::clamp(FDBOptionsData->RecordCount(), 3, 10);
    FGridRows = rows;
    QTreeView* view = FOptionsGrid->View();
    const int rowHeight = FDBOptionsData->RecordCount() > 0 ? std::max(view->sizeHintForRow(0), fontMetrics().height() + 6)
                                                            : fontMetrics().height() + 6;
    view->setFixedHeight(view->header()->sizeHint().height() + rowHeight * rows + 2);
    for (int c = 0; c < dboiCount; ++c)
        view->resizeColumnToContents(c);
}

void TfrmPensionOverview::UpdateNotes(TRetirePerson& aPerson)
{
    TPensionAccount* pension = aPerson.PensionActType() != pptNone ? aPerson.Pension() : nullptr;
    const bool shown = pension && !pension->Notations().isEmpty();
    Show(QStringLiteral("lcgCalcNotes"), shown);
    if (!shown)
        return;
    SetText(QStringLiteral("lblCalcNotes"), OverviewNotesText(*pension));
}

QString OverviewNotesText(const TPensionAccount& aPension)
{
    const QStringList& notes = aPension.Notations();
    if (notes.size() == 1)
        return notes.first();
    QStringList lines;
    for (int i = 0; i < notes.size(); ++i)
        lines << (aPension.NotationID(i) < 0 ? QStringLiteral("[Debug %1] %2") : QStringLiteral("(%1) %2"))
                     .arg(i + 1)
                     .arg(notes[i].trimmed());
    return lines.join(QLatin1Char('\n'));
}

void TfrmPensionOverview::UpdateMessages()
{
    TRetireActMsgs msgs;
    RetireCalcs().GetOtherActMsgs(msgs);
    FMessages->clear();
    Show(QStringLiteral("lcgActMessages"), msgs.Count() > 0);
    for (int i = 0; i < msgs.Count(); ++i) {
        const TRetireActMsg& m = msgs.Items(i);
        auto* item = new QTreeWidgetItem(FMessages, QStringList{QString(), m.ActName, m.Text});
        item->setData(0, Qt::UserRole, TRetireActMsg::ImageName(m.MsgType));
        item->setIcon(0, LoadGlyphFromResource(TRetireActMsg::ImageName(m.MsgType)));
    }
    const int rows = std::clamp(msgs.Count(), 3, 8);
    FMessages->setFixedHeight(FMessages->header()->sizeHint().height() + rows * (fontMetrics().height() + 6) + 4);
}

QStringList TfrmPensionOverview::MessageRows() const
{
    QStringList rows;
    for (int i = 0; i < FMessages->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = FMessages->topLevelItem(i);
        rows << item->data(0, Qt::UserRole).toString() + QLatin1Char('|') + item->text(1) + QLatin1Char('|') + item->text(2);
    }
    return rows;
}

void TfrmPensionOverview::ShowFASMethod(QWidget* aButton)
{
    TDBAccount* act = GetWorkingPerson().DBAct();
    if (!act)
        return;
    auto* dialog = new TfrmDBFASMethod(this, *act);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this, dialog](int) {
        FASMethodChosen(dialog->DBAct(), dialog->DataChanged());
    });
    const QRect control(aButton->mapToGlobal(QPoint(0, 0)), aButton->size());
    const QRect desktop = aButton->screen() ? aButton->screen()->availableGeometry() : QRect(0, 0, 1600, 1000);
    dialog->adjustSize();
    dialog->move(TfrmDBFASMethod::Placement(control, dialog->size(), desktop));
    dialog->show();
}

void TfrmPensionOverview::FASMethodChosen(TDBAccount& aAccount, bool aChanged)
{
    if (!aChanged)
        return;
    if (dmMasterAssigned()) {
        TFBDataSet& row = dmMaster().GetCSDataset(WorkingWith());
        if (row.Active()) {
            if (row.State() != TDataSetState::dsEdit && row.State() != TDataSetState::dsInsert)
                row.Edit();
            TfrmDBFASMethod::StoreToPersonRow(aAccount, row);
        }
    }
    PlanDataChanged();
    SetDirty(true);
    QTimer::singleShot(0, this, [page = QPointer<TfrmPensionOverview>(this)] {
        if (page && page->isVisible())
            page->UpdateDisplay(pasDisplay);
    });
}

void RegisterOverviewPage()
{
    if (DBCalcFormClasses().IndexByClass(TfrmPensionOverview::ClassInfo()) < 0)
        RegisterDBCalcForm(TfrmPensionOverview::ClassInfo());
}

void TfrmPensionOverview::GetCapture(TCaptureList& aList)
{
    aList.append({FContent, QStringLiteral("Overview")});
}
