#include "calculators/asset_allocation/AAQuestionnaireFrame.h"

#include "calculators/asset_allocation/AAQuestionnaire.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/Exceptions.h"
#include "platform/report/ReportRichText.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum { colIndicator, colSelected, colNumber, colText, colScore };

const QColor Unanswered(0xD0, 0x30, 0x30);

} // namespace

TframeAAQuestionnaire::TframeAAQuestionnaire(QWidget* aOwner, TAAQuestionnaireMethod aMethod, bool aShowAnswersScore)
    : QWidget(aOwner), FMethod(aMethod), FShowAnswersScore(aShowAnswersScore)
{
    setObjectName(QStringLiteral("TframeAAQuestionnaire"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rchHeader = new QTextBrowser(this);
    rchHeader->setObjectName(QStringLiteral("rchHeader"));
    rchHeader->setFrameShape(QFrame::NoFrame);
    rchHeader->setVisible(false);
    layout->addWidget(rchHeader);
    lliQuestionHeader = new QLabel(this);
    QFont headerFont = font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.15);
    lliQuestionHeader->setFont(headerFont);
    lliQuestionHeader->setVisible(false);
    layout->addWidget(lliQuestionHeader);
    lliMemo = new QLabel(this);
    lliMemo->setWordWrap(true);
    lliMemo->setVisible(false);
    layout->addWidget(lliMemo);
    grdQandA = new QTreeWidget(this);
    grdQandA->setObjectName(QStringLiteral("grdQandA"));
    grdQandA->setColumnCount(5);
    grdQandA->setHeaderHidden(true);
    grdQandA->setRootIsDecorated(false);
    grdQandA->setWordWrap(true);
    grdQandA->setUniformRowHeights(false);
    grdQandA->setSelectionMode(QAbstractItemView::SingleSelection);
    grdQandA->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdQandA->setColumnWidth(colIndicator, 8);
    grdQandA->setColumnWidth(colSelected, 28);
    grdQandA->setColumnWidth(colNumber, 34);
    grdQandA->header()->setStretchLastSection(false);
    grdQandA->header()->setSectionResizeMode(colText, QHeaderView::Stretch);
    grdQandA->header()->setSectionResizeMode(colScore, QHeaderView::ResizeToContents);
    grdQandA->setColumnHidden(colScore, !FShowAnswersScore);
    grdQandA->installEventFilter(this);
    layout->addWidget(grdQandA, 1);
    liQuestionImage = new QLabel(this);
    liQuestionImage->setAlignment(Qt::AlignCenter);
    liQuestionImage->setVisible(false);
    layout->addWidget(liQuestionImage);
    connect(grdQandA, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* aItem, int) {
        QTreeWidgetItem* parent = aItem ? aItem->parent() : nullptr;
        if (!parent)
            return;
        ChooseAnswer(grdQandA->indexOfTopLevelItem(parent), parent->indexOfChild(aItem));
    });
}

int TframeAAQuestionnaire::QuestionCount() const
{
    return FQuestionnaire ? FQuestionnaire->Questions.Count() : 0;
}

bool TframeAAQuestionnaire::GridVisible() const
{
    return !grdQandA->isHidden();
}

bool TframeAAQuestionnaire::HeaderVisible() const
{
    return !rchHeader->isHidden();
}

void TframeAAQuestionnaire::ShowHeader(bool aSeparatePage)
{
    const TAAReportData& r = FQuestionnaire->ReportData;
    if (!r.HasHeader())
        return;
    QString html;
    try {
        html = ReportRichText::MemoHtml(QVariant(r.Header.join(u'\n')), QString());
    } catch (const Exception&) {
        html = r.Header.join(QStringLiteral("<br>")).toHtmlEscaped();
    }
    rchHeader->setHtml(html);
    rchHeader->setVisible(true);
    const int needed = static_cast<int>(rchHeader->document()->size().height()) + 10;
    if (aSeparatePage) {
        rchHeader->setMinimumHeight(0);
        rchHeader->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        rchHeader->setFixedHeight(std::clamp(needed, 40, 220));
    }
}

void TframeAAQuestionnaire::LoadQuestionnaire(TAAQuestionnaire* aQuestionnaire, int aQuestionNu)
{
    FQuestionnaire = aQuestionnaire;
    ++FLoading;
    rchHeader->setVisible(false);
    lliQuestionHeader->setVisible(false);
    lliMemo->setVisible(false);
    liQuestionImage->setVisible(false);
    grdQandA->clear();
    FRows.clear();
    FActiveQuestion = nullptr;
    if (FQuestionnaire) {
        if (aQuestionNu == 0) {
            LoadQuestion(0, nullptr);
        } else if (FMethod == aaqmAllQuestions) {
            for (int i = 0; i < FQuestionnaire->Questions.Count(); ++i)
                LoadQuestion(aQuestionNu + i, FQuestionnaire->Questions[i]);
        } else if (aQuestionNu <= FQuestionnaire->Questions.Count()) {
            LoadQuestion(aQuestionNu, FQuestionnaire->Questions[aQuestionNu - 1]);
        }
    }
    grdQandA->expandAll();
    --FLoading;
    if (grdQandA->topLevelItemCount() > 0) {
        grdQandA->setCurrentItem(grdQandA->topLevelItem(0));
        grdQandA->setFocus();
    }
}

void TframeAAQuestionnaire::LoadQuestion(int aNumber, TAAQuestion* aQuestion)
{
    const TAAReportData& r = FQuestionnaire->ReportData;
    const bool separate = r.HeaderDisplayOption == aahdoSeparatePage;
    const bool trigger = r.HasHeader() && aNumber == (separate ? 0 : 1);
    bool gridShown = true;
    if (trigger) {
        ShowHeader(separate);
        gridShown = !separate;
    }
    if (aNumber == 0 && !trigger)
        gridShown = false;
    grdQandA->setVisible(gridShown);
    if (!gridShown || !aQuestion) {
        FActiveQuestion = nullptr;
        return;
    }
    TRow row;
    row.Question = aQuestion;
    if (FMethod == aaqmSingleQuestion) {
        const int wanted = ClientAnswerFor(aQuestion->ID);
        for (int j = 0; j < aQuestion->Answers.Count(); ++j)
            if (aQuestion->Answers[j]->ID == wanted)
                row.Chosen = j;
    }
    FRows.push_back(row);
    auto* item = new QTreeWidgetItem(grdQandA);
    item->setText(colNumber, aQuestion->Number.isEmpty() ? QString() : aQuestion->Number + QLatin1Char('.'));
    item->setText(colText, aQuestion->Text);
    item->setFirstColumnSpanned(false);
    QFont bold = item->font(colText);
    bold.setBold(true);
    item->setFont(colText, bold);
    for (int j = 0; j < aQuestion->Answers.Count(); ++j) {
        const TAAAnswer* a = aQuestion->Answers[j];
        auto* child = new QTreeWidgetItem(item);
        child->setText(colNumber, QString(QChar(u'A' + (j % 26))) + QLatin1Char('.'));
        child->setText(colText, a->Text);
        child->setText(colScore, TrimmedValue(a->Value1, 4));
        child->setData(colText, Qt::UserRole, a->ID);
    }
    RefreshRow(static_cast<int>(FRows.size()) - 1);
    lliQuestionHeader->setText(aQuestion->Header);
    lliQuestionHeader->setVisible(!aQuestion->Header.isEmpty());
    lliMemo->setText(aQuestion->HeaderText);
    lliMemo->setVisible(!aQuestion->HeaderText.isEmpty());
    if (aQuestion->Picture.HasGraphic()) {
        QPixmap pix = QPixmap::fromImage(aQuestion->Picture.Image);
        int h = pix.height();
        if (aQuestion->ImageMaxHeight > 0)
            h = std::min(h, aQuestion->ImageMaxHeight);
        h = static_cast<int>(std::lround(h * logicalDpiY() / 96.0));
        liQuestionImage->setPixmap(pix.scaledToHeight(std::max(1, h), Qt::SmoothTransformation));
        liQuestionImage->setVisible(true);
    }
    FActiveQuestion = aQuestion;
}

void TframeAAQuestionnaire::RefreshRow(int aRow)
{
    QTreeWidgetItem* item = grdQandA->topLevelItem(aRow);
    if (!item)
        return;
    const bool red = FRows[aRow].Chosen < 0;
    const QBrush indicator = red ? QBrush(Unanswered) : QBrush();
    item->setBackground(colIndicator, indicator);
    for (int j = 0; j < item->childCount(); ++j) {
        QTreeWidgetItem* child = item->child(j);
        child->setBackground(colIndicator, indicator);
        const bool chosen = FRows[aRow].Chosen == j;
        child->setText(colSelected, chosen ? QStringLiteral("\u25C9") : QStringLiteral("\u25CB"));
        QFont f = child->font(colText);
        f.setBold(chosen);
        child->setFont(colText, f);
    }
}

int TframeAAQuestionnaire::ClientAnswerFor(int aQuestionID) const
{
    const QString prefix = QString::number(aQuestionID) + QLatin1Char('=');
    for (const QString& line : FClientData)
        if (line.startsWith(prefix)) {
            bool ok = false;
            const int v = line.mid(prefix.size()).trimmed().toInt(&ok);
            return ok ? v : -1;
        }
    return -1;
}

void TframeAAQuestionnaire::ChooseAnswer(int aRow, int aAnswer)
{
    if (aRow < 0 || aRow >= RowCount() || aAnswer < 0 || aAnswer >= FRows[aRow].Question->Answers.Count())
        return;
    FChanged = true;
    FRows[aRow].Chosen = aAnswer;
    RefreshRow(aRow);
    UpdateStatus();
}

void TframeAAQuestionnaire::UpdateStatus()
{
    int answered = 0;
    for (const TRow& r : FRows)
        if (r.Chosen >= 0)
            ++answered;
    bool notify = false;
    if (FMethod == aaqmSingleQuestion) {
        if (FRows.size() == 1) {
            const TRow& r = FRows.front();
            const int answerID = r.Chosen >= 0 ? r.Question->Answers[r.Chosen]->ID : -1;
            const QString prefix = QString::number(r.Question->ID) + QLatin1Char('=');
            const QString line = prefix + QString::number(answerID);
            bool found = false;
            for (QString& l : FClientData)
                if (l.startsWith(prefix)) {
                    l = line;
                    found = true;
                }
            if (!found)
                FClientData.append(line);
            if (Trace::TraceLoggingOn())
                Trace::TraceValue(QStringLiteral("FClientData"), FClientData.join(QStringLiteral(", ")));
        }
        FQuestionsAnswered = answered;
        notify = true;
    } else if (answered != FQuestionsAnswered || RowCount() != QuestionCount()) {
        FQuestionsAnswered = answered;
        notify = true;
    }
    if (notify && FLoading == 0 && OnStatusChanged)
        OnStatusChanged();
}

bool TframeAAQuestionnaire::QuestionnaireCompleted() const
{
    if (!FQuestionnaire)
        return false;
    if (FQuestionnaire->ReportData.HeaderDisplayOption == aahdoSeparatePage && FQuestionnaire->ReportData.HasHeader() &&
        FRows.empty())
        return true;
    if (FMethod == aaqmSingleQuestion)
        return FRows.size() == 1 && FRows.front().Chosen >= 0;
    return !FRows.empty() && FQuestionsAnswered == QuestionCount() &&
           std::all_of(FRows.begin(), FRows.end(), [](const TRow& r) { return r.Chosen >= 0; });
}

void TframeAAQuestionnaire::GetQuestionnaireScoring(double& aScore1, double& aScore2) const
{
    aScore1 = 0;
    aScore2 = 0;
    if (!FQuestionnaire)
        return;
    if (FMethod == aaqmAllQuestions) {
        for (const TRow& r : FRows)
            if (r.Chosen >= 0) {
                aScore1 += r.Question->Answers[r.Chosen]->Value1;
                aScore2 += r.Question->Answers[r.Chosen]->Value2;
            }
        return;
    }
    FQuestionnaire->Questions.GetScore(FClientData, aScore1, aScore2);
}

void TframeAAQuestionnaire::SaveClient(QStringList& aAnswers, bool aModifyChangedFlag)
{
    if (FMethod == aaqmSingleQuestion) {
        aAnswers = FClientData;
        return;
    }
    aAnswers.clear();
    for (const TRow& r : FRows)
        if (r.Chosen >= 0)
            aAnswers.append(QStringLiteral("%1=%2").arg(r.Question->ID).arg(r.Question->Answers[r.Chosen]->ID));
    if (aModifyChangedFlag)
        FChanged = false;
}

void TframeAAQuestionnaire::LoadClient(const QStringList& aAnswers)
{
    ++FLoading;
    if (FMethod == aaqmSingleQuestion)
        FClientData = aAnswers;
    const QStringList saved = FClientData;
    FClientData = aAnswers;
    for (int i = 0; i < RowCount(); ++i) {
        TRow& r = FRows[i];
        const int wanted = ClientAnswerFor(r.Question->ID);
        r.Chosen = -1;
        for (int j = 0; j < r.Question->Answers.Count(); ++j)
            if (r.Question->Answers[j]->ID == wanted)
                r.Chosen = j;
        RefreshRow(i);
    }
    if (FMethod == aaqmAllQuestions)
        FClientData = saved;
    UpdateStatus();
    --FLoading;
    FChanged = false;
}

int TframeAAQuestionnaire::FocusedRow() const
{
    if (FMethod == aaqmSingleQuestion)
        return FRows.empty() ? -1 : 0;
    QTreeWidgetItem* item = grdQandA->currentItem();
    if (!item)
        return FRows.empty() ? -1 : 0;
    if (item->parent())
        item = item->parent();
    return grdQandA->indexOfTopLevelItem(item);
}

bool TframeAAQuestionnaire::ProcessKeyStroke(int aKey, Qt::KeyboardModifiers aModifiers)
{
    if (aKey >= Qt::Key_A && aKey <= Qt::Key_Z) {
        const int letter = aKey - Qt::Key_A;
        const int row = FocusedRow();
        if (row >= 0 && letter < FRows[row].Question->Answers.Count()) {
            ChooseAnswer(row, letter);
            if (QTreeWidgetItem* item = grdQandA->topLevelItem(row))
                grdQandA->setCurrentItem(item->child(letter));
            return true;
        }
        if (aKey == Qt::Key_N) {
            if (OnNextPage)
                OnNextPage();
            return true;
        }
        if (aKey == Qt::Key_R) {
            if (OnPriorPage)
                OnPriorPage();
            return true;
        }
        return false;
    }
    if (aKey >= Qt::Key_0 && aKey <= Qt::Key_9) {
        int row = aKey == Qt::Key_0 ? 9 : aKey - Qt::Key_1;
        if (aModifiers & Qt::AltModifier)
            row += 10;
        bool used = false;
        if (QTreeWidgetItem* item = grdQandA->topLevelItem(row)) {
            grdQandA->setCurrentItem(item);
            grdQandA->setFocus();
            used = true;
        }
        UpdateStatus();
        return used;
    }
    return false;
}

void TframeAAQuestionnaire::keyPressEvent(QKeyEvent* aEvent)
{
    if (!ProcessKeyStroke(aEvent->key(), aEvent->modifiers()))
        QWidget::keyPressEvent(aEvent);
}

bool TframeAAQuestionnaire::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == grdQandA && aEvent->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(aEvent);
        if (ProcessKeyStroke(key->key(), key->modifiers()))
            return true;
    }
    return QWidget::eventFilter(aWatched, aEvent);
}
