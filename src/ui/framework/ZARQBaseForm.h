#pragma once

// The base of the program's windows and dialogs: binds the window to the
// "System" settings, gives its editors the range checks, runs AfterCreate once
// after construction and AfterShow after every show (both queued, so every
// derived constructor has finished; dropped when the window is gone), and
// scales pixel sizes by the screen's resolution.

#include <QDialog>
#include <functional>

class TSystemSetup;

using TEditEmployerEvent = std::function<void(QObject* aSender, int aEmployerID)>;

class TZARQBaseForm : public QDialog
{
    Q_OBJECT
public:
    // Raises EConfigError when "System" is not registered.
    explicit TZARQBaseForm(QWidget* aOwner = nullptr, Qt::WindowFlags aFlags = {});
    ~TZARQBaseForm() override;

    // Derived windows call it again for frames and pages they add later.
    void ConfigControls(QWidget* aComp);
    bool AfterCreateCalled() const { return FAfterCreateCalled; }

    TEditEmployerEvent OnEditEmployer;
    void DoEditEmployer(int aEmployerID);

    static bool IsDropDownKey(int aKey);
    double GetPPIScale();
    int ScaleByPPI(int aSize);
    // The pixels per inch the scale follows (the screen's logical resolution).
    static void SetPPIOverride(int aPPI);

    static bool DebugMode();
    static void SetDebugMode(bool aValue);

    TSystemSetup& SystemSetup() const { return *FSystemSetup; }

    // After a change of the screen's resolution: once AfterCreate has run,
    // every chart of the window takes its screen colours again, then
    // AfterDpiChanged runs.
    void DoAfterMonitorDpiChanged();

protected:
    virtual void ConfigControls();
    virtual void AfterCreate();
    virtual void AfterShow() {}
    void showEvent(QShowEvent* aEvent) override;
    bool event(QEvent* aEvent) override;
    // After a change of resolution, once AfterCreate has run.
    virtual void AfterDpiChanged() {}

private:
    TSystemSetup* FSystemSetup = nullptr;
    bool FAfterCreateCalled = false;
    int FLastPPI = 96;
    double FPPIScale = 1.0;
};
