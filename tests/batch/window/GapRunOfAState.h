#pragma once

// The batch window set for a Participant Gap run of every paycheck, spouses
// included, narrowed by a filter of one state that the run uses.

#include "batch/filters/FilterConditions.h"
#include "batch/filters/FilterModel.h"
#include "batch/window/BatchProcessing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

inline void SetGapRunOfAState(TfrmChildBatchPaycheck& aWindow, const QString& aState)
{
    aWindow.lrbGapAnalysis->click();
    aWindow.lrbAllPaychecks->click();
    aWindow.lcbIncludeSpouse->setChecked(true);
    TFilterManager& filter = aWindow.FilterList().AddFilter(aState);
    auto leaf = TFilterRegistry::Instance().CreateChecked(QStringLiteral("TStateFilter"));
    leaf->SetValue(aState);
    filter.AddFilter(std::move(leaf), nullptr);
    aWindow.comActiveFilter->addItem(aState);
    aWindow.comActiveFilter->setCurrentText(aState);
    aWindow.lcbUseFilter->setChecked(true);
    aWindow.UpdateReportCount();
}
