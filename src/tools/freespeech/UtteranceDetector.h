#pragma once
// Finds utterances in a stream of microphone sound (recogniser rate): frames
// of 10 ms whose level stands well above the running noise floor start one;
// a pause of EndSilenceMs ends it. The utterance keeps a little sound before
// its start and after its end, as the recogniser wants some silence around
// speech. Pure: samples in, utterances out.

#include "tools/freespeech/SpeechAudio.h"

#include <algorithm>
#include <deque>
#include <functional>

namespace freespeech {

class UtteranceDetector {
public:
    static constexpr int FrameSamples = RecogniserRate / 100; // 10 ms
    static constexpr int StartFrames = 3;                     // 30 ms of speech starts one
    static constexpr int EndSilenceMs = 150;
    static constexpr int LeadMs = 200;
    static constexpr int LongestMs = 8000; // an utterance is cut here
    // Speech stands this many times (in power) above the floor.
    static constexpr double SpeechOverFloor = 8.0;

    explicit UtteranceDetector(std::function<void(Samples)> onUtterance)
        : onUtterance_(std::move(onUtterance))
    {
    }

    void feed(const std::int16_t* samples, std::size_t count);
    bool inUtterance() const { return speaking_; }

private:
    void frame(const std::int16_t* samples);
    void finish();

    std::function<void(Samples)> onUtterance_;
    Samples partial_;          // an incomplete frame
    std::deque<Samples> lead_; // the last frames before speech
    Samples utterance_;
    double floor_ = -1; // running mean power of non-speech frames
    int loudFrames_ = 0, quietFrames_ = 0;
    bool speaking_ = false;
};

} // namespace freespeech
