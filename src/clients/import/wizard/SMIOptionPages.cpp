#include "clients/import/wizard/SMIOptionPages.h"

#include "ui/framework/Editors.h"
#include "clients/import/ImportFieldAvailability.h"
#include "clients/import/ImportRecord.h"
#include "clients/import/SMIConsts.h"
#include "clients/import/SMImportClass.h"
#include "clients/import/dmImportZARQData.h"
#include "foundation/types/MemIniFile.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

// Data conversion

namespace {
const QString KConv = QStringLiteral("DataConversion");
}

TframeSMIPageConvertData::TframeSMIPageConvertData(QWidget* aOwner, TSMImportSettings& aSettings,
                                                   TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData)
{
    QFormLayout* income = AddGroup(QStringLiteral("Income Conversion"));
    FIncome[0] = new QRadioButton(QStringLiteral("Income is already per paycheck"), this);
    FIncome[1] = new QRadioButton(QStringLiteral("Divide annual income by the row's pay periods per year"), this);
    FIncome[2] = new QRadioButton(QStringLiteral("Divide annual income by:"), this);
    for (int i = 0; i < 3; ++i)
        FIncome[i]->setObjectName(QStringLiteral("rbIncomeMethod%1").arg(i));
    FCustomChecks = new QSpinBox(this);
    FCustomChecks->setRange(1, 365);
    income->addRow(FIncome[0]);
    income->addRow(FIncome[1]);
    income->addRow(FIncome[2], FCustomChecks);
    QFormLayout* other = AddGroup(QStringLiteral("Other Conversions"));
    FCustomState = new QCheckBox(QStringLiteral("Use the row's state for state withholding"), this);
    FContribPercent = new QCheckBox(QStringLiteral("Qualified plan percents are fractions (multiply by 100)"), this);
    FSec125 = new QCheckBox(QStringLiteral("Section 125 is a yearly amount; divide by:"), this);
    FSec125Checks = new QSpinBox(this);
    FSec125Checks->setRange(1, 365);
    other->addRow(FCustomState);
    other->addRow(FContribPercent);
    other->addRow(FSec125, FSec125Checks);
    FLayout->addStretch();
    FIncome[0]->setChecked(true);
    FCustomChecks->setValue(2);
    for (QRadioButton* b : FIncome)
        connect(b, &QRadioButton::toggled, this, [this] { UpdatePage(); });
    connect(FSec125, &QCheckBox::toggled, this, [this] { UpdatePage(); });
    UpdatePage();
}

void TframeSMIPageConvertData::UpdatePage()
{
    FCustomChecks->setEnabled(FIncome[2]->isChecked());
    FSec125Checks->setEnabled(FSec125->isChecked());
}

void TframeSMIPageConvertData::LoadFromINIFile(const TMemIniFile& aIF)
{
    ++FLoading;
    FCustomState->setChecked(aIF.ReadBool(KConv, QStringLiteral("AllowCustomState"), false));
    const int m = aIF.ReadInteger(KConv, QStringLiteral("IncomeConversionMethod"), 0);
    FIncome[m >= 0 && m <= 2 ? m : 0]->setChecked(true);
    FCustomChecks->setValue(aIF.ReadInteger(KConv, QStringLiteral("IncomeCustomChecks"), 2));
    FSec125Checks->setValue(aIF.ReadInteger(KConv, QStringLiteral("Sec125NumChecks"), 1));
    FSec125->setChecked(aIF.ReadBool(KConv, QStringLiteral("AllowSec125Convert"), false));
    FContribPercent->setChecked(aIF.ReadBool(KConv, QStringLiteral("AllowContribConvert"), false));
    UpdatePage();
    --FLoading;
}

void TframeSMIPageConvertData::SaveToINIFile(TMemIniFile& aIF) const
{
    aIF.WriteBool(KConv, QStringLiteral("AllowCustomState"), FCustomState->isChecked());
    int m = 0;
    for (int i = 0; i < 3; ++i)
        if (FIncome[i]->isChecked())
            m = i;
    aIF.WriteInteger(KConv, QStringLiteral("IncomeConversionMethod"), m);
    aIF.WriteInteger(KConv, QStringLiteral("IncomeCustomChecks"), FCustomChecks->value());
    aIF.WriteInteger(KConv, QStringLiteral("Sec125NumChecks"), FSec125Checks->value());
    aIF.WriteBool(KConv, QStringLiteral("AllowSec125Convert"), FSec125->isChecked());
    aIF.WriteBool(KConv, QStringLiteral("AllowContribConvert"), FContribPercent->isChecked());
}

void TframeSMIPageConvertData::SaveSettings()
{
    TSMIDataConversion& c = FSettings.DataConversion();
    for (int i = 0; i < 3; ++i)
        if (FIncome[i]->isChecked())
            c.IncomeConvertMethod = static_cast<TIncomeConvertMethod>(i);
    c.ImportCustomNumChecks = FCustomChecks->value();
    c.AllowCustomStates = FCustomState->isChecked();
    c.ConvertContribPercent = FContribPercent->isChecked();
    c.ConvertSec125 = FSec125->isChecked();
    c.SetSec125NumChecks(FSec125Checks->value());
}

// Default values

namespace {
const QString KDefaults = QStringLiteral("Default Values");

// Defaults are stored quoted, inner quotes doubled, as the mapping reads constants.
QString Quoted(const QString& aValue)
{
    QString v = aValue;
    return QLatin1Char('"') + v.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString Unquoted(const QString& aValue)
{
    if (aValue.size() >= 2 && aValue.startsWith(QLatin1Char('"')) && aValue.endsWith(QLatin1Char('"')))
        return aValue.mid(1, aValue.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return aValue;
}
} // namespace

namespace {

// The default value's cell: "N/A" until its field is ticked, then the editor
// of the field's type; the cell keeps the value as text the loader reads.
class TSMIDefaultValueDelegate : public QStyledItemDelegate
{
public:
    TSMIDefaultValueDelegate(const TdmImportZARQData& aData, QTableWidget* aGrid)
        : QStyledItemDelegate(aGrid), FData(aData), FGrid(aGrid)
    {
    }

    using TEditor = TdmImportZARQData::TFieldEditor;
    using TKind = TdmImportZARQData::TDefaultEditor;

    TEditor EditorOf(int aRow) const
    {
        const QTableWidgetItem* name = FGrid->item(aRow, 0);
        return FData.GetFieldRepositoryItem(Active(aRow), name ? name->data(Qt::UserRole).toString() : QString());
    }
    bool Active(int aRow) const { return FGrid->item(aRow, 0) && FGrid->item(aRow, 0)->checkState() == Qt::Checked; }

    void initStyleOption(QStyleOptionViewItem* aOption, const QModelIndex& aIndex) const override
    {
        QStyledItemDelegate::initStyleOption(aOption, aIndex);
        if (!Active(aIndex.row())) {
            aOption->text = QStringLiteral("N/A");
            return;
        }
        const TEditor e = EditorOf(aIndex.row());
        if (e.Kind == TKind::Choice || e.Kind == TKind::Check)
            for (const auto& [shown, value] : e.Kind == TKind::Check ? QList<QPair<QString, QString>>{{"False", "F"}, {"True", "T"}} : e.Items)
                if (value.compare(aOption->text, Qt::CaseInsensitive) == 0)
                    aOption->text = shown;
    }

    QWidget* createEditor(QWidget* aParent, const QStyleOptionViewItem&, const QModelIndex& aIndex) const override
    {
        if (!Active(aIndex.row()))
            return nullptr;
        const TEditor e = EditorOf(aIndex.row());
        switch (e.Kind) {
        case TKind::Choice:
        case TKind::Check: {
            auto* box = new QComboBox(aParent);
            const auto items = e.Kind == TKind::Check ? QList<QPair<QString, QString>>{{"False", "F"}, {"True", "T"}} : e.Items;
            for (const auto& [shown, value] : items)
                box->addItem(shown, value);
            return box;
        }
        case TKind::Date: {
            auto* date = new TZARQCalendarDateEdit(aParent);
            date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
            date->setCalendarPopup(true);
            return date;
        }
        case TKind::Dollar:
        case TKind::Spin:
        case TKind::Percent: {
            auto* spin = new QDoubleSpinBox(aParent);
            spin->setDecimals(e.Decimals);
            spin->setRange(e.Kind == TKind::Percent ? 0 : -1e9, e.Kind == TKind::Percent ? 100 : 1e9);
            spin->setGroupSeparatorShown(e.Kind == TKind::Dollar);
            if (e.Kind == TKind::Dollar)
                spin->setPrefix(QStringLiteral("$"));
            if (e.Kind == TKind::Percent)
                spin->setSuffix(QStringLiteral("%"));
            return spin;
        }
        case TKind::Memo: return new QPlainTextEdit(aParent);
        case TKind::Text: break;
        }
        auto* edit = new QLineEdit(aParent);
        edit->setMaxLength(1000);
        return edit;
    }

    void setEditorData(QWidget* aEditor, const QModelIndex& aIndex) const override
    {
        const QString text = aIndex.data(Qt::EditRole).toString();
        if (auto* box = qobject_cast<QComboBox*>(aEditor)) {
            int at = box->findData(text, Qt::UserRole, Qt::MatchFixedString);
            box->setCurrentIndex(at >= 0 ? at : 0);
        } else if (auto* date = qobject_cast<QDateEdit*>(aEditor)) {
            QDate d = QDate::fromString(text, Qt::ISODate);
            if (!d.isValid())
                d = QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
            date->setDate(d.isValid() ? d : QDate::currentDate());
        } else if (auto* spin = qobject_cast<QDoubleSpinBox*>(aEditor))
            spin->setValue(text.toDouble());
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(aEditor))
            memo->setPlainText(text);
        else if (auto* edit = qobject_cast<QLineEdit*>(aEditor))
            edit->setText(text);
    }

    void setModelData(QWidget* aEditor, QAbstractItemModel* aModel, const QModelIndex& aIndex) const override
    {
        QString text;
        if (auto* box = qobject_cast<QComboBox*>(aEditor))
            text = box->currentData().toString();
        else if (auto* date = qobject_cast<QDateEdit*>(aEditor))
            text = date->date().toString(QStringLiteral("MM/dd/yyyy"));
        else if (auto* spin = qobject_cast<QDoubleSpinBox*>(aEditor))
            text = QString::number(spin->value(), 'f', spin->decimals());
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(aEditor))
            text = memo->toPlainText();
        else if (auto* edit = qobject_cast<QLineEdit*>(aEditor))
            text = edit->text();
        aModel->setData(aIndex, text, Qt::EditRole);
    }

private:
    const TdmImportZARQData& FData;
    QTableWidget* FGrid;
};

} // namespace

TframeSMIPageDefaults::TframeSMIPageDefaults(QWidget* aOwner, TSMImportSettings& aSettings,
                                             TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData), FGrid(new QTableWidget(this))
{
    auto* help = new QLabel(QStringLiteral("Tick a field to give every imported client the value beside it."), this);
    FLayout->addWidget(help);
    FGrid->setColumnCount(2);
    FGrid->setHorizontalHeaderLabels({QStringLiteral("Field"), QStringLiteral("Default Value")});
    FGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    FGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    FGrid->verticalHeader()->setVisible(false);
    FGrid->setObjectName(QStringLiteral("grdDefaults"));
    FGrid->setItemDelegateForColumn(1, new TSMIDefaultValueDelegate(FdmImportZARQData, FGrid));
    // Ticking a field repaints its value: "N/A" gives way to the value.
    connect(FGrid, &QTableWidget::itemChanged, FGrid, [this](QTableWidgetItem* aItem) {
        if (aItem->column() == 0)
            FGrid->viewport()->update();
    });
    FLayout->addWidget(FGrid, 1);
}

QList<QPair<QString, QString>> TframeSMIPageDefaults::Values() const
{
    if (FGrid->rowCount() == 0)
        return FValues;
    QList<QPair<QString, QString>> list;
    for (int r = 0; r < FGrid->rowCount(); ++r)
        if (FGrid->item(r, 0)->checkState() == Qt::Checked)
            list.append({FGrid->item(r, 0)->data(Qt::UserRole).toString(), FGrid->item(r, 1)->text()});
    return list;
}

void TframeSMIPageDefaults::FocusPage() { Rebuild(); }

void TframeSMIPageDefaults::Rebuild()
{
    if (FGrid->rowCount() > 0)
        FValues = Values();
    FSettings.DefaultValues().clear();
    const QStringList fields = Fields().GetUnassignedFields();
    FGrid->setRowCount(fields.size());
    const TImportRecord& rec = FdmImportZARQData.ImportData();
    for (int r = 0; r < fields.size(); ++r) {
        const TImportFieldDef* d = rec.FindField(fields[r]);
        auto* name = new QTableWidgetItem(d ? d->DisplayLabel() : fields[r]);
        name->setData(Qt::UserRole, fields[r]);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        QString value;
        bool given = false;
        for (const auto& [n, v] : FValues)
            if (n.compare(fields[r], Qt::CaseInsensitive) == 0) {
                value = v;
                given = true;
            }
        if (!given) {
            const QVariant proposed = FdmImportZARQData.GetDefaultFieldValue(fields[r]);
            value = proposed.typeId() == QMetaType::QDate ? proposed.toDate().toString(QStringLiteral("MM/dd/yyyy"))
                                                          : proposed.toString();
        }
        name->setCheckState(given ? Qt::Checked : Qt::Unchecked);
        FGrid->setItem(r, 0, name);
        FGrid->setItem(r, 1, new QTableWidgetItem(value));
    }
}

void TframeSMIPageDefaults::LoadFromINIFile(const TMemIniFile& aIF)
{
    FValues.clear();
    QStringList keys;
    aIF.ReadSection(KDefaults, keys);
    const TImportRecord& rec = FdmImportZARQData.ImportData();
    for (const QString& k : keys)
        if (const TImportFieldDef* d = rec.FindField(k))
            FValues.append({d->Name, Unquoted(aIF.ReadString(KDefaults, k, QString())).left(1000)});
    FSetQuickGap = aIF.ReadBool(KDefaults, QStringLiteral("SetQuickGapInputMode"), false);
    FQuickGapMode = aIF.ReadInteger(KDefaults, QStringLiteral("QuickGapInputMode"), 0);
    FGrid->setRowCount(0);
    if (isVisible())
        Rebuild();
}

void TframeSMIPageDefaults::SaveToINIFile(TMemIniFile& aIF) const
{
    aIF.EraseSection(KDefaults);
    for (const auto& [name, value] : Values())
        aIF.WriteString(KDefaults, name, Quoted(value));
    aIF.WriteBool(KDefaults, QStringLiteral("SetQuickGapInputMode"), FSetQuickGap);
    aIF.WriteInteger(KDefaults, QStringLiteral("QuickGapInputMode"), FQuickGapMode);
}

void TframeSMIPageDefaults::SaveSettings()
{
    FSettings.DefaultValues().clear();
    for (const auto& [name, value] : Values())
        FSettings.DefaultValues() << name + QLatin1Char('=') + Quoted(value);
    FdmImportZARQData.QuickGapInputMode1 = FSetQuickGap;
    FdmImportZARQData.QuickGapInputMode = FQuickGapMode;
}

// Automatic increase

namespace {
const QString KAuto = QStringLiteral("AutoIncContrib");

QDoubleSpinBox* Percent(QWidget* aParent, double aValue)
{
    auto* s = new QDoubleSpinBox(aParent);
    s->setRange(0, 100);
    s->setDecimals(2);
    s->setSuffix(QStringLiteral(" %"));
    s->setValue(aValue);
    return s;
}
} // namespace

TframeSMIPageAutoInc::TframeSMIPageAutoInc(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData)
{
    QFormLayout* f = AddGroup(QStringLiteral("Automatic Contribution Increase"));
    FAllow = new QCheckBox(QStringLiteral("Allow automatic increase of contributions"), this);
    FAct = new QComboBox(this);
    FAct->addItems(SMIConsts::AutoIncActTexts());
    FPercent = Percent(this, 1);
    FOnlyWithContribs = new QCheckBox(QStringLiteral("Increase only the account that has contributions"), this);
    FDouble = new QCheckBox(QStringLiteral("Double the increase when only one account has contributions"), this);
    FMaxContrib = Percent(this, 6);
    FLimit = new QCheckBox(QStringLiteral("Limit the increase to:"), this);
    FMaxInc = Percent(this, 6);
    f->addRow(FAllow);
    f->addRow(QStringLiteral("Accounts:"), FAct);
    f->addRow(QStringLiteral("Yearly increase:"), FPercent);
    f->addRow(FOnlyWithContribs);
    f->addRow(FDouble);
    f->addRow(QStringLiteral("Increase contributions below:"), FMaxContrib);
    f->addRow(FLimit, FMaxInc);
    FLayout->addStretch();
    for (QCheckBox* c : {FAllow, FOnlyWithContribs, FLimit})
        connect(c, &QCheckBox::toggled, this, [this] {
            UpdatePage();
            DoDataChanged();
        });
    connect(FMaxContrib, &QDoubleSpinBox::valueChanged, this, [this] { DoDataChanged(); });
    UpdatePage();
}

bool TframeSMIPageAutoInc::PageVisible() const { return Fields().IsFieldUsed(QStringLiteral("AutoInc")) || FSettings.FieldUsed(QStringLiteral("AutoInc")); }

// The maximum is checked only while the increase is allowed.
bool TframeSMIPageAutoInc::PageOkay() const { return !FAllow->isChecked() || FMaxContrib->value() > 0; }

void TframeSMIPageAutoInc::UpdatePage()
{
    const bool on = FAllow->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{FAct, FPercent, FOnlyWithContribs, FMaxContrib, FLimit})
        w->setEnabled(on);
    FDouble->setEnabled(on && FOnlyWithContribs->isChecked());
    FMaxInc->setEnabled(on && FLimit->isChecked());
}

void TframeSMIPageAutoInc::LoadFromINIFile(const TMemIniFile& aIF)
{
    ++FLoading;
    FAllow->setChecked(aIF.ReadBool(KAuto, QStringLiteral("AllowAutoInc"), false));
    const int act = aIF.ReadInteger(KAuto, QStringLiteral("AutoIncAct"), 0);
    FAct->setCurrentIndex(act >= 0 && act <= 2 ? act : 0);
    FPercent->setValue(aIF.ReadFloat(KAuto, QStringLiteral("AutoIncPercent"), 1));
    FOnlyWithContribs->setChecked(aIF.ReadBool(KAuto, QStringLiteral("IncreaseOnlyActWithContribs"), false));
    FDouble->setChecked(aIF.ReadBool(KAuto, QStringLiteral("DoubleIncreaseWhenOnlyOneAct"), false));
    FMaxContrib->setValue(aIF.ReadFloat(KAuto, QStringLiteral("MaxActContrib"), 6));
    FLimit->setChecked(aIF.ReadBool(KAuto, QStringLiteral("LimitActInc"), false));
    FMaxInc->setValue(aIF.ReadFloat(KAuto, QStringLiteral("MaxActInc"), 6));
    UpdatePage();
    --FLoading;
}

void TframeSMIPageAutoInc::SaveToINIFile(TMemIniFile& aIF) const
{
    aIF.WriteBool(KAuto, QStringLiteral("AllowAutoInc"), FAllow->isChecked());
    aIF.WriteInteger(KAuto, QStringLiteral("AutoIncAct"), FAct->currentIndex());
    aIF.WriteFloat(KAuto, QStringLiteral("AutoIncPercent"), FPercent->value());
    aIF.WriteBool(KAuto, QStringLiteral("IncreaseOnlyActWithContribs"), FOnlyWithContribs->isChecked());
    aIF.WriteBool(KAuto, QStringLiteral("DoubleIncreaseWhenOnlyOneAct"), FDouble->isChecked());
    aIF.WriteFloat(KAuto, QStringLiteral("MaxActContrib"), FMaxContrib->value());
    aIF.WriteBool(KAuto, QStringLiteral("LimitActInc"), FLimit->isChecked());
    aIF.WriteFloat(KAuto, QStringLiteral("MaxActInc"), FMaxInc->value());
}

void TframeSMIPageAutoInc::SaveSettings()
{
    TSMIAutoIncConfig& a = FSettings.AutoIncConfig();
    a.Active = FAllow->isChecked();
    a.Act = static_cast<TSMAutoIncAct>(FAct->currentIndex());
    a.Percent = FPercent->value();
    a.OnlyIncActWithContribs = FOnlyWithContribs->isChecked();
    a.DoubleIncWhenOnlyOneAct = FDouble->isChecked();
    a.MaxActContrib = FMaxContrib->value();
    a.HasMaxInc = FLimit->isChecked();
    a.MaxInc = FMaxInc->value();
}
