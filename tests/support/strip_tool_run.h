#pragma once
// Runs the built pictanza-strip with arguments and gives back its exit code and both outputs. Only
// for test programs, which CMake tells where the build is (PICTANZA_BINARY_DIR).

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct StripToolRun {
    int exitCode = -1;  // -1: it did not end normally within a minute
    QString out;
    QString err;
};

inline StripToolRun RunStripTool(const QStringList& arguments, const QString& workingDirectory = {},
                                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(PICTANZA_BINARY_DIR "/bin/pictanza-strip"), arguments);
    StripToolRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}
