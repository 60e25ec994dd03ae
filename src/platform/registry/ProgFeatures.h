#pragma once

// Optional functions switched on per user by values of the registry key
// "Features"; read once.
class TProgFeatures
{
public:
    TProgFeatures();

    // The client data import offers federal-employee data.
    bool FederalImport() const { return FFederalImport; }

private:
    bool FFederalImport = false;
};

// The process-wide switches, read on the first call.
TProgFeatures& ProgFeatures();
