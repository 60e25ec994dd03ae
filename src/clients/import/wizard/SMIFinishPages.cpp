#include "clients/import/wizard/SMIFinishPages.h"

#include "clients/import/ImportFieldAvailability.h"
#include "clients/import/ImportRecord.h"
#include "clients/import/SMIConsts.h"
#include "clients/import/SMIProgress.h"
#include "clients/import/SMImportClass.h"
#include "clients/import/dmImportZARQData.h"
#include "clients/import/wizard/SMImportLog.h"
#include "foundation/types/MemIniFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Preview

TframeSMIPagePreview::TframeSMIPagePreview(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData), FGrid(new QTableWidget(this))
{
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSelectionMode(QAbstractItemView::NoSelection);
    FLayout->addWidget(FGrid, 1);
    FError = new QGroupBox(QStringLiteral("Importing data did not succeed. The following message was returned:"), this);
    auto* l = new QVBoxLayout(FError);
    FErrorMsg = new QLabel(FError);
    FErrorMsg->setWordWrap(true);
    FErrorMsg->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->addWidget(FErrorMsg);
    l->addStretch();
    FLayout->addWidget(FError, 1);
    FError->setVisible(false);
}

void TframeSMIPagePreview::FocusPage()
{
    // The file is read anew on each visit, so changes on earlier pages count.
    QString error;
    const bool ok = LoadImportData(error);
    FSettings.ImportedFields() = Fields().GetUsedFields(true, true);
    FGrid->setVisible(ok);
    FError->setVisible(!ok);
    FErrorMsg->setText(error);
    const TImportRecord& rec = FdmImportZARQData.ImportData();
    QList<int> cols;
    for (int i = 0; i < rec.FieldCount(); ++i)
        if (FSettings.ImportedFields().contains(rec.Field(i).Name, Qt::CaseInsensitive))
            cols << i;
    FGrid->clear();
    FGrid->setColumnCount(cols.size());
    FGrid->setRowCount(ok ? rec.RowCount() : 0);
    QStringList headers;
    for (int c : cols)
        headers << rec.Field(c).DisplayLabel();
    FGrid->setHorizontalHeaderLabels(headers);
    for (int r = 0; ok && r < rec.RowCount(); ++r)
        for (int k = 0; k < cols.size(); ++k) {
            const QVariant v = rec.Value(r, cols[k]);
            FGrid->setItem(r, k, new QTableWidgetItem(v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("MM/dd/yyyy"))
                                                                                     : v.toString()));
        }
    FGrid->resizeColumnsToContents();
}

// Group

TframeSMIPageNameGroup::TframeSMIPageNameGroup(QWidget* aOwner, TSMImportSettings& aSettings,
                                               TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData)
{
    QFormLayout* f = AddGroup(QStringLiteral("Client Group"));
    FNameGroup = new QCheckBox(QStringLiteral("Associate Imported Data with a Group"), this);
    FUseNew = new QRadioButton(QStringLiteral("Create a New Group"), this);
    FNewName = new QLineEdit(this);
    FNewName->setMaxLength(50);
    FUseExisting = new QRadioButton(QStringLiteral("Import into an Existing Group"), this);
    FExisting = new QComboBox(this);
    f->addRow(FNameGroup);
    f->addRow(FUseNew, FNewName);
    f->addRow(FUseExisting, FExisting);
    FLayout->addStretch();
    FUseNew->setChecked(true);
    const auto changed = [this] {
        UpdatePage();
        DoDataChanged();
    };
    connect(FNameGroup, &QCheckBox::toggled, this, changed);
    connect(FUseNew, &QRadioButton::toggled, this, changed);
    connect(FUseExisting, &QRadioButton::toggled, this, changed);
    connect(FNewName, &QLineEdit::textChanged, this, changed);
    connect(FExisting, &QComboBox::currentIndexChanged, this, changed);
    UpdatePage();
}

void TframeSMIPageNameGroup::InitializePage()
{
    FExisting->clear();
    for (const auto& [name, id] : FdmImportZARQData.GetGroupList())
        FExisting->addItem(name, id);
    FExisting->setCurrentIndex(-1);
}

bool TframeSMIPageNameGroup::PageOkay() const
{
    if (!FNameGroup->isChecked())
        return true;
    if (FUseNew->isChecked())
        return FNewName->text().size() >= 2;
    if (FUseExisting->isChecked())
        return FExisting->currentData().toInt() > 0;
    return false;
}

void TframeSMIPageNameGroup::UpdatePage()
{
    const bool on = FNameGroup->isChecked();
    FUseNew->setEnabled(on);
    FUseExisting->setEnabled(on);
    FNewName->setEnabled(on && FUseNew->isChecked());
    FExisting->setEnabled(on && FUseExisting->isChecked());
}

void TframeSMIPageNameGroup::LoadFromINIFile(const TMemIniFile& aIF)
{
    ++FLoading;
    const QString s = QStringLiteral("Named Group");
    FNameGroup->setChecked(aIF.ReadBool(s, QStringLiteral("Name Group"), false));
    FNewName->setText(aIF.ReadString(s, QStringLiteral("Group Name"), QString()));
    (aIF.ReadBool(s, QStringLiteral("Existing Group"), false) ? FUseExisting : FUseNew)->setChecked(true);
    FExisting->setCurrentIndex(FExisting->findData(aIF.ReadInteger(s, QStringLiteral("Selected Group"), 0)));
    UpdatePage();
    --FLoading;
}

void TframeSMIPageNameGroup::SaveToINIFile(TMemIniFile& aIF) const
{
    const QString s = QStringLiteral("Named Group");
    aIF.WriteBool(s, QStringLiteral("Name Group"), FNameGroup->isChecked());
    aIF.WriteString(s, QStringLiteral("Group Name"), FNewName->text());
    aIF.WriteBool(s, QStringLiteral("New Group"), FUseNew->isChecked());
    aIF.WriteBool(s, QStringLiteral("Existing Group"), FUseExisting->isChecked());
    aIF.WriteInteger(s, QStringLiteral("Selected Group"), FExisting->currentIndex() < 0 ? -1 : FExisting->currentData().toInt());
}

void TframeSMIPageNameGroup::SaveSettings()
{
    TSMIGroupConfig& g = FSettings.GroupConfig();
    g.CreateNewGroup = FNameGroup->isChecked() && FUseNew->isChecked();
    g.NewGroupName = FNewName->text();
    g.UseExistingGroup = FNameGroup->isChecked() && FUseExisting->isChecked();
    g.ExistingGroupID = FExisting->currentIndex() < 0 ? -1 : FExisting->currentData().toInt();
}

// Import action

TframeSMIPageImportAction::TframeSMIPageImportAction(QWidget* aOwner, TSMImportSettings& aSettings,
                                                     TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData)
{
    QFormLayout* a = AddGroup(QStringLiteral("Import Action Type"));
    const QStringList actions = SMIConsts::ImportActionTexts();
    const char* names[] = {"rbtnActionAddAll", "rbtnActionUpdateAndAdd", "rbtnActionUpdateDoNotAdd",
                           "rbtnActionDoNotUpdateAdd"};
    for (int i = 0; i < 4; ++i) {
        FActions[i] = new QRadioButton(actions.value(i), this);
        FActions[i]->setObjectName(QLatin1String(names[i]));
        a->addRow(FActions[i]);
    }
    FExistsBox = new QGroupBox(QStringLiteral("Record Exists if"), this);
    auto* e = new QVBoxLayout(FExistsBox);
    const QStringList conditions = SMIConsts::RecordExistsTexts();
    for (int i = 0; i < 3; ++i) {
        FConditions[i] = new QRadioButton(conditions.value(i + 1), FExistsBox);
        e->addWidget(FConditions[i]);
    }
    FCaseSensitive = new QCheckBox(QStringLiteral("Names are Case Sensitive when Importing"), FExistsBox);
    e->addWidget(FCaseSensitive);
    FLayout->addWidget(FExistsBox);
    FNote = new QLabel(QStringLiteral("<b>Note</b><br>Data for other accounts will not be imported for clients that "
                                      "already exist."),
                       this);
    FNote->setWordWrap(true);
    FLayout->addWidget(FNote);
    FLayout->addStretch();
    // No action until the adviser chooses one (or stored settings bring one).
    for (QRadioButton* b : {FActions[0], FActions[1], FActions[2], FActions[3], FConditions[0], FConditions[1], FConditions[2]})
        connect(b, &QRadioButton::toggled, this, [this] {
            UpdatePage();
            DoDataChanged();
        });
    UpdatePage();
}

int TframeSMIPageImportAction::GetImportActionType() const
{
    for (int i = 1; i < 4; ++i)
        if (FActions[i]->isChecked())
            return i;
    return iatAlwaysAdd;
}

int TframeSMIPageImportAction::GetRecordExistsCondition() const
{
    // A chosen SSN counts only while it can be chosen: the SSN is imported and an update is asked for.
    if (FConditions[0]->isChecked() && FConditions[0]->isEnabled())
        return ireSSN;
    if (FConditions[1]->isChecked())
        return ireFirstLastName;
    if (FConditions[2]->isChecked())
        return ireFirstLastEmployer;
    return ireUnassigned;
}

bool TframeSMIPageImportAction::PageOkay() const
{
    if (FActions[0]->isChecked())
        return true;
    return GetImportActionType() != iatAlwaysAdd && GetRecordExistsCondition() != ireUnassigned;
}

void TframeSMIPageImportAction::FocusPage()
{
    for (QRadioButton* b : FActions)
        if (b->isChecked())
            b->setFocus();
    UpdatePage();
}

void TframeSMIPageImportAction::UpdatePage()
{
    FExistsBox->setEnabled(GetImportActionType() != iatAlwaysAdd);
    FConditions[0]->setEnabled(Fields().IsFieldUsed(QStringLiteral("SSN")) || FSettings.FieldUsed(QStringLiteral("SSN")));
    FCaseSensitive->setEnabled(FConditions[1]->isChecked() || FConditions[2]->isChecked());
    FNote->setEnabled(HasAdditionalAccountFields());
}

void TframeSMIPageImportAction::LoadFromINIFile(const TMemIniFile& aIF)
{
    ++FLoading;
    const QString s = QStringLiteral("Import Action");
    int t = aIF.ReadInteger(s, QStringLiteral("Type"), 0);
    FActions[t >= 0 && t <= 3 ? t : 0]->setChecked(true);
    const int c = aIF.ReadInteger(s, QStringLiteral("Record Exists Condition"), -1);
    for (QRadioButton* b : FConditions) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    if (c >= 1 && c <= 3)
        FConditions[c - 1]->setChecked(true);
    FCaseSensitive->setChecked(aIF.ReadBool(s, QStringLiteral("Case Sensitive Names"), false));
    UpdatePage();
    --FLoading;
}

void TframeSMIPageImportAction::SaveToINIFile(TMemIniFile& aIF) const
{
    const QString s = QStringLiteral("Import Action");
    aIF.WriteInteger(s, QStringLiteral("Type"), GetImportActionType());
    aIF.WriteInteger(s, QStringLiteral("Record Exists Condition"), GetRecordExistsCondition());
    aIF.WriteBool(s, QStringLiteral("Case Sensitive Names"), FCaseSensitive->isChecked());
}

void TframeSMIPageImportAction::SaveSettings()
{
    FSettings.ImportActionType = static_cast<TSMIImportActionType>(GetImportActionType());
    FSettings.RecordExistsCondition = static_cast<TSMIImportRecordExists>(GetRecordExistsCondition());
    FSettings.RecordExistsCaseSensitive = FCaseSensitive->isChecked();
}

// Merge

TframeSMIPageMergeConfig::TframeSMIPageMergeConfig(QWidget* aOwner, TSMImportSettings& aSettings,
                                                   TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData)
{
    auto* box = new QGroupBox(QStringLiteral("When a Record Exists in the Database"), this);
    auto* l = new QVBoxLayout(box);
    FAll = new QRadioButton(QStringLiteral("Update All Fields when Data is Imported."), box);
    FSelected = new QRadioButton(QStringLiteral("Update Only Selected Fields when Record Exists"), box);
    l->addWidget(FAll);
    l->addWidget(FSelected);
    FLayout->addWidget(box);
    auto* fields = new QGroupBox(QStringLiteral("Selected Field(s) to Update"), this);
    auto* fl = new QVBoxLayout(fields);
    FList = new QListWidget(fields);
    fl->addWidget(FList, 1);
    auto* buttons = new QHBoxLayout;
    auto* all = new QPushButton(QStringLiteral("Select &All"), fields);
    auto* none = new QPushButton(QStringLiteral("Clea&r All"), fields);
    for (QPushButton* b : {all, none}) {
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    fl->addLayout(buttons);
    FLayout->addWidget(fields, 1);
    const auto setAll = [this](Qt::CheckState aState) {
        for (int i = 0; i < FList->count(); ++i)
            FList->item(i)->setCheckState(aState);
        Collect();
    };
    connect(all, &QPushButton::clicked, this, [setAll] { setAll(Qt::Checked); });
    connect(none, &QPushButton::clicked, this, [setAll] { setAll(Qt::Unchecked); });
    connect(FList, &QListWidget::itemChanged, this, [this] {
        if (FLoading == 0)
            Collect();
    });
    for (QRadioButton* b : {FAll, FSelected})
        connect(b, &QRadioButton::toggled, this, [this, fields] {
            fields->setEnabled(FSelected->isChecked());
            DoDataChanged();
        });
    FAll->setChecked(true);
    fields->setEnabled(false);
}

// Only for actions that update existing clients.
bool TframeSMIPageMergeConfig::PageVisible() const
{
    return FSettings.ImportActionType == iatUpdateAdd || FSettings.ImportActionType == iatUpdateOnly;
}

bool TframeSMIPageMergeConfig::PageOkay() const { return FAll->isChecked() || FSelected->isChecked(); }

void TframeSMIPageMergeConfig::FocusPage() { UpdatePage(); }

void TframeSMIPageMergeConfig::UpdatePage()
{
    ++FLoading;
    FList->clear();
    for (const QString& f : TframeSMIBasePage::Fields().GetAssignedFields(true)) {
        auto* item = new QListWidgetItem(f, FList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(FUnmerged.contains(f, Qt::CaseInsensitive) ? Qt::Unchecked : Qt::Checked);
    }
    --FLoading;
}

void TframeSMIPageMergeConfig::Collect()
{
    FUnmerged.clear();
    for (int i = 0; i < FList->count(); ++i)
        if (FList->item(i)->checkState() != Qt::Checked)
            FUnmerged << FList->item(i)->text();
}

void TframeSMIPageMergeConfig::LoadFromINIFile(const TMemIniFile& aIF)
{
    ++FLoading;
    const int t = aIF.ReadInteger(QStringLiteral("MergeAction"), QStringLiteral("Type"), 1);
    (t == 2 ? FSelected : FAll)->setChecked(true);
    FUnmerged.clear();
    const int n = std::clamp(aIF.ReadInteger(QStringLiteral("UnmergedFields"), QStringLiteral("Count"), 0), 0, 1000);
    for (int i = 0; i < n; ++i) {
        const QString f = aIF.ReadString(QStringLiteral("UnmergedFields"), QStringLiteral("Item%1").arg(i), QString());
        if (!f.isEmpty())
            FUnmerged << f;
    }
    --FLoading;
}

void TframeSMIPageMergeConfig::SaveToINIFile(TMemIniFile& aIF) const
{
    aIF.WriteInteger(QStringLiteral("MergeAction"), QStringLiteral("Type"), FSelected->isChecked() ? 2 : (FAll->isChecked() ? 1 : 0));
    aIF.EraseSection(QStringLiteral("UnmergedFields"));
    aIF.WriteInteger(QStringLiteral("UnmergedFields"), QStringLiteral("Count"), FUnmerged.size());
    for (int i = 0; i < FUnmerged.size(); ++i)
        aIF.WriteString(QStringLiteral("UnmergedFields"), QStringLiteral("Item%1").arg(i), FUnmerged[i]);
}

void TframeSMIPageMergeConfig::SaveSettings()
{
    FSettings.MergeFieldOption = FSelected->isChecked() ? imfoSelectedFields : (FAll->isChecked() ? imfoAllFields : imfoNone);
    FSettings.MergeFields().clear();
    for (const QString& f : TframeSMIBasePage::Fields().GetAssignedFields(false))
        if (!FUnmerged.contains(f, Qt::CaseInsensitive))
            FSettings.MergeFields() << f;
}

// Finished

TframeSMIPageFinished::TframeSMIPageFinished(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData)
{
    auto* row = new QHBoxLayout;
    auto* flag = new QLabel(this);
    flag->setPixmap(SMIPicture(TSMIPicture::CheckeredFlag, 128));
    row->addWidget(flag, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    FSave = new QCheckBox(QStringLiteral("Save settings"), this);
    col->addWidget(FSave);
    FNameBox = new QGroupBox(this);
    auto* f = new QFormLayout(FNameBox);
    FName = new QLineEdit(FNameBox);
    FName->setMaxLength(25);
    FOverwrite = new QCheckBox(QStringLiteral("Overwrite Existing Import Settings if it Exist"), FNameBox);
    f->addRow(QStringLiteral("Import Settings Name:"), FName);
    f->addRow(FOverwrite);
    col->addWidget(FNameBox);
    FImport = new QPushButton(QStringLiteral("&Import\nDatabase"), this);
    FImport->setObjectName(QStringLiteral("btnImport"));
    FImport->setIcon(QIcon(SMIPicture(TSMIPicture::DatabaseImport, 48)));
    FImport->setIconSize(QSize(48, 48));
    col->addWidget(FImport, 0, Qt::AlignLeft);
    col->addStretch();
    row->addLayout(col, 1);
    FLayout->addLayout(row, 1);
    connect(FSave, &QCheckBox::toggled, this, [this] {
        if (FLoading == 0)
            UpdatePage();
    });
    connect(FName, &QLineEdit::textChanged, this, [this] { UpdatePage(); });
    connect(FImport, &QPushButton::clicked, this, [this] { ImportData(); });
    ShowLog = [this](QWidget* aOwner) {
        TfrmSMIImportLog log(aOwner);
        log.SetImportLog(&FdmImportZARQData.ImportLog());
        log.exec();
    };
    UpdatePage();
}

void TframeSMIPageFinished::FocusPage() { FSave->setFocus(); }

void TframeSMIPageFinished::UpdatePage()
{
    FNameBox->setEnabled(FSave->isChecked());
    FImport->setEnabled(!FSave->isChecked() || FName->text().trimmed().size() >= 2);
}

void TframeSMIPageFinished::LoadFromINIFile(const TMemIniFile& aIF)
{
    ++FLoading;
    const QString s = QStringLiteral("Import Finished");
    FSave->setChecked(aIF.ReadBool(s, QStringLiteral("Save Settings"), false));
    FName->setText(aIF.ReadString(s, QStringLiteral("Name"), QString()).left(25));
    FOverwrite->setChecked(aIF.ReadBool(s, QStringLiteral("Overwrite"), false));
    UpdatePage();
    --FLoading;
}

void TframeSMIPageFinished::SaveToINIFile(TMemIniFile& aIF) const
{
    const QString s = QStringLiteral("Import Finished");
    aIF.WriteBool(s, QStringLiteral("Save Settings"), FSave->isChecked());
    aIF.WriteString(s, QStringLiteral("Name"), FName->text());
    aIF.WriteBool(s, QStringLiteral("Overwrite"), FOverwrite->isChecked());
}

bool TframeSMIPageFinished::ImportData()
{
    if (FSave->isChecked() && !DoSaveSettingsToDB(FName->text().trimmed(), FOverwrite->isChecked()))
        return false;
    return RunImport();
}

bool TframeSMIPageFinished::RunImport()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TfrmSMIImportProgress progress(this);
    progress.SetStepDescription(QStringLiteral("Importing Client Data to Database"));
    progress.SetStepNumber(2);
    progress.show();
    FdmImportZARQData.AccountCount = FSettings.DataConfig().NumAddActs;
    FdmImportZARQData.OnProgress = [&progress](int aRow, int aCount) {
        progress.SetProgressCount(aCount);
        progress.SetProgressPosition(aRow);
        progress.UpdateControls();
        QApplication::processEvents();
        return progress.Abort();
    };
    bool done = false;
    try {
        FdmImportZARQData.LoadDataSetToDatabase(FSettings.ImportActionType, FSettings.RecordExistsCondition,
                                                FSettings.RecordExistsCaseSensitive);
        done = true;
    } catch (const EImportAborted&) {
        // Cancelled: nothing was written, the wizard stays open.
    } catch (const Exception& e) {
        QApplication::restoreOverrideCursor();
        FdmImportZARQData.OnProgress = {};
        QMessageBox::critical(this, QStringLiteral("Import"),
                              QStringLiteral("The clients were not imported; nothing was written.\n\n") + e.Message());
        return false;
    }
    FdmImportZARQData.OnProgress = {};
    progress.hide();
    QApplication::restoreOverrideCursor();
    if (!done)
        return false;
    if (ShowLog)
        ShowLog(this);
    if (OnRequestClose)
        OnRequestClose();
    return true;
}
