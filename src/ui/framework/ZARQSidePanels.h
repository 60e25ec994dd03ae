#pragma once

// Side panels at the right edge of a page. A shown panel is either pinned
// beside the page's client area, or auto-hidden: then only its tab shows on
// the right edge, and a click on the tab slides the panel out over the page
// until the mouse leaves it. Its x puts a panel behind its tab. A panel
// hidden by the page shows nothing at all.

#include <QFrame>
#include <QString>
#include <functional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

class TZARQSidePanel : public QFrame
{
    Q_OBJECT
public:
    TZARQSidePanel(const QString& aName, const QString& aCaption, QWidget* aParent);
    QString Name() const { return objectName(); }
    QString Caption() const;
    QWidget* Content() const { return FContent; }
    QToolButton* PinButton() const { return FPin; }
    QToolButton* CloseButton() const { return FClose; }

    std::function<void()> OnPinClicked;
    std::function<void()> OnCloseClicked;
    std::function<void()> OnMouseLeft;
    // The panel is about to slide out.
    std::function<void()> OnActivated;

protected:
    void leaveEvent(QEvent* aEvent) override;

private:
    QLabel* FCaption;
    QToolButton* FPin;
    QToolButton* FClose;
    QWidget* FContent;
};

class TZARQSidePanels : public QWidget
{
    Q_OBJECT
public:
    explicit TZARQSidePanels(QWidget* aParent = nullptr);

    // Where the page puts its own controls.
    QWidget* Client() const { return FClient; }
    TZARQSidePanel* AddPanel(const QString& aName, const QString& aCaption);
    int PanelCount() const { return static_cast<int>(FPanels.size()); }
    TZARQSidePanel* Panel(int aIndex) const { return FPanels.at(static_cast<std::size_t>(aIndex)).Panel; }
    TZARQSidePanel* PanelByName(const QString& aName) const;

    bool PanelVisible(const TZARQSidePanel* aPanel) const;
    void SetPanelVisible(TZARQSidePanel* aPanel, bool aValue);
    bool PanelAutoHide(const TZARQSidePanel* aPanel) const;
    void SetPanelAutoHide(TZARQSidePanel* aPanel, bool aValue);
    // An auto-hidden panel slid out over the page.
    bool PanelSlidOut(const TZARQSidePanel* aPanel) const;
    void SlideOut(TZARQSidePanel* aPanel);
    void SlideIn();
    QToolButton* TabOf(const TZARQSidePanel* aPanel) const;

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    struct TEntry
    {
        TZARQSidePanel* Panel = nullptr;
        QToolButton* Tab = nullptr;
        bool Visible = true;
        bool AutoHide = false;
    };
    TEntry* EntryOf(const TZARQSidePanel* aPanel);
    const TEntry* EntryOf(const TZARQSidePanel* aPanel) const;
    void Relayout();
    void PlaceSlidOut();

    QHBoxLayout* FLayout;
    QWidget* FClient;
    QWidget* FDocked;
    QVBoxLayout* FDockedLayout;
    QWidget* FStrip;
    QVBoxLayout* FStripLayout;
    std::vector<TEntry> FPanels;
    TZARQSidePanel* FSlidOut = nullptr;
};
