#pragma once
// The benchmarks' look at their own process's memory.

#include <QByteArray>
#include <QFile>

// A figure of the process's memory from /proc/self/status ("VmRSS",
// "VmHWM"), in bytes; 0 where there is none.
inline qint64 memoryFigure(const QByteArray& name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').front().toLongLong() * 1024;
    return 0;
}

// Starts the peak resident size afresh from the present one.
inline void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}
