#pragma once

// The back-stage "About" page: program, data and database versions, system
// information, the command line and the version history of the client
// database, for what a support call needs.

#include "foundation/types/DateTime.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QMap>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class TDBAccess;

struct TAppVersion
{
    QString FAppVersion;
    TDateTime FExeDate = 0;
    QString FAppType;
    TDateTime FFirstRunDate = 0;
};

class TAppVersions
{
public:
    TAppVersion& Add(const QString& aAppVersion, const QString& aAppType, TDateTime aEXEDate, TDateTime aFirstRunDate);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TAppVersion& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TAppVersion>> FItems;
};

class TdmZARQAbout
{
public:
    explicit TdmZARQAbout(TDBAccess& aDB) : FDB(aDB) {}
    // Newest first.
    void GetAppVersionLog(TAppVersions& aVersions);

private:
    TDBAccess& FDB;
};

// A group whose caption click shows or hides its content.
class TAboutGroup;

class TfrmAboutZARQ : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmAboutZARQ(QWidget* aOwner = nullptr);

    void UpdateControls();
    void SetDBInfo(const QString& aValue);
    void SetPensionFileUpdated(TDateTime aValue);
    void SetTaxFileUpdated(TDateTime aValue);
    void SetReportFileUpdated(TDateTime aValue);
    void LoadVersionHistory();
    void ShowReadme(bool aShow);

    // The value shown for a caption ("Version Number", "Operating System"...).
    QString Value(const QString& aCaption) const;
    QTableWidget* VersionHistory() const { return FVersionHist; }
    QPushButton* ReadmeButton() const { return FReadmeButton; }
    QPlainTextEdit* CommandLine() const { return FCommandLine; }
    // Expands or collapses the group of that caption ("S&ystem Information"...).
    void SetGroupExpanded(const QString& aCaption, bool aExpanded);
    static QString ReadmeFileName();
    static QString MonitorText();

private:
    QLabel* AddValue(TAboutGroup* aGroup, const QString& aCaption);

    QVBoxLayout* FContent;
    QMap<QString, QLabel*> FValues;
    QList<TAboutGroup*> FGroups;
    TAboutGroup* FMonitors = nullptr;
    TAboutGroup* FVersionGroup = nullptr;
    QLabel* FDBConnInfo = nullptr;
    QLabel* FDBInfo = nullptr;
    QPlainTextEdit* FCommandLine = nullptr;
    QTableWidget* FVersionHist = nullptr;
    QPushButton* FReadmeButton = nullptr;
    QGroupBox* FReadmeGroup = nullptr;
    QPlainTextEdit* FReadme = nullptr;
    QWidget* FMain = nullptr;
};
