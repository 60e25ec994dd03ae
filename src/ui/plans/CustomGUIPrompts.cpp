#include "ui/plans/CustomGUIPrompts.h"

#include "ui/foundation/ImageRoutines.h"

#include <QBoxLayout>
#include <algorithm>
#include <QCheckBox>
#include <QLabel>
#include <QStyle>
#include <QTimer>

// --- layout --------------------------------------------------------------

TPromptLayoutGroup::TPromptLayoutGroup(QWidget* aParent) : QFrame(aParent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    FCaption = new QLabel(this);
    QFont f = FCaption->font();
    f.setBold(true);
    FCaption->setFont(f);
    FCaption->hide();
    outer->addWidget(FCaption);
    FContent = new QWidget(this);
    FLayout = new QVBoxLayout(FContent);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(4);
    outer->addWidget(FContent);
}

void TPromptLayoutGroup::SetCaption(const QString& aCaption)
{
    FCaption->setText(aCaption);
    FCaption->setVisible(FShowBorder && !aCaption.isEmpty());
}

QString TPromptLayoutGroup::Caption() const
{
    return FCaption->text();
}

void TPromptLayoutGroup::SetShowBorder(bool aValue)
{
    FShowBorder = aValue;
    setFrameShape(aValue ? QFrame::StyledPanel : QFrame::NoFrame);
    layout()->setContentsMargins(aValue ? 6 : 0, aValue ? 4 : 0, aValue ? 6 : 0, aValue ? 6 : 0);
    FCaption->setVisible(aValue && !FCaption->text().isEmpty());
}

void TPromptLayoutGroup::SetHorizontal(bool aValue)
{
    if (aValue == FHorizontal)
        return;
    FHorizontal = aValue;
    FLayout->setDirection(aValue ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void TPromptLayoutGroup::AddItem(QWidget* aItem)
{
    aItem->setParent(FContent);
    FLayout->addWidget(aItem);
    FItems.append(aItem);
    aItem->show(); // a change of parent hides a widget
}

void TPromptLayoutGroup::RemoveItem(QWidget* aItem)
{
    FLayout->removeWidget(aItem);
    FItems.removeAll(aItem);
}

bool TPromptLayoutGroup::HasVisibleItem() const
{
    for (QWidget* w : FItems)
        if (!w->isHidden())
            return true;
    return false;
}

TPromptLayoutItem::TPromptLayoutItem(QWidget* aControl, const QString& aCaption, int aCaptionWidth, bool aShowCaption,
                                     Qt::Alignment aAlignHorz, QWidget* aParent)
    : QWidget(aParent), FControl(aControl)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    if (aShowCaption) {
        FCaptionLabel = new QLabel(aCaption, this);
        FCaptionLabel->setWordWrap(true);
        FCaptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        FCaptionLabel->setFixedWidth(aCaptionWidth);
        // Every line of a wrapped caption shows, whatever the host's layout asks.
        FCaptionLabel->setMinimumHeight(FCaptionLabel->heightForWidth(aCaptionWidth));
        // No alignment flag: a wrapped caption gets the height of all its lines.
        layout->addWidget(FCaptionLabel);
    }
    if (aControl) {
        aControl->setParent(this);
        layout->addWidget(aControl, aAlignHorz & Qt::AlignRight ? 1 : 0, aAlignHorz | Qt::AlignVCenter);
        aControl->show();
    }
    if (!(aAlignHorz & Qt::AlignRight))
        layout->addStretch(1);
}

QString TPromptLayoutItem::Caption() const
{
    return FCaptionLabel ? FCaptionLabel->text() : QString();
}

void HideEmptyGroups(TPromptLayoutGroup* aGroup)
{
    if (!aGroup)
        return;
    aGroup->setVisible(aGroup->HasVisibleItem());
    if (aGroup->isHidden())
        return;
    for (QWidget* w : aGroup->Items())
        if (auto* g = qobject_cast<TPromptLayoutGroup*>(w))
            HideEmptyGroups(g);
}

// --- the frame -----------------------------------------------------------

namespace {

TPromptLayoutGroup* GUIPromptsFindGroup(TPromptLayoutGroup* aGroup, int aTag)
{
    if (!aGroup)
        return nullptr;
    if (aGroup->Tag == aTag)
        return aGroup;
    for (QWidget* w : aGroup->Items())
        if (auto* g = qobject_cast<TPromptLayoutGroup*>(w))
            if (TPromptLayoutGroup* found = GUIPromptsFindGroup(g, aTag))
                return found;
    return nullptr;
}

TPromptLayoutItem* GUIPromptsFindItem(TPromptLayoutGroup* aGroup, const QWidget* aControl)
{
    if (!aGroup)
        return nullptr;
    for (QWidget* w : aGroup->Items()) {
        if (auto* item = qobject_cast<TPromptLayoutItem*>(w)) {
            if (aControl && item->Control() == aControl)
                return item;
        } else if (auto* g = qobject_cast<TPromptLayoutGroup*>(w)) {
            if (TPromptLayoutItem* found = GUIPromptsFindItem(g, aControl))
                return found;
        }
    }
    return nullptr;
}

// The help picture nearest to 16 pixels scaled, the smaller on a tie.
QString GUIPromptsHelpImage(int aScaled)
{
    static const int sizes[] = {16, 24, 32, 48, 128};
    int best = sizes[0];
    for (int s : sizes)
        if (std::abs(s - aScaled) < std::abs(best - aScaled))
            best = s;
    return QStringLiteral("HELP_%1").arg(best);
}

} // namespace

TfrmCustomGUIPrompts::TfrmCustomGUIPrompts(QWidget* aOwner, TPromptLayoutGroup* aParentGroup)
    : TfrmCustomPromptBaseForm(aOwner), FParentGroup(aParentGroup)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("frmCustomPrompts"));
    FLoading = 0;
}

TfrmCustomGUIPrompts::~TfrmCustomGUIPrompts()
{
    if (FParentGroup)
        ReleaseItems(FParentGroup);
}

void TfrmCustomGUIPrompts::SetParentGroup(TPromptLayoutGroup* aGroup)
{
    if (aGroup == FParentGroup)
        return;
    Reset();
    FParentGroup = aGroup;
    if (FParentGroup)
        FParentGroup->hide();
}

void TfrmCustomGUIPrompts::BeginUpdate()
{
    if (FUpdateCount++ == 0 && FParentGroup)
        FParentGroup->setUpdatesEnabled(false);
}

void TfrmCustomGUIPrompts::EndUpdate()
{
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount == 0 && FParentGroup)
        FParentGroup->setUpdatesEnabled(true);
}

TPromptLayoutGroup* TfrmCustomGUIPrompts::FindPromptGroup(int aGroupID) const
{
    return GUIPromptsFindGroup(FParentGroup, aGroupID);
}

TPromptLayoutItem* TfrmCustomGUIPrompts::FindLayoutItem(const QWidget* aControl) const
{
    return GUIPromptsFindItem(FParentGroup, aControl);
}

TPromptLayoutGroup* TfrmCustomGUIPrompts::GetPromptGroup(int aGroupID)
{
    if (TPromptLayoutGroup* g = FindPromptGroup(aGroupID))
        return g;
    auto* g = new TPromptLayoutGroup();
    g->Tag = aGroupID;
    const TCustomPromptGroup* group = FGroups.GetByID(aGroupID);
    g->SetShowBorder(true);
    g->SetCaption(group ? group->Caption : QStringLiteral("Unassigned"));
    FParentGroup->AddItem(g);
    return g;
}

void TfrmCustomGUIPrompts::AddLayoutItem(TPromptLayoutGroup* aTarget, const TCustomPromptDef& aPromptDef, QWidget* aControl)
{
    const bool isCheck = aControl && QString::fromLatin1(aControl->metaObject()->className()) == QLatin1String("QCheckBox");
    auto* item = new TPromptLayoutItem(aControl, aPromptDef.Caption, FCaptionWidth, !isCheck,
                                       isCheck ? Qt::AlignLeft : FCaptionAlignHorz);
    if (qobject_cast<QLabel*>(aControl))
        item->setContentsMargins(0, 2, 0, 2);
    aTarget->AddItem(item);
    item->setVisible(aPromptDef.Visible);
}

void TfrmCustomGUIPrompts::PlacePrompt(const TCustomPromptDef& aPromptDef, QWidget* aEditor,
                                       const QList<QWidget*>& aAddControls)
{
    TPromptLayoutGroup* target = GetPromptGroup(aPromptDef.GroupID);
    const bool needsRow = (aPromptDef.Visible && !aPromptDef.Hint.isEmpty()) || !aAddControls.isEmpty();
    TPromptLayoutGroup* row = nullptr;
    if (needsRow) {
        row = new TPromptLayoutGroup();
        row->SetHorizontal(true);
        row->Tag = -1;
        target->AddItem(row);
        row->setVisible(aPromptDef.Visible);
        target = row;
    }
    if (aEditor && aPromptDef.PromptType != cetNotation) {
        AddLayoutItem(target, aPromptDef, aEditor);
        for (QWidget* c : aAddControls)
            AddLayoutItem(target, aPromptDef, c);
    } else {
        auto* item = new TPromptLayoutItem(nullptr, aPromptDef.Caption, TextWidth(225), true, Qt::AlignLeft);
        item->setContentsMargins(0, 2, 0, 2);
        target->AddItem(item);
        item->setVisible(aPromptDef.Visible);
    }
    if (row) {
        const int size = ScaleByPPI(16);
        auto* help = new QLabel();
        QPixmap picture = LoadPngResource(GUIPromptsHelpImage(size));
        if (picture.isNull())
            picture = style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(size, size);
        help->setPixmap(picture);
        help->setFixedSize(size, size);
        help->setScaledContents(true);
        help->setToolTip(aPromptDef.Hint);
        help->setObjectName(QStringLiteral("Help_%1").arg(aPromptDef.Name));
        TakeComponent(help);
        auto* item = new TPromptLayoutItem(help, QString(), 0, false, Qt::AlignLeft);
        item->setContentsMargins(-2, 0, 0, 0);
        row->AddItem(item);
    }
}

void TfrmCustomGUIPrompts::CreateCustomPrompts(const TCustomPromptDefMgr& aPromptMgr, TCustomPromptDatas& aPromptData)
{
    if (!FParentGroup)
        return;
    FGroups.Assign(aPromptMgr.Groups);
    CustomPromptAssns().Clear();
    // One caption width for the frame, so that the editors line up: the widest
    // caption within the design's bounds; a longer one wraps.
    const QFontMetrics fm(font());
    int widest = 0;
    for (int i = 0; i < aPromptMgr.PromptDefs.Count(); ++i) {
        const TCustomPromptDef& d = aPromptMgr.PromptDefs.Items(i);
        if (d.PromptType != cetNotation && d.PromptType != cetCheckbox)
            widest = std::max(widest, fm.horizontalAdvance(d.Caption) + ScaleByPPI(8));
    }
    FCaptionWidth = std::clamp(widest, TextWidth(100), TextWidth(160));
    FParentGroup->SetHorizontal(false);
    for (int i = 0; i < aPromptMgr.PromptDefs.Count(); ++i) {
        const TCustomPromptDef& d = aPromptMgr.PromptDefs.Items(i);
        if (d.PromptType == cetPrintNotation)
            continue;
        QList<QWidget*> further;
        QWidget* editor = CreateCustomPrompt(d, further);
        TCustomPromptData* value = aPromptData.GetByName(d.Name);
        CustomPromptAssns().Add(value, editor, further);
        PlacePrompt(d, editor, further);
    }
    ConfigControls(FParentGroup);
    HideEmptyGroups(FParentGroup);
}

void TfrmCustomGUIPrompts::UpdateCustomPrompts(const TCustomPromptDefMgr& aPromptMgr)
{
    if (!FParentGroup)
        return;
    BeginUpdate();
    QTimer::singleShot(0, this, &TfrmCustomGUIPrompts::EndUpdate);
    for (int i = 0; i < aPromptMgr.Groups.Count(); ++i) {
        const TCustomPromptGroup& g = aPromptMgr.Groups.Items(i);
        GetPromptGroup(g.ID)->setVisible(g.Visible && aPromptMgr.PromptDefs.GetGroupHasVisiblePrompts(g.ID));
    }
    for (int i = 0; i < aPromptMgr.PromptDefs.Count(); ++i) {
        const TCustomPromptDef& d = aPromptMgr.PromptDefs.Items(i);
        if (d.PromptType == cetNotation || d.PromptType == cetPrintNotation)
            continue;
        QWidget* comp = nullptr;
        for (const QPointer<QWidget>& c : CreatedComponents())
            if (c && c->objectName().compare(d.Name, Qt::CaseInsensitive) == 0) {
                comp = c;
                break;
            }
        TPromptLayoutItem* item = comp ? FindLayoutItem(comp) : nullptr;
        if (item && item->isHidden() == d.Visible)
            item->setVisible(d.Visible);
    }
}

void TfrmCustomGUIPrompts::ReleaseItems(TPromptLayoutGroup* aGroup)
{
    const QList<QWidget*> items = aGroup->Items();
    for (QWidget* w : items) {
        if (auto* g = qobject_cast<TPromptLayoutGroup*>(w))
            ReleaseItems(g);
        aGroup->RemoveItem(w);
        delete w;
    }
}

void TfrmCustomGUIPrompts::Reset()
{
    TfrmCustomPromptBaseForm::Reset();
    if (FParentGroup) {
        ReleaseItems(FParentGroup);
        FParentGroup->hide();
    }
}

void TfrmCustomGUIPrompts::ComponentRemoving(QWidget* aControl)
{
    if (OnRemoveComp)
        OnRemoveComp(this, aControl);
}

void TfrmCustomGUIPrompts::AfterCalcUpdateControls()
{
    TfrmCustomPromptBaseForm::AfterCalcUpdateControls();
    for (int i = 0; i < CustomPromptAssns().Count(); ++i) {
        const TPromptAndControlAssn& link = CustomPromptAssns().Items(i);
        if (link.Prompt && link.Prompt->PromptDef && link.Prompt->PromptDef->PromptType == cetLabel && link.Control)
            SetComponentValue(link.Control, link.Prompt->Value(), link.Prompt->PromptDef);
    }
}

void TfrmCustomGUIPrompts::UpdatePromptValues()
{
    for (int i = 0; i < CustomPromptAssns().Count(); ++i) {
        const TPromptAndControlAssn& link = CustomPromptAssns().Items(i);
        if (link.LinkHasData())
            link.Prompt->SetValue(GetComponentValue(link.Control));
    }
}

void TfrmCustomGUIPrompts::DoDataChanged()
{
    UpdatePromptValues();
    TfrmCustomPromptBaseForm::DoDataChanged();
}

void ConfigureCustomPrompts(const TCustomPromptDefMgr* aPromptMgr, TfrmCustomGUIPrompts& afrmGUI,
                            TCustomPromptDatas& aPromptData)
{
    afrmGUI.BeginUpdate();
    QTimer::singleShot(0, &afrmGUI, &TfrmCustomGUIPrompts::EndUpdate);
    afrmGUI.Reset();
    TPromptLayoutGroup* group = afrmGUI.ParentGroup();
    if (!aPromptMgr || !aPromptMgr->HasCustomInput() || !group)
        return;
    group->show();
    group->SetCaption(aPromptMgr->GroupCaption);
    group->SetShowBorder(aPromptMgr->ShowGroupCaption && !aPromptMgr->GroupCaption.isEmpty());
    afrmGUI.CreateCustomPrompts(*aPromptMgr, aPromptData);
    if (!aPromptMgr->GUIScript.join(QLatin1Char('\n')).trimmed().isEmpty())
        afrmGUI.LoadScript(aPromptMgr->GUIScript);
}
