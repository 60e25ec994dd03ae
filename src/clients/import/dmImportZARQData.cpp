#include "clients/import/dmImportZARQData.h"

#include "clients/import/ImportRecord.h"
#include "clients/import/SMImportClass.h"
#include "clients/import/writer/ImportColumns.h"
#include "database/access/DBAccess.h"
#include "foundation/settings/AgentSetup.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/types/Clock.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/storage/dmEmployer.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/registry/ProgFeatures.h"

#include <QDate>
#include <cmath>

TdmImportZARQData::TdmImportZARQData(TDBAccess& aDB, TSMImportSettings* aSettings)
    : FDB(aDB), FSettings(aSettings), FImportLog(std::make_unique<TImportClientsNotes>()),
      FEmployer(std::make_unique<TEmployer>())
{
    FFederal = ProgFeatures().FederalImport();
    FImportData = std::make_unique<TImportRecord>(FFederal);
}

TdmImportZARQData::~TdmImportZARQData() = default;

void TdmImportZARQData::SetFederalImport(bool aOn)
{
    FFederal = aOn;
    FImportData = std::make_unique<TImportRecord>(aOn);
}

bool TdmImportZARQData::IsFieldImported(const QString& aFieldName, bool aMatched) const
{
    if (!FSettings)
        return false;
    const auto listed = [&](const QStringList& aList) { return aList.contains(aFieldName, Qt::CaseInsensitive); };
    if (!listed(FSettings->ImportedFields()))
        return false;
    // The merge list only narrows what an update of an existing client changes.
    if (aMatched && FSettings->MergeFieldOption == imfoSelectedFields)
        return listed(FSettings->MergeFields());
    return true;
}

bool TdmImportZARQData::CheckValidField(const QString& aFieldName, bool& aValid) const
{
    const TImportFieldDef* f = FImportData->FindField(aFieldName);
    if (!f)
        return false;
    aValid = f->Visible;
    return true;
}

void TdmImportZARQData::Reset() { FImportData->Reset(); }

TdmImportZARQData::TFieldEditor TdmImportZARQData::GetFieldRepositoryItem(bool aEditable, const QString& aFieldName) const
{
    TFieldEditor e;
    const auto is = [&aFieldName](const char* aName) { return aFieldName.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0; };
    const auto same = [](std::initializer_list<const char*> aTexts) {
        QList<QPair<QString, QString>> items;
        for (const char* t : aTexts)
            items.append({QString::fromLatin1(t), QString::fromLatin1(t)});
        return items;
    };
    if (is("RetireAge")) {
        e.Kind = TDefaultEditor::Choice;
        for (int age = 40; age <= 85; ++age)
            e.Items.append({QString::number(age), QString::number(age)});
        e.Items.append({QStringLiteral("SSA Normal Retirement Age"), QStringLiteral("1")});
        return e;
    }
    if (is("Gender")) {
        e.Kind = TDefaultEditor::Choice;
        e.Items = {{QStringLiteral("Female"), QStringLiteral("F")}, {QStringLiteral("Male"), QStringLiteral("M")}};
        return e;
    }
    if (is("FEGLI") || is("FEGLIPostal") || is("FEGLIOptA") || is("FEGLIOptCSpouse")) {
        e.Kind = TDefaultEditor::Choice;
        e.Items = {{QStringLiteral("False"), QStringLiteral("F")}, {QStringLiteral("True"), QStringLiteral("T")}};
        return e;
    }
    if (is("FedEmployeeType")) {
        e.Kind = TDefaultEditor::Choice;
        e.Items = same({"Regular", "FireFighter", "Law Enforcement", "Police Officer", "Air Traffic Controller", "Customs & Border Patrol",
                        "Border Patrol"});
        return e;
    }
    const TImportFieldDef* d = FImportData->FindField(aFieldName);
    if (!d)
        return e;
    // The decimals of a display format: the zeros right after its first point.
    const auto decimals = [](const QString& aFormat) {
        const qsizetype dot = aFormat.indexOf(QLatin1Char('.'));
        int n = 0;
        for (qsizetype i = dot + 1; dot >= 0 && i < aFormat.size() && aFormat.at(i) == QLatin1Char('0'); ++i)
            ++n;
        return n;
    };
    const bool percent = d->DisplayFormat.contains(QLatin1Char('%'));
    switch (d->Type) {
    case TImportFieldType::Boolean: e.Kind = aEditable ? TDefaultEditor::Check : TDefaultEditor::Text; break;
    case TImportFieldType::String: e.Kind = TDefaultEditor::Text; break;
    case TImportFieldType::Memo: e.Kind = TDefaultEditor::Memo; break;
    case TImportFieldType::Date: e.Kind = TDefaultEditor::Date; break;
    case TImportFieldType::Integer: e.Kind = TDefaultEditor::Spin; break;
    case TImportFieldType::Currency:
    case TImportFieldType::Float:
        if (d->Type == TImportFieldType::Currency && !percent)
            e.Kind = TDefaultEditor::Dollar;
        else {
            // A format the field list should not hold gets an editor with its own decimals rather than an error.
            e.Kind = percent ? TDefaultEditor::Percent : TDefaultEditor::Spin;
            e.Decimals = decimals(d->DisplayFormat);
            // A float without a format keeps its fraction.
            if (d->Type == TImportFieldType::Float && d->DisplayFormat.isEmpty())
                e.Decimals = 4;
        }
        if (e.Kind == TDefaultEditor::Dollar)
            e.Decimals = 2;
        break;
    }
    return e;
}

QVariant TdmImportZARQData::GetDefaultFieldValue(const QString& aFieldName) const
{
    const auto is = [&](std::initializer_list<const char*> aNames) {
        for (const char* n : aNames)
            if (aFieldName.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    const int year = DateTime::YearOf(Clock::Now());
    if (is({"State"}))
        return Config().Get<TAgentSetup>().State;
    // Dates proposed relative to today, so the proposals stay in range.
    if (is({"DOB"}))
        return QDate(year - 65, 1, 1);
    if (is({"DOE"}))
        return QDate(year - 35, 1, 1);
    if (is({"RetireDate"}))
        return QDate(year + 1, 1, 1);
    if (is({"Income", "AddIncome", "AddFederalTax"}))
        return 0;
    if (is({"FederalStatus", "StateStatus"}))
        return QStringLiteral("Married");
    if (is({"FederalAllow"}))
        return 2;
    if (is({"StateAllow", "StateAddAllow", "AddStateTax", "Sec125", "QualifiedPlan_1_Dollar", "QualifiedPlan_1_Percent",
            "QualifiedPlan_2_Dollar", "QualifiedPlan_2_Percent", "PensionPlanDollar", "PensionPlanPercent",
            "AfterTaxDeduct", "Current Balance", "QualifiedPlan_1_RothPercent", "QualifiedPlan_1_RothDollar",
            "RothActBalance", "Percent of Income", "Gender", "DBValue"}))
        return 0;
    static const QRegularExpression act(QStringLiteral("^Act #(\\d) (Name|Balance|Contribution|Contribs\\. Per Year)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = act.match(aFieldName); m.hasMatch()) {
        if (m.captured(2).compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Account #") + m.captured(1);
        return 0;
    }
    if (is({"RetireAge"}))
        return 65;
    if (is({"UseSS"}))
        return true;
    if (is({"AutoInc"}))
        return false;
    bool visible = false;
    if (!CheckValidField(aFieldName, visible) || !visible)
        return QString();
    if (is({"SickHours", "TSPContribution", "TSPBalance", "TSPRothContribution", "TSPRothBalance"}))
        return 0;
    return QString();
}

QList<QPair<QString, int>> TdmImportZARQData::GetGroupList() const
{
    QList<QPair<QString, int>> groups;
    auto tx = FDB.CreateTransaction(true);
    auto q = FDB.CreateCursor(tx.get(), QStringLiteral("select Group_Name,Group_Id from GroupInfo order by Group_Name"));
    q->Open();
    for (; !q->Eof(); q->Next())
        groups.append({q->Field(0).AsString(), q->Field(1).AsInteger()});
    q->Close();
    tx->Commit();
    return groups;
}

bool TdmImportZARQData::IsLocalTaxField(const QString& aFieldName) const
{
    const TImportFieldDef* f = FImportData->FindField(aFieldName);
    return f && f->LocalTax;
}

void TdmImportZARQData::UpdateLocalTaxFields(int aEmployerID)
{
    TEmployer employer;
    TdmEmployer(FDB).LoadEmployer(aEmployerID, employer);
    QStringList names;
    const TEmployerLocalTaxes& taxes = employer.LocalTaxes();
    for (int i = 0; i < taxes.ClientPromptCount(); ++i)
        if (const TEmployerLocalTax* t = taxes.GetPromptItems(i))
            names << t->TaxName();
    FImportData->SetLocalTaxFields(names);
}

TImportSettings& TImportSettingsList::Add(int aID, const QString& aName, TDateTime aUpdatedDateTime)
{
    FItems.push_back(std::make_unique<TImportSettings>(aID, aName, aUpdatedDateTime));
    return *FItems.back();
}

int TImportSettingsList::IndexByID(int aID) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)]->ID() == aID)
            return i;
    return -1;
}

void TdmImportZARQData::GetImportSettingsList(TImportSettingsList& aList) const
{
    auto tx = FDB.CreateTransaction(true);
    auto q = FDB.CreateCursor(
        tx.get(), QStringLiteral("select ImportSettings_Id,Name,Updated_Datetime from ImportSettingsInfo order by Name"));
    q->Open();
    for (; !q->Eof(); q->Next())
        aList.Add(q->Field(0).AsInteger(), q->Field(1).AsString(), q->Field(2).AsDateTime());
    q->Close();
    tx->Commit();
}

int TdmImportZARQData::ImportSettingsID(const QString& aName) const
{
    auto tx = FDB.CreateTransaction(true);
    auto q = FDB.CreateCursor(tx.get(),
                              QStringLiteral("select ImportSettings_Id from ImportSettingsInfo where Upper(Name)=:Name"));
    q->ParamByName(QStringLiteral("Name")).SetString(aName.toUpper());
    q->Open();
    const int id = q->Eof() ? -1 : q->Field(0).AsInteger();
    q->Close();
    tx->Commit();
    return id;
}

void TdmImportZARQData::LoadImportSetting(int aID, QString& aValues) const
{
    auto tx = FDB.CreateTransaction(true);
    auto q = FDB.CreateCursor(
        tx.get(), QStringLiteral("select Settings from ImportSettingsInfo where ImportSettings_Id=:ImportSettings_Id"));
    q->ParamByName(QStringLiteral("ImportSettings_Id")).SetInteger(aID);
    q->Open();
    if (!q->Eof())
        aValues = q->Field(0).AsString();
    q->Close();
    tx->Commit();
}

int TdmImportZARQData::SaveImportSettings(const QString& aName, const QString& aValues)
{
    const int id = static_cast<int>(FDB.GeneratorValue(QStringLiteral("GEN_IMPORTSETTINGS_ID"), 1));
    const TDateTime now = Clock::Now();
    auto tx = FDB.CreateTransaction(false);
    auto q = FDB.CreateDSQL(tx.get(), TDBAccess::BuildInsert(QStringLiteral("ImportSettingsInfo"),
                                                             QStringLiteral("Name,Settings,Created_Datetime,"
                                                                            "Updated_Datetime,ImportSettings_Id")));
    q->ParamByName(QStringLiteral("Name")).SetString(aName);
    q->ParamByName(QStringLiteral("Settings")).SetString(aValues);
    q->ParamByName(QStringLiteral("Created_Datetime")).SetDateTime(now);
    q->ParamByName(QStringLiteral("Updated_Datetime")).SetDateTime(now);
    q->ParamByName(QStringLiteral("ImportSettings_Id")).SetInteger(id);
    q->Execute();
    tx->Commit();
    return id;
}

void TdmImportZARQData::UpdateImportSettings(int aID, const QString& aValues)
{
    auto tx = FDB.CreateTransaction(false);
    auto q = FDB.CreateDSQL(tx.get(), TDBAccess::BuildUpdate(QStringLiteral("ImportSettingsInfo"),
                                                             QStringLiteral("Settings,Updated_Datetime"),
                                                             QStringLiteral("ImportSettings_Id=:ImportSettings_Id")));
    q->ParamByName(QStringLiteral("Settings")).SetString(aValues);
    q->ParamByName(QStringLiteral("Updated_Datetime")).SetDateTime(Clock::Now());
    q->ParamByName(QStringLiteral("ImportSettings_Id")).SetInteger(aID);
    q->Execute();
    tx->Commit();
}

void TdmImportZARQData::DeleteImportSettings(int aID)
{
    FDB.DeleteRecord(nullptr, QStringLiteral("ImportSettingsInfo"), QStringLiteral("ImportSettings_Id"), aID);
}
