#pragma once

// Replays checks 1 to n of a paycheck to derive the year-to-date figures the
// 1040 estimate starts from when the adviser types none.

class TPaycheck;

class TYTDPaycheckCalculator
{
public:
    // Runs the replay at once; the paycheck is left at check number 0.
    TYTDPaycheckCalculator(TPaycheck& aPaycheck, int aCheckNu);

    double Income() const { return FIncome; }
    double AddIncome() const { return FAddIncome; }
    double Sec125() const { return FSec125; }
    double TSA() const { return FTSA; }
    double Pension() const { return FPension; }
    double Four57() const { return FFour57; }
    double FederalTaxes() const { return FFederalTaxes; }
    double StateTaxes() const { return FStateTaxes; }

private:
    void Calculate();

    TPaycheck& FPaycheck;
    int FCheckNu;
    double FIncome = 0;
    double FAddIncome = 0;
    double FSec125 = 0;
    double FTSA = 0;
    double FPension = 0;
    double FFour57 = 0;
    double FFederalTaxes = 0;
    double FStateTaxes = 0;
};
