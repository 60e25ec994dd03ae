#include "gap/pension/DBPlanCashAnalysis.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/DateTime.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DBPlan.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/dxFunctions.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// "$,0;($,0)": whole dollars, negatives in brackets.
QString CashGridDollars(double aValue) { return FormatFloat(QStringLiteral("$#,##0;($#,##0)"), aValue); }

QLabel* CashWrappedLabel(const QString& aText, QWidget* aParent)
{
    auto* label = new QLabel(aText, aParent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return label;
}

void CashLargeFont(QLabel* aLabel)
{
    QFont f = aLabel->font();
    f.setPointSizeF(f.pointSizeF() + 4);
    f.setBold(true);
    aLabel->setFont(f);
}

// The texts of the rows of a notes group, marker and text joined by a space.
QStringList CashGroupLines(const QVBoxLayout* aLayout)
{
    QStringList lines;
    if (!aLayout)
        return lines;
    for (int i = 0; i < aLayout->count(); ++i) {
        QWidget* row = aLayout->itemAt(i)->widget();
        if (!row)
            continue;
        QStringList parts;
        for (QLabel* l : row->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            parts << l->text();
        if (auto* l = qobject_cast<QLabel*>(row))
            parts << l->text();
        lines << parts.join(QLatin1Char(' '));
    }
    return lines;
}

} // namespace

void TDBAnalysisGridDataSource::SetData(const TDBPlanAnalysisIncomes* aData)
{
    if (aData == FData)
        return;
    beginResetModel();
    FData = aData;
    endResetModel();
}

void TDBAnalysisGridDataSource::DataChanged()
{
    beginResetModel();
    endResetModel();
}

void TDBAnalysisGridDataSource::SetHeaders(const std::array<QString, ColumnCount>& aHeaders)
{
    FHeaders = aHeaders;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

QVariant TDBAnalysisGridDataSource::Value(int aRow, int aColumn) const
{
    if (!FData || aRow < 0 || aRow >= FData->Count())
        return {};
    const TDBPlanAnalysisIncome& row = FData->Items(aRow);
    switch (aColumn) {
    case 0:
        return row.Age();
    case 1:
        return row.Date();
    case 2:
        return row.OrigIncome().ToDouble();
    case 3:
        return row.NewIncome().ToDouble();
    case 4:
        return row.DiffIncome().ToDouble();
    case 5:
    case 7:
    case 9: {
        const Currency v = row.BalanceWithDist((aColumn - 5) / 2);
        return v > Currency() ? QVariant(v.ToDouble()) : QVariant();
    }
    case 6:
    case 8:
    case 10:
        return row.BalanceNoDist((aColumn - 6) / 2).ToDouble();
    default:
        break;
    }
    return {};
}

int TDBAnalysisGridDataSource::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() || !FData ? 0 : FData->Count();
}

int TDBAnalysisGridDataSource::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : ColumnCount;
}

QVariant TDBAnalysisGridDataSource::data(const QModelIndex& aIndex, int aRole) const
{
    if (aRole == Qt::TextAlignmentRole)
        return aIndex.column() == 1 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (aRole != Qt::DisplayRole)
        return {};
    const QVariant v = Value(aIndex.row(), aIndex.column());
    if (v.isNull())
        return QString();
    if (aIndex.column() == 0)
        return v;
    if (aIndex.column() == 1)
        return DateTime::ToQDate(v.toDouble()).toString(QStringLiteral("MMM yyyy"));
    return CashGridDollars(v.toDouble());
}

QVariant TDBAnalysisGridDataSource::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole || aSection < 0 || aSection >= ColumnCount)
        return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
    return FHeaders[static_cast<std::size_t>(aSection)];
}

TfrmDBPlanPromptAnalysis::TfrmDBPlanPromptAnalysis(QWidget* aOwner, TRetireCalcs& aRC, TDBAnalysisSetup* aConfig)
    : QWidget(aOwner), FRC(aRC), FdmCalcs(std::make_unique<TdmDBCashAnalysis>(aRC, aConfig)),
      FcdsGridData(std::make_unique<TDBAnalysisGridDataSource>())
{
    FConfig = &FdmCalcs->Settings();
    setObjectName(QStringLiteral("TfrmDBPlanPromptAnalysis"));
    auto* outer = new QVBoxLayout(this);
    auto* data = new QWidget(this);
    data->setObjectName(QStringLiteral("lctrlData"));
    outer->addWidget(data);
    auto* l = new QVBoxLayout(data);
    l->setContentsMargins(0, 0, 0, 0);

    FliAnalysis = new QWidget(data);
    FliAnalysis->setObjectName(QStringLiteral("liAnalysis"));
    auto* al = new QHBoxLayout(FliAnalysis);
    al->setContentsMargins(0, 0, 0, 0);
    al->addWidget(new QLabel(QStringLiteral("Analysis"), FliAnalysis));
    FcomAnalysis = new QComboBox(FliAnalysis);
    FcomAnalysis->setObjectName(QStringLiteral("icbAnalysis"));
    al->addWidget(FcomAnalysis);
    al->addStretch();
    l->addWidget(FliAnalysis);

    FlgNoAnalysis = new QWidget(data);
    FlgNoAnalysis->setObjectName(QStringLiteral("lgNoAnalysis"));
    auto* nl = new QVBoxLayout(FlgNoAnalysis);
    FlblNoAnalysis = CashWrappedLabel(QString(), FlgNoAnalysis);
    FlblNoAnalysis->setAlignment(Qt::AlignCenter);
    CashLargeFont(FlblNoAnalysis);
    nl->addStretch();
    nl->addWidget(FlblNoAnalysis);
    nl->addStretch();
    l->addWidget(FlgNoAnalysis, 1);

    FlgAnalysis = new QWidget(data);
    FlgAnalysis->setObjectName(QStringLiteral("lgAnalysis"));
    auto* gl = new QVBoxLayout(FlgAnalysis);
    gl->setContentsMargins(0, 0, 0, 0);
    FlblHeader = CashWrappedLabel(QString(), FlgAnalysis);
    FlblHeader->setObjectName(QStringLiteral("lblAnalysisHeader"));
    CashLargeFont(FlblHeader);
    gl->addWidget(FlblHeader);
    FlgNotes = new QWidget(FlgAnalysis);
    FlgNotes->setObjectName(QStringLiteral("lgNotes"));
    FNotesLayout = new QVBoxLayout(FlgNotes);
    FNotesLayout->setContentsMargins(0, 0, 0, 0);
    FNotesLayout->setSpacing(2);
    gl->addWidget(FlgNotes);
    FlgFootnotes = new QWidget(FlgAnalysis);
    FlgFootnotes->setObjectName(QStringLiteral("lgFootnotes"));
    FFootnotesLayout = new QVBoxLayout(FlgFootnotes);
    FFootnotesLayout->setContentsMargins(0, 0, 0, 0);

    FlgTables = new QTabWidget(FlgAnalysis);
    FlgTables->setObjectName(QStringLiteral("lgTables"));
    auto* flow = new QWidget(FlgTables);
    auto* fl = new QVBoxLayout(flow);
    FbvwValues = new TBandedGridView(flow);
    FbvwValues->setObjectName(QStringLiteral("bvwValues"));
    FbvwValues->SetModel(FcdsGridData.get());
    // Age and date; the incomes; a band per rate with its two balances.
    for (int band = 0; band < 5; ++band)
        FbvwValues->AddBand(QString());
    const int bandOf[TDBAnalysisGridDataSource::ColumnCount] = {0, 0, 1, 1, 1, 2, 2, 3, 3, 4, 4};
    for (int c = 0; c < TDBAnalysisGridDataSource::ColumnCount; ++c)
        FbvwValues->SetColumnBand(c, bandOf[c]);
    FbvwValues->setMinimumHeight(fontMetrics().height() * 24);
    fl->addWidget(FbvwValues);
    FlgTables->addTab(flow, QStringLiteral("Cash Flow"));
    FSurvivorTab = new QWidget(FlgTables);
    auto* sl = new QVBoxLayout(FSurvivorTab);
    sl->addWidget(CashWrappedLabel(QStringLiteral("The grid below shows the differences in the survivor benefit options "
                                                  "with and without the cash distribution."),
                                   FSurvivorTab));
    FbvwSBOptions = new QTableWidget(0, 5, FSurvivorTab);
    FbvwSBOptions->setObjectName(QStringLiteral("bvwSBOptions"));
    FbvwSBOptions->setHorizontalHeaderLabels({QStringLiteral("Option"), QStringLiteral("No Cash Withdrawal\nAnnual"),
                                              QStringLiteral("No Cash Withdrawal\nMonthly"),
                                              QStringLiteral("With Cash Withdrawal\nAnnual"),
                                              QStringLiteral("With Cash Withdrawal\nMonthly")});
    FbvwSBOptions->verticalHeader()->setVisible(false);
    FbvwSBOptions->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FbvwSBOptions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sl->addWidget(FbvwSBOptions);
    sl->addStretch();
    FlgTables->addTab(FSurvivorTab, QStringLiteral("Survivor Benefit Options"));
    gl->addWidget(FlgTables, 1);
    gl->addWidget(FlgFootnotes);
    auto* note = new QWidget(FlgAnalysis);
    auto* notel = new QHBoxLayout(note);
    notel->setContentsMargins(0, 0, 0, 0);
    auto* noteCaption = new QLabel(QStringLiteral("Note:"), note);
    QFont bold = noteCaption->font();
    bold.setBold(true);
    noteCaption->setFont(bold);
    notel->addWidget(noteCaption);
    notel->addWidget(CashWrappedLabel(
        QStringLiteral("The \"No Distributions\" balances do not include Required Minimum Distributions (RMDs)."), note));
    gl->addWidget(note);
    l->addWidget(FlgAnalysis, 1);
    FlgAnalysis->hide();

    connect(FcomAnalysis, &QComboBox::currentIndexChanged, this, [this](int) {
        if (FLoading > 0)
            return;
        FActiveAnalysis[Slot(FClientSpouse)] = FcomAnalysis->currentData().toString();
        UpdateDisplay();
    });
}

TfrmDBPlanPromptAnalysis::~TfrmDBPlanPromptAnalysis()
{
    // The grid lets go of the model before the model goes.
    FbvwValues->SetModel(nullptr);
}

void TfrmDBPlanPromptAnalysis::SetClientSpouse(TClientSpouse aValue)
{
    if (aValue == FClientSpouse)
        return;
    FClientSpouse = aValue;
    FLastPlanID = -1;
    UpdateDisplay();
}

bool TfrmDBPlanPromptAnalysis::AnalysisChoiceShown() const { return !FliAnalysis->isHidden(); }
bool TfrmDBPlanPromptAnalysis::AnalysisShown() const { return !FlgAnalysis->isHidden(); }
QString TfrmDBPlanPromptAnalysis::NoAnalysisText() const { return FlgNoAnalysis->isHidden() ? QString() : FlblNoAnalysis->text(); }
bool TfrmDBPlanPromptAnalysis::SurvivorTabShown() const { return FlgTables->indexOf(FSurvivorTab) >= 0; }
QStringList TfrmDBPlanPromptAnalysis::NoteLines() const { return CashGroupLines(FNotesLayout); }
QStringList TfrmDBPlanPromptAnalysis::FootnoteLines() const
{
    return FlgFootnotes->isHidden() ? QStringList() : CashGroupLines(FFootnotesLayout);
}

void TfrmDBPlanPromptAnalysis::FillPromptList()
{
    const int index = FClientSpouse == csSpouse ? 1 : 0;
    TRetirePerson& person = FRC.Persons(index);
    ++FLoading;
    FcomAnalysis->clear();
    std::vector<TCustomPromptDef*> prompts;
    TDBAccount* act = person.DBAct();
    if (act && act->Plan() && act->Plan()->Custom)
        act->Plan()->Custom->PromptDefs.GetAnalysisPrompts(prompts);
    for (const TCustomPromptDef* p : prompts)
        FcomAnalysis->addItem(p->AnalysisName, p->Name);
    if (FcomAnalysis->count() > 1)
        SortImageComboBoxItems(*FcomAnalysis, QString());
    QString& stored = FActiveAnalysis[Slot(FClientSpouse)];
    if (FcomAnalysis->count() > 0) {
        const int at = stored.isEmpty() ? -1 : FcomAnalysis->findData(stored);
        FcomAnalysis->setCurrentIndex(at >= 0 ? at : 0);
        stored = FcomAnalysis->currentData().toString();
    } else {
        stored.clear();
    }
    FliAnalysis->setVisible(FcomAnalysis->count() > 1);
    if (FcomAnalysis->count() > 1)
        FitImageComboWidth(*FcomAnalysis, 20, 200);
    FLastPlanID = person.PlanID();
    --FLoading;
}

void TfrmDBPlanPromptAnalysis::UpdateDisplay()
{
    ReleaseLayoutGroupItems(*FNotesLayout, true);
    ReleaseLayoutGroupItems(*FFootnotesLayout, true);
    const int index = FClientSpouse == csSpouse ? 1 : 0;
    if (index > FRC.HighCS() || FRC.Persons(index).PensionActType() != pptDB)
        return;
    if (FRC.Persons(index).PlanID() != FLastPlanID)
        FillPromptList();
    setUpdatesEnabled(false);
    struct TPaint
    {
        QWidget* W;
        ~TPaint() { W->setUpdatesEnabled(true); }
    } paint{this};

    FdmCalcs->UpdateCalcs(FClientSpouse, FActiveAnalysis[Slot(FClientSpouse)]);

    if (!FTabsLaidOut || SurvivorTabShown() != FConfig->IncludeSurvivorBenefitGrid) {
        FTabsLaidOut = true;
        const int at = FlgTables->indexOf(FSurvivorTab);
        if (FConfig->IncludeSurvivorBenefitGrid && at < 0)
            FlgTables->addTab(FSurvivorTab, QStringLiteral("Survivor Benefit Options"));
        else if (!FConfig->IncludeSurvivorBenefitGrid && at >= 0)
            FlgTables->removeTab(at);
        FlgTables->tabBar()->setVisible(FlgTables->count() > 1);
        FlgTables->setCurrentIndex(0);
    }

    if (FdmCalcs->HasError()) {
        FlgAnalysis->hide();
        FlblNoAnalysis->setText(FdmCalcs->ErrorMsg());
        FlgNoAnalysis->show();
        FcdsGridData->SetData(nullptr);
        return;
    }
    FlgNoAnalysis->hide();
    FlgAnalysis->show();
    ShowColumns();
    FlblHeader->setText(FdmCalcs->ReportTitle());
    PlaceNotes();
    const TDBPlanAnalysisIncomes* rows = &FdmCalcs->GridData();
    if (rows != FcdsGridData->Data())
        FcdsGridData->SetData(rows);
    else
        FcdsGridData->DataChanged(); // the same list holds the new analysis
    FbvwValues->Refresh();
    FillOptions();
}

void TfrmDBPlanPromptAnalysis::ShowColumns()
{
    const std::vector<double>& rates = FdmCalcs->Rates();
    const TDBPlanAnalysisColumnVisible columns = FConfig->ColumnsVisible;
    std::array<QString, TDBAnalysisGridDataSource::ColumnCount> headers{
        QStringLiteral("Age"),          QStringLiteral("Date"),           QStringLiteral("Original"),
        QStringLiteral("New"),          QStringLiteral("Lost Income"),    QStringLiteral("Replace Income"),
        QStringLiteral("No Distributions"), QStringLiteral("Replace Income"), QStringLiteral("No Distributions"),
        QStringLiteral("Replace Income"), QStringLiteral("No Distributions")};
    FcdsGridData->SetHeaders(headers);
    QString band0 = QStringLiteral("Year Ending");
    QString band1 = QStringLiteral("Monthly Average");
    if (FConfig->RowData == pagdAnnual)
        band1 = QStringLiteral("Annual");
    else if (FConfig->RowData == pagdMonthly) {
        band0 = QStringLiteral("Month");
        band1 = QStringLiteral("Monthly");
    }
    FbvwValues->SetBandCaption(0, band0);
    FbvwValues->SetBandCaption(1, band1);
    FbvwValues->SetColumnVisible(2, false);
    FbvwValues->SetColumnVisible(3, false);
    for (int k = 0; k < TDBAnalysisSetup::MaxRates; ++k) {
        const bool exists = k < static_cast<int>(rates.size());
        FbvwValues->SetBandCaption(
            2 + k, exists ? QStringLiteral("Balance Earning %1").arg(TrimmedPercent(rates[static_cast<std::size_t>(k)], 2))
                          : QString());
        FbvwValues->SetBandVisible(2 + k, exists);
        FbvwValues->SetColumnVisible(5 + 2 * k, exists && (columns == pacvAll || columns == pacvWithDist));
        FbvwValues->SetColumnVisible(6 + 2 * k, exists && (columns == pacvAll || columns == pacvNoDist));
    }
}

void TfrmDBPlanPromptAnalysis::PlaceNotes()
{
    FlgFootnotes->hide();
    const auto line = [](QVBoxLayout* aLayout, QWidget* aParent, const QString& aMarker, const QString& aText) {
        auto* row = new QWidget(aParent);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        if (!aMarker.isEmpty()) {
            auto* marker = new QLabel(aMarker, row);
            marker->setAlignment(Qt::AlignTop | Qt::AlignRight);
            marker->setFixedWidth(aParent->fontMetrics().horizontalAdvance(QStringLiteral("00.")));
            h->addWidget(marker, 0, Qt::AlignTop);
        }
        QLabel* text = CashWrappedLabel(aText, row);
        text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        h->addWidget(text, 1, Qt::AlignTop);
        aLayout->addWidget(row);
    };
    const TDBCashAnalysisNotes& notes = FdmCalcs->Notes();
    for (int i = 0; i < notes.Count(); ++i) {
        const TDBCashAnalysisNote& n = notes.Items(i);
        switch (n.Kind()) {
        case cakBullet:
            line(FNotesLayout, FlgNotes, QStringLiteral("\u2022"), n.Note());
            break;
        case cakNumbered:
            line(FNotesLayout, FlgNotes, QStringLiteral("%1.").arg(n.Number()), n.Note());
            break;
        case cakFootnote:
        case cakNote:
            line(FNotesLayout, FlgNotes, QString(), n.Note());
            break;
        }
    }
    const TDBCashAnalysisNotes& footnotes = FdmCalcs->Footnotes();
    for (int i = 0; i < footnotes.Count(); ++i) {
        FlgFootnotes->show();
        line(FFootnotesLayout, FlgFootnotes, QString(), footnotes.Items(i).Note());
    }
}

void TfrmDBPlanPromptAnalysis::FillOptions()
{
    const TDBSurvivorBenefitComparison& compare = FdmCalcs->OptionCompare();
    FbvwSBOptions->setRowCount(compare.Count());
    for (int r = 0; r < compare.Count(); ++r) {
        const TDBSurvivorBenefitCompare& c = compare.Items(r);
        const QStringList cells{c.Name(), CashGridDollars(c.NoWithAnnual().ToDouble()),
                                CashGridDollars(c.NoWithMonthly().ToDouble()), CashGridDollars(c.WithAnnual().ToDouble()),
                                CashGridDollars(c.WithMonthly().ToDouble())};
        for (int col = 0; col < cells.size(); ++col) {
            auto* item = new QTableWidgetItem(cells.at(col));
            item->setTextAlignment(col == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            FbvwSBOptions->setItem(r, col, item);
        }
    }
    const int header = FbvwSBOptions->horizontalHeader()->sizeHint().height();
    const int row = FbvwSBOptions->verticalHeader()->defaultSectionSize();
    FbvwSBOptions->setFixedHeight(CalcGridViewHeight(compare.Count(), 1, 5, header, row) + 2 * FbvwSBOptions->frameWidth());
}
