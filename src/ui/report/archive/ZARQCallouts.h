#pragma once

// Hint balloons that point at a control to say what is missing before a task
// can go on, each with its "show next time" choice, and their settings page.

#include "foundation/settings/SetupCallouts.h"
#include "ui/framework/SetupBaseForm.h"

#include <QFrame>
#include <QPointer>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

enum TCalloutAlignment { cpaLeftBottom, cpaLeftCenter, cpaLeftTop, cpaTopLeft, cpaTopCenter, cpaTopRight, cpaRightTop,
                         cpaRightCenter, cpaRightBottom, cpaBottomRight, cpaBottomCenter, cpaBottomLeft };

struct TCalloutMsgItem
{
    TCalloutAlignment Alignment;
    bool Visible;
    QString Title;
    QString Caption;
    QString Msg;
    QString HyperLink;
};
// The message of each type; the tutorial addresses are deployment settings
// (SetCalloutHyperLink), empty until set.
const TCalloutMsgItem& CalloutMsgItem(TCalloutMsgType aType);
void SetCalloutHyperLink(TCalloutMsgType aType, const QString& aAddress);

class TfrmZARQCallouts : public QFrame
{
    Q_OBJECT
public:
    explicit TfrmZARQCallouts(QWidget* aParent = nullptr);
    // Shows the type's balloon beside aControl unless the adviser turned it off.
    void ShowCallout(QWidget* aOwner, QWidget* aControl, TCalloutMsgType aType);
    void HideCallout();
    TCalloutMsgType MsgType() const { return FMsgType; }

    // Opens an address; tests replace it.
    std::function<void(const QString&)> OnOpenLink;

    QLabel *lliCaption, *lliMsg, *lliTutorials;
    QCheckBox* chkShowNextTime;

protected:
    void hideEvent(QHideEvent* aEvent) override;

private:
    TCalloutMsgType FMsgType = cmtSelectReport;
    TSetupCallouts& FSetupCallouts;
};

// The shared hint window, created on first use.
TfrmZARQCallouts& GetCalloutsWindow();
// Frees it (program end, tests).
void FreeCalloutsWindow();

class TframeSetupCallouts : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TframeSetupCallouts(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TframeSetupCallouts"); }
    static QString ClassCalculatorName() { return QStringLiteral("Callout Hints"); }
    static bool ClassRequiresDB() { return false; }

    void LoadSettings() override;
    void SaveSettings() override;
    void chkShowCalloutsClick();
    void btnSelectAllClick();

    QCheckBox* chkShowCallouts;
    QListWidget* clbCallouts;
    QPushButton* btnSelectAll;

private:
    TSetupCallouts& FSetupCallouts;
    int FLoading = 0;
};
