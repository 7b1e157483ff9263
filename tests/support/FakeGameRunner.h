#pragma once

#include "platform/GameRunner.h"

#include <QList>
#include <QMap>

// Records every start and answers with a result the test chose (by default: started, pid 4242).
// A refusal set here is what the runner says before anything starts (DOSBox missing, say).
class FakeGameRunner : public GameRunner
{
public:
    QList<Request> requests;
    QList<Request> checked; // asked whether they would start
    Result answer{true, {}, 4242, {}, true};
    std::optional<Result> refuse;
    QString dosBox;       // last setDosBox arguments
    QString settingsFile;
    QStringList nativePrograms; // paths runsNatively() says yes to

    void setDosBox(const QString &executable, const QString &settingsFile_) override
    {
        dosBox = executable;
        settingsFile = settingsFile_;
    }
    std::optional<Result> refusal(const Request &request) override
    {
        checked.append(request);
        return refuse;
    }
    Result start(const Request &request) override
    {
        requests.append(request);
        if (refuse)
            return *refuse;
        Result result = answer;
        if (result.programPath.isEmpty() && result.started)
            result.programPath = request.directory + QLatin1Char('/') + request.program;
        return result;
    }
    bool runsNatively(const QString &path) const override { return nativePrograms.contains(path); }
    QMap<QString, QString> dosBoxPaths;            // setting -> the program found for it
    QMap<QString, DosBoxIdentity> dosBoxIdentities; // program -> what it says it is
    QString dosBoxPath(const QString &setting) const override { return dosBoxPaths.value(setting); }
    std::optional<DosBoxIdentity> identifyDosBox(const QString &path) override
    {
        return dosBoxIdentities.contains(path) ? std::optional<DosBoxIdentity>(dosBoxIdentities.value(path))
                                               : std::nullopt;
    }
    QList<qint64> ended;       // pids hasEnded() says yes to
    QString output;            // what lastOutput() gives
    bool hasEnded(qint64 pid) const override { return ended.contains(pid); }
    QString lastOutput(qint64, int) const override { return output; }
    std::optional<QString> screen; // what endScreen() gives: the program ended, leaving this
    std::optional<QString> endScreen(qint64) const override { return screen; }
    QMap<QString, QByteArray> files; // what runFile() finds
    std::optional<QByteArray> runFile(qint64, const QString &name) const override
    {
        return files.contains(name) ? std::optional<QByteArray>(files.value(name)) : std::nullopt;
    }
    std::optional<int> code;       // what exitCode() gives
    std::optional<int> exitCode(qint64) const override { return code; }
    QList<Request> described;
    Description describe(const Request &request) override
    {
        described.append(request);
        Description d;
        d.refusal = refuse;
        d.inDosBox = true;
        d.executable = QStringLiteral("dosbox");
        d.arguments = {QStringLiteral("-c"), request.program + request.switches};
        d.workingDirectory = request.directory;
        d.commandTail = request.program.toUpper() + request.switches;
        return d;
    }
};
