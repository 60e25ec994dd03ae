#include "gap/projection/GAQuickChangeBase.h"

#include "foundation/routines/TraceLog.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// ---- the tool base

QWidget* QuickChangeItem(const QString& aName, QLabel*& aCaption, QSlider* aBar, const QString& aText)
{
    auto* item = new QWidget;
    item->setObjectName(aName);
    auto* v = new QVBoxLayout(item);
    v->setContentsMargins(2, 0, 2, 0);
    aCaption = new QLabel(aText);
    aCaption->setAlignment(Qt::AlignCenter);
    v->addWidget(aCaption);
    v->addWidget(aBar);
    return item;
}

TframeGAQuickChangeBase::TframeGAQuickChangeBase(QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aRetireCalcs)
    : QWidget(aOwner), FLayoutHost(new QWidget(this)), FtmrPostUpdate(new QTimer(this)), FRetireCalcs(aRetireCalcs),
      FdmData(aData)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(FLayoutHost);
    layout->addStretch(1);
    FtmrPostUpdate->setInterval(10);
    FtmrPostUpdate->setSingleShot(false);
    connect(FtmrPostUpdate, &QTimer::timeout, this, [this] { TimerFired(); });
}

int TframeGAQuickChangeBase::HeightNeeded() const
{
    return FLayoutHost->sizeHint().height() + 34;
}

QString TframeGAQuickChangeBase::GetDisplayCaption() const
{
    return objectName();
}

bool TframeGAQuickChangeBase::PositionHint(QSlider*, QString&, QString&) const
{
    return false;
}

void TframeGAQuickChangeBase::DataChanged()
{
    if (FUpdating > 0)
        return;
    TraceLogger().Send(QStringLiteral("TframeGAQuickChangeBase.DataChanged"), metaObject()->className());
    FMsgPending = true;
    FAllowNextChange = QDateTime::currentMSecsSinceEpoch() + RestMs;
    FtmrPostUpdate->stop();
    FtmrPostUpdate->start();
}

void TframeGAQuickChangeBase::TimerFired()
{
    FtmrPostUpdate->stop();
    if (QDateTime::currentMSecsSinceEpoch() <= FAllowNextChange) {
        FtmrPostUpdate->start();
        return;
    }
    if (!FMsgPending)
        return;
    FMsgPending = false;
    ++FApplications;
    ApplyChanges();
    UpdateControls();
}

void TframeGAQuickChangeBase::DoDataChanged(TGapQuickChangeDataSet aDataChanged, int aIndex)
{
    if (OnDataChanged)
        OnDataChanged(this, aDataChanged, aIndex);
}

void TframeGAQuickChangeBase::CheckHeightChanged()
{
    if (FUpdating > 0 || !OnHeightChanged)
        return;
    if (HeightNeeded() != height())
        OnHeightChanged(this);
}

QSlider* TframeGAQuickChangeBase::AddBar(int aMin, int aMax, std::function<void()> aPending)
{
    auto* bar = new QSlider(Qt::Horizontal);
    bar->setRange(aMin, aMax);
    bar->setTickPosition(QSlider::NoTicks);
    bar->setMinimumWidth(100);
    connect(bar, &QSlider::valueChanged, this, [this, aPending = std::move(aPending)] {
        if (FUpdating > 0)
            return;
        aPending();
        DataChanged();
    });
    connect(bar, &QSlider::sliderMoved, this, [this, bar] { ShowHint(bar); });
    connect(bar, &QSlider::sliderReleased, this, [] { QToolTip::hideText(); });
    bar->installEventFilter(this);
    return bar;
}

void TframeGAQuickChangeBase::SetCtrlArrowStep(QSlider* aBar, int aStep)
{
    FCtrlSteps.emplace_back(aBar, aStep);
}

bool TframeGAQuickChangeBase::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(aEvent);
        if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_Right || key->key() == Qt::Key_Left))
            for (const auto& [bar, step] : FCtrlSteps)
                if (bar == aWatched) {
                    bar->setValue(bar->value() + (key->key() == Qt::Key_Right ? step : -step));
                    return true;
                }
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

void TframeGAQuickChangeBase::ShowHint(QSlider* aBar)
{
    QString caption;
    QString text;
    if (!PositionHint(aBar, caption, text) || caption.isEmpty() || text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    // Centred above the thumb.
    QStyleOptionSlider opt;
    opt.initFrom(aBar);
    opt.orientation = Qt::Horizontal;
    opt.minimum = aBar->minimum();
    opt.maximum = aBar->maximum();
    opt.sliderPosition = aBar->sliderPosition();
    opt.sliderValue = aBar->value();
    const QRect thumb = aBar->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, aBar);
    const QPoint at = aBar->mapToGlobal(QPoint(thumb.center().x(), thumb.top() - 10));
    QToolTip::showText(at, QStringLiteral("<b>%1</b><br>%2").arg(caption.toHtmlEscaped(),
                                                                 text.toHtmlEscaped().replace(QLatin1Char('\r'), QStringLiteral("<br>"))),
                       aBar);
}

// ---- the registry

namespace {

std::vector<TframeGAQuickChangeBaseClass>& ToolClassList()
{
    static std::vector<TframeGAQuickChangeBaseClass> list;
    return list;
}

} // namespace

bool RegstierGAQuickChangeTool(TframeGAQuickChangeBaseClass aClass)
{
    auto& list = ToolClassList();
    if (!aClass || std::any_of(list.begin(), list.end(), [aClass](TframeGAQuickChangeBaseClass c) {
            return c == aClass || c->ClassName == aClass->ClassName;
        }))
        return false;
    list.push_back(aClass);
    std::stable_sort(list.begin(), list.end(),
                     [](TframeGAQuickChangeBaseClass a, TframeGAQuickChangeBaseClass b) { return a->SortOrder < b->SortOrder; });
    return true;
}

const std::vector<TframeGAQuickChangeBaseClass>& QuickChangeToolClasses()
{
    return ToolClassList();
}

void ClearQuickChangeToolClasses()
{
    ToolClassList().clear();
}

int TQuickChangeScale::Position(double aValue) const
{
    // Multiplied by the positions per unit, as a stored value is turned into one.
    return std::clamp(int(std::lround(aValue * std::round(1 / Step))), 0, Positions);
}

double TQuickChangeScale::Value(int aPosition) const
{
    return std::min(aPosition * Step, Maximum);
}

// ---- the dock

TfrmGAQuickToolPage::TfrmGAQuickToolPage(QWidget* aOwner, TdmFedPenData* aPenData, TRetireCalcs& aRetireCalcs)
    : QWidget(aOwner), FRetireCalcs(aRetireCalcs), FPenData(aPenData), FdpnlMain(new QWidget(this)),
      FToolArea(new QStackedWidget(this)), FTabBar(new QWidget(this))
{
    setObjectName(QStringLiteral("frmGAQuickToolPage"));
    FdpnlMain->setObjectName(QStringLiteral("dpnlMain"));
    FToolArea->setObjectName(QStringLiteral("dpnlQuickTool"));
    FTabBar->setObjectName(QStringLiteral("dstMainBottom"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* pages = new QVBoxLayout(FdpnlMain);
    pages->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FdpnlMain, 1);
    layout->addWidget(FToolArea);
    layout->addWidget(FTabBar);
    FToolArea->setFrameShape(QFrame::StyledPanel);
    FToolArea->hide();
    auto* tabs = new QHBoxLayout(FTabBar);
    tabs->setContentsMargins(2, 0, 2, 0);
    tabs->setSpacing(2);
    tabs->addStretch(1);
    FTabBar->hide();
}

TfrmGAQuickToolPage::~TfrmGAQuickToolPage() = default;

void TfrmGAQuickToolPage::UpdateQuickToolList()
{
    if (FRebuildQueued)
        return;
    FRebuildQueued = true;
    QTimer::singleShot(0, this, [this] {
        FRebuildQueued = false;
        RebuildToolPanels();
    });
}

void TfrmGAQuickToolPage::RebuildToolPanels()
{
    auto* tabs = static_cast<QHBoxLayout*>(FTabBar->layout());
    if (FPanels.empty())
        for (TframeGAQuickChangeBaseClass c : QuickChangeToolClasses()) {
            TGapQuickToolMenuInfo info;
            c->GetMenuInfo(FRetireCalcs, info);
            auto* tab = new QToolButton(FTabBar);
            tab->setObjectName(QStringLiteral("dpnl") + c->ClassName);
            tab->setText(info.Caption);
            tab->setCheckable(true);
            tab->setAutoRaise(true);
            tab->setToolButtonStyle(Qt::ToolButtonTextOnly);
            const int index = int(FPanels.size());
            connect(tab, &QToolButton::clicked, this, [this, index] { ShowPanel(FActive == index ? -1 : index); });
            tabs->insertWidget(tabs->count() - 1, tab);
            FPanels.push_back({c, tab});
        }
    bool any = false;
    for (std::size_t i = 0; i < FPanels.size(); ++i) {
        const bool visible = !FPanels[i].Class->IsVisible || FPanels[i].Class->IsVisible(FRetireCalcs);
        FPanels[i].Tab->setVisible(visible);
        any = any || visible;
        if (!visible && FActive == int(i))
            ShowPanel(-1);
    }
    FTabBar->setVisible(any);
}

TframeGAQuickChangeBase* TfrmGAQuickToolPage::FindTool(TframeGAQuickChangeBaseClass aClass) const
{
    for (const auto& [c, tool] : FQuickTools)
        if (c == aClass)
            return tool;
    return nullptr;
}

void TfrmGAQuickToolPage::ShowPanel(int aIndex)
{
    for (std::size_t i = 0; i < FPanels.size(); ++i)
        FPanels[i].Tab->setChecked(int(i) == aIndex);
    if (aIndex < 0 || aIndex >= int(FPanels.size())) {
        FActive = -1;
        FToolArea->hide();
        return;
    }
    TframeGAQuickChangeBaseClass c = FPanels[std::size_t(aIndex)].Class;
    TframeGAQuickChangeBase* tool = FindTool(c);
    if (!tool && c->Create) {
        tool = c->Create(FToolArea, FPenData, FRetireCalcs);
        tool->setObjectName(QString());
        tool->OnDataChanged = [this](QObject* aSender, TGapQuickChangeDataSet aData, int aIndex) {
            if (OnDataChanged)
                OnDataChanged(aData, aIndex);
            Q_UNUSED(aSender);
        };
        tool->OnHeightChanged = [this](TframeGAQuickChangeBase* aTool) {
            if (FActive >= 0 && FindTool(FPanels[std::size_t(FActive)].Class) == aTool)
                FToolArea->setFixedHeight(aTool->HeightNeeded());
        };
        tool->Init();
        FToolArea->addWidget(tool);
        FQuickTools.emplace_back(c, tool);
    }
    if (!tool)
        return;
    FActive = aIndex;
    FToolArea->setCurrentWidget(tool);
    tool->UpdateControls();
    FToolArea->setFixedHeight(tool->HeightNeeded());
    FToolArea->show();
}

void TfrmGAQuickToolPage::UpdateActiveQuickTool()
{
    if (FActive < 0)
        return;
    if (TframeGAQuickChangeBase* tool = FindTool(FPanels[std::size_t(FActive)].Class))
        tool->UpdateControls();
}
