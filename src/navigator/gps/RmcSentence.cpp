#include "navigator/gps/RmcSentence.h"

namespace gps {

namespace {

constexpr qsizetype ChecksumDigits = 2;

bool isRmcName(const QString& name)
{
    // "$" + two letters of the talker + "RMC"
    return name.size() == 6 && name.startsWith(u'$') && name[1].isLetter() && name[2].isLetter() &&
           name.endsWith(QStringLiteral("RMC"));
}

std::optional<int> hexDigits(QStringView digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok, 16);
    if (!ok || digits.size() != ChecksumDigits)
        return std::nullopt;
    return value;
}

// The checksum after "*" of body ("$" up to the checksum's digits) holds.
bool checksumHolds(QStringView body, qsizetype star)
{
    // XOR of every character between "$" and "*"
    int sum = 0;
    for (QChar c : body.mid(1, star - 1))
        sum ^= c.unicode() & 0xff;
    const std::optional<int> given = hexDigits(body.mid(star + 1).trimmed());
    return given && *given == sum;
}

QString withoutLineEnd(const QString& line)
{
    QString body = line;
    while (body.endsWith(u'\r') || body.endsWith(u'\n'))
        body.chop(1);
    return body;
}

} // namespace

std::optional<QString> RmcSentence::field(RmcField k) const
{
    if (k >= fields.size())
        return std::nullopt;
    return fields[k];
}

RmcSentence readRmc(const QString& line)
{
    // Noise before the sentence on the same line (a receiver waking up, a
    // cable's NUL bytes) is no part of it: the sentence starts at its "$",
    // which no field may hold.
    const qsizetype dollar = line.lastIndexOf(u'$');
    const QString body = withoutLineEnd(dollar > 0 ? line.mid(dollar) : line);
    const qsizetype star = body.lastIndexOf(u'*');
    RmcSentence sentence;
    sentence.fields = (star >= 0 ? body.left(star) : body).split(u',');
    if (!isRmcName(sentence.fields[0]))
        return sentence;
    sentence.check = RmcCheck::Valid;
    if (star >= 0 && !checksumHolds(body, star))
        sentence.check = RmcCheck::BadChecksum;
    return sentence;
}

bool isCompleteSentence(const QString& line)
{
    const qsizetype dollar = line.lastIndexOf(u'$');
    const QString body = withoutLineEnd(dollar > 0 ? line.mid(dollar) : line);
    constexpr qsizetype NameLength = 6; // "$GPGGA"
    if (body.size() <= NameLength || (body[0] != u'$' && body[0] != u'!'))
        return false;
    for (QChar c : QStringView(body).mid(1, NameLength - 1))
        if (!c.isLetterOrNumber())
            return false;
    // Without a checksum, as readRmc takes an RMC, the name and its comma.
    const qsizetype star = body.lastIndexOf(u'*');
    return body[NameLength] == u',' && (star < 0 || (star > NameLength && checksumHolds(body, star)));
}

} // namespace gps
