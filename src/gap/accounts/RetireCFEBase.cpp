#include "gap/accounts/RetireCFEBase.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/routines/TraceLog.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

void TframeBaseCFEClasses::Register(TCFEClassInfo aInfo)
{
    FItems.push_back(std::move(aInfo));
    DefaultSort();
}

void TframeBaseCFEClasses::DefaultSort()
{
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const TCFEClassInfo& l, const TCFEClassInfo& r) { return l.PageOrder < r.PageOrder; });
}

bool TframeBaseCFEClasses::GetSortOrderSame(const QStringList& aNames) const
{
    const int n = std::min(Count(), static_cast<int>(aNames.size()));
    for (int i = 0; i < n; ++i)
        if (QString::compare(Items(i).ClassName, aNames[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

void TframeBaseCFEClasses::CustomSort(const QStringList& aNames)
{
    if (aNames.size() != Count())
        return;
    for (const QString& name : aNames)
        if (IndexOfClassName(name) < 0)
            return;
    // A name given twice would leave another class out.
    for (int i = 0; i < aNames.size(); ++i)
        for (int j = i + 1; j < aNames.size(); ++j)
            if (QString::compare(aNames[i], aNames[j], Qt::CaseInsensitive) == 0)
                return;
    if (GetSortOrderSame(aNames))
        return;
    for (int j = 0; j < aNames.size(); ++j)
        SetClassIndex(aNames[j], j);
}

int TframeBaseCFEClasses::GetVisibleCount() const
{
    return static_cast<int>(
        std::count_if(FItems.begin(), FItems.end(), [](const TCFEClassInfo& c) { return !c.Active || c.Active(); }));
}

const TCFEClassInfo* TframeBaseCFEClasses::GetClassByVisibleIndex(int aIndex) const
{
    int n = 0;
    for (const TCFEClassInfo& c : FItems)
        if ((!c.Active || c.Active()) && n++ == aIndex)
            return &c;
    return nullptr;
}

int TframeBaseCFEClasses::IndexOfClassName(const QString& aClassName) const
{
    for (int i = 0; i < Count(); ++i)
        if (QString::compare(Items(i).ClassName, aClassName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TframeBaseCFEClasses::SetClassIndex(const QString& aClassName, int aNewIndex)
{
    const int from = IndexOfClassName(aClassName);
    if (from < 0 || aNewIndex < 0 || aNewIndex >= Count())
        return false;
    TCFEClassInfo item = std::move(FItems[static_cast<std::size_t>(from)]);
    FItems.erase(FItems.begin() + from);
    FItems.insert(FItems.begin() + aNewIndex, std::move(item));
    return true;
}

QStringList TframeBaseCFEClasses::ClassNames() const
{
    QStringList names;
    for (const TCFEClassInfo& c : FItems)
        names << c.ClassName;
    return names;
}

QString TframeBaseCFEClasses::ItemNames() const
{
    return ClassNames().join(QChar(13));
}

TframeBaseCFEClasses& CFEClasses()
{
    static TframeBaseCFEClasses classes;
    return classes;
}

void RegCashFlowEditor(TCFEClassInfo aInfo)
{
    CFEClasses().Register(std::move(aInfo));
}

TframeBaseCFE::TframeBaseCFE(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData* aPenData,
                             TAccountEditorMode aMode)
    : TZARQBaseFrame(aOwner), FRetireCalcs(aRetireCalcs), FPenData(aPenData), FEditorMode(aMode)
{
}

void TframeBaseCFE::AfterCreate()
{
    FLoading = 0;
}

QString TframeBaseCFE::GetNewAccountName()
{
    return Accounts() ? Accounts()->NextFreeName() : QString();
}

void TframeBaseCFE::DoChanged()
{
    TraceLogger().Send(QStringLiteral("DoChanged"), ClassName());
    if (FLoading > 0)
        return;
    SaveChanges();
    UpdateControls();
    FDataChanged = true;
    if (OnChanged)
        OnChanged(this);
}

void TframeBaseCFE::DoAccountListChanged(int aActID)
{
    if (OnAccountListChanged)
        OnAccountListChanged(this, aActID);
}

void TframeBaseCFE::DoActClicked(int aActID)
{
    LoadAccount(aActID);
    if (OnActClicked)
        OnActClicked(this);
}

void TframeBaseCFE::DoEditSetup(const QString& aSetupName, const QString& aInitDetails)
{
    if (OnEditSetup)
        OnEditSetup(this, aSetupName, aInitDetails);
}

void TframeBaseCFE::DoActRenamed()
{
    if (OnActRenamed)
        OnActRenamed(this);
}

void TframeBaseCFE::FocusedActNameEditor()
{
    QPointer<TframeBaseCFE> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->GetNameEditor()) {
            self->GetNameEditor()->setFocus();
            self->GetNameEditor()->selectAll();
        }
    });
}

void TframeBaseCFE::ShowNoAccount(bool aValue)
{
    QWidget* none = GetNoAccountGroup();
    QWidget* group = GetAccountGroup();
    if (none)
        none->setVisible(aValue);
    if (group)
        group->setVisible(!aValue);
}

bool TframeBaseCFE::ValidateAccountName(const QString& aName, QString& aError) const
{
    aError.clear();
    if (aName.trimmed().isEmpty()) {
        aError = QStringLiteral("Account name must have at least one character");
        return false;
    }
    TOtherActsListView* acts = const_cast<TframeBaseCFE*>(this)->Accounts();
    if ((acts && acts->IndexOfName(aName) >= 0) || !FRetireCalcs.IsUniqueActName(aName)) {
        aError = QStringLiteral("Account name already in use.");
        return false;
    }
    return true;
}

QString TframeBaseCFE::AccountName() const
{
    QLineEdit* edit = GetNameEditor();
    return edit ? edit->text() : QString();
}

void TframeBaseCFE::SetInputMode(TCFEInputMode aValue)
{
    if (aValue == FInputMode)
        return;
    FInputMode = aValue;
    InputModeChanged();
}

void TframeBaseCFE::BindNameEditor()
{
    if (QLineEdit* edit = GetNameEditor())
        edit->installEventFilter(this);
}

bool TframeBaseCFE::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == GetNameEditor()) {
        if (aEvent->type() == QEvent::FocusIn)
            NameEditorEntered();
        else if (aEvent->type() == QEvent::FocusOut)
            NameEditorExited();
    }
    return TZARQBaseFrame::eventFilter(aWatched, aEvent);
}

void TframeBaseCFE::NameEditorEntered()
{
    if (QLineEdit* edit = GetNameEditor())
        FActName = edit->text();
}

void TframeBaseCFE::NameEditorExited()
{
    QLineEdit* edit = GetNameEditor();
    if (!edit || edit->text() == FActName)
        return;
    const QString trimmed = edit->text().trimmed();
    if (QString::compare(trimmed, FActName, Qt::CaseInsensitive) != 0) {
        QString error;
        if (!ValidateAccountName(trimmed, error)) {
            const QString text = QStringLiteral("Unable to rename account: ") + error;
            if (OnShowError)
                OnShowError(text);
            else
                QMessageBox::critical(this, QStringLiteral("Error"), text);
            edit->setText(FActName);
            edit->setFocus();
            return;
        }
    }
    if (edit->text() != trimmed)
        edit->setText(trimmed);
    DoChanged();
    DoActRenamed();
    FActName = trimmed;
}

TCFEPageFrame BuildCFEPageFrame(QWidget* aPage, const QString& aCaption, const QString& aHeader, bool aScrolled)
{
    TCFEPageFrame r;
    auto* layout = new QVBoxLayout(aPage);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* none = new QLabel(QStringLiteral("Click the \"Add\" button to create an account."), aPage);
    none->setAlignment(Qt::AlignCenter);
    layout->addWidget(none, 1);
    r.NoAccount = none;
    if (aScrolled) {
        auto* scroll = new QScrollArea(aPage);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        r.AccountGroup = scroll;
        r.Body = new QWidget(scroll);
        scroll->setWidget(r.Body);
    } else {
        r.AccountGroup = new QWidget(aPage);
        r.Body = r.AccountGroup;
    }
    layout->addWidget(r.AccountGroup, 1);
    r.BodyLayout = new QVBoxLayout(r.Body);
    r.Caption = new QLabel(aCaption, r.Body);
    QFont f = r.Caption->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    r.Caption->setFont(f);
    r.BodyLayout->addWidget(r.Caption);
    r.Header = new QLabel(aHeader, r.Body);
    r.Header->setIndent(20);
    r.Header->setWordWrap(true);
    r.BodyLayout->addWidget(r.Header);
    return r;
}
