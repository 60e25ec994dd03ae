#pragma once

// The settings window: the registered pages as a "Category:Page" tree on the
// left, the chosen page on the right. Pages are created on their first visit;
// OK checks every visited page, then saves them all.

#include "foundation/model/ZARQConsts.h"
#include "ui/framework/SetupBaseForm.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmSetup : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmSetup(QWidget* aOwner = nullptr);
    ~TfrmSetup() override;

    bool AllowDB = true;
    QString InitialSetup;
    QString SetupDetails;
    QString SetupScreenInfo;
    bool EmployerChanged() const { return FEmployerChanged; }
    // The path of the focused page.
    QString ActiveSetup() const;
    TSetupChangedDataSet SetupChangedDataSet() const { return FSetupChangedDataSet; }
    TfrmSetupBase* ActivePage() const { return FActiveSetup; }
    const TfrmSetupBaseList& SetupScreens() const { return FSetupScreens; }

    QTreeWidget* Tree() const { return FTree; }
    QLabel* Header() const { return FHeader; }
    QPushButton* OKButton() const { return FOK; }
    QPushButton* CancelButton() const { return FCancel; }
    // Focuses the page node with that path ("Category:Page", any letter case).
    bool SelectSetup(const QString& aPath);

    // Checks, then saves every created page; false (and nothing saved) when a
    // page refuses or a save fails. What OK runs.
    bool SaveSettings();
    // Shows why OK could not save; a warning box unless set (tests).
    std::function<void(const QString& aText)> OnShowProblem;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void accept() override;

private:
    void LoadSetupForms();
    void FocusedNodeChanged(QTreeWidgetItem* aNew, QTreeWidgetItem* aPrevious);
    void UpdateActiveSetupEditor(QTreeWidgetItem* aNode);
    QTreeWidgetItem* FindNodeByCaption(const QString& aPath) const;
    static QString NodePath(const QTreeWidgetItem* aNode);
    void ShowProblem(const QString& aText);

    QTreeWidget* FTree;
    QLabel* FHeader;
    QStackedWidget* FEditor;
    QPushButton* FOK;
    QPushButton* FCancel;
    TfrmSetupBaseList FSetupScreens;
    TfrmSetupBase* FActiveSetup = nullptr;
    TSetupChangedDataSet FSetupChangedDataSet;
    bool FEmployerChanged = false;
    bool FCreated = false;
    bool FLoaded = false;
    bool FMovingFocus = false;
};
