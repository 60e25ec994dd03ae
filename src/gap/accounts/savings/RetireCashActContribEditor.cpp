#include "gap/accounts/savings/RetireCashActContribEditor.h"

#include "foundation/model/RetireFundTypes.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/types/Clock.h"
#include "model/accountbase/RetirePersonBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const char* const ColumnCaptions[] = {"Age", "Year", "Date", "# of Years", "Contribution Method", "Contribution"};

double ContribRound(double aValue, int aDecimals)
{
    const double f = std::pow(10.0, aDecimals);
    return std::round(aValue * f) / f;
}

// The look of a maximum left at 0: the palette's base tinted towards red.
void SetErrorLook(QWidget* aEditor, bool aError)
{
    QPalette pal = aEditor->parentWidget() ? aEditor->parentWidget()->palette() : aEditor->palette();
    if (aError) {
        const QColor base = pal.color(QPalette::Base);
        pal.setColor(QPalette::Base, QColor((base.red() + 255) / 2, base.green() * 3 / 4, base.blue() * 3 / 4));
    }
    aEditor->setPalette(pal);
    aEditor->setProperty("errorLook", aError);
}

} // namespace

QDoubleSpinBox* SavingsMoneyEdit(QWidget* aParent, double aMax, int aDecimals, bool aPercent)
{
    auto* e = new QDoubleSpinBox(aParent);
    e->setRange(0, aMax);
    e->setDecimals(aDecimals);
    e->setGroupSeparatorShown(true);
    if (aPercent)
        e->setSuffix(QStringLiteral("%"));
    else
        e->setPrefix(QStringLiteral("$"));
    return e;
}

// ---- change grid ----------------------------------------------------------------

TRetireContribChangeDataSource::TRetireContribChangeDataSource(TRetireActContribLayoutEditors& aEditors,
                                                               TContribChangeEvents& aEvents)
    : QAbstractTableModel(nullptr), FEditors(aEditors), FEvents(aEvents)
{
}

int TRetireContribChangeDataSource::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : FEvents.Count();
}

int TRetireContribChangeDataSource::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : 6;
}

QVariant TRetireContribChangeDataSource::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid() || aIndex.row() >= FEvents.Count())
        return {};
    const TContribChangeEvent& e = FEvents.Items(aIndex.row());
    const bool maximum = e.ContribMethod() == radmMaximum;
    if (aRole == Qt::TextAlignmentRole)
        return aIndex.column() == cccMethod ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                            : int(Qt::AlignRight | Qt::AlignVCenter);
    if (aRole != Qt::DisplayRole && aRole != Qt::EditRole)
        return {};
    const bool display = aRole == Qt::DisplayRole;
    switch (aIndex.column()) {
    case cccAge: return display ? QVariant(QString::number(e.Age(), 'f', 2)) : QVariant(e.Age());
    case cccCalendarYear: return int(e.CalendarYear());
    case cccDate: return DateTime::ToQDate(e.Date());
    case cccYears: return display ? QVariant(QString::number(e.Years(), 'f', 1)) : QVariant(e.Years());
    case cccMethod:
        return display ? QVariant(RetireActDepMethodText[e.ContribMethod()]) : QVariant(int(e.ContribMethod()));
    case cccValue:
        if (maximum)
            return display ? QVariant(QStringLiteral("N/A")) : QVariant();
        if (e.ContribMethod() == radmPercentOfPay)
            return display ? QVariant(QStringLiteral("%1%").arg(e.PercentContrib(), 0, 'f', 4))
                           : QVariant(e.PercentContrib());
        return display ? QVariant(QStringLiteral("$%L1").arg(e.DollarContrib().ToDouble(), 0, 'f', 0))
                       : QVariant(e.DollarContrib().ToDouble());
    }
    return {};
}

bool TRetireContribChangeDataSource::setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole)
{
    if (aRole != Qt::EditRole || !aIndex.isValid() || aIndex.row() >= FEvents.Count())
        return false;
    TContribChangeEvent& e = FEvents.Items(aIndex.row());
    const QVariant v = aValue.isValid() && !(aValue.userType() == QMetaType::QString && aValue.toString().isEmpty())
                           ? aValue
                           : ContribCellDefault(aIndex.column(), Clock::Today());
    const TContribEventYears years = ContribEventYears(Clock::CurrentYear());
    switch (aIndex.column()) {
    case cccAge: e.SetAge(std::clamp(ContribRound(v.toDouble(), 2), 18.0, 99.0)); break;
    case cccCalendarYear: e.SetCalendarYear(static_cast<quint16>(std::clamp(v.toInt(), years.First, years.Last))); break;
    case cccDate: {
        const QDate d = v.toDate();
        const QDate first(years.First, 1, 1);
        const QDate last(years.Last, 12, 31);
        e.SetDate(DateTime::FromQDate(std::clamp(d.isValid() ? d : first, first, last)));
        break;
    }
    case cccYears: e.SetYears(std::clamp(ContribRound(v.toDouble(), 1), 1.0, 50.0)); break;
    case cccMethod: {
        int m = v.toInt();
        if (m < 0 || m > 2 || (m == radmMaximum && !FEditors.MaximumAllowed()))
            m = radmPercentOfPay;
        e.SetContribMethod(static_cast<TRetireActDepMethod>(m));
        break;
    }
    case cccValue:
        if (e.ContribMethod() == radmPercentOfPay)
            e.SetPercentContrib(std::clamp(ContribRound(v.toDouble(), 4), 0.0, 90.0));
        else if (e.ContribMethod() == radmDollar)
            e.SetDollarContrib(Currency(std::clamp(std::round(v.toDouble()), 0.0, 999999.0)));
        break;
    default: return false;
    }
    FEditors.UpdateEventValues(e);
    emit dataChanged(index(aIndex.row(), 0), index(aIndex.row(), 5));
    emit EventsEdited();
    return true;
}

QVariant TRetireContribChangeDataSource::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole && aSection >= 0 && aSection < 6)
        return QString::fromLatin1(ColumnCaptions[aSection]);
    if (aOrientation == Qt::Horizontal && aRole == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignBottom);
    return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
}

Qt::ItemFlags TRetireContribChangeDataSource::flags(const QModelIndex& aIndex) const
{
    if (!aIndex.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A row at the maximum has no amount to enter.
    const bool maximum = aIndex.row() < FEvents.Count() && FEvents.Items(aIndex.row()).ContribMethod() == radmMaximum;
    if (!(aIndex.column() == cccValue && maximum))
        f |= Qt::ItemIsEditable;
    return f;
}

int TRetireContribChangeDataSource::AppendRecord()
{
    beginInsertRows({}, FEvents.Count(), FEvents.Count());
    FEvents.Add();
    endInsertRows();
    emit EventsEdited();
    return FEvents.Count() - 1;
}

void TRetireContribChangeDataSource::DeleteRecord(int aRow)
{
    if (aRow < 0 || aRow >= FEvents.Count())
        return;
    beginRemoveRows({}, aRow, aRow);
    FEvents.Delete(aRow);
    endRemoveRows();
    emit EventsEdited();
}

void TRetireContribChangeDataSource::Refresh()
{
    beginResetModel();
    endResetModel();
}

// ---- editors ----------------------------------------------------------------------

TRetireActContribLayoutEditors::TRetireActContribLayoutEditors(QWidget* aOwner, const QString& aSuffix,
                                                               QWidget* aGroup, bool aShowDetail,
                                                               bool aShowLimitType, bool aShowPerYear)
    : QObject(aOwner), FOwner(aOwner), FSuffix(aSuffix), FShowDetail(aShowDetail), FShowLimitType(aShowLimitType),
      FShowPerYear(aShowPerYear)
{
    ++FLoading;
    auto* outer = aGroup->layout() ? qobject_cast<QVBoxLayout*>(aGroup->layout()) : new QVBoxLayout(aGroup);
    FForm = new QFormLayout;
    FForm->setLabelAlignment(Qt::AlignLeft);
    FForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    if (outer)
        outer->addLayout(FForm);

    auto combo = [&](const QString& aName, int aWidth) {
        auto* c = new QComboBox(aGroup);
        c->setObjectName(aName + FSuffix);
        c->setMinimumWidth(aWidth);
        connect(c, &QComboBox::activated, this, [this] { EditChanged(); });
        return c;
    };
    auto spin = [&](const QString& aName, int aMin, int aMax) {
        auto* s = new QSpinBox(aGroup);
        s->setObjectName(aName + FSuffix);
        s->setRange(aMin, aMax);
        connect(s, &QSpinBox::valueChanged, this, [this] { EditChanged(); });
        return s;
    };
    auto check = [&](const QString& aName, const QString& aCaption) {
        auto* c = new QCheckBox(aCaption, aGroup);
        c->setObjectName(aName + FSuffix);
        connect(c, &QCheckBox::clicked, this, [this] { EditChanged(); });
        return c;
    };

    FLimitType = combo(QStringLiteral("icbContribLimitType"), 120);
    AddRow(QStringLiteral("Account Type for Contribution Limits"), FLimitType);
    FContribMethod = combo(QStringLiteral("icbContribMethod"), 120);
    AddRow(QStringLiteral("Contribution Method"), FContribMethod);
    FPerYear = spin(QStringLiteral("spnContribPerYear"), 1, 52);
    AddRow(QStringLiteral("Contribution(s) per Year"), FPerYear);
    FContribPercent = AddMoney(QStringLiteral("curContribPercent"), QStringLiteral("Contribution Value"), 90, 4, true);
    FContribDollar = AddMoney(QStringLiteral("curContribDollar"), QStringLiteral("Contribution Value"), 999999, 0, false);
    FPercentOfMax = spin(QStringLiteral("spnPercentOfMax"), 0, 100);
    FPercentOfMax->setSingleStep(10);
    FPercentOfMax->setSuffix(QStringLiteral("%"));
    AddRow(QStringLiteral("Percent of Maximum to Pre-Tax Account (Remainder Deposited to Roth)"), FPercentOfMax);
    FChangeFuture = check(QStringLiteral("chkFutureChangeContrib"), QStringLiteral("Change Future Contributions"));
    FForm->addRow(FChangeFuture);
    FYearsBeforeChange = AddMoney(QStringLiteral("curYearsBeforeContribChange"),
                                  QStringLiteral("# of Years Before Changing Contrib"), 99, 1, false);
    FYearsBeforeChange->setPrefix(QString());
    FFutureMethod = combo(QStringLiteral("icbFutureContribMethod"), 120);
    AddRow(QStringLiteral("Future Contribution Method"), FFutureMethod);
    FFuturePercent = AddMoney(QStringLiteral("curFutureContribPercent"), QStringLiteral("Contribution Value"), 90, 4, true);
    FFutureDollar = AddMoney(QStringLiteral("curFutureContribDollar"), QStringLiteral("Contribution Value"), 999999, 0,
                             false);
    FAnnualIncMethod = combo(QStringLiteral("icbAnnualIncMethod"), 120);
    AddRow(QStringLiteral("Annual Increase Method"), FAnnualIncMethod);
    FAnnualIncPercentage = AddMoney(QStringLiteral("curAnnualIncPercentage"),
                                    QStringLiteral("Annual Percentage Increase"), 25, 4, true);
    FAnnualIncDollar = AddMoney(QStringLiteral("curAnnualIncDollar"),
                                QStringLiteral("Annual Dollar Increase in Each Deposit"), 999999999, 2, false);
    FAnnualIncPercent = AddMoney(QStringLiteral("curAnnualIncPercent"), QStringLiteral("Annual Increase in Percent"),
                                 10, 4, true);
    FIncLimitMethod = combo(QStringLiteral("icbContribIncLimitMethod"), 80);
    for (int i = 0; i < 2; ++i)
        FIncLimitMethod->addItem(SavingsActIncLimiitMethodText[static_cast<TSavingsActIncLimiitMethod>(i)], i);
    AddRow(QStringLiteral("Increase Limit Method"), FIncLimitMethod);
    FIncYears = spin(QStringLiteral("spnDepIncYears"), 1, 99);
    AddRow(QStringLiteral("Number of Years to Increase the Contribution"), FIncYears);
    FMaxIncPercent = AddMoney(QStringLiteral("curDepIncMaxPercent"), QStringLiteral("Max. Increase"), 90, 2, true);
    FMaxIncDollar = AddMoney(QStringLiteral("curDepIncMaxDollar"), QStringLiteral("Max. Increase"), 999999, 0, false);
    FHasMaxContrib = check(QStringLiteral("chkHasMaxContrib"), QStringLiteral("Has Maximum Contribution"));
    FForm->addRow(FHasMaxContrib);
    FMaxContribPercent = AddMoney(QStringLiteral("curMaxContribPercent"), QStringLiteral("Max. Contribution"), 90, 2,
                                  true);
    FMaxContribDollar = AddMoney(QStringLiteral("curMaxContribDollar"), QStringLiteral("Max. Contribution"), 999999, 0,
                                 false);

    // The dated changes.
    FDetail = new QGroupBox(QStringLiteral("Detail Customized Changes in Contribution"), aGroup);
    auto* dv = new QVBoxLayout(FDetail);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("Event Types for Changes in Contributions"), FDetail));
    FEventType = combo(QStringLiteral("icbChangesEventType"), 60);
    FEventType->setParent(FDetail);
    for (int i = 0; i < 4; ++i)
        FEventType->addItem(ContribChangesEventTypesText[static_cast<TContribChangesEventTypes>(i)], i);
    typeRow->addWidget(FEventType);
    typeRow->addStretch(1);
    dv->addLayout(typeRow);
    FSource = new TRetireContribChangeDataSource(*this, FEvents);
    FSource->setParent(this);
    FGrid = new QTableView(FDetail);
    FGrid->setObjectName(QStringLiteral("grdContribChanges") + FSuffix);
    FGrid->setModel(FSource);
    FGrid->setMinimumSize(250, 130);
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FGrid->verticalHeader()->hide();
    FGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    FGrid->setTabKeyNavigation(true);
    dv->addWidget(FGrid);
    auto* nav = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Append"), FDetail);
    auto* del = new QPushButton(QStringLiteral("Delete"), FDetail);
    nav->addWidget(add);
    nav->addWidget(del);
    nav->addStretch(1);
    dv->addLayout(nav);
    if (outer)
        outer->addWidget(FDetail);
    connect(add, &QPushButton::clicked, this, [this] {
        const int row = FSource->AppendRecord();
        FGrid->setCurrentIndex(FSource->index(row, 0));
    });
    connect(del, &QPushButton::clicked, this, [this] { FSource->DeleteRecord(FGrid->currentIndex().row()); });
    connect(FSource, &TRetireContribChangeDataSource::EventsEdited, this, [this] {
        if (!Loading())
            NotifyChanged();
    });

    static const int annualInc[] = {sadimNone, sadimIncContribValue, sadimIncContribPercent, sadimCustomize};
    for (int m : annualInc)
        FAnnualIncMethod->addItem(SavingsActDepIncMethodText[static_cast<TSavingsActDepIncMethod>(m)], m);
    FillLimitTypes(true);
    FillMethods(FContribMethod, true);
    FillMethods(FFutureMethod, true);
    FLoading = 0;
    UpdateControls();
}

TRetireActContribLayoutEditors::~TRetireActContribLayoutEditors() = default;

QDoubleSpinBox* TRetireActContribLayoutEditors::AddMoney(const QString& aName, const QString& aCaption, double aMax,
                                                         int aDecimals, bool aPercent)
{
    auto* e = SavingsMoneyEdit(FForm->parentWidget(), aMax, aDecimals, aPercent);
    e->setObjectName(aName + FSuffix);
    connect(e, &QDoubleSpinBox::editingFinished, this, [this, e] {
        if (!Loading() && e->property("lastValue").toDouble() != e->value()) {
            e->setProperty("lastValue", e->value());
            NotifyChanged();
        }
    });
    connect(e, &QDoubleSpinBox::valueChanged, this, [this, e] {
        if (Loading())
            e->setProperty("lastValue", e->value());
    });
    AddRow(aCaption, e);
    return e;
}

void TRetireActContribLayoutEditors::AddRow(const QString& aCaption, QWidget* aEditor)
{
    FForm->addRow(aCaption, aEditor);
}

void TRetireActContribLayoutEditors::FillMethods(QComboBox* aBox, bool aWithMaximum)
{
    const int current = aBox->currentData().isValid() ? aBox->currentData().toInt() : 0;
    const int count = aWithMaximum ? 3 : 2;
    if (aBox->count() == count)
        return;
    const QSignalBlocker block(aBox);
    aBox->clear();
    for (int i = 0; i < count; ++i)
        aBox->addItem(RetireActDepMethodText[static_cast<TRetireActDepMethod>(i)], i);
    aBox->setCurrentIndex(std::max(aBox->findData(current), 0));
}

void TRetireActContribLayoutEditors::FillLimitTypes(bool aWithNone)
{
    const bool hasNone = FLimitType->findData(NoLimitFundTypeID) >= 0;
    if (FLimitType->count() > 0 && hasNone == aWithNone)
        return;
    const QSignalBlocker block(FLimitType);
    if (FLimitType->count() == 0) {
        QList<TFundTypeListItem> types;
        RetireFundTypeClasses().GetFundTypes(false, types, TDCFundTypes{dcftTSP});
        std::sort(types.begin(), types.end(), [](const auto& a, const auto& b) {
            return QString::compare(a.Name, b.Name, Qt::CaseInsensitive) < 0;
        });
        for (const auto& t : types)
            FLimitType->addItem(t.Name, t.ID);
    }
    const int i = FLimitType->findData(NoLimitFundTypeID);
    if (aWithNone && i < 0)
        FLimitType->insertItem(0, QStringLiteral("(None)"), NoLimitFundTypeID);
    else if (!aWithNone && i >= 0) {
        const bool selected = FLimitType->currentIndex() == i;
        FLimitType->removeItem(i);
        if (selected)
            FLimitType->setCurrentIndex(FLimitType->findData(Fallback401kFundTypeID));
    }
}

TRetireActDepMethod TRetireActContribLayoutEditors::MethodOf(const QComboBox* aBox)
{
    const int v = aBox->currentData().isValid() ? aBox->currentData().toInt() : 0;
    return v < 0 || v > 2 ? radmPercentOfPay : static_cast<TRetireActDepMethod>(v);
}

TContribEditorInputs TRetireActContribLayoutEditors::Inputs() const
{
    TContribEditorInputs in;
    in.ShowLimitType = FShowLimitType;
    in.ShowPerYear = FShowPerYear;
    in.ShowDetail = FShowDetail;
    in.PlanAndSavingsMode = FPlanAndSavingsMode;
    in.ShowPercentOfMax = FShowPercentOfMax;
    in.HasLimitTypes = FLimitType->count() > 0;
    in.ContribMethod = MethodOf(FContribMethod);
    in.ChangeFutureContrib = FChangeFuture->isChecked();
    in.FutureContribMethod = MethodOf(FFutureMethod);
    in.AnnualIncMethod = AnnualIncMethod();
    in.IncLimitMethod = IncLimitMethod();
    in.HasMaxContrib = FHasMaxContrib->isChecked();
    in.LimitFundTypeID = FShowLimitType ? (FLimitType->currentData().isValid() ? FLimitType->currentData().toInt() : 0)
                                        : LimitFundTypeID();
    in.EventType = GetEventType();
    in.EventsUseMaximum = FEvents.UsesContribMethod(radmMaximum);
    in.MaxIncPercent = FMaxIncPercent->value();
    in.MaxIncDollar = FMaxIncDollar->value();
    in.MaxContribPercent = FMaxContribPercent->value();
    in.MaxContribDollar = FMaxContribDollar->value();
    return in;
}

void TRetireActContribLayoutEditors::UpdateControls()
{
    ++FLoading;
    FState = ContribEditorState(Inputs());
    ApplyState();
    --FLoading;
}

void TRetireActContribLayoutEditors::ApplyState()
{
    const TContribEditorState& s = FState;
    if (FShowLimitType && !FPlanAndSavingsMode)
        FillLimitTypes(s.NoneOffered);
    if (FShowLimitType && FLimitType->currentData().toInt() != s.LimitFundTypeID)
        FLimitType->setCurrentIndex(std::max(FLimitType->findData(s.LimitFundTypeID), 0));
    FillMethods(FContribMethod, s.MaximumOffered);
    FillMethods(FFutureMethod, s.MaximumOffered);
    if (MethodOf(FContribMethod) != s.ContribMethod)
        FContribMethod->setCurrentIndex(FContribMethod->findData(int(s.ContribMethod)));
    if (MethodOf(FFutureMethod) != s.FutureContribMethod)
        FFutureMethod->setCurrentIndex(FFutureMethod->findData(int(s.FutureContribMethod)));
    // "Detail Customization" is offered only without a one-time change.
    const int custom = FAnnualIncMethod->findData(int(sadimCustomize));
    if (!s.DetailCustomizationOffered && custom >= 0)
        FAnnualIncMethod->removeItem(custom);
    else if (s.DetailCustomizationOffered && custom < 0)
        FAnnualIncMethod->addItem(SavingsActDepIncMethodText[sadimCustomize], int(sadimCustomize));
    if (AnnualIncMethod() != s.AnnualIncMethod)
        FAnnualIncMethod->setCurrentIndex(FAnnualIncMethod->findData(int(s.AnnualIncMethod)));

    FForm->setRowVisible(FLimitType, s.LimitType);
    FForm->setRowVisible(FPerYear, s.PerYear);
    FForm->setRowVisible(FPercentOfMax, s.PercentOfMax);
    FForm->setRowVisible(FContribPercent, s.ContribPercent);
    FForm->setRowVisible(FContribDollar, s.ContribDollar);
    FForm->setRowVisible(FChangeFuture, s.ChangeFuture);
    FForm->setRowVisible(FYearsBeforeChange, s.YearsBeforeChange);
    FForm->setRowVisible(FFutureMethod, s.FutureMethod);
    FForm->setRowVisible(FFuturePercent, s.FuturePercent);
    FForm->setRowVisible(FFutureDollar, s.FutureDollar);
    FForm->setRowVisible(FAnnualIncMethod, s.AnnualIncMethodShown);
    FForm->setRowVisible(FAnnualIncPercent, s.AnnualIncPercent);
    FForm->setRowVisible(FAnnualIncDollar, s.AnnualIncDollar);
    FForm->setRowVisible(FAnnualIncPercentage, s.AnnualIncPercentage);
    FForm->setRowVisible(FIncLimitMethod, s.IncLimitMethod);
    FForm->setRowVisible(FIncYears, s.IncYears);
    FForm->setRowVisible(FMaxIncPercent, s.MaxIncPercent);
    FForm->setRowVisible(FMaxIncDollar, s.MaxIncDollar);
    FForm->setRowVisible(FHasMaxContrib, s.HasMaxContrib);
    FForm->setRowVisible(FMaxContribPercent, s.MaxContribPercent);
    FForm->setRowVisible(FMaxContribDollar, s.MaxContribDollar);
    SetErrorLook(FMaxIncPercent, s.MaxIncError && s.MaxIncPercent);
    SetErrorLook(FMaxIncDollar, s.MaxIncError && s.MaxIncDollar);
    SetErrorLook(FMaxContribPercent, s.MaxContribError && s.MaxContribPercent);
    SetErrorLook(FMaxContribDollar, s.MaxContribError && s.MaxContribDollar);
    FDetail->setVisible(s.Detail);
    FGrid->setColumnHidden(cccAge, !s.AgeColumn);
    FGrid->setColumnHidden(cccCalendarYear, !s.YearColumn);
    FGrid->setColumnHidden(cccDate, !s.DateColumn);
    FGrid->setColumnHidden(cccYears, !s.YearsColumn);
}

void TRetireActContribLayoutEditors::EditChanged()
{
    if (Loading())
        return;
    if (sender() == FEventType) {
        FEvents.Sort();
        for (int i = 0; i < FEvents.Count(); ++i)
            UpdateEventValues(FEvents.Items(i));
        FSource->Refresh();
    }
    NotifyChanged();
}

void TRetireActContribLayoutEditors::NotifyChanged()
{
    UpdateControls();
    if (OnChanged)
        OnChanged(this);
}

void TRetireActContribLayoutEditors::SetLoading(bool aLoading)
{
    if (aLoading) {
        ++FLoading;
        return;
    }
    if (FLoading == 1)
        FSource->Refresh();
    FLoading = std::max(FLoading - 1, 0);
    if (FLoading == 0) {
        UpdateControls();
        for (int i = 0; i < FEvents.Count(); ++i)
            UpdateEventValues(FEvents.Items(i));
    }
}

void TRetireActContribLayoutEditors::ClearValues()
{
    ++FLoading;
    for (QDoubleSpinBox* e : {FContribPercent, FContribDollar, FYearsBeforeChange, FFuturePercent, FFutureDollar,
                              FAnnualIncPercentage, FAnnualIncDollar, FAnnualIncPercent, FMaxIncPercent, FMaxIncDollar,
                              FMaxContribPercent, FMaxContribDollar})
        e->setValue(0);
    FPerYear->setValue(1);
    FIncYears->setValue(1);
    FChangeFuture->setChecked(false);
    FHasMaxContrib->setChecked(false);
    FContribMethod->setCurrentIndex(0);
    FFutureMethod->setCurrentIndex(0);
    FAnnualIncMethod->setCurrentIndex(0);
    FEvents.Clear();
    FSource->Refresh();
    --FLoading;
}

void TRetireActContribLayoutEditors::SetPlanAndSavingsMode(bool aValue)
{
    if (aValue == FPlanAndSavingsMode)
        return;
    FPlanAndSavingsMode = aValue;
    UpdateControls();
}

void TRetireActContribLayoutEditors::SetShowPercentOfMax(bool aValue)
{
    if (aValue == FShowPercentOfMax)
        return;
    FShowPercentOfMax = aValue;
    UpdateControls();
}

void TRetireActContribLayoutEditors::InvalidateGrid()
{
    FGrid->viewport()->update();
}

bool TRetireActContribLayoutEditors::MaximumAllowed() const
{
    return ContribMaximumAllowed(true, FPlanAndSavingsMode, LimitFundTypeID());
}

void TRetireActContribLayoutEditors::InitEventValues(TContribChangeEvent& aEvent)
{
    QList<TDateTime> dates;
    for (int i = 0; i < FEvents.Count(); ++i)
        if (&FEvents.Items(i) != &aEvent)
            dates << FEvents.Items(i).Date();
    const TDateTime today = Clock::Today();
    const TDateTime d = NewContribEventDate(dates, today);
    switch (GetEventType()) {
    case ccetAge:
        aEvent.SetAge(Person ? ContribRound(CalculateAge(Person->DOB(), d), 2) : 40);
        break;
    case ccetCalendarYear: aEvent.SetCalendarYear(static_cast<quint16>(DateTime::YearOf(d))); break;
    case ccetDate: aEvent.SetDate(d); break;
    case ccetYears: aEvent.SetYears(ContribRound(CalculateAge(today, d), 1)); break;
    }
    aEvent.SetPercentContrib(0);
    aEvent.SetDollarContrib(Currency());
}

void TRetireActContribLayoutEditors::UpdateEventValues(TContribChangeEvent& aEvent)
{
    aEvent.UpdateValues(GetEventType(), Person);
}

// ---- values ----------------------------------------------------------------------

TRetireActDepMethod TRetireActContribLayoutEditors::ContribMethod() const
{
    const TRetireActDepMethod m = MethodOf(FContribMethod);
    return m == radmMaximum && !MaximumAllowed() ? radmPercentOfPay : m;
}

void TRetireActContribLayoutEditors::SetContribMethod(TRetireActDepMethod aValue)
{
    int v = int(aValue);
    if (v > 2 || v < 0 || (aValue == radmMaximum && !MaximumAllowed()))
        v = radmPercentOfPay;
    FillMethods(FContribMethod, MaximumAllowed());
    FContribMethod->setCurrentIndex(FContribMethod->findData(v));
}

int TRetireActContribLayoutEditors::ContribPerYear() const { return FPerYear->value(); }
void TRetireActContribLayoutEditors::SetContribPerYear(int aValue) { FPerYear->setValue(aValue); }
double TRetireActContribLayoutEditors::ContribPercent() const { return FContribPercent->value(); }
void TRetireActContribLayoutEditors::SetContribPercent(double aValue) { FContribPercent->setValue(aValue); }
double TRetireActContribLayoutEditors::ContribDollar() const { return FContribDollar->value(); }
void TRetireActContribLayoutEditors::SetContribDollar(double aValue) { FContribDollar->setValue(aValue); }

void TRetireActContribLayoutEditors::SetContribValue(double aValue)
{
    if (ContribMethod() == radmPercentOfPay)
        SetContribPercent(aValue);
    else if (ContribMethod() == radmDollar)
        SetContribDollar(aValue);
}

bool TRetireActContribLayoutEditors::ChangeFutureContrib() const { return FChangeFuture->isChecked(); }
void TRetireActContribLayoutEditors::SetChangeFutureContrib(bool aValue) { FChangeFuture->setChecked(aValue); }
double TRetireActContribLayoutEditors::YearsBeforeChange() const { return FYearsBeforeChange->value(); }
void TRetireActContribLayoutEditors::SetYearsBeforeChange(double aValue) { FYearsBeforeChange->setValue(aValue); }

TRetireActDepMethod TRetireActContribLayoutEditors::FutureContribMethod() const
{
    const TRetireActDepMethod m = MethodOf(FFutureMethod);
    return m == radmMaximum && !MaximumAllowed() ? radmPercentOfPay : m;
}

void TRetireActContribLayoutEditors::SetFutureContribMethod(TRetireActDepMethod aValue)
{
    int v = int(aValue);
    if (v > 2 || v < 0 || (aValue == radmMaximum && !MaximumAllowed()))
        v = radmPercentOfPay;
    FillMethods(FFutureMethod, MaximumAllowed());
    FFutureMethod->setCurrentIndex(FFutureMethod->findData(v));
}

double TRetireActContribLayoutEditors::FutureContribValue() const
{
    switch (FutureContribMethod()) {
    case radmPercentOfPay: return FFuturePercent->value();
    case radmDollar: return FFutureDollar->value();
    default: return 0;
    }
}

void TRetireActContribLayoutEditors::SetFutureContribValue(double aValue)
{
    if (FutureContribMethod() == radmPercentOfPay)
        FFuturePercent->setValue(aValue);
    else if (FutureContribMethod() == radmDollar)
        FFutureDollar->setValue(aValue);
}

TSavingsActDepIncMethod TRetireActContribLayoutEditors::AnnualIncMethod() const
{
    const int v = FAnnualIncMethod->currentData().isValid() ? FAnnualIncMethod->currentData().toInt() : 0;
    return v < 0 || v > 3 ? sadimNone : static_cast<TSavingsActDepIncMethod>(v);
}

void TRetireActContribLayoutEditors::SetAnnualIncMethod(TSavingsActDepIncMethod aValue)
{
    int v = int(aValue);
    if (v < 0 || v > 3)
        v = sadimNone;
    if (v == sadimCustomize && FAnnualIncMethod->findData(v) < 0)
        FAnnualIncMethod->addItem(SavingsActDepIncMethodText[sadimCustomize], v);
    FAnnualIncMethod->setCurrentIndex(FAnnualIncMethod->findData(v));
}

double TRetireActContribLayoutEditors::AnnualIncPercentage() const { return FAnnualIncPercentage->value(); }
void TRetireActContribLayoutEditors::SetAnnualIncPercentage(double aValue) { FAnnualIncPercentage->setValue(aValue); }

double TRetireActContribLayoutEditors::AnnualIncValue(bool aDollar) const
{
    return aDollar ? FAnnualIncDollar->value() : FAnnualIncPercent->value();
}

void TRetireActContribLayoutEditors::SetAnnualIncValue(bool aDollar, double aValue)
{
    (aDollar ? FAnnualIncDollar : FAnnualIncPercent)->setValue(aValue);
}

TSavingsActIncLimiitMethod TRetireActContribLayoutEditors::IncLimitMethod() const
{
    const int v = FIncLimitMethod->currentData().isValid() ? FIncLimitMethod->currentData().toInt() : 0;
    return v < 0 || v > 1 ? saditYears : static_cast<TSavingsActIncLimiitMethod>(v);
}

void TRetireActContribLayoutEditors::SetIncLimitMethod(TSavingsActIncLimiitMethod aValue)
{
    FIncLimitMethod->setCurrentIndex(int(aValue) == 1 ? 1 : 0);
}

int TRetireActContribLayoutEditors::IncYears() const { return FIncYears->value(); }
void TRetireActContribLayoutEditors::SetIncYears(int aValue) { FIncYears->setValue(aValue); }

// The maximums follow the method that governs: the future one while a change is set.
double TRetireActContribLayoutEditors::MaxIncValue() const
{
    const TRetireActDepMethod m = ChangeFutureContrib() ? FutureContribMethod() : ContribMethod();
    return m == radmPercentOfPay ? FMaxIncPercent->value() : m == radmDollar ? FMaxIncDollar->value() : 0;
}

void TRetireActContribLayoutEditors::SetMaxIncValue(double aValue)
{
    const TRetireActDepMethod m = ChangeFutureContrib() ? FutureContribMethod() : ContribMethod();
    if (m == radmPercentOfPay)
        FMaxIncPercent->setValue(aValue);
    else if (m == radmDollar)
        FMaxIncDollar->setValue(aValue);
}

bool TRetireActContribLayoutEditors::HasMaxContrib() const { return FHasMaxContrib->isChecked(); }
void TRetireActContribLayoutEditors::SetHasMaxContrib(bool aValue) { FHasMaxContrib->setChecked(aValue); }

double TRetireActContribLayoutEditors::MaxContribValue() const
{
    const TRetireActDepMethod m = ChangeFutureContrib() ? FutureContribMethod() : ContribMethod();
    return m == radmPercentOfPay ? FMaxContribPercent->value() : m == radmDollar ? FMaxContribDollar->value() : 0;
}

void TRetireActContribLayoutEditors::SetMaxContribValue(double aValue)
{
    const TRetireActDepMethod m = ChangeFutureContrib() ? FutureContribMethod() : ContribMethod();
    if (m == radmPercentOfPay)
        FMaxContribPercent->setValue(aValue);
    else if (m == radmDollar)
        FMaxContribDollar->setValue(aValue);
}

int TRetireActContribLayoutEditors::LimitFundTypeID() const
{
    if (FShowLimitType && !FPlanAndSavingsMode)
        return FLimitType->currentData().isValid() ? FLimitType->currentData().toInt() : 0;
    if (OnGetLimitFundTypeID)
        return OnGetLimitFundTypeID();
    return NoLimitFundTypeID;
}

void TRetireActContribLayoutEditors::SetLimitFundTypeID(int aValue)
{
    int i = FLimitType->findData(aValue);
    if (i < 0)
        i = FLimitType->findData(NoLimitFundTypeID);
    if (i < 0)
        i = FLimitType->findData(Fallback401kFundTypeID);
    FLimitType->setCurrentIndex(i);
}

TContribChangesEventTypes TRetireActContribLayoutEditors::GetEventType() const
{
    const int v = FEventType->currentData().isValid() ? FEventType->currentData().toInt() : 0;
    return v < 0 || v > 3 ? ccetAge : static_cast<TContribChangesEventTypes>(v);
}

void TRetireActContribLayoutEditors::SetEventType(TContribChangesEventTypes aValue)
{
    const int v = int(aValue);
    FEventType->setCurrentIndex(v > 3 ? 0 : v);
}

void TRetireActContribLayoutEditors::AssignEvents(const TContribChangeEvents& aEvents)
{
    ++FLoading;
    FEvents.Assign(aEvents);
    FSource->Refresh();
    --FLoading;
}

namespace {
QStringList ComboTexts(const QComboBox* aBox)
{
    QStringList out;
    for (int i = 0; i < aBox->count(); ++i)
        out << aBox->itemText(i);
    return out;
}
} // namespace

QStringList TRetireActContribLayoutEditors::LimitTypeTexts() const { return ComboTexts(FLimitType); }
QStringList TRetireActContribLayoutEditors::ContribMethodTexts() const { return ComboTexts(FContribMethod); }
QStringList TRetireActContribLayoutEditors::AnnualIncMethodTexts() const { return ComboTexts(FAnnualIncMethod); }
