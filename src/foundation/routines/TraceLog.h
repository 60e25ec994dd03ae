#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

// The trace logger as the rest of the program sees it. Foundation code only
// talks to this interface; the real logger (rolling file, TCP listener) lives
// in the platform layer and is installed at start-up, so the foundation
// library never links a platform library. Until one is installed a silent
// logger answers.

// Colour of a category as 0xRRGGBB.
using TTraceColor = uint32_t;

// Where trace output goes. Folders carry a trailing path delimiter.
struct TTraceDestination
{
    bool ViewerActive = false;
    bool LogFileActive = false;
    QString LogFileFolder;
    QString LogFileName;
    int LogFileMaxSizeKB = 10000;
    int LogFileMaxParts = 25;
    bool NetworkActive = false;
    QString NetworkHost;
    uint16_t NetworkPort = 0;
};

class ITraceLogger
{
public:
    virtual ~ITraceLogger() = default;

    virtual QString Category() const = 0;
    virtual void SetCategory(const QString& aCategory) = 0;
    virtual TTraceColor CategoryColor() const = 0;
    virtual void SetCategoryColor(TTraceColor aColor) = 0;

    // Every send masks secrets before anything is written.
    virtual void Send(const QString& aMsg) = 0;
    virtual void Send(const QString& aMsg, const QString& aValue) = 0;
    virtual void Send(const QString& aMsg, const QStringList& aLines) = 0;
    virtual void EnterMethod(const QString& aMethodName) = 0;

    virtual TTraceDestination Destination() const = 0;
    virtual void SetDestination(const TTraceDestination& aDestination) = 0;
};

// The installed logger, or the silent one.
ITraceLogger& TraceLogger();
// Installs aLogger for the rest of the run (null restores the silent logger);
// answers the one it replaces.
std::unique_ptr<ITraceLogger> InstallTraceLogger(std::unique_ptr<ITraceLogger> aLogger);
