/*
 * Gives the bytes of fix k, computed from a route or picked from recorded cycles; both work from k
 * alone and keep no counter.
 */
#include "FixSource.h"

#include <cmath>

namespace gpssim {

RouteSource::RouteSource(Route route, QDateTime start, double routeStep, bool loop, bool gga, bool gsa,
                         SentenceStyle style)
    : route_(std::move(route)), start_(std::move(start)), step_(routeStep), loop_(loop), gga_(gga), gsa_(gsa),
      style_(std::move(style))
{
}

std::optional<QByteArray> RouteSource::fix(long long k)
{
    const double t = double(k) * step_;
    // For 10 s at steps of 4 s, fix 3 (12 s) is still sent, as fix 2 was at 8 s; fix 4 ends it.
    if (!loop_ && t - step_ >= route_.duration())
        return std::nullopt;
    // A route of zero duration skips fmod, which would give NaN.
    Fix f = route_.at(loop_ && route_.duration() > 0 ? std::fmod(t, route_.duration()) : t);
    f.utc = start_.addMSecs(qint64(std::llround(t * 1000)));
    QByteArray out;
    if (gga_)
        out += ggaSentence(f, style_);
    if (gsa_)
        out += gsaSentence(style_);
    out += rmcSentence(f, style_);
    return out;
}

LogSource::LogSource(std::vector<QByteArray> cycles, bool loop) : cycles_(std::move(cycles)), loop_(loop) {}

std::optional<QByteArray> LogSource::fix(long long k)
{
    // The empty check also guards the remainder below against zero.
    if (cycles_.empty() || (!loop_ && k >= (long long)cycles_.size()))
        return std::nullopt;
    return cycles_[size_t(k % (long long)cycles_.size())];
}

} // namespace gpssim
