/*
 * Records each sequence before calling onSend, which is optional.
 */
#include "platform/keys/ScriptedKeySender.h"

namespace platform {

void ScriptedKeySender::sendKeys(const QString& keys)
{
    sent_.append(keys);
    if (onSend)
        onSend(keys);
}

} // namespace platform
