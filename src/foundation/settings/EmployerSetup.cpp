#include "foundation/settings/EmployerSetup.h"

#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/MemIniFile.h"

namespace {
const QString Section = QStringLiteral("Employer");
}

void TEmployerSetup::LoadSettings(TMemIniFile& aINIFile)
{
    if (Trace::TraceLoggingOn())
        Trace::TraceMethod(QStringLiteral("TEmployerSetup.LoadSettings"));
    try {
        const TMemIniFile& f = aINIFile;
        UseDefaultER = f.ReadBool(Section, QStringLiteral("UseDefaultER"), false);
        DefaultEmployer = f.ReadInteger(Section, QStringLiteral("Default"), 4);
        UseDefaultFICAMedicareRates = f.ReadBool(Section, QStringLiteral("UseDefaultFICAMedicareRates"), true);
        // The older default of 4.2 was a two-year holiday rate; the employee rate is 6.2.
        DefaultFICARate = f.ReadFloat(Section, QStringLiteral("FICARate"), StandardFICARate);
        DefaultMedicareRate = f.ReadFloat(Section, QStringLiteral("MedicareRate"), StandardMedicareRate);
        LastERFile = f.ReadInteger(Section, QStringLiteral("LastID"), -1);
    } catch (const std::exception& e) {
        Trace::TraceValue(QStringLiteral("TEmployerSetup.LoadSettings"), QString::fromUtf8(e.what()));
        throw;
    }
}

void TEmployerSetup::SaveSettings(TMemIniFile& aINIFile)
{
    aINIFile.WriteBool(Section, QStringLiteral("UseDefaultER"), UseDefaultER);
    aINIFile.WriteInteger(Section, QStringLiteral("Default"), DefaultEmployer);
    aINIFile.WriteBool(Section, QStringLiteral("UseDefaultFICAMedicareRates"), UseDefaultFICAMedicareRates);
    aINIFile.WriteFloat(Section, QStringLiteral("MedicareRate"), DefaultMedicareRate);
    aINIFile.WriteFloat(Section, QStringLiteral("FICARate"), DefaultFICARate);
    aINIFile.WriteInteger(Section, QStringLiteral("LastID"), LastERFile);
}
