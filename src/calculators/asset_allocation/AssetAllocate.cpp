#include "calculators/asset_allocation/AssetAllocate.h"

#include "calculators/asset_allocation/AAClientData.h"
#include "calculators/asset_allocation/AAPortfolioOptions.h"
#include "calculators/asset_allocation/AAQuestionnaireFrame.h"
#include "calculators/asset_allocation/AssetAllocPrintDM.h"
#include "calculators/asset_allocation/AssetAllocateDM.h"
#include "calculators/common/CalcEditors.h"
#include "foundation/routines/TraceRoutines.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportGraphics.h"
#include "ui/foundation/DrawnIcons.h"
#include "ui/framework/ReportCatalogue.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QActionGroup>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

std::function<int(QWidget*, const TQuestionnaireNames&, int)> TfrmChildAssetAllocate::SelectQuestionnaire =
    [](QWidget* aOwner, const TQuestionnaireNames& aNames, int aDefaultID) {
        TfrmAssetAllocSelect dialog(aOwner, aNames, aDefaultID);
        return dialog.exec() == QDialog::Accepted ? dialog.QuestionnaireID() : -1;
    };

std::function<void(QWidget*, const QString&, const QString&)> TfrmChildAssetAllocate::ShowError =
    [](QWidget* aOwner, const QString& aTitle, const QString& aText) { QMessageBox::critical(aOwner, aTitle, aText); };

// The selection dialog

TfrmAssetAllocSelect::TfrmAssetAllocSelect(QWidget* aOwner, const TQuestionnaireNames& aNames, int aDefaultID)
    : QDialog(aOwner)
{
    setWindowTitle(QStringLiteral("Asset Allocation Questionnaire"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    comAssetCompany = new QComboBox(this);
    TQuestionnaireNames sorted;
    sorted.Assign(aNames);
    sorted.SortByName();
    for (int i = 0; i < sorted.Count(); ++i)
        comAssetCompany->addItem(sorted[i]->Name, sorted[i]->ID);
    const int at = comAssetCompany->findData(aDefaultID);
    comAssetCompany->setCurrentIndex(at >= 0 ? at : (comAssetCompany->count() ? 0 : -1));
    form->addRow(QStringLiteral("Asset Allocation Model"), comAssetCompany);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TfrmAssetAllocSelect::QuestionnaireID() const
{
    const QVariant v = comAssetCompany->currentData();
    return v.isValid() ? v.toInt() : -1;
}

// The window

TfrmChildAssetAllocate::TfrmChildAssetAllocate(QWidget* aOwner, const TCalcClientSource* aSource)
    : TCalculateForm(&ClassInfo(), aOwner), FSource(aSource ? *aSource : TCalcClientSource::OpenClient())
{
    setObjectName(QStringLiteral("TfrmChildAssetAllocate"));
    setWindowTitle(QStringLiteral("Asset Allocation"));
    TAssetAllocConfig& config = AssetAllocConfig();
    FPrintConfig = std::make_unique<TAssetAllocPrintConfig>();
    FdmAssetAllocPrint = std::make_unique<TdmAssetAllocPrint>(&config);
    FQMethod = config.QuestionnaireMethod;
    FdmAAClientData = std::make_unique<TdmAAClientData>(*FSource.DB);

    QVBoxLayout* v = CalcBodyLayout(Body());
    pages = new QStackedWidget(Body());
    FframeQuestions = new TframeAAQuestionnaire(pages, FQMethod, config.ShowAnswersScore);
    FfrmPortfolio = new TfrmPortfolioOptions(pages);
    pages->addWidget(FframeQuestions);
    pages->addWidget(FfrmPortfolio);
    v->addWidget(pages, 1);
    FframeQuestions->OnStatusChanged = [this] {
        if (FLoading == 0)
            FDataChanged = true;
        UpdateStatus();
    };
    FframeQuestions->OnNextPage = [this] { NextPage(); };
    FframeQuestions->OnPriorPage = [this] { PriorPage(); };

    auto* footer = new QHBoxLayout;
    btnQuestionnaire = new QToolButton(Body());
    btnQuestionnaire->setObjectName(QStringLiteral("btnQuestionnaire"));
    btnQuestionnaire->setPopupMode(QToolButton::InstantPopup);
    btnQuestionnaire->setToolButtonStyle(Qt::ToolButtonTextOnly);
    dxpumQuestionnaires = new QMenu(btnQuestionnaire);
    btnQuestionnaire->setMenu(dxpumQuestionnaires);
    pnlQuestionnaireStatus = new QLabel(Body());
    pnlQuestionnaireStatus->setObjectName(QStringLiteral("pnlQuestionnaireStatus"));
    btnPrior = new QPushButton(QStringLiteral("P&rior"), Body());
    btnPrior->setObjectName(QStringLiteral("btnPrior"));
    btnPrior->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    btnNext = new QPushButton(QStringLiteral("&Next"), Body());
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    btnNext->setLayoutDirection(Qt::RightToLeft);
    footer->addWidget(btnQuestionnaire);
    footer->addWidget(pnlQuestionnaireStatus, 1);
    footer->addWidget(btnPrior);
    footer->addWidget(btnNext);
    v->addLayout(footer);
    connect(btnNext, &QPushButton::clicked, this, [this] { NextPage(); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { PriorPage(); });
    BuildQuestionnaireMenu();
    pages->setCurrentWidget(FfrmPortfolio);
    FPageNu = 1;
    resize(860, 680);
}

TfrmChildAssetAllocate::~TfrmChildAssetAllocate() = default;

const TCalculateFormClassInfo& TfrmChildAssetAllocate::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo c;
        c.ClassName = QStringLiteral("TfrmChildAssetAllocate");
        c.Name = QStringLiteral("Allocation");
        c.ShortName = QStringLiteral("Allocate");
        c.KeyTip = QStringLiteral("AA");
        c.Description = QStringLiteral("Provides an asset allocation questionnaire and recommended portfolio.");
        c.HelpText = QStringLiteral(
            "The client answers a risk questionnaire: click an answer or press its letter (N goes to the next page, "
            "R to the prior one). When every question is answered, Next shows the score and the recommended model "
            "portfolio with its funds. The menu at the bottom left chooses another questionnaire. The answers are "
            "saved with the client; the report prints the questions, the answers and the portfolios.");
        c.ResourceName = QStringLiteral("ASSETALLOC");
        c.CalculatorOrder = 600;
        c.CalcType = tctAssetAlloc;
        c.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmChildAssetAllocate(aOwner); };
        return c;
    }();
    return info;
}

void TfrmChildAssetAllocate::BuildQuestionnaireMenu()
{
    dxpumQuestionnaires->clear();
    TQuestionnaireNames names;
    try {
        dmAssetAllocate().GetQuestionnaireList(names);
    } catch (const Exception& e) {
        Trace::TraceValue(QStringLiteral("Questionnaire list"), e.Message());
    }
    auto* group = new QActionGroup(dxpumQuestionnaires);
    for (int i = 0; i < names.Count(); ++i) {
        QAction* a = dxpumQuestionnaires->addAction(names[i]->Name);
        a->setCheckable(true);
        a->setData(names[i]->ID);
        group->addAction(a);
        const int id = names[i]->ID;
        connect(a, &QAction::triggered, this, [this, id] { ChooseQuestionnaire(id); });
    }
}

void TfrmChildAssetAllocate::ChooseQuestionnaire(int aID)
{
    Trace::TraceMsg(QStringLiteral("QuestionnaireClicked"));
    if (FLoading == 0)
        FDataChanged = true;
    FframeQuestions->SaveClient(FClientOptionsStrL, false);
    FQuestionnaireID = aID;
    LoadQuestionnaire();
}

int TfrmChildAssetAllocate::FirstPage() const
{
    return FQuestionnaire && FQuestionnaire->ReportData.HasHeader() &&
                   FQuestionnaire->ReportData.HeaderDisplayOption == aahdoSeparatePage
               ? 0
               : 1;
}

int TfrmChildAssetAllocate::PortfolioPage() const
{
    if (FQMethod == aaqmAllQuestions)
        return 2;
    return (FQuestionnaire ? FQuestionnaire->Questions.Count() : 0) + 1;
}

void TfrmChildAssetAllocate::RequestClose()
{
    QTimer::singleShot(0, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
}

void TfrmChildAssetAllocate::LoadQuestionnaire()
{
    Trace::TraceMsg(QStringLiteral("LoadQuestionnaire"));
    TdmAssetAllocate& dm = dmAssetAllocate();
    FQuestionnaire = FQuestionnaireID >= 0 ? dm.GetQuestionnaire(FQuestionnaireID) : nullptr;
    if (!FQuestionnaire) {
        TQuestionnaireNames names;
        dm.GetQuestionnaireList(names);
        int chosen = -1;
        if (names.Count() == 1)
            chosen = names[0]->ID;
        else if (names.Count() > 1) {
            chosen = SelectQuestionnaire ? SelectQuestionnaire(this, names, dm.DefaultQuestionnaireID()) : -1;
            if (chosen < 0) {
                FCancelled = true;
                RequestClose();
            }
        }
        FQuestionnaire = chosen >= 0 ? dm.GetQuestionnaire(chosen) : nullptr;
    }
    if (FQuestionnaire) {
        if (!FQuestionnaire->FullyLoaded()) {
            const int id = FQuestionnaire->ID;
            dm.ClearQuestionnaire(id);
            FQuestionnaire = dm.GetQuestionnaire(id);
        }
    }
    if (FQuestionnaire) {
        FQuestionnaireID = FQuestionnaire->ID;
        FPageNu = FirstPage();
        FQuestionnaire->Questions.SortList();
        FframeQuestions->LoadQuestionnaire(FQuestionnaire, FPageNu);
        if (FPageNu > 0)
            FframeQuestions->LoadClient(FClientOptionsStrL);
        UpdatePage();
    } else {
        FQuestionnaireID = -1;
    }
    for (QAction* a : dxpumQuestionnaires->actions())
        a->setChecked(a->data().toInt() == FQuestionnaireID);
}

void TfrmChildAssetAllocate::UpdatePage()
{
    const QString caption = FQuestionnaire ? FQuestionnaire->Name : QStringLiteral("N/A");
    btnQuestionnaire->setText(caption);
    btnQuestionnaire->setMinimumWidth(std::max(100, btnQuestionnaire->fontMetrics().horizontalAdvance(caption) + 48));
    const bool questions = FPageNu < PortfolioPage();
    const bool wasHidden = pages->currentWidget() != FframeQuestions;
    pages->setCurrentWidget(questions ? static_cast<QWidget*>(FframeQuestions) : FfrmPortfolio);
    if (questions && wasHidden)
        QTimer::singleShot(0, this, [this] {
            if (FframeQuestions->GridVisible())
                FframeQuestions->grdQandA->setFocus();
        });
    if (!questions) {
        double s1 = 0, s2 = 0;
        FframeQuestions->GetQuestionnaireScoring(s1, s2);
        FfrmPortfolio->UpdateValues(FQuestionnaireID, s1, s2, FQuestionnaire);
    } else if (FQMethod == aaqmSingleQuestion) {
        ++FLoading;
        QStringList answers;
        FframeQuestions->SaveClient(answers, false);
        FframeQuestions->LoadQuestionnaire(FQuestionnaire, FPageNu);
        if (FPageNu > 0)
            FframeQuestions->LoadClient(answers);
        --FLoading;
    }
    UpdateStatus();
}

void TfrmChildAssetAllocate::UpdateStatus()
{
    const int count = FQuestionnaire ? FQuestionnaire->Questions.Count() : 0;
    if (FQMethod == aaqmAllQuestions)
        pnlQuestionnaireStatus->setText(
            QStringLiteral("%1 of %2 Questions Answered").arg(std::max(0, FframeQuestions->QuestionsAnswered())).arg(count));
    else if (FPageNu == 0)
        pnlQuestionnaireStatus->setText(QStringLiteral("Preamble"));
    else if (FPageNu > count)
        pnlQuestionnaireStatus->setText(QStringLiteral("Portfolio"));
    else
        pnlQuestionnaireStatus->setText(QStringLiteral("Question %1 of %2").arg(FPageNu).arg(count));
    btnPrior->setEnabled(FPageNu > FirstPage());
    bool next = false;
    if (FQuestionnaire) {
        if (FQMethod == aaqmSingleQuestion)
            next = FframeQuestions->QuestionnaireCompleted() && FPageNu <= count;
        else
            next = FPageNu == 0 || (FPageNu == 1 && FframeQuestions->QuestionnaireCompleted());
    }
    btnNext->setEnabled(next);
    if (next && FframeQuestions->GridVisible() && isVisible())
        btnNext->setFocus();
}

void TfrmChildAssetAllocate::NextPage()
{
    if (!btnNext->isEnabled())
        return;
    ++FPageNu;
    UpdatePage();
}

void TfrmChildAssetAllocate::PriorPage()
{
    if (!btnPrior->isEnabled())
        return;
    --FPageNu;
    UpdatePage();
}

void TfrmChildAssetAllocate::keyPressEvent(QKeyEvent* aEvent)
{
    if (pages->currentWidget() == FframeQuestions && FframeQuestions->ProcessKeyStroke(aEvent->key(), aEvent->modifiers()))
        return;
    TCalculateForm::keyPressEvent(aEvent);
}

bool TfrmChildAssetAllocate::LoadClient()
{
    Trace::TraceMsg(QStringLiteral("LoadClient"));
    ++FLoading;
    if (FQuestionnaireID < 0)
        FQuestionnaireID = AssetAllocConfig().DefaultQuestionnaireID();
    FdmAAClientData->LoadClient(FSource.Client(), FQuestionnaireID, FClientOptionsStrL);
    LoadQuestionnaire();
    FDataChanged = false;
    if (FQuestionnaire) {
        FframeQuestions->LoadQuestionnaire(FQuestionnaire, FPageNu);
        if (FPageNu > 0)
            FframeQuestions->LoadClient(FClientOptionsStrL);
        FPageNu = FirstPage();
        --FLoading;
        if (FQuestionnaire->Questions.Count() > 0) {
            UpdatePage();
            return true;
        }
        if (ShowError)
            ShowError(this, QStringLiteral("Asset Allocation"),
                      QStringLiteral("No questionnaire found for asset allocation model. Select in System/Setup/"
                                     "Calculators. Calculator closing."));
        FCancelled = true;
        RequestClose();
        return false;
    }
    if (!FCancelled && ShowError)
        ShowError(this, QStringLiteral("Unable to Start Asset Allocation Calculator"),
                  QStringLiteral("No asset allocation questionnaires are available. To add your own Asset Allocation "
                                 "Questionnaire, please contact Halvorn Solutions\u00AE at ") +
                      AssetAllocConfig().SupportPhone + QLatin1Char('.'));
    FCancelled = true;
    --FLoading;
    return false;
}

void TfrmChildAssetAllocate::BeforeSave()
{
    FframeQuestions->SaveClient(FClientOptionsStrL, true);
}

bool TfrmChildAssetAllocate::SaveClient()
{
    BeforeSave();
    if (FCancelled || FQuestionnaireID < 0)
        return true;
    FdmAAClientData->SaveClient(FSource.Client(), FQuestionnaireID, FClientOptionsStrL);
    FDataChanged = false;
    return true;
}

void TfrmChildAssetAllocate::GetReportInfo(TZARQCalculatorReports& aReports)
{
    aReports.Add(this, GetReportType(), QStringLiteral("Asset Allocation"));
}

TZARQReportEnabled TfrmChildAssetAllocate::GetEnableReport(const QString& aReportType, const QString&, QString&,
                                                           const QStringList& aProperties)
{
    if (aReportType.compare(GetReportType(), Qt::CaseInsensitive) != 0)
        return treUnassigned;
    if (pages->currentWidget() == FfrmPortfolio)
        return treTrue;
    return aProperties.contains(QStringLiteral("questions"), Qt::CaseInsensitive) ? treTrue : treFalse;
}

bool TfrmChildAssetAllocate::PreparePrint()
{
    // The report data is set again right before generation, in BeforePrint.
    BeforePrint(nullptr, {}, {}, {});
    return true;
}

void TfrmChildAssetAllocate::ConfigPrintOptions(QFormLayout* aGroup)
{
    TCalculateForm::ConfigPrintOptions(aGroup);
    FPrintConfig->PrepareLayout(aGroup);
}

void TfrmChildAssetAllocate::BeforePrint(QObject* aSender, const TPrintSetStatus& aSetStatus,
                                         const TPrintGetCancel& aGetPrintCancelled,
                                         const TZARQReportInfoProc& aGetReportInfo)
{
    if (aSender)
        TCalculateForm::BeforePrint(aSender, aSetStatus, aGetPrintCancelled, aGetReportInfo);
    if (aSetStatus)
        aSetStatus(QStringLiteral("Updating Asset Allocation Data"));
    double s1 = 0, s2 = 0;
    FframeQuestions->GetQuestionnaireScoring(s1, s2);
    TdmAssetAllocPrint& dm = *FdmAssetAllocPrint;
    dm.SetQuestionnaire(FQuestionnaire);
    dm.SetPrintMode(FPrintConfig->PrintMode(), FfrmPortfolio->PortfolioID(), FfrmPortfolio->FamilyFundID(), s1, s2);
    FframeQuestions->SaveClient(dm.Answers(), false);
    dm.PreparePrint(pages->currentWidget() == FfrmPortfolio);
}

void TfrmChildAssetAllocate::AfterPrint()
{
    TCalculateForm::AfterPrint();
    FdmAssetAllocPrint->ClearCurrent();
    if (pages->currentWidget() == FfrmPortfolio)
        FfrmPortfolio->AfterPrint();
}

void TfrmChildAssetAllocate::GetReportGraphics(TZARQReportGraphics& aGraphics)
{
    if (pages->currentWidget() != FfrmPortfolio || !FQuestionnaire)
        return;
    const int id = FQuestionnaire->PortfolioMethod == aapmtFamilyFunds ? FdmAssetAllocPrint->AcitveFamilyFundID()
                                                                       : FdmAssetAllocPrint->ActivePortfolioID();
    if (id < 0)
        return;
    for (int i = 0; i < aGraphics.Count(); ++i) {
        TZARQReportGraphic& g = aGraphics.At(i);
        if (g.ChartName().compare(QLatin1String("imgLiveChart"), Qt::CaseInsensitive) == 0)
            FfrmPortfolio->GetGraphics(id, g);
    }
}

void TfrmChildAssetAllocate::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FdmAssetAllocPrint->AddPipelines(aPipelines, aHooks);
}

void RegisterAssetAllocationCalculator()
{
    RegisterAssetAllocConfig();
    if (!FindSetupFormClass(TfrmSetupAssetAlloc::ClassName()))
        RegisterSetupForm<TfrmSetupAssetAlloc>();
    if (!HasDrawnIcon(QStringLiteral("ASSETALLOC")))
        // A pie of three slices, one pulled out: the mix of a portfolio.
        RegisterDrawnIcon(QStringLiteral("ASSETALLOC"), QColor(0x1F, 0x5F, 0x8B), [](QPainter& p, const QRectF& a) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            const QRectF pie = a.adjusted(a.width() * 0.06, a.height() * 0.1, -a.width() * 0.14, -a.height() * 0.06);
            p.drawPie(pie, 90 * 16, 220 * 16);
            p.setBrush(QColor(255, 255, 255, 170));
            p.drawPie(pie, 310 * 16, 90 * 16);
            const QRectF out = pie.translated(a.width() * 0.08, -a.height() * 0.06);
            p.setBrush(QColor(255, 255, 255, 230));
            p.drawPie(out, 40 * 16, 50 * 16);
        });
    CalcFormClassList().AddOnce(&TfrmChildAssetAllocate::ClassInfo());
}
