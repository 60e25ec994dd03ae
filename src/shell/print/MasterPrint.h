#pragma once

// The road of every print command to the print window: the "Print" tab of
// the back-stage view, the print requests of the ribbon and the calculator
// windows, and closing the print job when the adviser leaves the tab.

#include <QObject>

#include <functional>
#include <memory>

class TDBAccess;
class TdmZARQPrint;
class TfrmZARQPrint;
class TfrmZARQPrintable;
class TZARQBackstageView;

class TMasterPrint : public QObject
{
    Q_OBJECT
public:
    // aActivePrintable answers the active calculator window (none without one);
    // aShowBackstage opens or closes the back-stage view.
    TMasterPrint(TZARQBackstageView& aBackstage, std::function<TfrmZARQPrintable*()> aActivePrintable,
                 std::function<void(bool aShow)> aShowBackstage, std::function<TDBAccess*()> aDB,
                 QObject* aParent = nullptr);
    ~TMasterPrint() override;

    int PrintTab() const { return FPrintTab; }
    TfrmZARQPrint* PrintWindow() const { return FPrintWindow; }
    bool PrintRequested() const { return FPrintRequested; }
    bool GeneratingReport() const;

    // "Print" is enabled exactly when the active calculator window can print.
    bool UpdatePrintTabEnabled();
    // Queues a request (the ribbon's "&Print", a calculator's print events).
    void PostRequestPrint();
    void RequestPrint();
    // Fills and prepares the print window for the active calculator window.
    void PrintReports();
    void CreatePrintWindow();
    // Lets a calculator window ask for printing and cancel it.
    void WirePrintable(TfrmZARQPrintable& aWindow);

    // The back-stage view opens: answers the tab it shows (print requests
    // with "Print" enabled open there, everything else at aDefaultTab), and
    // prepares the print window when it is "Print".
    int Opening(int aDefaultTab);
    // The view is about to close, or closed, with "Print" active.
    void Closing();
    void Closed();
    // Frees the print window (settings saved), as at disconnection.
    void FreePrintWindow();

    // Stores the client's pending edits before a generation posts the person
    // rows, as a client save does: the calculator windows' rows first, then
    // the client data module's. A failure is shown and nothing prints.
    // False: something was not saved and the adviser was told; nothing prints.
    std::function<bool()> OnSaveClient;

private:
    void TabChanged(int aIndex);

    TZARQBackstageView& FBackstage;
    std::function<TfrmZARQPrintable*()> FActivePrintable;
    std::function<void(bool)> FShowBackstage;
    std::function<TDBAccess*()> FDB;
    std::unique_ptr<TdmZARQPrint> FCatalogue;
    TfrmZARQPrint* FPrintWindow = nullptr;  // owned by the print page
    QWidget* FPrintPage = nullptr;
    int FPrintTab = -1;
    int FLastTab = -1;
    bool FPrintRequested = false;
    bool FOpening = false;
};
