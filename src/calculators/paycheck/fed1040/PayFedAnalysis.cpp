#include "calculators/paycheck/fed1040/PayFedAnalysis.h"

#include "calculators/paycheck/PayCalcsFrame.h"
#include "calculators/paycheck/fed1040/PayFed1040Values.h"
#include "calculators/paycheck/fed1040/PayFedDialogs.h"
#include "calculators/paycheck/fed1040/PayFedInput.h"
#include "engine/projection/storage/dmPayCalc.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PaySetup.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Fed1040.h"
#include "model/tax/paycheck/Paycheck.h"
#include "ui/foundation/ImageRoutines.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

Tfrm1040Analysis::Tfrm1040Analysis(QWidget* aOwner)
    : TZARQBaseForm(aOwner, Qt::Widget), FPaySetup(Config().Get<TPaySetup>())
{
    // A page of the calculator, not a window of its own.
    setWindowFlags(Qt::Widget);
    setObjectName(QStringLiteral("frm1040Analysis"));
    setWindowTitle(QStringLiteral("1040 Input"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);

    pnlData = new QWidget(this);
    pnlData->setObjectName(QStringLiteral("pnlData"));
    auto* data = new QVBoxLayout(pnlData);
    FframeInput = new Tframe1040Input(pnlData);
    data->addWidget(FframeInput);
    auto* line = new QFrame(pnlData);
    line->setFixedHeight(2);
    line->setStyleSheet(QStringLiteral("background-color: navy;"));
    data->addWidget(line);
    btn1040Calcs = new QPushButton(LoadGlyphFromResource(QStringLiteral("CALCULATOR_16")),
                                   QStringLiteral("Show 104&0 Analysis"), pnlData);
    btn1040Calcs->setFocusPolicy(Qt::NoFocus);
    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    footer->addWidget(btn1040Calcs);
    footer->addStretch(1);
    data->addLayout(footer);
    data->addStretch(1);
    root->addWidget(pnlData, 1);

    pnl1040Calcs = new QWidget(this);
    pnl1040Calcs->setObjectName(QStringLiteral("pnl1040Calcs"));
    auto* calcs = new QVBoxLayout(pnl1040Calcs);
    calcs->setContentsMargins(0, 0, 0, 0);
    pnl1040CalcHeader = new QWidget(pnl1040Calcs);
    auto* header = new QHBoxLayout(pnl1040CalcHeader);
    btnShow1040Input = new QPushButton(LoadGlyphFromResource(QStringLiteral("CALCULATOR_16")),
                                       QStringLiteral("Show 104&0 Input"), pnl1040CalcHeader);
    btnShow1040Input->setFocusPolicy(Qt::NoFocus);
    header->addStretch(1);
    header->addWidget(btnShow1040Input);
    header->addStretch(1);
    pnl1040CalcHeader->hide();
    calcs->addWidget(pnl1040CalcHeader);
    auto* framesScroll = new QScrollArea(pnl1040Calcs);
    framesScroll->setWidgetResizable(true);
    framesScroll->setFrameShape(QFrame::NoFrame);
    auto* frames = new QWidget(framesScroll);
    frames->setObjectName(QStringLiteral("pnlFrames"));
    auto* framesRow = new QHBoxLayout(frames);
    framesRow->setContentsMargins(0, 0, 0, 0);
    framesRow->setSpacing(5);
    framesScroll->setWidget(frames);
    calcs->addWidget(framesScroll, 1);
    root->addWidget(pnl1040Calcs, 1);
    pnl1040Calcs->hide();

    FframeInput->OnDataChanged = [this] {
        QTimer::singleShot(0, this, [this] { InputDataChanged(); });
    };
    connect(btn1040Calcs, &QPushButton::clicked, this, [this] { ShowCalcs(); });
    connect(btnShow1040Input, &QPushButton::clicked, this, [this] { ShowInput(); });
}

Tfrm1040Analysis::~Tfrm1040Analysis()
{
    FDestroying = true;
    if (FdmPayCalcs)
        FdmPayCalcs->Federal().OnGetActiveScenario = nullptr;
}

void Tfrm1040Analysis::SetdmPayCalcs(TdmPayCalc* aValue)
{
    if (FdmPayCalcs)
        FdmPayCalcs->Federal().OnGetActiveScenario = nullptr;
    FdmPayCalcs = aValue;
    FframeInput->SetdmPayCalcs(aValue);
    if (!FdmPayCalcs)
        return;
    FdmPayCalcs->Federal().OnGetActiveScenario = [this](TPaycheckIllustrationType aCurrent,
                                                        TPaycheckIllustrationType& aScenario) {
        // The paycheck frame answers; an estimate asked for early makes it,
        // but never from inside its own making.
        if (!FframePayCalcs && !FCreating)
            while (!FframePayCalcs && !FDestroying)
                CreateNextCalcFrame(false);
        if (FdmPayCalcs->PreparingPrint() || !FframePayCalcs)
            aScenario = aCurrent;
        else
            aScenario = FframePayCalcs->Prop1Scenario();
    };
}

TClientSpouse Tfrm1040Analysis::ActivePerson() const
{
    return FframePayCalcs ? FframePayCalcs->ActivePerson() : csClient;
}

TPaycheckIllustrationType Tfrm1040Analysis::ActiveScenario() const
{
    return FframePayCalcs ? FframePayCalcs->Prop1Scenario() : FActiveScenario;
}

bool Tfrm1040Analysis::ShowingInput() const { return !pnlData->isHidden(); }

bool Tfrm1040Analysis::ShowingCalcs() const { return !pnl1040Calcs->isHidden(); }

bool Tfrm1040Analysis::AllowContribSolver() const
{
    return FframePayCalcs && FframePayCalcs->AllowContribSolver();
}

void Tfrm1040Analysis::ContribSolver()
{
    if (FframePayCalcs)
        FframePayCalcs->ContribSolver();
}

void Tfrm1040Analysis::ShowInput()
{
    pnlData->show();
    pnl1040Calcs->hide();
    pnl1040CalcHeader->hide();
    for (QWidget* w : {static_cast<QWidget*>(FframePayCalcs), static_cast<QWidget*>(FframeValues)})
        if (w)
            w->setEnabled(false);
    if (OnStateChanged)
        OnStateChanged();
}

void Tfrm1040Analysis::ShowCalcs()
{
    pnlData->hide();
    pnl1040Calcs->show();
    pnl1040CalcHeader->show();
    if (!FCalcsLoaded)
        CreateNextCalcFrame(true);
    FframeInput->AssignFromEditors();
    FframePayCalcs->setEnabled(true);
    FframeValues->setEnabled(true);
    FframeValues->AssignAll();
    if (OnStateChanged)
        OnStateChanged();
}

void Tfrm1040Analysis::showEvent(QShowEvent* aEvent)
{
    TZARQBaseForm::showEvent(aEvent);
    if (FdmPayCalcs)
        FdmPayCalcs->Federal().Invalidate();
    if (FCalcsLoaded)
        FframeInput->AssignFromEditors();
    else
        QTimer::singleShot(0, this, [this] { CreateNextCalcFrame2(); });
}

void Tfrm1040Analysis::CreateNextCalcFrame2()
{
    if (FDestroying || FCalcsLoaded)
        return;
    CreateNextCalcFrame(false);
    if (!FDestroying && !FCalcsLoaded)
        QTimer::singleShot(0, this, [this] { CreateNextCalcFrame2(); });
}

void Tfrm1040Analysis::CreateNextCalcFrame(bool aAll)
{
    if (!FdmPayCalcs || FCreating || FCalcsLoaded)
        return;
    FCreating = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TEnd
    {
        bool& Creating;
        ~TEnd()
        {
            Creating = false;
            QApplication::restoreOverrideCursor();
        }
    } end{FCreating};
    QWidget* frames = pnl1040Calcs->findChild<QWidget*>(QStringLiteral("pnlFrames"));
    auto* row = static_cast<QHBoxLayout*>(frames->layout());
    do {
        if (!FframePayCalcs) {
            FframePayCalcs = new TframePayCalcs(frames, pif1040, FdmPayCalcs->Paychecks());
            FframePayCalcs->setObjectName(QStringLiteral("framePayCalcs1040"));
            row->addWidget(FframePayCalcs, 0, Qt::AlignTop);
            FframePayCalcs->setEnabled(aAll);
            FframePayCalcs->SetHasSpousePaycheck(FdmPayCalcs->SpouseVisible());
            FframePayCalcs->OnUpdateActionStates = [this](QObject*) {
                if (OnStateChanged)
                    OnStateChanged();
            };
            FframePayCalcs->OnScenarioChanged = [this](QObject*) { UpdateProposedScenario(); };
            FframePayCalcs->OnDataChanged = [this](QObject*) {
                FdmPayCalcs->Federal().GetReturn(FframePayCalcs->Prop1Scenario()).Invalidate();
                QTimer::singleShot(0, this, [this] { CalcsDataChanged(); });
            };
            TPaycheckIllustrationType prop = pitProposed1;
            switch (FPaySetup.Initial1040Ill) {
            case tfiiActivePaycheck: prop = FActiveScenario == pitCurrent ? pitProposed1 : FActiveScenario; break;
            case tfiiWholeYear: prop = pitWholeYear; break;
            case tfiiPartialYear: prop = pitPartialYear; break;
            case tfiiProposed1: prop = pitProposed1; break;
            }
            FframePayCalcs->SetProp1Scenario(prop);
            FframePayCalcs->SetActivePerson(csClient);
            ConfigControls(FframePayCalcs);
        } else if (!FPayWidthDone) {
            UpdateFrameWidths();
        } else if (!FframeValues) {
            FframeValues = new Tframe1040Values(frames, FdmPayCalcs->Federal());
            row->addWidget(FframeValues, 1, Qt::AlignTop);
            FframeValues->setEnabled(aAll);
            FframeValues->OnSetFederalRefund = [this](QObject*, Currency aValue) { SetFederalRefund(aValue); };
            FframeValues->OnChangeFederalRefund = [this](QObject*, TFedRefundChange aDirection) {
                FframePayCalcs->ChangeAllowances(pcsProposed1, aDirection == frcDecrease ? 1 : -1, true);
                FframeValues->AssignAll();
            };
            FframeValues->OnShowIncomeLog = [this](const QString& aCaption, TPayIncomeEvents& aLog) {
                TfrmFedIncomeLog log(this, aLog, aCaption);
                log.move(QCursor::pos());
                log.exec();
            };
            ConfigControls(FframeValues);
            UpdateProposedScenario();
            UpdatePersonFlags();
        } else if (!FValuesWidthDone) {
            UpdateFrameWidths();
        } else {
            FframePayCalcs->show();
            FframeValues->show();
            FCalcsLoaded = true;
            QTimer::singleShot(0, this, [this] { UpdateFrameWidths(); });
        }
    } while (aAll && !FCalcsLoaded);
}

void Tfrm1040Analysis::UpdateFrameWidths()
{
    if (FframePayCalcs) {
        FframePayCalcs->setFixedWidth(FframePayCalcs->sizeHint().width() + 10);
        FPayWidthDone = true;
    }
    if (FframeValues) {
        FframeValues->setMinimumWidth(FframeValues->RequiredWidth() + 10);
        FValuesWidthDone = true;
    }
}

void Tfrm1040Analysis::UpdateProposedScenario()
{
    if (!FframePayCalcs || !FframeValues)
        return;
    FdmPayCalcs->Federal().Invalidate();
    FframeValues->SetProposedScenario(FframePayCalcs->Prop1Scenario());
    FframeValues->AssignProposed();
}

void Tfrm1040Analysis::UpdatePersonFlags()
{
    FframePayCalcs->SetHasSpousePaycheck(FdmPayCalcs->SpouseVisible());
    FframePayCalcs->SetActivePerson(csClient);
    auto match = [this](TClientSpouse aCS) {
        const TEmployer* er = FdmPayCalcs->Paycheck(aCS, pitCurrent).Employer();
        return er && er->TSA().HasERContrib();
    };
    FframeValues->ClientHasERMatch = match(csClient);
    FframeValues->HasSpouse = FdmPayCalcs->SpouseVisible();
    if (FframeValues->HasSpouse)
        FframeValues->SpouseHasERMatch = match(csSpouse);
}

void Tfrm1040Analysis::SetFederalRefund(Currency aNewValue)
{
    FdmPayCalcs->Federal().GetReturn(FframePayCalcs->Prop1Scenario()).SetRefund(aNewValue);
    FframePayCalcs->AssignToEditors();
    FframeValues->AssignProposed();
}

void Tfrm1040Analysis::FitInputHeight()
{
    if (FframeInput->AllowAccessSize())
        pnlData->setMinimumHeight(FframeInput->RequiredHeight() + btn1040Calcs->sizeHint().height());
}

void Tfrm1040Analysis::RefreshDisplay()
{
    if (!FdmPayCalcs)
        return;
    FframeInput->UpdateVisibleControls();
    QTimer::singleShot(0, this, [this] { FitInputHeight(); });
    TFed1040Calcs& fed = FdmPayCalcs->Federal();
    // The active paycheck's take-home pay, to the cent.
    const Currency thp = Currency(std::round(FdmPayCalcs->Paycheck(csClient, FActiveScenario).THP().ToDouble() * 100) / 100);
    if (fed.Current().Refund() > Currency()) {
        fed.WholeYear().FactorRefund(thp);
        fed.PartialYear().FactorRefund(thp);
    } else {
        for (TPaycheckIllustrationType it : {pitWholeYear, pitPartialYear}) {
            TPaycheck& p = FdmPayCalcs->Paycheck(csClient, it);
            p.SetChangeInPayLine(pciplTSAPreTax);
            p.SetNetPay(thp);
        }
        fed.Invalidate();
    }
    if (FframePayCalcs)
        FframePayCalcs->EmployerFileChanged();
    if (FframeValues) {
        UpdatePersonFlags();
        FframeValues->AssignAll();
    }
}

void Tfrm1040Analysis::AssignPaycheckToEditors()
{
    if (!FframePayCalcs)
        return;
    FframePayCalcs->AssignToEditors();
    FframeValues->AssignAll();
}

void Tfrm1040Analysis::InputDataChanged()
{
    if (FframeValues)
        RefreshDisplay();
    if (OnDataChanged)
        OnDataChanged();
}

void Tfrm1040Analysis::CalcsDataChanged()
{
    if (FframeValues)
        FframeValues->AssignAll();
    if (OnDataChanged)
        OnDataChanged();
}
