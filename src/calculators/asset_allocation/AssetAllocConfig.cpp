#include "calculators/asset_allocation/AssetAllocConfig.h"

#include "calculators/asset_allocation/AssetAllocateDM.h"
#include "foundation/types/MemIniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString Section = QStringLiteral("AssetAlloc");

} // namespace

std::function<int()> TAssetAllocConfig::ReleaseDefault = [] {
    try {
        return dmAssetAllocate().DefaultQuestionnaireID();
    } catch (const Exception&) {
        return -1;
    }
};

std::function<std::vector<int>()> TAssetAllocConfig::ListedIDs = [] {
    TQuestionnaireNames names;
    dmAssetAllocate().GetQuestionnaireList(names);
    std::vector<int> ids;
    for (int i = 0; i < names.Count(); ++i)
        ids.push_back(names[i]->ID);
    return ids;
};

TAssetAllocConfig::TAssetAllocConfig(TMemIniFile* aINIFile) : TBaseConfig(aINIFile)
{
}

void TAssetAllocConfig::LoadSettings(TMemIniFile& aINIFile)
{
    QuestionnaireMethod = aINIFile.ReadInteger(Section, QStringLiteral("Method"), 0) == 1 ? aaqmAllQuestions
                                                                                           : aaqmSingleQuestion;
    // The release's default is asked only when nothing is stored.
    if (aINIFile.ValueExists(Section, QStringLiteral("DefaultQuestionnaire")))
        FDefaultQuestionnaireID = aINIFile.ReadInteger(Section, QStringLiteral("DefaultQuestionnaire"), -1);
    else
        FDefaultQuestionnaireID = ReleaseDefault ? ReleaseDefault() : -1;
    ShowAnswersScore = aINIFile.ReadBool(Section, QStringLiteral("ShowQuestionScore"), false);
    SupportPhone = aINIFile.ReadString(Section, QStringLiteral("SupportPhone"), SupportPhone);
    FListConsulted = false;
}

void TAssetAllocConfig::SaveSettings(TMemIniFile& aINIFile)
{
    aINIFile.WriteInteger(Section, QStringLiteral("Method"), QuestionnaireMethod);
    aINIFile.WriteInteger(Section, QStringLiteral("DefaultQuestionnaire"), FDefaultQuestionnaireID);
    aINIFile.WriteBool(Section, QStringLiteral("ShowQuestionScore"), ShowAnswersScore);
    aINIFile.WriteString(Section, QStringLiteral("SupportPhone"), SupportPhone);
}

int TAssetAllocConfig::DefaultQuestionnaireID()
{
    if (FDefaultQuestionnaireID == 0 && !FListConsulted) {
        try {
            const std::vector<int> ids = ListedIDs ? ListedIDs() : std::vector<int>();
            if (!ids.empty())
                FDefaultQuestionnaireID = ids.front();
        } catch (const Exception&) {
        }
        FListConsulted = true;
    }
    return FDefaultQuestionnaireID;
}

TAssetAllocConfig& AssetAllocConfig()
{
    static const bool registered = (RegisterAssetAllocConfig(), true);
    (void)registered;
    return Config().Get<TAssetAllocConfig>(QStringLiteral("AssetAlloc"));
}

void RegisterAssetAllocConfig()
{
    InstallConfigClass(QStringLiteral("AssetAlloc"), ConfigClassOf<TAssetAllocConfig>());
}

TfrmSetupAssetAlloc::TfrmSetupAssetAlloc(QWidget* aOwner) : TfrmSetupBase(aOwner), FConfig(AssetAllocConfig())
{
    setObjectName(ClassName());
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    icbDefaultQuestionnaire = new QComboBox(this);
    icbDefaultQuestionnaire->setObjectName(QStringLiteral("icbDefaultQuestionnaire"));
    icbDefaultQuestionnaire->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    form->addRow(QStringLiteral("Default Questionnaire"), icbDefaultQuestionnaire);
    layout->addLayout(form);
    lcbShowQuestionScore = new QCheckBox(QStringLiteral("Show Each Answer's Score"), this);
    layout->addWidget(lcbShowQuestionScore);
    auto* group = new QGroupBox(QStringLiteral("Questionnaire Method"), this);
    auto* gl = new QVBoxLayout(group);
    lrbSingleQuestion = new QRadioButton(QStringLiteral("Ask One Question per Page"), group);
    lrbAllQuestions = new QRadioButton(QStringLiteral("Ask All Questions on the Same Page"), group);
    gl->addWidget(lrbSingleQuestion);
    gl->addWidget(lrbAllQuestions);
    layout->addWidget(group);
    auto* notes = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Notes: "), this);
    caption->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* note1 = new QLabel(
        QStringLiteral("If the Asset Allocation calculator is open changes will take affect the next time it is opened."), this);
    note1->setWordWrap(true);
    note1->setFixedWidth(300);
    notes->addWidget(caption);
    notes->addWidget(note1);
    notes->addStretch(1);
    layout->addLayout(notes);
    auto* note2 = new QLabel(QStringLiteral("Some questionnaires may not be able to have more than one question per page."), this);
    note2->setWordWrap(true);
    note2->setFixedWidth(300);
    layout->addWidget(note2);
    layout->addStretch(1);
}

void TfrmSetupAssetAlloc::LoadSettings()
{
    const int chosen = FConfig.DefaultQuestionnaireID();
    lcbShowQuestionScore->setChecked(FConfig.ShowAnswersScore);
    lrbAllQuestions->setChecked(FConfig.QuestionnaireMethod == aaqmAllQuestions);
    lrbSingleQuestion->setChecked(FConfig.QuestionnaireMethod != aaqmAllQuestions);
    icbDefaultQuestionnaire->clear();
    TQuestionnaireNames names;
    try {
        dmAssetAllocate().GetQuestionnaireList(names);
    } catch (const Exception&) {
    }
    for (int i = 0; i < names.Count(); ++i)
        icbDefaultQuestionnaire->addItem(names[i]->Name, names[i]->ID);
    const int at = icbDefaultQuestionnaire->findData(chosen);
    icbDefaultQuestionnaire->setCurrentIndex(at >= 0 ? at : (icbDefaultQuestionnaire->count() > 0 ? 0 : -1));
}

void TfrmSetupAssetAlloc::SaveSettings()
{
    const QVariant v = icbDefaultQuestionnaire->currentData();
    FConfig.SetDefaultQuestionnaireID(v.isValid() ? v.toInt() : -1);
    FConfig.ShowAnswersScore = lcbShowQuestionScore->isChecked();
    FConfig.QuestionnaireMethod = lrbAllQuestions->isChecked() ? aaqmAllQuestions : aaqmSingleQuestion;
}
