/*
 * Rewrites a "|" separated filter as Qt filter entries, taking the parts two at a time.
 */
#include "platform/dialogs/FileFilter.h"

#include <QStringList>

namespace platform {

namespace {

QString qtPattern(const QString& pattern)
{
    return pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern;
}

} // namespace

QString toQtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // A last description without a partner gets empty patterns and so ends up matching "*".
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString patterns = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        QStringList qtPatterns;
        for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts))
            qtPatterns.append(qtPattern(pattern.trimmed()));
        if (qtPatterns.isEmpty())
            qtPatterns.append(QStringLiteral("*"));
        // Compared with the patterns as written, before "*.*" turns into "*": "All Files (*.*)"
        // with "*.*" is cut to "All Files" and becomes "All Files (*)", not "All Files (*.*) (*)".
        const QString shown = u'(' + patterns + u')';
        if (!patterns.isEmpty() && description.endsWith(shown))
            description = description.chopped(shown.size()).trimmed();
        if (description.isEmpty())
            description = patterns;
        entries.append(description + QStringLiteral(" (") + qtPatterns.join(u' ') + u')');
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace platform
