#pragma once

#include <QString>

// An employer's name and address, filled from the employer's record for the forms export.
struct TEmployerAddressInfo
{
    QString Name;
    QString Address;
    QString City;
    QString State;
    QString Zip;

    void Clear() { *this = TEmployerAddressInfo(); }
    // The first and the second line of Address; empty when missing.
    QString AddressLine1() const { return AddressLine(0); }
    QString AddressLine2() const { return AddressLine(1); }
    QString AddressLine(int aIndex) const;
};
