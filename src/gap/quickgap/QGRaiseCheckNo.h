#pragma once

// Drop-downs of a Quick Gap person column: on which paycheck (or, with
// monthly pay, in which month) the yearly raise takes effect, and the
// employer's contribution to the person's defined-contribution plan.

#include "ui/framework/ZARQBaseForm.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QWidget;
class TFBDataSet;
class TZARQNumberEdit;

class TfrmQGRaiseCheckNo : public TZARQBaseForm
{
    Q_OBJECT
public:
    // The month a check number outside 1..12 shows.
    static constexpr int DefaultRaiseMonth = 8;

    explicit TfrmQGRaiseCheckNo(QWidget* aOwner = nullptr);

    int PayPerYear() const { return FPayPerYear; }
    void SetPayPerYear(int aValue);
    int RaiseCheckNo() const;
    void SetRaiseCheckNo(int aValue);
    bool MonthMode() const { return FPayPerYear == 12; }

    TZARQNumberEdit* CheckNoEditor() const { return spnRaiseCheckNo; }
    QComboBox* MonthBox() const { return imgRaiseMonth; }
    QWidget* CheckNoRow() const { return liCheckNo; }
    QWidget* MonthRow() const { return liMonth; }

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    void changeEvent(QEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    void ApplyLayout();

    TZARQNumberEdit* spnRaiseCheckNo;
    QComboBox* imgRaiseMonth;
    QWidget* liCheckNo;
    QWidget* liMonth;
    int FPayPerYear = 26;
    int FLastPayPerYear = -1;
};

class TfrmQGERContrib : public TZARQBaseForm
{
    Q_OBJECT
public:
    using TNotify = std::function<void(QObject* aSender)>;

    TfrmQGERContrib(QWidget* aOwner, TFBDataSet& aDataset);

    void Load();
    void Save();
    QString GetDisplayText(bool aIncludePrefix) const;
    void UpdateContribText();

    double MatchPercent() const;
    double MaxMatchPercent() const;
    double PercentContrib() const;
    void SetPercentContrib(double aValue);
    bool ShowMatch() const { return FShowMatch; }
    void SetShowMatch(bool aValue);
    bool ShowPercent() const { return FShowPercent; }
    void SetShowPercent(bool aValue);
    int RequiredWidth();
    int RequiredHeight();

    TNotify OnChanged;
    TNotify OnRequestHeightChange;
    TNotify OnRequestClose;

    QLabel* DescriptionLabel() const { return lliERContrib; }
    TZARQNumberEdit* MatchEditor() const { return curMatchPercent; }
    TZARQNumberEdit* MaxMatchEditor() const { return curMaxMatchPercent; }
    TZARQNumberEdit* PercentEditor() const { return curPercentContrib; }

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    // The description as the plan library words it; empty when nothing is paid.
    QString Description() const;

    TFBDataSet& FDataset;
    QLabel* lliERContrib;
    QGroupBox* lgMatching;
    QWidget* liPercentContrib;
    TZARQNumberEdit* curMatchPercent;
    TZARQNumberEdit* curMaxMatchPercent;
    TZARQNumberEdit* curPercentContrib;
    bool FShowMatch = true;
    bool FShowPercent = true;
    bool FLoading = false;
};
