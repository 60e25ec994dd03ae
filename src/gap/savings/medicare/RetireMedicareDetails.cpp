#include "gap/savings/medicare/RetireMedicareDetails.h"

#include "foundation/routines/FormatRoutines.h"
#include "ui/framework/BandedGridView.h"

#include <QFileDialog>
#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const char* const MedicarePartCaptions[5] = {"Part A", "Part B", "Part C", "Part D", "Total"};

QString MedicareMoney(Currency aValue, bool aPennies)
{
    return Format(aPennies ? QStringLiteral("%m") : QStringLiteral("%.0m"), {aValue.ToDouble()});
}

QLabel* MedBoldLabel(const QString& aText, QWidget* aParent, Qt::Alignment aAlign = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(aText, aParent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(aAlign);
    return l;
}

QLabel* MedHeaderLabel(const QString& aText, QWidget* aParent)
{
    QLabel* l = MedBoldLabel(aText, aParent);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * 1.25);
    l->setFont(f);
    return l;
}

} // namespace

// ---- data source

void TMedicareValuesDS::SetValues(const TRetireMedicareExpenses* aValues, TRetireMedicareDisplayType aType)
{
    beginResetModel();
    FValues = aValues;
    FType = aType;
    endResetModel();
}

bool TMedicareValuesDS::IsPersonColumn(int aColumn, TClientSpouse& aCS, TMedicarePart& aPart)
{
    if (aColumn >= mcClientA && aColumn <= mcClientTotal) {
        aCS = csClient;
        aPart = static_cast<TMedicarePart>(aColumn - mcClientA);
        return true;
    }
    if (aColumn >= mcSpouseA && aColumn <= mcSpouseTotal) {
        aCS = csSpouse;
        aPart = static_cast<TMedicarePart>(aColumn - mcSpouseA);
        return true;
    }
    return false;
}

int TMedicareValuesDS::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() || !FValues ? 0 : FValues->Count();
}

int TMedicareValuesDS::columnCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : mcCount; }

QVariant TMedicareValuesDS::data(const QModelIndex& aIndex, int aRole) const
{
    if (!FValues || !aIndex.isValid() || aIndex.row() >= FValues->Count())
        return {};
    const int c = aIndex.column();
    if (aRole == Qt::TextAlignmentRole)
        return c >= mcPartBIncome ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
    if (aRole != Qt::DisplayRole && aRole != Qt::EditRole)
        return {};
    const TRetireMedicareExpense& row = (*FValues)[aIndex.row()];
    Currency money;
    switch (c) {
    case mcDate:
        return MedicareRowDateText(row, rmdtMonthly);
    case mcYear:
        return row.Year();
    case mcPartBIncome:
        if (row.PartBIncome() <= Currency())
            return {};
        money = row.PartBIncome();
        break;
    case mcTotal:
        money = row.TotalExpense();
        break;
    default: {
        TClientSpouse cs = csClient;
        TMedicarePart part = mpA;
        if (!IsPersonColumn(c, cs, part) || !row.Retired(cs))
            return {};
        money = part == mpTotal ? row.PersonTotal(cs) : row.Expense(cs, part);
    }
    }
    if (aRole == Qt::EditRole)
        return money.ToDouble();
    return MedicareMoney(money, FShowPennies);
}

QVariant TMedicareValuesDS::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole)
        return {};
    switch (aSection) {
    case mcDate:
        return QStringLiteral("Date");
    case mcYear:
        return QStringLiteral("Year");
    case mcPartBIncome:
        return QStringLiteral("Part B Income Base");
    case mcTotal:
        return QStringLiteral("Total");
    default: {
        TClientSpouse cs = csClient;
        TMedicarePart part = mpA;
        if (IsPersonColumn(aSection, cs, part))
            return QLatin1String(MedicarePartCaptions[part]);
        return {};
    }
    }
}

// ---- frame

TframeMedicareDetails::TframeMedicareDetails(QWidget* aOwner) : TZARQBaseFrame(aOwner)
{
    setObjectName(QStringLiteral("TframeMedicareDetails"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FTabs = new QTabWidget(this);
    FTabs->setObjectName(QStringLiteral("lgTabs"));
    auto* overview = new QWidget(FTabs);
    auto* grid = new QWidget(FTabs);
    FTabs->addTab(overview, QStringLiteral("Overview"));
    FTabs->addTab(grid, QStringLiteral("Grid"));
    FTabs->setCurrentIndex(0);
    layout->addWidget(FTabs);
    BuildOverview(overview);
    BuildGrid(grid);
}

TframeMedicareDetails::~TframeMedicareDetails() = default;

void TframeMedicareDetails::BuildOverview(QWidget* aPage)
{
    auto* v = new QVBoxLayout(aPage);
    v->addWidget(MedHeaderLabel(QStringLiteral("Overview of Medicare Expenses During Retirement"), aPage));
    auto* notation = new QLabel(
        QStringLiteral("The calculations below display a summary of the projected Medicare expenses during retirement"), aPage);
    notation->setWordWrap(true);
    v->addWidget(notation);
    auto* table = new QWidget(aPage);
    table->setObjectName(QStringLiteral("lgOverview"));
    auto* g = new QGridLayout(table);
    g->setHorizontalSpacing(18);
    for (int cs = csClient; cs <= csSpouse; ++cs) {
        const int first = 1 + cs * 3;
        FPersonHeaders[cs] = MedHeaderLabel(cs == csClient ? QStringLiteral("Client") : QStringLiteral("Spouse"), table);
        FPersonHeaders[cs]->setAlignment(Qt::AlignCenter);
        g->addWidget(FPersonHeaders[cs], 0, first, 1, 3);
        for (int col = 0; col < 3; ++col) {
            FHeaders[cs][col] = MedBoldLabel(QString(), table, Qt::AlignRight | Qt::AlignBottom);
            FHeaders[cs][col]->setWordWrap(true);
            g->addWidget(FHeaders[cs][col], 1, first + col);
            for (int part = mpA; part <= mpTotal; ++part) {
                auto* cell = new QLabel(table);
                cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (part == mpTotal) {
                    QFont f = cell->font();
                    f.setBold(true);
                    cell->setFont(f);
                }
                FCells[cs][part][col] = cell;
                g->addWidget(cell, 2 + part, first + col);
            }
        }
    }
    for (int part = mpA; part <= mpTotal; ++part)
        g->addWidget(MedBoldLabel(QLatin1String(MedicarePartCaptions[part]), table), 2 + part, 0);
    g->setColumnStretch(7, 1);
    v->addWidget(table);
    v->addStretch(1);
}

void TframeMedicareDetails::BuildGrid(QWidget* aPage)
{
    auto* v = new QVBoxLayout(aPage);
    FGridCaption = MedHeaderLabel(QString(), aPage);
    FGridNotation = new QLabel(aPage);
    FGridNotation->setWordWrap(true);
    v->addWidget(FGridCaption);
    v->addWidget(FGridNotation);
    FGrid = new TBandedGridView(aPage);
    FGrid->setObjectName(QStringLiteral("grdMedicare"));
    FdsData = new TMedicareValuesDS(this);
    FGrid->SetModel(FdsData);
    FBandLeft = FGrid->AddBand(QString());
    FBandClient = FGrid->AddBand(QStringLiteral("Client"));
    FBandSpouse = FGrid->AddBand(QStringLiteral("Spouse"));
    FBandTotal = FGrid->AddBand(QString());
    for (int c = 0; c < TMedicareValuesDS::mcCount; ++c) {
        const int band = c <= TMedicareValuesDS::mcPartBIncome  ? FBandLeft
                         : c <= TMedicareValuesDS::mcClientTotal ? FBandClient
                         : c <= TMedicareValuesDS::mcSpouseTotal ? FBandSpouse
                                                                 : FBandTotal;
        FGrid->SetColumnBand(c, band);
        if (c > TMedicareValuesDS::mcPartBIncome)
            FGrid->SetFooterSum(c, [this, c](double) { return FooterOf(c); });
    }
    FGrid->View()->setSortingEnabled(false);
    FGrid->View()->setSelectionMode(QAbstractItemView::NoSelection);
    FGrid->View()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->View()->header()->setSectionsMovable(false);
    FGrid->SetFooterVisible(false);
    v->addWidget(FGrid, 1);
}

QString TframeMedicareDetails::Money(Currency aValue) const { return MedicareMoney(aValue, FShowPennies); }

QString TframeMedicareDetails::FooterOf(int aColumn) const
{
    if (!FValues)
        return QStringLiteral("-");
    if (aColumn == TMedicareValuesDS::mcTotal)
        return Money(FValues->TotalCost());
    TClientSpouse cs = csClient;
    TMedicarePart part = mpA;
    if (!TMedicareValuesDS::IsPersonColumn(aColumn, cs, part))
        return {};
    return Money(part == mpTotal ? FValues->GetTotalPersonCost(cs) : FValues->GetTotalPartCost(cs, part));
}

void TframeMedicareDetails::EndUpdate()
{
    if (FUpdating > 0 && --FUpdating == 0)
        UpdateDisplay();
}

void TframeMedicareDetails::SetValues(const TRetireMedicareValues* aValue)
{
    FValues = aValue;
    UpdateDisplay();
}

void TframeMedicareDetails::SetDisplayValues(TRetireMedicareDisplayType aValue)
{
    if (FDisplayValues == aValue)
        return;
    FDisplayValues = aValue;
    UpdateDisplay();
}

void TframeMedicareDetails::UpdateDisplay()
{
    if (FUpdating > 0)
        return;
    for (int part = mpA; part <= mpTotal; ++part)
        for (QLabel* l : FCells[csSpouse][part])
            l->setVisible(FShowSpouse);
    for (QLabel* l : FHeaders[csSpouse])
        l->setVisible(FShowSpouse);
    FPersonHeaders[csSpouse]->setVisible(FShowSpouse);
    FPersonHeaders[csClient]->setVisible(FShowSpouse);

    const bool annual = FDisplayValues == rmdtAnnual;
    const int f = MedicareAnnualFactor(FDisplayValues);
    for (int cs = csClient; cs <= csSpouse; ++cs) {
        FHeaders[cs][0]->setText(annual ? QStringLiteral("Initial Annual Cost") : QStringLiteral("Initial Monthly Cost"));
        FHeaders[cs][1]->setText(annual ? QStringLiteral("Average Annual Cost") : QStringLiteral("Average Monthly Cost"));
        FHeaders[cs][2]->setText(QStringLiteral("Total Cost in Retirement"));
        const auto person = static_cast<TClientSpouse>(cs);
        for (int part = mpA; part <= mpTotal; ++part) {
            std::array<QLabel*, 3>& cells = FCells[cs][part];
            if (!FValues || (person == csSpouse && !FShowSpouse)) {
                for (QLabel* l : cells)
                    l->setText(FValues ? QString() : QStringLiteral("-"));
                continue;
            }
            const auto p = static_cast<TMedicarePart>(part);
            if (p == mpTotal) {
                cells[0]->setText(Money(FValues->GetInitMonthlyCostTotal(person) * f));
                cells[1]->setText(Money(FValues->GetAvgMonthlyCostTotal(person) * f));
                cells[2]->setText(Money(FValues->GetTotalPersonCost(person)));
            } else {
                cells[0]->setText(Money(FValues->GetInitMonthlyCost(person, p) * f));
                cells[1]->setText(Money(FValues->GetAvgMonthlyCost(person, p) * f));
                cells[2]->setText(Money(FValues->GetTotalPartCost(person, p)));
            }
        }
    }
    FGridCaption->setText(GetMedicareGridCaption(FDisplayValues));
    FGridNotation->setText(GetMedicareGridNotation(FDisplayValues));

    const bool monthly = FDisplayValues == rmdtMonthly;
    FGrid->SetColumnVisible(TMedicareValuesDS::mcDate, monthly);
    FGrid->SetColumnVisible(TMedicareValuesDS::mcYear, !monthly);
    FGrid->SetColumnVisible(TMedicareValuesDS::mcPartBIncome, FValues && FValues->PartBIncomeCalculated());
    FGrid->SetBandVisible(FBandSpouse, FShowSpouse);
    FGrid->SetBandVisible(FBandTotal, FShowSpouse);
    FGrid->SetFooterVisible(FShowColumnTotals);
    FdsData->SetShowPennies(FShowPennies);
    FdsData->SetValues(FValues ? &MedicareRowsFor(*FValues, FDisplayValues) : nullptr, FDisplayValues);
    FGrid->Refresh();
    FGrid->View()->resizeColumnToContents(TMedicareValuesDS::mcPartBIncome);
}

void TframeMedicareDetails::Deactivate()
{
    FdsData->SetValues(nullptr, FDisplayValues);
    FGrid->Refresh();
}

void TframeMedicareDetails::ExportGridTo(const QString& aFileName) const
{
    FGrid->ExportToFile(aFileName, QStringLiteral("Export Medicare Values"));
}

QString TframeMedicareDetails::ExportGrid()
{
    const QString title = QStringLiteral("Export Medicare Values");
    const QString file = OnChooseExportFile
                             ? OnChooseExportFile(this, title)
                             : QFileDialog::getSaveFileName(
                                   this, title, QString(),
                                   QStringLiteral("Excel Workbook (*.xlsx);;Comma-Separated Text (*.csv);;Web Page (*.html)"));
    if (file.isEmpty())
        return {};
    ExportGridTo(file);
    return file;
}

QString TframeMedicareDetails::OverviewText(TClientSpouse aCS, TMedicarePart aPart, int aColumn) const
{
    return FCells.at(aCS).at(aPart).at(static_cast<std::size_t>(aColumn))->text();
}

QString TframeMedicareDetails::OverviewHeader(TClientSpouse aCS, int aColumn) const
{
    return FHeaders.at(aCS).at(static_cast<std::size_t>(aColumn))->text();
}

bool TframeMedicareDetails::SpouseOverviewShown() const { return !FPersonHeaders[csSpouse]->isHidden(); }

QString TframeMedicareDetails::GridCaption() const { return FGridCaption->text(); }
QString TframeMedicareDetails::GridNotation() const { return FGridNotation->text(); }

void TframeMedicareDetails::SkinChanged()
{
    FGrid->View()->viewport()->update();
    FGrid->update();
    update();
}
