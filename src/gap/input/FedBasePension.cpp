#include "gap/input/FedBasePension.h"

#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/BaseConfig.h"
#include "gap/input/InputPageEditors.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "gap/accounts/savings/RetireCashActContribEditor.h"
#include "gap/input/FederalPerson.h"
#include "gap/accounts/GlidePathCombo.h"
#include "gap/accounts/accumgrids/RetireAccumGrids.h"
#include "ui/framework/ZARQBaseForm.h"
#include "ui/framework/Editors.h"
#include "model/accounts/DCProfitSharing.h"
#include "gap/input/NullableDates.h"
#include "gap/input/PlanContribData.h"
#include "gap/input/PlanQuestionAnswers.h"
#include "ui/plans/CustomGUIPrompts.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/prompts/CustomPromptDefs.h"
#include "gap/federal/FedDepositForms.h"
#include "gap/federal/FedQuickCalcs.h"
#include "model/accounts/EEContrib.h"
#include "model/accounts/EmploymentHistory.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetireAccounts.h"
#include "foundation/model/PensionRoutines.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/distribution/RetireActDistMgr.h"
#include "model/needs/GlidePaths.h"
#include "model/accounts/definedbenefit/DBCashAccount.h"
#include "model/federal/FedClass.h"
#include "model/federal/FedDeposits.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "platform/script/Scripter.h"
#include "model/federal/FedSupplemental.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/plans/PensionPlanData.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DCPlan.h"
#include "platform/firebird/FBDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QMenu>
#include <QActionGroup>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

QLabel* PpLabel(QWidget* aParent, const char* aName)
{
    auto* l = new QLabel(aParent);
    l->setObjectName(QLatin1String(aName));
    return l;
}


} // namespace

// --- the service-period grid

// The period dates are typed into the program's date editor, which shows an
// empty date as a blank. The grid's one delegate: an editor the grid lets go
// of is handed back to the delegate of its cell, and after a reset the cell
// is gone and the grid's own delegate is asked.
class TBISGridDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* aParent, const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override
    {
        if (aIndex.column() != TBISGridModel::colStart && aIndex.column() != TBISGridModel::colEnd)
            return QStyledItemDelegate::createEditor(aParent, aOption, aIndex);
        return TNullableDates::NewEditor(aParent, "dteBISDate", QDate(1900, 1, 1), QDate(2999, 12, 31));
    }
    void setEditorData(QWidget* aEditor, const QModelIndex& aIndex) const override
    {
        if (auto* e = qobject_cast<TZARQCalendarDateEdit*>(aEditor))
            TNullableDates::SetValue(e, TNullableDates::FromVariant(aIndex.data(Qt::EditRole)));
        else
            QStyledItemDelegate::setEditorData(aEditor, aIndex);
    }
    void setModelData(QWidget* aEditor, QAbstractItemModel* aModel, const QModelIndex& aIndex) const override
    {
        auto* e = qobject_cast<TZARQCalendarDateEdit*>(aEditor);
        if (!e) {
            QStyledItemDelegate::setModelData(aEditor, aModel, aIndex);
            return;
        }
        // Leaving the cell commits the grid before the editor has read its text.
        e->CommitText();
        const TDateTime d = TNullableDates::Value(e);
        aModel->setData(aIndex, d > 0 ? DateTime::ToQDate(d) : QDate(), Qt::EditRole);
    }
};

TBISGridModel::TBISGridModel(TframeFedBasePension& aPage) : QAbstractTableModel(&aPage), FPage(aPage) {}

TFBDataSet* TBISGridModel::DataSet() const { return FPage.BISDataSet(); }

int TBISGridModel::rowCount(const QModelIndex& aParent) const
{
    const TFBDataSet* ds = DataSet();
    return aParent.isValid() || !ds ? 0 : ds->RecordCount();
}

int TBISGridModel::columnCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : colCount; }

TBISRows TBISGridModel::Rows() const
{
    TBISRows rows;
    TFBDataSet* ds = DataSet();
    if (!ds)
        return rows;
    const int start = ds->FieldByName(QStringLiteral("STARTINGDATE")).Index();
    const int end = ds->FieldByName(QStringLiteral("ENDINGDATE")).Index();
    const int percent = ds->FieldByName(QStringLiteral("PERCENTEMPLOYED")).Index();
    for (int i = 0; i < ds->RecordCount(); ++i) {
        TBISRow r;
        const TFBValue& s = ds->RowValue(i, start);
        const TFBValue& e = ds->RowValue(i, end);
        const TFBValue& p = ds->RowValue(i, percent);
        if (!s.IsNull())
            r.Start = std::floor(s.AsDateTime());
        if (!e.IsNull())
            r.End = std::floor(e.AsDateTime());
        if (!p.IsNull())
            r.Percent = p.AsDouble();
        rows.push_back(r);
    }
    return rows;
}

QVariant TBISGridModel::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid())
        return {};
    const TBISRows rows = Rows();
    const int row = aIndex.row();
    if (row >= int(rows.size()))
        return {};
    const TBISRow& r = rows[std::size_t(row)];
    const bool first = row == 0;
    const bool last = row == int(rows.size()) - 1;
    switch (aRole) {
    case Qt::DisplayRole:
        switch (aIndex.column()) {
        case colStart:
            if (first)
                return FPage.PlanEntryDate() > 0 ? GapShortDate(FPage.PlanEntryDate()) : QString();
            return BISHasDate(r.Start) ? GapShortDate(*r.Start) : QString();
        case colEnd:
            if (last)
                return QStringLiteral("Retirement");
            return BISHasDate(r.End) ? GapShortDate(*r.End) : QString();
        case colPercent:
            return r.Percent ? QLocale().toString(*r.Percent, 'f', 4) + QLatin1Char('%') : QString();
        case colYOS:
            return BISRowYOSText(rows, row, FPage.DOEValue(), FPage.RetireDate());
        }
        break;
    case Qt::EditRole:
        if (aIndex.column() == colStart && BISHasDate(r.Start))
            return DateTime::ToQDate(*r.Start);
        if (aIndex.column() == colEnd && BISHasDate(r.End))
            return DateTime::ToQDate(*r.End);
        if (aIndex.column() == colPercent && r.Percent)
            return *r.Percent;
        break;
    case Qt::ForegroundRole:
        if ((aIndex.column() == colStart && BISStartCellBad(rows, row, FPage.DOEValue(), FPage.RetireDate())) ||
            (aIndex.column() == colEnd && BISEndCellBad(rows, row, FPage.PlanEntryDate(), FPage.RetireDate())))
            return QColor(Qt::red);
        break;
    case Qt::TextAlignmentRole:
        return int(aIndex.column() == colPercent ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

bool TBISGridModel::setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole)
{
    TFBDataSet* ds = DataSet();
    if (aRole != Qt::EditRole || !ds || !(flags(aIndex) & Qt::ItemIsEditable))
        return false;
    ds->SetRecNo(aIndex.row() + 1);
    ds->Edit();
    // A date emptied is stored as none.
    const auto setDate = [ds, &aValue](const QString& aField) {
        const QDate d = aValue.toDate();
        if (d.isValid())
            ds->FieldByName(aField).SetAsDateTime(DateTime::FromQDate(d));
        else
            ds->FieldByName(aField).Clear();
    };
    switch (aIndex.column()) {
    case colStart:
        setDate(QStringLiteral("STARTINGDATE"));
        break;
    case colEnd:
        setDate(QStringLiteral("ENDINGDATE"));
        break;
    case colPercent:
        ds->FieldByName(QStringLiteral("PERCENTEMPLOYED")).SetAsFloat(std::clamp(aValue.toDouble(), 0.0, 100.0));
        break;
    default:
        ds->Cancel();
        return false;
    }
    ds->Post();
    emit dataChanged(index(aIndex.row(), 0), index(aIndex.row(), colCount - 1));
    emit RowsEdited();
    return true;
}

QVariant TBISGridModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole)
        return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
    static const char* const captions[] = {"Start Date", "End Date", "Percent", "Calculated YOS"};
    return aSection >= 0 && aSection < colCount ? QLatin1String(captions[aSection]) : QVariant();
}

Qt::ItemFlags TBISGridModel::flags(const QModelIndex& aIndex) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(aIndex);
    const int count = rowCount();
    if ((aIndex.column() == colStart && aIndex.row() > 0) || (aIndex.column() == colEnd && aIndex.row() < count - 1) ||
        aIndex.column() == colPercent)
        f |= Qt::ItemIsEditable;
    return f;
}

int TBISGridModel::InsertRow(int aBefore)
{
    TFBDataSet* ds = DataSet();
    if (!ds)
        return -1;
    beginResetModel();
    // The data module gives a new period its defaults and its place by key;
    // a period inserted before another takes the dates between its neighbours.
    ds->Append();
    ds->Post();
    endResetModel();
    const int row = ds->RecNo() - 1;
    if (row > 0) {
        // The period that was last ended at retirement, which its row need
        // not hold as a real date: a stored history keeps day -1, and a period
        // made while the client had no retirement date holds none. Followed
        // now, it needs a real end: the new period's, which the data module
        // gives as the retirement date as it stands. An end the adviser gave
        // it stays.
        const TBISRows rows = Rows();
        const auto& ownEnd = rows[std::size_t(row)].End;
        if (BISHasDate(ownEnd) && !BISHasDate(rows[std::size_t(row - 1)].End)) {
            ds->SetRecNo(row);
            ds->Edit();
            ds->FieldByName(QStringLiteral("ENDINGDATE")).SetAsDateTime(*ownEnd);
            ds->Post();
        }
    }
    if (aBefore > 0 && aBefore < row) {
        // The data set keeps its rows in key order: the periods from the chosen
        // one on move down a row, and the new one takes the chosen one's place.
        static const char* const fields[] = {"STARTINGDATE", "ENDINGDATE", "PERCENTEMPLOYED", "TEMPORARYSVC",
                                             "BUYBACKCOST"};
        const auto values = [ds](int aRow) {
            ds->SetRecNo(aRow + 1);
            std::vector<TFBValue> v;
            for (const char* f : fields)
                v.push_back(ds->FieldByName(QLatin1String(f)).Value());
            return v;
        };
        const auto write = [ds](int aRow, const std::vector<TFBValue>& aValues) {
            ds->SetRecNo(aRow + 1);
            ds->Edit();
            for (std::size_t i = 0; i < std::size(fields); ++i)
                ds->FieldByName(QLatin1String(fields[i])).SetValue(aValues[i]);
            ds->Post();
        };
        const std::vector<TFBValue> fresh = values(row);
        for (int r = row; r > aBefore; --r)
            write(r, values(r - 1));
        write(aBefore, fresh);
        if (const auto dates = BISInsertedRowDates(Rows(), aBefore)) {
            ds->SetRecNo(aBefore + 1);
            ds->Edit();
            ds->FieldByName(QStringLiteral("STARTINGDATE")).SetAsDateTime(dates->Start);
            ds->FieldByName(QStringLiteral("ENDINGDATE")).SetAsDateTime(dates->End);
            ds->Post();
        }
    } else if (aBefore >= 0 && row > 0) {
        const auto dates = BISInsertedRowDates(Rows(), row);
        if (dates) {
            ds->SetRecNo(row + 1);
            ds->Edit();
            ds->FieldByName(QStringLiteral("STARTINGDATE")).SetAsDateTime(dates->Start);
            ds->FieldByName(QStringLiteral("ENDINGDATE")).SetAsDateTime(dates->End);
            ds->Post();
        }
    } else if (row > 0) {
        if (const auto dates = BISInsertedRowDates(Rows(), row)) {
            TBISNewDates d = *dates;
            // After a period that runs to the end, the new last one takes its final year
            // and the one before ends a year earlier, so both stay valid. A period that
            // starts too late to end a year before that keeps its end: the new one is
            // then held at retirement and the grid's checks name it.
            const TBISRows rows = Rows();
            const std::optional<TDateTime> earlierStart =
                row == 1 && FPage.PlanEntryDate() > 0 ? std::optional(FPage.PlanEntryDate()) : rows[std::size_t(row - 1)].Start;
            if (d.Start >= d.End && d.End > 0 && earlierStart && *earlierStart < DateTime::IncMonth(d.End, -24)) {
                d.Start = DateTime::IncMonth(d.End, -12);
                ds->SetRecNo(row);
                ds->Edit();
                ds->FieldByName(QStringLiteral("ENDINGDATE")).SetAsDateTime(DateTime::IncMonth(d.End, -24));
                ds->Post();
            }
            ds->SetRecNo(row + 1);
            ds->Edit();
            ds->FieldByName(QStringLiteral("STARTINGDATE")).SetAsDateTime(d.Start);
            ds->FieldByName(QStringLiteral("ENDINGDATE")).SetAsDateTime(d.End);
            ds->Post();
        }
    }
    Refresh();
    emit RowsEdited();
    return row;
}

void TBISGridModel::DeleteRow(int aRow)
{
    TFBDataSet* ds = DataSet();
    if (!ds || aRow < 0 || aRow >= ds->RecordCount())
        return;
    beginResetModel();
    ds->SetRecNo(aRow + 1);
    ds->Delete();
    endResetModel();
    emit RowsEdited();
}

void TBISGridModel::Refresh()
{
    beginResetModel();
    endResetModel();
}

// --- the page

TframeFedBasePension::TframeFedBasePension(TframeBaseAdvPensionClass aClass, TClientSpouse aCS, QWidget* aOwner,
                                           TRetireCalcs& aCalcs, TdmFedPenData* aData)
    : TframeBaseAdvPension(aClass, aOwner, aCalcs, aData), FCS(aCS), FLinks([this] { return PersonRow(); }),
      FDates([this] { return PersonRow(); })
{
    BeginLoad();
    setWhatsThis(QString::number(48400));
    FDates.IsLoading = [this] { return Loading(); };
    FDates.OnUserEdit = [this](QDateEdit* aEdit) { UserEdited(aEdit); };
    BuildControls();
    FLinks.OnUserEdit = [this](QWidget* aEditor) { UserEdited(aEditor); };
    EndLoad();
}

TframeFedBasePension::~TframeFedBasePension() = default;

TFBDataSet* TframeFedBasePension::PersonRow() const
{
    if (!dmMasterAssigned())
        return nullptr;
    TFBDataSet& ds = dmMaster().GetCSDataset(FCS);
    return ds.Active() && !ds.IsEmpty() ? &ds : nullptr;
}

TFBDataSet* TframeFedBasePension::BISDataSet() const
{
    if (!PenData())
        return nullptr;
    TFBDataSet& ds = PenData()->PlanHistory(FCS == csSpouse ? 1 : 0);
    return ds.Active() ? &ds : nullptr;
}

TRetirePerson& TframeFedBasePension::Person() const { return RetireCalcs().Persons(FCS); }

TPensionPlanType TframeFedBasePension::GetPensionActType() const { return Person().PensionActType(); }

int TframeFedBasePension::GetPensionPlanID() const
{
    return FPlan->currentIndex() < 0 ? -1 : FPlan->currentData().toInt();
}

int TframeFedBasePension::ComboValue(const QComboBox* aBox) const
{
    return aBox->currentIndex() < 0 ? 0 : aBox->currentData().toInt();
}

TDateTime TframeFedBasePension::DateValue(const QDateEdit* aEdit) const { return TNullableDates::Value(aEdit); }

void TframeFedBasePension::SetDateValue(QDateEdit* aEdit, TDateTime aValue) { TNullableDates::SetValue(aEdit, aValue); }

TDateTime TframeFedBasePension::DOEValue() const
{
    return DateValue(FShown.Kind == pptDC ? FDCDOE : FDOE);
}

TDateTime TframeFedBasePension::PlanEntryDate() const
{
    if (GetYOSMethod() == rymDateYOS) {
        const TDateTime completed = DateValue(FShown.Kind == pptDC ? FDCYOSDate : FYOSDate);
        return completed > 0 ? completed + 1 : 0;
    }
    return DOEValue();
}

TDateTime TframeFedBasePension::RetireDate() const { return std::floor(Person().RetireDate()); }

Currency TframeFedBasePension::EstimatedHourlyRate(int aPayPerYear, Currency aPaycheck)
{
    // Federal pay turns a yearly rate into an hourly one over 2087 hours.
    if (aPayPerYear < 1)
        return Currency();
    const double hourly = aPayPerYear * aPaycheck.ToDouble() / 2087.0;
    return Currency(std::round(hourly * 100.0) / 100.0);
}

double TframeFedBasePension::NormalizedStartAge(TDateTime aDOB, double aAge)
{
    if (aDOB <= 0)
        return aAge;
    const int months = static_cast<int>(std::floor(aAge * 12.0 + 1e-9));
    return CalculateAge(aDOB, DateTime::EndOfTheMonth(DateTime::IncMonth(aDOB, months)));
}

TRetireYOSMethod TframeFedBasePension::GetYOSMethod() const
{
    const QComboBox* box = FShown.Kind == pptDC ? FDCYOSMethod : FYOSMethod;
    if (box->currentIndex() < 0 || FShown.Federal || !Person().PlanAccount())
        return rymDOE;
    return box->currentData().toInt() == 1 ? rymDateYOS : rymDOE;
}

int TframeFedBasePension::GetBreaksInService() const { return FShown.BIS && FBreaksYes->isChecked() ? 1 : 0; }

void TframeFedBasePension::SetBreaksInService(int aValue)
{
    QSignalBlocker a(FBreaksNo);
    QSignalBlocker b(FBreaksYes);
    (aValue == 1 ? FBreaksYes : FBreaksNo)->setChecked(true);
}

void TframeFedBasePension::BuildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("lctrlRetirePrompts"));
    scroll->setWidget(body);
    auto* layout = new QVBoxLayout(body);

    auto* header = GapGroupBox(body, "lgHeader", QString());
    header->setFlat(true);
    auto* headerForm = new QFormLayout(header);
    auto* planRow = new QHBoxLayout;
    FPlan = new QComboBox(header);
    FPlan->setObjectName(QStringLiteral("dbicbPensionPlan"));
    FPlan->setMinimumWidth(ScaleValue(320));
    planRow->addWidget(FPlan, 1);
    FConfigQuestionsButton = new QToolButton(header);
    FConfigQuestionsButton->setObjectName(QStringLiteral("btnConfigQuestions"));
    FConfigQuestionsButton->setAutoRaise(true);
    FConfigQuestionsButton->setText(QStringLiteral("..."));
    FConfigQuestionsButton->setToolTip(QStringLiteral("Plan configuration questions"));
    FConfigQuestionsButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    FConfigQuestionsMenu = new QMenu(FConfigQuestionsButton);
    FConfigQuestionsMenu->setObjectName(QStringLiteral("pumConfigQuestions"));
    connect(FConfigQuestionsMenu, &QMenu::aboutToShow, this, [this] { PrepareConfigQuestionsMenu(); });
    connect(FConfigQuestionsButton, &QToolButton::clicked, this, [this] {
        if (!FConfigQuestionsMenu->isVisible())
            FConfigQuestionsMenu->popup(FConfigQuestionsButton->mapToGlobal(QPoint(0, FConfigQuestionsButton->height())));
    });
    FConfigQuestionsButton->hide();
    planRow->addWidget(FConfigQuestionsButton);
    if (ErrorButton()) {
        ErrorButton()->setParent(header);
        planRow->addWidget(ErrorButton());
    }
    headerForm->addRow(QStringLiteral("Retirement Plan:"), planRow);
    FCustomName = new QLineEdit(header);
    FCustomName->setObjectName(QStringLiteral("dbedtCustomPlanName"));
    FCustomName->setMaxLength(30);
    headerForm->addRow(QStringLiteral("Custom Plan Name:"), FCustomName);
    FCustomNameRow = FCustomName;
    FPlanWarning = PpLabel(header, "lblPlanWarning");
    FPlanWarning->setWordWrap(true);
    headerForm->addRow(FPlanWarning);
    layout->addWidget(header);
    connect(FPlan, &QComboBox::currentIndexChanged, this, [this] {
        if (Loading())
            return;
        // The stored plan follows the choice; the account follows in PensionPlanChanged.
        if (TFBDataSet* row = PersonRow())
            TFieldLinks::WriteIfDiffers(row, QStringLiteral("PensionPlan_ID"),
                                        TFBValue::FromInteger(GetPensionPlanID()));
        if (GetPensionPlanID() != Person().PlanID())
            PensionPlanChanged(true);
    });
    connect(FCustomName, &QLineEdit::textEdited, this, [this](const QString& aText) {
        if (Loading())
            return;
        WriteText("CustomPlanName", aText);
        DoDataChanged(false);
        AssignCalcValues();
    });

    FDBEditors = new QWidget(body);
    FDBEditors->setObjectName(QStringLiteral("lgDBEditors"));
    BuildDBControls(FDBEditors);
    layout->addWidget(FDBEditors);
    FDCEditors = new QWidget(body);
    FDCEditors->setObjectName(QStringLiteral("lgDCEditors"));
    BuildDCControls(FDCEditors);
    layout->addWidget(FDCEditors);
    auto* prompts = GapGroupBox(body, "lgCustomPromptsHost", QStringLiteral("Custom Plan Prompts"));
    auto* promptsLayout = new QVBoxLayout(prompts);
    FCustomPromptsGroup = new TPromptLayoutGroup(prompts);
    FCustomPromptsGroup->setObjectName(QStringLiteral("lgCustomPrompts"));
    promptsLayout->addWidget(FCustomPromptsGroup);
    FCustomPromptsHost = prompts;
    FCustomPromptsHost->hide();
    layout->addWidget(prompts);
    layout->addStretch(1);
}

// --- the plan's own prompts, one section of the person's PensionCustomData per plan

QString TframeFedBasePension::CustomPromptSection(int aPlanID)
{
    return aPlanID < 1 ? QStringLiteral("CustomPromptData") : QStringLiteral("CustomPromptData_%1").arg(aPlanID);
}

void TframeFedBasePension::ReadCustomData(TMemIniFile& aIni) const
{
    TFBDataSet* row = PersonRow();
    const TFBField* f = row ? row->FindField(QStringLiteral("PensionCustomData")) : nullptr;
    if (f && !f->IsNull())
        aIni.SetStrings(f->AsString().split(QRegularExpression(QStringLiteral("\\r?\\n"))));
}

void TframeFedBasePension::SaveCustomData()
{
    TFBDataSet* row = PersonRow();
    // Only what the adviser changed is written: an untouched plan leaves the row as it was.
    if (!row || (!FfrmCustomPrompts && !PlanHasQuestions()) || FLastPlanID == 0 || !FCustomDataChanged)
        return;
    FCustomDataChanged = false;
    TMemIniFile ini;
    ReadCustomData(ini);
    // Every other plan's section stays as it is.
    const TPensionAccount* act = Person().PlanAccount();
    const bool prompts = act && act->Plan() && act->Plan()->Custom && act->Plan()->Custom->HasCustomInput();
    if (FfrmCustomPrompts && prompts) {
        const QString section = CustomPromptSection(FLastPlanID);
        ini.EraseSection(section);
        FfrmCustomPrompts->SaveData(ini, section);
    }
    SaveConfigQuestionAnswers(ini);
    QStringList lines;
    ini.GetStrings(lines);
    const QString text = lines.join(QStringLiteral("\r\n"));
    TFBField& field = row->FieldByName(QStringLiteral("PensionCustomData"));
    if (!field.IsNull() && field.AsString() == text)
        return;
    if (row->State() != TDataSetState::dsEdit && row->State() != TDataSetState::dsInsert)
        row->Edit();
    field.SetAsString(text);
}

bool TframeFedBasePension::PlanHasQuestions() const
{
    const TPensionAccount* act = Person().PlanAccount();
    return act && act->Plan() && act->Plan()->Custom && act->Plan()->Custom->Questions.HasQuestions();
}

void TframeFedBasePension::UpdateConfigQuestionsMenu()
{
    FConfigQuestionsMenu->clear();
    for (QMenu* sub : FConfigQuestionsMenu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        delete sub;
    FConfigQuestionsButton->hide();
    const TPensionAccount* act = Person().PlanAccount();
    if (!act || !act->Plan() || !act->Plan()->Custom)
        return;
    const TPromptConfigQuestionDefs& questions = act->Plan()->Custom->Questions;
    if (!questions.Active && questions.ZARQVisibleCount() == 0)
        return;
    FConfigQuestionsButton->show();
    for (int i = 0; i < questions.ZARQVisibleCount(); ++i) {
        const TPromptConfigQuestionDef* q = questions.GetZARQVisibleItem(i);
        if (!q || !q->Visible)
            continue;
        const int questionID = q->QuestionID;
        if (q->ZARQMenuType == tmtSubmenu) {
            auto* sub = new QMenu(q->ZARQMenuCaption, FConfigQuestionsMenu);
            sub->menuAction()->setData(questionID);
            // The answers of one question behave as one radio group.
            auto* group = new QActionGroup(sub);
            group->setExclusive(true);
            for (int a = 0; a < q->Answers.Count(); ++a) {
                const TPromptConfigQuestionDefAnswer& answer = q->Answers.Items(a);
                QAction* item = sub->addAction(answer.ZARQSubMenuCaption.isEmpty() ? answer.Text : answer.ZARQSubMenuCaption);
                item->setCheckable(true);
                item->setData(answer.AnswerID);
                group->addAction(item);
                connect(item, &QAction::triggered, this, [this, questionID, id = answer.AnswerID] {
                    ConfigQuestionChosen(questionID, id, true, true);
                });
            }
            connect(sub, &QMenu::aboutToShow, this, [this] { PrepareConfigQuestionsMenu(); });
            FConfigQuestionsMenu->addMenu(sub);
        } else {
            QAction* item = FConfigQuestionsMenu->addAction(q->ZARQMenuCaption.isEmpty() ? q->Question : q->ZARQMenuCaption);
            item->setCheckable(true);
            item->setData(questionID);
            connect(item, &QAction::triggered, this, [this, questionID](bool aChecked) {
                ConfigQuestionChosen(questionID, -1, aChecked, false);
            });
        }
    }
}

void TframeFedBasePension::PrepareConfigQuestionsMenu()
{
    if (const TPensionAccount* act = Person().PlanAccount())
        PlanQuestionAnswers::ShowAnswers(FConfigQuestionsMenu->actions(), *act);
}

void TframeFedBasePension::ConfigQuestionChosen(int aQuestionID, int aAnswerID, bool aChecked, bool aSubmenu)
{
    TPensionAccount* act = Person().PlanAccount();
    if (!act || !PlanQuestionAnswers::Choose(*act, aQuestionID, aAnswerID, aChecked, aSubmenu))
        return;
    act->RunConfigPromptsCalc();
    act->Invalidate();
    if (FfrmCustomPrompts)
        FfrmCustomPrompts->UpdateCustomPrompts(*act->Plan()->Custom);
    FCustomDataChanged = true;
    DoDataChanged(false);
}

void TframeFedBasePension::ReloadConfigQuestions()
{
    UpdateConfigQuestionsMenu();
    if (!PlanHasQuestions())
        return;
    TMemIniFile ini;
    ReadCustomData(ini);
    LoadConfigQuestionAnswers(ini);
    // Unanswered questions stand at their defaults, which the plan's script
    // follows as well: the prompts it shows or hides are right from the start.
    if (TPensionAccount* act = Person().PlanAccount()) {
        act->RunConfigPromptsCalc();
        if (FfrmCustomPrompts)
            FfrmCustomPrompts->UpdateCustomPrompts(*act->Plan()->Custom);
    }
}

void TframeFedBasePension::LoadConfigQuestionAnswers(const TMemIniFile& aIni)
{
    TPensionAccount* act = Person().PlanAccount();
    if (!act || !PlanHasQuestions())
        return;
    const QString section = QStringLiteral("PensionQuestions_%1").arg(act->PlanID());
    if (!aIni.SectionExists(section))
        return;
    PlanQuestionAnswers::Load(*act, aIni, section);
    act->Invalidate();
    if (FfrmCustomPrompts)
        FfrmCustomPrompts->UpdateCustomPrompts(*act->Plan()->Custom);
}

void TframeFedBasePension::SaveConfigQuestionAnswers(TMemIniFile& aIni) const
{
    const TPensionAccount* act = Person().PlanAccount();
    if (!act || !PlanHasQuestions())
        return;
    PlanQuestionAnswers::Save(*act, aIni, QStringLiteral("PensionQuestions_%1").arg(act->PlanID()));
}

void TframeFedBasePension::ConfigCustomRetirePlanPrompts()
{
    TPensionAccount* act = Person().PlanAccount();
    const TCustomPromptDefMgr* defs = act && act->Plan() ? act->Plan()->Custom.get() : nullptr;
    // The menu first: the answers load whenever the new plan has questions.
    ReloadConfigQuestions();
    if (!defs || !defs->HasCustomInput()) {
        if (FfrmCustomPrompts)
            FfrmCustomPrompts->Reset();
        FCustomPromptsHost->hide();
        FLastPlanID = act ? act->PlanID() : 0;
        return;
    }
    if (!FfrmCustomPrompts) {
        FfrmCustomPrompts = new TfrmCustomGUIPrompts(this, FCustomPromptsGroup);
        FfrmCustomPrompts->hide();
        // The plan's form script reaches the page's person as "Person".
        FfrmCustomPrompts->AddScriptObject(QStringLiteral("Person"), [this](TScripter& aScripter, const QString& aName) {
            TRetirePerson* person = &Person();
            TScriptClass* cls = aScripter.ClassOfType(std::type_index(typeid(*person)));
            if (!cls)
                cls = aScripter.ClassOfType(std::type_index(typeid(TRetirePersonBase)));
            aScripter.AddObject(aName, static_cast<void*>(cls ? person : nullptr), cls);
        });
        FfrmCustomPrompts->OnDataChanged = [this](QObject*) {
            if (Loading() || FLoadingCustomData > 0)
                return;
            FCustomDataChanged = true;
            DoDataChanged(false);
            Person().Invalidate();
        };
    }
    ++FLoadingCustomData;
    ConfigureCustomPrompts(defs, *FfrmCustomPrompts, act->Custom().Prompts);
    FLastPlanID = act->PlanID();
    TMemIniFile ini;
    ReadCustomData(ini);
    if (ini.SectionExists(CustomPromptSection(FLastPlanID)))
        FfrmCustomPrompts->LoadData(ini, CustomPromptSection(FLastPlanID));
    --FLoadingCustomData;
    FCustomDataChanged = false;
    FCustomPromptsHost->show();
}

void TframeFedBasePension::BuildDBControls(QWidget* aParent)
{
    auto* columns = new QHBoxLayout(aParent);
    columns->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    auto* prompts = GapGroupBox(aParent, "lgPensionPrompts", QStringLiteral("DB Prompts"));
    FServiceForm = new QFormLayout(prompts);
    FYOSMethod = GapComboEditor(prompts, "dbicbPlanYOSMethod", {{0, "Date of Employment"}, {1, "Years-of-Service Through Date"}});
    FYOSYears = GapDoubleEditor(prompts, "dbcurPlanYOSThroughDate", 0, 99.99, 2);
    FYOSDate = TNullableDates::NewEditor(prompts, "dbdtPlanYOSDate", QDate(1950, 1, 1), QDate(2050, 12, 31));
    FDOE = TNullableDates::NewEditor(prompts, "dbdtDOE", QDate(1950, 1, 1), QDate(2999, 12, 31));
    FDOEWarning = PpLabel(prompts, "lblDOEWarning");
    FDOEWarning->setWordWrap(true);
    FServiceForm->addRow(QStringLiteral("Method to Calculate Years-of-Service:"), FYOSMethod);
    FServiceForm->addRow(QStringLiteral("# of Years of Service:"), FYOSYears);
    FServiceForm->addRow(QStringLiteral("Date Years of Service Completed:"), FYOSDate);
    FServiceForm->addRow(QStringLiteral("Date Entered Plan:"), FDOE);
    FServiceForm->addRow(FDOEWarning);
    left->addWidget(prompts);

    FDBValues = GapGroupBox(aParent, "lgDBValues", QString());
    FDBValuesForm = new QFormLayout(FDBValues);
    FAddFunds = GapDoubleEditor(FDBValues, "dbcurDBAddFunds", 0, 999999, 0, QStringLiteral("$"));
    FAddCrediting = GapDoubleEditor(FDBValues, "dbcurDBAddYOS", 0, 99, 2);
    FAddQualifying = GapDoubleEditor(FDBValues, "dbcurDBAddYOSQualifying", 0, 99, 2);
    FCSRSOffsetValue = PpLabel(FDBValues, "lblCSRSOffsetValue");
    FSickLeaveValue = PpLabel(FDBValues, "lblSickLeaveValue");
    FDepositValue = PpLabel(FDBValues, "lblDepositYOS");
    FRedepositValue = PpLabel(FDBValues, "lblRedepositYOS");
    // Birth dates follow the program's range, which moves with today.
    FSpouseDOB = TNullableDates::NewEditor(FDBValues, "dbdtSpouseDOB", QDate(1920, 1, 1),
                                           DateTime::ToQDate(TframeFederalPerson::MaxDOB()));
    FDBValuesForm->addRow(QStringLiteral("Additional Funds:"), FAddFunds);
    FDBValuesForm->addRow(QStringLiteral("Additional Crediting Years of Service:"), FAddCrediting);
    FDBValuesForm->addRow(QStringLiteral("Additional Qualifying Years of Service:"), FAddQualifying);
    // Each federal value with the button of the window that works it out.
    auto popupRow = [this](QLabel* aValue, const char* aButton, const QString& aCaption) {
        QPushButton* button = nullptr;
        QWidget* row = TFederalPlanEditors::ValueRow(FDBValues, aValue, aButton, aCaption, &button);
        FDBValuesForm->addRow(aCaption + QLatin1Char(':'), row);
        connect(button, &QPushButton::clicked, this, [this, button] { ShowFedPopup(button); });
        return row;
    };
    FCSRSOffsetRow = popupRow(FCSRSOffsetValue, "btnCSRSOffset", QStringLiteral("CSRS Offset Value"));
    FSickLeaveRow = popupRow(FSickLeaveValue, "btnSickLeave", QStringLiteral("Retirement Sick Leave"));
    FDepositRow = popupRow(FDepositValue, "btnDeposit", QStringLiteral("Deposit Years of Service"));
    FRedepositRow = popupRow(FRedepositValue, "btnRedeposit", QStringLiteral("Redeposit Years of Service"));
    FDBValuesForm->addRow(QStringLiteral("Spouse's DOB:"), FSpouseDOB);
    left->addWidget(FDBValues);

    FCOLAGroup = GapGroupBox(aParent, "lgDBCustomCOLA", QStringLiteral("Customize Cost of Living Adjustment"));
    FCOLAForm = new QFormLayout(FCOLAGroup);
    FOverrideCOLA = GapCheckEditor(FCOLAGroup, "dbchkDBOverrideCOLA", QStringLiteral("Override internally configured COLA"));
    FCOLANote = PpLabel(FCOLAGroup, "lblCOLANote");
    FCOLANote->setWordWrap(true);
    FCOLANote->setText(QStringLiteral(
        "Note: Each defined benefit plan has been pre-configured to calculate the COLA per the plan document. "
        "Overriding these settings may result in significantly different values and dramatically alter the savings "
        "required."));
    FCOLAMethod = GapComboEditor(FCOLAGroup, "dbicbDBCOLAIncMethod",
                           {{3, "No COLA"}, {0, "Tied to Inflation"}, {1, "Compounded Fixed Rate"}, {2, "Simple Fixed Rate"}});
    FCOLAFreq = GapComboEditor(FCOLAGroup, "dbicbDBCOLAIncFreq", {{0, "Every Year"}, {1, "Every Other Year"}, {2, "Every Third Year"}});
    FCOLAPercent = GapDoubleEditor(FCOLAGroup, "dbcurDBPercentOfCOLA", 0, 100, 2, {}, QStringLiteral("%"));
    FCOLAMax = GapDoubleEditor(FCOLAGroup, "dbcurDBMaxCOLARate", 0, 20, 2, {}, QStringLiteral("%"));
    FCOLAFixed = GapDoubleEditor(FCOLAGroup, "dbcurDBFixedCOLARate", 0, 20, 2, {}, QStringLiteral("%"));
    FCOLAForm->addRow(FOverrideCOLA);
    FCOLAForm->addRow(FCOLANote);
    FCOLAForm->addRow(QStringLiteral("Increase Method:"), FCOLAMethod);
    FCOLAForm->addRow(QStringLiteral("Frequency:"), FCOLAFreq);
    FCOLAForm->addRow(QStringLiteral("Percent of Inflation:"), FCOLAPercent);
    FCOLAForm->addRow(QStringLiteral("Maximum COLA:"), FCOLAMax);
    FCOLAForm->addRow(QStringLiteral("Fixed Rate:"), FCOLAFixed);
    left->addWidget(FCOLAGroup);

    FFed = std::make_unique<TFederalPlanEditors>(
        aParent, TFederalEditorsLook{QStringLiteral(":"),
                                     QStringLiteral("CBPO Employee Opted Oout of Law Enforcement Officer Coverage"),
                                     QStringLiteral("Member will have 40 quarters in Social Security by age 62")});
    QGroupBox* federal = FFed->Group;

    FLeaveGroup = GapGroupBox(federal, "lgFedAnnualLeave", QStringLiteral("Annual Leave"));
    FLeaveForm = new QFormLayout(FLeaveGroup);
    FIncludeLeave = GapCheckEditor(FLeaveGroup, "chkIncludeFedAnnualLeave", QStringLiteral("Include Annual Leave Benefit"));
    FLeaveHours = GapIntEditor(FLeaveGroup, "dbseFedAnnualLeaveHours", 0, 9999);
    FLeaveRate = GapDoubleEditor(FLeaveGroup, "dbcurFedAnnualLeaveHourRate", 0, 999, 2, QStringLiteral("$"));
    FLeaveEstimate = PpLabel(FLeaveGroup, "lblFedAnnualLeaveEstRate");
    auto* rateMethod = new QPushButton(QStringLiteral("..."), FLeaveGroup);
    rateMethod->setObjectName(QStringLiteral("btnFedHourlyRateMethod"));
    rateMethod->setToolTip(QStringLiteral("Automatic or Manually Enter Value"));
    auto* estRow = new QHBoxLayout;
    estRow->addWidget(FLeaveEstimate, 1);
    estRow->addWidget(rateMethod);
    FLeaveForm->addRow(FIncludeLeave);
    FLeaveForm->addRow(QStringLiteral("Number of Annual Leave Hours at Retirement:"), FLeaveHours);
    FLeaveForm->addRow(QStringLiteral("Current Hourly Rate:"), FLeaveRate);
    FLeaveForm->addRow(QStringLiteral("Current Hourly Rate:"), estRow);
    FFed->InsertRowAfter(FFed->SupplementGroup, FLeaveGroup);
    connect(rateMethod, &QPushButton::clicked, this, [this] {
        FFedHourlyRateMethod = FFedHourlyRateMethod == fhrmAuto ? fhrmManual : fhrmAuto;
        DoDataChanged(false);
        UpdateControls();
    });

    FVision100Group = GapGroupBox(federal, "lgFedVision100", QString());
    auto* vision = new QVBoxLayout(FVision100Group);
    FVision100 = GapCheckEditor(FVision100Group, "dbchkFedATCVision100Qualified",
                          QStringLiteral("Qualified for Vision 100 by their Employer"));
    FVision100Time = new QWidget(FVision100Group);
    auto* visionTime = new QHBoxLayout(FVision100Time);
    visionTime->setContentsMargins(0, 0, 0, 0);
    FVision100Years = GapIntEditor(FVision100Time, "dbseFedATCVision100Years", 20, 99);
    FVision100Months = GapIntEditor(FVision100Time, "dbseFedATCVision100Months", 0, 11);
    visionTime->addWidget(new QLabel(QStringLiteral("Time Counted Towards Good Time"), FVision100Time));
    visionTime->addWidget(FVision100Years);
    visionTime->addWidget(new QLabel(QStringLiteral("Years"), FVision100Time));
    visionTime->addWidget(FVision100Months);
    visionTime->addWidget(new QLabel(QStringLiteral("Months"), FVision100Time));
    vision->addWidget(FVision100);
    vision->addWidget(FVision100Time);
    FFed->InsertRowAfter(FFed->MilitaryGroup, FVision100Group);
    left->addWidget(federal);

    FDeferredGroup = GapGroupBox(aParent, "lgDBDeferredRetire", QStringLiteral("Deferred Retirement"));
    FDeferredForm = new QFormLayout(FDeferredGroup);
    FDeferredElection = GapComboEditor(FDeferredGroup, "dbicbDBDeferredRetire",
                                 {{0, "None"}, {1, "Separate Before Retirement"}, {2, "Delay After Retirement"}});
    FDeferredMethod = GapComboEditor(FDeferredGroup, "dbicbDBDeferredMethod", {{0, "Person's Age"}, {1, "Date"}});
    FSeparationAge = GapIntEditor(FDeferredGroup, "dbseDBSeparationAge", 0, 80);
    FSeparationMonth = GapMonthsEditor(FDeferredGroup, "dbicbDBSeparationMonth");
    FSeparationDate = TNullableDates::NewEditor(FDeferredGroup, "dbdtDBSeparationDate", QDate(1950, 1, 1), QDate(2999, 12, 31));
    FBenefitsStart = GapComboEditor(FDeferredGroup, "dbicbDBSeparationStartTime",
                              {{0, "Retirement"}, {1, "Earliest without a Penalty"}, {2, "Earliest with Penalty"}});
    FDelayAge = GapIntEditor(FDeferredGroup, "dbseDBDelayAge", 40, 85);
    FDelayMonth = GapMonthsEditor(FDeferredGroup, "dbicbDBDelayMonth");
    FDelayDate = TNullableDates::NewEditor(FDeferredGroup, "dbdtDBDelayDate", QDate(1950, 1, 1), QDate(2999, 12, 31));
    FDeferredForm->addRow(QStringLiteral("Deferred Retirement:"), FDeferredElection);
    FDeferredForm->addRow(QStringLiteral("Deferred Method:"), FDeferredMethod);
    FDeferredForm->addRow(QStringLiteral("Separation Age:"), FSeparationAge);
    FDeferredForm->addRow(QStringLiteral("Separation Month:"), FSeparationMonth);
    FDeferredForm->addRow(QStringLiteral("Separation Date:"), FSeparationDate);
    FDeferredForm->addRow(QStringLiteral("Benefits Start At:"), FBenefitsStart);
    FDeferredForm->addRow(QStringLiteral("Start Age:"), FDelayAge);
    FDeferredForm->addRow(QStringLiteral("Start Month:"), FDelayMonth);
    FDeferredForm->addRow(QStringLiteral("Start Date:"), FDelayDate);
    left->addWidget(FDeferredGroup);

    FDivorceGroup = GapGroupBox(aParent, "lgDBDivorceReduction", QStringLiteral("Divorce Reduction"));
    FDivorceForm = new QFormLayout(FDivorceGroup);
    FDivorceMethod = GapComboEditor(FDivorceGroup, "dbicbDBDivorceReduceMethod",
                              {{0, "None"}, {2, "Dollars per Month"}, {1, "Percent of Total"},
                               {3, "Percent for Years of Service"}});
    FDivorceDollar = GapDoubleEditor(FDivorceGroup, "dbcurDBDivorceReduceDollar", 0, 99999, 2, QStringLiteral("$"));
    FDivorcePercent = GapDoubleEditor(FDivorceGroup, "dbcurDBDivorceReducePercent", 0, 99, 2, {}, QStringLiteral("%"));
    FDivorceYOS = GapDoubleEditor(FDivorceGroup, "dbcurDBDivorcePercentYOS", 0, 99, 2);
    FDivorceForm->addRow(QStringLiteral("Divorce Reduction Method:"), FDivorceMethod);
    FDivorceForm->addRow(QStringLiteral("Monthly Dollar Reduction:"), FDivorceDollar);
    FDivorceForm->addRow(QStringLiteral("Percent Reduction:"), FDivorcePercent);
    FDivorceForm->addRow(QStringLiteral("Years of Service for Percent Reduction:"), FDivorceYOS);
    left->addWidget(FDivorceGroup);
    left->addStretch(1);

    BuildBISGroup(aParent);
    right->addWidget(FBISGroup);
    FFedOptions = GapGroupBox(aParent, "lgFedRetireOptions", QStringLiteral("CSRS/FERS Retirement Age Options"));
    FFedOptionsForm = new QFormLayout(FFedOptions);
    FFedStartMethod = GapComboEditor(FFedOptions, "dbicbFedDistStartMethod",
                               {{0, "No Penalty Age"}, {1, "Earliest Possible"}, {2, "Specific Age"}});
    FFedStartAge = GapDoubleEditor(FFedOptions, "dbcurFedDistStartAge", 50, 62, 2);
    FFedOptionsForm->addRow(QStringLiteral("Start Retirement Distributions At:"), FFedStartMethod);
    FFedOptionsForm->addRow(QStringLiteral("Age to Start Retirement Distributions:"), FFedStartAge);
    FFedNotEligible = GapGroupBox(FFedOptions, "lgFedNotEligible", QString());
    auto* notEligible = new QVBoxLayout(FFedNotEligible);
    auto* notEligibleCaption = new QLabel(QStringLiteral("Client Not Eligible for Retirement"), FFedNotEligible);
    QFont bold = notEligibleCaption->font();
    bold.setBold(true);
    notEligibleCaption->setFont(bold);
    FFedNotEligibleReq = PpLabel(FFedNotEligible, "lblFedEligibilityReq");
    FFedNotEligibleReq->setWordWrap(true);
    notEligible->addWidget(notEligibleCaption);
    notEligible->addWidget(FFedNotEligibleReq);
    FFedOptionsForm->addRow(FFedNotEligible);
    FFedOptionsTable = new QWidget(FFedOptions);
    FFedOptionsTable->setObjectName(QStringLiteral("lgFedOptionsTable"));
    auto* table = new QGridLayout(FFedOptionsTable);
    table->setContentsMargins(0, 0, 0, 0);
    const char* const heads[] = {"Current Selection", "Earliest with Income & No Penalty", "Earliest Possible"};
    const char* const rows[] = {"Retirement Age",         "Retirement Date",        "Qualifying Years of Service",
                                "Crediting Years of Service", "Distribution Start Age", "Distribution Start Date",
                                "Value of Primary Option", "Monthly Penalty"};
    for (int c = 0; c < focCount; ++c) {
        auto* header = new QLabel(QLatin1String(heads[c]), FFedOptionsTable);
        header->setFont(bold);
        header->setWordWrap(true);
        header->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        table->addWidget(header, 0, c + 1);
    }
    for (int r = 0; r < forCount; ++r) {
        table->addWidget(new QLabel(QLatin1String(rows[r]) + QLatin1Char(':'), FFedOptionsTable), r + 1, 0);
        for (int c = 0; c < focCount; ++c) {
            auto* value = new QLabel(QStringLiteral("Not Assigned"), FFedOptionsTable);
            value->setObjectName(QStringLiteral("lblFedOption%1_%2").arg(r).arg(c));
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->addWidget(value, r + 1, c + 1);
            FFedOptionValues[r][c] = value;
        }
    }
    FFedOptionsForm->addRow(FFedOptionsTable);
    FFedNotEligible->hide();
    right->addWidget(FFedOptions);
    FDBCashPayout = BuildPayoutGroup(aParent, "lgDBRetireDist", QStringLiteral("Retirement Distributions"), ppskDBCash);
    FDBBalances = new QWidget(FDBCashPayout->Group());
    FDBBalances->setObjectName(QStringLiteral("lgDBRetireBalances"));
    auto* balances = new QVBoxLayout(FDBBalances);
    balances->setContentsMargins(0, 0, 0, 0);
    FDBBalancesCaption = new QLabel(QStringLiteral("Projected Balances at Retirement"), FDBBalances);
    QFont captionFont = FDBBalancesCaption->font();
    captionFont.setBold(true);
    FDBBalancesCaption->setFont(captionFont);
    balances->addWidget(FDBBalancesCaption);
    if (auto* box = qobject_cast<QBoxLayout*>(FDBCashPayout->Group()->layout()))
        box->insertWidget(0, FDBBalances);
    else if (auto* form = qobject_cast<QFormLayout*>(FDBCashPayout->Group()->layout()))
        form->insertRow(0, FDBBalances);
    right->addWidget(FDBCashPayout->Group());
    right->addStretch(1);

    FLinks.Add(FYOSMethod, QStringLiteral("PlanYOSMethod_ID"));
    FLinks.Add(FYOSYears, QStringLiteral("PlanYOSThroughDate"));
    FLinks.Add(FAddFunds, QStringLiteral("DBAddFunds"));
    FLinks.Add(FAddCrediting, QStringLiteral("DBAddYOS"));
    FLinks.Add(FAddQualifying, QStringLiteral("DBAddYOSQualifying"));
    FLinks.Add(FOverrideCOLA, QStringLiteral("DBOverrideCOLA"));
    FLinks.Add(FCOLAMethod, QStringLiteral("DBCOLAIncMethod_ID"));
    FLinks.Add(FCOLAFreq, QStringLiteral("DBCOLAIncFreq_ID"));
    FLinks.Add(FCOLAPercent, QStringLiteral("DBPercentOfCOLA"));
    FLinks.Add(FCOLAMax, QStringLiteral("DBMaxCOLARate"));
    FLinks.Add(FCOLAFixed, QStringLiteral("DBFixedCOLARate"));
    FLinks.Add(FLeaveHours, QStringLiteral("FedAnnualLeaveHours"));
    FLinks.Add(FLeaveRate, QStringLiteral("FedAnnualLeaveHourRate"));
    FLinks.Add(FVision100, QStringLiteral("FedATCVision100Qualified"));
    FLinks.Add(FVision100Years, QStringLiteral("FedATCVision100Years"));
    FLinks.Add(FVision100Months, QStringLiteral("FedATCVision100Months"));
    FLinks.Add(FDeferredElection, QStringLiteral("DBDeferredRetire_ID"));
    FLinks.Add(FDeferredMethod, QStringLiteral("DBDeferredMethod_ID"));
    FLinks.Add(FSeparationAge, QStringLiteral("DBSeparationAge"));
    FLinks.Add(FSeparationMonth, QStringLiteral("DBSeparationMonth"));
    FLinks.Add(FBenefitsStart, QStringLiteral("DBSeparationStartTime_ID"));
    FLinks.Add(FDelayAge, QStringLiteral("DBDelayAge"));
    FLinks.Add(FDelayMonth, QStringLiteral("DBDelayMonth"));
    FLinks.Add(FDivorceMethod, QStringLiteral("DBDivorceReduceMethod"));
    FLinks.Add(FDivorceDollar, QStringLiteral("DBDivorceReduceDollar"));
    FLinks.Add(FDivorcePercent, QStringLiteral("DBDivorceReducePercent"));
    FLinks.Add(FDivorceYOS, QStringLiteral("DBDivorcePercentYOS"));
    FLinks.Add(FFedStartMethod, QStringLiteral("FedDistStartMethod_ID"));
    FLinks.Add(FFedStartAge, QStringLiteral("FedDistStartAge"));
    // The DB and the DC date editors share the date of employment the rest of the program reads.
    FDates.Add(FDOE, QStringLiteral("DOE"));
    FDates.Add(FYOSDate, QStringLiteral("PlanYOSDate"));
    FDates.Add(FSpouseDOB, QStringLiteral("SpouseDOB"));
    FDates.Add(FSeparationDate, QStringLiteral("DBSeparationDate"));
    FDates.Add(FDelayDate, QStringLiteral("DBDelayDate"));
    for (const auto& [editor, field] : FFed->BoundFields()) {
        if (auto* date = qobject_cast<QDateEdit*>(editor))
            FDates.Add(date, field);
        else
            FLinks.Add(editor, field);
    }

    std::vector<QAbstractButton*> buttons = FFed->ChoiceButtons();
    buttons.push_back(FIncludeLeave);
    for (QAbstractButton* b : buttons)
        connect(b, &QAbstractButton::clicked, this, [this, b] { UserEdited(b); });
}

void TframeFedBasePension::BuildBISGroup(QWidget* aParent)
{
    FBISGroup = GapGroupBox(aParent, "lgBreaksInSvc", QStringLiteral("Breaks in Service"));
    auto* v = new QVBoxLayout(FBISGroup);
    FBreaksNo = new QRadioButton(QStringLiteral("No Breaks in Service or Military Service"), FBISGroup);
    FBreaksNo->setObjectName(QStringLiteral("rbtnNoBreaks"));
    FBreaksYes = new QRadioButton(QStringLiteral("Breaks in Service Occur within the Same Retirement Plan"), FBISGroup);
    FBreaksYes->setObjectName(QStringLiteral("rbtnBreaks"));
    FBreaksNo->setChecked(true);
    v->addWidget(FBreaksNo);
    v->addWidget(FBreaksYes);
    FBISFedNote = PpLabel(FBISGroup, "lblBISFedNote");
    FBISFedNote->setWordWrap(true);
    FBISFedNote->setText(QStringLiteral("For federal employees only enter future breaks in service, Historic breaks "
                                        "in service should be reflected in the Service Computation Date."));
    v->addWidget(FBISFedNote);
    FBISModel = new TBISGridModel(*this);
    FBISGrid = new QTableView(FBISGroup);
    FBISGrid->setObjectName(QStringLiteral("grdBIS"));
    FBISGrid->setModel(FBISModel);
    FBISGrid->setItemDelegate(new TBISGridDelegate(FBISGrid));
    FBISGrid->horizontalHeader()->setStretchLastSection(true);
    FBISGrid->verticalHeader()->setVisible(false);
    FBISGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FBISGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    v->addWidget(FBISGrid);
    FBISFooter = PpLabel(FBISGroup, "lblBISFooter");
    FBISFooter->setAlignment(Qt::AlignRight);
    v->addWidget(FBISFooter);
    FBISButtons = new QWidget(FBISGroup);
    auto* buttons = new QHBoxLayout(FBISButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* add = new QPushButton(QStringLiteral("Insert Period"), FBISButtons);
    add->setObjectName(QStringLiteral("btnBISInsert"));
    auto* del = new QPushButton(QStringLiteral("Delete Period"), FBISButtons);
    del->setObjectName(QStringLiteral("btnBISDelete"));
    buttons->addWidget(add);
    buttons->addWidget(del);
    buttons->addStretch(1);
    v->addWidget(FBISButtons);
    connect(add, &QPushButton::clicked, this, [this] {
        const QModelIndex current = FBISGrid->currentIndex();
        FBISModel->InsertRow(current.isValid() ? current.row() : -1);
    });
    connect(del, &QPushButton::clicked, this, [this] {
        const QModelIndex current = FBISGrid->currentIndex();
        if (current.isValid() && FBISModel->rowCount() > 1)
            FBISModel->DeleteRow(current.row());
    });
    // Validation follows the data, never the painting, so showing the grid changes nothing.
    connect(FBISModel, &TBISGridModel::RowsEdited, this, [this] {
        if (Loading())
            return;
        QTimer::singleShot(0, this, [this] { BISChanged(); });
    });
    for (QRadioButton* b : {FBreaksNo, FBreaksYes})
        connect(b, &QRadioButton::clicked, this, [this] {
            if (Loading())
                return;
            if (GetBreaksInService() == 1 && BISDataSet() && BISDataSet()->IsEmpty())
                FBISModel->InsertRow();
            BISChanged();
        });
}

void TframeFedBasePension::BISChanged()
{
    FBISModel->Refresh();
    DoDataChanged(false);
    AssignCalcValues();
    UpdateControls();
}

QGroupBox* TframeFedBasePension::BuildLoanGroup(QWidget* aParent, const char* aKind, const QString& aCaption,
                                                QFormLayout*& aForm, QCheckBox*& aHasLoan, QSpinBox*& aPayments,
                                                QDoubleSpinBox*& aPayment)
{
    const QString kind = QLatin1String(aKind);
    auto* group = new QGroupBox(aCaption, aParent);
    group->setObjectName(QStringLiteral("lgDC%1Loan").arg(kind));
    aForm = new QFormLayout(group);
    aHasLoan = new QCheckBox(QStringLiteral("Has Current Loan"), group);
    aHasLoan->setObjectName(QStringLiteral("dbchkDC%1Loan").arg(kind));
    aPayments = GapIntEditor(group, "", 1, 390);
    aPayments->setObjectName(QStringLiteral("dbseDC%1LoanNumPayments").arg(kind));
    aPayment = GapDoubleEditor(group, "", 0, 9999, 2, QStringLiteral("$"));
    aPayment->setObjectName(QStringLiteral("dbcurDC%1LoanPayment").arg(kind));
    aForm->addRow(aHasLoan);
    aForm->addRow(QStringLiteral("Number of Payments Remaining:"), aPayments);
    aForm->addRow(QStringLiteral("Loan Payment:"), aPayment);
    return group;
}

TPlanPayoutEditors* TframeFedBasePension::BuildPayoutGroup(QWidget* aParent, const char* aName,
                                                           const QString& aCaption, TPlanPayoutSetKind aKind)
{
    QGroupBox* group = GapGroupBox(aParent, aName, aCaption);
    auto* set = new TPlanPayoutEditors(aKind, group, FLinks, [this] { return PersonRow(); });
    set->OnUserEdit = [this](QWidget* aEditor) { UserEdited(aEditor); };
    set->FillMethods(PensionConfig().GetAvailablePayoutMethods(TRetirePayoutMethodSet{}.Include(rpmTSPAnnuity)));
    return set;
}

void TframeFedBasePension::BuildDCControls(QWidget* aParent)
{
    auto* v = new QVBoxLayout(aParent);
    v->setContentsMargins(0, 0, 0, 0);
    auto* header = GapGroupBox(aParent, "lgDCHeader", QString());
    header->setFlat(true);
    FDCHeaderForm = new QFormLayout(header);
    FUseGlidePath = GapCheckEditor(header, "dbchkDCUsesGlidePath", QStringLiteral("Use Glide Path"));
    FGlidePath = GapComboEditor(header, "dbicbDCGlidePath", {});
    FDCHeaderForm->addRow(FUseGlidePath);
    FDCHeaderForm->addRow(QStringLiteral("Glide Path:"), FGlidePath);
    v->addWidget(header);

    auto* main = new QHBoxLayout;
    v->addLayout(main);
    auto* left = new QVBoxLayout;
    main->addLayout(left, 1);
    auto* service = new QWidget(aParent);
    FDCServiceForm = new QFormLayout(service);
    FDCServiceForm->setContentsMargins(0, 0, 0, 0);
    FDCYOSMethod = GapComboEditor(service, "dbicbDCPlanYOSMethod", {{0, "Date of Employment"}, {1, "Years-of-Service Through Date"}});
    FDCYOSYears = GapDoubleEditor(service, "dbcurDCPlanYOSThroughDate", 0, 99.99, 2);
    FDCYOSDate = TNullableDates::NewEditor(service, "dbdtDCPlanYOSDate", QDate(1950, 1, 1), QDate(2050, 12, 31));
    FDCDOE = TNullableDates::NewEditor(service, "dbdtDCDOE", QDate(1950, 1, 1), QDate(2999, 12, 31));
    FDCServiceForm->addRow(QStringLiteral("Method to Calculate Years-of-Service:"), FDCYOSMethod);
    FDCServiceForm->addRow(QStringLiteral("# of Years of Service:"), FDCYOSYears);
    FDCServiceForm->addRow(QStringLiteral("Date Years of Service Completed:"), FDCYOSDate);
    FDCServiceForm->addRow(QStringLiteral("Date of Employment:"), FDCDOE);
    left->addWidget(service);

    auto* preTax = GapGroupBox(aParent, "lgDCPreTaxAct", QStringLiteral("Pre-Tax Account"));
    auto* preTaxCols = new QHBoxLayout(preTax);
    auto* preLeft = new QVBoxLayout;
    auto* preRight = new QVBoxLayout;
    preTaxCols->addLayout(preLeft, 1);
    preTaxCols->addLayout(preRight, 1);
    auto* preForm = new QWidget(preTax);
    FPreTaxForm = new QFormLayout(preForm);
    FPreTaxForm->setContentsMargins(0, 0, 0, 0);
    FDCBalance = GapDoubleEditor(preForm, "dbcurDCBalance", 0, 999999999, 0, QStringLiteral("$"));
    FDCRate = GapDoubleEditor(preForm, "dbcurDCRate", 0, 12, 2, {}, QStringLiteral("%"));
    FDCRateRO = PpLabel(preForm, "lblDCRateDefault");
    FEmployeeClass = GapComboEditor(preForm, "dbicbProfitSharingClassTSA", {});
    FPreTaxForm->addRow(QStringLiteral("Current Account Balance:"), FDCBalance);
    FPreTaxForm->addRow(QStringLiteral("Pre-Retirement Rate of Return:"), FDCRate);
    FPreTaxForm->addRow(QStringLiteral("Pre-Retirement Rate of Return:"), FDCRateRO);
    FPreTaxForm->addRow(QStringLiteral("Employee Class:"), FEmployeeClass);
    preLeft->addWidget(preForm);
    FERGroup = GapGroupBox(preTax, "lgDCERContrib", QStringLiteral("Employer Contribution"));
    FERForm = new QFormLayout(FERGroup);
    FERMatch = GapDoubleEditor(FERGroup, "dbcurDCERMatchPercent", 0, 400, 2, {}, QStringLiteral("%"));
    FERMatchMax = GapDoubleEditor(FERGroup, "dbcurDCERPercentMatchMax", 0, 100, 2, {}, QStringLiteral("%"));
    FERPercent = GapDoubleEditor(FERGroup, "dbcurDCERPercent", 0, 100, 2, {}, QStringLiteral("%"));
    FERForm->addRow(QStringLiteral("Employer Percent Match:"), FERMatch);
    FERForm->addRow(QStringLiteral("Maximum Percent Match:"), FERMatchMax);
    FERForm->addRow(QStringLiteral("Percent of Paycheck:"), FERPercent);
    preLeft->addWidget(FERGroup);
    FMandatoryNote = PpLabel(preTax, "lblMandatoryNote");
    FMandatoryNote->setWordWrap(true);
    preLeft->addWidget(FMandatoryNote);
    FPreTaxContribGroup = GapGroupBox(preTax, "lgDCEEPreTaxContrib", QStringLiteral("Contributions"));
    preLeft->addWidget(FPreTaxContribGroup);
    FEditPreTaxContrib = std::make_unique<TRetireActContribLayoutEditors>(this, QStringLiteral("EditPreTaxContrib"),
                                                                         FPreTaxContribGroup, true, false, false);
    preLeft->addStretch(1);

    FPreTaxLoanGroup = BuildLoanGroup(preTax, "PreTax", QStringLiteral("401(k) Loan"), FPreTaxLoanForm, FPreTaxHasLoan,
                                      FPreTaxLoanPayments, FPreTaxLoanPayment);
    preRight->addWidget(FPreTaxLoanGroup);
    FPreTaxPayout = BuildPayoutGroup(preTax, "lgDCPreTaxDist", QStringLiteral("Retirement Distributions"), ppskPreTax);
    {
        // The projected balance row, first in the group; only with "/debug".
        FPreTaxBalanceRow = new QWidget(FPreTaxPayout->Group());
        auto* row = new QHBoxLayout(FPreTaxBalanceRow);
        row->setContentsMargins(0, 0, 0, 0);
        FPreTaxRetireBalance = PpLabel(FPreTaxBalanceRow, "lblDCPreTaxRetireBalance");
        FAccumGridButton = new QPushButton(QStringLiteral("..."), FPreTaxBalanceRow);
        FAccumGridButton->setObjectName(QStringLiteral("btnDCAccumGrid"));
        FAccumGridButton->setToolTip(QStringLiteral("Accumulation grid"));
        row->addWidget(FPreTaxRetireBalance, 1);
        row->addWidget(FAccumGridButton);
        auto* form = qobject_cast<QFormLayout*>(FPreTaxPayout->Group()->layout());
        form->insertRow(0, QStringLiteral("Projeted Retirement Balance:"), FPreTaxBalanceRow);
        form->setRowVisible(0, TZARQBaseForm::DebugMode());
        connect(FAccumGridButton, &QPushButton::clicked, this, [this] { ShowAccumGrid(); });
    }
    preRight->addWidget(FPreTaxPayout->Group());
    preRight->addStretch(1);
    left->addWidget(preTax);

    FRothGroup = GapGroupBox(aParent, "lgDCRothAct", QStringLiteral("Roth Account"));
    auto* rothV = new QVBoxLayout(FRothGroup);
    auto* rothForm = new QWidget(FRothGroup);
    FRothForm = new QFormLayout(rothForm);
    FRothForm->setContentsMargins(0, 0, 0, 0);
    FRothBalance = GapDoubleEditor(rothForm, "dbcurDCRothBalance", 0, 999999999, 0, QStringLiteral("$"));
    FRothRate = GapDoubleEditor(rothForm, "dbcurDCRothPreRetireRate", 0, 12, 2, {}, QStringLiteral("%"));
    FRothRateRO = PpLabel(rothForm, "lblDCRothRateDefault");
    FRothForm->addRow(QStringLiteral("Account Balance:"), FRothBalance);
    FRothForm->addRow(QStringLiteral("Pre-Retirement Rate of Return:"), FRothRate);
    FRothForm->addRow(QStringLiteral("Pre-Retirement Rate of Return:"), FRothRateRO);
    rothV->addWidget(rothForm);
    FRothContribGroup = GapGroupBox(FRothGroup, "lgDCEERothContrib", QStringLiteral("Contributions"));
    rothV->addWidget(FRothContribGroup);
    FEditRothContrib = std::make_unique<TRetireActContribLayoutEditors>(this, QStringLiteral("EditRothContrib"),
                                                                       FRothContribGroup, true, false, false);
    FRothLoanGroup = BuildLoanGroup(FRothGroup, "Roth", QStringLiteral("Roth Loan"), FRothLoanForm, FRothHasLoan,
                                    FRothLoanPayments, FRothLoanPayment);
    rothV->addWidget(FRothLoanGroup);
    FRothPayout = BuildPayoutGroup(FRothGroup, "lgDCRothDist", QStringLiteral("Distribution Options"), ppskRoth);
    {
        FRothRetireBalance = PpLabel(FRothPayout->Group(), "lblDCRothRetireBalance");
        FRothBalanceRow = FRothRetireBalance;
        auto* form = qobject_cast<QFormLayout*>(FRothPayout->Group()->layout());
        form->insertRow(0, QStringLiteral("Projeted Retirement Balance:"), FRothRetireBalance);
        form->setRowVisible(0, TZARQBaseForm::DebugMode());
    }
    FCalcTimer = new QTimer(this);
    FCalcTimer->setSingleShot(true);
    FCalcTimer->setInterval(100);
    connect(FCalcTimer, &QTimer::timeout, this, [this] { UpdateDCRetireBalances(); });
    rothV->addWidget(FRothPayout->Group());
    rothV->addStretch(1);
    main->addWidget(FRothGroup, 1);

    FLinks.Add(FUseGlidePath, QStringLiteral("DCUsesGlidePath"));
    FLinks.Add(FGlidePath, QStringLiteral("DCGlidePath_ID"));
    FLinks.Add(FDCYOSMethod, QStringLiteral("PlanYOSMethod_ID"));
    FLinks.Add(FDCYOSYears, QStringLiteral("PlanYOSThroughDate"));
    FLinks.Add(FDCBalance, QStringLiteral("DCBalance"));
    FLinks.Add(FDCRate, QStringLiteral("DCRate"));
    FLinks.Add(FERMatch, QStringLiteral("DCERMatchPercent"));
    FLinks.Add(FERMatchMax, QStringLiteral("DCERPercentMatchMax"));
    FLinks.Add(FERPercent, QStringLiteral("DCERPercent"));
    FLinks.Add(FPreTaxHasLoan, QStringLiteral("DCPreTaxLoan"));
    FLinks.Add(FPreTaxLoanPayments, QStringLiteral("DCPreTaxLoanNumPayments"));
    FLinks.Add(FPreTaxLoanPayment, QStringLiteral("DCPreTaxLoanPayment"));
    FLinks.Add(FRothBalance, QStringLiteral("DCRothBalance"));
    FLinks.Add(FRothRate, QStringLiteral("DCRothPreRetireRate"));
    FLinks.Add(FRothHasLoan, QStringLiteral("DCRothLoan"));
    FLinks.Add(FRothLoanPayments, QStringLiteral("DCRothLoanNumPayments"));
    FLinks.Add(FRothLoanPayment, QStringLiteral("DCRothLoanPayment"));
    FDates.Add(FDCDOE, QStringLiteral("DOE"));
    FDates.Add(FDCYOSDate, QStringLiteral("PlanYOSDate"));
    auto contribChanged = [this](TRetireActContribLayoutEditors*) {
        if (Loading())
            return;
        FContribDataChanged = true;
        // The row holds the edit at once: showing the page again reads the editors from it.
        SaveContribData();
        DoDataChanged(false);
        AssignCalcValues();
        UpdateControls();
    };
    FEditPreTaxContrib->OnChanged = contribChanged;
    FEditRothContrib->OnChanged = contribChanged;
    FEditPreTaxContrib->Person = &Person();
    FEditRothContrib->Person = &Person();
    connect(FEmployeeClass, &QComboBox::activated, this, [this] {
        WriteText("ProfitSharingClassTSA", FEmployeeClass->currentText());
        UserEdited(FEmployeeClass);
    });
}

void TframeFedBasePension::WriteInt(const char* aField, int aValue)
{
    if (TFBDataSet* row = PersonRow())
        TFieldLinks::WriteIfDiffers(row, QLatin1String(aField), TFBValue::FromInteger(aValue));
}

void TframeFedBasePension::WriteText(const char* aField, const QString& aValue)
{
    if (TFBDataSet* row = PersonRow())
        TFieldLinks::WriteIfDiffers(row, QLatin1String(aField), TFBValue::FromString(aValue));
}

void TframeFedBasePension::UserEdited(QWidget* aSender)
{
    if (Loading())
        return;
    if (aSender == FDOE || aSender == FDCDOE)
        FDOERangeNote.clear();
    DoDataChanged(aSender == FPlan);
    AssignCalcValues();
    UpdateControls();
    if (aSender == FFed->EEType || aSender == FFed->RetireType || aSender == FFedStartMethod || aSender == FDivorceMethod ||
        aSender == FFedStartAge)
        UpdateFedRetireTypeItems(true);
}

void TframeFedBasePension::FillPlanCombo()
{
    QSignalBlocker block(FPlan);
    FPlan->clear();
    if (!dmMasterAssigned())
        return;
    for (const TPlanChoiceItem& item : dmMaster().FilledPlanChoiceLists().rptitmPensionPlansWithFed())
        FPlan->addItem(item.Description, item.PlanID);
}

void TframeFedBasePension::ShowPlanInCombo(int aPlanID)
{
    GapShowPlanInCombo(*FPlan, aPlanID);
}

void TframeFedBasePension::RefillPlanCombo()
{
    // Plans added, renamed or hidden since: the list shows them as they now
    // are and keeps the plan chosen.
    const int chosen = GetPensionPlanID();
    FillPlanCombo();
    ShowPlanInCombo(chosen);
}

void TframeFedBasePension::LoadData()
{
    FLoadingData = true;
    BeginLoad();
    TframeBaseAdvPension::LoadData();
    FillPlanCombo();
    FillGlidePathCombo(*FGlidePath);
    FDOEClamped = false;
    FDOERangeNote.clear();
    TFBDataSet* row = PersonRow();
    if (row) {
        FLinks.Load();
        FDates.Load();
        const TFBField* plan = row->FindField(QStringLiteral("PensionPlan_ID"));
        ShowPlanInCombo(plan && !plan->IsNull() ? plan->AsInteger() : -1);
        auto choice = [row](const char* aField) {
            const TFBField* f = row->FindField(QLatin1String(aField));
            const int v = f && !f->IsNull() ? f->AsInteger() : 0;
            return v == 1 ? 1 : 0;
        };
        auto flag = [row](const char* aField) {
            const TFBField* f = row->FindField(QLatin1String(aField));
            return f && !f->IsNull() && f->AsString().trimmed().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
        };
        FFed->LoadChoices([row](const QString& aField) {
            const TFBField* f = row->FindField(aField);
            return f && !f->IsNull() ? QVariant(f->AsInteger()) : QVariant();
        });
        {
            QSignalBlocker block(FIncludeLeave);
            FIncludeLeave->setChecked(flag("IncludeFedAnnualLeave"));
        }
        SetBreaksInService(choice("ServiceBreaks_ID"));
        FFedHourlyRateMethod = choice("FedAnnualLeaveHourRateMethod") ? fhrmManual : fhrmAuto;
        {
            QSignalBlocker block(FCustomName);
            const TFBField* name = row->FindField(QStringLiteral("CustomPlanName"));
            FCustomName->setText(name && !name->IsNull() ? name->AsString() : QString());
        }
        // The balances show whole dollars; the row keeps its value until a save.
        for (QDoubleSpinBox* e : {FDCBalance, FRothBalance}) {
            QSignalBlocker block(e);
            e->setValue(std::nearbyint(e->value()));
        }
        {
            // A federal start above the editor's limit shows as the limit.
            QSignalBlocker block(FFedStartAge);
            const TFBField* age = row->FindField(QStringLiteral("FedDistStartAge"));
            if (age && !age->IsNull() && age->AsFloat() > FFedStartAge->maximum())
                FFedStartAge->setValue(FFedStartAge->maximum());
        }
    }
    for (TPlanPayoutEditors* set : {FDBCashPayout, FPreTaxPayout, FRothPayout})
        set->Load();
    LoadContribData();
    FBISModel->Refresh();
    EndLoad();
}

void TframeFedBasePension::AfterLoad()
{
    // Only the end of a load clears the flags; the brackets around filled-in
    // defaults must not forget the adviser's edits.
    if (!FLoadingData)
        return;
    FLoadingData = false;
    FContribDataChanged = false;
    ClearDataChangedFlag();
}

void TframeFedBasePension::LoadContribData()
{
    TFBDataSet* row = PersonRow();
    if (!row)
        return;
    BeginLoad();
    LoadPlanContribData(*row, pcsPreTax, *FEditPreTaxContrib);
    LoadPlanContribData(*row, pcsRoth, *FEditRothContrib);
    EndLoad();
}

void TframeFedBasePension::SaveContribData()
{
    TFBDataSet* row = PersonRow();
    if (!row)
        return;
    SavePlanContribData(*row, pcsPreTax, *FEditPreTaxContrib);
    const TDCAccount* dc = Person().DCAct();
    const auto* plan = dc ? dynamic_cast<const TDCPlan*>(dc->Plan()) : nullptr;
    if (plan && plan->HasRothAct())
        SavePlanContribData(*row, pcsRoth, *FEditRothContrib);
}

void TframeFedBasePension::SaveData()
{
    if (Loading() || !PersonRow() || !PageClass()->Available(RetireCalcs()))
        return;
    // An empty column that reads as the choice shown stays empty.
    auto choice = [this](const char* aField, int aValue) {
        const TFBField* f = PersonRow()->FindField(QLatin1String(aField));
        if (f && (!f->IsNull() || aValue != 0))
            WriteInt(aField, aValue);
    };
    for (const auto& [field, value] : FFed->Choices())
        choice(field.toLatin1().constData(), value);
    choice("ServiceBreaks_ID", GetBreaksInService());
    if (const TFBField* f = PersonRow()->FindField(QStringLiteral("IncludeFedAnnualLeave"));
        f && (!f->IsNull() || FIncludeLeave->isChecked()))
        WriteText("IncludeFedAnnualLeave", FIncludeLeave->isChecked() ? QStringLiteral("T") : QStringLiteral("F"));
    choice("FedAnnualLeaveHourRateMethod", FFedHourlyRateMethod);
    if (GetPensionActType() == pptDC && FContribDataChanged)
        SaveContribData();
    if (FDOEClamped) {
        // The date the range brought in is what the adviser saw and now saves.
        const TDateTime doe = DOEValue();
        if (doe > 0)
            TFieldLinks::WriteIfDiffers(PersonRow(), QStringLiteral("DOE"), TFBValue::FromDateTime(std::floor(doe)));
        FDOEClamped = false;
    }
    if (FShown.EmployeeClass && FEmployeeClass->currentIndex() >= 0)
        WriteText("ProfitSharingClassTSA", FEmployeeClass->currentText());
    // Rates and percents a method's range lowered reach their columns with the save.
    if (FShown.DBRetireDist)
        FDBCashPayout->StoreLoweredValues();
    if (FShown.Kind == pptDC) {
        FPreTaxPayout->StoreLoweredValues();
        if (FShown.Roth)
            FRothPayout->StoreLoweredValues();
    }
    SaveCustomData();
    FContribDataChanged = false;
}

void TframeFedBasePension::Activate()
{
    TframeBaseAdvPension::Activate();
    LoadContribData();
    UpdateDOERange();
    UpdateControls();
}

void TframeFedBasePension::RetirePlanChanged()
{
    // Another page's plan change can alter what this page offers (the spouse's DOB, for one).
    UpdateControls();
}

void TframeFedBasePension::SetupChanged(TSetupChangedDataSet aDataChanged)
{
    TframeBaseAdvPension::SetupChanged(aDataChanged);
    if (aDataChanged.Contains(scdPensionPlanList))
        RefillPlanCombo();
    if (!aDataChanged.Contains(scdGlidePath))
        return;
    // Paths added, renamed or hidden in the settings: the list follows, the choice stays.
    {
        QSignalBlocker block(FGlidePath);
        FillGlidePathCombo(*FGlidePath);
    }
    UpdateControls();
}

void TframeFedBasePension::CustomPlansChanged()
{
    RefillPlanCombo();
    TRetirePerson& p = Person();
    const TPensionAccount* act = p.PlanAccount();
    if (!act || !act->IsCustomPlan() || !PageClass()->Available(RetireCalcs()))
        return;
    // The account holds the plan as read when it was chosen; the same id
    // again reads nothing, so the person lets it go first (the window then
    // assigns every page's values, this one's plan included).
    if ((FfrmCustomPrompts || PlanHasQuestions()) && FLastPlanID == p.PlanID())
        SaveCustomData();
    p.SetPlanID(-1);
}

void TframeFedBasePension::PensionPlanChanged(bool aNotify)
{
    AssignCalcValues();
    if (aNotify) {
        UpdateControls();
        DoDataChanged(true);
    }
}

TPlanPageShown TframeFedBasePension::ComputeShown() const
{
    TPlanPageShown s;
    const TRetirePerson& p = Person();
    TPensionAccount* act = p.PlanAccount();
    s.Kind = act ? p.PensionActType() : pptNone;
    s.PlanID = p.PlanID();
    s.Federal = s.Kind == pptDB && GetIsFederalPlan(s.PlanID);
    const TPensionPlan* plan = act ? act->Plan() : nullptr;
    s.CustomName = plan && plan->AllowCustomNaming;
    s.DOECaption = s.Federal ? QStringLiteral("Service Computation Date") : QStringLiteral("Date Entered Plan");
    const int yosMethod = [&] {
        const QComboBox* box = s.Kind == pptDC ? FDCYOSMethod : FYOSMethod;
        return box->currentIndex() < 0 || s.Federal ? 0 : box->currentData().toInt();
    }();
    const TPensionConfig& config = PensionConfig();
    const TRetireCalcSettings& settings = RetireCalcs().Settings();
    if (s.Kind == pptDB) {
        const auto* db = dynamic_cast<const TDBPlan*>(plan);
        s.YOSMethod = !s.Federal;
        s.DOE = yosMethod == 0 || s.Federal;
        s.YOSDate = s.YOSYears = !s.Federal && yosMethod == 1;
        s.BIS = true;
        s.AddFunds = !s.Federal && db && db->AllowAddFunds;
        s.AddCrediting = !s.Federal && db && db->AllowAddCreditingYOS;
        s.AddQualifying = !s.Federal && db && db->AllowAddQualifyingYOS;
        s.FedValues = s.Federal;
        s.CSRSOffsetValue = s.Federal && s.PlanID == CSRS_OFFSET_ID;
        s.SpouseDOB = FCS == csClient && !RetireCalcs().HasSpouse();
        s.COLAGroup = !s.Federal && db && db->COLA && db->COLA->AllowOverride;
        if (s.COLAGroup && FOverrideCOLA->isChecked()) {
            const int method = ComboValue(FCOLAMethod);
            s.COLAMethod = true;
            s.COLAFreq = method != dbccmNoCOLA;
            s.COLAPercent = s.COLAMax = method == dbccmInflation;
            s.COLAFixed = method == dbccmFixedRateCompound || method == dbccmFixedRateSimple;
        }
        s.Deferred = db && db->DeferredRetire && db->DeferredRetire->Allowed() && config.QuickGapAllowDBDeferredRetire;
        const int election = s.Deferred ? ComboValue(FDeferredElection) : 0;
        s.DeferredOptions = election != 0;
        if (s.DeferredOptions) {
            const int method = ComboValue(FDeferredMethod);
            s.SeparationAge = election == 1 && method == 0;
            s.SeparationDate = election == 1 && method == 1;
            s.BenefitsStart = election == 1 && db->DeferredRetire->UserSelectsCalcTimeForSeparationBefore;
            s.DelayAge = election == 2 && method == 0;
            s.DelayDate = election == 2 && method == 1;
        }
        const int divorce = ComboValue(FDivorceMethod);
        s.DivorceDollar = divorce == 2;
        s.DivorcePercent = divorce == 1 || divorce == 3;
        s.DivorceYOS = divorce == 3;
        s.FederalGroup = s.FedRetireOptions = s.Federal;
        if (s.Federal) {
            static_cast<TFederalEditorsShown&>(s) = FFed->ComputeShown(s.PlanID);
            const int eeType = FFed->EmployeeType();
            s.Vision100 = eeType == fetATC;
            s.Vision100Time = s.Vision100 && FVision100->isChecked();
            s.LeaveItems = FIncludeLeave->isChecked();
            s.LeaveManualRate = s.LeaveItems && FFedHourlyRateMethod == fhrmManual;
            s.LeaveEstimate = s.LeaveItems && FFedHourlyRateMethod == fhrmAuto;
            s.FedStartAge = ComboValue(FFedStartMethod) == 2;
        }
        s.DBRetireDist = !s.Federal && plan && plan->HasRetireActBalance;
        if (s.DBRetireDist)
            s.DBCashPayout = PlanPayoutRules(PayoutInputs(*FDBCashPayout, ShownPayoutMethod(*FDBCashPayout)));
    } else if (s.Kind == pptDC) {
        const auto* dc = dynamic_cast<const TDCPlan*>(plan);
        const auto* dcAct = dynamic_cast<const TDCAccount*>(act);
        s.GlidePath = config.AllowGlidePaths && !settings.UsesMasterGlidePath();
        s.GlidePathCombo = s.GlidePath && FUseGlidePath->isChecked();
        const bool requiresDOE = plan && plan->RequiresDOE();
        s.YOSMethod = requiresDOE;
        s.DOE = requiresDOE && yosMethod == 0;
        s.YOSDate = s.YOSYears = requiresDOE && yosMethod == 1;
        s.BIS = requiresDOE;
        const bool glide = settings.UsesMasterGlidePath() || (config.AllowGlidePaths && FUseGlidePath->isChecked());
        s.DCRate = !glide && !settings.UseDefaultAccumROR;
        s.DCRateReadOnly = settings.UseDefaultAccumROR;
        if (dc && dc->ERContrib) {
            const TDCProfitSharing& ps = dc->ERContrib->ProfitSharing;
            s.EmployeeClass = ps.Method == epsmEmployeeClass && ps.EmployeeClasses().Count() > 0;
            s.ERContrib = dc->ERContrib->AllowCustomValues;
            s.ERPercent = s.ERContrib && dc->ERContrib->PercentMethodEditable();
            s.ERMatch = s.ERContrib && dcAct && dcAct->CanHaveEEContrib() && dc->ERContrib->MatchMethodEditable();
        }
        const TEEContrib* ee = plan ? plan->EEContrib.get() : nullptr;
        s.MandatoryNote = ee && ee->Mandatory;
        s.ContribsCaption = s.MandatoryNote ? QStringLiteral("Elective Contributions") : QStringLiteral("Contributions");
        s.Contribs = ee && ee->AllowElective;
        s.PreTaxLoan = dc && dc->PreTaxAllowsLoans;
        s.PreTaxLoanItems = s.PreTaxLoan && FPreTaxHasLoan->isChecked();
        s.Roth = dc && dc->HasRothAct();
        if (s.Roth) {
            s.RothRate = s.DCRate;
            s.RothRateReadOnly = s.DCRateReadOnly;
            s.RothLoan = dc->RothAllowsLoans;
            s.RothLoanItems = s.RothLoan && FRothHasLoan->isChecked();
            s.RothPayout = PlanPayoutRules(PayoutInputs(*FRothPayout, ShownPayoutMethod(*FRothPayout)));
        }
        s.PreTaxPayout = PlanPayoutRules(PayoutInputs(*FPreTaxPayout, ShownPayoutMethod(*FPreTaxPayout)));
    }
    return s;
}

void TframeFedBasePension::FillDefaultsForDeferred()
{
    // Filled inside a load bracket: a default is no edit.
    const TRetirePerson& p = Person();
    BeginLoad();
    if (FShown.SeparationAge && FSeparationAge->value() <= FSeparationAge->minimum()) {
        QSignalBlocker a(FSeparationAge), b(FSeparationMonth);
        FSeparationAge->setValue(p.RetireAgeInt());
        FSeparationMonth->setCurrentIndex(FSeparationMonth->findData(p.RetireMonth()));
    }
    if (FShown.DelayAge && FDelayAge->value() <= FDelayAge->minimum()) {
        QSignalBlocker a(FDelayAge), b(FDelayMonth);
        FDelayAge->setValue(p.RetireAgeInt());
        FDelayMonth->setCurrentIndex(FDelayMonth->findData(p.RetireMonth()));
    }
    if (FShown.SeparationDate && DateValue(FSeparationDate) <= 0)
        SetDateValue(FSeparationDate, std::floor(p.RetireDate()));
    if (FShown.DelayDate && DateValue(FDelayDate) <= 0)
        SetDateValue(FDelayDate, std::floor(p.RetireDate()));
    EndLoad();
}

void TframeFedBasePension::ApplyShown()
{
    const TPlanPageShown& s = FShown;
    FDBEditors->setVisible(s.Kind == pptDB);
    FDCEditors->setVisible(s.Kind == pptDC);
    auto* headerForm = qobject_cast<QFormLayout*>(FCustomName->parentWidget()->layout());
    SetRowShown(headerForm, FCustomName, s.CustomName);
    if (auto* label = qobject_cast<QLabel*>(FServiceForm->labelForField(FDOE)))
        if (label->text().compare(s.DOECaption + QLatin1Char(':'), Qt::CaseInsensitive) != 0)
            label->setText(s.DOECaption + QLatin1Char(':'));
    SetRowShown(FServiceForm, FYOSMethod, s.Kind == pptDB && s.YOSMethod);
    SetRowShown(FServiceForm, FDOE, s.Kind == pptDB && s.DOE);
    SetRowShown(FServiceForm, FYOSDate, s.Kind == pptDB && s.YOSDate);
    SetRowShown(FServiceForm, FYOSYears, s.Kind == pptDB && s.YOSYears);
    SetRowShown(FDBValuesForm, FAddFunds, s.AddFunds);
    SetRowShown(FDBValuesForm, FAddCrediting, s.AddCrediting);
    SetRowShown(FDBValuesForm, FAddQualifying, s.AddQualifying);
    SetRowShown(FDBValuesForm, FCSRSOffsetRow, s.CSRSOffsetValue);
    SetRowShown(FDBValuesForm, FSickLeaveRow, s.FedValues);
    SetRowShown(FDBValuesForm, FDepositRow, s.FedValues);
    SetRowShown(FDBValuesForm, FRedepositRow, s.FedValues);
    SetRowShown(FDBValuesForm, FSpouseDOB, s.SpouseDOB);
    FDBValues->setVisible(s.AddFunds || s.AddCrediting || s.AddQualifying || s.FedValues || s.SpouseDOB);
    FCOLAGroup->setVisible(s.COLAGroup);
    SetRowShown(FCOLAForm, FCOLANote, s.COLAMethod);
    SetRowShown(FCOLAForm, FCOLAMethod, s.COLAMethod);
    SetRowShown(FCOLAForm, FCOLAFreq, s.COLAFreq);
    SetRowShown(FCOLAForm, FCOLAPercent, s.COLAPercent);
    SetRowShown(FCOLAForm, FCOLAMax, s.COLAMax);
    SetRowShown(FCOLAForm, FCOLAFixed, s.COLAFixed);
    FDeferredGroup->setVisible(s.Deferred);
    SetRowShown(FDeferredForm, FDeferredMethod, s.DeferredOptions);
    SetRowShown(FDeferredForm, FSeparationAge, s.SeparationAge);
    SetRowShown(FDeferredForm, FSeparationMonth, s.SeparationAge);
    SetRowShown(FDeferredForm, FSeparationDate, s.SeparationDate);
    SetRowShown(FDeferredForm, FBenefitsStart, s.BenefitsStart);
    SetRowShown(FDeferredForm, FDelayAge, s.DelayAge);
    SetRowShown(FDeferredForm, FDelayMonth, s.DelayAge);
    SetRowShown(FDeferredForm, FDelayDate, s.DelayDate);
    SetRowShown(FDivorceForm, FDivorceDollar, s.DivorceDollar);
    SetRowShown(FDivorceForm, FDivorcePercent, s.DivorcePercent);
    SetRowShown(FDivorceForm, FDivorceYOS, s.DivorceYOS);
    FFed->Group->setVisible(s.FederalGroup);
    FFed->ApplyShown(s);
    SetRowShown(FFed->Form, FVision100Group, s.Vision100);
    FVision100Time->setVisible(s.Vision100Time);
    SetRowShown(FLeaveForm, FLeaveHours, s.LeaveItems);
    SetRowShown(FLeaveForm, FLeaveRate, s.LeaveManualRate);
    for (int r = 0; r < FLeaveForm->rowCount(); ++r)
        if (QLayoutItem* item = FLeaveForm->itemAt(r, QFormLayout::FieldRole); item && item->layout())
            FLeaveForm->setRowVisible(r, s.LeaveEstimate);
    FFedOptions->setVisible(s.FedRetireOptions);
    SetRowShown(FFedOptionsForm, FFedStartAge, s.FedStartAge);

    // Breaks in service: the DB side's right column or the DC pre-tax column.
    FBISGroup->setVisible(s.BIS);
    if (s.BIS && (!FBISCaptionsSet || FBISCaptionKind != s.Kind)) {
        FBreaksNo->setText(QStringLiteral("No Breaks in Service"));
        FBreaksYes->setText(s.Kind == pptDB ? QStringLiteral("Breaks in Service within the Same Retirement Plan")
                                            : QStringLiteral("Breaks in Service"));
        FBISCaptionKind = s.Kind;
        FBISCaptionsSet = true;
    }
    if (s.Kind == pptDC && FBISGroup->parentWidget() != FDCEditors) {
        FBISGroup->setParent(FDCEditors);
        if (auto* v = qobject_cast<QVBoxLayout*>(FDCEditors->layout()))
            v->insertWidget(2, FBISGroup);
    } else if (s.Kind == pptDB && FBISGroup->parentWidget() != FDBEditors) {
        FBISGroup->setParent(FDBEditors);
        if (auto* columns = qobject_cast<QHBoxLayout*>(FDBEditors->layout()))
            if (auto* right = qobject_cast<QVBoxLayout*>(columns->itemAt(1)->layout()))
                right->insertWidget(0, FBISGroup);
    }
    FBISGroup->setVisible(s.BIS);
    const bool breaks = GetBreaksInService() == 1;
    FBISGrid->setVisible(breaks);
    FBISFooter->setVisible(breaks);
    FBISButtons->setVisible(breaks);
    FBISFedNote->setVisible(breaks && s.Federal);
    if (breaks) {
        const int rows = std::clamp(FBISModel->rowCount(), 3, 10);
        FBISGrid->setFixedHeight(FBISGrid->horizontalHeader()->height() + 2 +
                                 rows * FBISGrid->verticalHeader()->defaultSectionSize());
        FBISFooter->setText(BISFooterText(FBISModel->Rows(), DOEValue(), RetireDate()));
    }

    // DC.
    SetRowShown(FDCHeaderForm, FUseGlidePath, s.GlidePath);
    SetRowShown(FDCHeaderForm, FGlidePath, s.GlidePathCombo);
    SetRowShown(FDCServiceForm, FDCYOSMethod, s.Kind == pptDC && s.YOSMethod);
    SetRowShown(FDCServiceForm, FDCDOE, s.Kind == pptDC && s.DOE);
    SetRowShown(FDCServiceForm, FDCYOSDate, s.Kind == pptDC && s.YOSDate);
    SetRowShown(FDCServiceForm, FDCYOSYears, s.Kind == pptDC && s.YOSYears);
    SetRowShown(FPreTaxForm, FDCRate, s.DCRate);
    SetRowShown(FPreTaxForm, FDCRateRO, s.DCRateReadOnly);
    SetRowShown(FPreTaxForm, FEmployeeClass, s.EmployeeClass);
    FERGroup->setVisible(s.ERContrib);
    SetRowShown(FERForm, FERPercent, s.ERPercent);
    SetRowShown(FERForm, FERMatch, s.ERMatch);
    SetRowShown(FERForm, FERMatchMax, s.ERMatch);
    FMandatoryNote->setVisible(s.MandatoryNote);
    FPreTaxContribGroup->setVisible(s.Contribs);
    FPreTaxContribGroup->setTitle(s.ContribsCaption);
    FPreTaxLoanGroup->setVisible(s.PreTaxLoan);
    SetRowShown(FPreTaxLoanForm, FPreTaxLoanPayments, s.PreTaxLoanItems);
    SetRowShown(FPreTaxLoanForm, FPreTaxLoanPayment, s.PreTaxLoanItems);
    FRothGroup->setVisible(s.Roth);
    SetRowShown(FRothForm, FRothRate, s.RothRate);
    SetRowShown(FRothForm, FRothRateRO, s.RothRateReadOnly);
    FRothLoanGroup->setVisible(s.RothLoan);
    SetRowShown(FRothLoanForm, FRothLoanPayments, s.RothLoanItems);
    SetRowShown(FRothLoanForm, FRothLoanPayment, s.RothLoanItems);

    // Payouts. The DC start dates run from today to 50 years after the retirement year.
    TDateTime minStart = 0, maxStart = 0;
    GetRestrictDistDateRange(static_cast<quint16>(DateTime::YearOf(RetireDate())), minStart, maxStart);
    FDBCashPayout->Group()->setVisible(s.DBRetireDist);
    if (s.DBRetireDist)
        FDBCashPayout->Apply(s.DBCashPayout, DOEValue() + 1, RetireDate() - 1);
    if (s.Kind == pptDC) {
        FPreTaxPayout->Apply(s.PreTaxPayout, minStart, maxStart);
        if (s.Roth)
            FRothPayout->Apply(s.RothPayout, minStart, maxStart);
    }
}

QString TframeFedBasePension::DOENoteText() const
{
    const TRetirePerson& p = Person();
    TPensionAccount* act = p.PlanAccount();
    // The plan's date-of-employment warning, after the note of a date the range moved.
    const QString warning = act && GetYOSMethod() == rymDOE ? GetPensionPlanDOEWarningMsg(act->Plan(), p.DOE()) : QString();
    if (FDOERangeNote.isEmpty())
        return warning;
    return warning.isEmpty() ? FDOERangeNote : FDOERangeNote + QLatin1Char('\n') + warning;
}

void TframeFedBasePension::UpdateControls()
{
    if (Loading())
        return;
    setUpdatesEnabled(false);
    FShown = ComputeShown();
    FillDefaultsForDeferred();
    const TRetirePerson& p = Person();
    TPensionAccount* act = p.PlanAccount();
    const QString note = DOENoteText();
    FDOEWarning->setText(note);
    SetRowShown(FServiceForm, FDOEWarning, !note.isEmpty() && FShown.Kind == pptDB);
    FPlanWarning->setVisible(false);
    if (FShown.LeaveEstimate)
        FLeaveEstimate->setText(QStringLiteral("$") +
                                QLocale().toString(EstimatedHourlyRate(p.PayPerYear(), p.PayrollIncome()).ToDouble(), 'f', 2) +
                                QStringLiteral("  "));
    const QString defaultRate = TrimmedPercent(RetireCalcs().Settings().DefaultAccumROR);
    FDCRateRO->setText(defaultRate);
    FRothRateRO->setText(defaultRate);
    if (FShown.MandatoryNote)
        if (const TEEContrib* ee = act->Plan()->EEContrib.get())
            FMandatoryNote->setText(QStringLiteral("Note: Participant makes a mandatory contribution of %1 of gross pay.")
                                        .arg(TrimmedPercent(ee->PreTaxPercent)));
    if (FShown.Kind == pptDC) {
        const TRetireCalcSettings& settings = RetireCalcs().Settings();
        for (TPlanPayoutEditors* set : {FPreTaxPayout, FRothPayout}) {
            set->MethodReadOnly()->setText(RetirePayoutMethodText[settings.DefaultPayoutMethod]);
            // An empty choice takes the program's default method, inside a load bracket.
            if (!settings.UseDefaultPayoutMethod && set->MethodBox()->currentIndex() < 0) {
                const TRetirePayoutMethod m = Config().Get<TDefaultSetup>().GetGapPayoutMethod(
                    TRetirePayoutMethodSet{}.Include(rpmTSPAnnuity));
                QSignalBlocker block(set->MethodBox());
                set->MethodBox()->setCurrentIndex(set->MethodBox()->findData(int(m)));
                FShown = ComputeShown();
            }
        }
        if (FShown.PreTaxPayout.TransferOn)
            FillPayoutTargets();
        if (FShown.EmployeeClass)
            FillEmployeeClasses();
    }
    if (FShown.Federal)
        UpdateFedRetireTypeItems(false);
    ApplyShown();
    setUpdatesEnabled(true);
    CheckData();
}

// --- values into the analysis

int TframeFedBasePension::ReplaceUnofferedPayout(TPlanPayoutEditors& aSet, const char* aField)
{
    QComboBox* box = aSet.MethodBox();
    const TRetireCalcSettings& settings = RetireCalcs().Settings();
    // The Roth account follows the settings' default method; the pre-tax one is told it by the engine.
    const int value = aSet.Kind() == ppskRoth && settings.UseDefaultPayoutMethod ? int(settings.DefaultPayoutMethod)
                                                                                 : ComboValue(box);
    const auto method = static_cast<TRetirePayoutMethod>(std::clamp(value, 0, 10));
    const TRetirePayoutMethodSet offered =
        PensionConfig().GetAvailablePayoutMethods(TRetirePayoutMethodSet{}.Include(rpmTSPAnnuity));
    if (offered.Contains(method))
        return method;
    TRetirePayoutMethod replacement = rpmAsNeeded;
    const TRetirePayoutMethod gapDefault = Config().Get<TDefaultSetup>().GapPayoutMethod();
    if (offered.IsEmpty() || offered.Contains(gapDefault))
        replacement = gapDefault;
    else if (!offered.Contains(rpmAsNeeded))
        for (int m = 0; m <= 10; ++m)
            if (offered.Contains(static_cast<TRetirePayoutMethod>(m))) {
                replacement = static_cast<TRetirePayoutMethod>(m);
                break;
            }
    // The replacement is what the adviser sees and what a save keeps.
    {
        QSignalBlocker block(box);
        box->setCurrentIndex(box->findData(int(replacement)));
    }
    WriteInt(aField, replacement);
    return replacement;
}

int TframeFedBasePension::GetPreTaxPayoutMethod() { return ReplaceUnofferedPayout(*FPreTaxPayout, "DCPayoutMethod_ID"); }

int TframeFedBasePension::GetRothPayoutMethod() { return ReplaceUnofferedPayout(*FRothPayout, "DCRothPayoutMethod_ID"); }

TRetirePayoutMethod TframeFedBasePension::ShownPayoutMethod(const TPlanPayoutEditors& aSet) const
{
    const TRetireCalcSettings& settings = RetireCalcs().Settings();
    if (settings.UseDefaultPayoutMethod)
        return settings.DefaultPayoutMethod;
    return static_cast<TRetirePayoutMethod>(std::clamp(aSet.MethodValue(), 0, 10));
}

bool TframeFedBasePension::TaxTiersActive() const
{
    return TaxWiseAllowed() && RetireCalcs().Settings().TaxMethod() == rtmTaxWise &&
           RetireCalcs().RetireValues().DistMgr().TaxWise().DistMethod() == twdcActBracket;
}

TPlanPayoutInputs TframeFedBasePension::PayoutInputs(const TPlanPayoutEditors& aSet, TRetirePayoutMethod aMethod) const
{
    const TRetireCalcSettings& settings = RetireCalcs().Settings();
    TPlanPayoutInputs in;
    in.Method = aMethod;
    in.DefaultMethod = settings.UseDefaultPayoutMethod;
    in.DefaultRate = settings.UseDefaultPayoutROR();
    in.DefaultPayoutROR = settings.DefaultPayoutROR;
    in.HasSpouse = RetireCalcs().HasSpouse();
    in.TaxTiers = TaxTiersActive();
    if (aSet.Kind() != ppskDBCash) {
        const bool master = settings.UsesMasterGlidePath();
        in.GlidePath = master || (PensionConfig().AllowGlidePaths && FUseGlidePath->isChecked());
        if (in.GlidePath) {
            const TGlidePath* path =
                RetireCalcs().GlidePaths().ByID(master ? settings.MasterGlidePathID() : ComboValue(FGlidePath));
            in.GlidePathRetireROR = path && path->IncludesRetireROR();
            in.GlidePathRate = path ? path->RetireROR() : 0;
        }
    }
    aSet.ReadInputs(in);
    return in;
}

void TframeFedBasePension::FillPayoutTargets()
{
    QList<std::pair<QString, QString>> targets;
    const TDCAccount* own = Person().DCAct();
    const TRetireAccounts& all = RetireCalcs().ActMgr().Accounts();
    for (int i = 0; i < all.Count(); ++i) {
        TRetireAccount* a = all.Items(i);
        if (a && a != own && AcceptsTaxTransfer(*a))
            targets.append({a->Name(), a->InternalName()});
    }
    FPreTaxPayout->FillTargets(targets);
}

void TframeFedBasePension::AssignCashActPayoutValues(TDBCashAccount& aAct)
{
    const TRetireCalcSettings& settings = RetireCalcs().Settings();
    aAct.SetUseForRetireIncome(FDBCashPayout->UseCashBox()->isChecked());
    const auto method = static_cast<TRetirePayoutMethod>(ReplaceUnofferedPayout(*FDBCashPayout, "DCPayoutMethod_ID"));
    FDBCashPayout->AssignTo(aAct, aAct, method, settings, settings.TaxMethod() == rtmTaxWise);
}

void TframeFedBasePension::AssignCalcValues()
{
    if (FAssigningCalcValues > 0 || !PageClass()->Available(RetireCalcs()))
        return;
    ++FAssigningCalcValues;
    struct TGuard
    {
        int& Count;
        ~TGuard() { --Count; }
    } guard{FAssigningCalcValues};

    TRetirePerson& p = Person();
    const int planID = GetPensionPlanID();
    if (planID > 0 && planID != p.PlanID()) {
        // The old plan's prompt values are kept in its own section before it goes.
        if (p.PlanAccount() && (FfrmCustomPrompts || PlanHasQuestions()) && FLastPlanID == p.PlanID())
            SaveCustomData();
        p.SetPlanID(planID);
        ConfigCustomRetirePlanPrompts();
        if (OnLoadPensionPlan)
            OnLoadPensionPlan(this);
    } else if (FLastPlanID != p.PlanID()) {
        ConfigCustomRetirePlanPrompts();
    }
    FShown = ComputeShown();
    TPensionAccount* act = p.PlanAccount();
    if (act)
        act->SetCustomPlanName(FShown.CustomName ? FCustomName->text() : QString());

    // Service periods.
    p.PlanHistory().Clear();
    if (GetBreaksInService() == 1) {
        const TBISRows rows = FBISModel->Rows();
        for (int i = 0; i < int(rows.size()); ++i) {
            const TBISRow& r = rows[std::size_t(i)];
            const bool first = i == 0;
            const bool last = i == int(rows.size()) - 1;
            // A period missing a date of its own is no period yet (the check
            // names it): as an open end it would count its service again from
            // the plan entry date or on to retirement.
            if ((!first && !BISHasDate(r.Start)) || (!last && !BISHasDate(r.End)))
                continue;
            p.PlanHistory().AddTier(first ? -1 : *r.Start, last ? -1 : *r.End, r.Percent.value_or(100));
        }
    }
    p.SetYOSMethod(GetYOSMethod());
    const TDateTime doe = DOEValue();
    if (doe > 0)
        p.SetDOE(std::floor(doe));
    p.SetYOSThroughDate(FShown.Kind == pptDC ? FDCYOSYears->value() : FYOSYears->value());
    if (const TDateTime completed = DateValue(FShown.Kind == pptDC ? FDCYOSDate : FYOSDate); completed > 0)
        p.SetYOSDate(completed);

    if (FShown.Kind == pptDB) {
        if (TDBAccount* db = p.DBAct())
            AssignDBValues(*db, FShown.Federal);
    } else if (FShown.Kind == pptDC) {
        if (TDCAccount* dc = p.DCAct())
            AssignDCValues(*dc);
    }
    UpdateDBRetireBalances();
}

void TframeFedBasePension::UpdateDBRetireBalances()
{
    std::vector<TDBCashAccount*> accounts;
    TDBAccount* db = FShown.Kind == pptDB && FShown.DBRetireDist ? Person().DBAct() : nullptr;
    if (db)
        db->GetCashActs(accounts, [](TDBCashAccount& aAct) { return aAct.AllowDist && aAct.HasRetireBalance(); });
    while (FDBRetireBalances.size() > accounts.size()) {
        FDBRetireBalances.back()->Remove();
        FDBRetireBalances.pop_back();
    }
    while (FDBRetireBalances.size() < accounts.size()) {
        FDBRetireBalances.push_back(std::make_unique<TQGRetireBalances>());
        FDBRetireBalances.back()->CreateGroup(FDBBalances);
    }
    for (std::size_t i = 0; i < accounts.size(); ++i)
        FDBRetireBalances[i]->UpdateValues(
            accounts[i]->ActName(false) + QLatin1Char(':'),
            QStringLiteral("$") + QLocale().toString(std::round(accounts[i]->RetireBalance().ToDouble()), 'f', 0));
    // The caption names the rows only when there are several of them.
    FDBBalancesCaptionShown = accounts.size() > 1;
    FDBBalancesCaption->setVisible(FDBBalancesCaptionShown);
    FDBBalances->setVisible(!accounts.empty());
}

QStringList TframeFedBasePension::DBRetireBalanceRows() const
{
    QStringList rows;
    for (const auto& r : FDBRetireBalances)
        rows << r->Caption()->text() + QLatin1Char(' ') + r->Value()->text();
    return rows;
}

void TframeFedBasePension::AssignDBValues(TDBAccount& aAct, bool aFederal)
{
    const auto* plan = dynamic_cast<const TDBPlan*>(aAct.Plan());
    aAct.SetAddFunds(aFederal || !plan || !plan->AllowAddFunds ? Currency() : GapMoney(FAddFunds->value()));
    aAct.SetAddCreditingYOS(aFederal || !plan || !plan->AllowAddCreditingYOS ? 0 : FAddCrediting->value());
    aAct.SetAddQualifyingYOS(aFederal || !plan || !plan->AllowAddQualifyingYOS ? 0 : FAddQualifying->value());
    if (TFBDataSet* row = PersonRow()) {
        const TFBField* fas = row->FindField(QStringLiteral("DBFASMethod"));
        int method = fas && !fas->IsNull() ? fas->AsInteger() : 0;
        if (method < 0 || method > 2)
            method = fasmExact;
        aAct.SetFASMethod(static_cast<TDBFASMethod>(method));
        if (method == fasmManual)
            if (const TFBField* v = row->FindField(QStringLiteral("DBFASValue")); v && !v->IsNull())
                aAct.SetFASManual(GapMoney(v->AsFloat()));
    }
    TRetirePerson& p = Person();
    if (FShown.SpouseDOB) {
        const TDateTime dob = DateValue(FSpouseDOB);
        if (dob <= 0)
            p.InvalidateSpouseDOB();
        else
            p.SetSpousesDOB(std::floor(dob));
    }
    if (FShown.COLAGroup) {
        aAct.COLA().SetOverrideCOLA(FOverrideCOLA->isChecked());
        if (FOverrideCOLA->isChecked()) {
            aAct.COLA().SetMethod(static_cast<TDBCustomCOLAMethod>(std::clamp(ComboValue(FCOLAMethod), 0, 3)));
            aAct.COLA().SetFrequency(ComboValue(FCOLAFreq));
            aAct.COLA().SetMaxCOLA(FCOLAMax->value());
            aAct.COLA().SetPercentOfCOLA(FCOLAPercent->value());
            aAct.COLA().SetFixedRate(FCOLAFixed->value());
        }
    }

    // Deferred retirement.
    TDBActDeferredRetireData& deferred = aAct.DeferredRetire().Data();
    const int election = FShown.Deferred ? ComboValue(FDeferredElection) : 0;
    const int method = ComboValue(FDeferredMethod);
    bool complete = false;
    if (election == 1)
        complete = method == dbdrmAge ? FSeparationMonth->currentIndex() >= 0 : DateValue(FSeparationDate) > 0;
    else if (election == 2)
        complete = method == dbdrmAge ? FDelayMonth->currentIndex() >= 0 : DateValue(FDelayDate) > 0;
    if (!complete) {
        deferred.SetElection(0);
    } else {
        deferred.SetElection(election);
        deferred.SetMethod(static_cast<TDBDeferredRetireMethod>(method));
        if (method == dbdrmAge && election == 1) {
            const int current = static_cast<int>(std::floor(CalculateAge(p.DOB(), DateTime::EndOfTheMonth(Clock::Today()))));
            const int age = std::min(std::max(FSeparationAge->value(), current), 85);
            if (FSeparationAge->value() != age) {
                // The editor tops at its own limit; the account gets the age the rule gives.
                QSignalBlocker block(FSeparationAge);
                FSeparationAge->setValue(age);
            }
            deferred.SetSeparationStartAge(age);
            deferred.SetSeparationStartMonth(FSeparationMonth->currentIndex() < 0 ? 1 : ComboValue(FSeparationMonth));
            if (plan && plan->DeferredRetire && plan->DeferredRetire->UserSelectsCalcTimeForSeparationBefore)
                deferred.SetBenefitStartTime(ComboValue(FBenefitsStart));
        } else if (method == dbdrmAge) {
            deferred.SetDelayStartAge(FDelayAge->value());
            deferred.SetDelayStartMonth(FDelayMonth->currentIndex() < 0 ? 1 : ComboValue(FDelayMonth));
        } else if (election == 1) {
            deferred.SetSeparationStartDate(DateValue(FSeparationDate));
        } else {
            deferred.SetDelayStartDate(DateValue(FDelayDate));
        }
    }

    const int divorce = ComboValue(FDivorceMethod);
    aAct.SetDivorceReduceMethod(divorce);
    if (divorce != 0) {
        aAct.SetDivorceReduceDollar(GapMoney(FDivorceDollar->value()));
        aAct.SetDivorceReducePercent(FDivorcePercent->value());
        aAct.SetDivorceReduceYOS(FDivorceYOS->value());
    }
    if (aFederal)
        if (auto* fed = dynamic_cast<TFederalAccount*>(&aAct))
            AssignFederalValues(*fed);
    if (!aFederal && plan && plan->HasRetireActBalance) {
        // The main cash-balance account, then each further one that is active.
        AssignCashActPayoutValues(aAct.CashAct());
        for (int i = 0; i < aAct.CashActs().Count(); ++i)
            if (aAct.CashActs().Items(i).Active())
                AssignCashActPayoutValues(aAct.CashActs().Items(i));
    }
    if (!aFederal) {
        FSickLeaveValue->setText(QStringLiteral("N/A"));
        FDepositValue->setText(QStringLiteral("N/A"));
        FRedepositValue->setText(QStringLiteral("N/A"));
        FCSRSOffsetValue->setText(QStringLiteral("N/A"));
    }
}

void TframeFedBasePension::AssignFederalValues(TFederalAccount& aAct)
{
    FFed->AssignTo(aAct, Person().PlanID(), std::floor(Person().DOE()));
    aAct.ATCVision100().SetQualified(FFed->EmployeeType() == fetATC && FVision100->isChecked());
    aAct.ATCVision100().SetYears(FVision100Years->value());
    aAct.ATCVision100().SetMonths(FVision100Months->value());
    aAct.AnnualLeave().SetActive(FIncludeLeave->isChecked());
    aAct.AnnualLeave().SetHoursAtRetire(FLeaveHours->value());
    aAct.AnnualLeave().SetHourlyMethod(FFedHourlyRateMethod);
    aAct.AnnualLeave().SetCurrHourlyRate(GapMoney(FLeaveRate->value()));
    if (FfrmFedSickLeave) {
        FfrmFedSickLeave->SetFedAct(&aAct);
        FfrmFedSickLeave->AssignCalcValues();
    }
    if (FfrmFedDeposit)
        FfrmFedDeposit->AssignCalcValues();
    if (FfrmFedRedeposit)
        FfrmFedRedeposit->AssignCalcValues();
    if (FfrmCSRSOffset)
        FfrmCSRSOffset->AssignCalcValues();
    FSickLeaveValue->setText(aAct.RetireSickLeaveText());
    auto depositText = [](TFedBaseDeposit& aDeposit) {
        if (aDeposit.HasErrors())
            return QStringLiteral("N/A");
        const TFedDurRec d = aDeposit.DepositYOSYMD();
        return FedDepositDurText(d.year, d.month, d.day);
    };
    FDepositValue->setText(depositText(aAct.Deposit()));
    FRedepositValue->setText(depositText(aAct.Redeposit()));
    UpdateCSRSOffsetValue();
    aAct.SetStartDistMethod(static_cast<quint8>(std::clamp(ComboValue(FFedStartMethod), 0, 2)));
    const double age = NormalizedStartAge(Person().DOB(), FFedStartAge->value());
    if (std::abs(age - aAct.DistStartAge()) >= 0.00005)
        aAct.SetDistStartAge(age);
    if (GetIsActivePage())
        UpdateFedRetireOptions(aAct);
}

void TframeFedBasePension::AssignDCValues(TDCAccount& aAct)
{
    const TPensionConfig& config = PensionConfig();
    const TRetireCalcSettings& settings = RetireCalcs().Settings();
    const auto* plan = dynamic_cast<TDCPlan*>(aAct.Plan());
    const bool glide = config.AllowGlidePaths && (settings.UsesMasterGlidePath() || FUseGlidePath->isChecked());
    aAct.SetUseGlidePath(glide);
    aAct.SetGlidePathID(ComboValue(FGlidePath));
    const TEEContrib* ee = plan ? plan->EEContrib.get() : nullptr;
    AssignPlanContribs(*FEditPreTaxContrib, aAct, ee && ee->AllowElective);
    aAct.SetActBalance(GapMoney(FDCBalance->value()));
    aAct.SetAccumROR(settings.UseDefaultAccumROR ? settings.DefaultAccumROR : FDCRate->value());
    if (FShown.EmployeeClass)
        aAct.SetProfitSharingClass(FEmployeeClass->currentText());
    if (plan && plan->ERContrib && plan->ERContrib->AllowCustomValues) {
        TDCERContrib& er = *plan->ERContrib;
        const bool canHaveEE = aAct.CanHaveEEContrib();
        const double percent = FERPercent->value();
        const double match = canHaveEE ? FERMatch->value() : 0;
        const double matchMax = canHaveEE ? FERMatchMax->value() : 0;
        // The account's own copy of the plan is edited in place: nothing tells
        // the account (or the analysis) unless it is marked changed here.
        if (er.HasTiers() || er.DollarContribFreq() != edcfNone || er.Percent != percent || er.MatchPercent != match ||
            er.MatchMaxPercent != matchMax) {
            er.ClearTiers();
            er.SetDollarContribFreq(edcfNone);
            er.Percent = percent;
            er.MatchPercent = match;
            er.MatchMaxPercent = matchMax;
            aAct.Changed();
        }
    }
    const bool loan = FPreTaxHasLoan->isChecked() && plan && plan->PreTaxAllowsLoans;
    aAct.SetHasLoan(loan);
    aAct.SetLoanNumPayments(loan ? FPreTaxLoanPayments->value() : 0);
    aAct.SetLoanPayment(loan ? GapMoney(FPreTaxLoanPayment->value()) : Currency());
    const bool taxWise = settings.TaxMethod() == rtmTaxWise;
    FPreTaxPayout->AssignTo(aAct.Payout(), aAct, static_cast<TRetirePayoutMethod>(GetPreTaxPayoutMethod()), settings,
                            taxWise);
    aAct.SetHasTaxTransfer(false);
    if (taxWise)
        FPreTaxPayout->AssignTransfer(aAct);

    if (plan && plan->HasRothAct()) {
        // Its glide path is the account's, passed on by the account's setters above.
        TDCRothAccount& roth = aAct.RothAct();
        roth.SetActBalance(GapMoney(FRothBalance->value()));
        roth.SetAccumROR(settings.UseDefaultAccumROR ? settings.DefaultAccumROR : FRothRate->value());
        AssignPlanContribs(*FEditRothContrib, roth);
        const bool rothLoan = FRothHasLoan->isChecked() && plan->RothAllowsLoans;
        roth.SetHasLoan(rothLoan);
        roth.SetLoanNumPayments(rothLoan ? FRothLoanPayments->value() : 0);
        roth.SetLoanPayment(rothLoan ? GapMoney(FRothLoanPayment->value()) : Currency());
        FRothPayout->AssignTo(roth, roth, static_cast<TRetirePayoutMethod>(GetRothPayoutMethod()), settings, taxWise);
    }
    if (TZARQBaseForm::DebugMode())
        RestartCalcTimer();
}

void TframeFedBasePension::FillEmployeeClasses()
{
    const TDCAccount* dc = Person().DCAct();
    const auto* plan = dc ? dynamic_cast<const TDCPlan*>(dc->Plan()) : nullptr;
    if (!plan || !plan->ERContrib)
        return;
    const TDCProfitSharingEmployerClasses& classes = plan->ERContrib->ProfitSharing.EmployeeClasses();
    QSignalBlocker block(FEmployeeClass);
    FEmployeeClass->clear();
    for (int i = 0; i < classes.Count(); ++i)
        FEmployeeClass->addItem(classes.Items(i).EmployeeClass(), classes.Items(i).EmployeeClass());
    const TFBField* f = PersonRow() ? PersonRow()->FindField(QStringLiteral("ProfitSharingClassTSA")) : nullptr;
    const QString stored = f && !f->IsNull() ? f->AsString().trimmed() : QString();
    int at = FEmployeeClass->findText(stored, Qt::MatchFixedString);
    // A class the plan no longer has: the one with the lowest rate, kept in memory until a save.
    if (at < 0 && classes.LowestRate())
        at = FEmployeeClass->findText(classes.LowestRate()->EmployeeClass(), Qt::MatchFixedString);
    FEmployeeClass->setCurrentIndex(at);
}

void TframeFedBasePension::UpdateDOERange()
{
    if (Loading())
        return;
    const TPensionAccount* act = Person().PlanAccount();
    const TPensionPlanType kind = act ? Person().PensionActType() : pptNone;
    if (kind != pptDB && !(kind == pptDC && act->Plan() && act->Plan()->RequiresDOE()))
        return;
    const TDateTime doe = DOEValue();
    if (doe <= 0)
        return;
    const TDateTime lo = std::floor(MinEmploymentDate(Person().DOB()));
    const TDateTime hi = std::floor(MaxEmploymentDate(Person().DOB(), RetireDate()));
    if (hi < lo)
        return;
    const TDateTime clamped = std::clamp(std::floor(doe), lo, hi);
    for (QDateEdit* e : {FDOE, FDCDOE}) {
        TNullableDates::SetRange(e, DateTime::ToQDate(lo), DateTime::ToQDate(hi));
        if (clamped != std::floor(doe))
            TNullableDates::SetValue(e, clamped);
    }
    if (clamped != std::floor(doe)) {
        FDOEClamped = true;
        FDOERangeNote = (clamped > std::floor(doe) ? QStringLiteral("The %1 (%2) is less than the minimum allowed. Date set to the minimum value.")
                                                   : QStringLiteral("The %1 (%2) is greater than the maximum allowed. Date set to the maximum value."))
                            .arg(FShown.Kind == pptDC ? QStringLiteral("Date of Employment") : FShown.DOECaption, GapShortDate(doe));
        AssignCalcValues();
    }
}

void TframeFedBasePension::RestartCalcTimer()
{
    if (FShown.Kind != pptDC)
        return;
    FPreTaxRetireBalance->setText(QStringLiteral("-"));
    if (FShown.Roth)
        FRothRetireBalance->setText(QStringLiteral("-"));
    FCalcTimer->start();
}

void TframeFedBasePension::UpdateDCRetireBalances()
{
    FCalcTimer->stop();
    TDCAccount* dc = Person().DCAct();
    if (FShown.Kind != pptDC || !dc)
        return;
    FAccumGridButton->setVisible(!FfrmAccumGrid);
    FPreTaxRetireBalance->setText(WholeMoney(std::round(dc->RetireActBalance().ToDouble())));
    if (FShown.Roth)
        FRothRetireBalance->setText(WholeMoney(std::round(dc->RothAct().RetireActBalance().ToDouble())));
    if (FfrmAccumGrid)
        ShowAccumGrid();
}

void TframeFedBasePension::ShowAccumGrid()
{
    TDCAccount* dc = Person().DCAct();
    if (!dc)
        return;
    if (!FfrmAccumGrid) {
        FfrmAccumGrid = new TfrmActAccumGrid(this, RetireCalcs());
        FfrmAccumGrid->setAttribute(Qt::WA_DeleteOnClose);
        connect(FfrmAccumGrid, &QObject::destroyed, this, [this] { FAccumGridButton->show(); });
    }
    FfrmAccumGrid->show();
    FAccumGridButton->hide();
    FfrmAccumGrid->Acts().clear();
    FfrmAccumGrid->Acts().append(dc);
    if (FShown.Roth)
        FfrmAccumGrid->Acts().append(&dc->RothAct());
    FfrmAccumGrid->UpdateActs();
}

// --- the federal options table

QString TframeFedBasePension::FedOptionText(int aRow, int aColumn) const
{
    return FFedOptionValues[aRow][aColumn]->text();
}

void TframeFedBasePension::FillFedOptionColumn(TFederalAccount& aAct, int aColumn, bool aPenalty)
{
    const TRetirePerson& p = Person();
    auto duration = [](const TFedDurRec& aDur) {
        return QStringLiteral("%1y %2m %3d").arg(aDur.year).arg(aDur.month).arg(aDur.day);
    };
    auto set = [this, aColumn](int aRow, const QString& aText) { FFedOptionValues[aRow][aColumn]->setText(aText); };
    set(forAge, GetYearsDescription(p.RetireAgeDbl()));
    set(forDate, GapShortDate(p.RetireDate()));
    set(forQualifying, duration(aAct.ServiceAt(-1)));
    set(forCrediting, duration(aAct.CreditableService()));
    set(forStartAge, GetYearsDescription(aAct.AnnuityStartAge()));
    set(forStartDate, GapShortDate(LastDayOfMonth(DateTime::IncMonth(p.RetireDate(), 1))));
    const TDBActPrimaryOption* primary = aAct.PrimaryOption();
    set(forValue, primary ? WholeMoney(const_cast<TDBActPrimaryOption*>(primary)->MonthlyValue()) : QStringLiteral("N/A"));
    if (aPenalty)
        set(forPenalty, WholeMoney(aAct.EarlyRetire().PenaltyValue().ToDouble() / 12.0));
}

void TframeFedBasePension::UpdateFedRetireOptions(TFederalAccount& aAct)
{
    for (auto& row : FFedOptionValues)
        for (QLabel* label : row)
            label->setText(QStringLiteral("N/A"));
    TRetirePerson& p = Person();
    const quint8 pageMethod = static_cast<quint8>(std::clamp(ComboValue(FFedStartMethod), 0, 2));
    if (p.DOB() < p.DOE()) {
        FFedOptionsEligible = aAct.RetireEligible();
        FFedOptionsTable->setVisible(FFedOptionsEligible);
        FFedNotEligible->setVisible(!FFedOptionsEligible);
        FFedStartMethod->setEnabled(FFedOptionsEligible);
        FFedStartAge->setEnabled(FFedOptionsEligible && aAct.StartDistMethod() == 2);
        if (!FFedOptionsEligible) {
            FFedNotEligibleReq->setText(aAct.EarlyRetire().Descrip());
        } else {
            aAct.SetStartDistMethod(pageMethod);
            FillFedOptionColumn(aAct, focCurrent, true);
            // The alternatives are worked out on the person and put back afterwards.
            const int keptAge = p.RetireAgeInt();
            const int keptMonth = p.RetireMonth();
            auto restore = [&] {
                p.SetRetireAgeInt(keptAge);
                p.SetRetireMonth(keptMonth);
                p.Invalidate();
                p.Update();
            };
            try {
                const TFedEligibilityDates noPenalty = aAct.NoPenaltyEligibility();
                // The age at the no-penalty date is at least today's age when
                // the date is not before today. Compared as dates: the
                // eligibility's age is cut to whole days of a 365-day year, so
                // in a month's last days today's uncut age passed the age at the
                // month's end and an option due tomorrow was shown as none.
                if (noPenalty.EligibleDate >= Clock::Today()) {
                    p.SetRetireAgeInt(static_cast<int>(std::trunc(noPenalty.EligibleAge)));
                    p.SetRetireMonth(DateTime::MonthOf(noPenalty.EligibleDate));
                    p.Invalidate();
                    aAct.SetStartDistMethod(0);
                    FillFedOptionColumn(aAct, focNoPenalty, false);
                    const TFedEligibilityDates minAge = aAct.MinAgeEligibility();
                    const double minRetireAge = aAct.MinRetireAge();
                    if (noPenalty.EligibleAge > minRetireAge) {
                        p.SetRetireAgeInt(static_cast<int>(std::trunc(minRetireAge)));
                        p.SetRetireMonth(DateTime::MonthOf(aAct.MinRetireDate()));
                        p.Invalidate();
                        aAct.SetStartDistMethod(1);
                        FillFedOptionColumn(aAct, focEarliest, true);
                    }
                    Q_UNUSED(minAge);
                }
            } catch (...) {
                restore();
                aAct.SetStartDistMethod(pageMethod);
                throw;
            }
            restore();
        }
    }
    aAct.SetStartDistMethod(pageMethod);
}

void TframeFedBasePension::UpdateFedRetireTypeItems(bool aStore)
{
    if (!GetIsFederalPlan(GetPensionPlanID()))
        return;
    // The stored type: the list may already have dropped "Mandatory".
    const TFBField* stored = PersonRow() ? PersonRow()->FindField(QStringLiteral("FEDRETIREMENTTYPE_ID")) : nullptr;
    const int retireType = stored && !stored->IsNull() ? stored->AsInteger() : FFed->RetireTypeValue();
    if (FFed->UpdateRetireTypeItems(retireType) && aStore)
        WriteInt("FEDRETIREMENTTYPE_ID", 0);
}

// --- the federal windows

void TframeFedBasePension::ShowFedPopup(QPushButton* aButton)
{
    QWidget* popup = nullptr;
    const QString name = aButton->objectName();
    if (name == QLatin1String("btnDeposit")) {
        if (!FfrmFedDeposit)
            FfrmFedDeposit = new TfrmFedDeposit(this, Person(), FCS);
        popup = FfrmFedDeposit;
    } else if (name == QLatin1String("btnRedeposit")) {
        if (!FfrmFedRedeposit)
            FfrmFedRedeposit = new TfrmFedRedeposit(this, Person(), FCS);
        popup = FfrmFedRedeposit;
    } else if (name == QLatin1String("btnCSRSOffset")) {
        if (!FfrmCSRSOffset) {
            FfrmCSRSOffset = new TfrmCSRSOffsetCalc(this, Person(), FCS);
            FfrmCSRSOffset->OnUpdateValues = [this] { UpdateCSRSOffsetValue(); };
        }
        popup = FfrmCSRSOffset;
    } else {
        if (!FfrmFedSickLeave)
            FfrmFedSickLeave = new TFederalAddFundsQuickCalc(this, FCS);
        FfrmFedSickLeave->SetFedAct(dynamic_cast<TFederalAccount*>(Person().PlanAccount()));
        popup = FfrmFedSickLeave;
    }
    popup->removeEventFilter(this);
    popup->installEventFilter(this);
    TFederalPlanEditors::ShowBelow(popup, aButton);
}

void TframeFedBasePension::UpdateCSRSOffsetValue()
{
    auto* fed = dynamic_cast<TFederalAccount*>(Person().PlanAccount());
    if (FfrmCSRSOffset && fed)
        FfrmCSRSOffset->AssignCalcValues();
    FCSRSOffsetValue->setText(TFederalPlanEditors::CSRSOffsetText(fed, Person().PlanID()));
}

bool TframeFedBasePension::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // A federal window that closes hands its values to the analysis.
    if (aEvent->type() == QEvent::Hide &&
        (aWatched == FfrmFedDeposit || aWatched == FfrmFedRedeposit || aWatched == FfrmCSRSOffset ||
         aWatched == FfrmFedSickLeave)) {
        Person().Invalidate();
        DoDataChanged(false);
        AssignCalcValues();
        UpdateControls();
    }
    return TframeBaseAdvPension::eventFilter(aWatched, aEvent);
}

// --- checks

QString TframeFedBasePension::PersonWord() const
{
    // The spouse's page names the spouse.
    return FCS == csSpouse ? QStringLiteral("spouse's") : QStringLiteral("client's");
}

void TframeFedBasePension::CheckData()
{
    TframeBaseAdvPension::CheckData();
    const TRetirePerson& p = Person();
    if (FShown.Kind == pptDB) {
        if (FShown.SpouseDOB) {
            const TDateTime dob = DateValue(FSpouseDOB);
            const TDateTime lo = TframeFederalPerson::MinDOB();
            const TDateTime hi = std::floor(TframeFederalPerson::MaxDOB());
            if (dob > 0 && (dob < lo || dob > hi))
                AddErrorMsg(FSpouseDOB, bdtError,
                            QStringLiteral("The spouse's date of birth is out of range (%1 to %2)")
                                .arg(GapShortDate(lo), GapShortDate(hi)));
        }
        const TDateTime doe = DateValue(FDOE);
        if (FShown.DOE && doe <= 0)
            AddErrorMsg(FDOE, bdtError, QStringLiteral("The %1 %2 has not ben entered.").arg(PersonWord(), FShown.DOECaption));
        if (FShown.Federal && FShown.FederalGroup) {
            if (FShown.DOE && doe > 0) {
                if (doe <= std::floor(p.DOB()))
                    AddErrorMsg(FDOE, bdtError,
                                QStringLiteral("Service Computation Date (SCD) must be after the Date of Birth (DOB)."));
                if (p.PlanID() == CSRS_ID && doe > DateTime::EncodeDate(1983, 12, 31))
                    AddErrorMsg(FDOE, bdtWarning,
                                QStringLiteral("SCD for CSRS is after 12/31/1983. Date should normally be prior to "
                                               "January 1, 1984."));
            }
            if (FShown.FERSTransfer && FShown.TransferDateEnabled) {
                const TDateTime transfer = DateValue(FFed->TransferDateEdit);
                if (transfer <= 0) {
                    AddErrorMsg(FFed->TransferDateEdit, bdtError, QStringLiteral("No date entered for the FERS Transfer Date."));
                } else if (transfer >= doe && transfer <= Clock::Today()) {
                    if (!GetFERTransferDateValid(transfer))
                        AddErrorMsg(FFed->TransferDateEdit, bdtWarning,
                                    QStringLiteral("FERS Transfer Date is not in the required time periods (%1 to %2, "
                                                   "or %3 to %4) for normal transfer. Transfer must have occurred "
                                                   "from a break in service.")
                                        .arg(GapShortDate(DateTime::EncodeDate(1987, 7, 1)),
                                             GapShortDate(DateTime::EncodeDate(1988, 6, 30)),
                                             GapShortDate(DateTime::EncodeDate(1998, 7, 1)),
                                             GapShortDate(DateTime::EncodeDate(1998, 12, 31))));
                } else {
                    AddErrorMsg(FFed->TransferDateEdit, bdtError,
                                QStringLiteral("The FERS Transfer date must be between date entering the plan (%1) "
                                               "and today. ")
                                    .arg(GapShortDate(doe)));
                }
            }
        } else if (FShown.DOE && doe > 0 && std::floor(p.DOB()) > doe) {
            AddErrorMsg(FDOE, bdtError, QStringLiteral("Date of Employment (DOE) must be after the Date of Birth (DOB)."));
        }
    } else if (FShown.Kind == pptDC && FShown.DOE && DateValue(FDCDOE) <= 0) {
        AddErrorMsg(FDCDOE, bdtError, QStringLiteral("The %1 Date of Employment has not ben entered.").arg(PersonWord()));
    }
    if (GetBreaksInService() == 1) {
        const QString entryName =
            GetYOSMethod() == rymDateYOS ? QStringLiteral("YOS Completed Date") : QStringLiteral("Entered Plan Date");
        const QString text = BISCheckText(FBISModel->Rows(), PlanEntryDate(), entryName, RetireDate());
        if (!text.isEmpty())
            AddErrorMsg(FBISGrid, bdtError, text);
    }
}

// --- the two concrete pages

namespace {

QString PlanPageCaption(TClientSpouse aCS)
{
    return TframeBaseAdvPension::GetPersonCaption(aCS) + QStringLiteral(" Retirement Plan");
}

} // namespace

TframeFedClientPension::TframeFedClientPension(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData)
    : TframeFedBasePension(ClassInfo(), csClient, aOwner, aCalcs, aData)
{
    setObjectName(QStringLiteral("frameFedClientPension"));
}

TframeBaseAdvPensionClass TframeFedClientPension::ClassInfo()
{
    static const TAdvPensionClassInfo info = [] {
        TAdvPensionClassInfo i;
        i.ClassName = QStringLiteral("TframeFedClientPension");
        i.Caption = [] { return PlanPageCaption(csClient); };
        i.Order = 25;
        i.Create = [](QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData) -> TframeBaseAdvPension* {
            return new TframeFedClientPension(aOwner, aCalcs, aData);
        };
        return i;
    }();
    return &info;
}

TframeFedSpousePension::TframeFedSpousePension(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData)
    : TframeFedBasePension(ClassInfo(), csSpouse, aOwner, aCalcs, aData)
{
    setObjectName(QStringLiteral("frameFedSpousePension"));
}

TframeBaseAdvPensionClass TframeFedSpousePension::ClassInfo()
{
    static const TAdvPensionClassInfo info = [] {
        TAdvPensionClassInfo i;
        i.ClassName = QStringLiteral("TframeFedSpousePension");
        i.Caption = [] { return PlanPageCaption(csSpouse); };
        i.Order = 35;
        i.PageAvailable = [](const TRetireCalcs& aCalcs) { return aCalcs.HasSpouse(); };
        i.Create = [](QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData) -> TframeBaseAdvPension* {
            return new TframeFedSpousePension(aOwner, aCalcs, aData);
        };
        return i;
    }();
    return &info;
}
