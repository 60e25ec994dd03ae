#pragma once

// The split annuity window over a test client, and the worked case typed in
// as an adviser does: 100,000 today, a first allocation paying 5 years, the
// final allocation growing 5 years to give the principal back, all at 6%.

#include "../CalcWindowTest.h"

#include "calculators/split_annuity/SplitAnnuityForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>

class SplitAnnuityWindowFixture : public CalcWindowTest<TfrmNTierAnnuity>
{
protected:
    void Choose(const char* aCombo, int aIndex)
    {
        auto* box = Find<QComboBox>(aCombo);
        box->setCurrentIndex(aIndex);
        emit box->activated(aIndex);
    }
    TfrmNTierAnnuity& OpenWorkedCase()
    {
        TfrmNTierAnnuity& w = Open();
        TypeWorkedCase();
        return w;
    }
    void TypeWorkedCase()
    {
        auto* dob = Find<QDateEdit>("dteDOB");
        dob->setDate(QDate(1961, 3, 15));
        emit dob->editingFinished();
        Type("curInflation", 0);
        Type("curPrincipal", 100000);
        auto* list = Find<QListWidget>("lbxTiers");
        for (int row = 0; row < 2; ++row) {
            list->setCurrentRow(row);
            Type("curTierAccumROR", 6);
            Type("curTierPayoutROR", 6);
        }
        list->setCurrentRow(0);
        Type("spnTierNumYears", 5);
    }
};
