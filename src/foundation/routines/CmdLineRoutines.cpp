#include "foundation/routines/CmdLineRoutines.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <optional>

extern char** environ;

namespace CmdLine {

namespace {

struct TKeptAnswer
{
    bool Known = false;
    bool Value = false;
};

struct TState
{
    std::optional<QStringList> Arguments;
    TKeptAnswer LogData;
    TKeptAnswer ShowStartMsgs;
};

TState& State()
{
    static TState state;
    return state;
}

QStringList ProcessArguments()
{
    if (QCoreApplication::instance())
        return QCoreApplication::arguments();
    // Before the application object exists the kernel still knows them.
    QFile file(QStringLiteral("/proc/self/cmdline"));
    QStringList out;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray all = file.readAll();
        for (const QByteArray& part : all.split('\0'))
            out.append(QString::fromLocal8Bit(part));
        if (!out.isEmpty() && out.back().isEmpty())
            out.removeLast();
    }
    return out;
}

// The parameter as HasCmdLineSwitch sees it: without surrounding double
// quotes, trimmed.
QString Prepared(const QString& aParam)
{
    QString p = aParam.trimmed();
    if (p.size() >= 2 && p.startsWith(u'"') && p.endsWith(u'"'))
        p = p.mid(1, p.size() - 2);
    else if (p.startsWith(u'"'))
        p = p.mid(1);
    return p.trimmed();
}

QString NamePart(const QString& aPrepared)
{
    const qsizetype colon = aPrepared.indexOf(u':');
    return (colon < 0 ? aPrepared : aPrepared.left(colon)).trimmed();
}

bool SameAscii(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

QString EnvironmentValue(const QString& aName)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& key : env.keys())
        if (SameAscii(key, aName))
            return env.value(key);
    return QString();
}

// Replaces the text between the first two '%' (and both signs) by that
// environment variable's value.
QString ExpandEnvironment(const QString& aValue)
{
    const qsizetype first = aValue.indexOf(u'%');
    if (first < 0)
        return aValue;
    const qsizetype second = aValue.indexOf(u'%', first + 1);
    if (second < 0)
        return aValue;
    const QString name = aValue.mid(first + 1, second - first - 1);
    return aValue.left(first) + EnvironmentValue(name) + aValue.mid(second + 1);
}

bool Ask(TKeptAnswer& aKept, const char* aSwitch)
{
    if (!aKept.Known) {
        aKept.Value = ParamSwitchExists(QString::fromLatin1(aSwitch));
        aKept.Known = true;
    }
    return aKept.Value;
}

} // namespace

QStringList CommandLine()
{
    auto& state = State();
    return state.Arguments ? *state.Arguments : ProcessArguments();
}

void SetCommandLine(const QStringList& aArguments)
{
    auto& state = State();
    state.Arguments = aArguments;
    state.LogData = {};
    state.ShowStartMsgs = {};
}

void ResetCommandLine()
{
    auto& state = State();
    state.Arguments.reset();
    state.LogData = {};
    state.ShowStartMsgs = {};
}

bool ParamSwitchExists(const QString& aText)
{
    const QStringList args = CommandLine();
    for (qsizetype i = 1; i < args.size(); ++i)
        if (SameAscii(args[i], aText))
            return true;
    return false;
}

bool HasCmdLineSwitch(const QString& aSwitch)
{
    const QStringList args = CommandLine();
    for (qsizetype i = 1; i < args.size(); ++i)
        if (SameAscii(NamePart(Prepared(args[i])), aSwitch))
            return true;
    return false;
}

QString GetCmdLineSwitchValue(const QString& aSwitch)
{
    const QStringList args = CommandLine();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString p = Prepared(args[i]);
        if (!SameAscii(NamePart(p), aSwitch))
            continue;
        const qsizetype colon = p.indexOf(u':');
        if (colon < 0)
            return QString();
        return ExpandEnvironment(p.mid(colon + 1)).trimmed();
    }
    return QString();
}

int GetEnvironmentList(QStringList* aList)
{
    if (aList)
        aList->clear();
    if (!environ)
        return 0;
    qsizetype size = 0;
    for (char** e = environ; *e; ++e) {
        const QString line = QString::fromLocal8Bit(*e);
        if (aList)
            aList->append(line);
        size += line.size() + 1;
    }
    return static_cast<int>(size + 1);
}

bool LogData() { return Ask(State().LogData, SwitchDebug); }

void SetDebugMode(bool aValue)
{
    State().LogData = {true, aValue};
}

bool ShowStartMsgs() { return Ask(State().ShowStartMsgs, SwitchShowStartMsgs); }

bool ShowStartDetails() { return ShowStartMsgs() && ParamSwitchExists(QString::fromLatin1(SwitchDetails)); }

bool SkinsAllowed() { return !ParamSwitchExists(QString::fromLatin1(SwitchNoSkin)); }

} // namespace CmdLine
