#include "navigator/gps/ReceiverDiagnosis.h"

#include "navigator/gps/RmcSentence.h"

namespace gps {

void ReceiverDiagnosis::line(const QString& text, bool rmc)
{
    rmc_ = rmc_ || rmc;
    // Once a sentence has come, no line needs reading for it again.
    sentences_ = sentences_ || rmc || isCompleteSentence(text);
}

ReceiverTrouble ReceiverDiagnosis::trouble() const
{
    if (rmc_)
        return ReceiverTrouble::NoFix;
    if (sentences_)
        return ReceiverTrouble::NoRmc;
    return characters_ > 0 ? ReceiverTrouble::NoCompleteSentences : ReceiverTrouble::Silent;
}

} // namespace gps
