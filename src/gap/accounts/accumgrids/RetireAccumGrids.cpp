#include "gap/accounts/accumgrids/RetireAccumGrids.h"

#include "ui/framework/ZARQSidePanels.h"

#include <QToolButton>

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/MemIniFile.h"
#include "model/accountbase/RetireAccount.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString GridsSection = QStringLiteral("TfrmRetireAccumGrids");
const QString ExportSection = QStringLiteral("ExportData");

TMemIniFile* AdviserSettings()
{
    return &Config().INIFile();
}

} // namespace

TfrmRetireAccumGrids::TfrmRetireAccumGrids(QWidget* aOwner)
    : QWidget(aOwner), FPensionCfg(Config().Get<TPensionConfig>(QStringLiteral("PENSION_CONFIG")))
{
    ++FLoading;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The options sit in a panel at the right edge that slides out from its tab and hides again.
    FSidePanels = new TZARQSidePanels(this);
    layout->addWidget(FSidePanels, 1);
    auto* clientLayout = new QVBoxLayout(FSidePanels->Client());
    clientLayout->setContentsMargins(0, 0, 0, 0);
    FTabs = new QTabWidget(FSidePanels->Client());
    clientLayout->addWidget(FTabs);
    FOptionsPanel = FSidePanels->AddPanel(QStringLiteral("dpnlDisplayOptions"), QStringLiteral("Display Options"));
    FOptionsPanel->CloseButton()->hide();
    FOptions = new QWidget(FOptionsPanel->Content());
    auto* contentLayout = new QVBoxLayout(FOptionsPanel->Content());
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(FOptions);
    auto* v = new QVBoxLayout(FOptions);
    auto* values = new QGroupBox(QStringLiteral("Grid Values"), FOptions);
    auto* vv = new QVBoxLayout(values);
    FAnnual = new QRadioButton(QStringLiteral("Annual Values"), values);
    FItemized = new QRadioButton(QStringLiteral("Itemized Values"), values);
    vv->addWidget(FAnnual);
    vv->addWidget(FItemized);
    v->addWidget(values);
    FShowDetailBalances = new QCheckBox(QStringLiteral("Show Detail Account Balance Columns"), FOptions);
    v->addWidget(FShowDetailBalances);
    FShowDecimals = new QCheckBox(QStringLiteral("Show Decimals"), FOptions);
    v->addWidget(FShowDecimals);
    FShowInterest = new QCheckBox(QStringLiteral("Show Interest Column(s)"), FOptions);
    v->addWidget(FShowInterest);
    FWarning = new QLabel(QStringLiteral("<b>Warning:</b> Selecting \"Itemized Values\" for \"Grid Values\" also "
                                         "changes the values in the corresponding report, which  significantly "
                                         "increase length of the reports, and the time required to print related "
                                         "reports."),
                          FOptions);
    FWarning->setWordWrap(true);
    QPalette warn = FWarning->palette();
    warn.setColor(QPalette::WindowText, QColor(192, 0, 0));
    FWarning->setPalette(warn);
    v->addWidget(FWarning);
    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    FAfterExport = new QComboBox(FOptions);
    FAfterExport->addItems({QStringLiteral("None"), QStringLiteral("Open File"), QStringLiteral("Open Folder")});
    form->addRow(QStringLiteral("Action After Exporting Grid"), FAfterExport);
    v->addLayout(form);
    FExport = new QPushButton(QStringLiteral("Export Grid..."), FOptions);
    FCopy = new QPushButton(QStringLiteral("Copy to Clipboard"), FOptions);
    v->addWidget(FExport);
    v->addWidget(FCopy);
    v->addStretch(1);
    FOptions->setFixedWidth(330);
    FSidePanels->SetPanelAutoHide(FOptionsPanel, true);
    connect(FSidePanels->TabOf(FOptionsPanel), &QToolButton::clicked, this, [this] { OptionsPanelOpened(); });
    OptionsPanelOpened();

    FShowDetailBalances->setChecked(FPensionCfg.ShowDetailAccum);
    (FPensionCfg.AccumPreRetireValueType == aprvtItemized ? FItemized : FAnnual)->setChecked(true);
    FShowInterest->setChecked(FPensionCfg.ShowInterestClms);
    const bool debug = TZARQBaseForm::DebugMode();
    TMemIniFile* ini = AdviserSettings();
    FShowDecimals->setChecked(debug && ini && ini->ReadBool(GridsSection, QStringLiteral("chkShowDecimals"), false));
    FShowDecimals->setVisible(debug);
    FShowInterest->setVisible(false);
    int action = ini ? ini->ReadInteger(ExportSection, QStringLiteral("AfterExportData"), 0) : 0;
    FAfterExport->setCurrentIndex(action < 0 || action > 2 ? 0 : action);
    FWarning->setVisible(FItemized->isChecked());
    FWarningShown = FItemized->isChecked();

    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{FAnnual, FItemized, FShowDetailBalances,
                                                                       FShowDecimals, FShowInterest})
        connect(b, &QAbstractButton::toggled, this, [this] { OptionsChanged(); });
    connect(FTabs, &QTabWidget::currentChanged, this, [this] { UpdateActiveGrid(); });
    connect(FExport, &QPushButton::clicked, this, [this] {
        const int i = FTabs->currentIndex();
        if (i < 0 || i >= AccountCount())
            return;
        if (FAccumGrids[i]->ExportGrid(AfterExportAction()))
            if (TMemIniFile* s = AdviserSettings())
                s->WriteInteger(ExportSection, QStringLiteral("AfterExportData"), FAfterExport->currentIndex());
    });
    connect(FCopy, &QPushButton::clicked, this, [this] {
        // The shown rows as tab-separated text.
        const int i = FTabs->currentIndex();
        if (i < 0 || i >= AccountCount())
            return;
        TBandedGridView* g = FAccumGrids[i]->Grid();
        QStringList lines;
        const QList<int> cols = g->VisibleColumns();
        QStringList head;
        for (int c : cols)
            head << g->Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        lines << head.join(QLatin1Char('\t'));
        for (int r = 0; r < g->Model()->rowCount(); ++r) {
            QStringList cells;
            for (int c : cols)
                cells << g->Model()->data(g->Model()->index(r, c), Qt::DisplayRole).toString();
            lines << cells.join(QLatin1Char('\t'));
        }
        QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    });
    --FLoading;
}

TfrmRetireAccumGrids::~TfrmRetireAccumGrids() = default;

void TfrmRetireAccumGrids::OptionsPanelOpened()
{
    const bool debug = TZARQBaseForm::DebugMode();
    FShowDecimals->setVisible(debug);
    FShowInterest->setVisible(debug);
    FOptionsPanel->setMinimumWidth(FOptions->sizeHint().width() + 6);
}

TAfterExportFileAction TfrmRetireAccumGrids::AfterExportAction() const
{
    return static_cast<TAfterExportFileAction>(std::clamp(FAfterExport->currentIndex(), 0, 2));
}

TAccumPreRetireValueType TfrmRetireAccumGrids::PreRetireValueType() const
{
    return FItemized->isChecked() ? aprvtItemized : aprvtAnnualized;
}

void TfrmRetireAccumGrids::SetPreRetireValueType(TAccumPreRetireValueType aValue)
{
    if (aValue == PreRetireValueType())
        return;
    ++FLoading;
    (aValue == aprvtItemized ? FItemized : FAnnual)->setChecked(true);
    --FLoading;
    OptionsChanged();
}

void TfrmRetireAccumGrids::SetShowDetailBalances(bool aValue)
{
    FShowDetailBalances->setChecked(aValue);
}

void TfrmRetireAccumGrids::ApplyOptions(TframeRetireActAccumulation& aGrid) const
{
    aGrid.SetValueType(PreRetireValueType());
    aGrid.SetShowDetailBalances(FShowDetailBalances->isChecked());
    aGrid.SetShowInterestClms(FShowInterest->isChecked());
    aGrid.SetShowDecimals(TZARQBaseForm::DebugMode() && FShowDecimals->isChecked());
}

void TfrmRetireAccumGrids::OptionsChanged()
{
    if (FLoading > 0)
        return;
    if (FPersistSettings) {
        FPensionCfg.AccumPreRetireValueType = PreRetireValueType();
        FPensionCfg.ShowDetailAccum = FShowDetailBalances->isChecked();
    }
    FWarningShown = FItemized->isChecked();
    FWarning->setVisible(FWarningShown);
    for (TframeRetireActAccumulation* g : FAccumGrids)
        ApplyOptions(*g);
    if (TMemIniFile* s = AdviserSettings(); s && TZARQBaseForm::DebugMode())
        s->WriteBool(GridsSection, QStringLiteral("chkShowDecimals"), FShowDecimals->isChecked());
}

void TfrmRetireAccumGrids::UpdateDisplay(const QList<TRetireAccount*>& aAccounts)
{
    const int active = FTabs->currentIndex();
    for (int i = 0; i < aAccounts.size(); ++i) {
        TRetireAccount* act = aAccounts[i];
        if (i >= AccountCount()) {
            auto* tab = new QWidget(FTabs);
            auto* v = new QVBoxLayout(tab);
            auto* grid = new TframeRetireActAccumulation(tab);
            grid->setObjectName(QStringLiteral("frameRetireActAccumulation%1").arg(i));
            v->addWidget(grid, 1);
            auto* note = new QLabel(tab);
            note->setObjectName(QStringLiteral("lliFootnote%1").arg(i));
            note->setWordWrap(true);
            v->addWidget(note);
            FTabs->addTab(tab, QString());
            FAccumGrids << grid;
            FFootnotes << note;
        }
        FTabs->setTabText(i, act ? act->Name() : QString());
        const QString note = act ? act->Footnote() : QString();
        FFootnotes[i]->setText(note.isEmpty() ? QString() : QStringLiteral("<b>Note:</b> ") + note.toHtmlEscaped());
        FFootnotes[i]->setVisible(!note.isEmpty());
        FAccumGrids[i]->SetAccount(act);
        ApplyOptions(*FAccumGrids[i]);
        FAccumGrids[i]->SetGridActive(FGridsActive);
    }
    while (AccountCount() > aAccounts.size()) {
        const int last = AccountCount() - 1;
        FAccumGrids[last]->SetAccount(nullptr);
        QWidget* tab = FTabs->widget(last);
        FTabs->removeTab(last);
        delete tab;
        FAccumGrids.removeLast();
        FFootnotes.removeLast();
    }
    for (TframeRetireActAccumulation* g : FAccumGrids)
        g->UpdateColumns();
    if (active >= 0 && active < FTabs->count())
        FTabs->setCurrentIndex(active);
    else if (FTabs->count() > 0)
        FTabs->setCurrentIndex(active < 0 ? 0 : FTabs->count() - 1);
    UpdateActiveGrid();
}

QString TfrmRetireAccumGrids::FootnoteText(int aIndex) const
{
    return aIndex >= 0 && aIndex < FFootnotes.size() && FFootnotes[aIndex]->isVisibleTo(this)
               ? FFootnotes[aIndex]->text()
               : QString();
}

void TfrmRetireAccumGrids::ClearAccounts()
{
    UpdateDisplay({});
}

void TfrmRetireAccumGrids::UpdateActiveGrid()
{
    QPointer<TfrmRetireAccumGrids> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        const int i = self->FTabs->currentIndex();
        if (i >= 0 && i < self->AccountCount())
            self->FAccumGrids[i]->RefreshGrid();
    });
}

void TfrmRetireAccumGrids::SetGridsActive(bool aValue)
{
    FGridsActive = aValue;
    for (TframeRetireActAccumulation* g : FAccumGrids)
        g->SetGridActive(aValue);
}

// ---- one account's window -------------------------------------------------------------------

TfrmActAccumGrid::TfrmActAccumGrid(QWidget* aOwner, TRetireCalcs& aRetireCalcs)
    : QWidget(aOwner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    Q_UNUSED(aRetireCalcs);
    setWindowTitle(QStringLiteral("Accout Accumulation Values"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    FframeGrids = new TfrmRetireAccumGrids(this);
    FframeGrids->SetPersistSettings(false);
    FframeGrids->SetPreRetireValueType(aprvtItemized);
    layout->addWidget(FframeGrids);
    resize(900, 500);
}

void TfrmActAccumGrid::UpdateAct(TRetireAccount* aAct)
{
    QList<TRetireAccount*> one;
    if (aAct)
        one << aAct;
    FframeGrids->UpdateDisplay(one);
    FframeGrids->SetGridsActive(true);
}

void TfrmActAccumGrid::UpdateActs()
{
    FframeGrids->UpdateDisplay(FActs);
    FframeGrids->SetGridsActive(true);
}

void ShowActAccumGridFor(QWidget* aOwner, TRetireCalcs& aRetireCalcs, QPointer<TfrmActAccumGrid>& aWindow,
                         TRetireAccount* aAct)
{
    if (!aWindow)
        aWindow = new TfrmActAccumGrid(aOwner, aRetireCalcs);
    aWindow->show();
    aWindow->UpdateAct(aAct);
}
