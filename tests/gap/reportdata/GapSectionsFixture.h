#pragma once

// The report sections' fixtures: the person-information rows of a sample
// household as "heading|sub-heading|prompt|value" lines, and the sample
// households as stored clients printed through the print window to PDF.

#include "../windows/GapPdfPrint.h"
#include "../windows/GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/reportdata/GAdmCalcs.h"
#include "gap/windows/FederalCalcs.h"
#include "platform/report/ReportPipeline.h"

#include "gap/input/BaseAdvPension.h"

#include <gtest/gtest.h>
#include <cmath>

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>

// A person-information row as "heading|sub-heading|prompt|value" (a notation's text as its value).
struct TSectionRows
{
    explicit TSectionRows(const TDataPipeline& aInfo)
    {
        for (int r = 0; r < aInfo.RecordCount(); ++r) {
            const QString value = !aInfo.Value(r, "Data").isNull()          ? aInfo.Value(r, "Data").toString()
                                  : aInfo.Value(r, "IsNotation").toBool()   ? aInfo.Value(r, "Notation").toString()
                                  : aInfo.Value(r, "IsTertiary").toBool()   ? aInfo.Value(r, "TertiaryHeader").toString()
                                                                            : aInfo.Value(r, "Data1").toString();
            Groups << aInfo.Value(r, "CS_ID").toInt();
            Lines << QStringList{aInfo.Value(r, "Header").toString(), aInfo.Value(r, "SubHeader").toString(),
                                 aInfo.Value(r, "Prompt").toString(), value}
                         .join('|');
        }
    }
    // The value of the first row with this prompt in the group, or "<none>".
    QString Value(const QString& aPrompt, int aGroup = -1) const
    {
        for (int i = 0; i < Lines.size(); ++i)
            if ((aGroup < 0 || Groups[i] == aGroup) && Lines[i].section('|', 2, 2) == aPrompt)
                return Lines[i].section('|', 3);
        return QStringLiteral("<none>");
    }
    QStringList InGroup(int aGroup) const
    {
        QStringList rows;
        for (int i = 0; i < Lines.size(); ++i)
            if (Groups[i] == aGroup)
                rows << Lines[i];
        return rows;
    }
    bool Has(const QString& aLine) const { return Lines.contains(aLine); }
    std::string Text() const { return Lines.join('\n').toStdString(); }

    QStringList Lines;
    QList<int> Groups;
};

class GapSectionsTest : public ::testing::Test
{
protected:
    TdmDBCalcs& Over(std::unique_ptr<TSampleHousehold> aHousehold)
    {
        H = std::move(aHousehold);
        Data = std::make_unique<TdmDBCalcs>(*H->Calcs);
        Data->OnGetPersonName = [](TClientSpouse aCS) { return aCS == csClient ? QStringLiteral("Jo") : QStringLiteral("Sam"); };
        Data->OnGetSpouseName = [] { return QStringLiteral("Sam"); };
        Data->PreparePrint();
        return *Data;
    }
    TSectionRows Rows() const { return TSectionRows(*Data->Pipeline("plGapPersonInfo")); }
    QStringList DCValues() const
    {
        const TDataPipeline& p = *Data->Pipeline("plDCValues");
        QStringList rows;
        for (int r = 0; r < p.RecordCount(); ++r) {
            QStringList cells{p.Value(r, "IsHeader").toBool() ? p.Value(r, "Header").toString() : p.Value(r, "Prompt").toString()};
            for (int v = 1; v <= p.Value(r, "ValueCount").toInt(); ++v)
                cells << p.Value(r, QStringLiteral("Value%1").arg(v)).toString();
            rows << cells.join('|');
        }
        return rows;
    }
    // Printed with a wait of 12 months and with one ending a year after the
    // retirement, each flat-taxed and untaxed: aCheck(months, past retirement, tax method).
    template <class F>
    void ForEachWaitAndTaxMethod(F aCheck)
    {
        const double years = H->Calcs->RetireValues().YearsUntilRetire();
        ASSERT_GT(years, 1) << "the wait of a year must end before the retirement";
        for (const int months : {12, int(std::ceil(years * 12)) + 12}) {
            for (const TRetireTaxMethod tax : {rtmFlatTax, rtmNone}) {
                SCOPED_TRACE(QStringLiteral("%1 months, tax method %2").arg(months).arg(int(tax)).toStdString());
                H->Calcs->Settings().SetTaxMethod(tax);
                H->Calcs->RetireValues().Invalidate();
                Data->SetMonthsToWait(months);
                Data->PreparePrint();
                aCheck(months, months != 12, tax);
            }
        }
    }
    std::unique_ptr<TSampleHousehold> H;
    std::unique_ptr<TdmDBCalcs> Data;
};

// The sample households as stored clients, opened in the Gap Analysis from
// its Calculations page and printed through the print window to PDF.
class GapStoredSectionsTest : public GapWindowTest
{
protected:
    enum THousehold { hhTeacher, hhFederal, hhPrivate };
    TfrmGapAnalysis& OpenStored(THousehold aHousehold)
    {
        if (aHousehold != hhFederal) {
            const int id = aHousehold == hhTeacher ? AddClient("Lane", "Jo", "") : AddClient("Reyes", "Jo", "Sam");
            if (aHousehold == hhTeacher)
                StoreSingleTeacher(DB(), id);
            else
                StorePrivateCouple(DB(), id);
            dmMaster().LoadFile(id);
        }
        TfrmGapAnalysis& w = Open();
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        EXPECT_TRUE(w.PrintAvailable());
        return w;
    }
    QString Print(TfrmGapAnalysis& aWindow, const QStringList& aIDs, const QString& aName, QStringList* aErrors = nullptr)
    {
        // The PDF's fonts join "fi" and "fl" into single glyphs; read them back as letters.
        return GapPrintToPdf(aWindow, aIDs, Out.filePath(aName + QStringLiteral(".pdf")), aErrors)
            .join('\n')
            .replace(QChar(0xFB01), QLatin1String("fi"))
            .replace(QChar(0xFB02), QLatin1String("fl"));
    }
    // Turns the window's TSP detail mode on for this test; TearDown puts it back.
    void UseTSPDetailMode(TfrmGapAnalysis& aWindow)
    {
        FDetail = &aWindow.RetireCalcs().Settings().TSPUseDetailMode;
        FSavedDetail = *FDetail;
        *FDetail = true;
    }
    void TearDown() override
    {
        if (FDetail)
            *FDetail = FSavedDetail;
        GapWindowTest::TearDown();
    }
    QTemporaryDir Out;

private:
    bool* FDetail = nullptr;
    bool FSavedDetail = false;
};
