#pragma once

// One risk questionnaire: its questions and lettered answers with their
// points, the two scores a client's answers make, the portfolios the scores
// lead to (by range, by the scoring grid or by risk profile), and the texts,
// pictures and footnotes of its printed form.

#include "calculators/asset_allocation/AAPortfolios.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TMemIniFile;

enum TAssetAllocPartLoaded { aapQanA, aaProfiles, aapReportData, aapRiskProfile };
using TAssetAllocPartsLoaded = unsigned; // bit n: part n
inline constexpr TAssetAllocPartsLoaded AAPart(TAssetAllocPartLoaded aPart) { return 1u << aPart; }
inline constexpr TAssetAllocPartsLoaded AAAllParts = 0xF;

enum TAAHeaderDisplayOption { aahdoInLine, aahdoSeparatePage };
QString AAHeaderDisplayOptionName(TAAHeaderDisplayOption aOption);

// A picture as stored: the graphic's class name and bytes, and the image read from them.
struct TAAPicture
{
    QString ClassName;
    QByteArray Data;
    QImage Image;
    bool HasGraphic() const { return !Image.isNull(); }
    void Clear() { *this = TAAPicture(); }
    // Reads aData as a graphic of aClassName; false (and empty) when the class
    // is not one we read or the bytes are no picture of it. With aPixelsLeft,
    // the pictures of one text share that many pixels: one past them raises
    // EIniFormatError before it is decoded.
    bool Load(const QString& aClassName, const QByteArray& aData, int64_t* aPixelsLeft = nullptr);
    // The pixels all pictures of one questionnaire text may have together.
    static constexpr int64_t MaxTextPixels = 24'000'000;
    // Graphic classes a questionnaire file may name.
    static bool FileClassKnown(const QString& aClassName);
};

class TAAAnswer : public TAASortable
{
public:
    TAAAnswer(int aID = 0, QString aText = {}, int aSortOrder = 0, double aValue1 = 0, double aValue2 = 0);
    int ID = 0;
    QString Text;
    double Value1 = 0;
    double Value2 = 0;
};

class TAAAnswers : public TASSortableList<TAAAnswer>
{
public:
    TAAAnswer* Add();
    TAAAnswer* Add(int aID, const QString& aText, int aSortOrder, double aValue1, double aValue2);
    TAAAnswer* Add(std::unique_ptr<TAAAnswer> aAnswer);
    TAAAnswer* GetByID(int aID) const;
    double MaxScore1() const;
    double MaxScore2() const;
};

class TAAQuestion : public TAASortable
{
public:
    TAAQuestion(int aID = 0, int aSortOrder = 0, QString aText = {}, QString aNumber = {});
    QString ImageClassName() const { return Picture.HasGraphic() ? Picture.ClassName : QString(); }
    void LoadFromINIFile(const TMemIniFile& aINI, int aIndex, int64_t* aPixelsLeft = nullptr);
    void SaveToINIFile(TMemIniFile& aINI, int aIndex) const;

    int ID = 0;
    QString Number;
    QString Text;
    QString Header;
    QString HeaderText;
    bool HasImage = false;
    TAAPicture Picture;
    int ImageMaxHeight = 0;
    double PrintHeight = 0;
    TAAAnswers Answers;
};

class TAAQuestions : public TASSortableList<TAAQuestion>
{
public:
    TAAQuestion* Add();
    TAAQuestion* Add(int aID, const QString& aNumber, int aSortOrder, const QString& aText);
    TAAQuestion* Add(std::unique_ptr<TAAQuestion> aQuestion);
    TAAQuestion* GetByID(int aID) const;
    void GetAnswerByIdx(int aIndex, TAAQuestion*& aQuestion, TAAAnswer*& aAnswer) const;
    int TotalAnswerCount() const;
    // The scores of answer lines "QuestionID=AnswerID".
    void GetScore(const QStringList& aAnswers, double& aScore1, double& aScore2) const;
    void MaxScore(double& aMax1, double& aMax2) const;
    void LoadFromINIFile(const TMemIniFile& aINI, int64_t* aPixelsLeft = nullptr);
    void SaveToINIFile(TMemIniFile& aINI) const;
};

class TAAFootnote : public TAASortable
{
public:
    TAAFootnote(int aID = 0, int aSortOrder = 0, QString aText = {}, QString aNumber = {});
    int ID = 0;
    QString Number;
    QString Text;
};

class TAAFootnotes : public TASSortableList<TAAFootnote>
{
public:
    TAAFootnote* Add();
    TAAFootnote* Add(int aID, int aSortOrder, const QString& aText, const QString& aNumber);
    TAAFootnote* Add(std::unique_ptr<TAAFootnote> aFootnote);
};

class TAAReportData
{
public:
    bool HasHeader() const;
    void LoadFromINIFile(const TMemIniFile& aINI, int64_t* aPixelsLeft = nullptr);
    void SaveToINIFile(TMemIniFile& aINI) const;

    QStringList Header;
    QStringList BeforeFooter;
    QStringList AfterFooter;
    QStringList PortfolioHeader;
    QStringList PortfolioFooter;
    TAAPicture HeaderPic;
    TAAPicture FooterPic;
    TAAFootnotes Footers;
    TAAHeaderDisplayOption HeaderDisplayOption = aahdoInLine;
    bool HeaderReportQsStartOnNextPage = false;
};

// Risk profiles: one portfolio per span of years before retirement.
struct TAARiskPorfolioYearsOutPortfolio
{
    int YearsOut = 0;
    // Null for a column whose cell names no portfolio of the questionnaire.
    TAAPortfolio* Portfolio = nullptr;
};

class TAASRiskProfileYearsOutPortfolios
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const TAARiskPorfolioYearsOutPortfolio& operator[](int aIndex) const { return FItems.at(aIndex); }
    void Add(const TAARiskPorfolioYearsOutPortfolio& aEntry) { FItems.push_back(aEntry); }
    TAARiskPorfolioYearsOutPortfolio& Add(int aYearsOut, TAAPortfolio* aPortfolio);
    void Clear() { FItems.clear(); }
    TAAPortfolio* GetByYearsOut(int aYears) const;
    QString GetPreRetireRORDescrip(int aYears) const;
    QString GetRetireRORDesrip(int aYears) const;

private:
    std::vector<TAARiskPorfolioYearsOutPortfolio> FItems;
};

class TAARiskProfile : public TAASortable
{
public:
    TAARiskProfile(TAAPortfolios* aPortfolios, int aID, QString aName, bool aDefault);
    int ID = -1;
    QString Name;
    bool DefaultProfile() const { return FDefault; }
    void SetDefaultProfile(bool aValue) { FDefault = aValue; }
    TAASRiskProfileYearsOutPortfolios& Profiles() { return FProfiles; }
    const TAASRiskProfileYearsOutPortfolios& Profiles() const { return FProfiles; }
    TAAPortfolios* Portfolios() const { return FPortfolios; }
    QString PreRetireRORDescrip(int aYears) const;
    QString RetireRORDescrip(int aYears) const;
    // For a profile that owns its portfolio list or has none.
    void Assign(const TAARiskProfile& aSource);
    void Clear();
    void LoadFromINIFile(const TMemIniFile& aINI, const TIntegerList& aYears, int aIndex);
    void SaveToINIFile(TMemIniFile& aINI, int aIndex) const;

private:
    TAAPortfolios* FPortfolios;
    std::unique_ptr<TAAPortfolios> FOwnPortfolios;
    bool FDefault = false;
    TAASRiskProfileYearsOutPortfolios FProfiles;
};

class TAARiskProfiles : public TASSortableList<TAARiskProfile>
{
public:
    explicit TAARiskProfiles(TAAPortfolios* aPortfolios) : FPortfolios(aPortfolios) {}
    TAARiskProfile* Add(std::unique_ptr<TAARiskProfile> aProfile) { return Append(std::move(aProfile)); }
    TAARiskProfile* Add(int aID, const QString& aName, bool aDefault, int aSortOrder);
    TAARiskProfile* GetByID(int aID) const;
    bool GetIDExists(int aID) const { return GetByID(aID) != nullptr; }
    int DefaultID() const;
    // Appends (name, ID) pairs of the profiles that fit the score in the
    // column of aYears; pairs already in aTarget stay.
    void GetRiskProfiles(std::vector<std::pair<QString, int>>& aTarget, int aYears, double aScore) const;
    // The position of the column of aYears; -1 beyond every column.
    int ColumnOf(int aYears) const;
    void LoadFromINIFile(const TMemIniFile& aINI);
    void SaveToINIFile(TMemIniFile& aINI);

    bool Active = false;
    TIntegerList Years;

private:
    TAAPortfolios* FPortfolios;
};

class TAAQuestionnaire
{
public:
    TAAQuestionnaire(int aID = 0, QString aName = {}, TAAPortfolioType aPortfolioMethod = aapmtNormal,
                     TAAStatisticsMethod aStatsMethod = aasmNone, TAAScoringMethod aScoringMethod = aasmStandard,
                     QString aScore1Prefix = {}, QString aScore2Prefix = {}, bool aHasQuestionnaire = true);
    TAAQuestionnaire(const TAAQuestionnaire&) = delete;
    TAAQuestionnaire& operator=(const TAAQuestionnaire&) = delete;

    QString FormattedScore(double aScore1, double aScore2) const;
    // Appends the IDs of the portfolios in range, in list order.
    void GetIDsInRange(TIntegerList& aIDs, double aScore1, double aScore2) const;
    bool FullyLoaded() const;

    // The whole questionnaire from an INI text (its Main section first).
    void LoadFromINI(const TMemIniFile& aINI);
    void SaveToINI(TMemIniFile& aINI);
    // Raises EFileError for a file that is too large or cannot be read.
    void LoadFromFile(const QString& aFileName);
    void SaveToFile(const QString& aFileName);
    // The settings the Main section gives (ID, name, methods, prefixes).
    void LoadMainFromINI(const TMemIniFile& aINI);

    int ID = 0;
    QString Name;
    TAAPortfolioType PortfolioMethod = aapmtNormal;
    TAAScoringMethod ScoringMethod = aasmStandard;
    TAAStatisticsMethod StatsMethod = aasmNone;
    QString Score1Prefix;
    QString Score2Prefix;
    bool HasQuestionnaire = true;
    TAAPortfolios Models;
    TAAQuestions Questions;
    TAAReportData ReportData;
    TAARiskProfiles RiskProfiles;
    TAssetAllocPartsLoaded PartsLoaded = 0;

    // A questionnaire file larger than this is not one of ours.
    static constexpr qint64 MaxFileSize = 8 * 1024 * 1024;
};

class TAAQuestionnaires
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TAAQuestionnaire* operator[](int aIndex) const { return FItems.at(aIndex).get(); }
    TAAQuestionnaire* Add();
    TAAQuestionnaire* Add(int aID, const QString& aName, TAAPortfolioType aPortfolioMethod,
                          TAAStatisticsMethod aStatsMethod, TAAScoringMethod aScoringMethod,
                          const QString& aScore1Prefix, const QString& aScore2Prefix, bool aHasQuestionnaire);
    TAAQuestionnaire* Add(std::unique_ptr<TAAQuestionnaire> aQuestionnaire);
    TAAQuestionnaire* GetByID(int aID) const;
    bool GetIDExists(int aID) const { return GetByID(aID) != nullptr; }
    TAAQuestionnaire* First() const { return FItems.empty() ? nullptr : FItems.front().get(); }
    void DeleteByID(int aID);
    void Clear() { FItems.clear(); }
    // Main/ID and Main/Name of a file; false when it cannot be read.
    static bool GetIDAndNameFromINIFile(const QString& aFileName, int& aID, QString& aName);

private:
    std::vector<std::unique_ptr<TAAQuestionnaire>> FItems;
};
