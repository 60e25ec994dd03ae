#pragma once

// The Asset Allocation settings ("AssetAlloc"): how the questionnaire is asked,
// the default questionnaire and whether answers show their points; and the
// settings page "Asset Allocation".

#include "foundation/settings/BaseConfig.h"
#include "ui/framework/SetupBaseForm.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QRadioButton;

enum TAAQuestionnaireMethod { aaqmSingleQuestion = 0, aaqmAllQuestions = 1 };

class TAssetAllocConfig : public TBaseConfig
{
public:
    explicit TAssetAllocConfig(TMemIniFile* aINIFile = nullptr);
    static QString ClassName() { return QStringLiteral("TAssetAllocConfig"); }
    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    // 0 (none chosen) is replaced, on its first read, by the first listed questionnaire.
    int DefaultQuestionnaireID();
    void SetDefaultQuestionnaireID(int aValue) { FDefaultQuestionnaireID = aValue; }

    TAAQuestionnaireMethod QuestionnaireMethod = aaqmSingleQuestion;
    bool ShowAnswersScore = false;
    // The maker's support telephone number the no-questionnaire message names.
    QString SupportPhone = QStringLiteral("1-800-555-0199");

    // The release's default questionnaire, and the listed IDs in list order;
    // the questionnaire database's unless a caller sets others.
    static std::function<int()> ReleaseDefault;
    static std::function<std::vector<int>()> ListedIDs;

private:
    int FDefaultQuestionnaireID = -1;
    bool FListConsulted = false;
};

// The "AssetAlloc" settings object of the settings holder.
TAssetAllocConfig& AssetAllocConfig();
void RegisterAssetAllocConfig();

class TfrmSetupAssetAlloc : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupAssetAlloc(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupAssetAlloc"); }
    static QString ClassCalculatorName() { return QStringLiteral("Asset Allocation"); }
    static int HelpContext() { return 1152; }

    void LoadSettings() override;
    void SaveSettings() override;

    QComboBox* icbDefaultQuestionnaire = nullptr;
    QCheckBox* lcbShowQuestionScore = nullptr;
    QRadioButton* lrbSingleQuestion = nullptr;
    QRadioButton* lrbAllQuestions = nullptr;

private:
    TAssetAllocConfig& FConfig;
};
