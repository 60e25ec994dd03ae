#include "gap/savings/DBCalcTaxation.h"

#include "gap/projection/GapPagePictures.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/projection/GeneralOverviewData.h"
#include "gap/savings/RetireTaxCompare.h"
#include "gap/savings/RetireTaxFrames.h"
#include "model/accountbase/RetireAccount.h"
#include "platform/report/ReportGraphics.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPicture>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int TXThumbnail = 128;

// "&&" is the bar's way of writing one ampersand.
QString TXCaption(const QString& aText)
{
    return QString(aText).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

} // namespace

TDBCalcFrameClass TframeTaxation::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("Taxation");
        c.Descrip = QStringLiteral(
            "Calculates the Tax Wise Distribution Strategy for after-tax analysis for a client during retirement.");
        c.PageOrder = 600;
        c.AdvancedOnly = true;
        c.ImageBase = QStringLiteral("TAXES");
        c.GetShowPage = [](TClientSpouse, TPensionActionState, const TRetireCalcs& aCalcs) {
            return aCalcs.Settings().TaxMethod() == rtmTaxWise;
        };
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TframeTaxation(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TframeTaxation::TframeTaxation(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                               TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs)
{
    setObjectName(ClassName());
    // No side panels: the bar and the shown sub-frame fill the page.
    auto* outer = qobject_cast<QVBoxLayout*>(layout());
    if (!outer)
        outer = new QVBoxLayout(this);
    auto* host = new QWidget(this);
    outer->addWidget(host, 1);
    auto* l = new QHBoxLayout(host);
    l->setContentsMargins(0, 0, 0, 0);
    FnavTaxCharts = new QTreeWidget(host);
    FnavTaxCharts->setObjectName(QStringLiteral("navTaxCharts"));
    FnavTaxCharts->setHeaderHidden(true);
    FnavTaxCharts->setIconSize(QSize(TXThumbnail, TXThumbnail));
    FnavTaxCharts->setRootIsDecorated(false);
    FnavTaxCharts->setIndentation(4);
    FnavTaxCharts->setWordWrap(true);
    l->addWidget(FnavTaxCharts);
    FFrameArea = new QWidget(host);
    FFrameArea->setObjectName(QStringLiteral("pnlTaxFrame"));
    auto* fl = new QVBoxLayout(FFrameArea);
    fl->setContentsMargins(0, 0, 0, 0);
    l->addWidget(FFrameArea, 1);

    const TframeBaseRetireTaxationClassList& classes = TaxationFrameClasses();
    for (int i = 0; i < classes.Count(); ++i) {
        TframeBaseRetireTaxationClass c = classes.Items(i);
        TframeBaseRetireTaxation* frame = c->Create(FFrameArea, aCalcs);
        frame->setVisible(false);
        frame->OnCalcValuesChanged = [this](TframeBaseRetireTaxation*) { DoCalcValueChanged(); };
        frame->OnGetAddSavingsNote = [this](TframeBaseRetireTaxation*, TClientSpouse aCS) {
            TRetireCalcs& calcs = RetireCalcs();
            if (!GapRetireDatesDiffer(calcs))
                return QString();
            return TRetireAddSavingsMsg::AddSavingsMsg(calcs.HasSpouse(), true, aCS,
                                                       calcs.Persons(aCS == csSpouse ? 1 : 0).PayPerYear(),
                                                       Config().Get<TPensionConfig>().AddSavingsFreq);
        };
        FTaxFrames.push_back(frame);
        const qsizetype bar = c->CalcPageName.indexOf(QLatin1Char('|'));
        const QString groupCaption = bar < 0 ? QString() : c->CalcPageName.left(bar);
        const QString itemCaption = bar < 0 ? c->CalcPageName : c->CalcPageName.mid(bar + 1);
        QTreeWidgetItem* group = nullptr;
        for (int g = 0; g < FnavTaxCharts->topLevelItemCount() && !group; ++g)
            if (FnavTaxCharts->topLevelItem(g)->data(0, Qt::UserRole).toString().compare(groupCaption, Qt::CaseInsensitive) == 0)
                group = FnavTaxCharts->topLevelItem(g);
        if (!group) {
            group = new QTreeWidgetItem(FnavTaxCharts, QStringList{TXCaption(groupCaption)});
            group->setData(0, Qt::UserRole, groupCaption);
            QFont f = group->font(0);
            f.setBold(true);
            group->setFont(0, f);
            group->setFlags(Qt::ItemIsEnabled);
            group->setExpanded(true);
        }
        auto* item = new QTreeWidgetItem(group, QStringList{TXCaption(itemCaption)});
        item->setData(0, Qt::UserRole + 1, QVariant::fromValue(static_cast<QObject*>(frame)));
    }
    FnavTaxCharts->expandAll();
    connect(FnavTaxCharts, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* aItem) {
        if (auto* frame = qobject_cast<TframeBaseRetireTaxation*>(aItem->data(0, Qt::UserRole + 1).value<QObject*>()))
            ShowFrame(frame);
    });
    FitNavigationWidth();
}

TframeTaxation::~TframeTaxation() = default;

TRetireSavingsSolutionSet TframeTaxation::GetConfigurableControls(bool)
{
    return {cvWaiting, cvDBOption, cvDCAccumROR, cvDCPayoutROR, cvRetireAge, cvRetireIncomeNeeded, cvLifeExpect,
            cvInflation, cvAddSavingsPreRetireROR, cvAddSavingsRetireROR};
}

QStringList TframeTaxation::NavigationCaptions() const
{
    QStringList out;
    for (int g = 0; g < FnavTaxCharts->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = FnavTaxCharts->topLevelItem(g);
        out << group->text(0);
        for (int i = 0; i < group->childCount(); ++i)
            out << QStringLiteral("  ") + group->child(i)->text(0);
    }
    return out;
}

void TframeTaxation::UpdateDisplay(TPensionActionState aState)
{
    TraceLogger().Send(QStringLiteral("TframeTaxation.UpdateDisplay"), QString());
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    if (RetireCalcs().RetireValues().Dirty())
        RetireCalcs().RetireValues().Calculate();
    TframeBaseRetireTaxation* first = nullptr;
    for (int g = 0; g < FnavTaxCharts->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = FnavTaxCharts->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem* item = group->child(i);
            auto* frame = qobject_cast<TframeBaseRetireTaxation*>(item->data(0, Qt::UserRole + 1).value<QObject*>());
            if (!frame)
                continue;
            if (!first)
                first = frame;
            frame->UpdateDisplay();
            QPixmap thumb;
            if (!frame->isVisible())
                frame->resize(640, 480);
            frame->GetImage(QString(), QSize(TXThumbnail, TXThumbnail), nullptr, &thumb, true);
            item->setIcon(0, QIcon(thumb));
        }
    }
    if (aState == pasDisplay && !FActiveFrame && first)
        ShowFrame(first);
    FitNavigationWidth();
    SetDirty(false);
}

void TframeTaxation::ShowFrame(TframeBaseRetireTaxation* aFrame)
{
    if (aFrame == FActiveFrame)
        return;
    if (FActiveFrame) {
        FActiveFrame->setVisible(false);
        FFrameArea->layout()->removeWidget(FActiveFrame);
    }
    FActiveFrame = aFrame;
    if (aFrame) {
        FFrameArea->layout()->addWidget(aFrame);
        aFrame->setVisible(true);
    }
}

void TframeTaxation::FitNavigationWidth()
{
    const int frame = FnavTaxCharts->frameWidth();
    const int scroll = FnavTaxCharts->verticalScrollBar() ? FnavTaxCharts->verticalScrollBar()->sizeHint().width() : 0;
    FnavTaxCharts->setFixedWidth(FnavTaxCharts->indentation() + 12 + TXThumbnail + 2 * frame + scroll + 1
                                 + FnavTaxCharts->fontMetrics().averageCharWidth() * 14);
}

void TframeTaxation::SkinChanged()
{
    TfrmDBCalcBaseFrame::SkinChanged();
    for (TframeBaseRetireTaxation* f : FTaxFrames)
        f->SkinChanged();
}

bool TframeTaxation::GetReportGraphic(const QString& aName, const QSize& aSize, QPicture& aPicture)
{
    TraceLogger().Send(QStringLiteral("TframeTaxation.GetReportGraphic"), aName);
    if (ReportGraphicBaseName(aName).compare(CalcReportPageName(), Qt::CaseInsensitive) != 0)
        return false;
    const QString sub = ReportGraphicSubName(aName);
    if (sub.isEmpty())
        return false;
    for (TframeBaseRetireTaxation* f : FTaxFrames)
        if (f->GetImage(sub, aSize, &aPicture, nullptr, false))
            return true;
    return false;
}

void RegisterTaxationPage()
{
    RegisterTaxationChartFrames();
    RegisterTaxMethodComparisonFrame();
    if (DBCalcFormClasses().IndexByClass(TframeTaxation::ClassInfo()) < 0)
        RegisterDBCalcForm(TframeTaxation::ClassInfo());
}

void TframeTaxation::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks&)
{
    QStringList names;
    for (TframeBaseRetireTaxation* f : FTaxFrames)
        if (!f->GetChartName().isEmpty())
            names << CalcReportPageName() + QLatin1Char('_') + f->GetChartName();
    names << CalcReportPageName() + QStringLiteral("_AddSavings_ByActType");
    GapAddPagePictures(FPictures, QStringLiteral("plGapTaxInfo"), names, QSize(672, 403), [this](const QString& aName, const QSize& aSize, QPicture& aPicture) { return GetReportGraphic(aName, aSize, aPicture); }, aPipelines);
}
