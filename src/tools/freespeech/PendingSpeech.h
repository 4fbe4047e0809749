#pragma once
// Speech waiting to be heard: phrases typed by the user and WAV files, in
// the order they came. They are heard as a person speaks to a dictation
// program: only while it types (dictation mode, microphone on), one at a
// time, each after the microphone has been on for a moment, so that the
// program being dictated to is ready and every item arrives on its own.

#include <QString>
#include <deque>

namespace freespeech {

struct SpeechItem {
    enum class Kind { Phrase, WaveFile };
    Kind kind;
    QString text;     // the phrase, or the WAV file's host path
    int attempts = 0; // reads of a file that was not complete yet
};

class PendingSpeech {
public:
    // The pause before an item is heard, after the microphone came on or
    // after the previous item (milliseconds).
    static constexpr int HearDelayMs = 1500;
    // The most items that wait: four minutes of hearing. Phrases piped in
    // while the microphone is off would otherwise keep memory without end;
    // beyond this the oldest is dropped, as speech nobody heard is gone.
    static constexpr std::size_t Capacity = 160;

    // Adds an item at the end; true when the oldest was dropped for it.
    bool add(SpeechItem item)
    {
        items_.push_back(std::move(item));
        if (items_.size() <= Capacity)
            return false;
        items_.pop_front();
        return true;
    }
    // Puts an item back at the front (a file still being written).
    void retry(SpeechItem item) { items_.push_front(std::move(item)); }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    SpeechItem take()
    {
        SpeechItem item = std::move(items_.front());
        items_.pop_front();
        return item;
    }

private:
    std::deque<SpeechItem> items_;
};

} // namespace freespeech
