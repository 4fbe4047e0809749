// The recogniser of a build without pocketsphinx: it never starts, and says
// why; typed phrases work all the same.

#include "tools/freespeech/SphinxRecogniser.h"

namespace freespeech {

struct SphinxRecogniser::Private {};

SphinxRecogniser::~SphinxRecogniser() = default;

std::unique_ptr<SphinxRecogniser> SphinxRecogniser::create(const QStringList&, QString* error, const QString&)
{
    *error = QStringLiteral("built without pocketsphinx (Debian package libpocketsphinx-dev)");
    return nullptr;
}

Recognition SphinxRecogniser::recognise(Samples, double)
{
    return {};
}

} // namespace freespeech
