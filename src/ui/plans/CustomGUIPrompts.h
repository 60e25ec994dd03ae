#pragma once

// The custom prompt frame: a window that never shows itself, builds the
// prompt editors and places them into a layout group of its host's page,
// arranged by prompt groups, with captions and help pictures. The links point
// at the host's own prompt values, so every committed edit reaches them.

#include "ui/plans/CustomPromptBaseForm.h"

#include <QFrame>

class QBoxLayout;
class QLabel;

// A group of a host page's layout: an optional caption and border, its items
// (prompt items and groups) in a row or a column.
class TPromptLayoutGroup : public QFrame
{
    Q_OBJECT
public:
    explicit TPromptLayoutGroup(QWidget* aParent = nullptr);

    int Tag = 0;
    void SetCaption(const QString& aCaption);
    QString Caption() const;
    void SetShowBorder(bool aValue);
    bool ShowBorder() const { return FShowBorder; }
    void SetHorizontal(bool aValue);
    bool Horizontal() const { return FHorizontal; }

    void AddItem(QWidget* aItem);
    const QList<QWidget*>& Items() const { return FItems; }
    // Takes the item out of the group (the caller frees it).
    void RemoveItem(QWidget* aItem);
    bool HasVisibleItem() const;

private:
    QLabel* FCaption;
    QWidget* FContent;
    QBoxLayout* FLayout;
    QList<QWidget*> FItems;
    bool FShowBorder = false;
    bool FHorizontal = false;
};

// One item of a layout group: a caption beside a control, or a caption alone.
class TPromptLayoutItem : public QWidget
{
    Q_OBJECT
public:
    TPromptLayoutItem(QWidget* aControl, const QString& aCaption, int aCaptionWidth, bool aShowCaption,
                      Qt::Alignment aAlignHorz, QWidget* aParent = nullptr);
    QWidget* Control() const { return FControl; }
    QLabel* CaptionLabel() const { return FCaptionLabel; }
    QString Caption() const;

private:
    QWidget* FControl;
    QLabel* FCaptionLabel = nullptr;
};

class TfrmCustomGUIPrompts : public TfrmCustomPromptBaseForm
{
    Q_OBJECT
public:
    TfrmCustomGUIPrompts(QWidget* aOwner, TPromptLayoutGroup* aParentGroup);
    ~TfrmCustomGUIPrompts() override;
    static QString ClassName() { return QStringLiteral("TfrmCustomGUIPrompts"); }
    QString FormClassName() const override { return ClassName(); }

    TPromptLayoutGroup* ParentGroup() const { return FParentGroup; }
    void SetParentGroup(TPromptLayoutGroup* aGroup);

    void CreateCustomPrompts(const TCustomPromptDefMgr& aPromptMgr, TCustomPromptDatas& aPromptData);
    void UpdateCustomPrompts(const TCustomPromptDefMgr& aPromptMgr);
    void BeginUpdate();
    void EndUpdate();

    void Reset() override;
    void AfterCalcUpdateControls() override;

    // The group of a prompt group id, searched depth-first from ParentGroup.
    TPromptLayoutGroup* FindPromptGroup(int aGroupID) const;
    // The layout item that holds the control, searched depth-first.
    TPromptLayoutItem* FindLayoutItem(const QWidget* aControl) const;

    Qt::Alignment FCaptionAlignHorz = Qt::AlignLeft;
    std::function<void(QObject* aSender, QWidget* aControl)> OnRemoveComp;

protected:
    void DoDataChanged() override;
    void ComponentRemoving(QWidget* aControl) override;

private:
    TPromptLayoutGroup* GetPromptGroup(int aGroupID);
    void PlacePrompt(const TCustomPromptDef& aPromptDef, QWidget* aEditor, const QList<QWidget*>& aAddControls);
    void AddLayoutItem(TPromptLayoutGroup* aTarget, const TCustomPromptDef& aPromptDef, QWidget* aControl);
    void UpdatePromptValues();
    void ReleaseItems(TPromptLayoutGroup* aGroup);

    QPointer<TPromptLayoutGroup> FParentGroup;
    TCustomPromptGroups FGroups;
    int FUpdateCount = 0;
    int FCaptionWidth = 100;
};

// Rebuilds the frame from the definitions and the host's value list; a null
// or empty manager leaves the host's group hidden.
void ConfigureCustomPrompts(const TCustomPromptDefMgr* aPromptMgr, TfrmCustomGUIPrompts& afrmGUI,
                            TCustomPromptDatas& aPromptData);

// Hides every group without a visible item, from aGroup down.
void HideEmptyGroups(TPromptLayoutGroup* aGroup);
