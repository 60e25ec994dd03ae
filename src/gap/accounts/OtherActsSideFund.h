#pragma once

// What the Other Accounts page asks of the side fund frame it shows in the
// Quick Gap; the frame itself lives with the Quick Gap.

#include "ui/framework/ZARQBaseFrame.h"

#include <functional>

class TRetireCalcs;

class TOtherActsSideFund : public TZARQBaseFrame
{
    Q_OBJECT
public:
    using TZARQBaseFrame::TZARQBaseFrame;
    virtual void LoadData() = 0;
    virtual void UpdateControls() = 0;
    virtual void AssignFromEditors() = 0;
    virtual void UpdateGlidePaths() = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;

    std::function<void()> OnDataChanged;
    std::function<void(const QString& aSetupName, const QString& aInitDetails)> OnEditSetup;
};

// Given by the Quick Gap to its page; without it the basic page has no side fund.
using TSideFundFactory = std::function<TOtherActsSideFund*(QWidget* aOwner, TRetireCalcs& aRetireCalcs)>;
