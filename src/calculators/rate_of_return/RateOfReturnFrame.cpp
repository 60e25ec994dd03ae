#include "calculators/rate_of_return/RateOfReturnFrame.h"

#include "ui/framework/Editors.h"
#include "calculators/common/CalcEditors.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "ui/foundation/WaitCursor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

constexpr double MaxMoney = 99999999.99;

TWithdrawalDepositAction ActionFromOrdinal(int aValue)
{
    return aValue == 1 ? TWithdrawalDepositAction::wdaWithdrawal : TWithdrawalDepositAction::wdaDeposit;
}

// The grid's editors: dates within the accepted range, the two action
// types, and amounts in the editors' money range.
class TActionsDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    std::function<void(TWithdrawalDepositAction)> OnTypeChosen;

    QWidget* createEditor(QWidget* aParent, const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override
    {
        switch (aIndex.column()) {
        case 0: {
            auto* e = new TZARQCalendarDateEdit(aParent);
            e->setCalendarPopup(true);
            e->setDateRange(QDate(1900, 1, 1), QDate(DateTime::YearOf(Clock::Today()) + 60, 12, 31));
            return e;
        }
        case 1: {
            auto* c = new QComboBox(aParent);
            c->addItems({WithdrawalDepositActionName(TWithdrawalDepositAction::wdaDeposit),
                         WithdrawalDepositActionName(TWithdrawalDepositAction::wdaWithdrawal)});
            return c;
        }
        default: {
            auto* s = new QDoubleSpinBox(aParent);
            s->setRange(0, MaxMoney);
            s->setDecimals(2);
            s->setPrefix(QStringLiteral("$"));
            s->setGroupSeparatorShown(true);
            return s;
        }
        }
        (void)aOption;
    }
    void setEditorData(QWidget* aEditor, const QModelIndex& aIndex) const override
    {
        if (auto* c = qobject_cast<QComboBox*>(aEditor))
            c->setCurrentIndex(aIndex.data(Qt::EditRole).toInt());
        else
            QStyledItemDelegate::setEditorData(aEditor, aIndex);
    }
    void setModelData(QWidget* aEditor, QAbstractItemModel* aModel, const QModelIndex& aIndex) const override
    {
        if (auto* c = qobject_cast<QComboBox*>(aEditor)) {
            aModel->setData(aIndex, c->currentIndex(), Qt::EditRole);
            if (OnTypeChosen)
                OnTypeChosen(ActionFromOrdinal(c->currentIndex()));
        } else {
            QStyledItemDelegate::setModelData(aEditor, aModel, aIndex);
        }
    }
};

} // namespace

// --- TActionsDataSource

void TActionsDataSource::SetActions(TWithdrawalDepositItems* aActions)
{
    beginResetModel();
    FActions = aActions;
    endResetModel();
}

int TActionsDataSource::AppendRecord()
{
    if (!FActions)
        throw std::logic_error("unknown access to TActionsDataSource.SetRecordCount");
    const int row = FActions->Count();
    beginInsertRows({}, row, row);
    TWithdrawalDepositItem& item = FActions->Add();
    if (OnNewRecord)
        OnNewRecord(item);
    endInsertRows();
    return row;
}

int TActionsDataSource::InsertRecord(int aIndex)
{
    const int row = AppendRecord();
    if (aIndex >= 0 && aIndex < row) {
        // The items list keeps no move: rebuild the order with the new one at aIndex.
        std::vector<std::tuple<QDate, TWithdrawalDepositAction, Currency>> values;
        for (int i = 0; i < FActions->Count(); ++i) {
            const TWithdrawalDepositItem& a = FActions->Items(i);
            values.emplace_back(a.ActionDate(), a.ActionType(), a.Value());
        }
        auto added = values.back();
        values.pop_back();
        values.insert(values.begin() + aIndex, added);
        beginResetModel();
        for (int i = 0; i < static_cast<int>(values.size()); ++i) {
            TWithdrawalDepositItem& a = FActions->Items(i);
            a.SetActionDate(std::get<0>(values[static_cast<std::size_t>(i)]));
            a.SetActionType(std::get<1>(values[static_cast<std::size_t>(i)]));
            a.SetValue(std::get<2>(values[static_cast<std::size_t>(i)]));
        }
        endResetModel();
        return aIndex;
    }
    return row;
}

void TActionsDataSource::DeleteRecord(int aIndex)
{
    if (!FActions || aIndex < 0 || aIndex >= FActions->Count())
        return;
    beginRemoveRows({}, aIndex, aIndex);
    FActions->Delete(aIndex);
    endRemoveRows();
}

void TActionsDataSource::Refresh()
{
    beginResetModel();
    endResetModel();
}

int TActionsDataSource::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() || !FActions ? 0 : FActions->Count();
}

int TActionsDataSource::columnCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : 3; }

QVariant TActionsDataSource::data(const QModelIndex& aIndex, int aRole) const
{
    if (!FActions || aIndex.row() < 0 || aIndex.row() >= FActions->Count())
        return {};
    const TWithdrawalDepositItem& a = FActions->Items(aIndex.row());
    if (aRole == Qt::TextAlignmentRole && aIndex.column() == 2)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (aRole != Qt::DisplayRole && aRole != Qt::EditRole)
        return {};
    switch (aIndex.column()) {
    case 0:
        return a.ActionDate();
    case 1:
        return aRole == Qt::EditRole ? QVariant(static_cast<int>(a.ActionType()))
                                     : QVariant(WithdrawalDepositActionName(a.ActionType()));
    case 2:
        return aRole == Qt::EditRole ? QVariant(a.Value().ToDouble()) : QVariant(Format(QStringLiteral("%m"), {a.Value().ToDouble()}));
    default:
        return {};
    }
}

bool TActionsDataSource::setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole)
{
    if (aRole != Qt::EditRole || !FActions || aIndex.row() < 0 || aIndex.row() >= FActions->Count())
        return false;
    TWithdrawalDepositItem& a = FActions->Items(aIndex.row());
    switch (aIndex.column()) {
    case 0:
        a.SetActionDate(aValue.toDate());
        break;
    case 1:
        a.SetActionType(ActionFromOrdinal(aValue.toInt()));
        break;
    case 2:
        a.SetValue(Currency(aValue.toDouble()));
        break;
    default:
        return false;
    }
    emit dataChanged(aIndex, aIndex);
    return true;
}

Qt::ItemFlags TActionsDataSource::flags(const QModelIndex& aIndex) const
{
    return QAbstractTableModel::flags(aIndex) | Qt::ItemIsEditable;
}

QVariant TActionsDataSource::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole)
        return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
    static const char* const captions[] = {"Date", "Type", "Value"};
    return aSection >= 0 && aSection < 3 ? QString::fromLatin1(captions[aSection]) : QVariant();
}

// --- TframeROR

TframeROR::TframeROR(QWidget* aOwner) : QWidget(aOwner), FCustomDataSource(new TActionsDataSource(this))
{
    setObjectName(QStringLiteral("TframeROR"));
    BuildLayout();
    FCustomDataSource->OnNewRecord = [this](TWithdrawalDepositItem& aItem) {
        aItem.SetActionDate(dteStartDate->date());
        aItem.SetActionType(FLastActionType);
        aItem.SetValue(Currency());
    };
    auto gridChanged = [this] { GridChanged(); };
    connect(FCustomDataSource, &QAbstractItemModel::dataChanged, this, gridChanged);
    connect(FCustomDataSource, &QAbstractItemModel::rowsInserted, this, gridChanged);
    connect(FCustomDataSource, &QAbstractItemModel::rowsRemoved, this, gridChanged);
    UpdateDeleteButton();
}

TframeROR::~TframeROR()
{
    // The grid's model outlives no fund.
    FCustomDataSource->SetActions(nullptr);
}

void TframeROR::BuildLayout()
{
    auto* root = new QVBoxLayout(this);

    auto* fundRow = new QHBoxLayout;
    fundRow->addWidget(new QLabel(QStringLiteral("Fund"), this));
    imgFundName = new QComboBox(this);
    imgFundName->setObjectName(QStringLiteral("imgFundName"));
    imgFundName->setMinimumWidth(220);
    fundRow->addWidget(imgFundName, 1);
    const auto fundButton = [this, fundRow](const char* aName, const QString& aTip) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(aName));
        b->setText(aTip.left(1) == QLatin1String("A") ? QStringLiteral("+") : aTip.left(1) == QLatin1String("R") ? QStringLiteral("…") : QStringLiteral("−"));
        b->setToolTip(aTip);
        fundRow->addWidget(b);
        return b;
    };
    FbtnFundAdd = fundButton("btnFundAdd", QStringLiteral("Add a fund"));
    FbtnFundRename = fundButton("btnFundRename", QStringLiteral("Rename the fund"));
    FbtnFundDelete = fundButton("btnFundDelete", QStringLiteral("Delete the fund"));
    root->addLayout(fundRow);

    auto* values = new QHBoxLayout;
    const auto group = [this, values](const QString& aCaption, QDateEdit*& aDate, const char* aDateName,
                                      QDoubleSpinBox*& aValue, const char* aValueName, const QString& aValueCaption) {
        auto* g = new QGroupBox(aCaption, this);
        auto* form = new QFormLayout(g);
        aDate = new TZARQCalendarDateEdit(g);
        aDate->setObjectName(QString::fromLatin1(aDateName));
        aDate->setCalendarPopup(true);
        aDate->setKeyboardTracking(false);
        aDate->setDateRange(QDate(1900, 1, 1), QDate(DateTime::YearOf(Clock::Today()) + 60, 12, 31));
        aValue = CalcMoneyEditor(g, aValueName, MaxMoney, 2);
        form->addRow(QStringLiteral("Date"), aDate);
        form->addRow(aValueCaption, aValue);
        values->addWidget(g);
    };
    group(QStringLiteral("Starting Values"), dteStartDate, "dteStartDate", curStartValue, "curStartValue",
          QStringLiteral("Initial Deposit"));
    group(QStringLiteral("Ending Values"), dteEndDate, "dteEndDate", curEndValue, "curEndValue", QStringLiteral("Balance"));
    root->addLayout(values);

    auto* results = new QFormLayout;
    lliROR = new QLabel(QStringLiteral("N/A"), this);
    lliROR->setObjectName(QStringLiteral("lliROR"));
    lliNetReturn = new QLabel(QStringLiteral("N/A"), this);
    lliNetReturn->setObjectName(QStringLiteral("lliNetReturn"));
    QFont bold = lliROR->font();
    bold.setBold(true);
    lliROR->setFont(bold);
    lliNetReturn->setFont(bold);
    results->addRow(QStringLiteral("Rate of Return"), lliROR);
    results->addRow(QStringLiteral("Net Return"), lliNetReturn);
    root->addLayout(results);

    lgErrorMsg = new QGroupBox(this);
    lgErrorMsg->setObjectName(QStringLiteral("lgErrorMsg"));
    auto* errors = new QHBoxLayout(lgErrorMsg);
    lliErrorMsgTitle = new QLabel(QStringLiteral("Error occured calculating Rate of Return:"), lgErrorMsg);
    QPalette pal = lliErrorMsgTitle->palette();
    pal.setColor(QPalette::WindowText, QColor(Qt::red).darker(120));
    lliErrorMsgTitle->setPalette(pal);
    lliErrorMsgTitle->setFont(bold);
    lliErrorMsgTitle->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lliErrorMsg = new QLabel(lgErrorMsg);
    lliErrorMsg->setObjectName(QStringLiteral("lliErrorMsg"));
    lliErrorMsg->setWordWrap(true);
    errors->addWidget(lliErrorMsgTitle);
    errors->addWidget(lliErrorMsg, 1);
    lgErrorMsg->setVisible(false);
    root->addWidget(lgErrorMsg);

    auto* gridGroup = new QGroupBox(QStringLiteral("Deposits and Withdrawals"), this);
    auto* gridLayout = new QVBoxLayout(gridGroup);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(new QLabel(QStringLiteral("Enter the deposits and withdrawals in the grid below"), gridGroup), 1);
    btnActionAdd = new QToolButton(gridGroup);
    btnActionAdd->setObjectName(QStringLiteral("btnActionAdd"));
    btnActionAdd->setText(QStringLiteral("Add"));
    btnActionDelete = new QToolButton(gridGroup);
    btnActionDelete->setObjectName(QStringLiteral("btnActionDelete"));
    btnActionDelete->setText(QStringLiteral("Delete"));
    noteRow->addWidget(btnActionAdd);
    noteRow->addWidget(btnActionDelete);
    gridLayout->addLayout(noteRow);
    cxGrid1 = new QTableView(gridGroup);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setModel(FCustomDataSource);
    auto* delegate = new TActionsDelegate(cxGrid1);
    delegate->OnTypeChosen = [this](TWithdrawalDepositAction aType) { FLastActionType = aType; };
    cxGrid1->setItemDelegate(delegate);
    cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    cxGrid1->verticalHeader()->hide();
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridLayout->addWidget(cxGrid1, 1);
    root->addWidget(gridGroup, 1);

    connect(FbtnFundAdd, &QToolButton::clicked, this, [this] { FundAdd(); });
    connect(FbtnFundRename, &QToolButton::clicked, this, [this] { FundRename(); });
    connect(FbtnFundDelete, &QToolButton::clicked, this, [this] { FundDelete(); });
    connect(imgFundName, &QComboBox::currentTextChanged, this, [this](const QString& aName) {
        if (FShowing == 0)
            SelectFund(aName);
    });
    connect(btnActionAdd, &QToolButton::clicked, this, [this] {
        if (FActiveAccount)
            cxGrid1->setCurrentIndex(FCustomDataSource->index(FCustomDataSource->AppendRecord(), 0));
    });
    connect(btnActionDelete, &QToolButton::clicked, this, [this] {
        if (cxGrid1->currentIndex().isValid())
            FCustomDataSource->DeleteRecord(cxGrid1->currentIndex().row());
    });
    const auto editorChanged = [this] { EditorChanged(); };
    connect(dteStartDate, &QDateEdit::dateChanged, this, editorChanged);
    connect(dteEndDate, &QDateEdit::dateChanged, this, editorChanged);
    connect(curStartValue, &QDoubleSpinBox::valueChanged, this, editorChanged);
    connect(curEndValue, &QDoubleSpinBox::valueChanged, this, editorChanged);
}

bool TframeROR::Ask(const QString& aText, const QString& aCaption) const
{
    if (OnAsk)
        return OnAsk(aText, aCaption);
    return QMessageBox::question(const_cast<TframeROR*>(this), aCaption, aText, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool TframeROR::Input(const QString& aCaption, const QString& aPrompt, QString& aValue) const
{
    if (OnInput)
        return OnInput(aCaption, aPrompt, aValue);
    bool ok = false;
    const QString text = QInputDialog::getText(const_cast<TframeROR*>(this), aCaption, aPrompt, QLineEdit::Normal, aValue, &ok);
    if (ok)
        aValue = text;
    return ok;
}

void TframeROR::FundAdd()
{
    int n = 1;
    while (FRORList.ByName(QStringLiteral("Fund #%1").arg(n)))
        ++n;
    QString name = QStringLiteral("Fund #%1").arg(n);
    for (;;) {
        if (!Input(QStringLiteral("New Fund Name"), QStringLiteral("Fund Name"), name))
            return;
        name = name.trimmed();
        if (name.isEmpty())
            return;
        if (!FRORList.ByName(name))
            break;
        if (!Ask(QStringLiteral("Fund already exists. Do you still wish to create a new fund?"), QStringLiteral("Fund Name Exists"))) {
            imgFundName->setCurrentText(name);
            return;
        }
    }
    TRORAccount& fund = FRORList.Add();
    fund.SetName(name);
    FDataChanged = true;
    ++FShowing;
    imgFundName->addItem(name, name);
    --FShowing;
    imgFundName->setCurrentIndex(imgFundName->count() - 1);
    UpdateDeleteButton();
}

void TframeROR::FundRename()
{
    const QString oldName = imgFundName->currentText();
    QString name = oldName;
    for (;;) {
        if (!Input(QStringLiteral("Rename Fund"), QStringLiteral("New Fund Name"), name))
            return;
        name = name.trimmed();
        if (name.isEmpty() || name == oldName)
            return;
        // Only another fund's name clashes; a change of letter case is a rename.
        TRORAccount* clash = FRORList.ByName(name);
        if (!clash || clash == FRORList.ByName(oldName))
            break;
        if (!Ask(QStringLiteral("Fund already exists. Do you still wish to create a new layout?"), QStringLiteral("Fund Name Exists")))
            return;
    }
    if (TRORAccount* fund = FRORList.ByName(oldName))
        fund->SetName(name);
    ++FShowing;
    imgFundName->setItemText(imgFundName->currentIndex(), name);
    imgFundName->setItemData(imgFundName->currentIndex(), name);
    --FShowing;
    FDataChanged = true;
}

void TframeROR::FundDelete()
{
    if (imgFundName->count() <= 1)
        return;
    const QString name = imgFundName->currentText();
    if (!Ask(QStringLiteral("Are you sure you want to delete active (%1) fund?").arg(name), QStringLiteral("Delete Fund")))
        return;
    for (int i = 0; i < FRORList.Count(); ++i)
        if (&FRORList.Items(i) == FRORList.ByName(name)) {
            if (FActiveAccount == &FRORList.Items(i)) {
                FActiveAccount = nullptr;
                FCustomDataSource->SetActions(nullptr);
            }
            FRORList.Delete(i);
            break;
        }
    ++FShowing;
    imgFundName->removeItem(imgFundName->currentIndex());
    --FShowing;
    FDataChanged = true;
    imgFundName->setCurrentIndex(0);
    SelectFund(imgFundName->currentText());
    UpdateDeleteButton();
}

void TframeROR::UpdateDeleteButton() { FbtnFundDelete->setEnabled(imgFundName->count() > 1); }

void TframeROR::SelectFund(const QString& aName)
{
    TRORAccount* fund = FRORList.ByName(aName);
    if (!fund)
        return;
    if (FActiveAccount && FActiveAccount != fund && !FLoading)
        PostEditors();
    FActiveAccount = fund;
    ShowActiveAccount();
}

void TframeROR::ShowActiveAccount()
{
    ++FShowing;
    dteStartDate->setDate(FActiveAccount->StartDate());
    curStartValue->setValue(FActiveAccount->StartValue().ToDouble());
    dteEndDate->setDate(FActiveAccount->EndDate());
    curEndValue->setValue(FActiveAccount->EndValue().ToDouble());
    FCustomDataSource->SetActions(&FActiveAccount->Actions());
    --FShowing;
    if (!FLoading)
        Calculate();
}

void TframeROR::EditorChanged()
{
    if (FShowing > 0 || FLoading || !FActiveAccount)
        return;
    FDataChanged = true;
    PostEditors();
    Calculate();
    UpdateDeleteButton();
}

void TframeROR::GridChanged()
{
    if (FShowing > 0 || FLoading)
        return;
    FDataChanged = true;
    Calculate();
}

void TframeROR::PostEditors()
{
    if (!FActiveAccount)
        return;
    if (QWidget* editor = cxGrid1->indexWidget(cxGrid1->currentIndex()))
        emit static_cast<QAbstractItemDelegate*>(cxGrid1->itemDelegate())->commitData(editor);
    FActiveAccount->SetStartDate(dteStartDate->date());
    FActiveAccount->SetStartValue(Currency(curStartValue->value()));
    FActiveAccount->SetEndDate(dteEndDate->date());
    FActiveAccount->SetEndValue(Currency(curEndValue->value()));
}

void TframeROR::SetReadyToPrint(bool aValue)
{
    if (FReadyToPrint == aValue)
        return;
    FReadyToPrint = aValue;
    if (OnPrintStatusChanged)
        OnPrintStatusChanged();
}

void TframeROR::Calculate()
{
    if (!FActiveAccount)
        return;
    Trace::TraceMethod(QStringLiteral("TframeROR.Calculate"));
    TWaitCursor wait;
    const bool errors = FActiveAccount->HasErrors();
    SetReadyToPrint(!errors);
    lgErrorMsg->setVisible(errors);
    if (errors) {
        lliROR->setText(QStringLiteral("N/A"));
        lliNetReturn->setText(QStringLiteral("N/A"));
        lliErrorMsg->setText(FActiveAccount->ErrorMsgs().join(QLatin1Char('\n')));
        const int width = lgErrorMsg->contentsRect().width() - lliErrorMsgTitle->width() - 10;
        lliErrorMsg->setFixedWidth(width > 0 && lgErrorMsg->testAttribute(Qt::WA_Resized) ? width : 200);
    } else {
        lliROR->setText(Format(QStringLiteral("%.4f%%"), {FActiveAccount->RateOfReturn()}));
        lliNetReturn->setText(Format(QStringLiteral("%.0m"), {FActiveAccount->NetReturn().ToDouble()}));
    }
}

void TframeROR::LoadFromStream(const QByteArray& aStream)
{
    FLoading = true;
    FActiveAccount = nullptr;
    FCustomDataSource->SetActions(nullptr);
    FRORList.Clear();
    TMemIniFile ini;
    ini.LoadFromBytes(aStream);
    const int count = std::max(1, ini.ReadSectionCount(QStringLiteral("Funds"), QStringLiteral("Count")));
    for (int i = 1; i <= count; ++i) {
        const QString section = QStringLiteral("Fund_%1").arg(i);
        TRORAccount& fund = FRORList.Add();
        fund.SetName(ini.ReadString(section, QStringLiteral("Name"), QStringLiteral("Fund #%1").arg(i)));
        fund.SetStartDate(DateTime::ToQDate(ini.ReadFloat(section, QStringLiteral("StartDate"), DateTime::EncodeDate(1990, 1, 1))));
        fund.SetStartValue(Currency(ini.ReadFloat(section, QStringLiteral("StartValue"), 1000)));
        fund.SetEndDate(DateTime::ToQDate(ini.ReadFloat(section, QStringLiteral("EndDate"), Clock::Today())));
        fund.SetEndValue(Currency(ini.ReadFloat(section, QStringLiteral("EndValue"), 1000)));
        const int actions = ini.ReadSectionCount(section, QStringLiteral("ActionCount"));
        for (int j = 1; j <= actions; ++j) {
            const QString act = QStringLiteral("%1_%2").arg(section).arg(j);
            const int type = ini.ReadInteger(act, QStringLiteral("Action"), 0);
            fund.Actions().Add(DateTime::ToQDate(ini.ReadFloat(act, QStringLiteral("Date"), DateTime::FromQDate(fund.StartDate()))),
                               ActionFromOrdinal(type), Currency(ini.ReadFloat(act, QStringLiteral("Value"), 0)));
        }
    }
    ++FShowing;
    imgFundName->clear();
    for (int i = 0; i < FRORList.Count(); ++i)
        imgFundName->addItem(FRORList.Items(i).Name(), FRORList.Items(i).Name());
    imgFundName->setCurrentIndex(0);
    --FShowing;
    SelectFund(imgFundName->currentText());
    UpdateDeleteButton();
    FLoading = false;
    FCustomDataSource->Refresh();
    Calculate();
    FDataChanged = false;
}

void TframeROR::SaveToStream(QByteArray& aStream)
{
    PostEditors();
    TMemIniFile ini;
    ini.WriteInteger(QStringLiteral("Funds"), QStringLiteral("Count"), FRORList.Count());
    for (int i = 0; i < FRORList.Count(); ++i) {
        TRORAccount& fund = FRORList.Items(i);
        const QString section = QStringLiteral("Fund_%1").arg(i + 1);
        ini.WriteString(section, QStringLiteral("Name"), fund.Name());
        ini.WriteFloat(section, QStringLiteral("StartDate"), DateTime::FromQDate(fund.StartDate()));
        ini.WriteFloat(section, QStringLiteral("StartValue"), fund.StartValue().ToDouble());
        ini.WriteFloat(section, QStringLiteral("EndDate"), DateTime::FromQDate(fund.EndDate()));
        ini.WriteFloat(section, QStringLiteral("EndValue"), fund.EndValue().ToDouble());
        ini.WriteInteger(section, QStringLiteral("ActionCount"), fund.Actions().Count());
        for (int j = 0; j < fund.Actions().Count(); ++j) {
            const TWithdrawalDepositItem& a = fund.Actions().Items(j);
            const QString act = QStringLiteral("%1_%2").arg(section).arg(j + 1);
            ini.WriteFloat(act, QStringLiteral("Date"), DateTime::FromQDate(a.ActionDate()));
            ini.WriteInteger(act, QStringLiteral("Action"), static_cast<int>(a.ActionType()));
            ini.WriteFloat(act, QStringLiteral("Value"), a.Value().ToDouble());
        }
    }
    // The client's funds stay out of the trace log: it gets how many funds
    // and actions were saved, never their names, dates or amounts.
    if (Trace::TraceLoggingOn()) {
        QStringList shape{QStringLiteral("Funds=%1").arg(FRORList.Count())};
        for (int i = 0; i < FRORList.Count(); ++i)
            shape << QStringLiteral("Fund_%1 ActionCount=%2").arg(i + 1).arg(FRORList.Items(i).Actions().Count());
        Trace::LogIniText(QStringLiteral("lStrs"), shape);
    }
    aStream = ini.SaveToBytes();
    FCustomDataSource->Refresh();
    FDataChanged = false;
}

void TframeROR::PreparePrint()
{
    PostEditors();
    FRORList.PreparePrint();
    FCustomDataSource->Refresh();
}
