/*
 * Cuts a sample stream into utterances by comparing the power of each frame with a running noise
 * floor. feed collects samples into whole frames whatever the block size; frame updates the floor
 * and moves between waiting and speaking; finish hands the sound to the callback and returns to
 * waiting.
 */
#include "tools/freespeech/UtteranceDetector.h"

namespace freespeech {

namespace {

// The floor follows quiet frames slowly, and never drops below a level that
// digital silence would give.
constexpr double FloorFollow = 0.05;
constexpr double LowestFloor = 100.0; // power of an RMS of 10

double power(const std::int16_t* s, int count)
{
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += double(s[i]) * s[i];
    return sum / count;
}

} // namespace

void UtteranceDetector::feed(const std::int16_t* samples, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        partial_.push_back(samples[i]);
        if (partial_.size() == FrameSamples) {
            frame(partial_.data());
            partial_.clear();
        }
    }
}

void UtteranceDetector::frame(const std::int16_t* samples)
{
    const double p = power(samples, FrameSamples);
    // A negative floor means no frame yet. The first frame sets it and so is never loud itself.
    if (floor_ < 0)
        floor_ = std::max(p, LowestFloor);
    const bool loud = p > SpeechOverFloor * floor_;
    // Loud frames leave the floor alone, or long speech would raise it. A quiet frame of power 500
    // moves a floor of 100 to 120.
    if (!loud)
        floor_ = std::max(LowestFloor, floor_ + FloorFollow * (p - floor_));

    if (!speaking_) {
        lead_.emplace_back(samples, samples + FrameSamples);
        // Keeps 200 / 10 + 3 = 23 frames: 20 of lead and the 3 loud ones that start the utterance.
        if (int(lead_.size()) > LeadMs / 10 + StartFrames)
            lead_.pop_front();
        loudFrames_ = loud ? loudFrames_ + 1 : 0;
        if (loudFrames_ >= StartFrames) {
            speaking_ = true;
            quietFrames_ = 0;
            utterance_.clear();
            for (const auto& f : lead_)
                utterance_.insert(utterance_.end(), f.begin(), f.end());
            lead_.clear();
        }
        return;
    }
    utterance_.insert(utterance_.end(), samples, samples + FrameSamples);
    quietFrames_ = loud ? 0 : quietFrames_ + 1;
    if (quietFrames_ * 10 >= EndSilenceMs || int(utterance_.size()) >= LongestMs * (RecogniserRate / 1000))
        finish();
}

void UtteranceDetector::finish()
{
    speaking_ = false;
    loudFrames_ = 0;
    onUtterance_(std::move(utterance_));
    utterance_.clear();
}

} // namespace freespeech
