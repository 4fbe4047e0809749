/*
 * Words what the AUTO and ZOEK commands tell the user: short status lines, warning boxes, and the
 * account of corner files that were skipped. That account is made in two forms from the same list,
 * a status line with bare file names and a log with full paths and reasons. The reasons come from
 * cornerFaultText, which also serves the box about a single map.
 */
#include "navigator/shell/texts/MapDatabaseTexts.h"

#include "navigator/shell/texts/MapTexts.h"

namespace shell {

using namespace map;

using namespace Qt::StringLiterals;

namespace status {
const Wording DatabaseLoaded{u" DATABASE GELADEN "_s, u" DATABASE LOADED ! "_s};
const Wording SearchingMap{u" OPZOEKEN KAART..."_s, u" SEARCHING MAP... "_s};
const Wording NoMapFound{u" GEEN KAART "_s, u" NO MAP FOUND "_s};
} // namespace status

namespace {

// Names the status line shows, and files the log box explains one by one.
constexpr std::size_t NamesInStatus = 3;
constexpr std::size_t FilesInLog = 5;

QString fileNameOf(const QString& dosPath)
{
    // Without a backslash lastIndexOf gives -1, so mid starts at 0 and the whole text is returned.
    return dosPath.mid(dosPath.lastIndexOf(u'\\') + 1);
}

} // namespace

QString skippedStatus(const std::vector<SkippedCornerFile>& skipped, const QString& language)
{
    QStringList names;
    for (std::size_t i = 0; i < skipped.size() && i < NamesInStatus; ++i)
        names << fileNameOf(skipped[i].path);
    // Five skipped files give "5 SKIPPED: " with three names and "..."; exactly three are named
    // without the dots.
    if (skipped.size() > NamesInStatus)
        names << u"..."_s;
    const QString count = QString::number(skipped.size());
    return (isDutch(language) ? count + u" OVERGESLAGEN: "_s : count + u" SKIPPED: "_s) + names.join(u", "_s);
}

QStringList skippedLog(const std::vector<SkippedCornerFile>& skipped, int cornerFiles,
                       const QString& language)
{
    const bool dutch = isDutch(language);
    QStringList lines;
    // The brackets around the choice are needed: << and .arg bind tighter than ?:, and both
    // wordings must get the numbers. The first arg fills %1, the second %2.
    lines << (dutch ? u"AUTO: %1 van %2 kaartbestanden overgeslagen"_s
                    : u"AUTO: %1 of %2 corner files skipped"_s)
                 .arg(skipped.size())
                 .arg(cornerFiles);
    for (std::size_t i = 0; i < skipped.size() && i < FilesInLog; ++i)
        lines << skipped[i].path + u": "_s + cornerFaultText(skipped[i].fault, language);
    // The test also guards the subtraction, which is unsigned and would wrap below zero. Seven
    // files give five lines and then "and 2 more".
    if (skipped.size() > FilesInLog)
        lines << (dutch ? u"en nog %1"_s : u"and %1 more"_s).arg(skipped.size() - FilesInLog);
    return lines;
}

MessageText noCornerFilesMessage(const QString& language)
{
    if (isDutch(language))
        return {BoxTitle,
                {u"WAARSCHUWING"_s, u""_s, u"BESTANDEN NIET GEVONDEN!"_s, u""_s,
                 u"U moet eerst het pad kiezen waarin"_s, u"uw bitmaps zich bevinden"_s, u""_s,
                 u"Dit doet u door (eenmalig) met 'LAAD'"_s, u"een willekeurige kaart in te lezen."_s}};
    return {BoxTitle,
            {u"WARNING!"_s, u""_s, u"NO FILES FOUND!"_s, u""_s, u"You must first select the path in which"_s,
             u"your bitmaps are located."_s, u""_s, u"This is done by simply selecting a bitmap"_s,
             u"at random (only once) from that directory."_s, u""_s, u"Please try again!"_s}};
}

MessageText noDatabaseMessage(const QString& language)
{
    // The file name and the AUTO button are written out in both wordings, so a change of either
    // has to be made here too.
    if (isDutch(language))
        return {BoxTitle,
                {u"WAARSCHUWING"_s, u""_s, u"Bestand 'AUTOLOAD.KVL' niet gevonden! "_s, u""_s,
                 u"Laad eerst een willekeurige kaart uit"_s, u"de directory met de Bitmap kaarten "_s,
                 u"druk daarna op de AUTO knop."_s, u"Er wordt dan een database aangemaakt die"_s,
                 u"in AUTOLOAD.KVL wordt opgeslagen."_s, u""_s}};
    return {BoxTitle,
            {u"WARNING!"_s, u""_s, u"File 'AUTOLOAD.KVL' not found! "_s, u""_s,
             u"Please first at random load a map from"_s, u"the directory with your Bitmaps and "_s,
             u"then press the AUTO button."_s, u"A database will then be made and stored"_s,
             u"in the AUTOLOAD.KVL file."_s, u""_s}};
}

MessageText databaseNotWrittenMessage(const QString& path, const QString& reason, const QString& language)
{
    // The text promises that the previous database stays in use, so it fits just a failure that
    // left the old one intact.
    if (isDutch(language))
        return {BoxTitle,
                {u"WAARSCHUWING"_s, u""_s, u"De database kon niet worden geschreven:"_s, path, reason, u""_s,
                 u"De vorige database blijft in gebruik."_s, u""_s}};
    return {BoxTitle,
            {u"WARNING!"_s, u""_s, u"The map database could not be written:"_s, path, reason, u""_s,
             u"The previous database stays in use."_s, u""_s}};
}

} // namespace shell
