// Every report the catalogue offers, printed for the stored sample
// households and for a stored client in each calculator with a report, and
// every data field its templates read walked against the pipelines the print
// hands them: a pipeline nobody fills, a field no pipeline declares and a
// declared field blank in every record print nothing and say nothing, so the
// walk lists them. The text of each print goes to ZARQ_PRINT_TEXT_DIR when
// that is set, so two builds' prints can be compared.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"

#include "../../batch/support/ParticipantGenerator.h"
#include "../../engine/projection/households/SampleHouseholds.h"
#include "../../platform/report/ReportTestSupport.h"

#include "batch/window/BatchProcessing.h"
#include "calculators/contribution_limit/MEADataModule.h"
#include "calculators/contribution_limit/MEAForms.h"
#include "calculators/debt/DebtAnalyzer.h"
#include "calculators/pensionmax/PensionMaxCalc.h"
#include "calculators/split_annuity/NTierCalc.h"
#include "calculators/split_annuity/SplitAnnuityForm.h"
#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "foundation/types/Clock.h"
#include "shell/MainForm.h"
#include "ui/framework/CalcForm.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportGenerator.h"
#include "reports/CombinedReport.h"
#include "ui/report/print/ZARQPrint.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Null, or a text of blanks only (a money value in a text field is no text).
bool IsBlank(const QVariant& aValue)
{
    if (aValue.isNull() || !aValue.isValid())
        return true;
    return aValue.typeId() == QMetaType::QString && aValue.toString().trimmed().isEmpty();
}

// The data fields of one template walked against the print's pipelines.
class TFieldWalk
{
public:
    TFieldWalk(const TPipelineSet& aPipelines, QStringList& aFindings) : FPipelines(aPipelines), FFindings(aFindings) {}

    void Walk(const QString& aReportID, const TReportDefinition& aReport, const QString& aOuterPipeline = {})
    {
        const QString pipeline = aReport.Pipeline.isEmpty() ? aOuterPipeline : aReport.Pipeline;
        for (const TReportBand& band : aReport.Bands) {
            if (!band.GroupField.isEmpty())
                Check(aReportID, pipeline, band.GroupField);
            for (const TReportComponent& c : band.Components)
                Walk(aReportID, c, pipeline);
        }
    }

private:
    void Walk(const QString& aReportID, const TReportComponent& aComponent, const QString& aPipeline)
    {
        if (!aComponent.Field.isEmpty())
            Check(aReportID, aComponent.Pipeline.isEmpty() ? aPipeline : aComponent.Pipeline, aComponent.Field);
        for (const TReportComponent& child : aComponent.Children)
            Walk(aReportID, child, aPipeline);
        if (aComponent.SubReport)
            Walk(aReportID, *aComponent.SubReport, aPipeline);
    }

    void Check(const QString& aReportID, const QString& aPipeline, const QString& aField)
    {
        // The generator fills the contents itself.
        if (aPipeline.compare(QLatin1String(TocPipelineName), Qt::CaseInsensitive) == 0)
            return;
        const TDataPipeline* p = FPipelines.Find(aPipeline);
        if (p)
            FRead.insert(ReadKey(p->Name(), aField));
        if (!p) {
            Add(QStringLiteral("%1: pipeline %2 is read and no module fills it").arg(aReportID, aPipeline));
            return;
        }
        const QList<TReportPipelineField> fields = p->Fields();
        const auto it = std::find_if(fields.begin(), fields.end(), [&aField](const TReportPipelineField& f) {
            return f.Name.compare(aField, Qt::CaseInsensitive) == 0;
        });
        if (it == fields.end()) {
            Add(QStringLiteral("%1: %2.%3 is declared by no pipeline").arg(aReportID, aPipeline, aField));
            return;
        }
        if (it->MayBeEmpty || p->RecordCount() == 0)
            return;
        // A pipeline that answers any record (the client's and the adviser's rows) is read on its first ones.
        const int records = std::min(p->RecordCount(), 1000);
        for (int r = 0; r < records; ++r)
            if (!IsBlank(p->Value(r, aField)))
                return;
        Add(QStringLiteral("%1: %2.%3 is blank in every record").arg(aReportID, aPipeline, aField));
    }

public:
    // Every declared field no template read: one blank in every record of
    // a pipeline that has records is listed too, as it would print nothing
    // the day a template reads it.
    void WalkDeclared()
    {
        for (const TDataPipeline* p : FPipelines.All()) {
            if (!p->IsJustInTime() || p->RecordCount() == 0)
                continue;
            const int records = std::min(p->RecordCount(), 1000);
            for (const TReportPipelineField& f : p->Fields()) {
                if (f.MayBeEmpty || FRead.contains(ReadKey(p->Name(), f.Name)))
                    continue;
                bool blank = true;
                for (int r = 0; r < records && blank; ++r)
                    blank = IsBlank(p->Value(r, f.Name));
                if (blank)
                    Add(QStringLiteral("%1.%2 is declared, read by no template and blank in every record").arg(p->Name(), f.Name));
            }
        }
    }

private:
    static QString ReadKey(const QString& aPipeline, const QString& aField)
    {
        return aPipeline.toLower() + QLatin1Char('.') + aField.toLower();
    }

    void Add(const QString& aFinding)
    {
        if (!FFindings.contains(aFinding))
            FFindings << aFinding;
    }

    const TPipelineSet& FPipelines;
    QStringList& FFindings;
    QSet<QString> FRead;
};

// Prints every report the active window offers into aOut/aName.pdf and
// walks their templates' fields into aFindings; the pages' text goes to
// ZARQ_PRINT_TEXT_DIR/aName.txt when that is set.
void PrintEveryOfferedReport(TfrmMaster& aMaster, const QString& aOut, const QString& aName, QStringList& aFindings)
{
    TfrmZARQPrint* print = ShellOpenPrintTab(aMaster);
    ASSERT_NE(print, nullptr) << "the Print tab shows the window's reports";
    QStringList offered = ShellOfferedReports(*print);
    offered.removeDuplicates();
    bool walked = false;
    print->OnGenerating = [&](const TCombinedReportRequest& aRequest, const TCombinedReportBuilder& aBuilder,
                              const TPipelineSet& aPipelines) {
        walked = true;
        TFieldWalk walk(aPipelines, aFindings);
        if (aRequest.Cover)
            walk.Walk(QStringLiteral("cover"), aBuilder.LoadEntry(*aRequest.Cover));
        for (const TCombinedReportItem& item : aRequest.Reports)
            walk.Walk(item.Entry.ReportID(), aBuilder.LoadItem(aRequest, item));
        walk.WalkDeclared();
    };
    aMaster.ShowBackstage(false);
    ShellSpin(50);
    ASSERT_FALSE(offered.isEmpty());
    const QString pdf = QDir(aOut).filePath(aName + QStringLiteral(".pdf"));
    const QStringList pages = ShellPrintFromFileView(aMaster, offered, pdf);
    print->OnGenerating = nullptr;
    EXPECT_FALSE(pages.isEmpty()) << "nothing printed of " << offered.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(walked);
    if (const QString dir = qEnvironmentVariable("ZARQ_PRINT_TEXT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        QFile text(QDir(dir).filePath(aName + QStringLiteral(".txt")));
        if (text.open(QIODevice::WriteOnly | QIODevice::Truncate))
            text.write((QStringLiteral("Reports: ") + offered.join(QLatin1Char(',')) + QLatin1Char('\n') +
                        pages.join(QStringLiteral("\n\f\n")))
                           .toUtf8());
    }
}

struct TWalkHousehold
{
    const char* Name;
    int (*Store)(const QString& aName);
};

// The walk's whole list, beside the prints' texts when they are kept.
void KeepFindings(const QStringList& aFindings, const QString& aName)
{
    const QString dir = qEnvironmentVariable("ZARQ_PRINT_TEXT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QFile file(QDir(dir).filePath(aName + QStringLiteral(".findings")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write((aFindings.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

const TWalkHousehold WalkHouseholds[] = {{"teacher", &ShellStoreSingleTeacher},
                                         {"federal-couple", &ShellStoreFederalCouple},
                                         {"private-couple", &ShellStorePrivateCouple}};

} // namespace

// The walk on a small template: each kind of field that would print blank is
// listed once, read or not, an allowed blank and a field with a value in any
// record are not.
TEST(ReportFieldWalkTest, TheWalkListsEachFieldThatWouldPrintBlank)
{
    using T = TPipelineFieldType;
    TPipelineFieldTable table(QStringLiteral("plPeople"));
    table.Field("Name", T::pftString, [](int aRecord) -> QVariant { return aRecord == 0 ? QStringLiteral("Tess") : QString(); })
        .Field("SpouseName", T::pftString, [](int) -> QVariant { return QString(); })
        .Field("Pension", T::pftCurrency, [](int) -> QVariant { return {}; })
        .Field("Salary", T::pftCurrency, [](int) -> QVariant { return FieldMoney(Currency(52000)); })
        .Field("Bonus", T::pftCurrency, [](int) -> QVariant { return {}; })
        .Field("Nickname", T::pftString, [](int) -> QVariant { return QString(); })
        .Field("Employer", T::pftString, [](int aRecord) -> QVariant { return aRecord == 1 ? QStringLiteral("Acme") : QString(); })
        .MayBeEmpty("SpouseName")
        .MayBeEmpty("Nickname");
    TPipelineSet pipelines;
    pipelines.Add(table.MakePipeline(2));
    const auto field = [](const QString& aPipeline, const QString& aField) {
        TReportComponent c;
        c.Kind = TComponentKind::DataField;
        c.Pipeline = aPipeline;
        c.Field = aField;
        return c;
    };
    TReportDefinition report;
    report.Pipeline = QStringLiteral("plPeople");
    TReportBand detail;
    detail.Components = {field({}, QStringLiteral("name")), field({}, QStringLiteral("SpouseName")),
                         field({}, QStringLiteral("Pension")), field({}, QStringLiteral("Salary")),
                         field({}, QStringLiteral("Age")), field(QStringLiteral("plNobody"), QStringLiteral("Total"))};
    // A sub-report reads its parent's pipeline; the same blank is listed once.
    TReportComponent sub;
    sub.Kind = TComponentKind::SubReport;
    sub.SubReport = std::make_shared<TReportDefinition>();
    TReportBand subBand;
    subBand.Components = {field({}, QStringLiteral("Pension"))};
    sub.SubReport->Bands = {subBand};
    detail.Components.append(sub);
    report.Bands = {detail};
    QStringList findings;
    TFieldWalk walk(pipelines, findings);
    walk.Walk(QStringLiteral("9999"), report);
    // A declared field no template reads is listed once when it is blank in every record.
    walk.WalkDeclared();
    EXPECT_EQ(findings, QStringList({QStringLiteral("9999: plPeople.Pension is blank in every record"),
                                     QStringLiteral("9999: plPeople.Age is declared by no pipeline"),
                                     QStringLiteral("9999: pipeline plNobody is read and no module fills it"),
                                     QStringLiteral("plPeople.Bonus is declared, read by no template and blank in every record")}));
}

// Each stored household's Gap Analysis prints every report it offers.
TEST(ReportFieldWalkTest, EveryGapReportPrintsForTheStoredHouseholds)
{
    if (!ReportTestSupport::HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    QTemporaryDir out;
    QStringList findings;
    for (const TWalkHousehold& household : WalkHouseholds) {
        SCOPED_TRACE(household.Name);
        ShellForgetLogin();
        const int client = household.Store(QStringLiteral("walk-%1/ZARQClientData.FDB").arg(QLatin1String(household.Name)));
        QStringList errors;
        auto master = ShellStartOnClient(errors, client);
        ASSERT_NE(ShellOpenFromRibbon(*master, "TfrmGapAnalysis"), nullptr);
        PrintEveryOfferedReport(*master, out.path(), QStringLiteral("gap-") + QLatin1String(household.Name), findings);
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        master->Action(QStringLiteral("dxbbCloseAll"))->trigger();
        ShellSpin(100);
    }
    KeepFindings(findings, QStringLiteral("gap"));
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

// Every calculator with a report prints every report it offers for the
// stored teacher and for the stored federal couple (Pension Max prints only
// for a person with a beneficiary).
TEST(ReportFieldWalkTest, EveryCalculatorReportPrintsForAStoredClient)
{
    if (!ReportTestSupport::HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    QTemporaryDir out;
    QStringList findings;
    for (const TWalkHousehold& household : {WalkHouseholds[0], WalkHouseholds[1]}) {
        SCOPED_TRACE(household.Name);
        ShellForgetLogin();
        const int client =
            household.Store(QStringLiteral("walk-calculators-%1/ZARQClientData.FDB").arg(QLatin1String(household.Name)));
        QStringList errors;
        auto master = ShellStartOnClient(errors, client);
        ASSERT_EQ(dmMaster().ClientID(), client);
        for (const TCalculateFormClassInfo* c : CalcFormClassList().List()) {
            QAction* button = master->Action(QStringLiteral("calc_") + c->ClassName);
            if (!button || !button->isVisible() || !button->isEnabled())
                continue;
            // Walked above on each household.
            if (c->ClassName == QLatin1String("TfrmGapAnalysis"))
                continue;
            // Their results need a case typed in first (walked below); the database tool has no report.
            if (c->ClassName == QLatin1String("TfrmCalcNTierAnnuity") || c->ClassName == QLatin1String("TfrmChildBatchPaycheck") ||
                c->ClassName == QLatin1String("TfrmChildMEA") || c->ClassName == QLatin1String("TfrmChildDataBase"))
                continue;
            SCOPED_TRACE(c->ClassName.toStdString());
            TCalculateForm* window = ShellOpenFromRibbon(*master, c->ClassName.toLatin1().constData());
            ASSERT_NE(window, nullptr);
            // Pension Max and the debt calculator print what their results tab shows.
            if (auto* pmax = qobject_cast<TfrmPensionMaxCalc*>(window))
                pmax->pgctrlPMax->setCurrentWidget(pmax->tsCalcs);
            else if (auto* debt = qobject_cast<TfrmDebtMinimizer*>(window))
                debt->tabMain->setCurrentIndex(1);
            ShellSpin(100);
            PrintEveryOfferedReport(*master, out.path(), QLatin1String(household.Name) + QLatin1Char('-') + c->ClassName,
                                    findings);
            master->Action(QStringLiteral("dxbbCloseAll"))->trigger();
            ShellSpin(100);
        }
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }
    KeepFindings(findings, QStringLiteral("calculators"));
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

// The calculators whose results need a case typed first: each gets one
// through its window on the stored teacher (the batch window a generated
// population of participants) and prints every report it offers through the
// walk.
TEST(ReportFieldWalkTest, TheCalculatorsThatNeedACasePrintTheirReportsOnceOneIsTyped)
{
    if (!ReportTestSupport::HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    QTemporaryDir out;
    QStringList findings;
    ShellForgetLogin();
    const int client = ShellStoreSingleTeacher(QStringLiteral("walk-typed/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellStartOnClient(errors, client);
    ASSERT_EQ(dmMaster().ClientID(), client);

    {
        SCOPED_TRACE("split annuity");
        auto* window = ShellOpenFromRibbon<TfrmNTierAnnuity>(*master, "TfrmCalcNTierAnnuity");
        ASSERT_NE(window, nullptr);
        // 100,000: a first allocation paying 5 years, the final one growing 5 years, all at 6%.
        ShellTypeNumber(window, "curInflation", 0);
        ShellTypeNumber(window, "curPrincipal", 100000);
        for (int row = 0; row < 2; ++row) {
            window->TierList()->setCurrentRow(row);
            ShellTypeNumber(window, "curTierAccumROR", 6);
            ShellTypeNumber(window, "curTierPayoutROR", 6);
        }
        ASSERT_FALSE(window->Calcs().CalcError()) << window->Calcs().ErrorMsg().toStdString();
        // The results print from the Calculations tab.
        window->Pages()->setCurrentIndex(1);
        ShellSpin(200);
        PrintEveryOfferedReport(*master, out.path(), QStringLiteral("teacher-TfrmCalcNTierAnnuity"), findings);
        master->Action(QStringLiteral("dxbbCloseAll"))->trigger();
        ShellSpin(100);
    }
    {
        SCOPED_TRACE("contribution limit");
        TfrmChildMEA::MessageHook() = [](const QString&) {};
        const TfrmChildMEA::TQuestionHook keepQuestion = TfrmChildMEA::QuestionHook();
        TfrmChildMEA::QuestionHook() = [](const QString&) { return false; };
        auto* window = ShellOpenFromRibbon<TfrmChildMEA>(*master, "TfrmChildMEA");
        ASSERT_NE(window, nullptr);
        // A 403(b) participant of a non-profit with 16 years of service and the 15-year catch-up.
        ShellTypeNumber(window, "edtMEAYear", 2024);
        ShellTypeDate(window, "edtDOB", QDate(1972, 6, 1));
        ShellTypeNumber(window, "edtGrossIncome", 80000);
        ShellTypeNumber(window, "edtYOS", 16);
        ShellTypeNumber(window, "edtPrior403b", 40000);
        window->findChild<QCheckBox*>(QStringLiteral("chkNonProfit"))->setChecked(true);
        window->findChild<QCheckBox*>(QStringLiteral("chkAllow15Year"))->setChecked(true);
        ASSERT_TRUE(window->CalculateMEA());
        ShellSpin(200);
        PrintEveryOfferedReport(*master, out.path(), QStringLiteral("teacher-TfrmChildMEA"), findings);
        master->Action(QStringLiteral("dxbbCloseAll"))->trigger();
        ShellSpin(100);
        TfrmChildMEA::QuestionHook() = keepQuestion;
    }
    {
        SCOPED_TRACE("batch paycheck");
        // A generated population of participants of three employers; the first employer's print.
        TParticipantGenerator generator(11);
        generator.Employers = 3;
        const TParticipantGenerator::TResult made = generator.Write(DBAccess(), 12);
        auto* window = ShellOpenFromRibbon<TfrmChildBatchPaycheck>(*master, "TfrmChildBatchPaycheck");
        ASSERT_NE(window, nullptr);
        window->lrbAllPaychecks->click();
        window->lrbEmployer->click();
        window->lcbEmployer->setCurrentIndex(window->lcbEmployer->findData(made.EmployerIds[0]));
        window->UpdateReportCount();
        ASSERT_GE(window->PaycheckCount(), 2);
        ASSERT_TRUE(window->PrintAvailable());
        PrintEveryOfferedReport(*master, out.path(), QStringLiteral("teacher-TfrmChildBatchPaycheck"), findings);
        master->Action(QStringLiteral("dxbbCloseAll"))->trigger();
        ShellSpin(100);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    KeepFindings(findings, QStringLiteral("typed"));
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}
