#pragma once
// The wave player: the one component that drives the wave device. It plays
// single prompt files, waits for them, cuts prompt clips and plays assembled
// sentences through the sentence file "Algem1.WAV".
//
// PromptDone is 0 from the start of a prompt until the device reports its
// end, then the reported code (1 played to the end; 2 superseded, 4 aborted,
// 8 failed); waits, the sound key and the report's skip limit set it to 1.
// Only one prompt sounds at a time: every start closes the device first,
// which cuts off what was playing.

#include "navigator/voice/WordClips.h"
#include "platform/files/FileChangeWatch.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <span>

namespace platform {
class DosFileSystem;
class Journal;
class WaveDevice;
} // namespace platform

namespace settings {
struct SettingsValues;
}

namespace voice {

// The pass limits of the prompt waits (20 microseconds a pass).
inline constexpr long long PromptPassLimit = 250000;    // 5 s
inline constexpr long long MapTitlePassLimit = 2500000; // 50 s

class WavePlayer : public QObject {
    Q_OBJECT
public:
    // settings: the working values; SoundOn and SpeedUnit are read at each
    // call, so changes made by keys or a re-read take effect at once.
    WavePlayer(platform::WaveDevice& device, const platform::DosFileSystem& files, platform::Journal& journal,
               const settings::SettingsValues& settings, QObject* parent = nullptr);

    // The sound directory, a DOS folder with its final "\"
    // ("C:\TRAKON\SOUND\"); prompt names are taken relative to it.
    void setSoundDirectory(const QString& dosFolder) { soundDirectory_ = dosFolder; }
    const QString& soundDirectory() const { return soundDirectory_; }

    qint16 promptDone() const { return promptDone_; }
    void setPromptDone(qint16 value) { promptDone_ = value; }

    // StartPrompt: closes the device, sets PromptDone to 0, opens the file
    // (full DOS path) and starts playing it without waiting. A file that
    // cannot be opened plays nothing and reports nothing. Nothing at all with
    // SoundOn "0".
    void startPrompt(const QString& path);
    // WaitPrompt: handles events until PromptDone is 1 or the pass limit has
    // run out as a time-out (never spinning), then sets PromptDone to 1 and
    // closes the device.
    void waitPrompt(long long passLimit);
    // PlayPrompt: with SoundOn "0" nothing; else starts the prompt of that
    // name in the sound directory and, with SoundOn "1", waits for it.
    void playPrompt(const QString& name);
    // OnPromptDone: the device's completion notice.
    void onPromptDone(int code) { promptDone_ = qint16(code); }

    // ReadClip: the prompt clip of <sound directory><name>.WAV; a missing or
    // too short file gives an empty clip. A clip is read from its file once
    // and kept, and read again when the file changes (its size or time).
    QByteArray readClip(const QString& name) const;
    // LoadWordClips: with SoundOn "1", reads the five word clips (the unit
    // word by SpeedUnit); otherwise nothing.
    void loadWordClips();
    // The unit word clip again for the current SpeedUnit (the unit keys).
    void reloadUnitWordClip();
    const WordClips& wordClips() const { return wordClips_; }

    // PlaySentence: joins the clips, closes the device, sets PromptDone to 0,
    // writes the sentence file anew and plays it without waiting. Nothing
    // with SoundOn "0". False when the file could not be written (then
    // nothing plays and PromptDone stays 0).
    bool playSentence(std::span<const QByteArray> clips);

private:
    platform::WaveDevice& device_;
    const platform::DosFileSystem& files_;
    platform::Journal& journal_;
    const settings::SettingsValues& settings_;
    QString soundDirectory_;
    qint16 promptDone_ = 1;
    WordClips wordClips_;

    struct KeptClip {
        QString host; // the file the DOS path led to
        bool watched = false;
        qint64 size = 0;
        QDateTime modified;
        QByteArray clip;
    };
    // By DOS path; bounded by the prompt files a report can name.
    mutable QHash<QString, KeptClip> keptClips_;
    mutable platform::FileChangeWatch changes_;
};

} // namespace voice
