#include "ui/framework/SetupForm.h"

#include <algorithm>

#include "foundation/settings/BaseConfig.h"
#include "ui/foundation/ImageRoutines.h"

#include <QApplication>
#include <QBuffer>
#include <QCollator>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int SetupFormClassRole = Qt::UserRole + 1;
constexpr int SetupFormPageRole = Qt::UserRole + 2;

TSetupFormClass SetupFormNodeClass(const QTreeWidgetItem* aNode)
{
    return aNode ? static_cast<TSetupFormClass>(aNode->data(0, SetupFormClassRole).value<const void*>()) : nullptr;
}

TfrmSetupBase* SetupFormNodePage(const QTreeWidgetItem* aNode)
{
    return aNode ? static_cast<TfrmSetupBase*>(aNode->data(0, SetupFormPageRole).value<void*>()) : nullptr;
}
} // namespace

TfrmSetup::TfrmSetup(QWidget* aOwner) : TZARQBaseForm(aOwner)
{
    setWindowTitle(QStringLiteral("The Zarq Planning Suite Configuration Editor"));
    setObjectName(QStringLiteral("frmSetup"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    FTree = new QTreeWidget(splitter);
    FTree->setObjectName(QStringLiteral("treeSetups"));
    FTree->setHeaderLabel(QStringLiteral("Navigator"));
    FTree->setSortingEnabled(false);
    FTree->setUniformRowHeights(true);
    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    FHeader = new QLabel(right);
    FHeader->setObjectName(QStringLiteral("liHeader"));
    QFont headerFont = FHeader->font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.25);
    FHeader->setFont(headerFont);
    FEditor = new QStackedWidget(right);
    FEditor->setObjectName(QStringLiteral("lgSetupEditor"));
    rightLayout->addWidget(FHeader);
    rightLayout->addWidget(FEditor, 1);
    splitter->addWidget(FTree);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    const int treeWidth = fontMetrics().averageCharWidth() * 34;
    splitter->setSizes({treeWidth, treeWidth * 3});
    layout->addWidget(splitter, 1);
    auto* buttons = new QDialogButtonBox(this);
    FOK = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    FOK->setIcon(LoadGlyphFromResource(QStringLiteral("CHECK_24")));
    FOK->setDefault(true);
    FCancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    FCancel->setIcon(LoadGlyphFromResource(QStringLiteral("CANCEL_24")));
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmSetup::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmSetup::reject);
    layout->addWidget(buttons);
    connect(FTree, &QTreeWidget::currentItemChanged, this, &TfrmSetup::FocusedNodeChanged);
    resize(fontMetrics().averageCharWidth() * 150, fontMetrics().height() * 50);
    FCreated = true;
}

TfrmSetup::~TfrmSetup()
{
    // The pages belong to the editor stack; forget them before it goes.
    FActiveSetup = nullptr;
}

QString TfrmSetup::NodePath(const QTreeWidgetItem* aNode)
{
    if (!aNode)
        return {};
    if (aNode->parent())
        return aNode->parent()->text(0) + QLatin1Char(':') + aNode->text(0);
    return aNode->text(0);
}

QString TfrmSetup::ActiveSetup() const
{
    return NodePath(FTree->currentItem());
}

void TfrmSetup::LoadSetupForms()
{
    std::vector<TSetupFormClass> classes = RegisteredSetupForms();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(classes.begin(), classes.end(), [&collator](TSetupFormClass a, TSetupFormClass b) {
        return collator.compare(a->CalculatorName, b->CalculatorName) < 0;
    });
    const QSignalBlocker blocker(FTree);
    FTree->clear();
    for (TSetupFormClass c : classes) {
        if ((!AllowDB && c->RequiresDB) || (c->SetupVisible && !c->SetupVisible()))
            continue;
        const QStringList parts = c->CalculatorName.split(QLatin1Char(':'));
        QTreeWidgetItem* parent = nullptr;
        for (int i = 0; i + 1 < parts.size(); ++i) {
            QTreeWidgetItem* found = nullptr;
            const int count = parent ? parent->childCount() : FTree->topLevelItemCount();
            for (int k = 0; k < count && !found; ++k) {
                QTreeWidgetItem* child = parent ? parent->child(k) : FTree->topLevelItem(k);
                if (!SetupFormNodeClass(child) && collator.compare(child->text(0), parts[i]) == 0)
                    found = child;
            }
            if (!found) {
                found = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(FTree);
                found->setText(0, parts[i]);
                QFont f = found->font(0);
                f.setBold(true);
                found->setFont(0, f);
            }
            parent = found;
        }
        auto* leaf = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(FTree);
        leaf->setText(0, parts.last());
        leaf->setData(0, SetupFormClassRole, QVariant::fromValue(static_cast<const void*>(c)));
        leaf->setData(0, SetupFormPageRole, QVariant::fromValue(static_cast<void*>(nullptr)));
    }
    FTree->collapseAll();
}

QTreeWidgetItem* TfrmSetup::FindNodeByCaption(const QString& aPath) const
{
    for (QTreeWidgetItemIterator it(FTree); *it; ++it)
        if (!(*it)->text(0).isEmpty() && NodePath(*it).compare(aPath, Qt::CaseInsensitive) == 0)
            return *it;
    return nullptr;
}

bool TfrmSetup::SelectSetup(const QString& aPath)
{
    QTreeWidgetItem* node = FindNodeByCaption(aPath);
    if (!node)
        return false;
    for (QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        p->setExpanded(true);
    FTree->setCurrentItem(node);
    return true;
}

void TfrmSetup::showEvent(QShowEvent* aEvent)
{
    if (!FLoaded) {
        // Built once per window; a second show keeps the visited pages.
        LoadSetupForms();
        FLoaded = true;
        if (InitialSetup.isEmpty() || !SelectSetup(InitialSetup)) {
            QTreeWidgetItem* first = nullptr;
            for (int i = 0; i < FTree->topLevelItemCount() && !first; ++i) {
                TSetupFormClass c = SetupFormNodeClass(FTree->topLevelItem(i));
                if (c && c->Default)
                    first = FTree->topLevelItem(i);
            }
            if (!first && FTree->topLevelItemCount() > 0)
                first = FTree->topLevelItem(0);
            if (first)
                FTree->setCurrentItem(first);
        }
        FSetupChangedDataSet = {};
        if (FActiveSetup && !SetupDetails.isEmpty()) {
            FActiveSetup->SetInitDetails(SetupDetails);
            SetupDetails.clear();
        }
    }
    TZARQBaseForm::showEvent(aEvent);
}

void TfrmSetup::FocusedNodeChanged(QTreeWidgetItem* aNew, QTreeWidgetItem* aPrevious)
{
    if (FMovingFocus || !aNew)
        return;
    if (SetupFormNodeClass(aNew)) {
        UpdateActiveSetupEditor(aNew);
        return;
    }
    // A category: move on to a page, upward when the user came up from its first child.
    FMovingFocus = true;
    QTreeWidgetItem* target = aPrevious;
    if (aNew->childCount() > 0) {
        aNew->setExpanded(true);
        QTreeWidgetItem* above = FTree->itemAbove(aNew);
        if (aNew->child(0) == aPrevious && above)
            target = above;
        else
            target = aNew->child(0);
    }
    if (target)
        FTree->setCurrentItem(target);
    FMovingFocus = false;
    // The target may itself be a category (the node above): settle on a page.
    if (target && !SetupFormNodeClass(target) && target != aNew)
        FocusedNodeChanged(target, aNew);
    else
        UpdateActiveSetupEditor(FTree->currentItem());
}

void TfrmSetup::UpdateActiveSetupEditor(QTreeWidgetItem* aNode)
{
    TSetupFormClass c = SetupFormNodeClass(aNode);
    if (!FCreated || !c)
        return;
    TfrmSetupBase* page = SetupFormNodePage(aNode);
    if (!page) {
        page = c->Create(FEditor);
        page->setWindowFlags(Qt::Widget);
        FSetupScreens.append(page);
        page->SetupScreens = &FSetupScreens;
        if (c->CalculatorName.compare(InitialSetup, Qt::CaseInsensitive) == 0)
            page->InitialSettings = SetupScreenInfo;
        page->OnSetupDataChanged = [this](TfrmSetupBase*, TSetupChangedData aData) { FSetupChangedDataSet.Include(aData); };
        page->OnEmployerChanged = [this](TfrmSetupBase*) { FEmployerChanged = true; };
        ConfigControls(page);
        page->LoadSettings();
        aNode->setData(0, SetupFormPageRole, QVariant::fromValue(static_cast<void*>(page)));
        // Each page scrolls on its own: a scroller around the whole stack would
        // be as wide and high as the largest page visited.
        auto* scroller = new QScrollArea(FEditor);
        scroller->setWidgetResizable(true);
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidget(page);
        FEditor->addWidget(scroller);
    }
    FActiveSetup = page;
    FEditor->setCurrentWidget(page->parentWidget()->parentWidget());
    page->ActivatePage();
    FHeader->setText(QString(c->CalculatorName).replace(QLatin1Char(':'), QLatin1String(": ")));
}

bool TfrmSetup::SaveSettings()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorBack { ~CursorBack() { QApplication::restoreOverrideCursor(); } } cursorBack;
    std::vector<std::pair<QTreeWidgetItem*, TfrmSetupBase*>> pages;
    for (QTreeWidgetItemIterator it(FTree); *it; ++it)
        if (TfrmSetupBase* page = SetupFormNodePage(*it))
            pages.emplace_back(*it, page);
    for (auto& [node, page] : pages) {
        const QString problem = page->ValidateSettings();
        if (!problem.isEmpty()) {
            FTree->setCurrentItem(node);
            ShowProblem(problem);
            return false;
        }
    }
    // A save that fails half-way puts every settings object back as it was.
    QBuffer snapshot;
    snapshot.open(QIODevice::ReadWrite);
    Config().SaveToStream(snapshot);
    // Pages that write rows as well save after every other page has saved.
    std::stable_partition(pages.begin(), pages.end(), [](const auto& aPage) { return !aPage.second->SavesOutsideSettings(); });
    try {
        for (auto& [node, page] : pages)
            page->SaveSettings();
    } catch (const std::exception& e) {
        snapshot.seek(0);
        Config().LoadFromStream(&snapshot);
        ShowProblem(QStringLiteral("The settings could not be saved; none were changed.\n\n%1").arg(QString::fromUtf8(e.what())));
        return false;
    }
    return true;
}

void TfrmSetup::ShowProblem(const QString& aText)
{
    if (OnShowProblem) {
        OnShowProblem(aText);
        return;
    }
    QApplication::restoreOverrideCursor();
    QMessageBox::warning(this, windowTitle(), aText);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TfrmSetup::accept()
{
    if (SaveSettings())
        TZARQBaseForm::accept();
}
