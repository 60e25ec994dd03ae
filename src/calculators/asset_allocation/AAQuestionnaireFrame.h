#pragma once

// The page on which the client answers a risk questionnaire: the optional
// header, the questions with their lettered answers (one question per page or
// all on one page), a question's heading, note and picture, and the answers
// as "QuestionID=AnswerID" lines.

#include "calculators/asset_allocation/AssetAllocConfig.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class TAAQuestion;
class TAAQuestionnaire;

class TframeAAQuestionnaire : public QWidget
{
    Q_OBJECT
public:
    TframeAAQuestionnaire(QWidget* aOwner, TAAQuestionnaireMethod aMethod, bool aShowAnswersScore);

    TAAQuestionnaireMethod Method() const { return FMethod; }
    TAAQuestionnaire* Questionnaire() const { return FQuestionnaire; }
    // Page 0 is the separate header page; in single-question mode n is question n.
    void LoadQuestionnaire(TAAQuestionnaire* aQuestionnaire, int aQuestionNu);
    void LoadClient(const QStringList& aAnswers);
    void SaveClient(QStringList& aAnswers, bool aModifyChangedFlag);
    void GetQuestionnaireScoring(double& aScore1, double& aScore2) const;
    // Letters choose answers (N next, R prior beyond the answers), digits
    // focus questions; true when the key was used.
    bool ProcessKeyStroke(int aKey, Qt::KeyboardModifiers aModifiers = Qt::NoModifier);
    // Chooses answer aAnswer (0 = A) of question row aRow as the user does.
    void ChooseAnswer(int aRow, int aAnswer);

    int QuestionCount() const;
    int QuestionsAnswered() const { return FQuestionsAnswered; }
    bool QuestionnaireCompleted() const;
    bool GridVisible() const;
    bool DataChanged() const { return FChanged; }
    void ClearDataChanged() { FChanged = false; }
    int RowCount() const { return static_cast<int>(FRows.size()); }
    // The chosen answer of a row, -1 for none; whether its indicator is red.
    int ChosenAnswer(int aRow) const { return FRows.at(aRow).Chosen; }
    bool IndicatorRed(int aRow) const { return FRows.at(aRow).Chosen < 0; }
    bool HeaderVisible() const;
    const TAAQuestion* ActiveQuestion() const { return FActiveQuestion; }

    std::function<void()> OnStatusChanged;
    std::function<void()> OnNextPage;
    std::function<void()> OnPriorPage;

    QTextBrowser* rchHeader = nullptr;
    QLabel* lliQuestionHeader = nullptr;
    QLabel* lliMemo = nullptr;
    QTreeWidget* grdQandA = nullptr;
    QLabel* liQuestionImage = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    struct TRow
    {
        TAAQuestion* Question = nullptr;
        int Chosen = -1;
    };
    void LoadQuestion(int aNumber, TAAQuestion* aQuestion);
    void ShowHeader(bool aSeparatePage);
    void RefreshRow(int aRow);
    void UpdateStatus();
    int FocusedRow() const;
    int ClientAnswerFor(int aQuestionID) const;

    TAAQuestionnaireMethod FMethod;
    bool FShowAnswersScore;
    TAAQuestionnaire* FQuestionnaire = nullptr;
    QStringList FClientData;
    std::vector<TRow> FRows;
    int FQuestionsAnswered = -1;
    bool FChanged = false;
    int FLoading = 0;
    TAAQuestion* FActiveQuestion = nullptr;
};
