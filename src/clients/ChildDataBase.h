#pragma once

// "Database": the light client database tool of the group calculators. It
// works on no client and holds the client group editor and the employer file
// editor side by side as tabs, so an adviser reaches both from the ribbon.

#include "ui/framework/CalcForm.h"

class QTabWidget;
class TfrmEmployer;
class TfrmGroupEditor;

class TfrmChildDataBase : public TCalculateForm
{
    Q_OBJECT
public:
    explicit TfrmChildDataBase(QWidget* aOwner = nullptr);
    static const TCalculateFormClassInfo& ClassInfo();

    bool LoadClient() override { return true; }
    bool GetDataChanged() const override;

    // Nothing of the database tool prints.
    QString GetReportType() const override { return {}; }
    QString GetCoverTitle() const override { return ClassInfo().Name; }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {}; }
    void GetReportInfo(TZARQCalculatorReports&) override {}
    TZARQReportEnabled GetEnableReport(const QString&, const QString&, QString&, const QStringList&) override { return treFalse; }
    bool PreparePrint() override { return false; }

    QTabWidget* Pages() const { return FPages; }
    TfrmGroupEditor& Groups() const { return *FGroups; }
    TfrmEmployer& Employers() const { return *FEmployers; }

private:
    QTabWidget* FPages = nullptr;
    TfrmGroupEditor* FGroups = nullptr;
    TfrmEmployer* FEmployers = nullptr;
};

void RegisterDataBaseWindow();
