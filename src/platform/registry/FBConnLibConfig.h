#pragma once

#include <QString>

// Which Firebird client library serves a database of on-disk structure 10.1
// (flft10) or 12.0 (flft12), for the client database and for the support
// databases. The choice is kept per user in the registry key "Database".
enum TFBLibFileType : int { flft10 = 0, flft12 = 1 };

// The library file of a type, relative to the program's folder, and the
// on-disk structure it serves.
inline constexpr const char* FBLibFileNames[] = {"FB 1.56/libgds.so.0", "FB 3/libfbclient.so.2"};
inline constexpr const char* FBLibODSVersions[] = {"10.1", "12.0"};
// The client library the system installs; used for flft12 when the program
// carries no copy of its own.
inline constexpr const char* SystemFBClientLibrary = "libfbclient.so.2";

const char* FBLibFileTypeName(TFBLibFileType aType);

class TFBConnLibConfig
{
public:
    // Loads the choice from the registry.
    TFBConnLibConfig();

    TFBLibFileType ClientDBLibFileType() const { return FClientDBLibFileType; }
    // Saves a change (while AllowSave); the same type does nothing.
    void SetClientDBLibFileType(TFBLibFileType aValue);
    TFBLibFileType SupportDBLibFileType() const { return FSupportDBLibFileType; }
    bool AllowSave() const { return FAllowSave; }
    void SetAllowSave(bool aValue) { FAllowSave = aValue; }

    // The library to load: the program's folder followed by the type's file;
    // for flft12 without a copy there, the system's client library.
    QString ClientDBLibFileName() const;
    QString SupportDLibBFileName() const;
    QString GetClientDBLibFileName() const { return ClientDBLibFileName(); }
    QString GetSupportDLibBFileName() const { return SupportDLibBFileName(); }

    void SwitchClientDBLibFileType();

    static QString LibFileName(TFBLibFileType aLibFileType);
    static QString LatestODSVersion();
    static bool ValidODSVersion(const QString& aODSVersion);
    static QString LibraryFileFor(TFBLibFileType aLibFileType);

private:
    void Load();
    void Save();

    TFBLibFileType FClientDBLibFileType = flft12;
    TFBLibFileType FSupportDBLibFileType = flft12;
    bool FAllowSave = true;
};

// The process-wide choice, created and loaded on the first call.
TFBConnLibConfig& FBConnLibConfig();
