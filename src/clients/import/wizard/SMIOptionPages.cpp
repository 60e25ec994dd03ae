#include "clients/import/wizard/SMIOptionPages.h"

#include "ui/framework/Editors.h"
#include "clients/import/ImportFieldAvailability.h"
#include "clients/import/ImportRecord.h"
#include "clients/import/SMIConsts.h"
#include "clients/import/SMImportClass.h"
#include "clients/import/dmImportZARQData.h"
#include "foundation/types/MemIniFile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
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
    auto* top = new QHBoxLayout;
    auto* groups = new QVBoxLayout;
    const auto group = [this, groups](const QString& aTitle, QGroupBox*& aBox) {
        aBox = new QGroupBox(aTitle, this);
        auto* l = new QVBoxLayout(aBox);
        groups->addWidget(aBox);
        return l;
    };
    const auto wrapped = [this](const QString& aText) {
        auto* l = new QLabel(aText, this);
        l->setWordWrap(true);
        return l;
    };
    QVBoxLayout* income = group(QStringLiteral("Income"), FIncomeGroup);
    income->addWidget(wrapped(QStringLiteral("ZARQ requires that the value for the paycheck income is an individual "
                                             "paycheck. Select the method to modified the value of the \"Income\" field:")));
    FIncome[icmNone] = new QRadioButton(QStringLiteral("The \"Income\" field is correct. Do not modify the value."), this);
    FIncome[icmPayPerYear] = new QRadioButton(QStringLiteral("Divide the \"Income\" value by the number of paychecks per year."), this);
    FIncome[icmCustom] = new QRadioButton(QStringLiteral("Divide the \"Income\" value by a custom number."), this);
    FCustomChecks = new QSpinBox(this);
    FCustomChecks->setObjectName(QStringLiteral("spnImportNumChecks"));
    FCustomChecks->setRange(1, 52);
    FCustomChecks->setValue(1);
    for (int i = 0; i < 3; ++i) {
        FIncome[i]->setObjectName(QStringLiteral("rbIncomeMethod%1").arg(i));
        income->addWidget(FIncome[i]);
    }
    auto* custom = new QFormLayout;
    custom->addRow(QStringLiteral("Custom number"), FCustomChecks);
    income->addLayout(custom);
    QVBoxLayout* state = group(QStringLiteral("State for Withholding"), FStateGroup);
    FCustomState = new QCheckBox(QStringLiteral("Use the Import State Name for Withholding Taxes"), this);
    state->addWidget(FCustomState);
    QVBoxLayout* sec125 = group(QStringLiteral("Section 125/Cafeteria Plan"), FSec125Group);
    FSec125Checks = new QSpinBox(this);
    FSec125Checks->setObjectName(QStringLiteral("spnDataConvSec125NumChecks"));
    FSec125Checks->setRange(1, 99);
    FSec125Checks->setValue(1);
    auto* sec125Row = new QHBoxLayout;
    sec125Row->addWidget(wrapped(QStringLiteral("Enter the number of paychecks that the value imported to the \"Sec 125\" "
                                                "field represents")), 1);
    sec125Row->addWidget(FSec125Checks);
    sec125->addLayout(sec125Row);
    QVBoxLayout* plan = group(QStringLiteral("Qualified Plan Contribution"), FPlanGroup);
    plan->addWidget(wrapped(QStringLiteral("The qualified plan contribution needs to be a percentage of income (e.g. "
                                           "5.00%). Some imported data may have the value as a fraction (e.g. 0.05). "
                                           "If so, it needs to be converted to a full percentage value. Should %1 "
                                           "convert the qualified plan contribution value?")
                                .arg(QStringLiteral("ZARQ"))));
    FPlan[0] = new QRadioButton(QStringLiteral("Do not convert the value. The value is already correct."), this);
    FPlan[1] = new QRadioButton(QStringLiteral("Convert the value. It needs to be multiplied by 100."), this);
    auto* planButtons = new QButtonGroup(this);
    for (QRadioButton* b : FPlan) {
        planButtons->addButton(b);
        plan->addWidget(b);
    }
    groups->addStretch();
    top->addLayout(groups, 1);
    auto* config = new QToolButton(this);
    config->setObjectName(QStringLiteral("btnConfig"));
    config->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    config->setIconSize(QSize(32, 32));
    auto* menu = new QMenu(config);
    FModifySec125 = menu->addAction(QStringLiteral("Allow Section 125 to be Modified"));
    FModifyPlan = menu->addAction(QStringLiteral("Allow Contribution Percent to be Modified"));
    for (QAction* a : {FModifySec125, FModifyPlan}) {
        a->setCheckable(true);
        a->setToolTip(a->text());
    }
    // The menu opens below the button, its right edge under the button's.
    connect(config, &QToolButton::clicked, this, [config, menu] {
        QPoint at = config->mapToGlobal(QPoint(config->width() - menu->sizeHint().width(), config->height()));
        at.setX(std::max(0, at.x()));
        menu->exec(at);
    });
    top->addWidget(config, 0, Qt::AlignTop);
    FLayout->addLayout(top, 1);
    FIncome[icmNone]->setChecked(true);
    const auto changed = [this] {
        UpdatePage();
        DoDataChanged();
    };
    for (QRadioButton* b : FIncome)
        connect(b, &QRadioButton::toggled, this, changed);
    for (QAction* a : {FModifySec125, FModifyPlan})
        connect(a, &QAction::toggled, this, changed);
    for (QRadioButton* b : FPlan)
        connect(b, &QRadioButton::toggled, this, [this] { DoDataChanged(); });
    UpdatePage();
}

void TframeSMIPageConvertData::UpdatePage()
{
    FIncomeGroup->setEnabled(Fields().IsFieldUsed(QStringLiteral("Income")));
    FCustomChecks->setEnabled(FIncomeGroup->isEnabled() && FIncome[icmCustom]->isChecked());
    FStateGroup->setEnabled(Fields().IsFieldUsed(QStringLiteral("State")));
    FSec125Group->setVisible(FModifySec125->isChecked());
    FSec125Group->setEnabled(Fields().IsFieldUsed(QStringLiteral("Sec125")));
    FPlanGroup->setVisible(FModifyPlan->isChecked());
    FPlanGroup->setEnabled(Fields().IsFieldUsed(QStringLiteral("QualifiedPlan_1_Percent")) ||
                           Fields().IsFieldUsed(QStringLiteral("QualifiedPlan_1_Dollar")));
}

// The qualified plan question, once shown, must be answered; while no plan
// contribution is imported it cannot be, and holds nothing.
bool TframeSMIPageConvertData::PageOkay() const
{
    return !FModifyPlan->isChecked() || !FPlanGroup->isEnabled() || FPlan[0]->isChecked() || FPlan[1]->isChecked();
}

void TframeSMIPageConvertData::SetIncomeMethod(int aMethod)
{
    FIncome[aMethod >= icmNone && aMethod <= icmCustom ? aMethod : icmNone]->setChecked(true);
}

void TframeSMIPageConvertData::SetPlanChoice(int aChoice)
{
    for (QRadioButton* b : FPlan) {
        b->group()->setExclusive(false);
        b->setChecked(false);
        b->group()->setExclusive(true);
    }
    if (aChoice == 1 || aChoice == 2)
        FPlan[aChoice - 1]->setChecked(true);
}

void TframeSMIPageConvertData::LoadFromINIFile(const TMemIniFile& aIF)
{
    ++FLoading;
    FCustomState->setChecked(aIF.ReadBool(KConv, QStringLiteral("AllowCustomState"), false));
    if (aIF.ValueExists(KConv, QStringLiteral("NumChecks"))) {
        // Older settings had one number: 1 meant no change of the income.
        FCustomChecks->setMinimum(1);
        const int n = aIF.ReadInteger(KConv, QStringLiteral("NumChecks"), 1);
        FCustomChecks->setValue(n);
        if (n != 1)
            SetIncomeMethod(icmCustom);
    } else {
        SetIncomeMethod(aIF.ReadInteger(KConv, QStringLiteral("IncomeConversionMethod"), 0));
        FCustomChecks->setMinimum(2);
        FCustomChecks->setValue(aIF.ReadInteger(KConv, QStringLiteral("IncomeCustomChecks"), 2));
    }
    SetPlanChoice(aIF.ReadInteger(KConv, QStringLiteral("QualifiedPlanConversion"), 1));
    FSec125Checks->setValue(aIF.ReadInteger(KConv, QStringLiteral("Sec125NumChecks"), 1));
    FModifySec125->setChecked(aIF.ReadBool(KConv, QStringLiteral("AllowSec125Convert"), false));
    FModifyPlan->setChecked(aIF.ReadBool(KConv, QStringLiteral("AllowContribConvert"), false));
    --FLoading;
    UpdatePage();
}

void TframeSMIPageConvertData::SaveToINIFile(TMemIniFile& aIF) const
{
    aIF.WriteBool(KConv, QStringLiteral("AllowCustomState"), FCustomState->isChecked());
    int m = icmNone;
    if (FIncome[icmPayPerYear]->isChecked())
        m = icmPayPerYear;
    else if (FIncome[icmCustom]->isChecked())
        m = icmCustom;
    aIF.WriteInteger(KConv, QStringLiteral("IncomeConversionMethod"), m);
    aIF.WriteInteger(KConv, QStringLiteral("IncomeCustomChecks"), FCustomChecks->value());
    const int plan = !FModifyPlan->isChecked() ? 1 : FPlan[0]->isChecked() ? 1 : FPlan[1]->isChecked() ? 2 : 0;
    aIF.WriteInteger(KConv, QStringLiteral("QualifiedPlanConversion"), plan);
    aIF.WriteInteger(KConv, QStringLiteral("Sec125NumChecks"), FSec125Checks->value());
    aIF.WriteBool(KConv, QStringLiteral("AllowSec125Convert"), FModifySec125->isChecked());
    aIF.WriteBool(KConv, QStringLiteral("AllowContribConvert"), FModifyPlan->isChecked());
}

void TframeSMIPageConvertData::SaveSettings()
{
    TSMIDataConversion& c = FSettings.DataConversion();
    c.AllowCustomStates = FCustomState->isChecked();
    c.IncomeConvertMethod = FIncome[icmPayPerYear]->isChecked() ? icmPayPerYear
                            : FIncome[icmCustom]->isChecked()   ? icmCustom
                                                                : icmNone;
    c.ImportCustomNumChecks = FCustomChecks->value();
    c.ConvertContribPercent = FModifyPlan->isChecked() && FPlan[1]->isChecked();
    c.ConvertSec125 = FModifySec125->isChecked() && FSec125Checks->value() > 0;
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
        if (!FGrid->item(r, 0)->data(Qt::UserRole).toString().isEmpty() && FGrid->item(r, 0)->checkState() == Qt::Checked)
            list.append({FGrid->item(r, 0)->data(Qt::UserRole).toString(), FGrid->item(r, 1)->text()});
    return list;
}

void TframeSMIPageDefaults::FocusPage() { Rebuild(); }

void TframeSMIPageDefaults::Rebuild()
{
    if (FGrid->rowCount() > 0)
        FValues = Values();
    FSettings.DefaultValues().clear();
    // The fields under their categories: "Information" for tag 3, else "Calculation".
    const QStringList candidates = Fields().GetUnassignedFields();
    const TImportRecord& rec = FdmImportZARQData.ImportData();
    QStringList calculation, information;
    for (const QString& f : candidates) {
        const TImportFieldDef* d = rec.FindField(f);
        (d && d->Tag == 3 ? information : calculation) << f;
    }
    FGrid->clearSpans();
    FGrid->setRowCount(0);
    const auto category = [this](const QString& aName) {
        const int r = FGrid->rowCount();
        FGrid->setRowCount(r + 1);
        auto* head = new QTableWidgetItem(aName);
        head->setFlags(Qt::ItemIsEnabled);
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);
        head->setBackground(FGrid->palette().window());
        FGrid->setItem(r, 0, head);
        FGrid->setSpan(r, 0, 1, 2);
    };
    const auto fieldRow = [this, &rec](const QString& aField) {
        const int r = FGrid->rowCount();
        FGrid->setRowCount(r + 1);
        const TImportFieldDef* d = rec.FindField(aField);
        auto* name = new QTableWidgetItem(d ? d->DisplayLabel() : aField);
        name->setData(Qt::UserRole, aField);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        QString value;
        bool given = false;
        for (const auto& [n, v] : FValues)
            if (n.compare(aField, Qt::CaseInsensitive) == 0) {
                value = v;
                given = true;
            }
        if (!given) {
            const QVariant proposed = FdmImportZARQData.GetDefaultFieldValue(aField);
            value = proposed.typeId() == QMetaType::QDate ? proposed.toDate().toString(QStringLiteral("MM/dd/yyyy"))
                                                          : proposed.toString();
        }
        name->setCheckState(given ? Qt::Checked : Qt::Unchecked);
        FGrid->setItem(r, 0, name);
        FGrid->setItem(r, 1, new QTableWidgetItem(value));
    };
    category(SMIConsts::FieldClassTexts().at(1));
    for (const QString& f : calculation)
        fieldRow(f);
    category(SMIConsts::FieldClassTexts().at(2));
    for (const QString& f : information)
        fieldRow(f);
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
    s->setSuffix(QStringLiteral("%"));
    s->setValue(aValue);
    return s;
}
} // namespace

TframeSMIPageAutoInc::TframeSMIPageAutoInc(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData)
{
    FAllow = new QCheckBox(QStringLiteral("Allow Auto-Increase on Current Contributions"), this);
    FAllow->setObjectName(QStringLiteral("lcbAllowAutoIncrase"));
    FLayout->addWidget(FAllow);
    FAccounts = new QGroupBox(QStringLiteral("Annual Increase Accounts"), this);
    FAccounts->setObjectName(QStringLiteral("lgAutoInc"));
    auto* f = new QFormLayout(FAccounts);
    FAct = new QComboBox(FAccounts);
    FAct->setObjectName(QStringLiteral("icbAutoIncAccount"));
    for (int i = 0; i < SMIConsts::AutoIncActTexts().size(); ++i)
        FAct->addItem(SMIConsts::AutoIncActTexts().at(i), i);
    // Stored text without the keys starts at these; a zero maximum would hold Next.
    FPercent = Percent(FAccounts, 1);
    FOnlyWithContribs = new QCheckBox(QStringLiteral("If the Participant is only making Contributions to One Account, "
                                                     "Only Increase Contributsion to that Account"),
                                      FAccounts);
    FDouble = new QCheckBox(QStringLiteral("Double Increase when Only Increasing One Account"), FAccounts);
    f->addRow(QStringLiteral("Account(s) for Auto-Increase"), FAct);
    f->addRow(QStringLiteral("Annual Increase per Account"), FPercent);
    f->addRow(FOnlyWithContribs);
    f->addRow(FDouble);
    auto* limits = new QGroupBox(QStringLiteral("Limit Increases"), FAccounts);
    auto* lf = new QFormLayout(limits);
    FMaxContrib = Percent(limits, 6);
    FLimit = new QCheckBox(QStringLiteral("Limit Maximum Increase to Each Account"), limits);
    FMaxInc = Percent(limits, 6);
    lf->addRow(QStringLiteral("Limit Maximum Contribution to Each Account"), FMaxContrib);
    lf->addRow(FLimit, FMaxInc);
    FMaxIncError = new QLabel(QStringLiteral("Error: Value for \"Limit Maximum Increase to Each Account\" must be greater "
                                             "than 0%."),
                              limits);
    FMaxIncError->setObjectName(QStringLiteral("lliMaxIncError"));
    FMaxIncError->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    FMaxIncError->setWordWrap(true);
    lf->addRow(FMaxIncError);
    f->addRow(limits);
    FLayout->addWidget(FAccounts);
    FLayout->addStretch();
    const auto changed = [this] {
        if (FLoading > 0)
            return;
        DoDataChanged();
        UpdatePage();
    };
    for (QCheckBox* c : {FAllow, FOnlyWithContribs, FLimit})
        connect(c, &QCheckBox::toggled, this, changed);
    connect(FAct, &QComboBox::currentIndexChanged, this, changed);
    for (QDoubleSpinBox* e : {FPercent, FMaxContrib, FMaxInc})
        connect(e, &QDoubleSpinBox::valueChanged, this, changed);
    UpdatePage();
}

bool TframeSMIPageAutoInc::Used(const char* aField) const
{
    const QString f = QLatin1String(aField);
    return FSettings.FieldUsed(f) || Fields().IsFieldUsed(f);
}

bool TframeSMIPageAutoInc::PageVisible() const
{
    return Used("AutoInc") && (Used("QualifiedPlan_1_Percent") || Used("QualifiedPlan_1_Dollar"));
}

bool TframeSMIPageAutoInc::PageOkay() const
{
    return FMaxContrib->value() != 0 && (!FLimit->isChecked() || FMaxInc->value() != 0);
}

void TframeSMIPageAutoInc::FocusPage()
{
    FAllow->setFocus();
    UpdatePage();
}

void TframeSMIPageAutoInc::UpdatePage()
{
    FAccounts->setEnabled(FAllow->isChecked());
    const bool roth = Used("QualifiedPlan_1_RothPercent") || Used("QualifiedPlan_1_RothDollar");
    FAct->setEnabled(roth);
    FOnlyWithContribs->setEnabled(roth && FAct->currentIndex() == smaiaBoth);
    FDouble->setEnabled(FOnlyWithContribs->isEnabled() && FOnlyWithContribs->isChecked());
    // An account choice the adviser cannot make is the pre-tax account.
    if (!FAct->isEnabled() && FAct->currentIndex() != smaiaPreTax) {
        ++FLoading;
        FAct->setCurrentIndex(smaiaPreTax);
        --FLoading;
        FOnlyWithContribs->setEnabled(false);
        FDouble->setEnabled(false);
    }
    FMaxInc->setEnabled(FLimit->isChecked());
    FMaxContrib->setStyleSheet(FMaxContrib->value() == 0 ? QStringLiteral("color: red;") : QString());
    FMaxIncError->setVisible(FLimit->isChecked() && FMaxInc->value() == 0);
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
    --FLoading;
    UpdatePage();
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
