#include "gap/accounts/SetupPensionSeriesColors.h"

#include "foundation/settings/BaseConfig.h"
#include "ui/foundation/ColorRoutines.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The funds the page edits, in the order shown.
struct TPSCFund
{
    TGapTSPFund Fund;
    const char* Caption;
};
constexpr TPSCFund PSCFunds[] = {
    {gtfG, "G Fund"},        {gtfF, "F Fund"},        {gtfC, "C Fund"},        {gtfS, "S Fund"},
    {gtfI, "I Fund"},        {gtf2020, "2020 Fund"},  {gtf2025, "2025 Fund"},  {gtf2030, "2030 Fund"},
    {gtf2035, "2035 Fund"},  {gtf2040, "2040 Fund"},  {gtf2045, "2045 Fund"},  {gtf2050, "2050 Fund"},
    {gtf2055, "2055 Fund"},  {gtf2060, "2060 Fund"},  {gtf2065, "2065 Fund"},  {gtfIncome, "Income Fund"},
};

constexpr TGapSeriesKind PSCClient[] = {gskClientPension, gskClientRollover, gskClientRoth, gskClientSS, gskClientFedSupp};
constexpr TGapSeriesKind PSCSpouse[] = {gskSpousePension, gskSpouseRollover, gskSpouseRoth, gskSpouseSS, gskSpouseFedSupp};
constexpr const char* PSCPersonRows[] = {"Retirement Plan", "DB Rollover/TSP Account ", "Roth Account",
                                         "Social Security Account", "Federal Supplement Income"};

QSpinBox* PSCSpin(QWidget* aParent, const char* aName, int aMin, int aMax)
{
    auto* s = new QSpinBox(aParent);
    s->setObjectName(QLatin1String(aName));
    s->setRange(aMin, aMax);
    return s;
}

TColor PSCCellColor(const QTableWidget* aGrid, int aRow, int aColumn)
{
    auto* b = qobject_cast<TGapColorButton*>(aGrid->cellWidget(aRow, aColumn));
    return b ? b->ColorValue() : clNone;
}

} // namespace

TGapColorButton::TGapColorButton(QWidget* aParent) : QPushButton(aParent)
{
    setMinimumWidth(70);
    connect(this, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(FValue == clNone ? QColor(Qt::white) : ToQColor(FValue), this);
        if (!c.isValid())
            return;
        SetColorValue(FromQColor(c));
        if (OnChanged)
            OnChanged();
    });
}

void TGapColorButton::SetColorValue(TColor aValue)
{
    FValue = aValue;
    if (aValue == clNone) {
        setStyleSheet(QString());
        setText(QStringLiteral("(none)"));
        return;
    }
    setText(QString());
    setStyleSheet(QStringLiteral("background-color: %1;").arg(ToQColor(aValue).name()));
}

TfrmPensionSeriesColors::TfrmPensionSeriesColors(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FChartConfig(GetGapChartConfig())
{
    setObjectName(ClassName());
    auto* outer = new QVBoxLayout(this);
    auto* header = new QFormLayout;
    FicbColorMethod = new QComboBox(this);
    FicbColorMethod->setObjectName(QStringLiteral("icbColorMethod"));
    for (int i = 0; i < TEnumTraits<TRetireActColorMethod>::Count; ++i)
        FicbColorMethod->addItem(RetireActColorMethodText[static_cast<TRetireActColorMethod>(i)]);
    header->addRow(QStringLiteral("Account Color Method"), FicbColorMethod);
    outer->addLayout(header);

    const auto themeRow = [this](const char* aCombo, const char* aButton, QComboBox*& aBox, QPushButton*& aAssign) {
        auto* row = new QWidget(this);
        auto* l = new QHBoxLayout(row);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("Color Theme"), row));
        aBox = new QComboBox(row);
        aBox->setObjectName(QLatin1String(aCombo));
        l->addWidget(aBox);
        aAssign = new QPushButton(QStringLiteral("Assign Colors from Theme"), row);
        aAssign->setObjectName(QLatin1String(aButton));
        l->addWidget(aAssign);
        l->addStretch();
        return row;
    };
    FArrayThemeRow = themeRow("icbColorArrayTheme", "btnAssigArrayColors", FicbColorArrayTheme, FbtnAssigArrayColors);
    for (int i = 0; i < TEnumTraits<TRetireActArrayColorTheme>::Count; ++i)
        FicbColorArrayTheme->addItem(RetireActArrayColorThemeText[static_cast<TRetireActArrayColorTheme>(i)]);
    FActThemeRow = themeRow("icbActColorTheme", "btnAssignActThemeColors", FicbActColorTheme, FbtnAssignActThemeColors);
    for (int i = 0; i < TEnumTraits<TRetireActColorTheme>::Count; ++i)
        FicbActColorTheme->addItem(RetireActColorThemeText[static_cast<TRetireActColorTheme>(i)]);
    outer->addWidget(FArrayThemeRow);
    outer->addWidget(FActThemeRow);
    // The menus name every theme but the custom one.
    auto* arrayMenu = new QMenu(FbtnAssigArrayColors);
    for (int i = 0; i < raactCustom; ++i)
        arrayMenu->addAction(RetireActArrayColorThemeText[static_cast<TRetireActArrayColorTheme>(i)], this,
                             [this, i] { AssignArrayTheme(static_cast<TRetireActArrayColorTheme>(i)); });
    FbtnAssigArrayColors->setMenu(arrayMenu);
    auto* actMenu = new QMenu(FbtnAssignActThemeColors);
    for (int i = 0; i < pctCustom; ++i)
        actMenu->addAction(RetireActColorThemeText[static_cast<TRetireActColorTheme>(i)], this,
                           [this, i] { AssignActTheme(static_cast<TRetireActColorTheme>(i)); });
    FbtnAssignActThemeColors->setMenu(actMenu);

    const auto button = [this](QWidget* aParent) {
        auto* b = new TGapColorButton(aParent);
        b->OnChanged = [this] { Changed(); };
        return b;
    };
    FTabs = new QTabWidget(this);
    FTabs->setObjectName(QStringLiteral("tabColors"));
    outer->addWidget(FTabs, 1);

    // Colour array.
    FtabArray = new QWidget(FTabs);
    auto* al = new QGridLayout(FtabArray);
    const char* const arrayCaptions[] = {"Income Needed Color", "Grouped Income", "Shortfall Color"};
    TGapColorButton** arrayButtons[] = {&FArrayNeed, &FArrayGrouped, &FArrayShortfall};
    for (int i = 0; i < 3; ++i) {
        al->addWidget(new QLabel(QLatin1String(arrayCaptions[i]), FtabArray), i, 0);
        *arrayButtons[i] = button(FtabArray);
        al->addWidget(*arrayButtons[i], i, 1);
    }
    al->addWidget(new QLabel(QStringLiteral("Shortfall Transparency"), FtabArray), 3, 0);
    FspnArrayTransparency = PSCSpin(FtabArray, "spnArrayShortfallTransparency", 0, 90);
    al->addWidget(FspnArrayTransparency, 3, 1);
    al->addWidget(new QLabel(QStringLiteral("Number of Colors in Array"), FtabArray), 4, 0);
    FspnColorArrayCount = PSCSpin(FtabArray, "spnColorArrayCount", 4, 30);
    al->addWidget(FspnColorArrayCount, 4, 1);
    FchkColorArrayUseOffsets = new QCheckBox(QStringLiteral("Offset Colors above Array Size"), FtabArray);
    FchkColorArrayUseOffsets->setObjectName(QStringLiteral("chkColorArrayUseOffsets"));
    al->addWidget(FchkColorArrayUseOffsets, 5, 0, 1, 2);
    FgrdArrayColors = new QTableWidget(0, 1, FtabArray);
    FgrdArrayColors->setObjectName(QStringLiteral("grdArrayColors"));
    FgrdArrayColors->setHorizontalHeaderLabels({QStringLiteral("Colors")});
    FgrdArrayColors->horizontalHeader()->setStretchLastSection(true);
    al->addWidget(FgrdArrayColors, 0, 2, 7, 1);
    al->setRowStretch(6, 1);
    FTabs->addTab(FtabArray, QStringLiteral("Color Array"));

    // Standard accounts.
    FtabStandard = new QWidget(FTabs);
    auto* sl = new QGridLayout(FtabStandard);
    auto* note = new QLabel(QStringLiteral("Colors below are used in the charts for the Gap Analysis and Quick Gap calculators."),
                            FtabStandard);
    note->setWordWrap(true);
    sl->addWidget(note, 0, 0, 1, 3);
    sl->addWidget(new QLabel(QStringLiteral("<b>Client</b>"), FtabStandard), 1, 1);
    sl->addWidget(new QLabel(QStringLiteral("<b>Spouse</b>"), FtabStandard), 1, 2);
    for (int r = 0; r < 5; ++r) {
        sl->addWidget(new QLabel(QLatin1String(PSCPersonRows[r]), FtabStandard), r + 2, 0);
        sl->addWidget(FSeries[PSCClient[r]] = button(FtabStandard), r + 2, 1);
        sl->addWidget(FSeries[PSCSpouse[r]] = button(FtabStandard), r + 2, 2);
    }
    const std::pair<TGapSeriesKind, const char*> singles[] = {
        {gskIncomeNeed, "Income Needed"}, {gskShortfall, "Shortfall"}, {gskSideFund, "Side Fund"},
        {gskGroupedIncome, "Grouped Income/Balances"}};
    int row = 7;
    for (const auto& [kind, caption] : singles) {
        sl->addWidget(new QLabel(QLatin1String(caption), FtabStandard), row, 0);
        sl->addWidget(FSeries[kind] = button(FtabStandard), row++, 1);
        if (kind == gskShortfall) {
            sl->addWidget(new QLabel(QStringLiteral("Shortfall Transparency"), FtabStandard), row, 0);
            FspnActTransparency = PSCSpin(FtabStandard, "spnShortfallTransparency", 0, 90);
            sl->addWidget(FspnActTransparency, row++, 1);
        }
    }
    sl->setRowStretch(row, 1);
    FTabs->addTab(FtabStandard, QStringLiteral("Standard Accounts"));

    // Other accounts and tax brackets.
    FtabAccounts = new QWidget(FTabs);
    auto* ol = new QGridLayout(FtabAccounts);
    auto* otherNote = new QLabel(
        QStringLiteral("The color arrays below will be used in charts for 'Other Accounts' and tax brackets."), FtabAccounts);
    otherNote->setWordWrap(true);
    ol->addWidget(otherNote, 0, 0, 1, 2);
    ol->addWidget(new QLabel(QStringLiteral("Number of Color Arrays"), FtabAccounts), 1, 0);
    FspnActColorArrayCount = PSCSpin(FtabAccounts, "spnActColorArrayCount", 1, 10);
    ol->addWidget(FspnActColorArrayCount, 1, 1);
    ol->addWidget(new QLabel(QStringLiteral("Number of Colors in Each Array (including selected colors)"), FtabAccounts), 2, 0);
    FspnColorsPerArray = PSCSpin(FtabAccounts, "spnColorsPerArray", 1, 10);
    ol->addWidget(FspnColorsPerArray, 2, 1);
    ol->addWidget(new QLabel(QStringLiteral("Colors Arrays for Accounts"), FtabAccounts), 3, 0, 1, 2);
    FgrdActColors = new QTableWidget(0, 2, FtabAccounts);
    FgrdActColors->setObjectName(QStringLiteral("grdActColors"));
    FgrdActColors->setHorizontalHeaderLabels({QStringLiteral("Color 1"), QStringLiteral("Color 2")});
    ol->addWidget(FgrdActColors, 4, 0, 1, 2);
    FTabs->addTab(FtabAccounts, QStringLiteral("Accounts and Tax Brackets"));

    // TSP and lifecycle funds.
    FtabTSP = new QWidget(FTabs);
    auto* tl = new QHBoxLayout(FtabTSP);
    auto* tsp = new QGroupBox(QStringLiteral("TSP Fund Colors"), FtabTSP);
    auto* tspl = new QFormLayout(tsp);
    auto* life = new QGroupBox(QStringLiteral("Life Cycle Fund Colors"), FtabTSP);
    auto* lifel = new QFormLayout(life);
    for (const TPSCFund& f : PSCFunds) {
        const bool core = f.Fund == gtfG || f.Fund == gtfF || f.Fund == gtfC || f.Fund == gtfS || f.Fund == gtfI;
        FTSP[f.Fund] = button(core ? tsp : life);
        (core ? tspl : lifel)->addRow(QLatin1String(f.Caption), FTSP[f.Fund]);
    }
    tl->addWidget(tsp);
    tl->addWidget(life);
    FTabs->addTab(FtabTSP, QStringLiteral("TSP && Life Cycle Funds"));

    connect(FicbColorMethod, &QComboBox::currentIndexChanged, this, [this] {
        UpdateLayout();
        Changed();
    });
    connect(FicbColorArrayTheme, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (!FLoaded)
            return;
        TGapChartConfig shown;
        shown.Assign(FChartConfig);
        shown.ColorArrayCustomColors() = FChartConfig.ColorArrayCustomColors();
        shown.SetColorArrayUsesOffsets(FChartConfig.ColorArrayUsesOffsets());
        shown.SetColorArrayTheme(static_cast<TRetireActArrayColorTheme>(aIndex));
        FillArrayControls(shown);
        UpdateLayout();
        Changed();
    });
    connect(FicbActColorTheme, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (!FLoaded)
            return;
        TGapChartConfig shown;
        shown.Assign(FChartConfig);
        if (aIndex != pctCustom)
            shown.SetActColorTheme(static_cast<TRetireActColorTheme>(aIndex));
        FillActControls(shown);
        UpdateLayout();
        Changed();
    });
    connect(FspnColorArrayCount, &QSpinBox::valueChanged, this, [this](int aValue) {
        if (aValue != FgrdArrayColors->rowCount()) {
            SetArrayRows(aValue);
            Changed();
        }
    });
    connect(FspnActColorArrayCount, &QSpinBox::valueChanged, this, [this](int aValue) {
        if (aValue != FgrdActColors->rowCount()) {
            SetActRows(aValue);
            Changed();
        }
    });
    for (QSpinBox* s : {FspnArrayTransparency, FspnActTransparency, FspnColorsPerArray})
        connect(s, &QSpinBox::valueChanged, this, [this] { Changed(); });
    connect(FchkColorArrayUseOffsets, &QCheckBox::toggled, this, [this] { Changed(); });
    FTabs->setCurrentIndex(0);
}

void TfrmPensionSeriesColors::Changed()
{
    if (FLoaded)
        DoSetupDataChanged(scdPensionChartCfg);
}

void TfrmPensionSeriesColors::SetArrayRows(int aCount)
{
    const int old = FgrdArrayColors->rowCount();
    FgrdArrayColors->setRowCount(aCount);
    for (int r = old; r < aCount; ++r) {
        auto* b = new TGapColorButton(FgrdArrayColors);
        b->SetColorValue(clNone);
        b->OnChanged = [this] { Changed(); };
        FgrdArrayColors->setCellWidget(r, 0, b);
    }
}

void TfrmPensionSeriesColors::SetActRows(int aCount)
{
    const int old = FgrdActColors->rowCount();
    FgrdActColors->setRowCount(aCount);
    for (int r = old; r < aCount; ++r)
        for (int c = 0; c < 2; ++c) {
            auto* b = new TGapColorButton(FgrdActColors);
            b->SetColorValue(clNone);
            b->OnChanged = [this] { Changed(); };
            FgrdActColors->setCellWidget(r, c, b);
        }
}

TColorList TfrmPensionSeriesColors::ArrayColors() const
{
    TColorList colors;
    for (int r = 0; r < FgrdArrayColors->rowCount(); ++r)
        colors << PSCCellColor(FgrdArrayColors, r, 0);
    return colors;
}

void TfrmPensionSeriesColors::FillArrayControls(const TGapChartConfig& aConfig)
{
    const bool loaded = FLoaded;
    FLoaded = false;
    TColorList colors;
    aConfig.AssignColorArray(colors);
    FgrdArrayColors->setRowCount(0);
    SetArrayRows(int(colors.size()));
    for (int r = 0; r < colors.size(); ++r)
        qobject_cast<TGapColorButton*>(FgrdArrayColors->cellWidget(r, 0))->SetColorValue(colors[r]);
    FspnColorArrayCount->setValue(std::clamp(int(colors.size()), 4, 30));
    FchkColorArrayUseOffsets->setChecked(aConfig.ColorArrayTheme() == raactCustom && aConfig.ColorArrayUsesOffsets());
    FArrayNeed->SetColorValue(aConfig.IncomeNeed());
    FArrayGrouped->SetColorValue(aConfig.GroupedIncome());
    FArrayShortfall->SetColorValue(aConfig.Shortfall());
    FspnArrayTransparency->setValue(aConfig.ShortfallTransparency());
    FLoaded = loaded;
}

void TfrmPensionSeriesColors::FillActControls(const TGapChartConfig& aConfig)
{
    const bool loaded = FLoaded;
    FLoaded = false;
    for (int k = 0; k < TEnumTraits<TGapSeriesKind>::Count; ++k)
        if (FSeries[k])
            FSeries[k]->SetColorValue(aConfig.SeriesColor(static_cast<TGapSeriesKind>(k)));
    FspnActTransparency->setValue(aConfig.ShortfallTransparency());
    const TAccountColorItems& items = aConfig.AccountColors();
    FgrdActColors->setRowCount(0);
    SetActRows(items.Count());
    for (int r = 0; r < items.Count(); ++r) {
        qobject_cast<TGapColorButton*>(FgrdActColors->cellWidget(r, 0))->SetColorValue(items.Items(r).Color1);
        qobject_cast<TGapColorButton*>(FgrdActColors->cellWidget(r, 1))->SetColorValue(items.Items(r).Color2);
    }
    FspnActColorArrayCount->setValue(std::clamp(items.Count(), 1, 10));
    FspnColorsPerArray->setValue(items.ColorsPerArray());
    for (const TPSCFund& f : PSCFunds)
        FTSP[f.Fund]->SetColorValue(aConfig.TSPColor(f.Fund));
    FLoaded = loaded;
}

void TfrmPensionSeriesColors::AssignArrayTheme(TRetireActArrayColorTheme aTheme)
{
    TGapChartConfig theme;
    theme.Assign(FChartConfig);
    theme.SetColorArrayTheme(aTheme);
    FillArrayControls(theme);
    Changed();
}

void TfrmPensionSeriesColors::AssignActTheme(TRetireActColorTheme aTheme)
{
    TGapChartConfig theme;
    theme.Assign(FChartConfig);
    theme.SetActColorTheme(aTheme);
    FillActControls(theme);
    Changed();
}

void TfrmPensionSeriesColors::UpdateLayout()
{
    const bool array = FicbColorMethod->currentIndex() == racmArray;
    FArrayThemeRow->setVisible(array);
    FActThemeRow->setVisible(!array);
    FTabs->setTabVisible(FTabs->indexOf(FtabArray), array);
    FTabs->setTabVisible(FTabs->indexOf(FtabStandard), !array);
    FTabs->setTabVisible(FTabs->indexOf(FtabAccounts), !array);
    const bool custom = array ? FicbColorArrayTheme->currentIndex() == raactCustom
                              : FicbActColorTheme->currentIndex() == pctCustom;
    FbtnAssigArrayColors->setEnabled(custom);
    FbtnAssignActThemeColors->setEnabled(custom);
    for (QWidget* w : {static_cast<QWidget*>(FchkColorArrayUseOffsets), static_cast<QWidget*>(FArrayNeed),
                       static_cast<QWidget*>(FArrayGrouped), static_cast<QWidget*>(FArrayShortfall),
                       static_cast<QWidget*>(FspnColorArrayCount), static_cast<QWidget*>(FgrdArrayColors)})
        w->setEnabled(custom);
    for (TGapColorButton* b : FSeries)
        if (b)
            b->setEnabled(custom);
    for (QWidget* w : {static_cast<QWidget*>(FspnActColorArrayCount), static_cast<QWidget*>(FspnColorsPerArray),
                       static_cast<QWidget*>(FgrdActColors)})
        w->setEnabled(custom);
    for (TGapColorButton* b : FTSP)
        if (b)
            b->setEnabled(custom);
}

void TfrmPensionSeriesColors::LoadSettings()
{
    FLoaded = false;
    FicbColorMethod->setCurrentIndex(int(FChartConfig.ColorMethod()));
    FicbColorArrayTheme->setCurrentIndex(int(FChartConfig.ColorArrayTheme()));
    FicbActColorTheme->setCurrentIndex(int(FChartConfig.ActColorTheme()));
    FillArrayControls(FChartConfig);
    FillActControls(FChartConfig);
    UpdateLayout();
    FLoaded = true;
}

void TfrmPensionSeriesColors::SaveSettings()
{
    TGapChartConfig& c = FChartConfig;
    c.SetColorMethod(static_cast<TRetireActColorMethod>(FicbColorMethod->currentIndex()));
    const auto saveFunds = [this, &c] {
        for (const TPSCFund& f : PSCFunds)
            c.SetTSPColor(f.Fund, FTSP[f.Fund]->ColorValue());
    };
    if (c.ColorMethod() == racmPerAct) {
        const auto theme = static_cast<TRetireActColorTheme>(FicbActColorTheme->currentIndex());
        if (theme == pctCustom) {
            // The ramps are rebuilt from the grid after the theme, which resets them.
            c.SetActColorTheme(theme);
            for (int k = 0; k < TEnumTraits<TGapSeriesKind>::Count; ++k)
                if (FSeries[k])
                    c.SetSeriesColor(static_cast<TGapSeriesKind>(k), FSeries[k]->ColorValue());
            TAccountColorItems& items = c.AccountColors();
            items.Clear();
            for (int r = 0; r < FgrdActColors->rowCount(); ++r)
                items.Add(PSCCellColor(FgrdActColors, r, 0), PSCCellColor(FgrdActColors, r, 1));
            items.SetColorsPerArray(FspnColorsPerArray->value());
            saveFunds();
        } else {
            c.SetActColorTheme(theme);
        }
        c.SetShortfallTransparency(FspnActTransparency->value());
        return;
    }
    const auto theme = static_cast<TRetireActArrayColorTheme>(FicbColorArrayTheme->currentIndex());
    c.SetColorArrayTheme(theme);
    c.SetShortfallTransparency(FspnArrayTransparency->value());
    if (theme != raactCustom)
        return;
    c.SetSeriesColor(gskShortfall, FArrayShortfall->ColorValue());
    c.SetSeriesColor(gskIncomeNeed, FArrayNeed->ColorValue());
    c.SetSeriesColor(gskGroupedIncome, FArrayGrouped->ColorValue());
    c.SetColorArrayUsesOffsets(FchkColorArrayUseOffsets->isChecked());
    // A row left without a colour is not stored.
    TColorList colors;
    for (TColor color : ArrayColors())
        if (color != clNone)
            colors << color;
    c.ColorArrayCustomColors() = colors;
    saveFunds();
}
