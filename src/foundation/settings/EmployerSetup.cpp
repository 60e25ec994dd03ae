#include "foundation/settings/EmployerSetup.h"

#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/MemIniFile.h"

namespace {
const QString EmployerSection = QStringLiteral("Employer");
}

void TEmployerSetup::LoadSettings(TMemIniFile& aINIFile)
{
    if (Trace::TraceLoggingOn())
        Trace::TraceMethod(QStringLiteral("TEmployerSetup.LoadSettings"));
    try {
        const TMemIniFile& f = aINIFile;
        UseDefaultER = f.ReadBool(EmployerSection, QStringLiteral("UseDefaultER"), false);
        DefaultEmployer = f.ReadInteger(EmployerSection, QStringLiteral("Default"), 4);
        UseDefaultFICAMedicareRates = f.ReadBool(EmployerSection, QStringLiteral("UseDefaultFICAMedicareRates"), true);
        // The older default of 4.2 was a two-year holiday rate; the employee rate is 6.2.
        DefaultFICARate = f.ReadFloat(EmployerSection, QStringLiteral("FICARate"), StandardFICARate);
        DefaultMedicareRate = f.ReadFloat(EmployerSection, QStringLiteral("MedicareRate"), StandardMedicareRate);
        LastERFile = f.ReadInteger(EmployerSection, QStringLiteral("LastID"), -1);
    } catch (const std::exception& e) {
        Trace::TraceValue(QStringLiteral("TEmployerSetup.LoadSettings"), QString::fromUtf8(e.what()));
        throw;
    }
}

void TEmployerSetup::SaveSettings(TMemIniFile& aINIFile)
{
    aINIFile.WriteBool(EmployerSection, QStringLiteral("UseDefaultER"), UseDefaultER);
    aINIFile.WriteInteger(EmployerSection, QStringLiteral("Default"), DefaultEmployer);
    aINIFile.WriteBool(EmployerSection, QStringLiteral("UseDefaultFICAMedicareRates"), UseDefaultFICAMedicareRates);
    aINIFile.WriteFloat(EmployerSection, QStringLiteral("MedicareRate"), DefaultMedicareRate);
    aINIFile.WriteFloat(EmployerSection, QStringLiteral("FICARate"), DefaultFICARate);
    aINIFile.WriteInteger(EmployerSection, QStringLiteral("LastID"), LastERFile);
}
